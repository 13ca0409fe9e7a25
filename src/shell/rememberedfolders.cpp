/*
 * Stores one folder per kind under its own settings key, passing it through the same check before
 * writing and after reading.
 */
#include "shell/rememberedfolders.h"

#include "formats/settings.h"

#include <QDir>

namespace {

const QString &keyOf(FileKind kind)
{
    return kind == FileKind::Picture ? RememberedFolders::PicturesKey
                                     : RememberedFolders::DocumentsKey;
}

bool isKeptFolder(const QString &folder)
{
    return !folder.isEmpty() && folder.size() <= Settings::LongestPath
            && QDir::isAbsolutePath(folder) && !folder.contains(QLatin1Char('\n'))
            && !folder.contains(QLatin1Char('\r')) && !folder.contains(QChar(0));
}

} // namespace

QString RememberedFolders::folder(FileKind kind) const
{
    const QString kept = Settings().value(keyOf(kind)).toString();
    return isKeptFolder(kept) ? QDir::cleanPath(kept) : QString();
}

void RememberedFolders::keep(FileKind kind, const QString &folder)
{
    if (!isKeptFolder(folder))
        return;
    Settings settings;
    // Compares with the raw stored text, so an unchanged folder causes no write; "/a/b/" after
    // "/a/b" is written as given, and folder() cleans it on reading.
    if (settings.value(keyOf(kind)).toString() != folder)
        settings.setValue(keyOf(kind), folder);
}
