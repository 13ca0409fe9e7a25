/*
 * Reduces an image path to its file name or rewrites it as a file URL, accepting both slash
 * styles.
 */
#include "editor/imagepaths.h"

namespace ImagePaths {

QString ImageFileName(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString ImageFileURL(const QString &path)
{
    QString url = path;
    const qsizetype drive = url.indexOf(QLatin1String(":\\"));
    if (drive >= 0) {
        url.replace(drive, 2, QLatin1String("|/"));
        url.prepend(QLatin1String("file:///"));
    } else if (url.startsWith(u'/') && !url.startsWith(QLatin1String("//"))) {
        url.prepend(QLatin1String("file://"));
    }
    url.replace(u'\\', u'/');
    return url;
}

} // namespace ImagePaths
