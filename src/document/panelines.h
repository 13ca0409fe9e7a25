#pragma once

#include <QObject>
#include <QTextBlock>

#include <vector>

class QTextCursor;
class QTextDocument;

// The lines of the document pane as its user reads them: a long line held in segments
// (see DocumentPane) is one line, its columns counted over all its segments. Lines and
// columns are numbered from 1.
//
// Without segments a line is a block and every answer is the block's own. With them the
// numbers of the blocks that start a segment are kept, taken again after a change that
// adds or removes blocks or runs over more than one; a change inside one block keeps them.
class PaneLines : public QObject
{
public:
    explicit PaneLines(QTextDocument *document, QObject *parent = nullptr);

    int lineCount() const;
    // The line a block belongs to.
    int lineOf(const QTextBlock &block) const;
    // The first block of a line; the last line's for a number past the end, the first's
    // for one before the start.
    QTextBlock lineStart(int line) const;
    // The column of the cursor's position in its line.
    int columnOf(const QTextCursor &cursor) const;

private:
    void contentsChange(int position, int removed, int added);
    // The numbers of the blocks that start a segment, in order; empty without segments.
    const std::vector<int> &segmentBlocks() const;

    QTextDocument *document;
    mutable std::vector<int> segments;
    mutable bool known = false;
    mutable int knownBlocks = 0;
};
