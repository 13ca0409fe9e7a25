/*
 * Builds a polygon from mouse clicks, steered by the map's drawState: a press in state 1 ends an
 * edge, and a left release in state 0 starts the next. A right press leads to finishPolygon(),
 * which discards a single edge or opens the link dialog.
 */
#include "editor/polygontool.h"

#include "editor/toolcontext.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <utility>

using namespace Toolkit;

PolygonTool::PolygonTool(ToolContext &context)
    : DrawingTool(context, FigureKind::Line)
{ }

QString PolygonTool::statusText() const
{
    return QStringLiteral("Drawing Mode - Line, draw Polygons !");
}

bool PolygonTool::abandon()
{
    edgeJustEnded = false;
    return DrawingTool::abandon();
}

void PolygonTool::press(int button, QPointF at)
{
    Q_UNUSED(at);
    const qint16 state = map.drawing().drawState;
    if (state == 1 && (button == vbLeftButton || button == vbRightButton))
        finishEdge(button);
    else if (state == 2 && button == vbRightButton)
        map.setDrawState(1);
    else if (state == 0 && button == vbRightButton && map.curPolygonCount() > 0)
        finishPolygon(); // the tables filled up: it ends with the edges it has
}

void PolygonTool::finishEdge(int button)
{
    // Set to 0 first, so that the release after this press finds no edge under way and can start
    // the next.
    map.setDrawState(0);
    eraseBand();
    drawFigure();
    map.storePolygonEdge();
    context.showFigureCount();
    if (button == vbRightButton)
        finishPolygon();
    else
        edgeJustEnded = true;
}

void PolygonTool::finishPolygon()
{
    if (map.curPolygonCount() == 1) {
        map.RemoveLastFigure();
        map.clearCurPolygon();
        return;
    }
    map.dropClosingEdge();
    context.clearPicture();
    context.redrawFigures();
    context.openNewLink(FigureKind::Line);
}

void PolygonTool::release(int button, QPointF at)
{
    // Read and reset before any return, so the flag holds for one release only.
    const bool edgeEnded = std::exchange(edgeJustEnded, false);
    if (map.drawing().drawState != 0 || button != vbLeftButton)
        return;
    if (edgeEnded && isFull(true))
        return; // the polygon under way waits for the right button
    if (!tableFull(true))
        startFigure(at);
}
