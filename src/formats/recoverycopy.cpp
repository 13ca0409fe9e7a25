/*
 * Keeps unsaved text in randomly named files and finds those whose program has ended. A Slot locks
 * a file beside its copy before anything is written, and orphans() tries the same locks to tell
 * abandoned copies from those in use. A copy is a fixed first line, one line of JSON and then the
 * text; orphans() stops after the JSON, while read() goes on to the text. Copy and lock share a
 * base name, so the naming must stay the same for both sides.
 */
#include "formats/recoverycopy.h"

#include "formats/statefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace RecoveryCopy {

namespace {

const QByteArray Magic = QByteArrayLiteral("Kelvra recovery copy 1\n");
const QString Subfolder = QStringLiteral("recovery");
const QString Suffix = QStringLiteral(".recovery");
// The header line is short; anything longer is no copy of Kelvra's.
constexpr qint64 MaxHeader = 64 * 1024;
// A copy holds at most a document Kelvra opens, plus its header.
constexpr qint64 MaxCopy = DocumentFile::MaxDocumentSize + MaxHeader;

QString folder()
{
    return StateFolder::ensure(Subfolder);
}

QString lockPathOf(const QString &copyPath)
{
    // Cuts by length alone, so the path must end in Suffix: "x.recovery" gives "x.lock".
    QString base = copyPath;
    base.chop(Suffix.size());
    return base + QStringLiteral(".lock");
}

QString encodingName(AnsiText::Encoding encoding)
{
    return encoding == AnsiText::Encoding::Windows1252 ? QStringLiteral("windows-1252")
                                                       : QStringLiteral("utf-8");
}

QByteArray header(const QString &document, const DocumentFile::Format &format)
{
    QJsonObject object;
    object.insert(QStringLiteral("document"), document);
    object.insert(QStringLiteral("encoding"), encodingName(format.encoding));
    object.insert(QStringLiteral("lineBreak"), format.lineBreak);
    object.insert(QStringLiteral("written"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // Compact JSON contains no raw line break, as one inside a string is escaped. The first
    // newline after Magic therefore ends the header, even when lineBreak or the file name holds
    // one.
    return Magic + QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Reads the header of an open copy; the file stands right behind it afterwards.
std::optional<Copy> readHeader(QFile &file)
{
    if (file.read(Magic.size()) != Magic)
        return std::nullopt;
    // The limit bounds the memory used. A line that is too long or was cut off lacks its newline
    // and is refused.
    const QByteArray line = file.readLine(MaxHeader);
    if (!line.endsWith('\n'))
        return std::nullopt;
    QJsonParseError problem;
    const QJsonObject object = QJsonDocument::fromJson(line, &problem).object();
    if (problem.error != QJsonParseError::NoError)
        return std::nullopt;
    Copy copy;
    copy.file = file.fileName();
    copy.document = object.value(QStringLiteral("document")).toString();
    // A missing or unknown name counts as UTF-8.
    copy.format.encoding = object.value(QStringLiteral("encoding")).toString()
                    == QStringLiteral("windows-1252")
            ? AnsiText::Encoding::Windows1252
            : AnsiText::Encoding::Utf8;
    // Other values are ignored and leave the line break that Format starts with.
    const QString lineBreak = object.value(QStringLiteral("lineBreak")).toString();
    if (lineBreak == QStringLiteral("\n") || lineBreak == QStringLiteral("\r"))
        copy.format.lineBreak = lineBreak;
    copy.written = QDateTime::fromString(object.value(QStringLiteral("written")).toString(),
                                         Qt::ISODateWithMs);
    // The time is required because orphans() sorts by it and isNewerThanDocument() compares it.
    // JSON that is not an object also fails here, since all its values come out empty.
    if (!copy.written.isValid())
        return std::nullopt;
    return copy;
}

bool openCopy(QFile &file, QString *error)
{
    // Type and size are tested before opening, so a folder or an oversized file is refused without
    // reading a byte.
    const QFileInfo info(file.fileName());
    if (!info.isFile() || info.size() > MaxCopy) {
        if (error)
            *error = QStringLiteral("It is no recovery copy of Kelvra's.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

Slot::Slot()
{
    const QString where = folder();
    // copyPath stays empty, which makes the slot invalid: write() then fails and remove() does
    // nothing.
    if (where.isEmpty())
        return;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    copyPath = where + QLatin1Char('/') + id + Suffix;
    lock = std::make_unique<QLockFile>(lockPathOf(copyPath));
    // Zero turns off expiry by age, so only a lock whose process is gone counts as stale. With
    // QLockFile's default of 30 seconds, a program running longer could lose its lock to another.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        lock.reset();
        // isValid() looks at the path alone, so it has to be cleared along with the lock.
        copyPath.clear();
    }
}

Slot::~Slot()
{
    // Runs before the members are destroyed, so the copy is deleted while the lock is still held
    // and no other program can take it for an orphan.
    remove();
}

bool Slot::isValid() const
{
    return !copyPath.isEmpty();
}

bool Slot::write(const QString &document, const DocumentFile::Format &format, const QString &text,
                 QString *error) const
{
    if (!isValid()) {
        if (error)
            *error = QStringLiteral("The state folder %1 cannot be written.").arg(StateFolder::path());
        return false;
    }
    // The steps run in order and stop at the first failure. Bytes go to a temporary file that
    // replaces the copy only at commit(), so a failure before that leaves the previous copy as it
    // was.
    QSaveFile file(copyPath);
    // The copy is the user's unsaved text: nobody else may read it, not even for a moment.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || !DocumentFile::writeAll(file, header(document, format))
        || !DocumentFile::writeAll(file, text.toUtf8()) || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void Slot::remove() const
{
    if (isValid())
        QFile::remove(copyPath);
}

QList<Copy> orphans()
{
    const QString where = StateFolder::path() + QLatin1Char('/') + Subfolder;
    QList<Copy> found;
    // A missing folder gives an empty list, not an error.
    const QFileInfoList entries = QDir(where).entryInfoList({QLatin1Char('*') + Suffix},
                                                            QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // A living program holds its copy's lock; the lock of one that stopped is stale.
        QLockFile lock(lockPathOf(entry.filePath()));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QFile file(entry.filePath());
        if (!openCopy(file, nullptr))
            continue;
        // Only the header is read, so listing large copies stays cheap; text remains empty.
        if (std::optional<Copy> copy = readHeader(file))
            found.append(*copy);
    }
    std::sort(found.begin(), found.end(),
              [](const Copy &a, const Copy &b) { return a.written > b.written; });
    return found;
}

std::optional<Copy> read(const QString &path, QString *error)
{
    QFile file(path);
    if (!openCopy(file, error))
        return std::nullopt;
    std::optional<Copy> copy = readHeader(file);
    if (!copy) {
        if (error)
            *error = QStringLiteral("It is no recovery copy of Kelvra's.");
        return std::nullopt;
    }
    // Continues right behind the header, where readHeader() left the file. The bound holds even if
    // the file has grown since its size was checked.
    const QByteArray bytes = file.read(MaxCopy);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // The text is UTF-8 whatever format.encoding says; that field describes the document, not the
    // copy.
    copy->text = QString::fromUtf8(bytes);
    return copy;
}

bool isNewerThanDocument(const Copy &copy)
{
    if (copy.document.isEmpty())
        return true;
    const QFileInfo document(copy.document);
    // Equal times count as not newer. QDateTime compares moments, so the UTC time of the copy and
    // the file's local time need no conversion.
    return !document.exists() || copy.written > document.lastModified();
}

void discard(const Copy &copy)
{
    // The copy goes first: if the program stops in between, only a lock file remains, and
    // orphans() does not list those.
    QFile::remove(copy.file);
    QFile::remove(lockPathOf(copy.file));
}

} // namespace RecoveryCopy
