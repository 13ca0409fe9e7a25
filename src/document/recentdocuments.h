#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

// File > Open Recent: the documents last opened or saved, newest first, numbered &1 to &9
// and 1&0 (mnuRecent1 to mnuRecent10), then Clear List (mnuClearRecent). The list is
// Kelvra's setting (Settings::recentDocuments), read again whenever the menu opens, so that
// what another Kelvra running at the same time opened shows too.
//
// Choosing a document opens it as File > Open opens the file its dialog chose, after the
// same question about unsaved changes. One that no longer exists is taken off the list,
// with a message, and the document in the window stays.
class RecentDocuments : public QObject
{
public:
    // open: opens a path as File > Open does; window: the parent of the message.
    RecentDocuments(QMenu *menu, std::function<void(const QString &)> open, QWidget *window);

    // A document was opened from or saved to the path: it goes first.
    void add(const QString &path);
    void clear();
    // The list as the menu shows it.
    QStringList paths() const { return shown; }
    // The menu shows the list as the settings hold it now.
    void refresh();

    // A menu caption: the number's mnemonic, the path with its ampersands kept, the middle
    // of a path longer than LongestShown left out.
    static QString caption(int number, const QString &path);
    static constexpr int LongestShown = 90;

private:
    void choose(const QString &path);
    void show(const QStringList &paths);

    QMenu *menu;
    std::function<void(const QString &)> open;
    QWidget *window;
    QStringList shown;
};
