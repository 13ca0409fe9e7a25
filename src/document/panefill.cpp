/*
 * Appends the rest of a large text to a document in pieces while the user can already edit it,
 * then records those edits as one undo step. firstPieceIn() sets where to go on, repeated fill()
 * calls add pieces through putPiece(), and the object deletes itself when the text is in or drop()
 * is called. Its own changes run with ownChange set, so contentsChange() gathers only the others,
 * into one stretch that finish() reads.
 */
#include "document/panefill.h"

#include "document/segmentkeeper.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

QTextBlockFormat withMark(QTextBlockFormat format, bool mark)
{
    if (mark)
        format.setProperty(SegmentKeeper::SegmentStart, true);
    else
        format.clearProperty(SegmentKeeper::SegmentStart);
    return format;
}

// A stretch of the pane as raw text (LF at every break) with the offsets in it at which
// a segment starts.
struct RawStretch
{
    QString text;
    std::vector<qsizetype> segmentStarts;
};

// The stretch of the document from one pane position to another.
RawStretch stretchOf(const QTextDocument *document, int from, int to)
{
    RawStretch stretch;
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    stretch.text = cursor.selectedText();
    stretch.text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // The block holding `from` is left out, as putStretch() keeps its mark, so the offsets stored
    // are above 0.
    for (QTextBlock block = document->findBlock(from).next();
         block.isValid() && block.position() <= to; block = block.next()) {
        if (DocumentPane::startsSegment(block))
            stretch.segmentStarts.push_back(block.position() - from);
    }
    return stretch;
}

// Puts a stretch in place of the `length` positions at `at`, the segments it holds with
// it; the block the stretch begins in keeps its own.
void putStretch(QTextDocument *document, int at, int length, const RawStretch &stretch)
{
    // Read first: replacing text across blocks can change this block's format.
    const bool firstMark = DocumentPane::startsSegment(document->findBlock(at));
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(at);
    cursor.setPosition(at + length, QTextCursor::KeepAnchor);
    if (stretch.text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(stretch.text);
    const int end = at + int(stretch.text.size());
    const QTextBlock first = document->findBlock(at);
    auto mark = stretch.segmentStarts.begin();
    // New blocks take their format from the insertion point, so marks are set or cleared by
    // offset: with `at` 10 and a start at 5, the block at 15 gets one.
    for (QTextBlock block = first; block.isValid() && block.position() <= end;
         block = block.next()) {
        bool wanted = firstMark;
        if (block != first) {
            const qsizetype offset = block.position() - at;
            while (mark != stretch.segmentStarts.end() && *mark < offset)
                ++mark;
            wanted = mark != stretch.segmentStarts.end() && *mark == offset;
        }
        if (DocumentPane::startsSegment(block) != wanted)
            QTextCursor(block).setBlockFormat(withMark(block.blockFormat(), wanted));
    }
    cursor.endEditBlock();
}

// What was edited while a large text went in, as one step of the undo history: the text
// as it was loaded and as it was edited, at the same place.
class EditsWhileFilling : public QAbstractUndoItem
{
public:
    EditsWhileFilling(QTextDocument *document, int at, RawStretch loaded, RawStretch edited)
        : document(document)
        , at(at)
        , loaded(std::move(loaded))
        , edited(std::move(edited))
    { }

    // The length replaced is that of the text now standing there. `at` still fits because later
    // steps are undone before this one.
    void undo() override { putStretch(document, at, int(edited.text.size()), loaded); }
    void redo() override { putStretch(document, at, int(loaded.text.size()), edited); }

private:
    QTextDocument *document;
    int at;
    RawStretch loaded;
    RawStretch edited;
};

} // namespace

// The LF is sought from `from + size` on, so a piece can exceed `size`: from 0 with size 65536 and
// an LF at 65540, it ends at 65541.
qsizetype PaneFill::pieceEnd(const QString &text, qsizetype from, qsizetype size)
{
    if (from + size >= text.size())
        return text.size();
    const qsizetype at = text.indexOf(QLatin1Char('\n'), from + size);
    return at < 0 ? text.size() : at + 1;
}

PaneFill::PaneFill(QTextDocument *document, QPlainTextEdit *edit, const QString &text,
                   std::vector<qsizetype> segmentStarts)
    : QObject(document)
    , document(document)
    , edit(edit)
    , text(text)
    , segmentStarts(std::move(segmentStarts))
{
    setObjectName(QStringLiteral("PaneFill"));
    connect(document, &QTextDocument::contentsChange, this, &PaneFill::contentsChange);
    if (SegmentKeeper *keeper = SegmentKeeper::of(document))
        keeper->setFilling(true);
}

PaneFill *PaneFill::of(const QTextDocument *document)
{
    return document->findChild<PaneFill *>(QStringLiteral("PaneFill"), Qt::FindDirectChildrenOnly);
}

void PaneFill::firstPieceIn(qsizetype end)
{
    const SegmentKeeper::Hold hold(document);
    ownChange = true;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    markSegments(cursor, 0, 0, end);
    cursor.endEditBlock();
    // contentsChange comes when the edit block ends, so the flag has to outlast endEditBlock().
    ownChange = false;
    next = end;
}

// Puts in at least one piece whatever the budget, so repeated calls reach the end. Once the last
// piece is in, the object is deleted, so the caller must not use it after a result of 1.0.
double PaneFill::fill(std::chrono::milliseconds budget, const DocumentPane::PieceIn &told)
{
    QElapsedTimer timer;
    timer.start();
    do {
        const qsizetype end = pieceEnd(text, next, FillPiece);
        putPiece(next, end, told);
        next = end;
    } while (next < text.size() && timer.elapsed() < budget.count());
    const double done = double(next) / double(std::max<qsizetype>(1, text.size()));
    if (next >= text.size()) {
        finish();
        delete this;
    }
    return done;
}

// Unlike finish(), this records no undo step for edits made during the fill. The object is gone
// afterwards.
void PaneFill::drop()
{
    if (SegmentKeeper *keeper = SegmentKeeper::of(document))
        keeper->setFilling(false);
    document->setUndoRedoEnabled(true);
    delete this;
}

void PaneFill::markSegments(QTextCursor &cursor, int at, qsizetype from, qsizetype to)
{
    QTextBlockFormat mark;
    mark.setProperty(SegmentKeeper::SegmentStart, true);
    // A start at `from` is taken, one at `to` left to the next piece, so none is marked twice.
    // With `from` 1000, `at` 1010 and a start at 1200, position 1210 is marked.
    for (auto start = std::lower_bound(segmentStarts.begin(), segmentStarts.end(), from);
         start != segmentStarts.end() && *start < to; ++start) {
        cursor.setPosition(at + int(*start - from));
        cursor.mergeBlockFormat(mark);
    }
}

void PaneFill::putPiece(qsizetype from, qsizetype to, const DocumentPane::PieceIn &told)
{
    const int at = document->characterCount() - 1;
    const int firstBlock = document->blockCount() - 1;
    // A caret at the end stays there: what is typed there goes before the next piece.
    const int caretAnchor = edit->textCursor().anchor();
    const int caretPosition = edit->textCursor().position();
    const bool caretAtEnd = caretPosition == at || caretAnchor == at;
    const QStringView piece = QStringView(text).mid(from, to - from);
    // The layout asks to repaint the whole pane for each change; a piece shows only
    // where the pane shows the document's end.
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const int shownBlocks
            = edit->viewport()->height() / std::max(1, edit->fontMetrics().lineSpacing()) + 2;
    const bool pieceShows
            = edit->cursorForPosition(QPoint(0, 0)).blockNumber() + shownBlocks >= firstBlock;
    {
        const SegmentKeeper::Hold hold(document);
        const QSignalBlocker quiet(layout);
        ownChange = true;
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        cursor.insertText(piece.toString());
        markSegments(cursor, at, from, to);
        cursor.endEditBlock();
        ownChange = false;
    }
    // Has to follow the blocker's scope, which muted the layout's own signal; the view sizes its
    // scroll range by it.
    emit layout->documentSizeChanged(layout->documentSize());
    if (pieceShows)
        edit->viewport()->update();
    // The insertion carried a caret or anchor standing at `at` behind the piece. Setting the
    // anchor first keeps the selection's direction.
    if (caretAtEnd) {
        QTextCursor kept(document);
        kept.setPosition(caretAnchor);
        kept.setPosition(caretPosition, QTextCursor::KeepAnchor);
        edit->setTextCursor(kept);
    }
    if (told)
        told(firstBlock, piece);
}

// Pieces go in at or behind editTo, so skipping them leaves the stretch valid. Text before
// editFrom is untouched, so that position is also an offset into the loaded text.
void PaneFill::contentsChange(int position, int removed, int added)
{
    if (ownChange)
        return;
    const int end = document->characterCount() - 1;
    if (!edited) {
        edited = true;
        editFrom = position;
        editTo = position + added;
        loadedLength = removed;
    } else {
        // The stretch before this change joined with the stretch it changed.
        const int from = std::min(editFrom, position);
        const int to = std::max(editTo, position + removed);
        // Subtracting what earlier edits added leaves the loaded characters. Stretch 10 to 15
        // standing for 2, then 4 removed and 1 added at 13: 10 to 17, loaded 7 - 3 = 4, new end
        // 14.
        loadedLength = (to - from) - ((editTo - editFrom) - loadedLength);
        editFrom = from;
        editTo = to + added - removed;
    }
    // Qt may count the document's last break in a change: it is no text.
    if (editTo > end) {
        loadedLength -= editTo - end;
        editTo = end;
    }
    editFrom = std::clamp(editFrom, 0, editTo);
    loadedLength = std::clamp(loadedLength, 0, std::max(0, int(next) - editFrom));
}

void PaneFill::finish()
{
    SegmentKeeper *keeper = SegmentKeeper::of(document);
    if (keeper)
        keeper->setFilling(false);
    // Must come before appendUndoItem(), which drops the item while undo is off.
    document->setUndoRedoEnabled(true);
    if (!edited)
        return;
    RawStretch loaded;
    loaded.text = text.mid(editFrom, loadedLength);
    // A start at editFrom is skipped, as in stretchOf(), and one at the end counts: editFrom 100,
    // length 50 and starts 100, 120, 150 give 20 and 50.
    for (auto start
         = std::upper_bound(segmentStarts.begin(), segmentStarts.end(), qsizetype(editFrom));
         start != segmentStarts.end() && *start <= editFrom + loadedLength; ++start)
        loaded.segmentStarts.push_back(*start - editFrom);
    // Appending does not call redo(), which suits the edited text already in place; the document
    // owns the item.
    document->appendUndoItem(new EditsWhileFilling(document, editFrom, std::move(loaded),
                                                   stretchOf(document, editFrom, editTo)));
    if (keeper)
        keeper->forgetEdit();
}
