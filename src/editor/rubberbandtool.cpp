/*
 * Runs the press and release half of a drag as a state machine on the map's drawState: 0 idle, 1
 * stretching, 2 moving. Button and state must both match, so other combinations do nothing.
 */
#include "editor/rubberbandtool.h"

#include "editor/toolcontext.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

using namespace Toolkit;

void RubberBandTool::press(int button, QPointF at)
{
    const qint16 state = map.drawing().drawState;
    if (state == 0 && button == vbLeftButton) {
        if (!tableFull(false))
            startFigure(at);
    } else if (state == 1 && button == vbRightButton) {
        map.setDrawState(2);
    }
}

void RubberBandTool::release(int button, QPointF at)
{
    Q_UNUSED(at);
    const DrawingState &drawing = map.drawing();
    if (drawing.drawState == 1 && button == vbLeftButton) {
        if (drawing.start == drawing.end) {
            // No width and no height, or no radius: nothing to link.
            abandon();
            return;
        }
        map.setDrawState(0);
        // The band is inverted over the picture, so it is erased before the finished figure is
        // drawn in its place.
        eraseBand();
        drawFigure();
        map.storeFigure(storedRadius());
        context.showFigureCount();
        context.openNewLink(drawing.figureType);
    } else if (drawing.drawState == 2 && button == vbRightButton) {
        map.setDrawState(1);
    }
}
