/*
 * Selects areas and edits them with the pointer or the keys. press() starts either a band over
 * empty picture or a drag of areas or a handle, move() updates only a preview, and release() turns
 * the band into a selection or the preview into one step of AreaEditing. The selection is a list
 * of indices in the order chosen, with at most one selected vertex beside it, and show() redraws
 * from this state. Edits may select the areas again, which clears the vertex, so methods that want
 * to keep it save it first.
 */
#include "editor/cursortool.h"

#include "editor/toolregistry.h"
#include "model/areaarrangement.h"
#include "model/areaediting.h"
#include "platform/toolkit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Toolkit;

namespace {

QPoint rounded(QPointF at)
{
    return QPoint(int(std::nearbyint(at.x())), int(std::nearbyint(at.y())));
}

// The point of an area a move snaps: a rectangle's top-left corner, a circle's centre, a
// polygon's first vertex.
QPoint referencePoint(const MapArea &area)
{
    return area.shape == Shape::Rectangle ? AreaEditing::bounds(area).topLeft()
                                          : area.points.value(0);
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
    selectAreas(area >= 0 ? AreaSelection {area} : AreaSelection {});
}

void CursorTool::selectAreas(const AreaSelection &areas)
{
    // A drag holds the originals of the old selection, so it cannot go on under a new one.
    if (dragging())
        cancelDrag();
    const int count = int(editing.areas().size());
    AreaSelection next;
    for (const int area : areas) {
        if (area >= 0 && area < count && !next.contains(area))
            next.append(area);
    }
    // Selecting the same areas again keeps the run of nudges going. The order counts: {1, 2} to
    // {2, 1} is a change.
    if (next != chosen)
        editing.endNudgeRun();
    chosen = next;
    vertex = -1;
    context.selectRows(chosen);
    show();
}

void CursorTool::selectAll()
{
    AreaSelection all(editing.areas().size());
    std::iota(all.begin(), all.end(), 0);
    selectAreas(all);
}

std::optional<QRect> CursorTool::bandRect() const
{
    if (!band)
        return std::nullopt;
    // The corners are sorted, so the band may be drawn in any direction: from (30, 40) to (10, 60)
    // it spans (10, 40) to (30, 60). Ends that round to the same pixel make no band.
    const QPoint a = rounded(band->start), b = rounded(band->end);
    if (a == b)
        return std::nullopt;
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void CursorTool::show()
{
    QList<MapArea> shapes;
    if (drag && drag->shapes) {
        shapes = *drag->shapes;
    } else {
        const QList<MapArea> &areas = editing.areas();
        for (const int area : chosen) {
            if (area < areas.size())
                shapes.append(areas.at(area));
        }
    }
    context.showSelection(shapes, shapes.size() == 1 ? vertex : -1, bandRect());
}

void CursorTool::startDrag(int handle, QPointF at, int alone)
{
    QList<MapArea> originals;
    for (const int area : chosen)
        originals.append(editing.areas().at(area));
    // The preview shapes start out empty and stay so until a move changes something; release()
    // tells a click from a drag by this.
    drag = Drag {handle, at, originals, std::nullopt, alone};
    show();
}

void CursorTool::press(int button, QPointF at)
{
    if (button != vbLeftButton || dragging())
        return;
    editing.endNudgeRun();
    const bool adding = context.pointerModifiers() & Qt::ShiftModifier;
    const int one = selectedArea();
    if (!adding && one >= 0) {
        const MapArea &area = editing.areas().at(one);
        // Handles are tried before the areas, so a handle can be caught just outside its area or
        // where another area overlaps it. This needs a single selected area and no Shift.
        const int handle = AreaEditing::handleNear(area, at, context.handleTolerance());
        if (handle >= 0) {
            vertex = area.shape == Shape::Polygon ? handle : -1;
            startDrag(handle, at);
            return;
        }
    }
    const int hit = editing.areaAt(rounded(at));
    if (hit < 0) {
        if (!adding)
            clearSelection();
        band = Band {at, at, adding};
        return;
    }
    if (adding) {
        AreaSelection next = chosen;
        // Shift on a selected area takes it out and starts no drag; on any other area it adds the
        // area and can drag the whole group.
        const bool takenOut = next.removeOne(hit);
        if (!takenOut)
            next.append(hit);
        selectAreas(next);
        if (!takenOut)
            startDrag(-1, at);
        return;
    }
    // The group is kept so that it can be dragged as a whole. The area hit is remembered, and
    // release() selects it alone if nothing was moved.
    if (chosen.size() > 1 && chosen.contains(hit)) {
        startDrag(-1, at, hit);
        return;
    }
    if (hit != one)
        select(hit);
    vertex = -1;
    startDrag(-1, at);
}

ToolContext::Pointer CursorTool::pointerAt(QPointF at) const
{
    const int one = selectedArea();
    if (one >= 0
        && AreaEditing::handleNear(editing.areas().at(one), at, context.handleTolerance()) >= 0)
        return ToolContext::Pointer::Cross;
    return editing.areaAt(rounded(at)) >= 0 ? ToolContext::Pointer::Move
                                            : ToolContext::Pointer::Arrow;
}

void CursorTool::move(int buttons, QPointF at)
{
    context.showCursorPosition(at.x(), at.y());
    // During a drag the pointer is the plain arrow.
    context.setPointer(dragging() ? ToolContext::Pointer::Arrow : pointerAt(at));
    if (!(buttons & vbLeftButton))
        return;
    if (band) {
        band->end = at;
        show();
        return;
    }
    if (!drag)
        return;
    const QSize bound = editing.pictureBound();
    QList<MapArea> shapes;
    if (drag->handle < 0) {
        // Snapped where the first area's reference point lands; all move by its delta.
        const QPoint reference = referencePoint(drag->originals.first());
        // Reckoned from the originals, not the last preview, so rounding does not add up. With the
        // reference at (10, 10), a press at (12, 15) and the pointer at (25, 20), the point to
        // snap is (23, 15); if it snaps to (20, 20), the areas are moved by (10, 10).
        const QPointF landed
                = context.snapped(QPointF(reference) + (at - drag->start), chosen.first());
        shapes = AreaArrangement::moved(drag->originals, rounded(landed) - reference, bound);
    } else {
        // Only press() on a single selected area starts a handle drag, so there is exactly one
        // original.
        shapes = {AreaEditing::reshaped(drag->originals.first(), drag->handle,
                                        rounded(context.snapped(at, chosen.first())), bound)};
    }
    // A move that leaves the shapes as they are shown (within a pixel, or held at the
    // picture's edge) draws nothing again.
    if (shapes == drag->shapes.value_or(drag->originals))
        return;
    // Done once, at the first real change: the stored areas leave the picture while their preview
    // is shown.
    if (!drag->shapes)
        context.leaveOutAreas(chosen);
    drag->shapes = shapes;
    show();
}

QString CursorTool::stepName(const Drag &d) const
{
    if (d.handle < 0)
        return QStringLiteral("Move Area");
    if (d.originals.first().shape == Shape::Polygon)
        return QStringLiteral("Move Vertex");
    return QStringLiteral("Resize Area");
}

void CursorTool::finishBand()
{
    const std::optional<QRect> rect = bandRect();
    AreaSelection next = band->adds ? chosen : AreaSelection {};
    band.reset();
    const QList<MapArea> &areas = editing.areas();
    for (qsizetype i = 0; rect && i < areas.size(); ++i) {
        // An area must lie wholly inside the band. Without a band rectangle the loop does not run,
        // so a plain click on empty picture selects nothing more.
        if (rect->contains(AreaEditing::bounds(areas.at(i))) && !next.contains(int(i)))
            next.append(int(i));
    }
    selectAreas(next);
}

void CursorTool::release(int button, QPointF at)
{
    Q_UNUSED(at);
    if (button != vbLeftButton)
        return;
    if (band) {
        finishBand();
        return;
    }
    if (!drag)
        return;
    const Drag done = *drag;
    // Ended before the edit, because the step selects the areas again and selectAreas() would
    // cancel a drag still in progress.
    drag.reset();
    if (!done.shapes) {
        if (done.alone >= 0)
            select(done.alone);
        else
            show();
        return;
    }
    const int keepVertex = vertex;
    const AreaSelection moved = chosen;
    // When the change is not made, the areas left out for the preview have to be put back into the
    // picture.
    if (!editing.changeAreas(moved, *done.shapes, stepName(done))) {
        context.leaveOutAreas({});
        show();
        return;
    }
    // The step selected the areas again; a dragged vertex stays the selected one.
    if (chosen == moved && moved.size() == 1 && done.originals.first().shape == Shape::Polygon) {
        vertex = keepVertex;
        show();
    }
}

void CursorTool::doubleClick(int button, QPointF at)
{
    // The press before the double click has selected the area under the pointer (or none).
    const int one = selectedArea();
    if (button != vbLeftButton || one < 0)
        return;
    if (dragging())
        cancelDrag();
    const MapArea &area = editing.areas().at(one);
    const double tolerance = context.handleTolerance();
    // Only a polygon's edge away from its vertices takes a new vertex; a double click elsewhere on
    // the area opens its properties.
    const int edge
            = area.shape == Shape::Polygon && AreaEditing::handleNear(area, at, tolerance) < 0
            ? AreaEditing::edgeNear(area, at, tolerance)
            : -1;
    if (edge < 0) {
        context.openAreaProperties(one);
        return;
    }
    if (editing.insertVertex(one, edge, rounded(at)) && selectedArea() == one) {
        // The new vertex follows the edge's first one: on edge 2 it becomes vertex 3.
        vertex = edge + 1;
        show();
    }
}

void CursorTool::cancelDrag()
{
    abandon();
}

// Tells whether there was a band or a drag to give up. Areas are put back only if a preview had
// replaced them.
bool CursorTool::abandon()
{
    if (band) {
        band.reset();
        show();
        return true;
    }
    if (!drag)
        return false;
    const bool shown = drag->shapes.has_value();
    drag.reset();
    if (shown)
        context.leaveOutAreas({});
    show();
    return true;
}

void CursorTool::escape()
{
    if (dragging())
        cancelDrag();
    else
        clearSelection();
}

bool CursorTool::deleteSelected()
{
    if (dragging())
        cancelDrag();
    if (chosen.isEmpty())
        return false;
    const int one = selectedArea();
    const MapArea *area = one >= 0 ? &editing.areas().at(one) : nullptr;
    if (area && vertex >= 0 && area->shape == Shape::Polygon) {
        // A polygon keeps at least three vertices: Del then leaves it as it is.
        if (area->points.size() <= 3)
            return false;
        const int removed = vertex;
        if (!editing.removeVertex(one, removed))
            return false;
        if (selectedArea() == one) {
            // The vertex that moved into the gap is selected next. Removing vertex 1 of five
            // selects the new 1; removing the last, 4, leaves 0 to 3 and selects 3.
            vertex = std::min(removed, int(editing.areas().at(one).points.size()) - 1);
            show();
        }
        return true;
    }
    return editing.deleteAreas(chosen);
}

bool CursorTool::nudge(QPoint delta)
{
    if (dragging() || chosen.isEmpty())
        return false;
    const AreaSelection moved = chosen;
    const int keepVertex = vertex;
    const bool changed = editing.nudgeAreas(moved, delta);
    // The vertex comes back only if the same areas are still selected, as its index means nothing
    // for another area.
    if (chosen == moved && keepVertex >= 0) {
        vertex = keepVertex;
        show();
    }
    return changed;
}

bool CursorTool::moveInList(int by)
{
    return editing.moveAreas(chosen, by);
}

void CursorTool::deleteSelectedArea()
{
    // With nothing selected, a figure under way is left alone.
    if (chosen.isEmpty())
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
    // Without a selection the arrow key is reported as unused.
    if (chosen.isEmpty())
        return false;
    context.abandonFigure();
    // The result is ignored on purpose of the return value: the key counts as used even when the
    // areas could not move.
    nudge(delta);
    return true;
}
