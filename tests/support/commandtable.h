#pragma once

#include "support/testdata.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

// One line of a window's command table (data/*-menus.tsv): a menu bar entry, a menu item
// or a menu's separator, in the order the window shows them. Fields, separated by tabs:
// the menu ("menuBar" for the bar itself), the item's objectName ("-" for none), its
// caption ("-" for a separator), its shortcuts joined by ", ", "on" or "off" for enabled
// at the start, its check ("-" not checkable, "off", "on"), the toolbar button showing
// the command ("-" none; a 1-based index or the objectName of a button that takes no
// index) and that button's tool tip. A tab in a caption, before the key a menu shows
// beside the item, is written \t.
struct CommandRow
{
    QString menu;
    QString name;
    QString caption;
    QString shortcuts;
    bool enabled = true;
    QString check;
    QString button;
    QString toolTip;

    bool separator() const { return caption == QLatin1String("-"); }
    bool checkable() const { return check != QLatin1String("-"); }
    // The button's 1-based index, 0 for none or a button without an index.
    int buttonIndex() const { return button.toInt(); }
    QString objectName() const { return name == QLatin1String("-") ? QString() : name; }
};
Q_DECLARE_METATYPE(CommandRow)

// The rows of the table without its comments; nullopt when the file cannot be read or a
// line lacks a field.
inline std::optional<QList<CommandRow>> readCommandTable(const QString &fileName)
{
    const std::optional<QByteArray> file = TestData::read(fileName);
    if (!file)
        return std::nullopt;
    QList<CommandRow> rows;
    for (const QString &line : QString::fromUtf8(*file).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 8)
            return std::nullopt;
        QString caption = fields.at(2);
        caption.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        rows.append({fields.at(0), fields.at(1), caption, fields.at(3),
                     fields.at(4) == QLatin1String("on"), fields.at(5), fields.at(6),
                     fields.at(7)});
    }
    return rows;
}

// An action's shortcuts as the table writes them.
inline QString shortcutText(const QAction *action)
{
    QStringList texts;
    for (const QKeySequence &sequence : action->shortcuts())
        texts << sequence.toString();
    return texts.join(QStringLiteral(", "));
}

// The menu items of the table (not the menu bar's entries, not the separators) as the rows
// of a data-driven test, with the one column "row"; false when the table cannot be read.
inline bool addMenuItemRows(const QString &fileName)
{
    QTest::addColumn<CommandRow>("row");
    const std::optional<QList<CommandRow>> rows = readCommandTable(fileName);
    if (!rows)
        return false;
    for (const CommandRow &row : *rows) {
        if (!row.separator() && row.menu != QLatin1String("menuBar"))
            QTest::newRow(qPrintable(row.name)) << row;
    }
    return true;
}
