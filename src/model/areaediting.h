#pragma once

#include "model/maparea.h"
#include "model/mapdocument.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class AreaListModel;
class ImgMap;

// Editing the linked areas of the map after they were drawn: selecting by position,
// moving, resizing and reshaping, deleting any area, changing the order, typing
// coordinates, with every change one step of the map document's history.
//
// Each step takes the map from one MapState to the next. The figure tables follow the
// document by themselves; this keeps the area list (rows numbered from 1 in list order,
// then the default area's row when the map has one) and the picture its views, on every
// step, undo and redo, so Delete Last Figure, the table limit and Insert see exactly the
// areas on the screen. The default area is drawn nowhere. Edits keep areas on the picture: nothing
// moves or is reshaped beyond it (an area drawn partly beyond it goes no further out).
// The list's column-5 header is not a step's: it stays as the commands that choose the
// mode or set the default wrote it.
//
// The history starts fresh when the map is discarded or the JavaScript mode changes;
// the owner says so with startFreshHistory().
class AreaEditing : public QObject
{
    Q_OBJECT

public:
    AreaEditing(ImgMap &map, AreaListModel &list, QObject *parent = nullptr);
    ~AreaEditing() override;

    QUndoStack &history() { return document.history(); }

    // The picture's size in pixels: coordinates run from 0 to its width and height.
    void setPictureBound(QSize bound) { picture = bound; }
    QSize pictureBound() const { return picture; }

    // The map as it is now.
    MapState state() const;
    // The linked areas in list order.
    const QList<MapArea> &areas() const;
    // The area used where no other is hit; none when the map has none.
    const std::optional<MapArea> &defaultArea() const;

    // ---- Looking at areas ----

    // The area a browser picks at a picture position: the first in list order whose
    // shape holds it; -1 when none does.
    int areaAt(QPoint at) const;
    static bool contains(const MapArea &area, QPoint at);
    // The smallest rectangle holding the whole area (edges included).
    static QRect bounds(const MapArea &area);
    // The handles of an area, in picture pixels: a rectangle's corners and edge middles
    // clockwise from the top-left (0 top-left, 1 top, 2 top-right, 3 right, 4
    // bottom-right, 5 bottom, 6 bottom-left, 7 left), a circle's four points right,
    // bottom, left, top, a polygon's vertices.
    static QList<QPoint> handles(const MapArea &area);
    // The handle nearest to at within tolerance (both axes); -1 when none is.
    static int handleNear(const MapArea &area, QPointF at, double tolerance);
    // The polygon edge nearest to at within tolerance: edge i runs from vertex i to the
    // next, the last one back to the first; -1 when none is near or the area is no
    // polygon.
    static int edgeNear(const MapArea &area, QPointF at, double tolerance);

    // ---- Shapes changed (the area itself stays as it is) ----

    // The area moved by delta, limited so that it does not leave bound further than it
    // already does.
    static MapArea moved(const MapArea &area, QPoint delta, QSize bound);
    // The area with a handle dragged to `to` (limited to bound): a rectangle's corner or
    // edge, a circle's radius (the distance from its centre, at least 1), a polygon's
    // vertex.
    static MapArea reshaped(const MapArea &area, int handle, QPoint to, QSize bound);

    // The coordinates typed for an area, as the area list writes them: 4 numbers for a
    // rectangle, 3 for a circle, an x and a y per vertex for a polygon, on the picture.
    struct CoordinatesCheck
    {
        std::optional<MapArea> area;
        QString problem; // what is wrong, for the user, when area is empty
    };
    CoordinatesCheck checkCoordinates(int index, const QString &text) const;
    // Whether area fits as the new outline of the area at index, as typed coordinates must:
    // its points on the picture (a circle's centre), a rectangle with a width and a height,
    // a circle with a radius, a polygon the figure tables have room for.
    CoordinatesCheck checkOutline(int index, const MapArea &area) const;

    // ---- Steps: each is one undo step and returns whether the map changed ----

    // The link dialog has just linked area, the newest (drawn with a tool): it joins the
    // map at the end of the list.
    void recordNewArea(const MapArea &area);
    // Delete Last Figure for a map without a figure under way.
    bool deleteLastFigure();
    bool deleteArea(int index) { return deleteAreas({index}); }
    // Delete Area of the areas selected (Cut Area names the step "Cut Area").
    bool deleteAreas(const AreaSelection &areas, const QString &step = QString());
    // Moves the area one place up (-1) or down (+1) in the list.
    bool moveArea(int index, int by) { return moveAreas({index}, by); }
    // Moves each selected area one place up or down, past the next area not selected; a
    // selected area at the end, or behind one that cannot move, stays.
    bool moveAreas(const AreaSelection &areas, int by);
    // The area at index becomes `area` (a drag's result): step names it (e.g. "Move Area").
    bool changeArea(int index, const MapArea &area, const QString &step)
    {
        return changeAreas({index}, {area}, step);
    }
    // The selected areas become shapes, one for one (a drag of several, Align ...).
    bool changeAreas(const AreaSelection &areas, const QList<MapArea> &shapes, const QString &step);
    // Arrow keys: moves the area by delta; the moves of one run are one step.
    bool nudge(int index, QPoint delta) { return nudgeAreas({index}, delta); }
    // The same for the selected areas, moved together as far as the picture lets them.
    bool nudgeAreas(const AreaSelection &areas, QPoint delta);
    // Paste and Duplicate: the areas join the map at the end of the list, selected, unless
    // the figure tables have no room for all of them (tablesFull, nothing added).
    bool addAreas(const QList<MapArea> &areas, const QString &step,
                  const AreaSelection &selectBefore);
    // The run of arrow keys is over: the next nudge starts a new step.
    void endNudgeRun() { nudgeRunOpen = false; }
    // A new vertex on edge `edge` at `at`, after the edge's first vertex. Refused when the
    // tables are full.
    bool insertVertex(int index, int edge, QPoint at);
    // Removes a polygon's vertex; a polygon keeps at least three.
    bool removeVertex(int index, int vertex);
    // The replace use of the link dialog: the area's link and mouse-over datum, its
    // default content and, when given, its new shape.
    bool replaceData(int index, const QString &link, const QString &message,
                     const QString &defaultContent, const std::optional<MapArea> &shape);

    // Area Properties: the area at index becomes area, every property at once. Its shape
    // stays; an outline other than the area's own must pass checkOutline.
    bool setAreaProperties(int index, const MapArea &area);
    // Area Properties of several areas: what is given (a target, no link) for all of them.
    bool setSharedProperties(const AreaSelection &areas, const std::optional<QString> &target,
                             std::optional<bool> noHref);
    // Default Area: the map's default area is made, changed or (none) removed.
    bool setDefaultArea(const std::optional<MapArea> &area);

    // The map was discarded or the mode changed: no step can be undone or redone.
    void startFreshHistory();

    // Takes the map to state without a step (a map read from a page); select is the area
    // to select after.
    void apply(const MapState &state, int select);

    // The name of the step that adds an area of a shape ("Draw Rectangle" ...).
    static QString drawStepName(Shape shape);

signals:
    // A step, undo or redo has changed the map; selection is what it leaves selected,
    // selectedArea its first area (-1: none).
    void mapChanged(int selectedArea, const AreaSelection &selection);
    // A step was refused because the tables are full.
    void tablesFull();

private:
    // The document's areas changed from before: the area list and the picture follow.
    void showChange(const QList<MapArea> &before, int select, const AreaSelection &selection);
    bool push(const QString &name, const MapState &after, int selectBefore, int selectAfter,
              int mergeId = -1);
    bool push(const QString &name, const MapState &after, const AreaSelection &selectBefore,
              const AreaSelection &selectAfter, int mergeId = -1);
    bool validIndex(int index) const;
    // Each index names an area, once.
    bool validSelection(const AreaSelection &areas) const;
    // Every point of the area lies on the picture, so its outline is drawn as stored.
    bool onPicture(const MapArea &area) const;

    ImgMap &map;
    MapDocument &document;
    AreaListModel &list;
    QSize picture;
    bool nudgeRunOpen = false;
};
