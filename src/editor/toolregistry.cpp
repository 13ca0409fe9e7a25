/*
 * Holds the one table that ties each menu id to its window data and to a function creating its
 * tool; make() walks it to build the set.
 */
#include "editor/toolregistry.h"

#include "editor/circletool.h"
#include "editor/cursortool.h"
#include "editor/polygontool.h"
#include "editor/rectangletool.h"
#include "editor/tracetool.h"

namespace {

// Each instantiation is a plain function with the signature Entry::make expects, so the table can
// hold constructors of different classes.
template<class T>
std::unique_ptr<Tool> create(ToolContext &context)
{
    return std::make_unique<T>(context);
}

} // namespace

namespace ToolRegistry {

const std::vector<Entry> &all()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const std::vector<Entry> tools {
            {5, "mnuFigNum5", "", "&Rectangle", "", Qt::Key_R, 5, " Rectangle ", "rectangle",
             &create<RectangleTool>},
            {6, "mnuFigNum6", "", "C&ircle", "", Qt::Key_C, 6, " Circle ", "circle",
             &create<CircleTool>},
            {7, "mnuFigNum7", "", "&Line", "", Qt::Key_P, 7, " Line ", "line",
             &create<PolygonTool>},
            {CursorId, "mnuCursor", "CurSep", "&Cursor", "", Qt::Key_S, 9, " Cursor ", "cursor",
             &create<CursorTool>},
            {TraceId, "mnuTrace", "TraceSep", "Trace &Area", "", Qt::Key_T, UnnumberedButton,
             "Trace Area", "trace", &create<TraceTool>},
    };
    return tools;
}

// The caller owns the tools; they come in table order.
std::vector<std::unique_ptr<Tool>> make(ToolContext &context)
{
    std::vector<std::unique_ptr<Tool>> tools;
    for (const Entry &entry : all())
        tools.push_back(entry.make(context));
    return tools;
}

} // namespace ToolRegistry
