#pragma once

#include "document/documentpane.h"
#include "formats/documentfile.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class DiskWatch;
class DocumentRecovery;
class FillGuard;
class LongWork;
class ImgMap;
class QLabel;
class QTextDocument;
class QWidget;

// The life cycle of the main window's one document: its text in the pane, its name
// ("New Document" until it is saved or opened), DocModified and the file format it is
// written in. Status panel 3 shows the name. New, Open, Save, Save As and the prompt that
// protects unsaved changes live here; the window's menu items and buttons run them.
//
// maybeSave() is the one guard before New, Open and closing, and setCurrentFile() the one
// place that names the document and makes it clean.
//
// Opening and saving a large document show their progress in the status bar and let the
// window paint meanwhile (LongWork). A large document is shown as soon as its first piece
// is in the pane; the rest follows in steps of a few milliseconds, the bar showing how far,
// while the pane can be typed in and moved around. Any other command (a shortcut, a menu,
// a click outside the pane, closing the window) waits until the document is whole, as do
// saving and text(); a drop is not taken. What was typed meanwhile is one step of the undo
// history.
//
// DocModified follows changes of the text only. A change that keeps the length may be a
// format change of the Font command: while the document is clean every block carries a
// hash of its text (its user state), so such a change counts only when a block's text
// differs. The hashes are renewed whenever the document becomes clean.
class MainWindowDocument : public QObject
{
public:
    static inline const QString NewDocumentName = QStringLiteral("New Document");
    static inline const QString DefaultFileName = QStringLiteral("newmap.htm");
    static inline const QString DefaultExtension = QStringLiteral("htm");
    static inline const QString FileFilter = QStringLiteral(
            "HTML Documents(*.html;*.htm)|*.html;*.htm|HTML(*.html)|*.html|HTM(*.htm)|*.htm|"
            "Text Files(*.txt)|*.txt|All Files(*.*)|*.*");

    // namePanel: status panel 3, which shows the name from now on.
    MainWindowDocument(const ImgMap &map, const DocumentPane &pane, QLabel *namePanel,
                       QWidget *window);

    // "New Document" or the path of the document's file.
    QString name() const { return documentName; }
    // New while the first 15 characters of the name read "New Document".
    bool isNew() const { return isNewName(documentName); }
    static bool isNewName(const QString &name) { return name.left(15) == NewDocumentName; }
    Toolkit::Bool16 modified() const { return DocModified; }
    const DocumentFile::Format &format() const { return fileFormat; }
    // The text with the document's own line break, as it is written to its file: the
    // whole document's, a large one still going into the pane is put in first.
    QString text() const;
    QString openedFileName() const { return OpenedFileName; }
    // Opening or saving, or a large document still going into the pane: no other command
    // may take the document or the window meanwhile.
    bool isBusy() const { return busy || filling; }
    // Puts the rest of a large document into the pane before anything else happens, the
    // bar showing how far; nothing while none is going in.
    void finishLoading();
    // Long work shows its progress once it has gone on this long (milliseconds); tests
    // that watch the bar make it show at once.
    void setProgressDelay(int milliseconds) { progressAfter = milliseconds; }
    // Told the path of each file the document was read from or written to (File > Open
    // Recent keeps them), once it was.
    void onFileUsed(std::function<void(const QString &)> tell) { fileUsed = std::move(tell); }

    void NewDocument();
    void OpenDocument();
    // Opens the file at path as Open opens the one its dialog chose, after the same
    // question when the text has changed: from the command line and from drops. Returns
    // whether it opened; a file that cannot be read is shown and changes nothing.
    bool openFile(const QString &path);
    void SaveDocument();
    void saveAs();
    // Writes the document to the file; on success the file becomes its name and the
    // document is clean. A failure is shown and changes nothing.
    bool SaveFile(const QString &fileName);
    // The Yes/No/Cancel prompt for a modified document. No, and Yes with a successful
    // save, leave a new, empty document and return true; Cancel, a cancelled Save dialog
    // and a failed save change nothing and return false: the operation that asked stops.
    bool PromptSaveChanges();
    // Before Open, closing and the end of the desktop session: true when the operation
    // may go on, that is when the document is clean or the prompt let it go on.
    bool maybeSave();

    // Another program changed or removed the document's file since Kelvra read or wrote
    // it: told once for each change. A clean document is offered to be read again; one
    // with unsaved changes is not touched, Save asks before it writes over the file.
    void checkDisk();
    DiskWatch &diskWatch() const { return *disk; }

    // The recovery copy kept while the document has unsaved changes.
    DocumentRecovery &recovery() const { return *recoveryCopy; }
    // Takes up the text of a recovery copy left by a Kelvra that stopped: the document
    // becomes its file (or a new one) with that text, unsaved. The copy goes once this
    // program keeps the text in its own. False, with a message, when it cannot be read.
    bool restoreCopy(const QString &copyFile);

private:
    // The Save and Open dialogs as the document asks for them.
    static FileDialogRequest saveRequest(const QString &initialName);
    static FileDialogRequest openRequest();

    // Reads the file into the document: the second half of Open.
    bool readFile(const QString &path);
    // "Can't open file: " and the path, with why it cannot where Kelvra knows more.
    void showOpenError(const QString &why = QString()) const;

    void contentsChange(int position, int removed, int added);
    // Empties the document: no text, "New Document", clean, the format of new documents.
    void clearDocument();

    // The program's own replacement of the whole text, which changes nothing else.
    // Returns the text the pane holds now (long lines in segments).
    QString loadText(const QString &paneText);
    // Puts the rest of a large document into the pane, in steps, taking the user's input
    // between them (FillGuard), until it is all in.
    void fillPane(LongWork &work);
    // One step of it, for about `budget` milliseconds; ends the fill after the last piece.
    void fillStep(int budget);
    // Hashes the blocks a piece just put into the pane (see PieceIn).
    void hashPiece(int firstBlock, QStringView raw);
    // The document's name becomes fileName and the document is clean; rawText is the
    // text the pane holds now.
    void setCurrentFile(const QString &fileName, QStringView rawText, LongWork *work = nullptr);
    // Hashes every block from the text the pane holds (blocks split by one character).
    void hashBlocks(QStringView blockText, LongWork *work);
    bool blocksUnchanged(int position, int added) const;
    // Writes the document with the hourglass; the format's encoding follows what was used.
    // rawText: the pane's raw text now.
    bool writeDocument(const QString &path, const QString &rawText, QString *error, LongWork *work);
    // Before the document's own file is written: when another program changed it since,
    // the user chooses to write over it (true), to read it again or to do nothing.
    bool mayOverwrite(const QString &path);
    void showWriteError(const QString &error) const;

    QTextDocument *textDocument() const;

    const ImgMap &map;
    DocumentPane pane;
    DocumentRecovery *recoveryCopy = nullptr;
    DiskWatch *disk = nullptr;
    QLabel *namePanel;
    QWidget *window;

    QString documentName;
    Toolkit::Bool16 DocModified = Toolkit::False;
    QString OpenedFileName;
    DocumentFile::Format fileFormat;
    // The bytes of an opened file whose text the pane cannot give back exactly (mixed
    // line breaks): kept until the text first changes, so saving it unchanged keeps them.
    QByteArray untouchedBytes;
    bool hasUntouchedBytes = false;
    bool loading = false;
    // Opening or saving, with the window painting meanwhile.
    bool busy = false;
    // A large document going into the pane, and the work that shows its progress.
    bool filling = false;
    bool finishing = false;
    LongWork *fillWork = nullptr;
    FillGuard *fillGuard = nullptr;
    int progressAfter = 200;
    std::function<void(const QString &)> fileUsed;
};
