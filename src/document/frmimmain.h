#pragma once

#include "document/documentpane.h"
#include "document/mainwindowui.h"
#include "editor/documentinserttarget.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QMainWindow>
#include <QPointer>

class CapsLockIndicator;
class EditCommands;
class FileDrops;
class FindBar;
class GoToLineBar;
class PaneLines;
class RecentDocuments;
class CaretPosition;
class SavedUrlList;
class TagInsertion;
class ImgMap;
class MainWindowDocument;
class frmImageMap;
class frmMapOptions;
namespace PreviewPrint {
struct DocumentCopy;
}

// frmIMmain: Kelvra's main window and the HTML document editor. It holds the one
// document in MapsText1, the toolbar, the menus, the side pane with the tag tree and the
// saved URL list, and the status bar whose third panel names the document. Its menu items
// and toolbar buttons run the commands of the parts that do the work: the document's life
// cycle (MainWindowDocument), the edit commands, the saved URL list, preview and print.
// What the window does itself: the HTML skeleton, opening the image map editor and the
// Preferences dialog, help, the home page and About.
//
// Files dropped on the window, the document pane included, open as openFiles() opens
// them; the pane still takes no other drop than the quick-tag labels.
//
// The find bar and the Go to Line bar open along the bottom of the window, below the side
// pane and the document pane, which are as much shorter as they are high; closed, the
// window is laid out as ever. The caret's line and column show after the status bar's
// five panels.
//
// Closing asks about unsaved changes, then closes the image map editor, the Preferences,
// Link Properties and JavaScript options dialogs and the splash window, in that order.
// The end of the desktop session asks the same question first.
class frmIMmain : public QMainWindow, public DocumentInsertTarget, public DocumentFolder
{
public:
    explicit frmIMmain(ImgMap &map, QWidget *parent = nullptr);
    ~frmIMmain() override;

    // MapsText1 seen with CR LF positions.
    DocumentPane &pane() { return documentPane; }
    // Toolbar1's button by its 1-based index (separators included), the action of its menu
    // item (button 2 is mnuNew); nullptr outside 1 to 21.
    QAction *toolbarButton(int index) const;
    // StatusBar1's panel by its 1-based index; nullptr outside 1 to 5.
    QLabel *statusPanel(int index) const;

    MainWindowDocument &document() const { return *doc; }
    RecentDocuments &recentDocuments() const { return *recent; }
    FindBar &findBar() const { return *finder; }
    // What the other windows read of the document: its name, DocModified and its text with
    // its own line break.
    QString documentName() const;
    Toolkit::Bool16 docModified() const;
    QString documentText() const;

    // Insert of the image map editor: replaces the selection or goes in at the caret; the
    // caret ends behind the text and the document becomes modified.
    void insertGeneratedText(const QString &text) override;
    bool replaceGeneratedText(int begin, const QString &was, const QString &text) override;
    // The file dialogs of this window and the windows it owns open here.
    QString documentFolder() const override;

    void OpenImageMapEditor();
    // Insert > Edit Image Map...: the map at the caret goes back into the editor.
    void EditImageMap();
    // Files from the desktop, given on the command line or dropped on the window: of
    // several, the first document opens as File > Open opens the file its dialog chose, the
    // first picture in the image map editor as its Open an Image does (FileDrops::choose).
    void openFiles(const QStringList &paths);
    void InsertHTMLSkeleton();
    void ShowHelpContents();

    // What an earlier Kelvra that stopped without saving left behind, offered at the start.
    void offerUnsavedWork();

    // The splash window of the start, closed last when this window closes.
    void setSplashWindow(QWidget *window);

    // Every named control.
    MainWindowUi ui;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void connectCommands();
    void openPreferences();
    void showHelpSearch();
    void openHomePage();
    void showAbout();
    // What preview and print write: the document as it is now.
    PreviewPrint::DocumentCopy documentCopy() const;
    void applyResizeRules();
    // The bars along the bottom of the window that are open, at the pane's foot, the find
    // bar lowest; returns the height they take.
    int placeBottomBars();
    // The other windows, in the closing order.
    void closeOtherWindows();

    ImgMap &map;
    DocumentPane documentPane;
    MainWindowDocument *doc = nullptr;
    CapsLockIndicator *capsLock = nullptr;
    EditCommands *editCommands = nullptr;
    TagInsertion *tagInsertion = nullptr;
    SavedUrlList *savedUrls = nullptr;
    FileDrops *fileDrops = nullptr;
    FindBar *finder = nullptr;
    GoToLineBar *goToLine = nullptr;
    PaneLines *lines = nullptr;
    CaretPosition *caretPosition = nullptr;
    RecentDocuments *recent = nullptr;
    // The windows closed after this one, besides the editor's modal dialogs.
    QPointer<frmImageMap> imageMapEditor;
    QPointer<frmMapOptions> preferences;
    QPointer<QWidget> splash;
};
