#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

// Files as a test sees them, read and written plainly, apart from the code under test.
namespace TestFiles {

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline struct stat statusOf(const QString &path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The files in a folder, hidden ones too, sorted by name.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Lines numbered from 1, each naming its version ("old", "NEW"), all of one width: where
// a torn file's old and new bytes meet shows in its lines.
inline QByteArray numberedLines(int count, const char *version)
{
    QByteArray bytes;
    const QByteArray tail = QByteArray(" <P>") + version + " line of the page</P>\r\n";
    bytes.reserve(qsizetype(count) * (9 + tail.size()));
    for (int line = 1; line <= count; ++line)
        bytes += QByteArray::number(line).rightJustified(9, '0') + tail;
    return bytes;
}

// For a child process about to save: the system stops it with SIGXFSZ as soon as it
// writes past limit bytes of any file, and it leaves no core file behind.
inline void stopWritingPast(rlim_t limit)
{
    const rlimit noCore {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit size {};
    ::getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &size);
}

} // namespace TestFiles
