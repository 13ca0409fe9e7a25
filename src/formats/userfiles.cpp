#include "formats/userfiles.h"

#include "formats/documentfile.h"
#include "formats/linkfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#include <unistd.h>

namespace UserFiles {

namespace {

// The program folder this run settled on, and its places.
struct Settled
{
    QString programFolder;
    Places places;
};
std::optional<Settled> settled;

// A base folder of the XDG kind, as Qt finds it; a relative value of the variable does
// not count, as the XDG rules say.
QString baseFolder(QStandardPaths::StandardLocation location, const char *fallback)
{
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
        return QDir::cleanPath(folder);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
}

// Whether this user may make files in the folder. Root passes access(), so for root the
// folder's own mode bits decide as well.
bool mayWrite(const QString &path)
{
    const QFileInfo folder(path);
    if (!folder.isDir() || !folder.isWritable() || !folder.isExecutable())
        return false;
    if (::geteuid() != 0)
        return true;
    if (folder.ownerId() == ::geteuid())
        return folder.permission(QFileDevice::WriteOwner);
    if (folder.groupId() == ::getegid())
        return folder.permission(QFileDevice::WriteGroup);
    return folder.permission(QFileDevice::WriteOther);
}

// The folder and every missing one above it; the new ones the user's alone.
void makeOwnFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    QStringList missing;
    for (QString folder = path; !folder.isEmpty() && !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    if (!QDir().mkpath(path))
        return;
    for (const QString &made : missing)
        QFile::setPermissions(
                made, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The user's first list: the program folder's, as far as a reader reads it (its first
// records). A list the user has already, a missing copy or one that is not a regular
// file (a pipe would hold the start up) leave things as they are.
void copyProgramList(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink() || !QFileInfo(from).isFile())
        return;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = source.read(qint64(LinkFile::RecordSlots) * LinkFile::LinkRecLen);
    if (source.error() != QFileDevice::NoError)
        return;
    QString error;
    DocumentFile::writeBytes(to, bytes, &error);
}

} // namespace

Places programFolderPlaces(const QString &programFolder)
{
    const QString links = QStringLiteral("Data/Links.dra");
    return {programFolder.isEmpty() ? links : QDir(programFolder).filePath(links),
            programFolder + QStringLiteral("/Temp"), false};
}

Places userPlaces()
{
    const QString data = baseFolder(QStandardPaths::GenericDataLocation, ".local/share");
    const QString cache = baseFolder(QStandardPaths::GenericCacheLocation, ".cache");
    return {data + QStringLiteral("/kelvra/Links.dra"), cache + QStringLiteral("/kelvra/Temp"),
            true};
}

bool keepsUserFiles(const QString &programFolder)
{
    return mayWrite(QDir(programFolder).filePath(QStringLiteral("Data")));
}

Places settle(const QString &programFolder)
{
    if (programFolder.isEmpty()) {
        settled.reset();
        return programFolderPlaces(programFolder);
    }
    const Places places
            = keepsUserFiles(programFolder) ? programFolderPlaces(programFolder) : userPlaces();
    settled = Settled {programFolder, places};
    if (places.shared) {
        makeOwnFolder(QFileInfo(places.linkFile).path());
        makeOwnFolder(places.tempFolder);
        copyProgramList(programFolderPlaces(programFolder).linkFile, places.linkFile);
    }
    return places;
}

Places forProgramFolder(const QString &programFolder)
{
    if (settled && settled->programFolder == programFolder)
        return settled->places;
    return programFolderPlaces(programFolder);
}

} // namespace UserFiles
