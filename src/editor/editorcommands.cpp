/*
 * Binds the editor's actions to the window's handlers and sets which of them can be used.
 * connect() is to run once, since a second call would make one click run a command twice; update()
 * can run whenever the state changes, for it only writes enabled flags and texts from the State
 * passed in and keeps nothing between calls. Both find the tool actions through the same registry
 * lookups, so a tool listed there is connected and enabled alike.
 */
#include "editor/editorcommands.h"

#include "editor/frmimagemap.h"
#include "editor/imagemapeditorui.h"
#include "editor/picturetools.h"
#include "editor/toolregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <algorithm>

namespace EditorCommands {

void connect(frmImageMap &window, const ImageMapEditorUi &ui)
{
    // The window is the receiver, so Qt drops these connections when it is destroyed; the checked
    // flag that triggered carries is ignored, as the commands take no argument.
    const auto on = [&window](QAction *action, void (frmImageMap::*command)()) {
        QObject::connect(action, &QAction::triggered, &window, command);
    };
    // The buttons of these commands are their menu items.
    on(ui.mnuOpenImage, &frmImageMap::OpenImage);
    on(ui.mnuNew, &frmImageMap::NewImageMap);
    on(ui.mnuInsert, &frmImageMap::InsertImageMap);
    on(ui.mnuExit, &frmImageMap::ExitEditor);
    on(ui.mnuFigureColors, &frmImageMap::ChooseFigureColors);
    on(ui.mnuLink, &frmImageMap::EditAreaData);
    on(ui.mnuAreaProperties, &frmImageMap::AreaProperties);
    on(ui.mnuDefaultArea, &frmImageMap::DefaultArea);
    on(ui.mnuDeleteLast, &frmImageMap::DeleteLastFigure);
    on(ui.mnuJSOptions, &frmImageMap::openJavaScriptOptions);
    on(ui.mnuContents, &frmImageMap::showEditorHelp);
    on(ui.mnuUndo, &frmImageMap::Undo);
    on(ui.mnuRedo, &frmImageMap::Redo);
    on(ui.mnuDeleteArea, &frmImageMap::DeleteArea);
    on(ui.mnuAreaUp, &frmImageMap::MoveAreaUp);
    on(ui.mnuAreaDown, &frmImageMap::MoveAreaDown);
    on(ui.mnuZoomIn, &frmImageMap::ZoomIn);
    on(ui.mnuZoomOut, &frmImageMap::ZoomOut);
    on(ui.mnuZoom100, &frmImageMap::ZoomActualSize);
    on(ui.mnuZoomFit, &frmImageMap::ZoomToFit);

    // The tools: the menu item and the button of each, as the registry lists them.
    for (const ToolRegistry::Entry &tool : ToolRegistry::all()) {
        for (QAction *action :
             {PictureTools::menuItem(ui, tool.menuId), PictureTools::toolButton(ui, tool)}) {
            // A lookup that gives null is passed over. The id is copied into the lambda, which
            // runs long after the loop variable is gone.
            if (action)
                QObject::connect(action, &QAction::triggered, &window,
                                 [&window, id = tool.menuId] { window.selectTool(id); });
        }
    }
}

void update(const ImageMapEditorUi &ui, const State &state)
{
    for (const ToolRegistry::Entry &tool : ToolRegistry::all()) {
        for (QAction *action :
             {PictureTools::menuItem(ui, tool.menuId), PictureTools::toolButton(ui, tool)}) {
            if (action)
                action->setEnabled(state.toolsOffered);
        }
    }
    ui.mnuFigureColors->setEnabled(state.toolsOffered);
    for (QAction *figures : {ui.mnuNew, ui.mnuLink, ui.mnuDeleteLast, ui.mnuInsert})
        figures->setEnabled(state.figureCommands);
    ui.Check1->setEnabled(state.fileNameOnlyOffered);
    for (QAction *zoom : {ui.mnuZoomIn, ui.mnuZoomOut, ui.mnuZoom100, ui.mnuZoomFit})
        zoom->setEnabled(state.picture);
    ui.mnuDefaultArea->setEnabled(state.picture);

    // The caption names the step ("&Undo Move Area"), and so does the button's tool tip.
    const auto named = [](const QString &command, const QString &step) {
        return step.isEmpty() ? command : command + QLatin1Char(' ') + step;
    };
    const auto spaced = [](const QString &text) {
        return QLatin1Char(' ') + text + QLatin1Char(' ');
    };
    ui.mnuUndo->setEnabled(state.canUndo);
    ui.mnuUndo->setText(named(QStringLiteral("&Undo"), state.undoText));
    // Set apart from the caption so that it has no ampersand: with the step "Move Area" it reads
    // "Undo Move Area", with a space at each end.
    ui.mnuUndo->setToolTip(spaced(named(QStringLiteral("Undo"), state.undoText)));
    ui.mnuRedo->setEnabled(state.canRedo);
    ui.mnuRedo->setText(named(QStringLiteral("&Redo"), state.redoText));
    ui.mnuRedo->setToolTip(spaced(named(QStringLiteral("Redo"), state.redoText)));

    const AreaSelection &selected = state.selection;
    // A selected area moves up or down while the place it would take is another's.
    const auto movable = [&state, &selected](int by) {
        // One area with room to move is enough. With four areas and 0 and 1 selected, up is off,
        // as 0 would leave the list and 1 would land on 0, which is selected too; down is on
        // because 1 can go to 2. An empty selection gives false both ways.
        return std::any_of(selected.begin(), selected.end(), [&](int area) {
            const int to = area + by;
            return to >= 0 && to < state.areaCount && !selected.contains(to);
        });
    };
    ui.mnuDeleteArea->setEnabled(!selected.isEmpty());
    ui.mnuAreaProperties->setEnabled(!selected.isEmpty());
    ui.mnuAreaUp->setEnabled(movable(-1));
    ui.mnuAreaDown->setEnabled(movable(+1));

    for (QAction *copying : {ui.mnuCutArea, ui.mnuCopyArea, ui.mnuDuplicateArea})
        copying->setEnabled(!selected.isEmpty());
    // Paste depends on the picture alone; what the clipboard holds is not asked here.
    ui.mnuPasteArea->setEnabled(state.picture);
    ui.mnuSelectAllAreas->setEnabled(state.areaCount > 0);
    // Two rectangles or more.
    const bool arranging = selected.size() >= 2 && state.rectanglesSelected;
    // The submenu's own entry is switched along with its items.
    for (QAction *arrange :
         {ui.mnuAlign->menuAction(), ui.mnuAlignLeft, ui.mnuAlignRight, ui.mnuAlignTop,
          ui.mnuAlignBottom, ui.mnuAlignCentre, ui.mnuAlignMiddle, ui.mnuSameSize})
        arrange->setEnabled(arranging);
}

} // namespace EditorCommands
