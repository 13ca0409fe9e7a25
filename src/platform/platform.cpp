/*
 * Holds what the platform implementations share: turning filters into Qt's form, choosing the
 * folder a file dialog opens in, and giving access to the one current platform. A dialog asks
 * startFolder before it opens and passes the chosen path to rememberFolder, so the next dialog of
 * that kind can start there. The last folders live in the object and, once keepFoldersIn has been
 * called with a memory, are written there too.
 */
#include "platform/platform.h"

#include "platform/qtplatform.h"
#include "platform/toolkit.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

// Not owned: whoever installs a platform keeps it alive while it is in use. Null until one is set
// or first asked for.
Platform *currentPlatform = nullptr;

// The document of the asking window, or of the first of its owners that holds one.
QString documentFolderOf(QWidget *parent)
{
    for (QWidget *window = parent ? parent->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        // A sideways cast: QWidget and DocumentFolder are unrelated, so it succeeds for a window
        // class that inherits both. The first holder ends the climb, even when its folder is
        // empty.
        if (const auto *holder = dynamic_cast<const DocumentFolder *>(window))
            return holder->documentFolder();
    }
    return QString();
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

Platform::~Platform() = default;

int FileDialogResult::error() const
{
    return cancelled ? Toolkit::CancelError : 0;
}

QStringList Platform::qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns come in pairs. A closing "|" leaves an unpaired empty piece, which the
    // bound drops: "JPG Files(*.jpg)|*.jpg|" splits into three pieces and yields one entry, "JPG
    // Files(*.jpg) (*.jpg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty())
            continue;
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                        + QLatin1Char(')');
    }
    return filters;
}

QString Platform::startFolder(QWidget *parent, const FileDialogRequest &request) const
{
    const QFileInfo initial(request.initialName);
    // A relative name is passed over here, as it would resolve against the process's current
    // folder.
    if (!request.initialName.isEmpty() && initial.isAbsolute() && isFolder(initial.absolutePath()))
        return initial.absolutePath();

    const QString document = documentFolderOf(parent);
    const QStringList candidates = request.kind == FileKind::Picture
            ? QStringList {lastPictureFolder, document}
            : QStringList {document, lastDocumentFolder};
    // An empty or vanished folder falls through to the next candidate.
    for (const QString &folder : candidates) {
        if (isFolder(folder))
            return QDir(folder).absolutePath();
    }
    return QDir::homePath();
}

void Platform::rememberFolder(const FileDialogRequest &request, const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    const QString folder = QFileInfo(chosenPath).absolutePath();
    if (request.kind == FileKind::Picture)
        lastPictureFolder = folder;
    else
        lastDocumentFolder = folder;
    if (folderMemory)
        folderMemory->keep(request.kind, folder);
}

void Platform::keepFoldersIn(FolderMemory *memory)
{
    // Null only stops the storing; folders already loaded stay for this run. The memory is not
    // owned and must outlive its use here.
    folderMemory = memory;
    if (!memory)
        return;
    // A folder no longer there is passed over when a dialog opens, as any last folder is.
    for (const FileKind kind : {FileKind::Document, FileKind::Picture}) {
        const QString kept = memory->folder(kind);
        if (kept.isEmpty())
            continue;
        (kind == FileKind::Picture ? lastPictureFolder : lastDocumentFolder) = kept;
    }
}

Platform &platform()
{
    if (!currentPlatform) {
        // Built only if nothing was installed before the first call; after setPlatform(nullptr)
        // the same object serves again.
        static QtPlatform qtPlatform;
        currentPlatform = &qtPlatform;
    }
    return *currentPlatform;
}

void setPlatform(Platform *platform)
{
    currentPlatform = platform;
}
