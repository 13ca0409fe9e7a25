#include "editor/rubberbandtool.h"

#include "editor/toolcontext.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

using namespace Toolkit;

void RubberBandTool::press(int button, QPointF at)
{
    if (map.DrawState == 0 && button == vbLeftButton) {
        if (!tableFull(false))
            startFigure(at);
    } else if (map.DrawState == 1 && button == vbRightButton) {
        map.DrawState = 2;
    }
}

void RubberBandTool::release(int button, QPointF at)
{
    Q_UNUSED(at);
    if (map.DrawState == 1 && button == vbLeftButton) {
        if (map.StartX == map.EndX && map.StartY == map.EndY) {
            // No width and no height, or no radius: nothing to link.
            abandon();
            return;
        }
        map.DrawState = 0;
        eraseBand();
        drawFigure();
        completeFigure();
        map.storeFigure();
        context.showFigureCount();
        context.openNewLink(map.FigureType);
    } else if (map.DrawState == 2 && button == vbRightButton) {
        map.DrawState = 1;
    }
}
