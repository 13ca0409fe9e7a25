#pragma once

#include <QtGlobal>

class QLabel;

// The editor's read-outs of the figure being drawn: the pointer position (frame
// "Cursor Position"), the starting and ending position, the size or radius and the
// figure count. Numbers are written as plain decimal text; the first label of each
// pair ends in ",".
struct PositionReadouts
{
    QLabel *lblCursor1 = nullptr;
    QLabel *lblCursor2 = nullptr;
    QLabel *lblStartPosition1 = nullptr;
    QLabel *lblStartPosition2 = nullptr;
    QLabel *lblEndPosition1 = nullptr;
    QLabel *lblEndPosition2 = nullptr;
    QLabel *lblDimensions1 = nullptr;
    QLabel *lblDimensions2 = nullptr;
    QLabel *lblFigures = nullptr;

    // The pointer's true position, before any limiting.
    void showCursor(double x, double y);
    // Start and end point, and the size (rectangle, line) or the radius (circle).
    void showFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 radius);
    void showCount(qint16 count);
    // The six start, end and size labels.
    void setFigureLabelsVisible(bool visible);
    // ClearPositionLabels: all nine read-outs empty.
    void clearAll();
};
