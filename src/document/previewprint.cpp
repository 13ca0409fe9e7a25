#include "document/previewprint.h"

#include "document/mainwindowdocument.h"
#include "formats/userfiles.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/shellopen.h"
#include "platform/toolkit.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Toolkit;

namespace PreviewPrint {

namespace {

QString suffix(TempKind kind)
{
    return kind == TempKind::Print ? QStringLiteral("_Temp.txt") : QStringLiteral("_Temp.html");
}

QString verb(TempKind kind)
{
    return kind == TempKind::Print ? QStringLiteral("Print") : QStringLiteral("Open");
}

// The empty-document check and the hand-over shared by both commands.
void run(TempKind kind, const DocumentCopy &document, QWidget *window, const QString &emptyText)
{
    if (document.text.isEmpty()) {
        platform().messageBox(window, emptyText, vbOKOnly | vbInformation, AppInfo::title());
        return;
    }
    platform().setMousePointer(vbHourglass);
    WriteTempCopy(kind, document, window);
}

// Opens the copy's own name for writing when it is free, or holds a regular file of the
// user's own with no other name; never through a symbolic link. False when the name is
// taken by anything else or nothing can be made there.
bool openOwnName(QFile &file, const QString &path)
{
    file.setFileName(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return true;
    // No blocking on a FIFO put there, no terminal taken over.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()
        || status.st_nlink != 1 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle);
}

// A name taken by something else: a fresh one beside it, made only if it did not exist,
// the suffix kept so the browser and the printer still know the kind of file:
// index_Temp.html gives index_Temp-k3J9aQ.html.
bool openFreshName(QTemporaryFile &file, const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    file.setFileTemplate(path.left(dot) + QStringLiteral("-XXXXXX") + path.mid(dot));
    file.setAutoRemove(false);
    return file.open();
}

// Writes the copy at path, or under a fresh name when path is taken; the name that was
// used (path when nothing could be made), and the system's description of a failure.
QString writeCopy(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile own;
    QTemporaryFile fresh;
    QFileDevice *file = &own;
    QString used = path;
    if (!openOwnName(own, path)) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            *error = own.errorString(); // nothing there, and nothing can be made there
            return path;
        }
        if (!openFreshName(fresh, path)) {
            *error = fresh.errorString();
            return path;
        }
        file = &fresh;
        used = fresh.fileName();
    }
    if (!DocumentFile::writeAll(*file, bytes))
        *error = file->errorString();
    file->close();
    return used;
}

} // namespace

QString tempCopyPath(TempKind kind, const QString &name, const QString &programFolder)
{
    if (MainWindowDocument::isNewName(name)) {
        const QString file = kind == TempKind::Print ? QStringLiteral("Temp001.txt")
                                                     : QStringLiteral("Temp001.html");
        return UserFiles::forProgramFolder(programFolder).tempFolder + QLatin1Char('/') + file;
    }
    // The document's own folder, and its file name up to the first ".": dots in folder
    // names do not count.
    const qsizetype fileStart = name.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = name.indexOf(QLatin1Char('.'), fileStart);
    return (dot < 0 ? name : name.left(dot)) + suffix(kind);
}

void WriteTempCopy(TempKind kind, const DocumentCopy &document, QWidget *window)
{
    platform().setMousePointer(vbHourglass);
    QString error;
    const QString path
            = writeCopy(tempCopyPath(kind, document.name, document.programFolder),
                        AnsiText::encode(document.text, document.format.encoding), &error);
    platform().setMousePointer(vbDefault);
    if (!error.isEmpty())
        platform().messageBox(window, error, vbOKOnly | vbExclamation, AppInfo::title());
    ShellOpen(window, path, verb(kind));
}

void PrintDocument(const DocumentCopy &document, QWidget *window)
{
    run(TempKind::Print, document, window,
        QStringLiteral("There is no contents to print in the current document!"));
}

void PreviewDocument(const DocumentCopy &document, QWidget *window)
{
    run(TempKind::Preview, document, window,
        QStringLiteral("There is no contents to display in the current document!"));
}

} // namespace PreviewPrint
