#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the input bytes as a file in a folder of the run's own
// (Kelvra's readers take paths), and the check that turns a broken promise into a crash
// libFuzzer keeps the input of.
namespace FuzzSupport {

inline QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString path(const QString &name)
{
    return folder().filePath(name);
}

inline QString write(const QString &name, const uint8_t *data, size_t size)
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(file));
        std::abort();
    }
    return file;
}

inline QByteArray read(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

inline void check(bool holds, const char *promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

} // namespace FuzzSupport
