#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

// What a file dialog looks for, which decides the folder it opens in.
enum class FileKind { Document, Picture };

// A file dialog request: the filter is in Kelvra's "Name|pattern|Name|pattern|..." form.
struct FileDialogRequest
{
    QString title;
    QString filter;
    QString defaultExtension;
    QString initialName;
    bool overwritePrompt = false; // save: ask before replacing an existing file
    bool fileMustExist = false; // open: only existing files
    FileKind kind = FileKind::Document;
};

// A chosen path, or the distinct cancel outcome (Toolkit::CancelError).
struct FileDialogResult
{
    QString path;
    bool cancelled = true;
    int error() const;
};

// Everything the font dialog offers.
struct FontChoice
{
    QString family;
    qreal pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    QColor color = Qt::black;
    bool operator==(const FontChoice &) const = default;
};

enum class HelpCommand { Contents, Search, Topic };

struct HelpRequest
{
    QString file;
    HelpCommand command = HelpCommand::Contents;
    int topic = 0;
    bool operator==(const HelpRequest &) const = default;
};

// A window that holds a document: the file dialogs of that window and of the windows it
// owns open in the document's folder.
class DocumentFolder
{
public:
    // The folder of the open document; empty while the document has no file.
    virtual QString documentFolder() const = 0;

protected:
    ~DocumentFolder() = default;
};

// Where the folders last used for documents and pictures are kept between runs: the
// program gives the platform one; without one they are the run's alone.
class FolderMemory
{
public:
    // The folder kept for the kind (empty: none).
    virtual QString folder(FileKind kind) const = 0;
    virtual void keep(FileKind kind, const QString &folder) = 0;

protected:
    ~FolderMemory() = default;
};

// The one door through which Kelvra's code reaches message boxes, common dialogs,
// the shell, help and the mouse pointer. QtPlatform talks to Qt and the desktop;
// ScriptedPlatform answers from a script and records what was asked.
class Platform
{
public:
    virtual ~Platform();

    // text, style (buttons + icon), title -> the button pressed (vbOK, vbYes ...).
    virtual int messageBox(QWidget *parent, const QString &text, int style, const QString &title)
            = 0;
    virtual FileDialogResult openFileDialog(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual FileDialogResult saveFileDialog(QWidget *parent, const FileDialogRequest &request) = 0;
    // nullopt: cancelled.
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<FontChoice> chooseFont(QWidget *parent, const FontChoice &initial) = 0;
    // Shows a dialog modally. The scripted side shows it without blocking and lets the
    // test drive it; callers do nothing after this call that the dialog's own code must do.
    virtual void runModal(QDialog *dialog) = 0;
    // verb "Open" or "Print" on a file or address -> a result code; above 32 is success,
    // 32 or less a failure code of the shell table.
    virtual int shellExecute(QWidget *parent, const QString &verb, const QString &target) = 0;
    // How the program started for the last shell request failed: its name, its exit
    // status and the first line of its error output ("xdg-open exited with status 4:
    // ..."). Empty when that request was accepted, or refused before anything started.
    virtual QString lastShellFailure() const = 0;
    virtual void showHelp(QWidget *parent, const HelpRequest &request) = 0;
    // About box with Kelvra's extra text and icon; false when it cannot be shown.
    virtual bool showAbout(QWidget *parent, const QString &extraText) = 0;
    // The application-wide mouse pointer (vbDefault, vbHourglass ...).
    virtual void setMousePointer(int pointer) = 0;
    virtual int mousePointer() const = 0;

    // Splits "Name|pattern|Name|pattern|" into Qt's "Name (patterns);;..." filter list.
    // "*.*" stands for every file, also one whose name has no dot.
    static QStringList qtFilters(const QString &filter);

    // Where a file dialog opens: where the user works, never in the program folder that
    // is the process's current folder. A full initial name opens in its own folder.
    // Documents: the document's folder, else the folder last used for a document in this
    // run, else home. Pictures: the folder of the last picture, else the document's
    // folder, else home. The document is the one of the asking window or its owners.
    QString startFolder(QWidget *parent, const FileDialogRequest &request) const;
    // The last folders start as the memory keeps them (an earlier run's), and every
    // folder chosen from now on is kept there too. nullptr: the run's alone again.
    void keepFoldersIn(FolderMemory *memory);

protected:
    // A file chosen in a dialog: its folder becomes the last used one of its kind.
    void rememberFolder(const FileDialogRequest &request, const QString &chosenPath);

private:
    QString lastDocumentFolder;
    QString lastPictureFolder;
    FolderMemory *folderMemory = nullptr;
};

// The platform the application runs on; tests install a ScriptedPlatform.
Platform &platform();
void setPlatform(Platform *platform);
