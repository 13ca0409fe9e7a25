#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// The small files a test compares with, kept in its folder's data/ in the source tree and
// read as they stand (no line-end conversion). Each test program is built with
// KELVRA_TEST_DATA naming its own data folder.
namespace TestData {

inline QString path(const QString &name)
{
    return QStringLiteral(KELVRA_TEST_DATA "/") + name;
}

// The file's bytes, or nothing when it cannot be read; check the result with
// QVERIFY2(bytes, qPrintable(TestData::path(name))) so the failure names the file.
inline std::optional<QByteArray> read(const QString &name)
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace TestData
