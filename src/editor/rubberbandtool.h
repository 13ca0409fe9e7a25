#pragma once

#include "editor/drawingtool.h"

// A figure dragged out from one corner or centre to the pointer: the rectangle and the
// circle, which differ only in the shape they draw.
//
// A left press starts the figure (DrawState 1) and a rubber band follows the pointer; the
// right button held during the drag moves the figure as a whole (DrawState 2) until it is
// let go; the left release finishes the figure, stores it and opens the link dialog. A
// press and release at one point makes a figure of no size: nothing is stored and no
// dialog opens.
class RubberBandTool : public DrawingTool
{
public:
    using DrawingTool::DrawingTool;

    void press(int button, QPointF at) override;
    void release(int button, QPointF at) override;

protected:
    // The figure is about to be stored: the radius its shape adds to the tables.
    virtual qint16 storedRadius() const { return 0; }
};
