#include "editor/cursortool.h"

#include "editor/toolregistry.h"
#include "model/areaediting.h"
#include "platform/toolkit.h"

#include <cmath>

using namespace Toolkit;

namespace {

QPoint rounded(QPointF at)
{
    return QPoint(int(std::nearbyint(at.x())), int(std::nearbyint(at.y())));
}

} // namespace

CursorTool::CursorTool(ToolContext &context)
    : context(context)
    , editing(context.editing())
{ }

int CursorTool::menuId() const
{
    return ToolRegistry::CursorId;
}

QString CursorTool::statusText() const
{
    return QStringLiteral("Creating Mode !");
}

void CursorTool::select(int area)
{
    if (drag)
        cancelDrag();
    const int count = int(editing.areas().size());
    const int next = area >= 0 && area < count ? area : -1;
    if (next != selected)
        editing.endNudgeRun();
    selected = next;
    vertex = -1;
    context.selectRow(selected);
    show();
}

void CursorTool::show()
{
    if (selected < 0) {
        context.showSelection(-1, std::nullopt, -1);
        return;
    }
    const std::optional<MapArea> shape
            = drag && drag->shape ? drag->shape : std::optional(editing.areas().at(selected));
    context.showSelection(selected, shape, vertex);
}

void CursorTool::press(int button, QPointF at)
{
    if (button != vbLeftButton || drag)
        return;
    editing.endNudgeRun();
    const QList<MapArea> &areas = editing.areas();
    if (selected >= 0 && selected < areas.size()) {
        const MapArea &area = areas.at(selected);
        const int handle = AreaEditing::handleNear(area, at, context.handleTolerance());
        if (handle >= 0) {
            vertex = area.shape == Shape::Polygon ? handle : -1;
            drag = Drag {handle, at, area, std::nullopt};
            show();
            return;
        }
    }
    const int hit = editing.areaAt(rounded(at));
    if (hit < 0) {
        clearSelection();
        return;
    }
    if (hit != selected)
        select(hit);
    vertex = -1;
    drag = Drag {-1, at, areas.at(hit), std::nullopt};
    show();
}

ToolContext::Pointer CursorTool::pointerAt(QPointF at) const
{
    const QList<MapArea> &areas = editing.areas();
    if (selected >= 0 && selected < areas.size()
        && AreaEditing::handleNear(areas.at(selected), at, context.handleTolerance()) >= 0)
        return ToolContext::Pointer::Cross;
    return editing.areaAt(rounded(at)) >= 0 ? ToolContext::Pointer::Move
                                            : ToolContext::Pointer::Arrow;
}

void CursorTool::move(int buttons, QPointF at)
{
    context.showCursorPosition(at.x(), at.y());
    // During a drag the pointer is the plain arrow.
    context.setPointer(drag ? ToolContext::Pointer::Arrow : pointerAt(at));
    if (!drag)
        return;
    if (!(buttons & vbLeftButton))
        return;
    const QSize bound = editing.pictureBound();
    const MapArea shape = drag->handle < 0
            ? AreaEditing::moved(drag->original, rounded(at - drag->start), bound)
            : AreaEditing::reshaped(drag->original, drag->handle, rounded(at), bound);
    // A move that leaves the shape as it is shown (within a pixel, or held at the
    // picture's edge) draws nothing again.
    if (shape == drag->shape.value_or(drag->original))
        return;
    if (!drag->shape)
        context.leaveOutArea(selected);
    drag->shape = shape;
    show();
}

QString CursorTool::stepName(const Drag &d) const
{
    if (d.handle < 0)
        return QStringLiteral("Move Area");
    if (d.original.shape == Shape::Polygon)
        return QStringLiteral("Move Vertex");
    return QStringLiteral("Resize Area");
}

void CursorTool::release(int button, QPointF at)
{
    Q_UNUSED(at);
    if (button != vbLeftButton || !drag)
        return;
    const Drag done = *drag;
    drag.reset();
    if (!done.shape) {
        show();
        return;
    }
    const int keepVertex = vertex;
    const int area = selected;
    if (!editing.changeArea(area, *done.shape, stepName(done))) {
        context.leaveOutArea(-1);
        show();
        return;
    }
    // The step selected the area again; a dragged vertex stays the selected one.
    if (selected == area && done.original.shape == Shape::Polygon) {
        vertex = keepVertex;
        show();
    }
}

void CursorTool::doubleClick(int button, QPointF at)
{
    // The press before the double click has selected the area under the pointer (or none).
    if (button != vbLeftButton || selected < 0)
        return;
    if (drag)
        cancelDrag();
    const MapArea &area = editing.areas().at(selected);
    const double tolerance = context.handleTolerance();
    const int edge
            = area.shape == Shape::Polygon && AreaEditing::handleNear(area, at, tolerance) < 0
            ? AreaEditing::edgeNear(area, at, tolerance)
            : -1;
    if (edge < 0) {
        context.openAreaProperties(selected);
        return;
    }
    const int area0 = selected;
    if (editing.insertVertex(area0, edge, rounded(at)) && selected == area0) {
        vertex = edge + 1;
        show();
    }
}

void CursorTool::cancelDrag()
{
    abandon();
}

bool CursorTool::abandon()
{
    if (!drag)
        return false;
    const bool shown = drag->shape.has_value();
    drag.reset();
    if (shown)
        context.leaveOutArea(-1);
    show();
    return true;
}

void CursorTool::escape()
{
    if (drag)
        cancelDrag();
    else
        clearSelection();
}

bool CursorTool::deleteSelected()
{
    if (drag)
        cancelDrag();
    if (selected < 0)
        return false;
    const MapArea &area = editing.areas().at(selected);
    if (vertex >= 0 && area.shape == Shape::Polygon) {
        // A polygon keeps at least three vertices: Del then leaves it as it is.
        if (area.points.size() <= 3)
            return false;
        const int area0 = selected;
        const int removed = vertex;
        if (!editing.removeVertex(area0, removed))
            return false;
        if (selected == area0) {
            vertex = std::min(removed, int(editing.areas().at(area0).points.size()) - 1);
            show();
        }
        return true;
    }
    return editing.deleteArea(selected);
}

bool CursorTool::nudge(QPoint delta)
{
    if (drag || selected < 0)
        return false;
    const int area0 = selected;
    const int keepVertex = vertex;
    const bool moved = editing.nudge(area0, delta);
    if (selected == area0 && keepVertex >= 0) {
        vertex = keepVertex;
        show();
    }
    return moved;
}

void CursorTool::deleteSelectedArea()
{
    if (selected < 0)
        return;
    context.abandonFigure();
    deleteSelected();
}

bool CursorTool::key(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape) {
        escape();
        return true;
    }
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        deleteSelectedArea();
        return true;
    }
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (key) {
    case Qt::Key_Left:
        delta = QPoint(-step, 0);
        break;
    case Qt::Key_Right:
        delta = QPoint(step, 0);
        break;
    case Qt::Key_Up:
        delta = QPoint(0, -step);
        break;
    case Qt::Key_Down:
        delta = QPoint(0, step);
        break;
    default:
        return false;
    }
    if (selected < 0)
        return false;
    context.abandonFigure();
    nudge(delta);
    return true;
}
