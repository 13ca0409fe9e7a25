#pragma once

#include "formats/documentfile.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>

// Watches the document's file for other programs' changes. Kelvra knows the file as it
// last read or wrote it; a change on disk since then is reported once (noticed()) by the
// file system's notice, a moment after the other program's last write, and can be asked
// for at any time (changedOnDisk()), as before a save.
class DiskWatch : public QObject
{
public:
    explicit DiskWatch(QObject *parent = nullptr);

    // Kelvra has just read or written the file: what is on disk now is what it knows.
    void know(const QString &path);
    // The document has no file.
    void forget();

    QString path() const { return watched; }
    // Whether the file on disk is no longer what Kelvra read or wrote.
    bool changedOnDisk() const;
    // Whether the file is gone (removed or renamed).
    bool removed() const;
    // Whether this state of the disk was reported already; marks it reported.
    bool reportOnce();

    // Called a moment after the file system told of a change.
    void onNotice(std::function<void()> handler) { noticed = std::move(handler); }

private:
    void fileNotice();

    QString watched;
    DocumentFile::DiskStamp known;
    DocumentFile::DiskStamp reported;
    QFileSystemWatcher watcher;
    QTimer settle;
    std::function<void()> noticed;
};
