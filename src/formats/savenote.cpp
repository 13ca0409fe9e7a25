/*
 * Writes, finds and checks the small files that describe a save made in place. A new Entry picks a
 * random name and takes its lock, write() puts the note on disk, and remove() deletes it. For
 * notes left behind, notes() lists the paths, claim() tries the lock of one and read() parses and
 * checks its contents. The note, its lock and a backup in the state folder share one base path and
 * differ only in suffix. Callers must look at isValid() themselves, as write() does not check the
 * lock.
 */
#include "formats/savenote.h"

#include "formats/documentfile.h"
#include "formats/statefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <unistd.h>

namespace SaveNote {

namespace {

const QByteArray Magic = QByteArrayLiteral("Kelvra save under way 1\n");
const QString NoteSuffix = QStringLiteral(".save");
const QString BackupSuffix = QStringLiteral(".backup");
const QString BackupMark = QStringLiteral(".kelvra-backup-");
// A note holds two paths and four figures; anything longer is no note of Kelvra's.
constexpr qint64 MaxNote = 64 * 1024;

QString basePathOf(const QString &notePath)
{
    // Cuts by length without looking at the ending, so it needs a path that ends in NoteSuffix:
    // "ab.save" becomes "ab".
    return notePath.chopped(NoteSuffix.size());
}

std::unique_ptr<QLockFile> lockFor(const QString &notePath, bool *held = nullptr)
{
    auto lock = std::make_unique<QLockFile>(basePathOf(notePath) + QStringLiteral(".lock"));
    // Zero means that age never makes a lock stale, only the end of its process, so a slow save
    // keeps its lock.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // Separates a lock that someone holds from one that could not be made, for instance for want
    // of permission. Both return null.
    if (held)
        *held = lock->error() == QLockFile::LockFailedError;
    return nullptr;
}

bool isSha256(const QByteArray &hex)
{
    // Only lowercase digits match, which is the form QByteArray::toHex() produces.
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{64}$"));
    return form.match(QString::fromLatin1(hex)).hasMatch();
}

} // namespace

QString folder()
{
    return StateFolder::path() + QStringLiteral("/saves");
}

Entry::Entry(QString *error)
{
    const QString where = StateFolder::ensure(QStringLiteral("saves"));
    if (where.isEmpty()) {
        if (error)
            *error = QStringLiteral("The state folder %1 cannot be written")
                             .arg(StateFolder::path());
        return;
    }
    notePath = where + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces)
            + NoteSuffix;
    // No held pointer is passed, so an entry made this way reports heldByOther() as false even
    // when locking fails.
    lock = lockFor(notePath);
    if (!lock && error)
        *error = QStringLiteral("The state folder %1 cannot be written").arg(where);
}

std::unique_ptr<Entry> Entry::claim(const QString &notePath)
{
    // The default constructor is private, which puts it out of reach of std::make_unique. The
    // entry returned is never null, even without a lock, so callers have to test isValid().
    std::unique_ptr<Entry> entry(new Entry());
    entry->notePath = notePath;
    entry->lock = lockFor(notePath, &entry->held);
    return entry;
}

// Defined here because the header only declares QLockFile, and unique_ptr needs the full type to
// delete it. Deleting the lock object also releases the lock.
Entry::~Entry() = default;

QString Entry::backupInStateFolder() const
{
    return basePathOf(notePath) + BackupSuffix;
}

bool Entry::write(const Note &note, QString *error) const
{
    QJsonObject object;
    object.insert(QStringLiteral("document"), note.document);
    object.insert(QStringLiteral("backup"), note.backup);
    object.insert(QStringLiteral("oldSize"), note.oldSize);
    object.insert(QStringLiteral("oldSha256"), QString::fromLatin1(note.oldSha256));
    object.insert(QStringLiteral("newSize"), note.newSize);
    object.insert(QStringLiteral("newSha256"), QString::fromLatin1(note.newSha256));
    const QByteArray bytes = Magic + QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';

    QFile file(notePath);
    // NewOnly refuses a name already in use, and the permissions apply from the moment the file is
    // created. Unbuffered passes the bytes straight to the system, so the fsync() below covers all
    // of them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || !DocumentFile::writeAll(file, bytes)) {
        if (error)
            *error = file.errorString();
        QFile::remove(notePath);
        return false;
    }
    // Two flushes are needed: the first stores the contents, the second the folder's entry for
    // them. Without the second, a power loss could leave the bytes without a name.
    if (::fsync(file.handle()) != 0 || !DocumentFile::syncFolderOf(notePath)) {
        // errno is read before close() and remove(), either of which could overwrite it.
        if (error)
            *error = qt_error_string(errno);
        file.close();
        QFile::remove(notePath);
        return false;
    }
    return true;
}

void Entry::remove() const
{
    QFile::remove(notePath);
}

QStringList notes()
{
    const QDir where(folder());
    QStringList found;
    const QStringList names
            = where.entryList({QLatin1Char('*') + NoteSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        found.append(where.filePath(name));
    return found;
}

void removeStaleLocks()
{
    const QDir where(folder());
    const QString lockSuffix = QStringLiteral(".lock");
    const QStringList names
            = where.entryList({QLatin1Char('*') + lockSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString notePath = where.filePath(name.chopped(lockSuffix.size()) + NoteSuffix);
        // A save that has its lock but has not written its note yet looks the same here. Its lock
        // is held, however, so the claim fails and the lock stays.
        if (!QFileInfo::exists(notePath))
            Entry::claim(notePath); // a stale lock is taken, and goes with its entry
    }
}

std::optional<Note> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxNote
        || file.read(Magic.size()) != Magic)
        return std::nullopt;
    QJsonParseError problem;
    // Reading goes on behind Magic. JSON that is no object gives an empty one, which fails the
    // path check below.
    const QJsonObject object = QJsonDocument::fromJson(file.read(MaxNote), &problem).object();
    if (problem.error != QJsonParseError::NoError)
        return std::nullopt;
    Note note;
    note.document = object.value(QStringLiteral("document")).toString();
    note.backup = object.value(QStringLiteral("backup")).toString();
    // The default of -1 makes a missing or non-integer size fail the check below; a default of 0
    // would pass as the size of an empty file.
    note.oldSize = object.value(QStringLiteral("oldSize")).toInteger(-1);
    note.oldSha256 = object.value(QStringLiteral("oldSha256")).toString().toLatin1();
    note.newSize = object.value(QStringLiteral("newSize")).toInteger(-1);
    note.newSha256 = object.value(QStringLiteral("newSha256")).toString().toLatin1();
    // The old bytes are read back whole into memory, the new ones only hashed as they stand.
    if (!QDir::isAbsolutePath(note.document) || !isBackupName(note.backup) || note.oldSize < 0
        || note.oldSize > DocumentFile::MaxDocumentSize || note.newSize < 0
        || !isSha256(note.oldSha256) || !isSha256(note.newSha256))
        return std::nullopt;
    return note;
}

QString backupBeside(const QString &document)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = document + BackupMark;
    // sizeof counts the closing zero byte, so 63 - 1 = 62 is the exclusive upper bound and the
    // index runs from 0 to 61. Only a name is made; no file is created or looked for.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

bool isBackupName(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    // Inside the notes' folder only the .backup ending counts; a name of the other form is refused
    // there.
    if (info.absolutePath() == QDir::cleanPath(folder()))
        return info.fileName().endsWith(BackupSuffix);
    // The leading dot demands at least one character of a document name:
    // "a.txt.kelvra-backup-Ab3xY9" matches, ".kelvra-backup-Ab3xY9" alone does not.
    static const QRegularExpression beside(QStringLiteral(".\\.kelvra-backup-[0-9A-Za-z]{6}$"));
    return beside.match(info.fileName()).hasMatch();
}

} // namespace SaveNote
