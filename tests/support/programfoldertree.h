#pragma once

#include "formats/linkfile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// A program folder as the build lays it out, Data/ and Temp/, whose folders a test may make
// read-only; they get their permissions back before it goes.
class ProgramFolderTree
{
public:
    ProgramFolderTree()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Temp"));
    }
    ~ProgramFolderTree()
    {
        for (const QString &folder : {dir.path(), file(QStringLiteral("Data"))})
            ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    QString path() const { return dir.path(); }
    QString file(const QString &relative) const { return dir.filePath(relative); }
    QString links() const { return file(QStringLiteral("Data/Links.dra")); }
    void makeReadOnly(const QString &relative) const
    {
        QVERIFY(::chmod(QFile::encodeName(file(relative)).constData(), 0555) == 0);
    }

    // Every file and folder below it with its bytes, to see that nothing changed.
    QStringList contents() const
    {
        QStringList entries;
        QDir::Filters filter
                = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        const QDir root(dir.path());
        QStringList pending {dir.path()};
        while (!pending.isEmpty()) {
            const QString folder = pending.takeFirst();
            for (const QFileInfo &entry : QDir(folder).entryInfoList(filter, QDir::Name)) {
                QString line = root.relativeFilePath(entry.filePath());
                if (entry.isDir() && !entry.isSymLink())
                    pending.append(entry.filePath());
                else if (entry.isFile())
                    line += QLatin1Char(' ')
                            + QString::fromLatin1(TestFiles::readBytes(entry.filePath()).toHex());
                entries.append(line);
            }
        }
        return entries;
    }

private:
    QTemporaryDir dir;
};

// The bytes of a saved URL file listing the URLs, as Kelvra writes it.
inline QByteArray savedListBytes(const QStringList &urls)
{
    std::array<QString, 52> urlSlots {};
    std::array<LinkNumValue, 52> nums {};
    for (int slot = 1; slot <= urls.size(); ++slot) {
        urlSlots[slot] = urls.at(slot - 1);
        nums[slot] = LinkNumValue::integer(qint16(slot));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Links.dra"));
    QString error;
    if (!LinkFile::writeRecords(path, urlSlots, nums, &error))
        return QByteArray();
    return TestFiles::readBytes(path);
}
