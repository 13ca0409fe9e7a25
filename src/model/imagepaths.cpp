#include "model/imagepaths.h"

namespace ImagePaths {

QString ImageFileName(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString ImageFileURL(const QString &path)
{
    QString url = path;
    // A drive path begins with its letter and ":\\"; a Linux name may hold ":\\" anywhere.
    const bool drivePath = url.size() >= 3 && url.at(0).isLetter() && url.at(0).unicode() < 128
            && url.at(1) == u':' && url.at(2) == u'\\';
    if (drivePath) {
        url.replace(1, 2, QLatin1String("|/"));
        url.prepend(QLatin1String("file:///"));
    } else if (url.startsWith(u'/') && !url.startsWith(QLatin1String("//"))) {
        url.prepend(QLatin1String("file://"));
    }
    url.replace(u'\\', u'/');
    return url;
}

} // namespace ImagePaths
