#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

// Kelvra's remembered settings: what a user chose once and finds again at the next start
// (the recent documents; the image map editor's grid, snapping, Modern HTML boxes and last
// folders). One file for each user, $XDG_CONFIG_HOME/Kelvra/Kelvra.conf (~/.config where
// XDG_CONFIG_HOME is unset or not absolute), the file of organisation and application
// "Kelvra", read and written through QSettings, which lets several Kelvras running at once
// share it key by key.
//
// A Settings object reads the file when it is made and writes what was set when it goes
// (or at sync()). A file larger than LargestFile, one that is no regular file and one that
// QSettings cannot read are left as they are: every value reads as its default and nothing
// is written. A value of the wrong kind or out of its range reads as its default too.
class Settings
{
public:
    static constexpr qint64 LargestFile = 1 << 20;
    static constexpr int RecentDocumentCount = 10;
    // The longest path kept in the recent documents.
    static constexpr int LongestPath = 4096;

    // The keys, by the window that uses them.
    static inline const QString RecentDocumentsKey = QStringLiteral("Documents/Recent");

    Settings();
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // Where the file is, whether or not it exists.
    static QString fileName();
    // False when the file is left alone (see above).
    bool isUsable() const { return store != nullptr; }

    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // A switch ("true" or "false"), and a whole number from lowest to highest.
    bool flag(const QString &key, bool fallback) const;
    int number(const QString &key, int fallback, int lowest, int highest) const;

    // The recent documents, newest first: absolute paths, each once, at most
    // RecentDocumentCount of them. Whatever else the file holds under the key is left out.
    QStringList recentDocuments() const;
    void setRecentDocuments(const QStringList &paths);

    // Writes what was set now; false when it could not be written.
    bool sync();

private:
    std::unique_ptr<QSettings> store;
};
