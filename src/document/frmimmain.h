#pragma once

#include "document/documentpane.h"
#include "document/mainwindowui.h"
#include "editor/documentinserttarget.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QMainWindow>

class CapsLockIndicator;
class EditCommands;
class SavedUrlList;
class TagInsertion;
class ImgMap;
class MainWindowDocument;
namespace DocumentFile {
struct Format;
}

// frmIMmain: Kelvra's main window and the HTML document editor. It holds the one
// document in MapsText1, the toolbar, the menus, the side pane with the tag tree and the
// saved URL list, and the status bar whose third panel names the document. Its commands
// are thin: the document's life cycle is MainWindowDocument, the other commands belong
// to the tag tree, the edit commands, the saved URL list, preview and print and the
// Preferences dialog, each reached through the slot of its menu item.
//
// Closing asks about unsaved changes, then closes the image map editor, the Preferences,
// Link Properties and JavaScript options dialogs and the splash window, in that order.
// The end of the desktop session asks the same question first.
class frmIMmain : public QMainWindow,
                  public DocumentInsertTarget,
                  public DocumentFolder,
                  private MainWindowControls
{
    Q_OBJECT

public:
    explicit frmIMmain(ImgMap &map, QWidget *parent = nullptr);
    ~frmIMmain() override;

    // Every named control.
    const MainWindowControls &controls() const { return *this; }
    // MapsText1 seen with CR LF positions.
    DocumentPane &pane() { return documentPane; }
    // Toolbar1's button by its 1-based index (separators included); nullptr outside 1 to 21.
    QAction *toolbarButton(int index) const;
    // StatusBar1's panel by its 1-based index; nullptr outside 1 to 5.
    QLabel *statusPanel(int index) const;
    ImgMap &imgMap() const { return map; }

    // The document: its name (panel 3), DocModified, the format it is written in and its
    // text with its own line break.
    QString documentName() const;
    Toolkit::Bool16 docModified() const;
    const DocumentFile::Format &documentFormat() const;
    QString documentText() const;
    MainWindowDocument &document() const { return *doc; }

    // Insert of the image map editor: replaces the selection or goes in at the caret; the
    // caret ends behind the text and the document becomes modified.
    void insertGeneratedText(const QString &text) override;
    // The file dialogs of this window and the windows it owns open here.
    QString documentFolder() const override;

public slots:
    void NewDocument();
    void OpenDocument();
    void SaveDocument();
    void SaveAs();
    bool SaveFile(const QString &fileName);
    void PromptSaveChanges();
    void OpenImageMapEditor();
    void InsertHTMLSkeleton();
    void ShowHelpContents();
    void ShowHelpSearch();
    void OpenHomePage();
    void ShowAbout();
    // The toolbar's click, dispatched on the button's index.
    void Toolbar1_ButtonClick(int index);
    // Before the window closes, and when the desktop session ends: a modified document
    // gets the save question. False when the user cancels, which keeps the window open
    // and the session going.
    bool QueryUnload();

    // The commands of the window's other parts, each called by its menu item and button.
    void PrintDocument();
    void PreviewDocument();
    void UndoEdit();
    void CutText();
    void CopyText();
    void PasteText();
    void DeleteSelection();
    void SelectAllText();
    void ChooseFont();
    void UpperCaseText();
    void LowerCaseText();
    void ProperCaseText();
    void OpenPreferences();
    void btnAdd_Click();
    void btnDelete_Click();
    void btnSave_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // The tag tree and the saved URL list are filled while the window loads.
    void LoadSidePanes();
    void connectCommands();
    void applyResizeRules();
    // The other windows, in the closing order.
    void unloadWindows();

    ImgMap &map;
    DocumentPane documentPane;
    MainWindowDocument *doc = nullptr;
    CapsLockIndicator *capsLock = nullptr;
    EditCommands *editCommands = nullptr;
    TagInsertion *tagInsertion = nullptr;
    SavedUrlList *savedUrls = nullptr;
};
