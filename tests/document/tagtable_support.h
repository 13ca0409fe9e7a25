#pragma once

#include "support/testdata.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One line of data/tagtable.tsv: a node of the tag tree in build order, and for a leaf
// its tag texts: drag opening and closing, double-click before and after, and the caret's
// place counted from the selection's start ("-" for a single text, which has no after).
struct TagTableLine
{
    int index = 0;
    QString key;
    QString parentKey;
    QString caption;
    QStringList texts; // empty for the root and the categories

    bool single() const { return texts.size() == 5 && texts.at(4) == QLatin1String("-"); }
};

// The lines of data/tagtable.tsv without its comments; nullopt when the file cannot be read.
inline std::optional<QList<TagTableLine>> readTagTable()
{
    const std::optional<QByteArray> file = TestData::read(QStringLiteral("tagtable.tsv"));
    if (!file)
        return std::nullopt;
    QList<TagTableLine> lines;
    for (const QString &line : QString::fromUtf8(*file).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        lines.append({fields.at(0).toInt(), fields.value(1), fields.value(2), fields.value(3),
                      fields.mid(4)});
    }
    return lines;
}
