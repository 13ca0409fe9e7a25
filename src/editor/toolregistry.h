#pragma once

#include <memory>
#include <vector>

class Tool;
class ToolContext;

// Every tool over the picture, in the Tools menu's order: Rectangle, Circle, Line, the
// cursor and Trace Area. Each entry carries what the window shows of its tool as plain
// data: the menu item's name, its separator, caption, shortcut and key, and the toolbar
// button's index, tool tip and icon.
// ImageMapEditorUi builds the Tools menu's items and the tools' buttons from this list; a
// tool is found by the menu id it answers to, and its toolbar button by its index.
namespace ToolRegistry {

// The menu id of the cursor tool (mnuCursor), which has no mnuFigNum index. The cursor's
// item stands apart from the drawing tools after the separator CurSep.
inline constexpr int CursorId = 0;
// The menu id of Trace Area (mnuTrace), which has no mnuFigNum index either. Its item
// stands after the cursor's, apart after the separator TraceSep, and its button after
// every numbered one.
inline constexpr int TraceId = -1;
// The toolbar index of a tool whose button takes no number: it stands after the numbered
// buttons, named Toolbar1 and the menu item's name without its "mnu" (Toolbar1Trace).
inline constexpr int UnnumberedButton = -1;

struct Entry
{
    int menuId; // mnuFigNum(menuId), or CursorId for mnuCursor, TraceId for mnuTrace
    const char *objectName; // the menu item's objectName ("mnuFigNum5")
    const char *separatorBefore; // the separator before the item ("CurSep"); "": none
    const char *caption; // the menu item's text, with its accelerator ("&Rectangle")
    const char *shortcut; // in QKeySequence's portable text ("Ctrl+R"); "": none
    // The key that picks the tool while the picture has the focus (Qt::Key_R), shown
    // beside the caption; no text box gives it up.
    int pictureKey;
    int toolbarIndex; // toolbarButtons(index); 0: the tool has no button; UnnumberedButton
    const char *toolTip; // the button's tool tip (" Rectangle ")
    const char *icon; // the button's icon, :/editor/toolbar/<icon>.png
    std::unique_ptr<Tool> (*make)(ToolContext &context);
};

// The tools in menu order.
const std::vector<Entry> &all();
// One instance of every tool, in menu order, each reaching the editor through context.
std::vector<std::unique_ptr<Tool>> make(ToolContext &context);

} // namespace ToolRegistry
