#pragma once

#include "editor/tool.h"
#include "editor/toolcontext.h"
#include "model/maparea.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>

// The cursor tool: selecting an area by clicking into it, moving it by dragging it or
// with the arrow keys, reshaping it by its handles, adding a polygon vertex by a double
// click on an edge, opening an area's properties by a double click into it, and deleting
// the selected area or polygon vertex. Fed with plain buttons (Toolkit::vbLeftButton ...)
// and positions in picture pixels; every change is a step of the area editing history.
//
// A double click on the selected polygon's edge adds a vertex there; any other double click
// on an area opens its Area Properties.
//
// A press inside an area selects it (the first in list order that holds the point, as a
// browser picks) and a drag moves it; a press on a handle of the selected area drags the
// handle (a rectangle's corner or edge, a circle's radius, a polygon's vertex, which is
// then the selected vertex). A press outside every area clears the selection. While a
// drag is under way only the picture changes; its release is one step.
//
// Escape gives up a drag under way, else clears the selection; Del deletes the selected
// polygon vertex (of a polygon with more than three) or else the selected area; the arrow
// keys move the selected area by a pixel, by ten with Shift. Before Del or an arrow key
// changes an area, a figure being drawn is given up.
class CursorTool : public Tool
{
public:
    explicit CursorTool(ToolContext &context);

    int menuId() const override;
    QString statusText() const override;
    void press(int button, QPointF at) override;
    void move(int buttons, QPointF at) override;
    void release(int button, QPointF at) override;
    void doubleClick(int button, QPointF at) override;
    bool key(int key, Qt::KeyboardModifiers modifiers) override;
    // A drag under way is given up, the area keeps its shape.
    bool abandon() override;

    int selectedArea() const { return selected; }
    int selectedVertex() const { return vertex; }
    bool dragging() const { return drag.has_value(); }

    // Selects an area (from the list, or after a step); -1 clears the selection.
    void select(int area);
    void clearSelection() { select(-1); }

    // Escape: a drag under way is given up, else the selection is cleared.
    void escape();
    // Del: the selected vertex of a polygon with more than three, else the selected area.
    bool deleteSelected();
    // Delete Area: a figure being drawn is given up and the selected area goes.
    void deleteSelectedArea();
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
    ToolContext::Pointer pointerAt(QPointF at) const;
    void show();

    ToolContext &context;
    AreaEditing &editing;
    int selected = -1;
    int vertex = -1;
    std::optional<Drag> drag;
};
