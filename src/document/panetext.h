#pragma once

#include <QString>

#include <vector>

class QTextDocument;

// The document pane's text as its user reads it, taken in one pass: lines ended by LF and
// the breaks between the segments of a long line left out (see DocumentPane). Offsets into
// it map to the pane's own positions and back. A snapshot of one document, which whoever
// keeps it checks against each change of the document (keptBy).
class PaneText
{
public:
    PaneText() = default;
    explicit PaneText(const QTextDocument *document);

    const QString &text() const { return seen; }
    // Taken from this document, whose length it still has.
    bool isOf(const QTextDocument *document) const;
    // Whether the text is still the document's after a change of it (contentsChange): a
    // change of formats only, which keeps the length and the characters, leaves it so.
    bool keptBy(const QTextDocument *document, int position, int removed, int added) const;

    // The pane position of an offset: where a run of text starting there begins (behind a
    // segment break standing at that offset), or where a run ending there ends (before
    // the break). A break is never inside an empty run.
    int startPosition(int offset) const;
    int endPosition(int offset) const;
    // The offset of a pane position; a position just behind a segment break is the offset
    // of the character after it.
    int offsetOf(int panePosition) const;

private:
    const QTextDocument *document = nullptr;
    int characters = -1;
    QString seen;
    // The offset at which each segment of a long line begins, in order.
    std::vector<int> breaks;
};
