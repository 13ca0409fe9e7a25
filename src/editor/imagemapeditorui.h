#pragma once

#include "editor/positionreadouts.h"

#include <array>
#include <vector>

class PictureDisplay;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeView;
class QWidget;
class TraceBar;

// The controls of the image map editor window, built in their design state. Every
// control carries its name as objectName. A toolbar button is the action of its menu item
// (button 2 is mnuNew, Undo is mnuUndo), its widget named after the button; the tool
// buttons 5, 6, 7, 9 and Toolbar1Trace alone are actions of their own, since their menu
// items carry a check mark that the buttons do not show. The Tools menu's items and the
// tools' buttons are built from ToolRegistry. The window enables the commands.
struct ImageMapEditorUi
{
    // Toolbar1: 18 positions by 1-based index; 1, 4, 8, 10, 13, 15 and 17 are
    // separators or spacers. toolbarButtons[0] is unused. Undo and Redo (mnuUndo and
    // mnuRedo, widgets Toolbar1Undo and Toolbar1Redo) stand between Insert and the space
    // before Exit; they take no index. So do the buttons of the tools that ToolRegistry
    // gives none (Toolbar1Trace), after Redo and a separator of their own.
    QToolBar *Toolbar1 = nullptr;
    std::array<QAction *, 19> toolbarButtons {};
    // The unnumbered tools' buttons, in the registry's order, by menu id.
    std::vector<std::pair<int, QAction *>> unnumberedToolButtons;

    QMenu *mnuFile = nullptr;
    QAction *mnuOpenImage = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuSep1 = nullptr;
    QAction *mnuInsert = nullptr;
    QAction *mnuSep2 = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *sepUndo = nullptr;
    QAction *mnuCutArea = nullptr;
    QAction *mnuCopyArea = nullptr;
    QAction *mnuPasteArea = nullptr;
    QAction *mnuDuplicateArea = nullptr;
    QAction *mnuSelectAllAreas = nullptr;
    QAction *sepClipboard = nullptr;
    QAction *mnuFigureColors = nullptr;
    QAction *mnuLink = nullptr;
    QAction *mnuAreaProperties = nullptr;
    QAction *mnuDefaultArea = nullptr;
    QAction *sepDelete = nullptr;
    QAction *mnuDeleteLast = nullptr;
    QAction *mnuDeleteArea = nullptr;
    QAction *mnuAreaUp = nullptr;
    QAction *mnuAreaDown = nullptr;
    QAction *sepArrange = nullptr;
    // Align, a submenu: its menu action carries the name too.
    QMenu *mnuAlign = nullptr;
    QAction *mnuAlignLeft = nullptr;
    QAction *mnuAlignRight = nullptr;
    QAction *mnuAlignTop = nullptr;
    QAction *mnuAlignBottom = nullptr;
    QAction *mnuAlignCentre = nullptr; // the centres in one column
    QAction *mnuAlignMiddle = nullptr; // the centres in one row
    QAction *mnuSameSize = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuZoomIn = nullptr;
    QAction *mnuZoomOut = nullptr;
    QAction *mnuZoom100 = nullptr;
    QAction *mnuZoomFit = nullptr;
    QAction *sepGrid = nullptr;
    QAction *mnuShowGrid = nullptr;
    QAction *mnuSnapToGrid = nullptr;
    QAction *mnuGridSize = nullptr;
    QAction *mnuSnapToAreas = nullptr;
    QMenu *mnuTools = nullptr;
    // The drawing tools' items by menu id, mnuFigNum(5), (6), (7) at indexes 5 to 7, sized
    // from ToolRegistry's largest id; the others are null.
    std::vector<QAction *> mnuFigNum;
    QAction *CurSep = nullptr;
    QAction *mnuCursor = nullptr;
    // Trace Area, after the cursor and the separator TraceSep.
    QAction *TraceSep = nullptr;
    QAction *mnuTrace = nullptr;
    QMenu *mnuJavaScript = nullptr;
    QAction *mnuJSOptions = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;

    // StatusBar1 with its two text panels (statusPanels[0] is panel 1).
    QStatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, 2> statusPanels {};
    // The zoom of the picture ("100%").
    QLabel *lblZoom = nullptr;

    QWidget *PicNosac = nullptr;
    ::PictureDisplay *PictureDisplay = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    // Trace Area's bar below the picture, shown while the tool is checked.
    TraceBar *traceBar = nullptr;

    QTabWidget *SSTab1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    QGroupBox *Frame7 = nullptr;
    QGroupBox *Frame8 = nullptr;
    QGroupBox *Frame9 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblWidthPic = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblHeightPic = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label5 = nullptr;
    QTreeView *ListView1 = nullptr;
    QLabel *Label16 = nullptr;
    PositionReadouts readouts;

    // The image attributes of the Options tab.
    QLineEdit *txtAltDescript = nullptr;
    QLineEdit *txtImgWidth = nullptr;
    QLineEdit *txtImgHeight = nullptr;
    QLineEdit *txtBorder = nullptr;
    QLineEdit *txtHorSp = nullptr;
    QLineEdit *txtVertSp = nullptr;
    QComboBox *cmbAlign = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *chkModernHtml = nullptr; // "Modern HTML (HTML5)"
    QCheckBox *chkScaleMap = nullptr; // "Scale with the picture", with modern HTML only

    void setupUi(QMainWindow *window);

private:
    void setupMenus(QMainWindow *window);
    void setupToolbar(QMainWindow *window);
    QWidget *setupPictureArea();
    QWidget *setupCreatingTab();
    QWidget *setupOptionsTab();
};
