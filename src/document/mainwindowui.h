#pragma once

#include <QList>
#include <QString>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

// A label carrying its control name as objectName; the main window and the splash build
// their labels with it.
QLabel *newLabel(const QString &text, const char *objectName, QWidget *parent);

// The controls of the main window, each named as Kelvra's code knows it and carrying that
// name as its objectName. setupUi builds them in their design layout: the toolbar frame
// across the top, the tabbed side pane on the left, the document pane on the right, the
// five-panel status bar with the caret's place after it, and the menu bar. The window
// places them on resize.
struct MainWindowUi
{
    // The design layout, in twips.
    static constexpr int ToolbarHeight = 540;
    static constexpr int PaneTop = 840;
    static constexpr int SideLeft = 0;
    static constexpr int SideWidth = 2295;
    static constexpr int SideHeight = 5175;
    static constexpr int PaneLeft = 2400;
    static constexpr int PaneWidth = 6975;
    static constexpr int PaneHeight = 5175;
    static constexpr int StatusBarHeight = 240;
    static constexpr int ToolbarButtonCount = 21;
    static constexpr int StatusPanelCount = 5;

    // Tool tips of the toolbar buttons by 1-based index; separators have none.
    static QString toolbarToolTip(int index);
    static bool isToolbarSeparator(int index);

    void setupUi(QMainWindow *window);

    // Twips to pixels and back, 15 to a pixel, rounded to nearest with ties to even.
    static int pixels(int twips);
    static int twips(int pixels);

    QWidget *centralArea = nullptr;

    QFrame *Frame1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    // Index 1 at position 0; separators included. A button is its menu item's action
    // (New is mnuNew, Help is mnuContents); its widget is named Toolbar1Button<index>.
    // Edit Image Map (mnuEditMap) stands right after the Image Map button and takes no
    // index; its widget is Toolbar1EditMap.
    QList<QAction *> toolbarButtons;

    QTabWidget *SSTab1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *lblQTagsO = nullptr;
    QLabel *lblQTagsC = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtCTags = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnSave = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QListWidget *ListView1 = nullptr;
    QLabel *Picture2 = nullptr;

    QPlainTextEdit *MapsText1 = nullptr;

    QStatusBar *StatusBar1 = nullptr;
    QList<QLabel *> statusPanels; // panel 1 at position 0
    // The caret's line and column, after the five panels.
    QLabel *StatusBar1Position = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuOpen = nullptr;
    QMenu *mnuOpenRecent = nullptr; // its item is mnuOpenRecentItem
    QAction *mnuSave = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuExit = nullptr;

    QMenu *mnuEdit = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuSelectAll = nullptr;
    QAction *mnuFont = nullptr;
    QMenu *mnuEditCase = nullptr;
    QAction *mnuUpperCase = nullptr;
    QAction *mnuLowerCase = nullptr;
    QAction *mnuProperCase = nullptr;
    QAction *mnuFind = nullptr;
    QAction *mnuFindNext = nullptr;
    QAction *mnuFindPrevious = nullptr;
    QAction *mnuReplace = nullptr;
    QAction *mnuGoToLine = nullptr;

    QMenu *mnuInsert = nullptr;
    QAction *mnuImageMaps = nullptr;
    QAction *mnuEditMap = nullptr;
    QAction *mnuCustomHTML = nullptr;

    QMenu *mnuTools = nullptr;
    QAction *mnuPreferences = nullptr;
    QAction *mnuPreview = nullptr;

    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuSearch = nullptr;
    QAction *mnuHomePage = nullptr;
    QAction *mnuAbout = nullptr;

private:
    void setupToolbar(QWidget *parent);
    void setupSidePane(QWidget *parent);
    void setupDocumentPane(QWidget *parent);
    void setupStatusBar(QMainWindow *window);
    void setupMenus(QMainWindow *window);
};
