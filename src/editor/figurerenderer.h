#pragma once

#include <QSize>
#include <QtGlobal>

#include <functional>

class ImgMap;
class PictureDisplay;
struct PositionReadouts;

// Draws figures of the figure tables on PictureDisplay: one at a time (DrawFigure, in
// the surface's current mode and colour, with its read-outs) or all stored ones.
class FigureRenderer
{
public:
    // bound: the picture's size as the editor shows it, the limit of end points.
    FigureRenderer(ImgMap &map, PictureDisplay &display, PositionReadouts &readouts,
                   std::function<QSize()> bound);

    // Limits the end point to the picture (0 to its width and height; the caller's
    // values stay), draws the figure by type (5 rectangle, 6 circle, 7 line, others
    // nothing) and updates the start, end and size read-outs and the figure count.
    void DrawFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2);
    // Radius = the larger of the horizontal and vertical distance; draws the circle.
    void DrawCircle(qint16 x1, qint16 y1, qint16 x2, qint16 y2);
    // Every stored figure in table order, in copy-pen mode, with the six position
    // read-outs hidden meanwhile; they then describe the last figure drawn.
    void drawStoredFigures();

private:
    ImgMap &map;
    PictureDisplay &display;
    PositionReadouts &readouts;
    std::function<QSize()> bound;
};
