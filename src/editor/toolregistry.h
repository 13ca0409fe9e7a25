#pragma once

#include <memory>
#include <vector>

class Tool;
class ToolContext;

// Every tool over the picture, in the Tools menu's order: Rectangle, Circle, Line and the
// cursor. Each entry carries what the window shows of its tool as plain data: the menu
// item's name, caption, shortcut and key, and the toolbar button's index, tool tip and
// icon.
// ImageMapEditorUi builds the Tools menu's items and the tools' buttons from this list; a
// tool is found by the menu id it answers to, and its toolbar button by its index.
namespace ToolRegistry {

// The menu id of the cursor tool (mnuCursor), which has no mnuFigNum index. The cursor's
// item stands last, apart from the drawing tools after the separator CurSep.
inline constexpr int CursorId = 0;

struct Entry
{
    int menuId; // mnuFigNum(menuId), or CursorId for mnuCursor
    const char *objectName; // the menu item's objectName ("mnuFigNum5")
    const char *caption; // the menu item's text, with its accelerator ("&Rectangle")
    const char *shortcut; // in QKeySequence's portable text ("Ctrl+R"); "": none
    // The key that picks the tool while the picture has the focus (Qt::Key_R), shown
    // beside the caption; no text box gives it up.
    int pictureKey;
    int toolbarIndex; // toolbarButtons(index); 0: the tool has no button
    const char *toolTip; // the button's tool tip (" Rectangle ")
    const char *icon; // the button's icon, :/editor/toolbar/<icon>.png
    std::unique_ptr<Tool> (*make)(ToolContext &context);
};

// The tools in menu order.
const std::vector<Entry> &all();
// One instance of every tool, in menu order, each reaching the editor through context.
std::vector<std::unique_ptr<Tool>> make(ToolContext &context);

} // namespace ToolRegistry
