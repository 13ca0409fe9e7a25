#include "editor/picturegrid.h"

#include <QImage>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb HalfRange = 0x808080;

// The widget pixels, from `first` to `last`, that show grid lines `step` picture pixels
// apart, in order. A rubber band's strips are a few pixels across: no allocation for them.
using Cells = QVarLengthArray<int, 32>;

Cells lineCells(int first, int last, int step, double zoom)
{
    Cells cells;
    if (first > last)
        return cells;
    // The picture positions the widget pixels show, with a widget pixel to spare on each
    // side.
    const double spare = std::max(1.0, 1 / zoom);
    const double from = (first + 0.5) / zoom - 0.5 - spare;
    const double to = (last + 0.5) / zoom - 0.5 + spare;
    for (long long k = (long long)std::ceil(from / step); k * step <= to; ++k) {
        if (k < 0)
            continue;
        const double picture = double(k * step);
        const int cell
                = zoom == 1 ? int(picture) : int(std::nearbyint((picture + 0.5) * zoom - 0.5));
        if (cell >= first && cell <= last && (cells.isEmpty() || cells.back() != cell))
            cells.append(cell);
    }
    return cells;
}

} // namespace

namespace PictureGrid {

int drawnEvery(int gridSize, double zoom)
{
    const double gap = gridSize * zoom;
    if (!(gap > 0))
        return 1;
    return gap >= MinimumGap ? 1 : int(std::ceil(MinimumGap / gap));
}

void paint(QImage &buffer, const QRect &area, int gridSize, double zoom)
{
    if (gridSize <= 0 || !(zoom > 0) || buffer.size() != area.size() || buffer.depth() != 32)
        return;
    const int step = gridSize * drawnEvery(gridSize, zoom);
    const Cells columns = lineCells(area.left(), area.right(), step, zoom);
    const Cells rows = lineCells(area.top(), area.bottom(), step, zoom);
    if (columns.empty() && rows.empty())
        return;

    qsizetype nextRow = 0;
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(buffer.scanLine(y));
        const bool lineRow = nextRow < rows.size() && rows[nextRow] == area.top() + y;
        if (lineRow) {
            ++nextRow;
            for (int x = 0; x < area.width(); ++x)
                line[x] ^= HalfRange;
            continue;
        }
        for (const int column : columns)
            line[column - area.left()] ^= HalfRange;
    }
}

} // namespace PictureGrid
