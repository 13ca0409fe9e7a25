#pragma once

#include "model/maparea.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>

class AreaEditing;

// What the cursor tool needs of the editor window: the selection shown on the picture
// and in the area list, the picture drawn without the area being dragged, and the size
// of the handles. frmImageMap implements it; tests may too.
class CursorToolView
{
public:
    virtual ~CursorToolView() = default;
    // How far from a handle or an edge a press still takes it, in picture pixels.
    virtual double handleTolerance() const = 0;
    // The selected area (-1: none) shown with its handles, in the shape given (during a
    // drag the shape it is being given); activeHandle is the selected vertex, or -1.
    virtual void showSelection(int area, const std::optional<MapArea> &shape, int activeHandle) = 0;
    // The picture is drawn with every area but this one (-1: with all of them again).
    virtual void leaveOutArea(int area) = 0;
    // The area list selects the area's row (-1: no row).
    virtual void selectRow(int area) = 0;
    // What a press would take where the pointer is: nothing, an area to move, a handle.
    enum class Pointer { Plain, Move, Handle };
    virtual void showPointer(Pointer pointer) = 0;
};

// The cursor tool: selecting an area by clicking into it, moving it by dragging it or
// with the arrow keys, reshaping it by its handles, adding a polygon vertex by a double
// click on an edge, and deleting the selected area or polygon vertex. Fed with plain
// buttons (Toolkit::vbLeftButton ...) and positions in picture pixels; every change is a
// step of the area editing history.
//
// A press inside an area selects it (the first in list order that holds the point, as a
// browser picks) and a drag moves it; a press on a handle of the selected area drags the
// handle (a rectangle's corner or edge, a circle's radius, a polygon's vertex, which is
// then the selected vertex). A press outside every area clears the selection. While a
// drag is under way only the picture changes; its release is one step.
class CursorTool
{
public:
    CursorTool(AreaEditing &editing, CursorToolView &view);

    int selectedArea() const { return selected; }
    int selectedVertex() const { return vertex; }
    bool dragging() const { return drag.has_value(); }

    // Selects an area (from the list, or after a step); -1 clears the selection.
    void select(int area);
    void clearSelection() { select(-1); }

    void mouseDown(int button, QPointF at);
    void mouseMove(int buttons, QPointF at);
    void mouseUp(int button, QPointF at);
    void doubleClick(int button, QPointF at);

    // Escape: a drag under way is given up, else the selection is cleared.
    void escape();
    // Del: the selected vertex of a polygon with more than three, else the selected area.
    bool deleteSelected();
    // Arrow keys: the selected area moves by delta.
    bool nudge(QPoint delta);
    // A drag under way is given up, the area keeps its shape.
    void cancelDrag();

private:
    struct Drag
    {
        int handle; // -1: the whole area moves
        QPointF start;
        MapArea original;
        std::optional<MapArea> shape; // the shape shown, once the pointer has changed it
    };

    QString stepName(const Drag &d) const;
    // What a press at `at` would take.
    CursorToolView::Pointer pointerAt(QPointF at) const;
    void show();

    AreaEditing &editing;
    CursorToolView &view;
    int selected = -1;
    int vertex = -1;
    std::optional<Drag> drag;
};
