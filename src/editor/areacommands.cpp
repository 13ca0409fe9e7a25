/*
 * Turns the menu's area commands into edits of the map. Each takes the cursor tool's selection or
 * the clipboard's areas, works out the resulting shapes, and hands them to AreaEditing under a
 * step name. Paste and Duplicate meet in add(), Align and Make Same Size in arrange(). Both of
 * these give up a figure or drag under way before they touch the areas.
 */
#include "editor/areacommands.h"

#include "codegen/areaclipboard.h"
#include "editor/cursortool.h"
#include "editor/imagemapeditorui.h"
#include "editor/picturedisplay.h"
#include "editor/picturetools.h"
#include "editor/toolregistry.h"
#include "model/areaediting.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeView>

#include <algorithm>

using namespace Toolkit;
using AreaArrangement::Alignment;

AreaCommands::AreaCommands(ImageMapEditorUi &ui, ImgMap &map, AreaEditing &editing,
                           PictureTools &tools, QWidget &window)
    : ui(ui)
    , map(map)
    , editing(editing)
    , tools(tools)
    , window(window)
{
    // The window is the context object, so the connections end with it. The commands capture this,
    // so the AreaCommands must live as long as the actions can fire.
    const auto on = [&window](QAction *action, auto command) {
        QObject::connect(action, &QAction::triggered, &window, command);
    };
    on(ui.mnuCutArea, [this] { cut(); });
    on(ui.mnuCopyArea, [this] { copy(); });
    on(ui.mnuPasteArea, [this] { paste(); });
    on(ui.mnuDuplicateArea, [this] { duplicate(); });
    on(ui.mnuSelectAllAreas, [this] { selectAll(); });
    on(ui.mnuSameSize, [this] { makeSameSize(); });
    for (const auto &[item, alignment] : {std::pair {ui.mnuAlignLeft, Alignment::Left},
                                          std::pair {ui.mnuAlignRight, Alignment::Right},
                                          std::pair {ui.mnuAlignTop, Alignment::Top},
                                          std::pair {ui.mnuAlignBottom, Alignment::Bottom},
                                          std::pair {ui.mnuAlignCentre, Alignment::Centre},
                                          std::pair {ui.mnuAlignMiddle, Alignment::Middle}})
        on(item, [this, alignment = alignment] { align(alignment); });

    // The keys are the picture's and the list's: a text box, which takes them for its text,
    // never hands them on.
    for (QAction *keyed : {ui.mnuCutArea, ui.mnuCopyArea, ui.mnuPasteArea, ui.mnuDuplicateArea,
                           ui.mnuSelectAllAreas}) {
        // With WidgetShortcut a key acts only in a focused widget that holds the action, which is
        // why both the picture and the list add it.
        keyed->setShortcutContext(Qt::WidgetShortcut);
        ui.PictureDisplay->addAction(keyed);
        ui.ListView1->addAction(keyed);
    }
}

void AreaCommands::describe(EditorCommands::State &state) const
{
    state.selection = tools.cursor().selection();
    const QList<MapArea> &areas = editing.areas();
    // An empty selection also gives true here, so this flag has to be read together with
    // state.selection.
    state.rectanglesSelected
            = std::all_of(state.selection.begin(), state.selection.end(),
                          [&areas](int area) { return areas.at(area).shape == Shape::Rectangle; });
}

// The selection holds list indices in the order they were chosen. For {4, 1, 2} the result is
// areas 1, 2, 4 in list order, otherwise 4, 1, 2. Sorting works on a local copy and leaves the
// tool's own order alone.
QList<MapArea> AreaCommands::selectedAreas(bool inListOrder) const
{
    AreaSelection selection = tools.cursor().selection();
    if (inListOrder)
        std::sort(selection.begin(), selection.end());
    QList<MapArea> areas;
    for (const int area : selection)
        areas.append(editing.areas().at(area));
    return areas;
}

void AreaCommands::copy()
{
    const QList<MapArea> areas = selectedAreas(true);
    if (areas.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(AreaClipboard::mimeData(areas, map.document().mode()));
}

void AreaCommands::cut()
{
    // Checked first, so that Cut with nothing selected does not cost the user a figure under way.
    if (tools.cursor().selection().isEmpty())
        return;
    tools.abandonFigure();
    // Has to come before the deletion, since copy() reads the areas through the same selection.
    copy();
    editing.deleteAreas(tools.cursor().selection(), QStringLiteral("Cut Area"));
}

void AreaCommands::paste()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    // A missing clipboard or missing data becomes a reading without areas, so it ends in the same
    // message as unusable data.
    const AreaClipboard::Reading reading = data
            ? AreaClipboard::read(*data)
            : AreaClipboard::Reading {{}, {}, AreaClipboard::noAreasProblem()};
    const QString notes = reading.notes.join(QLatin1Char('\n'));
    if (reading.areas.isEmpty()) {
        platform().messageBox(&window,
                              notes.isEmpty() ? reading.problem
                                              : reading.problem + QLatin1Char('\n') + notes,
                              vbOKOnly | vbExclamation, AppInfo::title());
        return;
    }
    // The notes are shown only once the areas have joined the map; after a failed add() they would
    // describe areas that are not there.
    if (add(reading.areas, QStringLiteral("Paste Area")) && !notes.isEmpty())
        platform().messageBox(&window, notes, vbOKOnly | vbInformation, AppInfo::title());
}

void AreaCommands::duplicate()
{
    // The clipboard is not involved, so what was copied earlier can still be pasted. An empty
    // selection ends in add() without an effect.
    add(selectedAreas(true), QStringLiteral("Duplicate Area"));
}

bool AreaCommands::add(const QList<MapArea> &areas, const QString &step)
{
    if (areas.isEmpty())
        return false;
    tools.abandonFigure();
    tools.cursor().cancelDrag();
    // The pasted areas become the cursor tool's selection.
    if (tools.drawingToolChecked())
        tools.selectTool(ToolRegistry::CursorId);
    // Placed against the current list, so a repeated paste also takes the areas pasted before into
    // account.
    const QList<MapArea> placed
            = AreaArrangement::pastedPlace(areas, editing.areas(), editing.pictureBound());
    return editing.addAreas(placed, step, tools.cursor().selection());
}

void AreaCommands::selectAll()
{
    if (tools.drawingToolChecked())
        tools.selectTool(ToolRegistry::CursorId);
    tools.cursor().selectAll();
}

// shapes must match the cursor tool's selection entry by entry, in the order chosen. Shapes built
// in list order would hand areas each other's place: for the selection {4, 1}, area 4 would get
// the shape made for area 1.
void AreaCommands::arrange(const QList<MapArea> &shapes, const QString &step)
{
    tools.abandonFigure();
    tools.cursor().cancelDrag();
    editing.changeAreas(tools.cursor().selection(), shapes, step);
}

void AreaCommands::align(Alignment alignment)
{
    arrange(AreaArrangement::aligned(selectedAreas(false), alignment, editing.pictureBound()),
            QStringLiteral("Align Areas"));
}

void AreaCommands::makeSameSize()
{
    // Order matters here beyond the matching: the area chosen first sets the size for the others.
    arrange(AreaArrangement::sameSize(selectedAreas(false), editing.pictureBound()),
            QStringLiteral("Make Same Size"));
}
