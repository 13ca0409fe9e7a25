#pragma once

#include "model/imgmap.h"

#include <QDir>
#include <QTemporaryDir>

// A fresh program folder for one test: Data/ and Temp/ inside a temporary directory,
// recorded as the ImgMap's program folder.
class TestProgramFolder
{
public:
    explicit TestProgramFolder(ImgMap &map)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Temp"));
        map.setProgramFolder(dir.path());
    }
    QString path() const { return dir.path(); }
    QString file(const QString &relative) const { return dir.filePath(relative); }

private:
    QTemporaryDir dir;
};
