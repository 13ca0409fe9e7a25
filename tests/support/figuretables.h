#pragma once

#include "model/imgmap.h"

#include <QPoint>

// Fills Figures up to count with blank slots (no figure type, no link), the way a test
// brings the tables to their limit without drawing every figure; the drawing state under
// way is kept.
inline void fillFigures(ImgMap &map, int count)
{
    const DrawingState kept = map.drawing();
    map.setDrawing({0, 0, QPoint(), QPoint()});
    while (map.figureCount() < count && map.figureCount() < ImgMap::TableSize)
        map.storeFigure();
    map.setDrawing(kept);
}
