/*
 * Changes the map's areas, default content and default area through undoable steps and tells the
 * views by signals. A commit pushes a Step, whose redo calls restore; undo takes the same way
 * back, so restore is where the state is set and areasChanged sent. The committed state is the
 * base for the next step and has to be renewed wherever the map changes outside one.
 */
#include "model/mapdocument.h"

#include <QUndoCommand>

// One step of the history: the map before and after, and the areas selected with each.
class MapDocument::Step : public QUndoCommand
{
public:
    Step(MapDocument &document, const QString &name, MapState before, MapState after,
         AreaSelection selectBefore, AreaSelection selectAfter, int mergeId, bool joinsRun)
        : QUndoCommand(name)
        , document(document)
        , before(std::move(before))
        , after(std::move(after))
        , selectBefore(std::move(selectBefore))
        , selectAfter(std::move(selectAfter))
        , merge(mergeId)
        , joinsRun(joinsRun)
    { }

    void undo() override { document.restore(before, selectBefore); }
    void redo() override { document.restore(after, selectAfter); }
    int id() const override { return merge; }
    // QUndoStack offers only a command with the same id, and none for -1. The first step keeps its
    // own before, so one undo takes back the whole run.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const Step *>(other);
        if (!next->joinsRun || next->selectBefore != selectAfter)
            return false;
        after = next->after;
        selectAfter = next->selectAfter;
        return true;
    }

private:
    MapDocument &document;
    MapState before;
    MapState after;
    AreaSelection selectBefore;
    AreaSelection selectAfter;
    int merge;
    bool joinsRun;
};

MapDocument::MapDocument(QObject *parent)
    : QObject(parent)
{ }

MapDocument::~MapDocument()
{
    // The steps refer to the document: they go before it does.
    undoStack.clear();
}

void MapDocument::setMode(JSMode mode)
{
    // Choosing Disabled first still counts as a change, because chosen is empty until then.
    const bool changed = chosen != mode;
    chosen = mode;
    current.mode = mode;
    if (changed)
        emit modeChanged(mode);
}

void MapDocument::setDefaultContent(const QString &content)
{
    // committed keeps the old content, so undoing the next step brings that back as well.
    current.defaultContent = content;
}

void MapDocument::setAttributes(const Map &from)
{
    Map next = from;
    next.areas = current.areas;
    next.mode = current.mode;
    next.defaultContent = current.defaultContent;
    next.defaultArea = current.defaultArea;
    // Writing unchanged fields back sends no signal.
    if (next == current)
        return;
    current = std::move(next);
    emit attributesChanged();
}

bool MapDocument::commit(const QString &name, const MapState &after,
                         const AreaSelection &selectBefore, const AreaSelection &selectAfter,
                         int mergeId, bool joinsRun)
{
    if (after == committed)
        return false;
    // push runs redo at once, which overwrites committed; the Step holds its own copy.
    undoStack.push(new Step(*this, name, committed, after, selectBefore, selectAfter, mergeId,
                            mergeId >= 0 && joinsRun));
    return true;
}

void MapDocument::restore(const MapState &state, const AreaSelection &select)
{
    const QList<MapArea> before = current.areas;
    current.areas = state.areas;
    // An empty map has no default content, as after Delete Last Figure of its last area.
    current.defaultContent = state.areas.isEmpty() ? QString() : state.defaultContent;
    current.defaultArea = state.defaultArea;
    // Read back from the map, since the default content may have been dropped above. Set before
    // the signal, so a slot that commits starts from the new state.
    committed = this->state();
    emit areasChanged(before, select.value(0, -1), select);
}

void MapDocument::discardAreas()
{
    current.areas.clear();
    current.defaultArea.reset();
    // What the tags of a page's picture and map held belongs to the map read from it.
    current.imageAttributes.clear();
    current.mapAttributes.clear();
    // Earlier steps stay on the stack; startFreshHistory drops them.
    committed = state();
}

void MapDocument::startFreshHistory()
{
    undoStack.clear();
    committed = state();
}
