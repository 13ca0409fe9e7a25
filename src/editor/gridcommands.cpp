/*
 * Keeps the grid and snapping state in one place and in step with the menu's check marks, the
 * picture and the stored settings. The constructor reads the settings and shows them before it
 * connects the menu items; after that each setter changes its member, calls show and then writes
 * the one key that changed.
 */
#include "editor/gridcommands.h"

#include "editor/gridsizedialog.h"
#include "editor/imagemapeditorui.h"
#include "editor/picturedisplay.h"
#include "formats/settings.h"
#include "platform/platform.h"

#include <QAction>

GridCommands::GridCommands(ImageMapEditorUi &ui, QWidget &window)
    : ui(ui)
    , window(window)
{
    const Settings settings;
    shown = settings.flag(ShowGridKey, false);
    snap.toGrid = settings.flag(SnapToGridKey, false);
    snap.gridSize = settings.number(GridSizeKey, Snapping::DefaultGrid, Snapping::SmallestGrid,
                                    Snapping::LargestGrid);
    snap.toAreas = settings.flag(SnapToAreasKey, false);
    show();
    // triggered comes from activating the item, not from setChecked, so show can set the marks
    // without calling the setters again. The lambdas hold this object, which must therefore live
    // as long as the window can deliver them.
    QObject::connect(ui.mnuShowGrid, &QAction::triggered, &window,
                     [this](bool on) { setGridShown(on); });
    QObject::connect(ui.mnuSnapToGrid, &QAction::triggered, &window,
                     [this](bool on) { setSnapToGrid(on); });
    QObject::connect(ui.mnuSnapToAreas, &QAction::triggered, &window,
                     [this](bool on) { setSnapToAreas(on); });
    QObject::connect(ui.mnuGridSize, &QAction::triggered, &window, [this] { chooseGridSize(); });
}

void GridCommands::setGridShown(bool on)
{
    shown = on;
    show();
    keep(ShowGridKey, on);
}

void GridCommands::setSnapToGrid(bool on)
{
    snap.toGrid = on;
    show();
    keep(SnapToGridKey, on);
}

void GridCommands::setSnapToAreas(bool on)
{
    snap.toAreas = on;
    show();
    keep(SnapToAreasKey, on);
}

bool GridCommands::setGridSize(int size)
{
    if (size < Snapping::SmallestGrid || size > Snapping::LargestGrid)
        return false;
    snap.gridSize = size;
    show();
    keep(GridSizeKey, size);
    return true;
}

void GridCommands::keep(const QString &key, const QVariant &value)
{
    Settings settings;
    settings.setValue(key, value);
}

void GridCommands::chooseGridSize()
{
    // The dialog starts from the current size and reports back through setGridSize, which checks
    // the range again.
    platform().runModal(
            new GridSizeDialog(&window, snap.gridSize, [this](int size) { setGridSize(size); }));
}

void GridCommands::show()
{
    ui.mnuShowGrid->setChecked(shown);
    ui.mnuSnapToGrid->setChecked(snap.toGrid);
    ui.mnuSnapToAreas->setChecked(snap.toAreas);
    // Hiding the grid passes 0 here but leaves snap.gridSize alone.
    ui.PictureDisplay->setGrid(shown ? snap.gridSize : 0);
}
