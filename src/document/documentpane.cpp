/*
 * Moves text between Kelvra's form, where a line break counts two positions, and a QPlainTextEdit,
 * where it counts one. On the way in, lines longer than SegmentLength are cut into several blocks,
 * and every block that continues a line carries the SegmentStart mark. Reading, selecting and
 * position mapping consult that mark, so such a break adds neither text nor positions. A document
 * property tells whether marks are in play; without it, shorter calculations serve. load() brings
 * a text in whole, while startLoad() puts in a first piece and leaves the rest to a PaneFill that
 * fill() drives.
 */
#include "document/documentpane.h"

#include "document/htmlhighlighter.h"
#include "document/panefill.h"
#include "document/segmentkeeper.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// The document's own property: it has held segment breaks since its text was loaded.
constexpr char SegmentsProperty[] = "kelvraSegments";
// How far back from a segment's full length a cut looks for a place to break.
constexpr qsizetype CutLookBack = 256;

// Where the segment that begins at `from` of a long line ends.
qsizetype segmentEnd(QStringView line, qsizetype from)
{
    // A rest of exactly SegmentLength characters is still one segment. Past this test at least one
    // character lies behind the cut, so line[cut] can be read below.
    qsizetype cut = from + DocumentPane::SegmentLength;
    if (cut >= line.size())
        return line.size();
    // The cut falls behind the blank or ">", which stays in the segment it ends. The search goes
    // back at most 255 characters, so a SegmentLength of 256 or more keeps the cut beyond `from`;
    // a cut at `from` would keep the loop in segmented() from ending.
    for (qsizetype at = cut; at > cut - CutLookBack; --at) {
        const QChar before = line[at - 1];
        if (before == QLatin1Char(' ') || before == QLatin1Char('\t') || before == QLatin1Char('>'))
            return at;
    }
    // No place to break: keep surrogate pairs and combining marks with their character.
    for (qsizetype at = cut; at > cut - CutLookBack; --at) {
        if (!line[at].isLowSurrogate() && !line[at].isMark())
            return at;
    }
    // Reached only when all 256 places tried stand before a mark or low surrogate; the full length
    // is then taken as it is.
    return cut;
}

// The pane text with an LF at every segment break, and the number of each block that
// starts a segment and where it starts in the text; empty when no line is long.
struct Segmented
{
    QString text;
    // Counted from 0 in the text with the added LFs, in rising order; segmentStarts has one entry
    // for each of these.
    std::vector<int> segmentBlocks;
    std::vector<qsizetype> segmentStarts;
};

// Goes through the text once, line by line. Nothing is copied before the first long line, so a
// text without one costs no second string, and callers then use the pane text itself.
Segmented segmented(const QString &paneText)
{
    Segmented result;
    const QStringView all(paneText);
    qsizetype lineStart = 0;
    int block = 0;
    bool anyLong = false;
    // Runs one step past the last character, so that a last line without an LF is handled too.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != QLatin1Char('\n'))
            continue;
        const QStringView line = all.mid(lineStart, i - lineStart);
        if (line.size() > DocumentPane::SegmentLength) {
            if (!anyLong) {
                anyLong = true;
                result.text.reserve(paneText.size() + paneText.size() / 1000 + 16);
                // The lines before the first long one need no cut and go in as they are, LFs
                // included.
                result.text.append(all.left(lineStart));
            }
            for (qsizetype from = 0; from < line.size();) {
                const qsizetype end = segmentEnd(line, from);
                if (from > 0) {
                    result.text.append(QLatin1Char('\n'));
                    // Example: a short line is block 0 and its LF raises the count to 1. A long
                    // line cut in three then starts in block 1, and its other segments are
                    // recorded as blocks 2 and 3.
                    result.segmentBlocks.push_back(++block);
                    result.segmentStarts.push_back(result.text.size());
                }
                result.text.append(line.mid(from, end - from));
                from = end;
            }
        } else if (anyLong) {
            result.text.append(line);
        }
        if (i < all.size()) {
            if (anyLong)
                result.text.append(QLatin1Char('\n'));
            ++block;
        }
        lineStart = i + 1;
    }
    return result;
}

// The Kelvra position of the start of each block, walked in order.
template<typename Visit>
void walkBlocks(const QTextDocument *document, Visit visit)
{
    int kelvra = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // For "ab" and "cd" on two lines the second block is visited with 2 + 2 = 4; were it a
        // segment of the same line, with 2.
        if (block != document->begin())
            kelvra += DocumentPane::startsSegment(block) ? 0 : 2;
        if (!visit(block, kelvra))
            return;
        // length() includes the block's separator, which the next round counts as two positions or
        // none.
        kelvra += block.length() - 1;
    }
}

} // namespace

DocumentPane::DocumentPane(QPlainTextEdit *edit)
    : editor(edit)
{ }

bool DocumentPane::hasSegments(const QTextDocument *document)
{
    return document->property(SegmentsProperty).toBool();
}

bool DocumentPane::startsSegment(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(SegmentKeeper::SegmentStart);
}

QString DocumentPane::text(const QString &lineBreak) const
{
    return textOf(editor->document(), lineBreak);
}

QString DocumentPane::textOf(const QTextDocument *document, const QString &lineBreak)
{
    if (!hasSegments(document))
        return withLineBreaks(document->toRawText(), lineBreak);
    // characterCount() includes the separator that ends the last block, hence the one less.
    return textBetween(document, 0, document->characterCount() - 1, lineBreak);
}

QString DocumentPane::textBetween(const QTextDocument *document, int from, int to,
                                  const QString &lineBreak)
{
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // A break belongs to the block behind it, so a block starting exactly at `from` adds none.
        // With "ab" and "cd" on two lines, 1 to 4 gives "b", a break and "c".
        if (block.position() > from && !startsSegment(block))
            text.append(lineBreak);
        const int start = std::max(from, block.position());
        const int stop = std::min(to, block.position() + block.length() - 1);
        if (stop > start)
            text.append(QStringView(block.text()).mid(start - block.position(), stop - start));
    }
    return text;
}

void DocumentPane::setText(const QString &text)
{
    load(toPaneText(text));
}

QString DocumentPane::load(const QString &paneText)
{
    QTextDocument *document = editor->document();
    if (PaneFill *fill = PaneFill::of(document))
        fill->drop();
    // The highlighter reads the new text as it is shown, not as it goes in.
    HtmlHighlighter *highlighter = HtmlHighlighter::of(document);
    if (highlighter)
        highlighter->hold();
    Segmented cut = segmented(paneText);
    const bool withSegments = !cut.segmentBlocks.empty();
    const QString &held = withSegments ? cut.text : paneText;
    // The new blocks carry no marks yet, and the property may still speak of the former text. It
    // is off while setPlainText() runs, so code called meanwhile takes each block for a line.
    document->setProperty(SegmentsProperty, false);
    editor->setPlainText(held);
    document->setProperty(SegmentsProperty, withSegments);
    if (!withSegments) {
        if (highlighter)
            highlighter->release(paneText);
        return paneText;
    }

    // Marked in one edit that nobody can undo: the layout forgets the blocks once.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextBlockFormat mark;
    mark.setProperty(SegmentKeeper::SegmentStart, true);
    for (int number : cut.segmentBlocks) {
        // Marking changes formats only, not the number of blocks, so the numbers found beforehand
        // stay right throughout the loop.
        cursor.setPosition(document->findBlockByNumber(number).position());
        cursor.mergeBlockFormat(mark);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    if (!SegmentKeeper::of(document))
        new SegmentKeeper(document, editor);
    if (highlighter)
        highlighter->release(cut.text);
    return cut.text;
}

// Returns the whole text with its segment breaks, though on return the document may hold only the
// first piece. A text that fits into that piece goes through load() instead.
QString DocumentPane::startLoad(const QString &paneText)
{
    QTextDocument *document = editor->document();
    if (PaneFill *fill = PaneFill::of(document))
        fill->drop();
    Segmented cut = segmented(paneText);
    const bool withSegments = !cut.segmentBlocks.empty();
    const QString held = withSegments ? cut.text : paneText;
    const qsizetype first = PaneFill::pieceEnd(held, 0, PaneFill::FirstPiece);
    if (first >= held.size())
        return load(paneText);

    HtmlHighlighter *highlighter = HtmlHighlighter::of(document);
    if (highlighter)
        highlighter->hold();
    document->setProperty(SegmentsProperty, false);
    editor->setPlainText(held.left(first));
    document->setUndoRedoEnabled(false);
    document->setProperty(SegmentsProperty, withSegments);
    if (withSegments && !SegmentKeeper::of(document))
        new SegmentKeeper(document, editor);
    // The fill takes segment starts as positions in `held`, where load() uses block numbers. The
    // property is set before this, so the document counts as segmented from the first piece on,
    // even if its long lines come later.
    auto *fill = new PaneFill(document, editor, held, std::move(cut.segmentStarts));
    fill->firstPieceIn(first);
    // The pieces after this one are followed as any change.
    if (highlighter)
        highlighter->release(held.left(first));
    return held;
}

bool DocumentPane::isFilling() const
{
    return PaneFill::of(editor->document()) != nullptr;
}

// With no fill under way the answer is 1.0 and `piece` is not called.
double DocumentPane::fill(std::chrono::milliseconds budget, const PieceIn &piece)
{
    PaneFill *fill = PaneFill::of(editor->document());
    return fill ? fill->fill(budget, piece) : 1.0;
}

bool DocumentPane::highlighting() const
{
    const HtmlHighlighter *highlighter = HtmlHighlighter::of(editor->document());
    return highlighter && highlighter->isEnabled();
}

void DocumentPane::setHighlighting(bool on)
{
    if (HtmlHighlighter *highlighter = HtmlHighlighter::of(editor->document()))
        highlighter->setEnabled(on);
}

int DocumentPane::length() const
{
    const QTextDocument *document = editor->document();
    // "ab" and "cd" on two lines: 6 - 1 gives 5 with a break counted once, and 2 - 1 adds its
    // second position, 6 in all.
    if (!hasSegments(document))
        return document->characterCount() - 1 + document->blockCount() - 1;
    return fromPanePosition(document, document->characterCount() - 1);
}

int DocumentPane::selStart() const
{
    return fromPanePosition(editor->document(), editor->textCursor().selectionStart());
}

int DocumentPane::selLength() const
{
    const QTextCursor cursor = editor->textCursor();
    const QTextDocument *document = editor->document();
    // Both ends are mapped, since the plain difference would count a line break once and a segment
    // break as a character.
    return fromPanePosition(document, cursor.selectionEnd())
            - fromPanePosition(document, cursor.selectionStart());
}

void DocumentPane::selectNextCharacter(QTextCursor &cursor)
{
    // A segment break is no character: the selection starts behind it, and the break
    // stays.
    while (cursor.atBlockEnd() && cursor.block().next().isValid()
           && startsSegment(cursor.block().next()))
        cursor.movePosition(QTextCursor::NextBlock);
    // At the end of a line this selects the line break; at the end of the document nothing is
    // selected.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
}

QString DocumentPane::selText() const
{
    const QTextCursor cursor = editor->textCursor();
    // CR LF is used whatever break the document's file has, so the text is as long as selLength()
    // says.
    if (hasSegments(editor->document()))
        return textBetween(editor->document(), cursor.selectionStart(), cursor.selectionEnd(),
                           QStringLiteral("\r\n"));
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return selected;
}

// Drops any selection: the caret and its anchor both go to the position.
void DocumentPane::setSelStart(int position)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(toPanePosition(editor->document(), position));
    editor->setTextCursor(cursor);
}

void DocumentPane::setSelLength(int length)
{
    select(selStart(), length);
}

// A negative length counts as 0. The caret ends up at the far end of the selection, whichever way
// it was made before.
void DocumentPane::select(int start, int length)
{
    const QTextDocument *document = editor->document();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(toPanePosition(document, start));
    cursor.setPosition(toPanePosition(document, start + std::max(0, length)),
                       QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void DocumentPane::setSelText(const QString &text)
{
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(toPaneText(text));
    editor->setTextCursor(cursor);
}

// The pieces must be in rising order without overlap, their bounds being pane positions, not
// Kelvra ones. All of them form one undo step. The result is the change in pane characters: 2
// characters replaced by 6 add 4, and a shorter text gives a negative share.
int DocumentPane::replace(const std::vector<Replacement> &pieces)
{
    QTextDocument *document = editor->document();
    const bool segmented = hasSegments(document);
    const SegmentKeeper::Hold hold(document);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    int grown = 0;
    // From the last piece to the first: the positions of those before stay as they were.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        const QString text = toPaneText(piece->text);
        cursor.setPosition(piece->from);
        cursor.setPosition(piece->to, QTextCursor::KeepAnchor);
        cursor.insertText(text);
        grown += int(text.size()) - (piece->to - piece->from);
        if (!segmented || !text.contains(QLatin1Char('\n')))
            continue;
        // The blocks its line breaks begin are lines, though Qt gives them the mark of the
        // block they were split from.
        const QTextBlock last = document->findBlock(piece->from + int(text.size()));
        // Starts behind the block that holds piece->from, which keeps its own mark, and stops at
        // the block where the new text ends. Segments further on stay marked.
        for (QTextBlock block = document->findBlock(piece->from).next(); block.isValid();
             block = block.next()) {
            if (startsSegment(block)) {
                QTextBlockFormat format = block.blockFormat();
                format.clearProperty(SegmentKeeper::SegmentStart);
                // The whole format is set because merging one that lacks the property would leave
                // the mark in place.
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last)
                break;
        }
    }
    cursor.endEditBlock();
    return grown;
}

// A position between the CR and LF of a break goes to the end of its line, and one past the text
// to the end of the document. With "ab" and "cd" on two lines, 3 gives 2 and 4 gives 3.
int DocumentPane::toPanePosition(const QTextDocument *document, int position)
{
    if (position <= 0)
        return 0;
    if (hasSegments(document)) {
        // The last block starting at or before the position: of a segment break, the
        // start of the segment after it.
        QTextBlock found = document->begin();
        int foundStart = 0;
        // Runs on while blocks start at or before the position, so of two blocks meeting there the
        // later one wins.
        walkBlocks(document, [&](const QTextBlock &block, int start) {
            if (start > position)
                return false;
            found = block;
            foundStart = start;
            return true;
        });
        return found.position() + std::min(position - foundStart, found.length() - 1);
    }
    // Block n starts at Kelvra position block.position() + n: find the last block
    // starting at or before the position.
    int low = 0;
    int high = document->blockCount() - 1;
    while (low < high) {
        // Rounded up: with high one above low, rounding down would give mid == low and the search
        // would not end.
        const int mid = (low + high + 1) / 2;
        const QTextBlock block = document->findBlockByNumber(mid);
        if (block.position() + mid <= position)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = document->findBlockByNumber(low);
    const int offset = std::min(position - (block.position() + low), block.length() - 1);
    return block.position() + offset;
}

// The way back from toPanePosition(). In a segmented document the end of a segment and the start
// of the next are two pane positions but give the same result.
int DocumentPane::fromPanePosition(const QTextDocument *document, int panePosition)
{
    const QTextBlock target = document->findBlock(panePosition);
    if (!hasSegments(document))
        return panePosition + target.blockNumber();
    int result = 0;
    walkBlocks(document, [&](const QTextBlock &block, int start) {
        if (block != target)
            return true;
        result = start + (panePosition - block.position());
        return false;
    });
    return result;
}

// CR LF and a lone CR both become one LF: "a", CR LF, "b", CR, "c" shrinks from 6 characters to 5.
// The result is never longer than the source, so a buffer of the source's size is enough. At a CR
// before an LF nothing is written, as the LF is copied next.
QString DocumentPane::toPaneText(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString pane(text.size(), Qt::Uninitialized);
    const QChar *from = text.constData();
    const QChar *const end = from + text.size();
    QChar *to = pane.data();
    for (; from != end; ++from) {
        if (*from != QLatin1Char('\r'))
            *to++ = *from;
        else if (from + 1 == end || from[1] != QLatin1Char('\n'))
            *to++ = QLatin1Char('\n');
    }
    pane.truncate(to - pane.constData());
    return pane;
}

QString DocumentPane::withLineBreaks(QString raw, const QString &lineBreak)
{
    // One character for another leaves the length alone, so `raw`, the function's own copy, is
    // changed in place. Longer breaks are built into a second string instead of shifting the rest
    // at each one.
    if (lineBreak.size() == 1)
        return raw.replace(QChar::ParagraphSeparator, lineBreak.at(0));
    const qsizetype breaks = raw.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return raw;
    QString text;
    text.reserve(raw.size() + breaks * (lineBreak.size() - 1));
    const QStringView view(raw);
    qsizetype from = 0;
    for (qsizetype at = raw.indexOf(QChar::ParagraphSeparator); at >= 0;
         at = raw.indexOf(QChar::ParagraphSeparator, from)) {
        text.append(view.mid(from, at - from));
        text.append(lineBreak);
        from = at + 1;
    }
    text.append(view.mid(from));
    return text;
}
