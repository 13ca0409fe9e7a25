#pragma once

#include "editor/editorcommands.h"
#include "model/areaarrangement.h"
#include "model/maparea.h"

#include <QList>
#include <QString>

class AreaEditing;
class ImgMap;
class PictureTools;
class QWidget;
struct ImageMapEditorUi;

// The Edit menu's commands for the selected areas: Cut Area, Copy Area, Paste Area,
// Duplicate Area, Select All Areas, the Align submenu and Make Same Size, each one step.
//
// The clipboard holds the copied areas as AreaClipboard writes them; Paste takes what it
// reads, else says why nothing pastes. Pasted and duplicated areas join the end of the
// list, placed beside the areas they would cover (AreaArrangement::pastedPlace), and
// become the cursor tool's selection; when the figure tables have no room for all of
// them, nothing is pasted and the tables' message says so. A figure under way is given up
// first, as before any edit of the areas.
//
// The commands' keys (Ctrl+X, C, V, D and A) act only while the picture or the area list
// has the focus: in a text box they stay the text box's.
class AreaCommands
{
public:
    AreaCommands(ImageMapEditorUi &ui, ImgMap &map, AreaEditing &editing, PictureTools &tools,
                 QWidget &window);

    void cut();
    void copy();
    void paste();
    void duplicate();
    void selectAll();
    // The selected rectangles lined up, or given the size of the one selected first.
    void align(AreaArrangement::Alignment alignment);
    void makeSameSize();

    // The selection, as the commands are enabled by it.
    void describe(EditorCommands::State &state) const;

private:
    // The selected areas in list order (the clipboard's), or in the order chosen.
    QList<MapArea> selectedAreas(bool inListOrder) const;
    // Pasted or duplicated areas join the map; false when none did.
    bool add(const QList<MapArea> &areas, const QString &step);
    void arrange(const QList<MapArea> &shapes, const QString &step);

    ImageMapEditorUi &ui;
    ImgMap &map;
    AreaEditing &editing;
    PictureTools &tools;
    QWidget &window;
};
