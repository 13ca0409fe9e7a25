#pragma once

#include <memory>
#include <vector>

class Tool;
class ToolContext;

// Every tool over the picture, in the Tools menu's order: Rectangle, Circle, Line and the
// cursor. The menu items and toolbar buttons are built in ImageMapEditorUi; a tool is
// found by the menu id it answers to, and its toolbar button by the index listed here.
namespace ToolRegistry {

// The menu id of the cursor tool (mnuCursor), which has no mnuFigNum index.
inline constexpr int CursorId = 0;

struct Entry
{
    int menuId;
    int toolbarIndex; // toolbarButtons(index); 0: the tool has no button
    std::unique_ptr<Tool> (*make)(ToolContext &context);
};

// The tools in menu order.
const std::vector<Entry> &all();
// One instance of every tool, in menu order, each reaching the editor through context.
std::vector<std::unique_ptr<Tool>> make(ToolContext &context);

} // namespace ToolRegistry
