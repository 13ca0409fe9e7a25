/*
 * Routes pointer and key events over the picture to the editing tools and answers what those tools
 * ask of the window. Pointer events go to active(); keys go to it too, then to the cursor tool,
 * then to oneKeyCommand(). The Tools menu's check marks are the record of which tool is in use:
 * selectTool() moves them and checked() reads them back. Selection travels both ways between the
 * cursor tool and the area list, with selectingRow and keepListRow stopping one side's change from
 * setting off the other's.
 */
#include "editor/picturetools.h"

#include "editor/cursortool.h"
#include "editor/drawingtool.h"
#include "editor/figurerenderer.h"
#include "editor/gridcommands.h"
#include "editor/imagemapeditorui.h"
#include "editor/outputboxes.h"
#include "editor/picturedisplay.h"
#include "editor/pointermodifiers.h"
#include "editor/toolregistry.h"
#include "editor/tracebar.h"
#include "editor/tracetool.h"
#include "links/areaproperties.h"
#include "links/linkdialogs.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "model/snapping.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QAction>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

#include <cmath>

using namespace Toolkit;

// Members are initialised in the order they are declared, so the tools are made from a context
// whose references are set but whose gridCommands is still null. A tool's constructor must
// therefore not call snapped().
PictureTools::PictureTools(ImgMap &map, ImageMapEditorUi &ui, FigureRenderer &renderer,
                           AreaEditing &editing, AreaListModel &areaModel, QWidget &window,
                           EditorView &windowView, LinkDialogHost &linkHost,
                           std::function<void()> selectionShown)
    : ToolContext(map, editing)
    , ui(ui)
    , renderer(renderer)
    , areaModel(areaModel)
    , window(window)
    , windowView(windowView)
    , linkHost(linkHost)
    , selectionShown(std::move(selectionShown))
    , tools(ToolRegistry::make(*this))
    , gridCommands(std::make_unique<GridCommands>(ui, window))
{
    // The casts have no run-time check: they rely on the registry giving these two ids to a
    // CursorTool and a TraceTool.
    for (const std::unique_ptr<Tool> &tool : tools) {
        if (tool->menuId() == ToolRegistry::CursorId)
            cursorTool = static_cast<CursorTool *>(tool.get());
        else if (tool->menuId() == ToolRegistry::TraceId)
            traceTool = static_cast<TraceTool *>(tool.get());
    }
    Q_ASSERT(cursorTool && traceTool);
    // The Options tab's output boxes start as the user last left them.
    OutputBoxes::remember(ui);
    connectPointer();
    connectTraceBar();
    QObject::connect(ui.ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     ui.ListView1, [this](const QModelIndex &current) {
                         // selectRows() changes the list itself, and those changes come back here;
                         // acting on them would select again in the middle of its work.
                         if (selectingRow)
                             return;
                         const int row = current.isValid() ? current.row() : -1;
                         // With three areas, rows 0 to 2 are areas and row 3 is not, so 3 >= 3
                         // sets the flag and a selectRows() call made during select() leaves the
                         // list's row alone.
                         keepListRow = row >= int(this->editing().areas().size());
                         cursorTool->select(row);
                         keepListRow = false;
                     });
    // A click on one of several selected rows, or one taking the last row out, leaves
    // the list's choice the picture's.
    QObject::connect(ui.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged,
                     ui.ListView1, [this] {
                         const QModelIndexList rows
                                 = this->ui.ListView1->selectionModel()->selectedRows();
                         const int row = rows.size() == 1 ? rows.first().row() : -1;
                         // This covers changes that leave the current row where it was, which the
                         // handler above does not hear of. If the picture has areas 1 and 4
                         // selected and the list is left with row 4 alone, select(4) runs; with no
                         // row left, select(-1) does.
                         if (!selectingRow && rows.size() <= 1 && cursorTool->selection().size() > 1
                             && row < int(this->editing().areas().size()))
                             cursorTool->select(row);
                     });
}

// Defined here because the unique_ptr members need the complete Tool and GridCommands types, which
// the header only declares.
PictureTools::~PictureTools() = default;

// Each handler asks active() afresh, so when the tool changes between a press and its release, the
// release goes to the new tool.
void PictureTools::connectPointer()
{
    PictureDisplay *display = ui.PictureDisplay;
    // The display is its parent and deletes it. As an event filter it sees a mouse event before
    // the display does, so held() is up to date when a tool handles that event.
    pointerHeld = new PointerModifiers(*display);
    QObject::connect(display, &PictureDisplay::mousePressed, display,
                     [this](int button, QPointF at) { active().press(button, at); });
    QObject::connect(display, &PictureDisplay::mouseMoved, display,
                     [this](int buttons, QPointF at) { active().move(buttons, at); });
    QObject::connect(display, &PictureDisplay::mouseReleased, display,
                     [this](int button, QPointF at) { active().release(button, at); });
    QObject::connect(display, &PictureDisplay::mouseDoubleClicked, display,
                     [this](int button, QPointF at) { active().doubleClick(button, at); });
    display->setFocusPolicy(Qt::ClickFocus);
}

void PictureTools::connectTraceBar()
{
    TraceBar *bar = ui.traceBar;
    TraceTool *tool = traceTool;
    // The settings are shown before the signals are connected, so filling in the controls cannot
    // come back as changes to the tool.
    bar->showSettings(tool->settings());
    QObject::connect(bar, &TraceBar::toleranceChanged, bar,
                     [tool](int tolerance) { tool->setTolerance(tolerance); });
    QObject::connect(bar, &TraceBar::precisionChanged, bar,
                     [tool](double precision) { tool->setPrecision(precision); });
    QObject::connect(bar, &TraceBar::maxVerticesChanged, bar,
                     [tool](int most) { tool->setMaxVertices(most); });
    QObject::connect(bar, &TraceBar::eightConnectedChanged, bar,
                     [tool](bool eightConnected) { tool->setEightConnected(eightConnected); });
    QObject::connect(bar, &TraceBar::acceptRequested, bar, [tool] { tool->accept(); });
    QObject::connect(bar, &TraceBar::dropRequested, bar, [tool] { tool->drop(); });
}

QAction *PictureTools::menuItem(const ImageMapEditorUi &ui, int menuId)
{
    if (menuId == ToolRegistry::CursorId)
        return ui.mnuCursor;
    if (menuId == ToolRegistry::TraceId)
        return ui.mnuTrace;
    // The sign is tested before the cast, since a negative id would turn into a huge index. Id 0
    // and ids past the end give null, which callers have to test for.
    return menuId > 0 && std::size_t(menuId) < ui.mnuFigNum.size()
            ? ui.mnuFigNum[std::size_t(menuId)]
            : nullptr;
}

QAction *PictureTools::toolbarButton(const ImageMapEditorUi &ui, int toolbarIndex)
{
    return toolbarIndex > 0 && std::size_t(toolbarIndex) < ui.toolbarButtons.size()
            ? ui.toolbarButtons[std::size_t(toolbarIndex)]
            : nullptr;
}

QAction *PictureTools::toolButton(const ImageMapEditorUi &ui, const ToolRegistry::Entry &tool)
{
    if (tool.toolbarIndex != ToolRegistry::UnnumberedButton)
        return toolbarButton(ui, tool.toolbarIndex);
    // Tools whose button has no number are found by their menu id instead.
    for (const auto &[menuId, button] : ui.unnumberedToolButtons) {
        if (menuId == tool.menuId)
            return button;
    }
    return nullptr;
}

// Works in order: end what the previous tool has under way while its item is still checked, move
// the check mark, then refresh the status text and the trace bar. An id no tool has changes
// nothing.
void PictureTools::selectTool(int menuId)
{
    Tool *chosen = nullptr;
    for (const std::unique_ptr<Tool> &tool : tools) {
        if (tool->menuId() == menuId)
            chosen = tool.get();
    }
    if (!chosen)
        return;
    // Trace Area and the Line tool store the same kind of figure, but neither takes up
    // what the other has under way.
    const Tool *before = checked();
    // Picking the Line tool again in the middle of a polygon keeps the polygon, as neither this
    // test nor the one on the figure kind below then holds.
    if (before != chosen && (before == traceTool || chosen == traceTool))
        abandonFigure();
    if (chosen == cursorTool) {
        cursorTool->cancelDrag();
        abandonFigure();
        window.unsetCursor();
        ui.PictureDisplay->unsetCursor();
    } else {
        cursorTool->clearSelection();
        // A figure under way was started with FigureType; the cursor tool starts none.
        const qint16 kind = static_cast<DrawingTool *>(chosen)->figureKind();
        if (kind != map().drawing().figureType)
            abandonFigure();
        map().setFigureType(kind);
    }
    for (const std::unique_ptr<Tool> &tool : tools) {
        if (QAction *item = menuItem(ui, tool->menuId()))
            item->setChecked(false);
    }
    // setChecked() does not emit triggered(), so handlers on that signal are not run again from
    // here.
    if (QAction *item = menuItem(ui, menuId))
        item->setChecked(true);
    // Has to follow the change of check mark, which toolStatusText() reads.
    ui.statusPanels[0]->setText(toolStatusText());
    ui.traceBar->setVisible(chosen == traceTool);
    // Comes last, when the figure type is set, the item checked and the bar visible.
    if (chosen == traceTool)
        traceTool->shown();
}

Tool *PictureTools::checked() const
{
    for (const std::unique_ptr<Tool> &tool : tools) {
        const QAction *item = menuItem(ui, tool->menuId());
        if (item && item->isChecked())
            return tool.get();
    }
    return nullptr;
}

// With no item checked, the first drawing tool in the list whose kind matches FigureType is taken,
// so order decides between tools that share a kind. The cursor tool is the last resort, so there
// is a tool to return in every case.
Tool &PictureTools::active() const
{
    if (Tool *tool = checked())
        return *tool;
    for (const std::unique_ptr<Tool> &tool : tools) {
        if (tool.get() != cursorTool
            && static_cast<const DrawingTool &>(*tool).figureKind() == map().drawing().figureType)
            return *tool;
    }
    return *cursorTool;
}

bool PictureTools::drawingToolChecked() const
{
    const Tool *tool = checked();
    return tool && tool != cursorTool;
}

// With nothing checked this gives the cursor tool's text, whereas active() first looks for a
// drawing tool.
QString PictureTools::toolStatusText() const
{
    const Tool *tool = checked();
    return (tool ? tool : cursorTool)->statusText();
}

bool PictureTools::abandonFigure()
{
    bool abandoned = false;
    for (const std::unique_ptr<Tool> &tool : tools) {
        // abandon() stands left of the || so that it runs for each drawing tool; the other way
        // round, the first true would skip the rest.
        if (tool.get() != cursorTool)
            abandoned = tool->abandon() || abandoned;
    }
    return abandoned;
}

void PictureTools::surfaceCleared()
{
    for (const std::unique_ptr<Tool> &tool : tools)
        tool->surfaceCleared();
}

void PictureTools::deleteSelectedArea()
{
    cursorTool->deleteSelectedArea();
}

bool PictureTools::key(QKeyEvent *event)
{
    Tool &tool = active();
    if (tool.key(event->key(), event->modifiers()))
        return true;
    // The test keeps the cursor tool from being offered the same key twice when it is the active
    // one.
    if (&tool != cursorTool && cursorTool->key(event->key(), event->modifiers()))
        return true;
    return oneKeyCommand(event);
}

// Ctrl, Alt and Meta combinations are refused, so Ctrl+C, for one, is not taken as a tool's
// letter. A key that belongs to a command counts as handled even while the command is disabled.
bool PictureTools::oneKeyCommand(const QKeyEvent *event)
{
    // Shift gives + on many keyboards, and the keypad has its own + and -.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const auto run = [](QAction *command) {
        if (command->isEnabled())
            command->trigger();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return run(ui.mnuZoomIn);
    case Qt::Key_Minus:
        return run(ui.mnuZoomOut);
    default:
        break;
    }
    for (const ToolRegistry::Entry &tool : ToolRegistry::all()) {
        if (tool.pictureKey != event->key())
            continue;
        QAction *item = menuItem(ui, tool.menuId);
        if (item && item->isEnabled())
            selectTool(tool.menuId);
        return true;
    }
    return false;
}

QSize PictureTools::pictureBound() const
{
    return ui.PictureDisplay->hasPicture() ? ui.PictureDisplay->picture().size() : QSize(0, 0);
}

QImage PictureTools::picture() const
{
    return ui.PictureDisplay->picture();
}

void PictureTools::showTrace(const TraceReport &report)
{
    SelectionOverlay overlay;
    const QPolygon &outline = report.outline;
    // The modulo closes the outline: with four points the last line runs from point 3 back to
    // point 0. An empty outline gives an empty overlay, which replaces the one shown before.
    for (qsizetype i = 0; i < outline.size(); ++i)
        overlay.outlines.push_back(
                Outline::line(outline.at(i), outline.at((i + 1) % outline.size())));
    ui.PictureDisplay->setSelectionOverlay(overlay);
    ui.traceBar->showReport(report);
}

void PictureTools::drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    // The mode is set on the display before the figure is drawn and stays set after this call.
    ui.PictureDisplay->setDrawMode(mode);
    renderer.DrawFigure(figType, x1, y1, x2, y2);
}

void PictureTools::showCursorPosition(double x, double y)
{
    // Zoomed, the pointer lies between picture pixels: the read-out shows the pixel it
    // is over, as the stored coordinates round it.
    if (ui.PictureDisplay->zoom() != 1.0) {
        // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
        x = std::nearbyint(x);
        y = std::nearbyint(y);
    }
    ui.readouts.showCursor(x, y);
}

void PictureTools::setPointer(Pointer pointer)
{
    const Qt::CursorShape shape = pointer == Pointer::Cross ? Qt::CrossCursor
            : pointer == Pointer::Move                      ? Qt::SizeAllCursor
                                                            : Qt::ArrowCursor;
    // Leaves the widget alone when the shape is already right, as it mostly is while the pointer
    // moves.
    if (ui.PictureDisplay->cursor().shape() != shape)
        ui.PictureDisplay->setCursor(shape);
}

void PictureTools::showFigureCount()
{
    ui.readouts.showCount(map().figureCount());
}

void PictureTools::showTableFull(const QString &message)
{
    platform().messageBox(&window, message, vbOKOnly | vbExclamation, AppInfo::title());
}

void PictureTools::openNewLink(qint16 figType)
{
    LinkDialogs::openNewLink(map(), linkHost, figType);
}

double PictureTools::handleTolerance() const
{
    // Turns a distance on screen into picture pixels, so handles are as easy to hit at any zoom. A
    // radius of 3 gives (3 + 1) / 2 = 2 picture pixels at zoom 2, and 8 at zoom 0.5.
    return (PictureDisplay::handleRadius() + 1) / ui.PictureDisplay->zoom();
}

QPointF PictureTools::snapped(QPointF at, int ignoredArea) const
{
    const SnapRules &rules = gridCommands->rules();
    // Alt held lets the point go where the pointer is, for as long as it is held.
    if (!rules.any() || (QGuiApplication::keyboardModifiers() & Qt::AltModifier))
        return at;
    const double zoom = ui.PictureDisplay->zoom();
    if (!rules.toAreas)
        return Snapping::snapped(at, zoom, rules, {}, pictureBound());
    // The areas' list is shared with the copy kept here until a step changes it.
    const QList<MapArea> &areas = editing().areas();
    // Holding snapAreas makes a change to the editor's list detach from it, so the sharing test
    // notices changes without comparing areas. The picture's size is compared separately because
    // it can change while the areas do not. ignoredArea is passed with each query and needs no
    // rebuild.
    if (!snapTargets || !snapAreas.isSharedWith(areas)
        || snapTargets->picture() != pictureBound()) {
        snapAreas = areas;
        snapTargets = Snapping::Targets(areas, pictureBound());
    }
    return Snapping::snapped(at, zoom, rules, *snapTargets, ignoredArea);
}

void PictureTools::showSelection(const QList<MapArea> &shapes, int activeHandle,
                                 const std::optional<QRect> &band)
{
    SelectionOverlay overlay;
    for (const MapArea &shape : shapes) {
        for (const Outline &outline : FigureRenderer::outlinesOf(shape))
            overlay.outlines.push_back(outline);
    }
    // Handles are shown for a single shape only; with several, activeHandle is not used.
    if (shapes.size() == 1) {
        overlay.handles = AreaEditing::handles(shapes.first());
        overlay.activeHandle = activeHandle;
    }
    // QRect's bottomRight() is the last pixel inside: a band at 10, 10 of size 5 by 5 is outlined
    // to 14, 14.
    if (band)
        overlay.outlines.push_back(Outline::rectangle(band->topLeft(), band->bottomRight()));
    ui.PictureDisplay->setSelectionOverlay(overlay);
    // With no shapes the read-outs keep what they last showed.
    if (!shapes.isEmpty())
        ui.readouts.showAreas(shapes);
}

void PictureTools::leaveOutAreas(const AreaSelection &areas)
{
    ui.PictureDisplay->clear();
    // The tools are told right after the clearing and before the figures are drawn again, so none
    // still counts on something it had drawn there.
    surfaceCleared();
    ui.PictureDisplay->repaintAll();
    renderer.drawStoredFigures(areas);
}

Qt::KeyboardModifiers PictureTools::pointerModifiers() const
{
    // These date from the last mouse event over the picture, while snapped() asks the application
    // for Alt as it is now.
    return pointerHeld->held();
}

void PictureTools::openAreaProperties(int area)
{
    AreaPropertiesDialog::openForArea(map(), linkHost, area);
}

void PictureTools::selectRows(const AreaSelection &areas)
{
    // The list stays as it is, but the commands that depend on the selection still have to be
    // updated.
    if (keepListRow) {
        selectionShown();
        return;
    }
    // Stays set over all the calls below, since each can emit signals while the selection is only
    // half made.
    selectingRow = true;
    QItemSelectionModel *selection = ui.ListView1->selectionModel();
    if (areas.isEmpty()) {
        // clear() also resets the current row, so a later click on the same row counts as a change
        // again.
        selection->clear();
    } else {
        const QModelIndex row = areaModel.index(areas.first(), 0);
        // The first area becomes the current row and replaces the old selection; the others are
        // added to it. For areas 4, 1 and 2, row 4 is current and rows 1 and 2 join it.
        selection->setCurrentIndex(row,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QItemSelection others;
        for (const int area : areas.mid(1))
            others.select(areaModel.index(area, 0), areaModel.index(area, 0));
        // Added in one call, so the list reports one change rather than one for each row. The Rows
        // flag selects whole rows, which selectedRows() requires before it counts them.
        selection->select(others, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ui.ListView1->scrollTo(row);
    }
    selectingRow = false;
    selectionShown();
}
