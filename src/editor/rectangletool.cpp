/*
 * Binds the shared rubber-band drag to the rectangle kind and names its mode.
 */
#include "editor/rectangletool.h"

#include "model/imgmap.h"

RectangleTool::RectangleTool(ToolContext &context)
    : RubberBandTool(context, FigureKind::Rectangle)
{ }

QString RectangleTool::statusText() const
{
    return QStringLiteral("Drawing Mode - Rectangle !");
}
