/*
 * Builds the widget tree of the main window and hands out pointers to each part, without
 * connecting a signal or loading a document. setupUi drives the work: it registers the picture
 * resources, creates the central area, then runs the setup steps, with the menus ahead of the
 * toolbar because the buttons reuse the menu actions. One constant table describes the toolbar,
 * and both the builder and the static query functions read it by 1-based index. Positions come
 * from design constants in twips, converted to pixels on the way into setGeometry. Widgets are
 * created with Qt parents, or get one when they join a tab, so the struct's pointers do not own
 * them.
 */
#include "document/mainwindowui.h"

#include "document/documentedit.h"
#include "platform/dialogsupport.h"
#include "platform/samelookwheninactive.h"
#include "platform/toolkit.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>

// Q_INIT_RESOURCE declares an external function where it expands, so Qt requires it to be used
// outside any namespace. That is why this wrapper stands ahead of the unnamed namespace below.
static void initMainResources()
{
    Q_INIT_RESOURCE(main);
}

namespace {

// One row of the toolbar table. In a separator row all three members are null, and setupToolbar
// must test toolTip before it touches icon or command.
struct ToolbarButton
{
    // This null is the only separator mark: toolbarToolTip, isToolbarSeparator and setupToolbar
    // all test it, so a real button must have a tool tip.
    const char *toolTip; // nullptr: a separator
    const char *icon;
    // A pointer to member, since the table is constant and exists before any MainWindowUi does. It
    // is resolved with this->*command at build time, which needs setupMenus to have filled the
    // member already.
    QAction *MainWindowUi::*command; // the menu item's action the button shows
};

// The 21 buttons by 1-based index (position 0 is index 1); icon n belongs to the n-th
// button that is not a separator. A button is its menu item's action: the tool tip (also
// the button's own text, which assistive tools read) and the icon are the button's, the
// caption and the shortcut the menu's.
const std::array<ToolbarButton, MainWindowUi::ToolbarButtonCount> ToolbarButtons {{
        {nullptr, nullptr, nullptr},
        {"New", "new", &MainWindowUi::mnuNew},
        {"Open", "open", &MainWindowUi::mnuOpen},
        {"Save", "save", &MainWindowUi::mnuSave},
        {nullptr, nullptr, nullptr},
        {"Print", "print", &MainWindowUi::mnuPrint},
        {nullptr, nullptr, nullptr},
        {"Cut", "cut", &MainWindowUi::mnuCut},
        {"Copy", "copy", &MainWindowUi::mnuCopy},
        {"Paste", "paste", &MainWindowUi::mnuPaste},
        {"Undo", "undo", &MainWindowUi::mnuUndo},
        {nullptr, nullptr, nullptr},
        {"Custom HTML", "customhtml", &MainWindowUi::mnuCustomHTML},
        {nullptr, nullptr, nullptr},
        {"Image Map", "imagemap", &MainWindowUi::mnuImageMaps},
        {nullptr, nullptr, nullptr},
        {"Preview with Default Browser", "preview", &MainWindowUi::mnuPreview},
        {nullptr, nullptr, nullptr},
        {"Help", "help", &MainWindowUi::mnuContents},
        {nullptr, nullptr, nullptr},
        {"Exit", "exit", &MainWindowUi::mnuExit},
}};

// The name is the bare file name within the resource: "new" becomes ":/main/new.png". The resource
// must be registered first, which setupUi does as its first step.
QIcon resourceIcon(const char *name)
{
    return QIcon(QStringLiteral(":/main/%1.png").arg(QLatin1String(name)));
}

// A font of the family at the size, or the fallback family when the system lacks it.
QFont fontOrFallback(const QString &family, qreal pointSize, QFontDatabase::SystemFont fallback)
{
    // Asking for a family never fails in Qt; a missing one is silently replaced by another. The
    // check therefore compares the requested name with the family QFontInfo reports as really in
    // use, ignoring case.
    QFont font(family);
    font.setPointSizeF(pointSize);
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) {
        font = QFontDatabase::systemFont(fallback);
        // The system font arrives with its own size, so the requested size has to be set a second
        // time.
        font.setPointSizeF(pointSize);
    }
    return font;
}

// Creates a menu entry owned by the menu. The object name is the handle by which findChild can
// reach the action, and by convention here it equals the member's name. An empty shortcut, the
// default, leaves the action without a key, as with mnuSaveAs.
QAction *addItem(QMenu *menu, const char *objectName, const QString &caption,
                 const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(objectName));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Window context lets the key work while the focus is in any child of a window the action
        // belongs to; setupMenus adds the actions to the window for this.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

// The top-level counterpart of addItem. Submenus do not go through it, because they hang on a menu
// instead of the bar.
QMenu *addMenu(QMenuBar *bar, const char *objectName, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(objectName));
    return menu;
}

// Shared by both tabs of the side pane, so the two logos stay alike. The label has no text; the
// parent serves both as owner and as the widget the picture is prepared for.
QLabel *newLogo(const char *objectName, QWidget *parent)
{
    QLabel *logo = newLabel(QString(), objectName, parent);
    logo->setPixmap(DialogSupport::sharpPicture(QStringLiteral(":/main/logo.png"), parent));
    logo->setAlignment(Qt::AlignCenter);
    logo->setCursor(Qt::WhatsThisCursor);
    return logo;
}

// The button carries no text of its own: setupSidePane puts a separate label under it as the
// caption. The fixed 26 by 24 size keeps the three buttons equal whatever the style's size hint.
QPushButton *newPictureButton(const char *objectName, const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(resourceIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(26, 24);
    return button;
}

} // namespace

// The text keeps QLabel's automatic format, so a string that looks like markup would be rendered
// as rich text. Callers that show raw tags or other foreign text must set Qt::PlainText
// themselves.
QLabel *newLabel(const QString &text, const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

// Index 2 reads position 1 and gives "New". Index 1 is a separator, and 0 or 22 lies outside the
// table; these give a null string.
QString MainWindowUi::toolbarToolTip(int index)
{
    // The range tests come first so that the short circuit keeps the array from being read out of
    // bounds.
    if (index < 1 || index > ToolbarButtonCount || !ToolbarButtons[index - 1].toolTip)
        return QString();
    return QLatin1String(ToolbarButtons[index - 1].toolTip);
}

// An index out of range is not a separator: 22 gives false here although its tool tip is empty. An
// empty tool tip alone therefore does not identify a separator.
bool MainWindowUi::isToolbarSeparator(int index)
{
    return index >= 1 && index <= ToolbarButtonCount && !ToolbarButtons[index - 1].toolTip;
}

int MainWindowUi::pixels(int twips)
{
    // Dividing by a double keeps the fraction for the rounding; integer division would cut it off.
    // At 15 twips to a pixel, 22 twips (1.47) give 1 and 23 twips (1.53) give 2.
    return static_cast<int>(std::nearbyint(twips / double(Toolkit::TwipsPerPixel)));
}

// Exact in this direction, but a round trip from twips can shift the value: 100 twips become 7
// pixels, which come back as 105.
int MainWindowUi::twips(int pixels)
{
    return pixels * Toolkit::TwipsPerPixel;
}

// Meant to run once per object: toolbarButtons and statusPanels are appended to and not cleared,
// so a second run would double them and break the match between index and position.
void MainWindowUi::setupUi(QMainWindow *window)
{
    // Must come before any icon or logo is requested, since those are looked up by resource path.
    initMainResources();

    centralArea = new QWidget(window);
    centralArea->setObjectName(QStringLiteral("centralArea"));
    window->setCentralWidget(centralArea);

    // The menus first: the toolbar shows their actions.
    setupMenus(window);
    // The toolbar frame, side pane and document pane are direct children of centralArea, which has
    // no layout. Their geometry stays as set here until something moves them.
    setupToolbar(centralArea);
    setupSidePane(centralArea);
    setupDocumentPane(centralArea);
    setupStatusBar(window);
}

// Places the toolbar in its own frame and fills it from the table. Every command member the table
// points to must be set by now, and so must mnuEditMap, or a null action would be used.
void MainWindowUi::setupToolbar(QWidget *parent)
{
    Frame1 = new QFrame(parent);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFrameShadow(QFrame::Raised);
    const int toolbarHeight = pixels(ToolbarHeight);
    // Centres the bar in the space above the panes, less a gap of 2 pixels. With the present
    // constants: 56 - 2 - 36 leaves 18, so the margin is 9 and the frame is 36 + 18 = 54 high,
    // ending 2 pixels above the panes at 56.
    const int margin = (pixels(PaneTop) - 2 - toolbarHeight) / 2;
    // The frame starts at 4 pixels and ends at the document pane's right edge: (2400 + 6975) / 15
    // = 625, so it is 621 wide.
    Frame1->setGeometry(pixels(60), 0, pixels(PaneLeft + PaneWidth) - pixels(60),
                        toolbarHeight + 2 * margin);

    Toolbar1 = new QToolBar(Frame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(28, 26));
    Toolbar1->setFixedHeight(toolbarHeight);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *layout = new QHBoxLayout(Frame1);
    // One pixel less than the margin above and below leaves room for a one-pixel frame line: 54 -
    // 2 - 2 * 8 = 36, the toolbar's fixed height.
    layout->setContentsMargins(2, margin - 1, 2, margin - 1);
    layout->addWidget(Toolbar1);

    // The button is the menu item's action; the button's widget carries the button's name.
    const auto addButton
            = [this](QAction *action, const char *icon, const char *toolTip, const QString &name) {
                  action->setIcon(resourceIcon(icon));
                  // The action is shared with the menu, so an icon set for the button would
                  // otherwise appear beside the menu entry too.
                  action->setIconVisibleInMenu(false);
                  // The icon text and tool tip are set apart from the action's text. Without them
                  // Qt derives both from the menu caption; changing the text instead would alter
                  // the menu.
                  action->setIconText(QLatin1String(toolTip));
                  action->setToolTip(QLatin1String(toolTip));
                  Toolbar1->addAction(action);
                  // The toolbar creates the button widget when the action is added, so this lookup
                  // works only after addAction.
                  Toolbar1->widgetForAction(action)->setObjectName(name);
              };
    for (int index = 1; index <= ToolbarButtonCount; ++index) {
        const ToolbarButton &button = ToolbarButtons[index - 1];
        QAction *action = nullptr;
        if (!button.toolTip) {
            // A separator has no menu item behind it; the toolbar makes its action. Here the name
            // goes on that action, while for a real button it goes on the widget.
            action = Toolbar1->addSeparator();
            action->setObjectName(QStringLiteral("Toolbar1Button%1").arg(index));
        } else {
            action = this->*button.command;
            addButton(action, button.icon, button.toolTip,
                      QStringLiteral("Toolbar1Button%1").arg(index));
        }
        // Separators are appended as well, which keeps the button of index n at position n - 1.
        toolbarButtons.append(action);
        // 15 is the Image Map row of the table. The extra button is added after the append and
        // stays out of toolbarButtons, so later indexes do not shift. If rows are moved or
        // inserted before it, this number must follow.
        if (index == 15)
            addButton(mnuEditMap, "editmap", "Edit Image Map", QStringLiteral("Toolbar1EditMap"));
    }
}

// Builds both tab pages completely and only then adds them to SSTab1. Until addTab the pages have
// no parent; the tab widget takes them over there.
void MainWindowUi::setupSidePane(QWidget *parent)
{
    SSTab1 = new QTabWidget(parent);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // In pixels this is 153 by 345 at (0, 56). The document pane starts at 160, which leaves a gap
    // of 7 between the two.
    SSTab1->setGeometry(pixels(SideLeft), pixels(PaneTop), pixels(SideWidth), pixels(SideHeight));

    // " Tags ": the tag tree, the quick-tag preview and the logo.
    auto *tags = new QWidget;
    tags->setObjectName(QStringLiteral("SSTab1Tags"));
    TreeView1 = new QTreeWidget(tags);
    keepLookWhenInactive(TreeView1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    // Items keep the order in which they are inserted.
    TreeView1->setSortingEnabled(false);

    Frame3 = new QGroupBox(QStringLiteral("Preview :"), tags);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    lblQTagsO = newLabel(QString(), "lblQTagsO", Frame3);
    lblQTagsC = newLabel(QString(), "lblQTagsC", Frame3);
    for (QLabel *label : {lblQTagsO, lblQTagsC}) {
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAutoFillBackground(true);
        // The role only names the colour; it shows because automatic background filling is turned
        // on in the line before.
        label->setBackgroundRole(QPalette::Base);
        // Tag text has to appear literally: with the automatic format a string such as <b> could
        // be taken as formatting and vanish.
        label->setTextFormat(Qt::PlainText);
        label->setMinimumHeight(18);
        // Ignored makes the layout disregard the text's width, so a long tag is clipped instead of
        // forcing the pane wider.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    auto *previewLayout = new QVBoxLayout(Frame3);
    previewLayout->setContentsMargins(6, 4, 6, 6);
    previewLayout->setSpacing(4);
    previewLayout->addWidget(lblQTagsO);
    previewLayout->addWidget(lblQTagsC);

    Picture1 = newLogo("Picture1", tags);

    auto *tagsLayout = new QVBoxLayout(tags);
    tagsLayout->setContentsMargins(4, 4, 4, 4);
    tagsLayout->setSpacing(4);
    // The stretch of 1 gives the tree all spare height; the preview box and the logo have none and
    // stay near their preferred size.
    tagsLayout->addWidget(TreeView1, 1);
    tagsLayout->addWidget(Frame3);
    tagsLayout->addWidget(Picture1);

    // " Links ": the saved URL list with its box, the three buttons and the logo.
    auto *links = new QWidget;
    links->setObjectName(QStringLiteral("SSTab1Links"));
    Label1 = newLabel(QStringLiteral("URL :"), "Label1", links);
    txtCTags = new QLineEdit(links);
    txtCTags->setObjectName(QStringLiteral("txtCTags"));
    btnAdd = newPictureButton("btnAdd", "add", links);
    btnDelete = newPictureButton("btnDelete", "delete", links);
    btnSave = newPictureButton("btnSave", "savelinks", links);
    Label2 = newLabel(QStringLiteral("Add"), "Label2", links);
    Label3 = newLabel(QStringLiteral("Delete"), "Label3", links);
    Label4 = newLabel(QStringLiteral("Save"), "Label4", links);
    ListView1 = new QListWidget(links);
    keepLookWhenInactive(ListView1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    Picture2 = newLogo("Picture2", links);

    auto *buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setHorizontalSpacing(2);
    buttons->setVerticalSpacing(0);
    int column = 0;
    // Pairs each button with its caption: the button goes in row 0 and the label in row 1 of the
    // same column, so Add, Delete and Save fill columns 0, 1 and 2.
    for (const auto &[button, label] :
         {std::pair {btnAdd, Label2}, std::pair {btnDelete, Label3}, std::pair {btnSave, Label4}}) {
        buttons->addWidget(button, 0, column, Qt::AlignHCenter);
        label->setAlignment(Qt::AlignHCenter);
        buttons->addWidget(label, 1, column);
        ++column;
    }

    auto *linksLayout = new QVBoxLayout(links);
    linksLayout->setContentsMargins(4, 4, 4, 4);
    linksLayout->setSpacing(4);
    linksLayout->addWidget(Label1);
    linksLayout->addWidget(txtCTags);
    // The grid was created without a parent; adding it here makes it part of the page's layout.
    linksLayout->addLayout(buttons);
    linksLayout->addWidget(ListView1, 1);
    linksLayout->addWidget(Picture2);

    // The order of these calls fixes the tab indexes: 0 for the tags and 1 for the links.
    SSTab1->addTab(tags, QStringLiteral(" Tags "));
    SSTab1->addTab(links, QStringLiteral(" Links "));
}

// Creates a DocumentEdit but keeps it in a QPlainTextEdit pointer, so users of MapsText1 see only
// the base interface unless they cast. Its place is 465 by 345 pixels at (160, 56).
void MainWindowUi::setupDocumentPane(QWidget *parent)
{
    MapsText1 = new DocumentEdit(parent);
    MapsText1->setObjectName(QStringLiteral("MapsText1"));
    MapsText1->setGeometry(pixels(PaneLeft), pixels(PaneTop), pixels(PaneWidth),
                           pixels(PaneHeight));
    // The size is fractional, which is why the helper works with setPointSizeF: 9.75 points are
    // exactly 13 pixels at 96 dots per inch.
    MapsText1->setFont(
            fontOrFallback(QStringLiteral("Courier New"), 9.75, QFontDatabase::FixedFont));
    // Only the quick-tag labels may be dropped on the document; that drop is added with
    // the tag insertion, until then the pane takes none.
    MapsText1->setAcceptDrops(false);
    MapsText1->setFocus();
    // A scroll bar that appears once a long document is loaded narrows the pane, and
    // QPlainTextEdit then lays every block out again: on a 50 MB file that costs more
    // than loading it. The vertical bar is always there.
    MapsText1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // In a scroll area the viewport is the widget under the mouse and has its own flag, so turning
    // drops off on the outer widget alone is not enough.
    MapsText1->viewport()->setAcceptDrops(false);
}

// Fills the bar from left to right in the order of the calls: the numbered panels first, then the
// caret's place. All are permanent widgets, which a temporary status message does not cover.
void MainWindowUi::setupStatusBar(QMainWindow *window)
{
    StatusBar1 = new QStatusBar(window);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(pixels(StatusBarHeight));
    StatusBar1->setSizeGripEnabled(true);
    // The panels draw their own frames, which fit the bar's height.
    StatusBar1->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    window->setStatusBar(StatusBar1);

    // Minimum widths in pixels by panel. The 0 is a marker, not a width: it selects the branch
    // that lets panel 3 take the remaining space. Raising StatusPanelCount without adding a value
    // would make the new panel elastic too, since missing entries are zero.
    constexpr std::array<int, StatusPanelCount> widths {96, 96, 0, 64, 48};
    for (int panel = 1; panel <= StatusPanelCount; ++panel) {
        auto *label = new QLabel(StatusBar1);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(panel));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // File names and messages are shown as typed, even when they contain characters that look
        // like markup.
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(2, 0, 2, 0);
        const int width = widths[panel - 1];
        if (width > 0) {
            // Only a minimum: a longer text may still make the panel grow, unlike the elastic one
            // below.
            label->setMinimumWidth(width);
            StatusBar1->addPermanentWidget(label);
        } else {
            // The document name may be a long path: it is cut, never widens the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            StatusBar1->addPermanentWidget(label, 1);
        }
        // The caret label made after the loop is not appended, so the list holds exactly the
        // numbered panels.
        statusPanels.append(label);
    }
    StatusBar1Position = new QLabel(StatusBar1);
    StatusBar1Position->setObjectName(QStringLiteral("StatusBar1Position"));
    StatusBar1Position->setFrameShape(QFrame::StyledPanel);
    StatusBar1Position->setFrameShadow(QFrame::Sunken);
    StatusBar1Position->setTextFormat(Qt::PlainText);
    StatusBar1Position->setContentsMargins(2, 0, 2, 0);
    // It paints its own background: each new place repaints the panel, not the bar behind it.
    StatusBar1Position->setAutoFillBackground(true);
    // Measuring a sample in the label's own font keeps the panel from changing width as the caret
    // moves, up to five digits for the line and three for the column. The extra 8 pixels cover the
    // 2-pixel margins on both sides and the frame.
    StatusBar1Position->setMinimumWidth(
            StatusBar1Position->fontMetrics().horizontalAdvance(QStringLiteral("Ln 00000, Col 000"))
            + 8);
    StatusBar1->addPermanentWidget(StatusBar1Position);
}

// Creates every menu and action, so it has to run before setupToolbar. The closing addActions call
// only associates the actions with the window; the menus still own them. It lists each plain item
// but not the submenus, so a new item with a shortcut belongs in that list as well.
void MainWindowUi::setupMenus(QMainWindow *window)
{
    QMenuBar *bar = window->menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    mnuFile = addMenu(bar, "mnuFile", QStringLiteral("&File"));
    mnuNew = addItem(mnuFile, "mnuNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOpen = addItem(mnuFile, "mnuOpen", QStringLiteral("&Open..."),
                      QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuOpenRecent = mnuFile->addMenu(QStringLiteral("Open &Recent"));
    mnuOpenRecent->setObjectName(QStringLiteral("mnuOpenRecent"));
    // A submenu is two objects, the QMenu and the action that shows it in its parent menu.
    // Distinct names let each be found on its own.
    mnuOpenRecent->menuAction()->setObjectName(QStringLiteral("mnuOpenRecentItem"));
    mnuSave = addItem(mnuFile, "mnuSave", QStringLiteral("&Save"),
                      QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAs = addItem(mnuFile, "mnuSaveAs", QStringLiteral("Save &As..."));
    mnuFile->addSeparator();
    // Print shows no key: Ctrl+P belongs to Preferences below. Two enabled window shortcuts with
    // the same key are ambiguous to Qt, which then triggers neither.
    mnuPrint = addItem(mnuFile, "mnuPrint", QStringLiteral("&Print..."));
    mnuFile->addSeparator();
    mnuExit = addItem(mnuFile, "mnuExit", QStringLiteral("&Exit"),
                      QKeySequence(Qt::CTRL | Qt::Key_E));

    mnuEdit = addMenu(bar, "mnuEdit", QStringLiteral("&Edit"));
    mnuUndo = addItem(mnuEdit, "mnuUndo", QStringLiteral("&Undo"),
                      QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = addItem(mnuEdit, "mnuRedo", QStringLiteral("&Redo"),
                      QKeySequence(Qt::CTRL | Qt::Key_Y));
    // setShortcuts replaces the whole list, so Ctrl+Y from addItem must be repeated here. The
    // first entry is the primary one and is the key shown in the menu.
    mnuRedo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Redo starts disabled, as there is nothing to redo yet; nothing in this setup enables it
    // again.
    mnuRedo->setEnabled(false);
    mnuEdit->addSeparator();
    mnuCut = addItem(mnuEdit, "mnuCut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy = addItem(mnuEdit, "mnuCopy", QStringLiteral("&Copy"),
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = addItem(mnuEdit, "mnuPaste", QStringLiteral("&Paste"));
    mnuDelete = addItem(mnuEdit, "mnuDelete", QStringLiteral("&Delete"),
                        QKeySequence(Qt::Key_Delete));
    mnuSelectAll = addItem(mnuEdit, "mnuSelectAll", QStringLiteral("Select &All"));
    mnuEdit->addSeparator();
    mnuFont = addItem(mnuEdit, "mnuFont", QStringLiteral("&Font"));
    mnuEdit->addSeparator();
    mnuEditCase = mnuEdit->addMenu(QStringLiteral("&Edit Case"));
    mnuEditCase->setObjectName(QStringLiteral("mnuEditCase"));
    // Same split as for Open Recent: the menu and its entry in the Edit menu carry different
    // names.
    mnuEditCase->menuAction()->setObjectName(QStringLiteral("mnuEditCaseItem"));
    mnuUpperCase = addItem(mnuEditCase, "mnuUpperCase", QStringLiteral("&Upper Case"));
    mnuLowerCase = addItem(mnuEditCase, "mnuLowerCase", QStringLiteral("&Lower Case"));
    mnuProperCase = addItem(mnuEditCase, "mnuProperCase", QStringLiteral("&Proper Case"));
    mnuEdit->addSeparator();
    mnuFind = addItem(mnuEdit, "mnuFind", QStringLiteral("&Find..."),
                      QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuFindNext = addItem(mnuEdit, "mnuFindNext", QStringLiteral("Find &Next"),
                          QKeySequence(Qt::Key_F3));
    mnuFindPrevious = addItem(mnuEdit, "mnuFindPrevious", QStringLiteral("Find Pre&vious"),
                              QKeySequence(Qt::SHIFT | Qt::Key_F3));
    mnuReplace = addItem(mnuEdit, "mnuReplace", QStringLiteral("Rep&lace..."),
                         QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuGoToLine = addItem(mnuEdit, "mnuGoToLine", QStringLiteral("&Go to Line..."),
                          QKeySequence(Qt::CTRL | Qt::Key_G));

    mnuInsert = addMenu(bar, "mnuInsert", QStringLiteral("&Insert"));
    mnuImageMaps = addItem(mnuInsert, "mnuImageMaps", QStringLiteral("&Image Maps..."),
                           QKeySequence(Qt::CTRL | Qt::Key_I));
    // This action also gets the toolbar button without an index, so its icon and tool tip are set
    // later in setupToolbar.
    mnuEditMap = addItem(mnuInsert, "mnuEditMap", QStringLiteral("&Edit Image Map..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    mnuInsert->addSeparator();
    mnuCustomHTML = addItem(mnuInsert, "mnuCustomHTML", QStringLiteral("Custom &HTML"));

    mnuTools = addMenu(bar, "mnuTools", QStringLiteral("&Tools"));
    mnuPreferences = addItem(mnuTools, "mnuPreferences", QStringLiteral("&Preferences..."),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuTools->addSeparator();
    mnuPreview = addItem(mnuTools, "mnuPreview", QStringLiteral("Preview with Default &Browser"),
                         QKeySequence(Qt::CTRL | Qt::Key_D));

    mnuHelp = addMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    // The toolbar's Help button is this action, so F1, the menu entry and the button all trigger
    // the same object, and disabling it affects all three.
    mnuContents = addItem(mnuHelp, "mnuContents", QStringLiteral("&Contents"),
                          QKeySequence(Qt::Key_F1));
    mnuSearch = addItem(mnuHelp, "mnuSearch", QStringLiteral("&Search"));
    mnuHelp->addSeparator();
    mnuHomePage = addItem(mnuHelp, "mnuHomePage", QStringLiteral("&Kelvra Home Page..."));
    mnuHelp->addSeparator();
    mnuAbout = addItem(mnuHelp, "mnuAbout", QStringLiteral("&About Kelvra..."));

    // The shortcuts belong to the whole window, wherever the focus is.
    window->addActions({mnuNew,        mnuOpen,      mnuSave,         mnuSaveAs,     mnuPrint,
                        mnuExit,       mnuUndo,      mnuCut,          mnuCopy,       mnuPaste,
                        mnuDelete,     mnuSelectAll, mnuFont,         mnuUpperCase,  mnuLowerCase,
                        mnuProperCase, mnuImageMaps, mnuEditMap,      mnuCustomHTML, mnuPreferences,
                        mnuPreview,    mnuContents,  mnuSearch,       mnuHomePage,   mnuAbout,
                        mnuFind,       mnuFindNext,  mnuFindPrevious, mnuReplace,    mnuGoToLine,
                        mnuRedo});
}
