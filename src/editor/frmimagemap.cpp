/*
 * Runs the image map editor window: it builds the helpers around the map, passes each menu,
 * toolbar, key and drop action on to them, and shows the result. Drawing and selecting go through
 * the picture tools, and changes to stored areas go through AreaEditing, which reports back to
 * mapChanged. Whether commands are offered is gathered in one state that updateCommands refreshes
 * from the picture, history and areas. Commands that would replace the map follow one order:
 * abandon the figure under way, ask if there are figures or a default area, then discard the map.
 * Helpers keep references to each other and to the window's widgets, so their order of
 * construction matters.
 */
#include "editor/frmimagemap.h"

#include "model/map.h"
#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "codegen/outputmodes.h"
#include "editor/areacommands.h"
#include "editor/documentinserttarget.h"
#include "editor/drawingtool.h"
#include "editor/figurerenderer.h"
#include "editor/frmjsoptions.h"
#include "editor/picturedisplay.h"
#include "editor/pictureloader.h"
#include "editor/picturescroller.h"
#include "editor/toolregistry.h"
#include "links/areaproperties.h"
#include "editor/mapfields.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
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
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTreeView>
#include <QUndoStack>
#include <QWheelEvent>

using namespace Toolkit;

// A QPointer turns null by itself when the window is destroyed. closeEvent still clears it
// earlier, because a window that deletes itself on close is destroyed only some time after the
// close.
QPointer<frmImageMap> frmImageMap::instance;

// The pictures of the editor live in the library's resources, which a static library
// only links in when asked for.
static void initEditorResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay at file
    // scope and not move into the anonymous namespace below.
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
    // The arguments count only when a new window is made. With one already open, owner, map and
    // target are ignored and that window is raised with those it was built with.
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
    // Must come before the first ":/" path is used, which is the window icon a few lines down;
    // setupUi and the shape icons follow.
    initEditorResources();
    setObjectName(QStringLiteral("frmImageMap"));
    // An accepted close deletes the window, so a plain pointer kept to it elsewhere would dangle.
    // Hold it through openWindow or a QPointer.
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
    // Needs the list model made above, and is itself needed by the tools and the area commands
    // below.
    editing = std::make_unique<AreaEditing>(map, *areaModel);
    fields = std::make_unique<MapFields>(ui, map.document());
    fields->takeFields();

    // The renderer and the tools need each other. The tools take the renderer by reference, while
    // the renderer reaches the tools through a lambda that looks at the member only when called.
    // It must therefore not ask for the bound before the next statement has set tools.
    renderer = std::make_unique<FigureRenderer>(map, *ui.PictureDisplay, ui.readouts,
                                                [this] { return tools->pictureBound(); });
    tools = std::make_unique<PictureTools>(map, ui, *renderer, *editing, *areaModel, *this, *this,
                                           *this, [this] { updateCommands(); });
    areaCommands = std::make_unique<AreaCommands>(ui, map, *editing, *tools, *this);
    scroller = std::make_unique<PictureScroller>(*ui.PictureDisplay, *ui.PicNosac, *ui.HScroll1,
                                                 *ui.VScroll1, *ui.lblZoom);

    // Dereferences editing, so it can run only once the helpers above exist.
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
    // Attached after the widgets and helpers are made, since the EditorView methods use ui, tools
    // and areaCommands and would meet null pointers any earlier.
    map.attachEditorView(this);
    load();
}

frmImageMap::~frmImageMap()
{
    // Done in the destructor's body, while the members still exist. After it the map no longer
    // refers to a view that is about to lose them.
    map.detachEditorView(this);
    // The steps of this window's map do not outlive it.
    map.document().startFreshHistory();
}

void frmImageMap::connectCommands()
{
    EditorCommands::connect(*this, ui);

    ui.PictureDisplay->installEventFilter(this);

    connect(editing.get(), &AreaEditing::mapChanged, this, &frmImageMap::mapChanged);
    connect(editing.get(), &AreaEditing::tablesFull, this,
            [this] { tools->showTableFull(DrawingTool::tableFullMessage(true)); });
    QUndoStack &history = editing->history();
    // The signals are taken in two loops because a braced list needs one type: these two carry a
    // bool, the next two a QString. updateCommands takes no argument, so it can be connected to
    // all four.
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&history, signal, this, &frmImageMap::updateCommands);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&history, signal, this, &frmImageMap::updateCommands);

    ui.PicNosac->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, so a filter on ListView1 itself would
    // not see the double-click.
    ui.ListView1->viewport()->installEventFilter(this);
}

void frmImageMap::load()
{
    map.enterProgramFolder();

    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // At most 1000 by 700, less where the screen has less room. A free area of 1024 by 768 gives
    // the full 1000 by 700, one of 800 by 600 gives 784 by 560.
    resize(std::min(1000, room.width() - 16), std::min(700, room.height() - 40));
    centreOnScreen(this);

    map.setDrawState(0);
    ui.PictureDisplay->setDrawMode(vbCopyPen);

    // Entries of this array may be null, hence the check before each use.
    for (QAction *item : ui.mnuFigNum) {
        if (item)
            item->setChecked(false);
    }
    ui.mnuCursor->setChecked(true);
    updateCommands();

    setMessageHeaderByMode(true);
}

QAction *frmImageMap::toolbarButton(int index) const
{
    if (index < 1 || index > 18)
        return nullptr;
    // The index is used as it is, so entry 0 is out of reach here. statusPanel differs: it
    // subtracts one, and panel 1 is entry 0.
    return ui.toolbarButtons[std::size_t(index)];
}

QAction *frmImageMap::mnuFigNum(int index) const
{
    // The drawing tools' ids, as the tool registry gives them; the cursor has none.
    if (index == ToolRegistry::CursorId)
        return nullptr;
    return PictureTools::menuItem(ui, index);
}

QLabel *frmImageMap::statusPanel(int index) const
{
    if (index < 1 || index > 2)
        return nullptr;
    return ui.statusPanels[std::size_t(index - 1)];
}

// ---- Tools ----

void frmImageMap::SelectRectangleTool()
{
    tools->selectTool(FigureKind::Rectangle);
}

void frmImageMap::SelectCircleTool()
{
    tools->selectTool(FigureKind::Circle);
}

void frmImageMap::SelectLineTool()
{
    tools->selectTool(FigureKind::Line);
}

void frmImageMap::mnuFigNum_Click(int index)
{
    // Serves as a range check too: an index without a menu item is ignored. That includes the
    // cursor's id, for which mnuFigNum answers nullptr; selectTool accepts it.
    if (mnuFigNum(index))
        tools->selectTool(index);
}

void frmImageMap::SelectCursorTool()
{
    tools->selectTool(ToolRegistry::CursorId);
}

void frmImageMap::selectTool(int menuId)
{
    tools->selectTool(menuId);
}

void frmImageMap::restoreToolStatusText()
{
    setStatusText(tools->toolStatusText());
}

void frmImageMap::enableTools()
{
    commands.toolsOffered = true;
    // setFigureCommandsEnabled writes the same flag, so the later of the two calls decides. After
    // takeUpMap, for example, it depends on whether the map has figures.
    commands.fileNameOnlyOffered = true;
    updateCommands();
}

// Reads picture, history and area state afresh on each call, so it can be called at any time and
// repeatedly. The tool, figure and file-name flags are kept from enableTools and
// setFigureCommandsEnabled.
void frmImageMap::updateCommands()
{
    const QUndoStack &history = editing->history();
    commands.picture = ui.PictureDisplay->hasPicture();
    commands.canUndo = history.canUndo();
    commands.canRedo = history.canRedo();
    commands.undoText = history.undoText();
    commands.redoText = history.redoText();
    areaCommands->describe(commands);
    commands.areaCount = int(map.areas().size());
    EditorCommands::update(ui, commands);
}

// ---- The map ----

bool frmImageMap::askDeleteMap(const QString &title)
{
    // Any answer other than vbNo counts as consent to delete.
    return platform().messageBox(this, deleteMapQuestion(), vbYesNo | vbQuestion, title) != vbNo;
}

void frmImageMap::discardMap()
{
    // The selection refers to areas of the map, so it goes before the tables are reset.
    tools->cursor().clearSelection();
    // Forgets the block the old map was read from. Otherwise the next Insert would write a new map
    // over it.
    readBlock.reset();
    map.ResetFigureTables();
    map.ClearPositionLabels();
    areaModel->clear();
    // Comes last: the recorded steps belong to the map just dropped and must not be undone into
    // the emptied one.
    editing->startFreshHistory();
}

void frmImageMap::setMessageHeaderByMode(bool disabledWhenNoMode)
{
    const std::optional<JSMode> mode = map.document().chosenMode();
    if (mode)
        areaModel->setMessageHeader(OutputModes::of(*mode).listHeader());
    else if (disabledWhenNoMode)
        areaModel->setMessageHeader(OutputModes::of(JSMode::Disabled).listHeader());
}

void frmImageMap::NewImageMap()
{
    // Done before the count is read, so the check sees the map without the unfinished figure. A
    // default area alone is enough to ask about.
    tools->abandonFigure();
    if (map.figureCount() == 0 && !editing->defaultArea())
        return;
    if (!askDeleteMap(AppInfo::title()))
        return;
    discardMap();
    setMessageHeaderByMode(false);
    map.document().setDefaultContent(QString());
}

void frmImageMap::ExitEditor()
{
    tools->abandonFigure();
    if (map.figureCount() > 0 || editing->defaultArea()) {
        if (!askDeleteMap(AppInfo::title()))
            return;
        // Discarded before close(), because closeEvent asks again about a map that still has
        // figures or a default area.
        discardMap();
    }
    close();
}

void frmImageMap::closeEvent(QCloseEvent *event)
{
    tools->abandonFigure();
    // With this flag set the user has no choice left: the box offers only OK and the map goes.
    // Otherwise the question can be answered No, which ignores the event and leaves both window
    // and map as they are.
    if (map.closeProceed() == True) {
        if (map.figureCount() > 0 || editing->defaultArea())
            platform().messageBox(this, QStringLiteral("Your Image Map must be deleted"), vbOKOnly,
                                  AppInfo::title());
        discardMap();
    } else if (map.figureCount() > 0 || editing->defaultArea()) {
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
    if (tools->abandonFigure())
        return;
    editing->deleteLastFigure();
}

// Also reached through EditorView::redrawFigures, so the branch for an empty map runs whenever a
// redraw finds no figures, not only after a deletion. It puts the read-outs, commands, list header
// and default content back to their empty state.
void frmImageMap::RedrawFigures()
{
    // Every figure is drawn again: one repaint of the picture covers them all.
    ui.PictureDisplay->repaintAll();
    renderer->drawStoredFigures();
    ui.readouts.showCount(map.figureCount());
    if (map.figureCount() == 0) {
        ui.readouts.clearAll();
        setFigureCommandsEnabled(false);
        setMessageHeaderByMode(false);
        map.document().setDefaultContent(QString());
    }
}

void frmImageMap::ChooseFigureColors()
{
    setStatusText(QStringLiteral("Pick a Color!"));
    // Empty when no colour was chosen; the old one then stays and nothing is redrawn. The colour
    // belongs to the surface and not to a figure, so a new one applies to all stored figures.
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
    // The unfinished figure is gone even if the user then chooses to keep the map.
    tools->abandonFigure();
    if (map.figureCount() > 0 || editing->defaultArea()) {
        if (!askDeleteMap(AppInfo::title()))
            return false;
        discardMap();
    }
    return true;
}

void frmImageMap::OpenImage()
{
    // The question comes before the file dialog, so cancelling the dialog does not bring a
    // discarded map back.
    if (!keepOrDiscardMap())
        return;

    const FileDialogResult chosen
            = platform().openFileDialog(this, DialogSupport::openImageRequest());

    // Only a picture that fails to load ends the command here. A cancelled dialog goes on and
    // still enables the tools.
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
    // Comes first for three reasons: it may discard the old map, it can fail before anything of
    // the reading is taken over, and the document then holds the sizes and addresses used as
    // substitutes below.
    if (!openPicture(picturePath))
        return false;
    const Map &read = reading.description;
    MapDocument &document = map.document();
    document.setMode(read.mode);
    setMessageHeaderByMode(true);
    Map taken = read;
    // The picture is written back as it was read, whatever path it was found by; its
    // size is the one opened.
    const Map &opened = document.map();
    // The size always comes from the opened picture, while name and URL do so only where the
    // reading left them empty. A map read with the name "a.png" keeps it, even if the picture was
    // opened under another name.
    taken.pictureWidth = opened.pictureWidth;
    taken.pictureHeight = opened.pictureHeight;
    if (taken.pictureFileName.isEmpty())
        taken.pictureFileName = opened.pictureFileName;
    if (taken.pictureFileUrl.isEmpty())
        taken.pictureFileUrl = opened.pictureFileUrl;
    document.setAttributes(taken);

    editing->apply(MapState {read.areas, read.defaultContent, read.defaultArea}, -1);
    // Applying the areas must not stay as a step, or Undo would lead back to the state before the
    // map was read.
    editing->startFreshHistory();
    // The default read with the map is shown as the link dialog shows one it sets.
    if (!map.areas().isEmpty()) {
        // Replaces the header set from the mode above, but only for a map with areas and a mode
        // that gives a header for this default content.
        if (const std::optional<QString> header
            = OutputModes::of(map.document().mode()).defaultHeader(map.document().defaultContent()))
            areaModel->setMessageHeader(*header);
    }
    setFigureCommandsEnabled(map.figureCount() > 0);
    // Set only after openPicture has succeeded, since the discardMap it may run resets this
    // member. InsertImageMap compares against this text to find the block again.
    readBlock = ReadBlock {int(reading.begin), blockText, reading.indent};
    if (!reading.notes.isEmpty())
        platform().messageBox(this, reading.notes.join(QLatin1Char('\n')), vbOKOnly | vbInformation,
                              AppInfo::title());
    return true;
}

bool frmImageMap::showPicture(const QString &path)
{
    map.enterProgramFolder();
    platform().setMousePointer(vbHourglass);
    // Read completely before any widget is touched, which is what lets a failure leave the editor
    // as it was.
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
    // Hidden during the exchange, so the surface is not seen without a picture. The tools are told
    // in between that what was drawn on it is gone.
    display->hide();
    display->removePicture();
    tools->surfaceCleared();
    display->move(0, 0);
    display->setPicture(std::move(loaded.picture));
    display->show();

    // Starts from a copy of the current attributes, so the map's name and other options survive a
    // change of picture. Picture and image size start out equal: a 640 by 480 picture sets both
    // pairs to "640" and "480".
    Map shown = map.document().map();
    shown.pictureWidth = QString::number(display->picture().width());
    shown.pictureHeight = QString::number(display->picture().height());
    shown.imageWidth = shown.pictureWidth;
    shown.imageHeight = shown.pictureHeight;
    shown.pictureFileName = ImagePaths::ImageFileName(path);
    shown.pictureFileUrl = ImagePaths::ImageFileURL(path);
    scroller->fitScrollBars(true);
    editing->setPictureBound(display->picture().size());
    map.document().setAttributes(shown);

    platform().setMousePointer(vbDefault);
    display->setBackgroundColor(palette().color(QPalette::Dark));

    // A drawing tool already chosen stays chosen for the new picture; otherwise the cursor becomes
    // the active tool.
    if (!tools->drawingToolChecked())
        SelectCursorTool();
    return true;
}

bool frmImageMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.PictureDisplay && event->type() == QEvent::KeyPress) {
        // Swallowed only if the tools made use of the key; other keys go on to the picture as
        // usual.
        if (tools->key(static_cast<QKeyEvent *>(event)))
            return true;
    } else if (watched == ui.PicNosac) {
        if (event->type() == QEvent::Resize && ui.PictureDisplay->hasPicture()) {
            scroller->fitScrollBars(false);
        } else if (event->type() == QEvent::Wheel) {
            scroller->wheel(static_cast<QWheelEvent *>(event));
            // The scroller has dealt with the wheel, so the frame must not handle it a second
            // time.
            return true;
        }
    } else if (watched == ui.ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The list's double-click belongs to the whole control, rows or not.
        AreaPropertiesDialog::areaListDoubleClicked(map, *this);
    }
    // Resizes and double-clicks come through here as well, so the frame and the list still receive
    // them after the extra work above.
    return QMainWindow::eventFilter(watched, event);
}

// ---- Editing the map ----

void frmImageMap::Undo()
{
    // A figure under way is the newest change: it goes, and nothing else.
    if (tools->abandonFigure())
        return;
    // A drag in progress works on areas that the undo may change or remove, so it is called off
    // first.
    tools->cursor().cancelDrag();
    editing->history().undo();
}

void frmImageMap::Redo()
{
    // Unlike in Undo, abandoning a figure does not end the command: the redo still takes place.
    tools->abandonFigure();
    tools->cursor().cancelDrag();
    editing->history().redo();
}

void frmImageMap::DeleteArea()
{
    tools->deleteSelectedArea();
}

void frmImageMap::MoveAreaUp()
{
    tools->abandonFigure();
    tools->cursor().moveInList(-1);
}

void frmImageMap::MoveAreaDown()
{
    tools->abandonFigure();
    tools->cursor().moveInList(+1);
}

// The single area index is not used; the selection passed along decides what is selected. Runs
// after a step as well as after its undo and redo.
void frmImageMap::mapChanged(int, const AreaSelection &selection)
{
    setFigureCommandsEnabled(map.figureCount() > 0);
    tools->cursor().selectAreas(selection);
    // setFigureCommandsEnabled has already updated the commands, but before the selection changed.
    // The commands for selected areas need this second pass.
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
    AreaPropertiesDialog::editAreaData(map, *this);
}

void frmImageMap::AreaProperties()
{
    AreaPropertiesDialog::openForAreas(map, *this, tools->cursor().selection());
}

void frmImageMap::DefaultArea()
{
    AreaPropertiesDialog::openForDefault(map, *this);
}

void frmImageMap::openJavaScriptOptions()
{
    frmJSOptions::LoadJSOptions(map, *this);
}

void frmImageMap::showEditorHelp()
{
    map.enterProgramFolder();
    platform().showHelp(this, HelpRequest {AppInfo::helpFile(), HelpCommand::Topic, 1300});
}

void frmImageMap::InsertImageMap()
{
    // A name is required before any code is generated; without one the user is taken to the field
    // instead.
    if (map.document().map().name.isEmpty()) {
        platform().messageBox(this, QStringLiteral("Please, enter the Image Map Name !"),
                              vbOKOnly | vbInformation, AppInfo::title());
        // The name box lives on the Creating tab: bring it into view to take the focus.
        ui.SSTab1->setCurrentWidget(ui.Frame3);
        ui.txtName->setFocus();
        return;
    }

    Map description = map.document().map();
    // Scaling counts only together with modern HTML: with scaleMap on and modernHtml off it is
    // generated as off. Only the copy is changed, so the user's setting stays in the document.
    description.scaleMap = description.modernHtml && description.scaleMap;

    const QString block = MapGenerator::generate(description);
    // owner is a QPointer and becomes null if that window is destroyed, so this also covers an
    // owner that has gone.
    if (!insertTarget || !owner)
        return;
    // A map read from the document goes back in its block's place while that block is
    // there as it was, indented as it stood; otherwise it goes in at the caret as any map does.
    const QString placed = readBlock ? MapGenerator::indentLines(block, readBlock->indent) : block;
    if (readBlock && insertTarget->replaceGeneratedText(readBlock->begin, readBlock->text, placed)) {
        // The block now in the document is the new one, so it is remembered for the next Insert,
        // which would otherwise find no match. Its beginning has not moved.
        readBlock->text = placed;
        return;
    }
    // The old block is no longer there as it was, so the link to it is dropped for good: this and
    // later Inserts go in at the caret, without the remembered indent.
    readBlock.reset();
    insertTarget->insertGeneratedText(block);
}

QString frmImageMap::pictureUrl() const
{
    return map.document().map().pictureFileUrl;
}

bool frmImageMap::modernHtml() const
{
    // Reads the check box itself, whereas InsertImageMap goes by the modernHtml value held in the
    // document.
    return ui.chkModernHtml->isChecked();
}

// ---- EditorView, LinkDialogHost ----

void frmImageMap::clearPicture()
{
    ui.PictureDisplay->clear();
    tools->surfaceCleared();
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
    // All old outlines are erased before the first new one is drawn. Going area by area could wipe
    // parts of a new outline where it crosses an old one.
    display->eraseOutlines(erased);
    // The mode belongs to the shared surface, so it is put back afterwards for whoever draws next.
    const int mode = display->drawMode();
    display->setDrawMode(vbCopyPen);
    display->drawOutlines(std::move(shown));
    display->setDrawMode(mode);
}

void frmImageMap::clearPositionLabels()
{
    ui.readouts.clearAll();
}

QString frmImageMap::statusText() const
{
    return statusPanel(1)->text();
}

void frmImageMap::setStatusText(const QString &text)
{
    statusPanel(1)->setText(text);
}

// Rows count from 1 and 0 means none: the third row, index 2, gives 3. The list can have a current
// row that is not selected, for example after the selection is cleared, and that also gives 0.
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
