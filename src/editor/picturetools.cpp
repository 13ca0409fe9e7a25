#include "editor/picturetools.h"

#include "editor/figurerenderer.h"
#include "editor/imagemapeditorui.h"
#include "editor/picturedisplay.h"
#include "links/linkdialogs.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

#include <cmath>

using namespace Toolkit;

PictureTools::PictureTools(ImgMap &map, ImageMapEditorUi &ui, FigureRenderer &renderer,
                           AreaEditing &editing, AreaListModel &areaModel, QWidget &window,
                           EditorView &windowView, LinkDialogHost &linkHost,
                           std::function<void()> selectionShown)
    : map(map)
    , ui(ui)
    , renderer(renderer)
    , areaModel(areaModel)
    , window(window)
    , windowView(windowView)
    , linkHost(linkHost)
    , selectionShown(std::move(selectionShown))
    , figureDrawing(std::make_unique<FigureDrawing>(map, *this))
    , cursorTool(std::make_unique<CursorTool>(editing, *this))
{
    connectPointer();
    QObject::connect(ui.ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     ui.ListView1, [this](const QModelIndex &current) {
                         if (!selectingRow)
                             cursorTool->select(current.isValid() ? current.row() : -1);
                     });
}

PictureTools::~PictureTools() = default;

void PictureTools::connectPointer()
{
    PictureDisplay *display = ui.PictureDisplay;
    // The cursor tool edits the areas; the drawing tools draw new ones.
    QObject::connect(display, &PictureDisplay::mousePressed, display,
                     [this](int button, QPointF at) {
                         if (activeTool() == 0)
                             cursorTool->mouseDown(button, at);
                         else
                             figureDrawing->mouseDown(button, at.x(), at.y());
                     });
    QObject::connect(display, &PictureDisplay::mouseMoved, display,
                     [this](int buttons, QPointF at) {
                         figureDrawing->mouseMove(buttons, at.x(), at.y());
                         if (activeTool() == 0)
                             cursorTool->mouseMove(buttons, at);
                     });
    QObject::connect(display, &PictureDisplay::mouseReleased, display,
                     [this](int button, QPointF at) {
                         if (activeTool() == 0)
                             cursorTool->mouseUp(button, at);
                         else
                             figureDrawing->mouseUp(button, at.x(), at.y());
                     });
    QObject::connect(display, &PictureDisplay::mouseDoubleClicked, display,
                     [this](int button, QPointF at) {
                         if (activeTool() == 0)
                             cursorTool->doubleClick(button, at);
                     });
    display->setFocusPolicy(Qt::ClickFocus);
}

void PictureTools::selectTool(qint16 figType)
{
    cursorTool->clearSelection();
    // A figure under way was started with FigureType; the cursor tool starts none.
    if (figType != map.FigureType)
        figureDrawing->abandonFigure();
    for (int index = 5; index <= 7; ++index)
        ui.mnuFigNum[std::size_t(index)]->setChecked(false);
    ui.mnuCursor->setChecked(false);
    map.FigureType = figType;
    ui.mnuFigNum[std::size_t(figType)]->setChecked(true);
    ui.statusPanels[0]->setText(toolStatusText());
}

void PictureTools::selectCursorTool()
{
    cursorTool->cancelDrag();
    figureDrawing->abandonFigure();
    window.unsetCursor();
    ui.PictureDisplay->unsetCursor();
    for (int index = 5; index <= 7; ++index)
        ui.mnuFigNum[std::size_t(index)]->setChecked(false);
    ui.mnuCursor->setChecked(true);
    ui.statusPanels[0]->setText(toolStatusText());
}

QString PictureTools::toolStatusText() const
{
    if (ui.mnuFigNum[5]->isChecked())
        return QStringLiteral("Drawing Mode - Rectangle !");
    if (ui.mnuFigNum[6]->isChecked())
        return QStringLiteral("Drawing Mode - Circle !");
    if (ui.mnuFigNum[7]->isChecked())
        return QStringLiteral("Drawing Mode - Line, draw Polygons !");
    return QStringLiteral("Creating Mode !");
}

void PictureTools::deleteSelectedArea()
{
    if (cursorTool->selectedArea() < 0)
        return;
    figureDrawing->abandonFigure();
    cursorTool->deleteSelected();
}

bool PictureTools::key(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cursorTool->escape();
        return true;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        deleteSelectedArea();
        return true;
    }
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = QPoint(-step, 0);
        break;
    case Qt::Key_Right:
        delta = QPoint(step, 0);
        break;
    case Qt::Key_Up:
        delta = QPoint(0, -step);
        break;
    case Qt::Key_Down:
        delta = QPoint(0, step);
        break;
    default:
        return false;
    }
    if (cursorTool->selectedArea() < 0)
        return false;
    figureDrawing->abandonFigure();
    cursorTool->nudge(delta);
    return true;
}

int PictureTools::activeTool() const
{
    if (ui.mnuCursor->isChecked())
        return 0;
    for (int index = 5; index <= 7; ++index) {
        if (ui.mnuFigNum[std::size_t(index)]->isChecked())
            return index;
    }
    return map.FigureType;
}

QSize PictureTools::pictureBound() const
{
    return ui.PictureDisplay->hasPicture() ? ui.PictureDisplay->picture().size() : QSize(0, 0);
}

void PictureTools::drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    ui.PictureDisplay->setDrawMode(mode);
    renderer.DrawFigure(figType, x1, y1, x2, y2);
}

void PictureTools::showCursorPosition(double x, double y)
{
    // Zoomed, the pointer lies between picture pixels: the read-out shows the pixel it
    // is over, as the stored coordinates round it.
    if (ui.PictureDisplay->zoom() != 1.0) {
        x = std::nearbyint(x);
        y = std::nearbyint(y);
    }
    ui.readouts.showCursor(x, y);
}

void PictureTools::setDrawingPointer(bool cross)
{
    const Qt::CursorShape shape = cross ? Qt::CrossCursor : Qt::ArrowCursor;
    if (ui.PictureDisplay->cursor().shape() != shape)
        ui.PictureDisplay->setCursor(shape);
}

void PictureTools::showFigureCount()
{
    ui.readouts.showCount(map.FigureCount);
}

void PictureTools::showTableFull(const QString &message)
{
    platform().messageBox(&window, message, vbOKOnly | vbExclamation, AppInfo::title());
}

void PictureTools::openNewLink(qint16 figType)
{
    LinkDialogs::openNewLink(map, linkHost, figType);
}

double PictureTools::handleTolerance() const
{
    return (PictureDisplay::handleRadius() + 1) / ui.PictureDisplay->zoom();
}

void PictureTools::showSelection(int area, const std::optional<MapArea> &shape, int activeHandle)
{
    if (area < 0 || !shape) {
        ui.PictureDisplay->clearSelectionOverlay();
    } else {
        SelectionOverlay overlay;
        overlay.outlines = FigureRenderer::outlinesOf(*shape);
        overlay.handles = AreaEditing::handles(*shape);
        overlay.activeHandle = activeHandle;
        ui.PictureDisplay->setSelectionOverlay(overlay);
    }
}

void PictureTools::leaveOutArea(int area)
{
    ui.PictureDisplay->clear();
    figureDrawing->surfaceCleared();
    ui.PictureDisplay->repaintAll();
    renderer.drawStoredFigures(area);
}

void PictureTools::showPointer(Pointer pointer)
{
    const Qt::CursorShape shape = pointer == Pointer::Handle ? Qt::CrossCursor
            : pointer == Pointer::Move                       ? Qt::SizeAllCursor
                                                             : Qt::ArrowCursor;
    if (ui.PictureDisplay->cursor().shape() != shape)
        ui.PictureDisplay->setCursor(shape);
}

void PictureTools::selectRow(int area)
{
    selectingRow = true;
    QItemSelectionModel *selection = ui.ListView1->selectionModel();
    if (area < 0) {
        selection->clear();
    } else {
        const QModelIndex row = areaModel.index(area, 0);
        selection->setCurrentIndex(row,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ui.ListView1->scrollTo(row);
    }
    selectingRow = false;
    selectionShown();
}
