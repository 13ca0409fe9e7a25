#pragma once

#include "platform/platform.h"

// The folders last used for documents (the main window's Open and Save) and pictures
// (Open an Image), kept in Kelvra's settings so that the next run's file dialogs open
// there. A kept folder that is no absolute path, or one too long for a path, reads as none.
class RememberedFolders : public FolderMemory
{
public:
    static inline const QString DocumentsKey = QStringLiteral("Folders/Documents");
    static inline const QString PicturesKey = QStringLiteral("Folders/Pictures");

    QString folder(FileKind kind) const override;
    void keep(FileKind kind, const QString &folder) override;
};
