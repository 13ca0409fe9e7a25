#include "platform/filenameicons.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace {

// By the name only: the file is never opened.
QMimeType mimeTypeByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

FileNameIcons::FileNameIcons()
{
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon FileNameIcons::icon(const QFileInfo &info) const
{
    // Folders and drives come from their kind, which takes no read.
    if (info.isDir())
        return QFileIconProvider::icon(info);
    if (info.isFile()) {
        const QMimeType mimeType = mimeTypeByName(info);
        for (const QString &name : {mimeType.iconName(), mimeType.genericIconName()}) {
            if (!name.isEmpty() && QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
    }
    return QFileIconProvider::icon(File);
}

QString FileNameIcons::type(const QFileInfo &info) const
{
    // Qt names folders, links and special files without reading them; only regular files
    // would be sniffed.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType mimeType = mimeTypeByName(info);
    return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}
