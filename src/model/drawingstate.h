#pragma once

#include <QPoint>
#include <QtGlobal>

// The figure being drawn: its tool (5, 6 or 7), the drag (0 idle, 1 dragging, 2 moving)
// and its two ends as drawn.
struct DrawingState
{
    qint16 figureType = 0;
    qint16 drawState = 0;
    QPoint start;
    QPoint end;

    bool operator==(const DrawingState &) const = default;
};
