#include "document/diskwatch.h"

#include <QFileInfo>

namespace {

// Another program's save may take several writes; the notice waits for them to settle.
constexpr int SettleMilliseconds = 250;

} // namespace

DiskWatch::DiskWatch(QObject *parent)
    : QObject(parent)
{
    settle.setSingleShot(true);
    settle.setInterval(SettleMilliseconds);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::fileNotice);
    connect(&settle, &QTimer::timeout, this, [this] {
        // A file replaced by a new one (a rename over it) is watched again under its name.
        if (!watched.isEmpty() && !watcher.files().contains(watched) && QFileInfo::exists(watched))
            watcher.addPath(watched);
        if (noticed && changedOnDisk())
            noticed();
    });
}

void DiskWatch::know(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    watched = absolute;
    known = DocumentFile::stampOf(absolute);
    reported = known;
    if (known.exists)
        watcher.addPath(absolute);
}

void DiskWatch::forget()
{
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    watched.clear();
    known = reported = DocumentFile::DiskStamp();
    settle.stop();
}

bool DiskWatch::changedOnDisk() const
{
    return !watched.isEmpty() && DocumentFile::stampOf(watched) != known;
}

bool DiskWatch::removed() const
{
    return !watched.isEmpty() && !DocumentFile::stampOf(watched).exists;
}

bool DiskWatch::reportOnce()
{
    const DocumentFile::DiskStamp now = DocumentFile::stampOf(watched);
    if (now == reported)
        return false;
    reported = now;
    return true;
}

void DiskWatch::fileNotice()
{
    settle.start();
}
