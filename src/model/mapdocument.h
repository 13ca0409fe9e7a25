#pragma once

#include "model/areaselection.h"
#include "model/jsmode.h"
#include "model/map.h"
#include "model/maparea.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>

// What an edit of the map changes and its undo restores: the linked areas in list order,
// the map-wide default content and the default area.
struct MapState
{
    QList<MapArea> areas;
    QString defaultContent;
    // None unless given: a state written {areas, content} has no default area.
    std::optional<MapArea> defaultArea = std::nullopt;

    bool operator==(const MapState &) const = default;
};

// The image map being made, with the history of its edits: the one place the map lives.
// The editor's fields, the figure tables and the area list are views of it, kept up by
// the signals below.
//
// The areas, the default content and the default area change by steps of the history
// (commit), by undo and redo, and by restore when a map is discarded or read from a page.
// The picture, the map's attributes and the output options follow the editor's fields as
// they are typed, which keep their own undo, so they are no steps. The mode is chosen with
// the Java Script Options or read with a map; until then no mode is chosen and the map is
// written as with the mode disabled.
class MapDocument : public QObject
{
    Q_OBJECT

public:
    explicit MapDocument(QObject *parent = nullptr);
    ~MapDocument() override;

    const Map &map() const { return current; }
    const QList<MapArea> &areas() const { return current.areas; }
    const QString &defaultContent() const { return current.defaultContent; }
    // The areas, the default content and the default area as they are now.
    MapState state() const
    {
        return MapState {current.areas, current.defaultContent, current.defaultArea};
    }

    // The mode chosen last; none before the first choice.
    std::optional<JSMode> chosenMode() const { return chosen; }
    JSMode mode() const { return current.mode; }
    void setMode(JSMode mode);

    // The default content as the link dialog sets it, before the step that links an area.
    void setDefaultContent(const QString &content);

    // Takes the picture, the attributes, the output options and the kept attributes of
    // from; its areas, mode and default content are not taken.
    void setAttributes(const Map &from);

    // ---- The history ----

    QUndoStack &history() { return undoStack; }
    const QUndoStack &history() const { return undoStack; }
    // One step named name from the state the last step (or restore) left to after, with
    // the areas selected before and after it. Steps with the same mergeId (>= 0) join while
    // joinsRun is true and the next one starts with the selection the last one left.
    // Returns whether the map changed.
    bool commit(const QString &name, const MapState &after, const AreaSelection &selectBefore,
                const AreaSelection &selectAfter, int mergeId = -1, bool joinsRun = false);
    // The same with one area selected before and after (-1: none).
    bool commit(const QString &name, const MapState &after, int selectBefore, int selectAfter,
                int mergeId = -1, bool joinsRun = false)
    {
        return commit(name, after, only(selectBefore), only(selectAfter), mergeId, joinsRun);
    }
    // Takes the map to state without a step (undo and redo take it there too); select is
    // what to select after. A map without areas has no default content; its default
    // area stays, which the user made on purpose and which draws nothing.
    void restore(const MapState &state, const AreaSelection &select);
    void restore(const MapState &state, int select) { restore(state, only(select)); }
    // The selection of the one area (none for -1).
    static AreaSelection only(int area)
    {
        return area >= 0 ? AreaSelection {area} : AreaSelection {};
    }
    // The map is discarded with its figure tables: no area, no default area and none of
    // the attributes kept from a page's tags are left; the default content, the mode and
    // the fields stay. No signal: the tables and the windows clear
    // their own views.
    void discardAreas();
    // No step can be undone or redone any more.
    void startFreshHistory();

signals:
    // The areas (or the default content, or the default area) changed from before;
    // selection is what to select, select its first area (-1: none).
    void areasChanged(const QList<MapArea> &before, int select, const AreaSelection &selection);
    // The picture, the attributes or the output options changed.
    void attributesChanged();
    // The chosen mode changed.
    void modeChanged(JSMode mode);

private:
    class Step;

    Map current;
    std::optional<JSMode> chosen;
    QUndoStack undoStack;
    // The state the last step left, the `before` of the next one.
    MapState committed;
};
