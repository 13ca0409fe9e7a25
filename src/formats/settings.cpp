/*
 * Reads and writes the program's settings in an INI file and screens the values it reads as flags,
 * numbers or recent documents. When the file cannot be used, the store stays null: reads then give
 * their fallbacks, changes are dropped and sync() returns false. Lists of recent documents pass
 * the same filter when stored and when read.
 */
#include "formats/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// What a path in the recent documents must be: absolute, no longer than a path may be,
// with no character that ends a line or a string.
bool isKeptPath(const QString &path)
{
    return !path.isEmpty() && path.size() <= Settings::LongestPath && QDir::isAbsolutePath(path)
            && !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'))
            && !path.contains(QChar(0));
}

QStringList keptPaths(const QStringList &paths)
{
    QStringList kept;
    for (const QString &path : paths) {
        // Duplicates are found by cleaned path, so "/a/../b" and "/b" are kept once as "/b". The
        // first one wins, which preserves the caller's order.
        const QString clean = QDir::cleanPath(path);
        if (isKeptPath(path) && !kept.contains(clean))
            kept.append(clean);
        if (kept.size() == Settings::RecentDocumentCount)
            break;
    }
    return kept;
}

} // namespace

QString Settings::fileName()
{
    QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    // A relative XDG_CONFIG_HOME is treated as if it were not set.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Kelvra/Kelvra.conf"));
}

Settings::Settings()
{
    const QString file = fileName();
    const QFileInfo info(file);
    // A missing file is fine and goes on. This test comes before QSettings is made, so an
    // oversized file is never parsed.
    if (info.exists() && (!info.isFile() || info.size() > LargestFile))
        return;
    store = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (store->status() != QSettings::NoError)
        store.reset();
}

Settings::~Settings() = default;

QVariant Settings::value(const QString &key, const QVariant &fallback) const
{
    return store ? store->value(key, fallback) : fallback;
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    if (store)
        store->setValue(key, value);
}

void Settings::remove(const QString &key)
{
    if (store)
        store->remove(key);
}

bool Settings::flag(const QString &key, bool fallback) const
{
    // Only the exact words count; "1" or "TRUE" gives the fallback.
    const QString text = value(key).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

int Settings::number(const QString &key, int fallback, int lowest, int highest) const
{
    bool ok = false;
    const int read = value(key).toString().toInt(&ok);
    // A value out of range is not clamped: with limits 1 to 10 and a fallback of 5, a stored 12
    // gives 5.
    return ok && read >= lowest && read <= highest ? read : fallback;
}

QStringList Settings::recentDocuments() const
{
    const QVariant stored = value(RecentDocumentsKey);
    // One path alone is read back as a string.
    return keptPaths(stored.typeId() == QMetaType::QString ? QStringList {stored.toString()}
                                                           : stored.toStringList());
}

void Settings::setRecentDocuments(const QStringList &paths)
{
    const QStringList kept = keptPaths(paths);
    // An empty result removes the key, so no empty list is stored.
    if (kept.isEmpty())
        remove(RecentDocumentsKey);
    else
        setValue(RecentDocumentsKey, kept);
}

bool Settings::sync()
{
    if (!store)
        return false;
    store->sync();
    // Asked after sync(), so that an error in writing the file shows in the result.
    return store->status() == QSettings::NoError;
}
