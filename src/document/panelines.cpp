/*
 * Turns block numbers into line numbers by taking off the blocks that start a segment.
 * segmentBlocks() builds an ascending list of those when asked and keeps it; contentsChange() only
 * marks it stale, so the next query pays for the walk. columnOf() reads the blocks directly.
 */
#include "document/panelines.h"

#include "document/documentpane.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

PaneLines::PaneLines(QTextDocument *document, QObject *parent)
    : QObject(parent)
    , document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &PaneLines::contentsChange);
}

void PaneLines::contentsChange(int position, int, int added)
{
    if (!known)
        return;
    const int last = document->characterCount() - 1;
    const QTextBlock first = document->findBlock(std::clamp(position, 0, last));
    if (document->blockCount() != knownBlocks
        || first != document->findBlock(std::clamp(position + added, 0, last)))
        known = false;
}

const std::vector<int> &PaneLines::segmentBlocks() const
{
    if (!DocumentPane::hasSegments(document)) {
        segments.clear();
        known = false;
        return segments;
    }
    if (known && knownBlocks == document->blockCount())
        return segments;
    segments.clear();
    for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next()) {
        if (DocumentPane::startsSegment(block))
            segments.push_back(block.blockNumber());
    }
    known = true;
    knownBlocks = document->blockCount();
    return segments;
}

int PaneLines::lineCount() const
{
    return document->blockCount() - int(segmentBlocks().size());
}

int PaneLines::lineOf(const QTextBlock &block) const
{
    const std::vector<int> &marks = segmentBlocks();
    const int number = block.blockNumber();
    const auto before = std::upper_bound(marks.begin(), marks.end(), number) - marks.begin();
    return number - int(before) + 1;
}

QTextBlock PaneLines::lineStart(int line) const
{
    const int index = std::clamp(line, 1, lineCount()) - 1;
    const std::vector<int> &marks = segmentBlocks();
    // The block numbered b starts line b - (segment starts up to b) + 1: the first block
    // at which that reaches the index.
    int low = index;
    int high = document->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        const auto upTo = std::upper_bound(marks.begin(), marks.end(), mid) - marks.begin();
        if (mid - int(upTo) < index)
            low = mid + 1;
        else
            high = mid;
    }
    return document->findBlockByNumber(low);
}

int PaneLines::columnOf(const QTextCursor &cursor) const
{
    int column = cursor.positionInBlock() + 1;
    if (!DocumentPane::hasSegments(document))
        return column;
    for (QTextBlock block = cursor.block(); DocumentPane::startsSegment(block);) {
        block = block.previous();
        if (!block.isValid())
            break;
        // length() counts the block's break, which is no column: offset 5 behind a block of 1000
        // characters gives 6 + 1000 = 1006.
        column += block.length() - 1;
    }
    return column;
}
