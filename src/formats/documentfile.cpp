#include "formats/documentfile.h"

#include "formats/savenote.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

bool endsLine(QChar ch)
{
    switch (ch.unicode()) {
    case u'\r':
    case u'\n':
    case 0x2029: // paragraph separator
    case 0xFDD0: // the pane's frame markers
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

bool fail(QString *error, const QString &problem)
{
    if (error)
        *error = problem;
    return false;
}

// Whether a new file put in place of this one would change what it is: another name
// shares it (a hard link), or it belongs to another user or group than a file made now.
bool replacingChangesIdentity(const struct stat &status)
{
    return status.st_nlink > 1 || status.st_uid != ::geteuid() || status.st_gid != ::getegid();
}

bool openInPlace(QFile &file)
{
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
}

constexpr qint64 MB = 1024 * 1024;

QString limitText()
{
    return QStringLiteral("%1 MB").arg(MaxDocumentSize / MB);
}

// A size over the limit as a user reads it: "512 MB", "3 GB", "3.5 GB"; never a figure
// that looks like the limit or less.
QString sizeText(qint64 bytes)
{
    constexpr qint64 GB = 1024 * MB;
    if (bytes >= GB) {
        QString figure = QString::number(double(bytes) / GB, 'f', 1);
        if (figure.endsWith(QStringLiteral(".0")))
            figure.chop(2);
        return figure + QStringLiteral(" GB");
    }
    const qint64 megabytes = (bytes + MB / 2) / MB;
    if (megabytes <= MaxDocumentSize / MB)
        return QStringLiteral("more than ") + limitText();
    return QStringLiteral("%1 MB").arg(megabytes);
}

QString tooBigMessage(qint64 size)
{
    return QStringLiteral("The file is %1; Kelvra opens documents of up to %2.")
            .arg(sizeText(size), limitText());
}

QString givesMoreMessage()
{
    return QStringLiteral("The file gives more than %1; Kelvra opens documents of up to %1.")
            .arg(limitText());
}

enum class Bounded { Whole, OverLimit, Failed };

// Reads the rest of an open file into bytes, keeping no more than limit bytes and reading
// at most 16 KB past them. A file of the size the system tells is read in one go into a
// buffer of that size; a file that gives more (one that grows meanwhile, or a file of the
// system's that tells the size 0) is read on up to the limit.
Bounded readUpTo(QFile &file, qint64 limit, QByteArray *bytes)
{
    const qint64 told = file.size() - file.pos();
    if (told > limit)
        return Bounded::OverLimit;
    QByteArray buffer(qMax<qint64>(told, 0), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            // Some files of the system's take only reads of whole records: 16 KB is many.
            char probe[16 * 1024];
            const qint64 got = file.read(probe, qint64(sizeof probe));
            if (got < 0)
                return Bounded::Failed;
            if (got == 0)
                break;
            if (filled + got > limit)
                return Bounded::OverLimit;
            if (buffer.size() < limit) {
                // Room up to the limit is reserved, not used: only what is read takes memory.
                buffer.reserve(limit);
                buffer.resize(limit);
            }
            memcpy(buffer.data() + filled, probe, size_t(got));
            filled += got;
            continue;
        }
        const qint64 got = file.read(buffer.data() + filled, buffer.size() - filled);
        if (got < 0)
            return Bounded::Failed;
        if (got == 0)
            break;
        filled += got;
    }
    const bool reserved = buffer.size() > told;
    buffer.truncate(filled);
    if (reserved)
        buffer.squeeze();
    *bytes = std::move(buffer);
    return Bounded::Whole;
}

QByteArray sha256Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Whether the file at path holds exactly size bytes whose SHA-256 is sha256; it is read
// only when its size is that.
bool holds(const QString &path, qint64 size, const QByteArray &sha256)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() != size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(MB, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
        if (total > size)
            return false;
        hash.addData(QByteArrayView(buffer.constData(), got));
    }
    return total == size && hash.result().toHex() == sha256;
}

// Makes the open file hold exactly bytes, on disk; the system's description when not.
QString overwrite(QFile &file, const QByteArray &bytes)
{
    if (!file.seek(0) || !writeAll(file, bytes) || !file.resize(bytes.size()))
        return file.errorString();
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
    return QString();
}

// The copy of the old bytes kept while a file is rewritten in place: a new file under its
// own name, readable by the user alone.
class Backup
{
public:
    bool open(const QString &path, QString *error)
    {
        file.setFileName(path);
        if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
        *error = file.errorString();
        return false;
    }
    QString path() const { return file.fileName(); }

    // Writes the old bytes and puts them and the backup's name on disk.
    bool fill(const QByteArray &old, QString *error)
    {
        if (!writeAll(file, old)) {
            *error = file.errorString();
            return false;
        }
        if (::fsync(file.handle()) != 0 || !syncFolderOf(file.fileName())) {
            *error = qt_error_string(errno);
            return false;
        }
        file.close();
        return true;
    }

    void remove()
    {
        file.close();
        file.remove();
    }

private:
    QFile file;
};

// Rewrites an open file in place, so its links, owner and permissions stay. The old bytes
// are kept in memory and in a named backup, and a note of the save is kept in the state
// folder, until the new bytes are on disk; a failed write puts the old bytes back.
bool writeInPlace(QFile &file, const QByteArray &bytes, QString *error)
{
    const QString document = QFileInfo(file.fileName()).absoluteFilePath();
    QByteArray old;
    switch (readUpTo(file, MaxDocumentSize, &old)) {
    case Bounded::Failed:
        return fail(error, file.errorString());
    case Bounded::OverLimit:
        return fail(error,
                    QStringLiteral("The file %1 on disk is larger than %2, the most Kelvra keeps "
                                   "aside while it rewrites a file; it is left as it is.")
                            .arg(document, limitText()));
    case Bounded::Whole:
        break;
    }

    QString problem;
    const auto leftAsItIs = [&](const QString &what) {
        return fail(
                error,
                QStringLiteral("%1%2. The file %3 is left as it is.").arg(what, problem, document));
    };
    SaveNote::Entry entry(&problem);
    if (!entry.isValid())
        return leftAsItIs(QString());
    // The note names the backup before the backup exists, so that a stop at any point
    // leaves no file the next start does not know of. The backup goes beside the document,
    // or into the state folder where the document's folder takes no new file.
    SaveNote::Note note {document, QString(), old.size(), QByteArray(), bytes.size(), QByteArray()};
    {
        // Two hashes of up to 256 MB each take a while: each on a thread of its own.
        const std::unique_ptr<QThread> hashing(
                QThread::create([&] { note.newSha256 = sha256Of(bytes); }));
        hashing->start();
        note.oldSha256 = sha256Of(old);
        hashing->wait();
    }
    Backup backup;
    bool beside = true;
    for (int attempt = 1;; ++attempt) {
        note.backup = beside ? SaveNote::backupBeside(document) : entry.backupInStateFolder();
        if (!entry.write(note, &problem))
            return leftAsItIs(QStringLiteral("No note of the save could be kept: "));
        if (backup.open(note.backup, &problem))
            break;
        entry.remove();
        if (!beside)
            return leftAsItIs(QStringLiteral("No backup of the file could be kept: "));
        beside = QFileInfo::exists(note.backup) && attempt < 8; // the name was taken
    }
    if (!backup.fill(old, &problem)) {
        backup.remove();
        entry.remove();
        return leftAsItIs(QStringLiteral("No backup of the file could be kept: "));
    }

    problem = overwrite(file, bytes);
    if (problem.isEmpty()) {
        backup.remove();
        entry.remove();
        return true;
    }
    file.unsetError();
    if (overwrite(file, old).isEmpty()) {
        backup.remove();
        entry.remove();
        return fail(error, problem);
    }
    // Backup and note stay, so that the next start offers the old bytes back too.
    return fail(
            error,
            problem
                    + QStringLiteral(" The file %1 may be damaged; its old content is kept in %2.")
                              .arg(document, backup.path()));
}

} // namespace

DiskStamp stampOf(const QString &path)
{
    DiskStamp stamp;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

QList<InterruptedSave> interruptedSaves()
{
    QList<InterruptedSave> found;
    SaveNote::removeStaleLocks();
    for (const QString &notePath : SaveNote::notes()) {
        const std::unique_ptr<SaveNote::Entry> entry = SaveNote::Entry::claim(notePath);
        if (!entry->isValid())
            continue; // a save under way
        const std::optional<SaveNote::Note> note = SaveNote::read(notePath);
        const QFileInfo backup(note ? note->backup : QString());
        if (!note || !backup.isFile() || backup.isSymLink()) {
            entry->remove();
            continue;
        }
        InterruptedSave save {note->document, note->backup, false, notePath};
        if (!QFileInfo::exists(note->document)) {
            save.documentMissing = true;
        } else if (holds(note->document, note->newSize, note->newSha256)
                   || holds(note->document, note->oldSize, note->oldSha256)) {
            QFile::remove(note->backup);
            entry->remove();
            continue;
        }
        found.append(save);
    }
    return found;
}

bool restoreInterruptedSave(const InterruptedSave &save, QString *error)
{
    const std::unique_ptr<SaveNote::Entry> entry = SaveNote::Entry::claim(save.note);
    if (entry->heldByOther())
        return fail(error, QStringLiteral("Another Kelvra is saving %1 now.").arg(save.document));
    if (!entry->isValid())
        return fail(
                error,
                QStringLiteral("The state folder %1 cannot be written.").arg(SaveNote::folder()));
    const std::optional<SaveNote::Note> note = SaveNote::read(save.note);
    if (!note)
        return fail(error,
                    QStringLiteral("The note %1 of the save cannot be read.").arg(save.note));
    QFile backup(note->backup);
    QByteArray old;
    if (QFileInfo(note->backup).isSymLink()
        || !backup.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || readUpTo(backup, note->oldSize, &old) != Bounded::Whole || old.size() != note->oldSize
        || sha256Of(old) != note->oldSha256)
        return fail(error,
                    QStringLiteral("The backup %1 does not hold the old content of %2 whole; "
                                   "both are left as they are.")
                            .arg(note->backup, note->document));
    backup.close();
    if (!writeBytes(note->document, old, error))
        return false;
    QFile::remove(note->backup);
    entry->remove();
    return true;
}

void discardInterruptedSave(const InterruptedSave &save)
{
    const std::unique_ptr<SaveNote::Entry> entry = SaveNote::Entry::claim(save.note);
    if (!entry->isValid())
        return;
    if (const std::optional<SaveNote::Note> note = SaveNote::read(save.note))
        QFile::remove(note->backup);
    entry->remove();
}

bool syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    const int problem = errno;
    ::close(handle);
    errno = problem;
    return synced;
}

bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

QString detectLineBreak(const QString &text)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    for (const QChar *at = begin; at != end; ++at) {
        if (*at == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (*at == QLatin1Char('\r')) {
            if (at + 1 != end && at[1] == QLatin1Char('\n'))
                return QStringLiteral("\r\n");
            return QStringLiteral("\r");
        }
    }
    return QStringLiteral("\r\n");
}

bool usesOnly(const QString &text, const QString &lineBreak)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const bool crlf = lineBreak == QStringLiteral("\r\n");
    for (const QChar *at = begin; at != end; ++at) {
        if (!endsLine(*at))
            continue;
        if (crlf) {
            if (*at != QLatin1Char('\r') || at + 1 == end || at[1] != QLatin1Char('\n'))
                return false;
            ++at;
        } else if (*at != lineBreak.at(0)) {
            return false;
        }
    }
    return true;
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    if (file.size() > MaxDocumentSize) {
        result.tooBig = true;
        result.error = tooBigMessage(file.size());
        return result;
    }
    QByteArray bytes;
    switch (readUpTo(file, MaxDocumentSize, &bytes)) {
    case Bounded::Failed:
        result.error = file.errorString();
        return result;
    case Bounded::OverLimit:
        result.tooBig = true;
        result.error = givesMoreMessage();
        return result;
    case Bounded::Whole:
        break;
    }
    AnsiText::Decoded decoded = AnsiText::decode(bytes);
    result.ok = true;
    result.format.encoding = decoded.encoding;
    result.format.lineBreak = detectLineBreak(decoded.text);
    result.uniformLineBreaks = usesOnly(decoded.text, result.format.lineBreak);
    result.text = std::move(decoded.text);
    result.bytes = std::move(bytes);
    return result;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    struct stat status = {};
    const bool existing
            = ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
    // A file that a replacement would no longer be is written where it is, when it can be
    // read and written; otherwise it is replaced, as any other file.
    bool triedInPlace = false;
    if (existing && replacingChangesIdentity(status)) {
        triedInPlace = true;
        QFile file(path);
        if (openInPlace(file))
            return writeInPlace(file, bytes, error);
    }

    // Unbuffered, so a write the system cuts short (a full disk, a size limit) is seen
    // here: a buffered QSaveFile can commit a truncated file as if all went well.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The folder takes no new file; the file itself may still be writable.
        if (existing && !triedInPlace) {
            QFile inPlace(path);
            if (openInPlace(inPlace))
                return writeInPlace(inPlace, bytes, error);
        }
        return fail(error, file.errorString());
    }
    if (!writeAll(file, bytes)) {
        const QString problem = file.errorString();
        file.cancelWriting();
        return fail(error, problem);
    }
    // The bytes are on disk before they replace the old ones, and a flush that fails fails
    // the save: QSaveFile's own flush in commit() lets a failure pass.
    if (::fsync(file.handle()) != 0) {
        const QString problem = qt_error_string(errno);
        file.cancelWriting();
        return fail(error, problem);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    // QSaveFile leaves the folder unflushed: without this a power loss could bring back
    // the old file, or none. The new file stands in the old one's place either way, so a
    // folder that cannot be flushed undoes nothing.
    const QString written = QFileInfo(path).canonicalFilePath();
    syncFolderOf(written.isEmpty() ? path : written);
    return true;
}

bool write(const QString &path, const QString &text, const Format &format, QString *error,
           AnsiText::Encoding *used)
{
    AnsiText::Encoding encoding = format.encoding;
    if (!writeBytes(path, AnsiText::encode(text, format.encoding, &encoding), error))
        return false;
    if (used)
        *used = encoding;
    return true;
}

} // namespace DocumentFile
