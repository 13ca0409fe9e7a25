/*
 * Builds the controls of the main window: menus, toolbar, status bar, the picture area with its
 * scroll bars and the two tabs below it. setupUi calls the parts in order, and the menus must come
 * first because the toolbar shows actions that setupMenus created. Tool items and tool buttons are
 * generated from ToolRegistry, the remaining ones are written out here. Controls get their
 * member's name or a similar one as objectName, mostly through named. The one signal connected
 * here makes the scaling choice depend on the HTML5 choice.
 */
#include "editor/imagemapeditorui.h"

#include "editor/picturedisplay.h"
#include "editor/toolregistry.h"
#include "editor/tracebar.h"
#include "platform/samelookwheninactive.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Returns the object with its own type, so a control can be created, named and stored in one
// expression.
template<typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// A text box that keeps whatever is typed or pasted: Qt's own limit is 32767 characters.
QLineEdit *keepsAnyLength(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    return named(new QLabel(text, parent), name);
}

QLabel *readout(const char *name, QWidget *parent)
{
    return named(new ReadoutLabel(parent), name);
}

// The area list's cells: the style lays out a cell's whole text to elide it or to
// measure it, and a polygon's coordinates run to thousands of characters, a link or a
// message to millions. A cell is painted with no more text than could fit into it at a
// pixel a character, so it is still cut off and elided; it is measured with no more than
// could fit across the desktop, so a text wider than the desktop is as wide as its start.
// The model keeps the whole text: the generators, the tool tips and editing read it there.
class AreaCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works on a copy of the option and draws it through the style directly. Handing over to the
    // base class would not do: its paint fills the option from the model again, which would bring
    // the whole text back.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // Has to follow initStyleOption, which is what puts the model's text into the cell.
        cut(cell, cell.rect.width());
        style(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }

    // Measures through the style in the same way as paint, with the same cut. A size the model
    // might offer through its size hint role is not asked for.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QScreen *screen = cell.widget ? cell.widget->screen() : nullptr;
        // The virtual geometry spans all screens that form one desktop, so a column can grow
        // beyond a single screen. The 4096 pixels stand in when no widget gives a screen.
        cut(cell, screen ? screen->virtualGeometry().width() : 4096);
        return style(cell)->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), cell.widget);
    }

private:
    static void cut(QStyleOptionViewItem &cell, int pixels)
    {
        // A cell 120 pixels wide keeps at most 128 characters: a text of 300 is cut to 128, one of
        // 100 is left alone. The 8 extra make a cut text wider than its cell even at a pixel a
        // character, so the style still elides it. A negative width counts as 0 and leaves 8
        // characters.
        const qsizetype room = qsizetype(std::max(pixels, 0)) + 8;
        if (cell.text.size() > room)
            cell.text.truncate(room);
    }
    static QStyle *style(const QStyleOptionViewItem &cell)
    {
        // The view's own style is preferred, so a style set on the widget is respected; the
        // application's serves cells without a widget.
        return cell.widget ? cell.widget->style() : QApplication::style();
    }
};

QIcon toolIcon(const char *name)
{
    // The name is the file's base name in the resources: "new" becomes ":/editor/toolbar/new.png".
    return QIcon(QStringLiteral(":/editor/toolbar/") + QLatin1String(name)
                 + QStringLiteral(".png"));
}

// A frame holding two read-outs side by side, the pair in its middle.
QGroupBox *readoutFrame(const char *name, const QString &caption, QLabel *&first,
                        const char *firstName, QLabel *&second, const char *secondName,
                        QWidget *parent)
{
    auto *frame = named(new QGroupBox(caption, parent), name);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 4, 8, 4);
    // first and second are references to the caller's pointers, so this is where the read-out
    // members passed in get their labels.
    first = readout(firstName, frame);
    second = readout(secondName, frame);
    // Right-aligned, the first value ends where the second begins; the equal stretches on both
    // sides then keep the pair centred.
    first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    return frame;
}

} // namespace

void ImageMapEditorUi::setupUi(QMainWindow *window)
{
    // The toolbar reads the mnu members through pointers to members, so swapping these two calls
    // would give it actions that do not exist yet.
    setupMenus(window);
    setupToolbar(window);

    StatusBar1 = named(new QStatusBar(window), "StatusBar1");
    statusPanels[0] = label("StatusBar1Panel1", QStringLiteral("Open an Image !"), StatusBar1);
    statusPanels[1] = label("StatusBar1Panel2", QString(), StatusBar1);
    statusPanels[1]->setMinimumWidth(220);
    // The first panel takes all free width through its stretch of 1. Permanent widgets stand at
    // the right end in the order they are added: the zoom, then the second panel.
    StatusBar1->addWidget(statusPanels[0], 1);
    lblZoom = label("lblZoom", QStringLiteral("100%"), StatusBar1);
    lblZoom->setMinimumWidth(56);
    lblZoom->setAlignment(Qt::AlignCenter);
    StatusBar1->addPermanentWidget(lblZoom);
    StatusBar1->addPermanentWidget(statusPanels[1]);
    window->setStatusBar(StatusBar1);

    auto *splitter = named(new QSplitter(Qt::Vertical, window), "editorSplitter");
    // The setup functions return widgets without a parent; the splitter here and the tab widget
    // below take ownership when they are added.
    splitter->addWidget(setupPictureArea());

    SSTab1 = named(new QTabWidget(splitter), "SSTab1");
    SSTab1->addTab(setupCreatingTab(), QStringLiteral("Creating"));
    SSTab1->addTab(setupOptionsTab(), QStringLiteral("Options"));
    splitter->addWidget(SSTab1);
    // When the window grows, the picture area gets the extra height and the tabs keep theirs.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // Neither part can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    // Starting heights; the splitter shares out the real height in this proportion when the sum
    // does not match it.
    splitter->setSizes({470, 200});
    window->setCentralWidget(splitter);
}

void ImageMapEditorUi::setupMenus(QMainWindow *window)
{
    QMenuBar *bar = window->menuBar();
    const auto item = [window](QMenu *menu, const char *name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        // addAction makes the menu the action's parent. Moving it to the window ties its life to
        // the window instead, while it stays listed in the menu; toolbar buttons share some of
        // these actions.
        action->setParent(window);
        return action;
    };
    const auto separator = [window](QMenu *menu, const char *name) {
        QAction *action = menu->addSeparator();
        action->setObjectName(QLatin1String(name));
        action->setParent(window);
        return action;
    };

    mnuFile = named(bar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuOpenImage = item(mnuFile, "mnuOpenImage", QStringLiteral("&Open an Image"));
    mnuNew = item(mnuFile, "mnuNew", QStringLiteral("&New Image Map"));
    mnuSep1 = separator(mnuFile, "mnuSep1");
    mnuInsert = item(mnuFile, "mnuInsert", QStringLiteral("&Insert"));
    mnuSep2 = separator(mnuFile, "mnuSep2");
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("E&xit"));

    mnuEdit = named(bar->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    mnuUndo = item(mnuEdit, "mnuUndo", QStringLiteral("&Undo"));
    mnuUndo->setShortcut(QKeySequence::Undo);
    mnuRedo = item(mnuEdit, "mnuRedo", QStringLiteral("&Redo"));
    // The first sequence is the one the menu displays; the second works just as well.
    mnuRedo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    sepUndo = separator(mnuEdit, "sepUndo");
    // The selected areas through the clipboard; their keys are the picture's and the area
    // list's (AreaCommands), so a text box keeps them.
    mnuCutArea = item(mnuEdit, "mnuCutArea", QStringLiteral("Cu&t Area"));
    mnuCutArea->setShortcut(QKeySequence::Cut);
    mnuCopyArea = item(mnuEdit, "mnuCopyArea", QStringLiteral("&Copy Area"));
    mnuCopyArea->setShortcut(QKeySequence::Copy);
    mnuPasteArea = item(mnuEdit, "mnuPasteArea", QStringLiteral("Pa&ste Area"));
    mnuPasteArea->setShortcut(QKeySequence::Paste);
    mnuDuplicateArea = item(mnuEdit, "mnuDuplicateArea", QStringLiteral("Dupl&icate Area"));
    mnuDuplicateArea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuSelectAllAreas = item(mnuEdit, "mnuSelectAllAreas", QStringLiteral("Select A&ll Areas"));
    mnuSelectAllAreas->setShortcut(QKeySequence::SelectAll);
    sepClipboard = separator(mnuEdit, "sepClipboard");
    mnuFigureColors = item(mnuEdit, "mnuFigureColors", QStringLiteral("&Figure Colors..."));
    mnuLink = item(mnuEdit, "mnuLink", QStringLiteral("Edit &Data..."));
    mnuAreaProperties = item(mnuEdit, "mnuAreaProperties", QStringLiteral("Area &Properties..."));
    mnuAreaProperties->setShortcuts(
            {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    mnuDefaultArea = item(mnuEdit, "mnuDefaultArea", QStringLiteral("Defaul&t Area..."));
    sepDelete = separator(mnuEdit, "sepDelete");
    mnuDeleteLast = item(mnuEdit, "mnuDeleteLast", QStringLiteral("&Delete Last Figure"));
    mnuDeleteArea = item(mnuEdit, "mnuDeleteArea", QStringLiteral("Delete &Area"));
    mnuDeleteArea->setShortcut(QKeySequence(Qt::Key_Delete));
    mnuAreaUp = item(mnuEdit, "mnuAreaUp", QStringLiteral("Move Area &Up"));
    mnuAreaDown = item(mnuEdit, "mnuAreaDown", QStringLiteral("Move Area Do&wn"));
    // Selected rectangles lined up or given one size.
    sepArrange = separator(mnuEdit, "sepArrange");
    mnuAlign = named(mnuEdit->addMenu(QStringLiteral("Ali&gn")), "mnuAlign");
    // A submenu consists of two objects, the QMenu and the action that opens it. Both carry this
    // name, so a lookup by name has to ask for the right type.
    mnuAlign->menuAction()->setObjectName(QStringLiteral("mnuAlign"));
    mnuAlignLeft = item(mnuAlign, "mnuAlignLeft", QStringLiteral("&Left Edges"));
    mnuAlignRight = item(mnuAlign, "mnuAlignRight", QStringLiteral("&Right Edges"));
    mnuAlignTop = item(mnuAlign, "mnuAlignTop", QStringLiteral("&Top Edges"));
    mnuAlignBottom = item(mnuAlign, "mnuAlignBottom", QStringLiteral("&Bottom Edges"));
    // Horizontally: the centres in one column; vertically: in one row.
    mnuAlignCentre = item(mnuAlign, "mnuAlignCentre", QStringLiteral("Centres &Horizontally"));
    mnuAlignMiddle = item(mnuAlign, "mnuAlignMiddle", QStringLiteral("Centres &Vertically"));
    mnuSameSize = item(mnuEdit, "mnuSameSize", QStringLiteral("Make Same Si&ze"));

    mnuView = named(bar->addMenu(QStringLiteral("&View")), "mnuView");
    // Zoom In and Out show the keys that zoom while the picture has the focus (+ and -);
    // their shortcuts work everywhere in the window.
    mnuZoomIn = item(mnuView, "mnuZoomIn", QStringLiteral("Zoom &In\t+"));
    // On many keyboards the plus shares its key with the equals sign, so Ctrl and that key zoom in
    // without Shift.
    mnuZoomIn->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    mnuZoomOut = item(mnuView, "mnuZoomOut", QStringLiteral("Zoom &Out\t-"));
    mnuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    mnuZoom100 = item(mnuView, "mnuZoom100", QStringLiteral("&Actual Size"));
    mnuZoom100->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    mnuZoomFit = item(mnuView, "mnuZoomFit", QStringLiteral("&Fit to Window"));
    sepGrid = separator(mnuView, "sepGrid");
    mnuShowGrid = item(mnuView, "mnuShowGrid", QStringLiteral("Show &Grid"));
    mnuSnapToGrid = item(mnuView, "mnuSnapToGrid", QStringLiteral("&Snap to Grid"));
    mnuGridSize = item(mnuView, "mnuGridSize", QStringLiteral("Grid Si&ze..."));
    mnuSnapToAreas = item(mnuView, "mnuSnapToAreas", QStringLiteral("Snap to Ar&eas"));
    // GridCommands takes the new state from triggered, and a click flips that state only on a
    // checkable item.
    for (QAction *check : {mnuShowGrid, mnuSnapToGrid, mnuSnapToAreas})
        check->setCheckable(true);

    // One checkable item a tool, in the registry's order; the cursor's stands apart.
    mnuTools = named(bar->addMenu(QStringLiteral("&Tools")), "mnuTools");
    // A first pass finds the largest id, so that mnuFigNum can be indexed by menu id directly: a
    // largest id of 7 gives 8 slots. Starting from 0 keeps negative ids from counting.
    int largestId = 0;
    for (const ToolRegistry::Entry &tool : ToolRegistry::all())
        largestId = std::max(largestId, tool.menuId);
    // Slots stay null for 0 and for ids that no tool uses. The cursor and the trace tool go to
    // members of their own and are not entered here either, so whoever walks the vector must
    // expect null.
    mnuFigNum.assign(std::size_t(largestId) + 1, nullptr);
    for (const ToolRegistry::Entry &tool : ToolRegistry::all()) {
        // The field is both the switch and the separator's object name: an empty string means no
        // separator. It is dereferenced without a test, so it must never be null; the same holds
        // for shortcut below.
        if (*tool.separatorBefore) {
            QAction *apart = separator(mnuTools, tool.separatorBefore);
            if (tool.menuId == ToolRegistry::CursorId)
                CurSep = apart;
            else if (tool.menuId == ToolRegistry::TraceId)
                TraceSep = apart;
        }
        // The key the picture takes for the tool stands in the item's shortcut column.
        QString caption = QString::fromUtf8(tool.caption);
        // Only shows the key: text after the tab is a caption, not a shortcut, and it hides a real
        // shortcut set below from the menu's column.
        if (tool.pictureKey)
            caption += QLatin1Char('\t') + QKeySequence(tool.pictureKey).toString();
        QAction *action = item(mnuTools, tool.objectName, caption);
        action->setCheckable(true);
        // PortableText reads the registry's key names the same way in every language of the user
        // interface.
        if (*tool.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(tool.shortcut),
                                             QKeySequence::PortableText));
        // The order matters: the two special ids are tested before the general case, which would
        // otherwise store them in mnuFigNum if they are positive.
        if (tool.menuId == ToolRegistry::CursorId)
            mnuCursor = action;
        else if (tool.menuId == ToolRegistry::TraceId)
            mnuTrace = action;
        else if (tool.menuId > 0)
            mnuFigNum[std::size_t(tool.menuId)] = action;
    }

    mnuJavaScript = named(bar->addMenu(QStringLiteral("&Java Script")), "mnuJavaScript");
    mnuJSOptions = item(mnuJavaScript, "mnuJSOptions", QStringLiteral("Java Script &Options..."));

    mnuHelp = named(bar->addMenu(QStringLiteral("&Help")), "mnuHelp");
    mnuContents = item(mnuHelp, "mnuContents", QStringLiteral("&Help..."));
}

void ImageMapEditorUi::setupToolbar(QMainWindow *window)
{
    Toolbar1 = named(new QToolBar(window), "Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The main window's context menu offers each toolbar's toggle action; hiding it takes away
    // that way to switch the toolbar off.
    Toolbar1->toggleViewAction()->setVisible(false);
    window->addToolBar(Qt::TopToolBarArea, Toolbar1);

    // A button showing a menu item's command is that item's action: the tool tip and the
    // icon are the button's (the icon stays out of the menu), the caption the menu's. The
    // tools, at the indexes ToolRegistry gives them, keep actions of their own: their menu
    // items carry the check mark, their buttons never look pressed.
    struct Button
    {
        int index;
        const char *icon;
        const char *toolTip;
        // A pointer to member, because the table is static and shared while the actions belong to
        // one ImageMapEditorUi. It is resolved with this->* when the button is made.
        QAction *ImageMapEditorUi::*command;
    };
    // The index is the button's position from 1 to 18. Positions missing here belong to tools, to
    // the two spacers or to separators. A tool must not use a number listed here: commands are
    // looked up first, so the tool would get no button.
    static const Button buttons[] = {
            {2, "new", " New Image Map ", &ImageMapEditorUi::mnuNew},
            {3, "open", " Open an Image ", &ImageMapEditorUi::mnuOpenImage},
            {11, "color", " Color ", &ImageMapEditorUi::mnuFigureColors},
            {12, "editdata", "Edit Data", &ImageMapEditorUi::mnuLink},
            {14, "delete", " Delete Last Figure ", &ImageMapEditorUi::mnuDeleteLast},
            {16, "insert", "Insert", &ImageMapEditorUi::mnuInsert},
            {18, "exit", " Exit ", &ImageMapEditorUi::mnuExit},
    };
    // Shows the menu item's action as a button, before the action given or at the end.
    const auto showOnToolbar = [this](QAction *action, const QIcon &icon, const QString &toolTip,
                                      const QString &name, QAction *before = nullptr) {
        action->setIcon(icon);
        action->setIconVisibleInMenu(false);
        // The tool tips are padded with blanks; the short text goes without them, " Exit "
        // becoming "Exit".
        action->setIconText(toolTip.trimmed());
        action->setToolTip(toolTip);
        // A null before appends at the end, which is what the numbered buttons rely on.
        Toolbar1->insertAction(before, action);
        // The button exists only once the action is in the toolbar, so the name is given
        // afterwards. It goes to the button alone: the action keeps its menu name.
        Toolbar1->widgetForAction(action)->setObjectName(name);
    };

    const auto commandAt = [](int index) -> const Button * {
        const auto found = std::find_if(std::begin(buttons), std::end(buttons),
                                        [index](const Button &b) { return b.index == index; });
        return found == std::end(buttons) ? nullptr : found;
    };
    // Returns the first tool with that number, or null when none has it and the position is free
    // for a spacer or separator.
    const auto toolAt = [](int index) -> const ToolRegistry::Entry * {
        for (const ToolRegistry::Entry &tool : ToolRegistry::all()) {
            if (tool.toolbarIndex == index)
                return &tool;
        }
        return nullptr;
    };

    // Each position is offered to the commands, then to the tools, then to the spacers. The
    // toolbar is filled in this order, so every action is simply appended.
    for (int index = 1; index <= 18; ++index) {
        const QString name = QStringLiteral("Toolbar1Button") + QString::number(index);
        QAction *action = nullptr;
        if (const Button *b = commandAt(index)) {
            action = this->*b->command;
            showOnToolbar(action, toolIcon(b->icon), QLatin1String(b->toolTip), name);
        } else if (const ToolRegistry::Entry *tool = toolAt(index)) {
            // Tool buttons get an action of their own, and here the action and its button bear the
            // same name.
            action = Toolbar1->addAction(toolIcon(tool->icon), QString());
            action->setToolTip(QString::fromUtf8(tool->toolTip));
            action->setObjectName(name);
            Toolbar1->widgetForAction(action)->setObjectName(name);
        } else if (index == 1 || index == 17) {
            // A margin before the first button; the space that puts Exit at the end.
            auto *spacer = new QWidget(Toolbar1);
            if (index == 1)
                spacer->setFixedWidth(4);
            else
                spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            // addWidget wraps the spacer in an action, so it can be kept in toolbarButtons and
            // later serve as the place to insert before.
            action = Toolbar1->addWidget(spacer);
            action->setObjectName(name);
        } else {
            // A number nobody claims becomes a separator. Removing a table entry or a tool
            // therefore leaves a separator in its place and shifts no other number.
            action = Toolbar1->addSeparator();
            action->setObjectName(name);
        }
        // Indexed by the button's number, so the array needs 19 slots and slot 0 is not filled
        // here.
        toolbarButtons[std::size_t(index)] = action;
    }

    // Undo and Redo, after a separator, between Insert and the space before Exit.
    const QStyle *style = window->style();
    // Available only after the loop. Everything below is inserted before this space, so the
    // numbered buttons keep their order and Exit stays at the right end.
    QAction *exitSpace = toolbarButtons[17];
    QAction *gap = Toolbar1->insertSeparator(exitSpace);
    gap->setObjectName(QStringLiteral("Toolbar1UndoSeparator"));
    // Uses the desktop theme's icon where there is one, otherwise the style's arrow. This is the
    // menu's own action, so enabling or disabling it affects the menu item and the button
    // together.
    showOnToolbar(mnuUndo,
                  QIcon::fromTheme(QStringLiteral("edit-undo"),
                                   style->standardIcon(QStyle::SP_ArrowBack)),
                  QStringLiteral(" Undo "), QStringLiteral("Toolbar1Undo"), exitSpace);
    showOnToolbar(mnuRedo,
                  QIcon::fromTheme(QStringLiteral("edit-redo"),
                                   style->standardIcon(QStyle::SP_ArrowForward)),
                  QStringLiteral(" Redo "), QStringLiteral("Toolbar1Redo"), exitSpace);

    // The tools without a number, after a separator, before the space: nothing moves.
    for (const ToolRegistry::Entry &tool : ToolRegistry::all()) {
        if (tool.toolbarIndex != ToolRegistry::UnnumberedButton)
            continue;
        // The list is still empty at the first such tool, so the separator is added once, and not
        // at all when no tool is unnumbered.
        if (unnumberedToolButtons.empty())
            Toolbar1->insertSeparator(exitSpace)->setObjectName(
                    QStringLiteral("Toolbar1ToolsSeparator"));
        // Drops the first three characters of the menu item's name: mnuTrace would give
        // Toolbar1Trace.
        const QString name
                = QStringLiteral("Toolbar1") + QString::fromLatin1(tool.objectName).mid(3);
        QAction *action = new QAction(toolIcon(tool.icon), QString(), Toolbar1);
        action->setToolTip(QString::fromUtf8(tool.toolTip));
        action->setObjectName(name);
        Toolbar1->insertAction(exitSpace, action);
        Toolbar1->widgetForAction(action)->setObjectName(name);
        // The menu id is kept with the action because these buttons have no number by which their
        // tool could be found.
        unnumberedToolButtons.emplace_back(tool.menuId, action);
    }
}

QWidget *ImageMapEditorUi::setupPictureArea()
{
    auto *area = named(new QWidget, "pictureArea");
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(4, 4, 4, 0);
    grid->setSpacing(0);

    PicNosac = named(new QWidget(area), "PicNosac");
    // Without this the widget would not paint its palette's Window colour, which is set below to
    // the palette's own Dark shade.
    PicNosac->setAutoFillBackground(true);
    QPalette frame = PicNosac->palette();
    frame.setColor(QPalette::Window, frame.color(QPalette::Dark));
    PicNosac->setPalette(frame);
    PicNosac->setMinimumSize(200, 150);
    PicNosac->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The leading colons are needed: inside this struct the plain name means the member, which
    // hides the class.
    PictureDisplay = new ::PictureDisplay(PicNosac);
    // PicNosac has no layout, so the display keeps the position it is given and PicNosac clips
    // whatever reaches beyond its edges. Adding a layout would take that position over.
    PictureDisplay->move(0, 0);

    HScroll1 = named(new QScrollBar(Qt::Horizontal, area), "HScroll1");
    VScroll1 = named(new QScrollBar(Qt::Vertical, area), "VScroll1");
    for (QScrollBar *bar : {HScroll1, VScroll1}) {
        // An empty range and a disabled bar: at the start there is nothing to scroll.
        bar->setRange(0, 0);
        bar->setEnabled(false);
    }

    traceBar = new TraceBar(area);

    grid->addWidget(PicNosac, 0, 0);
    grid->addWidget(VScroll1, 0, 1);
    grid->addWidget(HScroll1, 1, 0);
    // The bar spans both columns, so it also runs below the vertical scroll bar.
    grid->addWidget(traceBar, 2, 0, 1, 2);
    return area;
}

QWidget *ImageMapEditorUi::setupCreatingTab()
{
    // Created without a parent; the tab widget becomes its owner when setupUi adds the page.
    Frame3 = named(new QGroupBox, "Frame3");
    auto *columns = new QHBoxLayout(Frame3);

    // The picture's own size, the map name and the figure count.
    auto *left = new QVBoxLayout;
    Frame6 = named(new QGroupBox(QStringLiteral("Original"), Frame3), "Frame6");
    auto *original = new QGridLayout(Frame6);
    Label1 = label("Label1", QStringLiteral("Width :"), Frame6);
    lblWidthPic = label("lblWidthPic", QString(), Frame6);
    Label2 = label("Label2", QStringLiteral("Height :"), Frame6);
    lblHeightPic = label("lblHeightPic", QString(), Frame6);
    // Reserves room while the label is still empty, so the frame does not widen when a size of
    // ordinary length appears.
    lblWidthPic->setMinimumWidth(60);
    original->addWidget(Label1, 0, 0);
    original->addWidget(lblWidthPic, 0, 1);
    original->addWidget(Label2, 1, 0);
    original->addWidget(lblHeightPic, 1, 1);
    left->addWidget(Frame6);

    Label6 = label("Label6", QStringLiteral("Image Map Name :"), Frame3);
    txtName = keepsAnyLength(named(new QLineEdit(QStringLiteral("MyImageMap"), Frame3), "txtName"));
    left->addWidget(Label6);
    left->addWidget(txtName);

    Frame9 = named(new QGroupBox(Frame3), "Frame9");
    auto *count = new QHBoxLayout(Frame9);
    Label16 = label("Label16", QStringLiteral("Total No. of Lines :"), Frame9);
    readouts.lblFigures = readout("lblFigures", Frame9);
    count->addWidget(Label16);
    count->addWidget(readouts.lblFigures);
    count->addStretch(1);
    left->addWidget(Frame9);
    left->addStretch(1);
    columns->addLayout(left);

    // The area list.
    auto *middle = new QVBoxLayout;
    Label5 = label("Label5", QStringLiteral("Image Map Preview :"), Frame3);
    ListView1 = named(new QTreeView(Frame3), "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    // The view measures one row and uses its height for all of them, which spares it measuring
    // every row. This holds only as long as the rows really are equally high.
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicks and keys do not open an editor in a cell.
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->header()->setStretchLastSection(true);
    // The view does not take ownership of a delegate; being its child is what gets this one
    // deleted.
    ListView1->setItemDelegate(new AreaCellDelegate(ListView1));
    keepLookWhenInactive(ListView1);
    middle->addWidget(Label5);
    middle->addWidget(ListView1, 1);
    columns->addLayout(middle, 1);

    // The read-outs of the figure being drawn.
    auto *right = new QGridLayout;
    // The members in readouts are passed by reference and filled by the call, so they are null
    // before it.
    Frame4 = readoutFrame("Frame4", QStringLiteral("Starting Position"), readouts.lblStartPosition1,
                          "lblStartPosition1", readouts.lblStartPosition2, "lblStartPosition2",
                          Frame3);
    Frame5 = readoutFrame("Frame5", QStringLiteral("Ending Position :"), readouts.lblEndPosition1,
                          "lblEndPosition1", readouts.lblEndPosition2, "lblEndPosition2", Frame3);
    Frame7 = readoutFrame("Frame7", QStringLiteral("Size - Radius"), readouts.lblDimensions1,
                          "lblDimensions1", readouts.lblDimensions2, "lblDimensions2", Frame3);
    Frame8 = readoutFrame("Frame8", QStringLiteral("Cursor Position"), readouts.lblCursor1,
                          "lblCursor1", readouts.lblCursor2, "lblCursor2", Frame3);
    right->addWidget(Frame4, 0, 0);
    right->addWidget(Frame5, 0, 1);
    right->addWidget(Frame7, 1, 0);
    right->addWidget(Frame8, 1, 1);
    // The empty third row takes the spare height and keeps the four frames together at the top.
    right->setRowStretch(2, 1);
    columns->addLayout(right);
    return Frame3;
}

QWidget *ImageMapEditorUi::setupOptionsTab()
{
    Frame2 = named(new QGroupBox, "Frame2");
    auto *grid = new QGridLayout(Frame2);
    // Places a caption and its text box side by side: the caption at the given column, the box in
    // the next one. Column 0 fills the left pair of columns, 0 and 1, and column 3 the right pair,
    // 3 and 4. The buddy links the caption to its box.
    const auto field = [this, grid](const char *captionName, const QString &caption,
                                    const char *name, int row, int column) {
        auto *edit = keepsAnyLength(named(new QLineEdit(Frame2), name));
        QLabel *l = label(captionName, caption, Frame2);
        l->setBuddy(edit);
        grid->addWidget(l, row, column);
        grid->addWidget(edit, row, column + 1);
        return edit;
    };
    txtAltDescript = field("altDescriptLabel", QStringLiteral("Alt. Description :"),
                           "txtAltDescript", 0, 0);
    txtImgWidth = field("imgWidthLabel", QStringLiteral("Image Width :"), "txtImgWidth", 1, 0);
    txtImgHeight = field("imgHeightLabel", QStringLiteral("Image Height :"), "txtImgHeight", 2, 0);
    txtBorder = field("borderLabel", QStringLiteral("Border Width :"), "txtBorder", 3, 0);
    txtHorSp = field("horSpLabel", QStringLiteral("Horiz. Spacing :"), "txtHorSp", 0, 3);
    txtVertSp = field("vertSpLabel", QStringLiteral("Vert. Spacing :"), "txtVertSp", 1, 3);

    cmbAlign = named(new QComboBox(Frame2), "cmbAlign");
    // Must come before lineEdit(), which is null while the box is not editable.
    cmbAlign->setEditable(true);
    keepsAnyLength(cmbAlign->lineEdit());
    // A value typed by the user stays in the edit field but is not added to the list.
    cmbAlign->setInsertPolicy(QComboBox::NoInsert);
    cmbAlign->addItems({QStringLiteral("TOP"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
                        QStringLiteral("TEXTTOP"), QStringLiteral("MIDDLE"),
                        QStringLiteral("ABSMIDDLE"), QStringLiteral("BASELINE"),
                        QStringLiteral("BOTTOM"), QStringLiteral("ABSBOTTOM")});
    // Adding items to an empty box selects the first one. Taking that back leaves the field blank,
    // so TOP is not chosen unasked.
    cmbAlign->setCurrentIndex(-1);
    cmbAlign->setEditText(QString());
    QLabel *alignLabel = label("alignLabel", QStringLiteral("Alignment : "), Frame2);
    alignLabel->setBuddy(cmbAlign);
    grid->addWidget(alignLabel, 2, 3);
    grid->addWidget(cmbAlign, 2, 4);

    Check1 = named(new QCheckBox(QStringLiteral("Insert Image File Name Only"), Frame2), "Check1");
    grid->addWidget(Check1, 3, 3, 1, 2);

    // The output in today's HTML, beside the picture's source choice; off, Insert writes
    // the classic markup.
    chkModernHtml
            = named(new QCheckBox(QStringLiteral("Modern HTML (HTML5)"), Frame2), "chkModernHtml");
    grid->addWidget(chkModernHtml, 4, 3, 1, 2);
    chkScaleMap
            = named(new QCheckBox(QStringLiteral("Scale with the picture"), Frame2), "chkScaleMap");
    // The connection below reacts to changes only, so the starting state has to match the
    // unchecked Modern HTML box by hand.
    chkScaleMap->setEnabled(false);
    grid->addWidget(chkScaleMap, 5, 3, 1, 2);
    // Disabling does not clear the check mark: chkScaleMap can be checked and disabled at once, so
    // its check mark alone does not tell whether the choice applies.
    QObject::connect(chkModernHtml, &QCheckBox::toggled, chkScaleMap, &QWidget::setEnabled);

    // Column 2 holds no control; it is the gap between the two pairs of columns, whose text boxes
    // share the spare width equally.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // Row 6 lies below the last used row and takes the spare height, so the fields stay at the
    // top.
    grid->setRowStretch(6, 1);
    return Frame2;
}
