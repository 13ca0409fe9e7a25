#pragma once

#include <QFileIconProvider>

// Icons and types for Kelvra's file dialogs, told by a file's name and kind alone.
// Qt's own provider sniffs a file's content when its name says too little, and opening a
// FIFO, a device or a file under /proc (/proc/kmsg) can wait for ever: here nothing is
// opened or read, so no special file in a folder holds a dialog up. Folders keep the
// theme's folder icon, never a custom one of their own.
class FileNameIcons : public QFileIconProvider
{
public:
    FileNameIcons();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
