#include "formats/documentfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <memory>

#include <cerrno>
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

// Makes the open file hold exactly bytes, on disk; the system's description when not.
QString overwrite(QFile &file, const QByteArray &bytes)
{
    if (!file.seek(0) || !writeAll(file, bytes) || !file.resize(bytes.size()))
        return file.errorString();
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
    return QString();
}

// A copy of the old bytes beside the file, on disk, for as long as the file is being
// rewritten: what is left if the program or the machine stops half-way. None when the
// folder takes no new file; the bytes in memory are kept in any case.
std::unique_ptr<QTemporaryFile> keepBackup(const QString &path, const QByteArray &old)
{
    auto backup = std::make_unique<QTemporaryFile>(path + QStringLiteral(".kelvra-backup-XXXXXX"));
    if (!backup->open() || !writeAll(*backup, old) || !backup->flush()
        || ::fsync(backup->handle()) != 0)
        return nullptr;
    backup->close();
    return backup;
}

// Rewrites an open file in place, so its links, owner and permissions stay. The old
// bytes are kept in memory and beside the file until the new ones are on disk; a
// failed write puts the old bytes back.
bool writeInPlace(QFile &file, const QByteArray &bytes, QString *error)
{
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    std::unique_ptr<QTemporaryFile> backup = keepBackup(file.fileName(), old);

    const QString problem = overwrite(file, bytes);
    if (problem.isEmpty())
        return true; // the backup goes with its object
    file.unsetError();
    if (overwrite(file, old).isEmpty())
        return fail(error, problem);
    if (!backup)
        return fail(error,
                    problem + QStringLiteral(" The file %1 may be damaged.").arg(file.fileName()));
    backup->setAutoRemove(false);
    return fail(
            error,
            problem
                    + QStringLiteral(" The file %1 may be damaged; its old content is kept in %2.")
                              .arg(file.fileName(), backup->fileName()));
}

} // namespace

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
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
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
    if (!file.commit())
        return fail(error, file.errorString());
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
