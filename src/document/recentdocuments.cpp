/*
 * Keeps a menu in step with a list of paths held in the settings. add(), clear() and choose() read
 * or write that list afresh, then show() rebuilds the whole menu and the shown copy from it.
 * Picking an entry leads through choose() to the open callback, or takes a vanished file off the
 * list.
 */
#include "document/recentdocuments.h"

#include "formats/settings.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

RecentDocuments::RecentDocuments(QMenu *menu, std::function<void(const QString &)> open,
                                 QWidget *window)
    : QObject(menu)
    , menu(menu)
    , open(std::move(open))
    , window(window)
{
    connect(menu, &QMenu::aboutToShow, this, &RecentDocuments::refresh);
    refresh();
}

QString RecentDocuments::caption(int number, const QString &path)
{
    // A long path keeps its start and the file's end; the status bar shows it whole.
    QString shownPath = path.size() <= LongestShown ? path
                                                    : path.left(LongestShown / 3) + QChar(0x2026)
                    + path.right(LongestShown - LongestShown / 3 - 1);
    // Doubled after the cut, so the cut cannot split a pair. A long path comes to 90 characters in
    // view: 30, the ellipsis and 59.
    shownPath.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString mnemonic = number < 10
            ? QStringLiteral("&%1").arg(number)
            : QStringLiteral("%1&%2").arg(number / 10).arg(number % 10);
    return mnemonic + QLatin1Char(' ') + shownPath;
}

// Made absolute so that one file reached by different relative paths matches its old entry, which
// is removed before the path goes first. The list is read back, so the menu shows what the
// settings kept.
void RecentDocuments::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Settings settings;
    QStringList paths = settings.recentDocuments();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    settings.setRecentDocuments(paths);
    show(settings.recentDocuments());
}

void RecentDocuments::clear()
{
    Settings settings;
    settings.setRecentDocuments({});
    show({});
}

void RecentDocuments::refresh()
{
    show(Settings().recentDocuments());
}

void RecentDocuments::show(const QStringList &paths)
{
    shown = paths;
    // Deletes the old actions, which belong to the menu, along with their connections.
    menu->clear();
    for (int n = 0; n < paths.size(); ++n) {
        const QString path = paths.at(n);
        QAction *item = menu->addAction(caption(n + 1, path));
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(n + 1));
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { choose(path); });
    }
    if (!paths.isEmpty())
        menu->addSeparator();
    QAction *clearList = menu->addAction(QStringLiteral("&Clear List"));
    clearList->setObjectName(QStringLiteral("mnuClearRecent"));
    clearList->setEnabled(!paths.isEmpty());
    connect(clearList, &QAction::triggered, this, &RecentDocuments::clear);
}

void RecentDocuments::choose(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        // The list is read again rather than taken from `shown`, which keeps entries added
        // elsewhere since the menu opened. It is saved before the message shows.
        Settings settings;
        QStringList paths = settings.recentDocuments();
        paths.removeAll(path);
        settings.setRecentDocuments(paths);
        show(settings.recentDocuments());
        platform().messageBox(window,
                              QStringLiteral("Can't open file: %1\n\nIt no longer exists and is "
                                             "taken off the list of recent documents.")
                                      .arg(path),
                              Toolkit::vbOKOnly + Toolkit::vbExclamation, AppInfo::title());
        return;
    }
    open(path);
}
