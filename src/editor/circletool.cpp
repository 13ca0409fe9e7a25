/*
 * Gives the rubber band tool its circle form: the status text, and a radius the map works out
 * within the picture's bounds.
 */
#include "editor/circletool.h"

#include "editor/toolcontext.h"
#include "model/imgmap.h"

CircleTool::CircleTool(ToolContext &context)
    : RubberBandTool(context, FigureKind::Circle)
{ }

QString CircleTool::statusText() const
{
    return QStringLiteral("Drawing Mode - Circle !");
}

qint16 CircleTool::storedRadius() const
{
    return map.circleRadius(context.pictureBound());
}
