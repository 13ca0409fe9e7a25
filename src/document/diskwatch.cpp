#include "document/diskwatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

DiskWatch::Stamp DiskWatch::stampOf(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

void DiskWatch::know(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    watched = absolute;
    known = stampOf(absolute);
    reported = known;
    if (known.exists)
        watcher.addPath(absolute);
}

void DiskWatch::forget()
{
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    watched.clear();
    known = reported = Stamp();
    settle.stop();
}

bool DiskWatch::changedOnDisk() const
{
    return !watched.isEmpty() && !(stampOf(watched) == known);
}

bool DiskWatch::removed() const
{
    return !watched.isEmpty() && !stampOf(watched).exists;
}

bool DiskWatch::reportOnce()
{
    const Stamp now = stampOf(watched);
    if (now == reported)
        return false;
    reported = now;
    return true;
}

void DiskWatch::fileNotice()
{
    settle.start();
}
