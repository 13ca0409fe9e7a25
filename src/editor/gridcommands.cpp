#include "editor/gridcommands.h"

#include "editor/gridsizedialog.h"
#include "editor/imagemapeditorui.h"
#include "editor/picturedisplay.h"
#include "platform/platform.h"

#include <QAction>

GridCommands::GridCommands(ImageMapEditorUi &ui, QWidget &window)
    : ui(ui)
    , window(window)
{
    show();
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
}

void GridCommands::setSnapToGrid(bool on)
{
    snap.toGrid = on;
    show();
}

void GridCommands::setSnapToAreas(bool on)
{
    snap.toAreas = on;
    show();
}

bool GridCommands::setGridSize(int size)
{
    if (size < Snapping::SmallestGrid || size > Snapping::LargestGrid)
        return false;
    snap.gridSize = size;
    show();
    return true;
}

void GridCommands::chooseGridSize()
{
    platform().runModal(
            new GridSizeDialog(&window, snap.gridSize, [this](int size) { setGridSize(size); }));
}

void GridCommands::show()
{
    ui.mnuShowGrid->setChecked(shown);
    ui.mnuSnapToGrid->setChecked(snap.toGrid);
    ui.mnuSnapToAreas->setChecked(snap.toAreas);
    ui.PictureDisplay->setGrid(shown ? snap.gridSize : 0);
}
