#pragma once

#include "model/areaselection.h"

#include <QString>

class frmImageMap;
struct ImageMapEditorUi;

// The image map editor's commands: what each menu item and toolbar button runs, and the
// one place that enables them from the window's state. A command is one action, shared
// by its menu item and its button; the tools alone have two, both enabled here together.
namespace EditorCommands {

// What the commands are enabled by.
struct State
{
    // A picture was asked for (Open an Image, even cancelled, or one dropped): the tools,
    // the colours and the cursor.
    bool toolsOffered = false;
    // There are figures: New Image Map, Edit Data, Delete Last Figure and Insert.
    bool figureCommands = false;
    // Insert Image File Name Only: offered with the tools, taken back with the figures.
    bool fileNameOnlyOffered = false;
    // A picture is shown: the zoom and Default Area.
    bool picture = false;
    bool canUndo = false;
    bool canRedo = false;
    // The steps Undo and Redo would take, named in their captions and tool tips.
    QString undoText;
    QString redoText;
    // The areas selected for editing, in the order chosen (Area Properties, Delete Area,
    // the clipboard, Align ... act on them), whether each of them is a rectangle, and the
    // number of areas.
    AreaSelection selection;
    bool rectanglesSelected = false;
    int areaCount = 0;
};

// Connects every menu item and toolbar button to the window's command.
void connect(frmImageMap &window, const ImageMapEditorUi &ui);
// Enables every command, and names the step of Undo and Redo, from the state.
void update(const ImageMapEditorUi &ui, const State &state);

} // namespace EditorCommands
