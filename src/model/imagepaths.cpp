/*
 * Turns a picture's path into the text that generated code carries, and a picture name found in a
 * page back into local paths to try. It works on strings alone: nothing here looks at the disk, so
 * a path that comes back need not exist. The functions share no state, and a source that names no
 * local place gives an empty list.
 */
#include "model/imagepaths.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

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

QStringList pictureCandidates(const QString &source, const QString &documentFolder)
{
    QString name = source.trimmed();
    name.replace(u'\\', u'/');
    QStringList candidates;
    // Skips duplicates, so a name without %-escapes yields one candidate, not two.
    const auto add = [&candidates](const QString &path) {
        if (!path.isEmpty() && !candidates.contains(path))
            candidates.append(path);
    };
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QString path = name.mid(5);
        // file:///path and file://localhost/path; file:/path as some tools write it.
        if (path.startsWith(QLatin1String("//localhost/"), Qt::CaseInsensitive))
            path = path.mid(11);
        else if (path.startsWith(QLatin1String("//")))
            path = path.mid(2);
        add(path);
        add(QUrl::fromPercentEncoding(path.toUtf8()));
        return candidates;
    }
    // Tested after the "file:" branch, which this pattern would match too. A drive path such as
    // C:/a.gif also matches and gives no candidate.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(name).hasMatch() || name.isEmpty())
        return candidates;
    if (name.startsWith(u'/')) {
        add(name);
        return candidates;
    }
    if (documentFolder.isEmpty())
        return candidates;
    // cleanPath folds "..": folder /home/site and name ../img/a.png give /home/img/a.png.
    add(QDir::cleanPath(documentFolder + u'/' + name));
    add(QDir::cleanPath(documentFolder + u'/' + QUrl::fromPercentEncoding(name.toUtf8())));
    return candidates;
}

} // namespace ImagePaths
