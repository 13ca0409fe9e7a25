#pragma once

#include "editor/rubberbandtool.h"

// Tools > Circle: a circle about the press, its radius the larger of the horizontal and
// vertical distance to the release (to the picture's edge at most).
class CircleTool : public RubberBandTool
{
public:
    explicit CircleTool(ToolContext &context);

    QString statusText() const override;

protected:
    qint16 storedRadius() const override;
};
