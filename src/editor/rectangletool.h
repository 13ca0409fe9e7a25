#pragma once

#include "editor/rubberbandtool.h"

// Tools > Rectangle: a rectangle from the press to the release.
class RectangleTool : public RubberBandTool
{
public:
    explicit RectangleTool(ToolContext &context);

    QString statusText() const override;
};
