#include "editor/frmimagemap.h"

#include "codegen/mapdescription.h"
#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "editor/documentinserttarget.h"
#include "editor/editorcommands.h"
#include "editor/figurerenderer.h"
#include "editor/frmjsoptions.h"
#include "editor/picturedisplay.h"
#include "editor/pictureloader.h"
#include "editor/picturescroller.h"
#include "links/linkdialogs.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/dialogsupport.h"
#include "platform/filedrops.h"
#include "platform/platform.h"
#include "platform/toolkit.h"
#include "platform/windowplacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>

using namespace Toolkit;

QPointer<frmImageMap> frmImageMap::instance;

// The pictures of the editor live in the library's resources, which a static library
// only links in when asked for.
static void initEditorResources()
{
    Q_INIT_RESOURCE(editor);
    Q_INIT_RESOURCE(kelvra);
}

namespace {

const QString deleteMapQuestion()
{
    return QStringLiteral("Do you want to delete your Image Map?");
}

} // namespace

frmImageMap *frmImageMap::LoadImageMap(QWidget *owner, ImgMap &map, DocumentInsertTarget *target)
{
    if (!instance)
        instance = new frmImageMap(owner, map, target);
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

frmImageMap *frmImageMap::openWindow()
{
    return instance;
}

frmImageMap::frmImageMap(QWidget *owner, ImgMap &map, DocumentInsertTarget *target)
    : QMainWindow(owner, ownedWindowFlags())
    , map(map)
    , owner(owner)
    , insertTarget(target)
{
    initEditorResources();
    setObjectName(QStringLiteral("frmImageMap"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppInfo::title());
    setWindowIcon(QIcon(QStringLiteral(":/icons/kelvra.png")));

    ui.setupUi(this);
    areaModel = new AreaListModel(this);
    areaModel->setIcons({QIcon(QStringLiteral(":/editor/shapes/rectangle.png")),
                         QIcon(QStringLiteral(":/editor/shapes/circle.png")),
                         QIcon(QStringLiteral(":/editor/shapes/polygon.png"))});
    ui.ListView1->setModel(areaModel);
    ui.ListView1->setColumnWidth(0, 120);
    ui.ListView1->setColumnWidth(1, 200);
    ui.ListView1->setColumnWidth(2, 80);
    ui.ListView1->setColumnWidth(3, 170);
    editing = std::make_unique<AreaEditing>(map, *areaModel);

    renderer = std::make_unique<FigureRenderer>(map, *ui.PictureDisplay, ui.readouts,
                                                [this] { return pictureBound(); });
    figureDrawing = std::make_unique<FigureDrawing>(map, *this);
    cursor = std::make_unique<CursorTool>(*editing, *this);
    scroller = std::make_unique<PictureScroller>(*ui.PictureDisplay, *ui.PicNosac, *ui.HScroll1,
                                                 *ui.VScroll1, *ui.lblZoom);

    connectCommands();
    // A picture dropped on the editor opens as Open an Image would open it.
    auto *drops = new FileDrops(this,
                                [this](const QStringList &paths) {
                                    const QString picture = FileDrops::choose(paths).picture;
                                    if (!picture.isEmpty())
                                        openPicture(picture);
                                },
                                {FileKind::Picture});
    drops->watch(this);
    drops->watch(ui.PictureDisplay);
    drops->watch(ui.PicNosac);
    map.editorView = this;
    load();
}

frmImageMap::~frmImageMap()
{
    if (map.editorView == this)
        map.editorView = nullptr;
}

void frmImageMap::connectCommands()
{
    EditorCommands::connect(*this, ui);

    PictureDisplay *display = ui.PictureDisplay;
    // The cursor tool edits the areas; the drawing tools draw new ones.
    connect(display, &PictureDisplay::mousePressed, this, [this](int button, QPointF at) {
        if (activeTool() == 0)
            cursor->mouseDown(button, at);
        else
            figureDrawing->mouseDown(button, at.x(), at.y());
    });
    connect(display, &PictureDisplay::mouseMoved, this, [this](int buttons, QPointF at) {
        figureDrawing->mouseMove(buttons, at.x(), at.y());
        if (activeTool() == 0)
            cursor->mouseMove(buttons, at);
    });
    connect(display, &PictureDisplay::mouseReleased, this, [this](int button, QPointF at) {
        if (activeTool() == 0)
            cursor->mouseUp(button, at);
        else
            figureDrawing->mouseUp(button, at.x(), at.y());
    });
    connect(display, &PictureDisplay::mouseDoubleClicked, this, [this](int button, QPointF at) {
        if (activeTool() == 0)
            cursor->doubleClick(button, at);
    });
    display->setFocusPolicy(Qt::ClickFocus);
    display->installEventFilter(this);

    connect(editing.get(), &AreaEditing::mapChanged, this, &frmImageMap::mapChanged);
    connect(editing.get(), &AreaEditing::tablesFull, this,
            [this] { showTableFull(FigureDrawing::tableFullMessage(true)); });
    QUndoStack &history = editing->history();
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&history, signal, this, &frmImageMap::updateCommands);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&history, signal, this, &frmImageMap::updateCommands);
    connect(ui.ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!selectingRow)
                    cursor->select(current.isValid() ? current.row() : -1);
            });

    ui.PicNosac->installEventFilter(this);
    ui.ListView1->viewport()->installEventFilter(this);
}

void frmImageMap::load()
{
    map.enterProgramFolder();

    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(1000, room.width() - 16), std::min(700, room.height() - 40));
    centreOnScreen(this);

    map.DrawState = 0;
    ui.PictureDisplay->setDrawMode(vbCopyPen);

    for (int index = 5; index <= 7; ++index)
        mnuFigNum(index)->setChecked(false);
    ui.mnuCursor->setChecked(true);
    updateCommands();

    setMessageHeaderByMode(true);
}

QAction *frmImageMap::toolbarButton(int index) const
{
    if (index < 1 || index > 18)
        return nullptr;
    return ui.toolbarButtons[std::size_t(index)];
}

QAction *frmImageMap::mnuFigNum(int index) const
{
    if (index < 5 || index > 7)
        return nullptr;
    return ui.mnuFigNum[std::size_t(index)];
}

QLabel *frmImageMap::statusPanel(int index) const
{
    if (index < 1 || index > 2)
        return nullptr;
    return ui.statusPanels[std::size_t(index - 1)];
}

// ---- Tools ----

void frmImageMap::selectTool(qint16 figType)
{
    // Drawing tools draw new areas: the one selected for editing is let go.
    cursor->clearSelection();
    // A figure under way was started with FigureType; the cursor tool starts none.
    if (figType != map.FigureType)
        figureDrawing->abandonFigure();
    for (int index = 5; index <= 7; ++index)
        mnuFigNum(index)->setChecked(false);
    ui.mnuCursor->setChecked(false);
    map.FigureType = figType;
    mnuFigNum(figType)->setChecked(true);
    restoreToolStatusText();
}

void frmImageMap::SelectRectangleTool()
{
    selectTool(FigureKind::Rectangle);
}

void frmImageMap::SelectCircleTool()
{
    selectTool(FigureKind::Circle);
}

void frmImageMap::SelectLineTool()
{
    selectTool(FigureKind::Line);
}

void frmImageMap::mnuFigNum_Click(int index)
{
    if (index >= 5 && index <= 7)
        selectTool(qint16(index));
}

void frmImageMap::SelectCursorTool()
{
    cursor->cancelDrag();
    figureDrawing->abandonFigure();
    unsetCursor();
    ui.PictureDisplay->unsetCursor();
    for (int index = 5; index <= 7; ++index)
        mnuFigNum(index)->setChecked(false);
    ui.mnuCursor->setChecked(true);
    restoreToolStatusText();
}

void frmImageMap::restoreToolStatusText()
{
    if (mnuFigNum(5)->isChecked())
        setStatusText(QStringLiteral("Drawing Mode - Rectangle !"));
    else if (mnuFigNum(6)->isChecked())
        setStatusText(QStringLiteral("Drawing Mode - Circle !"));
    else if (mnuFigNum(7)->isChecked())
        setStatusText(QStringLiteral("Drawing Mode - Line, draw Polygons !"));
    else
        setStatusText(QStringLiteral("Creating Mode !"));
}

void frmImageMap::enableTools()
{
    commands.toolsOffered = true;
    commands.fileNameOnlyOffered = true;
    updateCommands();
}

void frmImageMap::updateCommands()
{
    const QUndoStack &history = editing->history();
    commands.picture = ui.PictureDisplay->hasPicture();
    commands.canUndo = history.canUndo();
    commands.canRedo = history.canRedo();
    commands.undoText = history.undoText();
    commands.redoText = history.redoText();
    commands.selectedArea = cursor->selectedArea();
    commands.areaCount = int(map.Areas.size());
    EditorCommands::update(ui, commands);
}

// ---- The map ----

bool frmImageMap::askDeleteMap(const QString &title)
{
    return platform().messageBox(this, deleteMapQuestion(), vbYesNo | vbQuestion, title) != vbNo;
}

void frmImageMap::discardMap()
{
    cursor->clearSelection();
    readBlock.reset();
    map.ResetFigureTables();
    map.ClearPositionLabels();
    areaModel->clear();
    editing->startFreshHistory();
}

void frmImageMap::setMessageHeaderByMode(bool disabledWhenNoMode)
{
    const std::optional<JSMode> mode = map.flaggedMode();
    if (mode)
        areaModel->setMessageHeader(AreaTexts::modeHeader(*mode));
    else if (disabledWhenNoMode)
        areaModel->setMessageHeader(AreaTexts::modeHeader(JSMode::Disabled));
}

void frmImageMap::NewImageMap()
{
    figureDrawing->abandonFigure();
    if (map.FigureCount == 0)
        return;
    if (!askDeleteMap(AppInfo::title()))
        return;
    discardMap();
    setMessageHeaderByMode(false);
    map.DefaultContent.clear();
}

void frmImageMap::ExitEditor()
{
    figureDrawing->abandonFigure();
    if (map.FigureCount > 0) {
        if (!askDeleteMap(AppInfo::title()))
            return;
        discardMap();
    }
    close();
}

void frmImageMap::closeEvent(QCloseEvent *event)
{
    figureDrawing->abandonFigure();
    if (map.CloseProceed == True) {
        if (map.FigureCount > 0)
            platform().messageBox(this, QStringLiteral("Your Image Map must be deleted"), vbOKOnly,
                                  AppInfo::title());
        discardMap();
    } else if (map.FigureCount > 0) {
        if (!askDeleteMap(QStringLiteral("Client Side Image Map !"))) {
            event->ignore();
            return;
        }
        discardMap();
    }
    event->accept();
    // The closed window is released; the next LoadImageMap makes a fresh one.
    if (instance == this)
        instance.clear();
}

void frmImageMap::DeleteLastFigure()
{
    // A figure under way is the last one: it goes, and nothing else.
    if (figureDrawing->abandonFigure())
        return;
    editing->deleteLastFigure();
}

void frmImageMap::RedrawFigures()
{
    // Every figure is drawn again: one repaint of the picture covers them all.
    ui.PictureDisplay->repaintAll();
    renderer->drawStoredFigures();
    ui.readouts.showCount(map.FigureCount);
    if (map.FigureCount == 0) {
        ui.readouts.clearAll();
        setFigureCommandsEnabled(false);
        setMessageHeaderByMode(false);
        map.DefaultContent.clear();
    }
}

void frmImageMap::ChooseFigureColors()
{
    setStatusText(QStringLiteral("Pick a Color!"));
    const std::optional<QColor> colour
            = platform().chooseColor(this, ui.PictureDisplay->foreColor());
    if (colour) {
        ui.PictureDisplay->setForeColor(*colour);
        RedrawFigures();
    }
    restoreToolStatusText();
}

// ---- Picture ----

bool frmImageMap::keepOrDiscardMap()
{
    figureDrawing->abandonFigure();
    if (map.FigureCount > 0) {
        if (!askDeleteMap(AppInfo::title()))
            return false;
        discardMap();
    }
    return true;
}

void frmImageMap::OpenImage()
{
    if (!keepOrDiscardMap())
        return;

    const FileDialogResult chosen
            = platform().openFileDialog(this, DialogSupport::openImageRequest());

    if (!chosen.cancelled && !showPicture(chosen.path))
        return;
    map.enterProgramFolder();
    enableTools();
}

bool frmImageMap::openPicture(const QString &path)
{
    if (!keepOrDiscardMap())
        return false;
    if (!showPicture(path))
        return false;
    map.enterProgramFolder();
    enableTools();
    return true;
}

bool frmImageMap::takeUpMap(const MapReading &reading, const QString &blockText,
                            const QString &picturePath)
{
    if (!openPicture(picturePath))
        return false;
    const MapDescription &read = reading.description;
    map.setMode(read.mode);
    setMessageHeaderByMode(true);
    ui.txtName->setText(read.name);
    ui.txtImgWidth->setText(read.imageWidth);
    ui.txtImgHeight->setText(read.imageHeight);
    ui.txtAltDescript->setText(read.altText);
    ui.txtBorder->setText(read.border);
    ui.txtHorSp->setText(read.hSpace);
    ui.txtVertSp->setText(read.vSpace);
    ui.cmbAlign->setCurrentText(read.align);
    // The picture is written back as it was read, whatever path it was found by.
    if (!read.pictureFileName.isEmpty())
        statusPanel(2)->setText(read.pictureFileName);
    if (!read.pictureFileUrl.isEmpty())
        PictureURL = read.pictureFileUrl;

    editing->apply(MapState {reading.areas, read.defaultContent}, -1);
    editing->startFreshHistory();
    // The default read with the map is shown as the link dialog shows one it sets.
    if (!map.Areas.isEmpty()) {
        if (const std::optional<QString> header
            = AreaTexts::defaultHeader(map.activeMode(), map.DefaultContent))
            areaModel->setMessageHeader(*header);
    }
    setFigureCommandsEnabled(map.FigureCount > 0);
    ui.Check1->setChecked(read.fileNameOnly);
    ui.chkModernHtml->setChecked(read.modernHtml);
    ui.chkScaleMap->setChecked(read.scaleMap);
    readBlock = ReadBlock {int(reading.begin), blockText};
    if (!reading.notes.isEmpty())
        platform().messageBox(this, reading.notes.join(QLatin1Char('\n')), vbOKOnly | vbInformation,
                              AppInfo::title());
    return true;
}

bool frmImageMap::showPicture(const QString &path)
{
    map.enterProgramFolder();
    platform().setMousePointer(vbHourglass);
    PictureLoader::Result loaded = PictureLoader::read(path);
    if (loaded.picture.isNull()) {
        // The editor stays as it was: its picture, sizes, map and commands.
        platform().setMousePointer(vbDefault);
        platform().messageBox(this, PictureLoader::refusalMessage(path, loaded.problem),
                              vbOKOnly | vbExclamation, AppInfo::title());
        map.enterProgramFolder();
        return false;
    }

    PictureDisplay *display = ui.PictureDisplay;
    display->hide();
    display->removePicture();
    figureDrawing->surfaceCleared();
    display->move(0, 0);
    display->setPicture(std::move(loaded.picture));
    display->show();

    ui.lblWidthPic->setText(QString::number(display->picture().width()));
    ui.lblHeightPic->setText(QString::number(display->picture().height()));
    scroller->fitScrollBars(true);
    editing->setPictureBound(display->picture().size());
    ui.txtImgWidth->setText(ui.lblWidthPic->text());
    ui.txtImgHeight->setText(ui.lblHeightPic->text());

    platform().setMousePointer(vbDefault);
    statusPanel(2)->setText(ImagePaths::ImageFileName(path));
    PictureURL = ImagePaths::ImageFileURL(path);
    display->setBackgroundColor(palette().color(QPalette::Dark));

    const bool toolChecked
            = mnuFigNum(5)->isChecked() || mnuFigNum(6)->isChecked() || mnuFigNum(7)->isChecked();
    if (!toolChecked)
        SelectCursorTool();
    return true;
}

bool frmImageMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.PictureDisplay && event->type() == QEvent::KeyPress) {
        if (pictureKey(static_cast<QKeyEvent *>(event)))
            return true;
    } else if (watched == ui.PicNosac) {
        if (event->type() == QEvent::Resize && ui.PictureDisplay->hasPicture()) {
            scroller->fitScrollBars(false);
        } else if (event->type() == QEvent::Wheel) {
            scroller->wheel(static_cast<QWheelEvent *>(event));
            return true;
        }
    } else if (watched == ui.ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The list's double-click belongs to the whole control, rows or not.
        LinkDialogs::areaListDoubleClicked(map, *this);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Editing the map ----

void frmImageMap::Undo()
{
    // A figure under way is the newest change: it goes, and nothing else.
    if (figureDrawing->abandonFigure())
        return;
    cursor->cancelDrag();
    editing->history().undo();
}

void frmImageMap::Redo()
{
    figureDrawing->abandonFigure();
    cursor->cancelDrag();
    editing->history().redo();
}

void frmImageMap::DeleteArea()
{
    if (cursor->selectedArea() < 0)
        return;
    figureDrawing->abandonFigure();
    cursor->deleteSelected();
}

void frmImageMap::MoveAreaUp()
{
    figureDrawing->abandonFigure();
    editing->moveArea(cursor->selectedArea(), -1);
}

void frmImageMap::MoveAreaDown()
{
    figureDrawing->abandonFigure();
    editing->moveArea(cursor->selectedArea(), +1);
}

void frmImageMap::mapChanged(int selectedArea)
{
    setFigureCommandsEnabled(map.FigureCount > 0);
    cursor->select(selectedArea);
    updateCommands();
}

bool frmImageMap::pictureKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cursor->escape();
        return true;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        DeleteArea();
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
    if (cursor->selectedArea() < 0)
        return false;
    figureDrawing->abandonFigure();
    cursor->nudge(delta);
    return true;
}

double frmImageMap::handleTolerance() const
{
    return (PictureDisplay::handleRadius() + 1) / ui.PictureDisplay->zoom();
}

void frmImageMap::showSelection(int area, const std::optional<MapArea> &shape, int activeHandle)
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

void frmImageMap::leaveOutArea(int area)
{
    clearPicture();
    ui.PictureDisplay->repaintAll();
    renderer->drawStoredFigures(area);
}

void frmImageMap::showPointer(Pointer pointer)
{
    const Qt::CursorShape shape = pointer == Pointer::Handle ? Qt::CrossCursor
            : pointer == Pointer::Move                       ? Qt::SizeAllCursor
                                                             : Qt::ArrowCursor;
    if (ui.PictureDisplay->cursor().shape() != shape)
        ui.PictureDisplay->setCursor(shape);
}

void frmImageMap::selectRow(int area)
{
    selectingRow = true;
    QItemSelectionModel *selection = ui.ListView1->selectionModel();
    if (area < 0) {
        selection->clear();
    } else {
        const QModelIndex row = areaModel->index(area, 0);
        selection->setCurrentIndex(row,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ui.ListView1->scrollTo(row);
    }
    selectingRow = false;
    updateCommands();
}

// ---- Zoom ----

void frmImageMap::setZoom(double factor, std::optional<QPointF> anchor)
{
    scroller->setZoom(factor, anchor);
}

void frmImageMap::ZoomIn()
{
    scroller->zoomIn();
}

void frmImageMap::ZoomOut()
{
    scroller->zoomOut();
}

void frmImageMap::ZoomActualSize()
{
    scroller->zoomActualSize();
}

void frmImageMap::ZoomToFit()
{
    scroller->zoomToFit();
}

// ---- Dialogs, help, insert ----

void frmImageMap::EditAreaData()
{
    LinkDialogs::EditAreaData(map, *this);
}

void frmImageMap::openJavaScriptOptions()
{
    frmJSOptions::LoadJSOptions(map, *this);
}

void frmImageMap::openNewLink(qint16 figType)
{
    LinkDialogs::openNewLink(map, *this, figType);
}

void frmImageMap::showEditorHelp()
{
    map.enterProgramFolder();
    platform().showHelp(this, HelpRequest {AppInfo::helpFile(), HelpCommand::Topic, 1300});
}

void frmImageMap::InsertImageMap()
{
    if (ui.txtName->text().isEmpty()) {
        platform().messageBox(this, QStringLiteral("Please, enter the Image Map Name !"),
                              vbOKOnly | vbInformation, AppInfo::title());
        // The name box lives on the Creating tab: bring it into view to take the focus.
        ui.SSTab1->setCurrentWidget(ui.Frame3);
        ui.txtName->setFocus();
        return;
    }

    MapDescription description;
    description.name = ui.txtName->text();
    description.imageWidth = ui.txtImgWidth->text();
    description.imageHeight = ui.txtImgHeight->text();
    description.pictureWidth = ui.lblWidthPic->text();
    description.pictureHeight = ui.lblHeightPic->text();
    description.altText = ui.txtAltDescript->text();
    description.border = ui.txtBorder->text();
    description.hSpace = ui.txtHorSp->text();
    description.vSpace = ui.txtVertSp->text();
    description.align = ui.cmbAlign->currentText();
    description.fileNameOnly = ui.Check1->isChecked();
    description.pictureFileName = statusPanel(2)->text();
    description.pictureFileUrl = PictureURL;
    description.areas = map.Areas;
    description.mode = map.activeMode();
    description.defaultContent = map.DefaultContent;
    description.modernHtml = ui.chkModernHtml->isChecked();
    description.scaleMap = description.modernHtml && ui.chkScaleMap->isChecked();

    const QString block = MapGenerator::generate(description);
    if (!insertTarget || !owner)
        return;
    // A map read from the document goes back in its block's place while that block is
    // there as it was; otherwise it goes in at the caret as any map does.
    if (readBlock && insertTarget->replaceGeneratedText(readBlock->begin, readBlock->text, block)) {
        readBlock->text = block;
        return;
    }
    readBlock.reset();
    insertTarget->insertGeneratedText(block);
}

bool frmImageMap::modernHtml() const
{
    return ui.chkModernHtml->isChecked();
}

// ---- EditorView, FigureDrawingView, LinkDialogHost ----

void frmImageMap::clearPicture()
{
    ui.PictureDisplay->clear();
    figureDrawing->surfaceCleared();
}

void frmImageMap::setFigureCommandsEnabled(bool enabled)
{
    commands.figureCommands = enabled;
    commands.fileNameOnlyOffered = enabled;
    updateCommands();
}

void frmImageMap::replaceAreaOutlines(const QList<MapArea> &gone, const QList<MapArea> &come)
{
    PictureDisplay *display = ui.PictureDisplay;
    std::vector<Outline> erased, shown;
    for (const MapArea &area : gone) {
        for (const Outline &outline : FigureRenderer::outlinesOf(area))
            erased.push_back(outline);
    }
    for (const MapArea &area : come) {
        for (const Outline &outline : FigureRenderer::outlinesOf(area))
            shown.push_back(outline);
    }
    display->eraseOutlines(erased);
    const int mode = display->drawMode();
    display->setDrawMode(vbCopyPen);
    display->drawOutlines(std::move(shown));
    display->setDrawMode(mode);
}

void frmImageMap::clearPositionLabels()
{
    ui.readouts.clearAll();
}

int frmImageMap::activeTool() const
{
    if (ui.mnuCursor->isChecked())
        return 0;
    for (int index = 5; index <= 7; ++index) {
        if (mnuFigNum(index)->isChecked())
            return index;
    }
    return map.FigureType;
}

QSize frmImageMap::pictureBound() const
{
    return ui.PictureDisplay->hasPicture() ? ui.PictureDisplay->picture().size() : QSize(0, 0);
}

void frmImageMap::drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    ui.PictureDisplay->setDrawMode(mode);
    renderer->DrawFigure(figType, x1, y1, x2, y2);
}

void frmImageMap::showCursorPosition(double x, double y)
{
    // Zoomed, the pointer lies between picture pixels: the read-out shows the pixel it
    // is over, as the stored coordinates round it.
    if (ui.PictureDisplay->zoom() != 1.0) {
        x = std::nearbyint(x);
        y = std::nearbyint(y);
    }
    ui.readouts.showCursor(x, y);
}

void frmImageMap::setDrawingPointer(bool cross)
{
    const Qt::CursorShape shape = cross ? Qt::CrossCursor : Qt::ArrowCursor;
    if (ui.PictureDisplay->cursor().shape() != shape)
        ui.PictureDisplay->setCursor(shape);
}

void frmImageMap::showTableFull(const QString &message)
{
    platform().messageBox(this, message, vbOKOnly | vbExclamation, AppInfo::title());
}

void frmImageMap::showFigureCount()
{
    ui.readouts.showCount(map.FigureCount);
}

QString frmImageMap::statusText() const
{
    return statusPanel(1)->text();
}

void frmImageMap::setStatusText(const QString &text)
{
    statusPanel(1)->setText(text);
}

int frmImageMap::selectedAreaRow() const
{
    const QModelIndex current = ui.ListView1->currentIndex();
    if (!current.isValid())
        return 0;
    return ui.ListView1->selectionModel()->isRowSelected(current.row(), QModelIndex())
            ? current.row() + 1
            : 0;
}

bool frmImageMap::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        platform().setMousePointer(vbDefault);
    return QMainWindow::event(event);
}
