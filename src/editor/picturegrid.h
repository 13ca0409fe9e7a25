#pragma once

#include <QRect>

class QImage;

// The grid over the editor's picture: lines at every multiple of the grid size, in
// picture pixels, drawn one screen pixel wide through the pixels they stand for (the
// widget column PictureDisplay::toWidget gives a picture column). Zoomed out, only every
// drawnEvery()-th line is drawn, so that drawn lines stay MinimumGap screen pixels apart
// or more; snapping keeps the whole grid.
//
// A line pixel has each colour channel moved half its range away (0 to 127 up, 128 to 255
// down), so the grid shows on any picture, dark, light or mid grey. Where lines cross the
// pixel is moved once.
namespace PictureGrid {

inline constexpr int MinimumGap = 8;

// 1 when every line is drawn, else the step between the lines that are.
int drawnEvery(int gridSize, double zoom);

// The lines that cross `buffer`, an opaque 32-bit image of the widget pixels `area`.
void paint(QImage &buffer, const QRect &area, int gridSize, double zoom);

} // namespace PictureGrid
