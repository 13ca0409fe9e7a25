#pragma once

#include "editor/tool.h"
#include "editor/toolcontext.h"
#include "model/areaselection.h"
#include "model/maparea.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>

// The cursor tool: selecting areas by clicking into them, with Shift or by a rectangle,
// moving them by dragging them or with the arrow keys, reshaping one by its handles, adding
// a polygon vertex by a double click on an edge, opening an area's properties by a double
// click into it, and deleting the selected areas or polygon vertex. Fed with plain buttons
// (Toolkit::vbLeftButton ...) and positions in picture pixels; every change is a step of
// the area editing history. The selection lives here, in the order the areas were chosen.
//
// A press inside an area selects it alone (the first in list order that holds the point, as
// a browser picks) and a drag moves it; a press into one of several selected areas drags
// them all, and its release without a move leaves that area selected alone. Shift+press
// adds the area to the selection (and drags them all) or takes it out. A press on a handle
// of the one selected area drags the handle (a rectangle's corner or edge, a circle's
// radius, a polygon's vertex, which is then the selected vertex); several selected areas
// show no handles. A press outside every area clears the selection (with Shift it stays)
// and a drag from there draws a selection rectangle: its release selects the areas it
// wholly holds, added to the selection with Shift. While a drag is under way only the
// picture changes; its release is one step. Moves snap where the context snaps the first
// selected area's top-left corner, and all selected areas move by the same delta.
//
// Escape gives up a drag under way, else clears the selection; Del deletes the selected
// polygon vertex (of a polygon with more than three) or else the selected areas; the arrow
// keys move the selected areas by a pixel, by ten with Shift. Before Del or an arrow key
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
    // A drag under way is given up, the areas keep their shapes.
    bool abandon() override;

    // The areas selected, in the order they were chosen.
    const AreaSelection &selection() const { return chosen; }
    // The area selected alone; -1 when none or several are.
    int selectedArea() const { return chosen.size() == 1 ? chosen.first() : -1; }
    int selectedVertex() const { return vertex; }
    bool dragging() const { return drag.has_value() || band.has_value(); }

    // Selects an area alone (from the list, or after a step); -1 clears the selection.
    void select(int area);
    // Selects the areas (those that are there, each once), in this order.
    void selectAreas(const AreaSelection &areas);
    // Select All Areas.
    void selectAll();
    void clearSelection() { select(-1); }

    // Escape: a drag under way is given up, else the selection is cleared.
    void escape();
    // Del: the selected vertex of a polygon with more than three, else the selected areas.
    bool deleteSelected();
    // Delete Area: a figure being drawn is given up and the selected areas go.
    void deleteSelectedArea();
    // Arrow keys: the selected areas move by delta.
    bool nudge(QPoint delta);
    // Move Area Up (-1) and Down (+1) for the selected areas.
    bool moveInList(int by);
    // A drag under way is given up, the areas keep their shapes.
    void cancelDrag();

private:
    struct Drag
    {
        int handle; // -1: the selected areas move
        QPointF start;
        QList<MapArea> originals; // the selected areas, in selection order
        std::optional<QList<MapArea>> shapes; // the shapes shown, once the pointer has changed them
        int alone = -1; // the area a release without a move leaves selected alone
    };
    struct Band
    {
        QPointF start;
        QPointF end;
        bool adds = false;
    };

    QString stepName(const Drag &d) const;
    // What a press at `at` would take.
    ToolContext::Pointer pointerAt(QPointF at) const;
    // The selection rectangle in picture pixels, once it has a size.
    std::optional<QRect> bandRect() const;
    void startDrag(int handle, QPointF at, int alone = -1);
    void finishBand();
    void show();

    ToolContext &context;
    AreaEditing &editing;
    AreaSelection chosen;
    int vertex = -1;
    std::optional<Drag> drag;
    std::optional<Band> band;
};
