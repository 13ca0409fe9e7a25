#pragma once

#include <QList>
#include <QString>

#include <optional>

// The texts that one leaf of the tag tree puts into the document: the two quick-tag
// captions a drag inserts, and what a double click inserts around the selection.
struct TagRow
{
    QString key;
    QString dragOpening;
    QString dragClosing; // may be empty
    QString before;
    // The text after the selection; none for a single text, which goes in front of
    // the selection only.
    std::optional<QString> after;
    // Where the caret goes, counted from the selection's start; present exactly when
    // there is an after text.
    std::optional<qint16> caretOffset;

    bool operator==(const TagRow &) const = default;
};

// One row per leaf of the tag tree (156), keyed by the leaf's key.
namespace TagTable {

const QList<TagRow> &rows();
// The row of a leaf, or nullptr for the root, a category or an unknown key.
const TagRow *find(const QString &key);

} // namespace TagTable
