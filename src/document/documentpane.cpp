#include "document/documentpane.h"

#include "document/htmlhighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// The block format property that marks a block as the continuation of a long line.
constexpr int SegmentStart = QTextFormat::UserProperty + 1;
// The document's own property: it has held segment breaks since its text was loaded.
constexpr char SegmentsProperty[] = "kelvraSegments";
// How far back from a segment's full length a cut looks for a place to break.
constexpr qsizetype CutLookBack = 256;
// A large text loaded piece by piece: the first piece, shown at once (thousands of lines,
// more than any window shows), and the size of the pieces after it, each put in within a
// few milliseconds.
constexpr qsizetype FirstPiece = 1 << 18;
constexpr qsizetype FillPiece = 1 << 16;

// Where the piece of at least `size` characters that begins at `from` ends: after a line
// break, so that the next piece goes on at the empty last block.
qsizetype pieceEnd(const QString &text, qsizetype from, qsizetype size)
{
    if (from + size >= text.size())
        return text.size();
    const qsizetype at = text.indexOf(QLatin1Char('\n'), from + size);
    return at < 0 ? text.size() : at + 1;
}

// Where the segment that begins at `from` of a long line ends.
qsizetype segmentEnd(QStringView line, qsizetype from)
{
    qsizetype cut = from + DocumentPane::SegmentLength;
    if (cut >= line.size())
        return line.size();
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
    return cut;
}

// The pane text with an LF at every segment break, and the number of each block that
// starts a segment and where it starts in the text; empty when no line is long.
struct Segmented
{
    QString text;
    std::vector<int> segmentBlocks;
    std::vector<qsizetype> segmentStarts;
};

Segmented segmented(const QString &paneText)
{
    Segmented result;
    const QStringView all(paneText);
    qsizetype lineStart = 0;
    int block = 0;
    bool anyLong = false;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != QLatin1Char('\n'))
            continue;
        const QStringView line = all.mid(lineStart, i - lineStart);
        if (line.size() > DocumentPane::SegmentLength) {
            if (!anyLong) {
                anyLong = true;
                result.text.reserve(paneText.size() + paneText.size() / 1000 + 16);
                result.text.append(all.left(lineStart));
            }
            for (qsizetype from = 0; from < line.size();) {
                const qsizetype end = segmentEnd(line, from);
                if (from > 0) {
                    result.text.append(QLatin1Char('\n'));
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

// Keeps the segments of a document true to its text while it is edited: a block that an
// edit creates starts a line, though Qt copies the mark of the block it was split from
// into it, and Backspace at a segment's start deletes the character before the break
// rather than the break. Undo and redo restore the marks as they were kept.
class SegmentKeeper : public QObject
{
public:
    SegmentKeeper(QTextDocument *document, QPlainTextEdit *edit)
        : QObject(document)
        , document(document)
        , edit(edit)
    {
        setObjectName(QStringLiteral("SegmentKeeper"));
        connect(document, &QTextDocument::undoCommandAdded, this, [this] { edited = true; });
        connect(document, &QTextDocument::contentsChange, this, &SegmentKeeper::contentsChange);
        edit->installEventFilter(this);
    }

    static SegmentKeeper *of(QTextDocument *document)
    {
        return document->findChild<SegmentKeeper *>(QStringLiteral("SegmentKeeper"),
                                                    Qt::FindDirectChildrenOnly);
    }

    // While a large text goes in, the document keeps no undo history, so Qt tells of no
    // edit: every change but the fill's own (held) is one.
    void setFilling(bool on) { filling = on; }
    // The undo history was given a step that is no edit of the text.
    void forgetEdit() { edited = false; }

    // While held, an edit keeps the marks of its blocks itself: one edit of many changes
    // would otherwise be read as one change over all the blocks between them.
    class Hold
    {
    public:
        explicit Hold(QTextDocument *document)
            : keeper(of(document))
        {
            if (keeper)
                ++keeper->holds;
        }
        ~Hold()
        {
            if (keeper)
                --keeper->holds;
        }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        SegmentKeeper *keeper;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != edit || event->type() != QEvent::KeyPress
            || !DocumentPane::hasSegments(document) || edit->isReadOnly())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            return deleteAcrossBreak();
        if (key->key() != Qt::Key_Backspace || key->modifiers() != Qt::NoModifier)
            return false;
        QTextCursor cursor = edit->textCursor();
        if (cursor.hasSelection() || cursor.positionInBlock() != 0
            || !DocumentPane::startsSegment(cursor.block()))
            return false;
        // Past the segment breaks to the character before them.
        int position = cursor.position();
        while (position > 0 && DocumentPane::startsSegment(document->findBlock(position))
               && document->findBlock(position).position() == position)
            --position;
        if (position == 0)
            return true;
        cursor.setPosition(position);
        cursor.deletePreviousChar();
        edit->setTextCursor(cursor);
        return true;
    }

private:
    // Delete at a segment's end deletes the character after the break.
    bool deleteAcrossBreak()
    {
        QTextCursor cursor = edit->textCursor();
        if (cursor.hasSelection() || !cursor.atBlockEnd() || cursor.atEnd())
            return false;
        DocumentPane::selectNextCharacter(cursor);
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
        return true;
    }

    void contentsChange(int position, int, int added)
    {
        const bool byEdit = std::exchange(edited, false) || filling;
        if (holds > 0 || fixing || !byEdit || added <= 0)
            return;
        const int end = position + added;
        for (QTextBlock block = document->findBlock(position).next();
             block.isValid() && block.position() <= end; block = block.next()) {
            if (!DocumentPane::startsSegment(block))
                continue;
            fixing = true;
            QTextCursor cursor(block);
            cursor.joinPreviousEditBlock();
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(SegmentStart);
            cursor.setBlockFormat(format);
            cursor.endEditBlock();
            fixing = false;
        }
    }

    QTextDocument *document;
    QPlainTextEdit *edit;
    bool edited = false;
    bool fixing = false;
    bool filling = false;
    int holds = 0;
};

QTextBlockFormat withMark(QTextBlockFormat format, bool mark)
{
    if (mark)
        format.setProperty(SegmentStart, true);
    else
        format.clearProperty(SegmentStart);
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

    void undo() override { putStretch(document, at, int(edited.text.size()), loaded); }
    void redo() override { putStretch(document, at, int(loaded.text.size()), edited); }

private:
    QTextDocument *document;
    int at;
    RawStretch loaded;
    RawStretch edited;
};

// The rest of a large text, going in at the document's end piece by piece, and where the
// document was edited meanwhile: one stretch, from the first position an edit touched to
// the last, and how long that stretch was as loaded. The document keeps no undo history
// until the last piece is in; then the stretch as edited becomes one step of it.
class PaneFill : public QObject
{
public:
    PaneFill(QTextDocument *document, QPlainTextEdit *edit, const QString &text,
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

    static PaneFill *of(const QTextDocument *document)
    {
        return document->findChild<PaneFill *>(QStringLiteral("PaneFill"),
                                               Qt::FindDirectChildrenOnly);
    }

    // Marks the segments of the first piece, which is in already.
    void firstPieceIn(qsizetype end)
    {
        const SegmentKeeper::Hold hold(document);
        ownChange = true;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        markSegments(cursor, 0, 0, end);
        cursor.endEditBlock();
        ownChange = false;
        next = end;
    }

    double fill(std::chrono::milliseconds budget, const DocumentPane::PieceIn &told)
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

    // Drops the rest: the document keeps what is in, with its undo history.
    void drop()
    {
        if (SegmentKeeper *keeper = SegmentKeeper::of(document))
            keeper->setFilling(false);
        document->setUndoRedoEnabled(true);
        delete this;
    }

private:
    // Marks the segments that start from `from` to before `to` of the text, `from` being
    // at `at` in the document. A piece may begin with a segment.
    void markSegments(QTextCursor &cursor, int at, qsizetype from, qsizetype to)
    {
        QTextBlockFormat mark;
        mark.setProperty(SegmentStart, true);
        for (auto start = std::lower_bound(segmentStarts.begin(), segmentStarts.end(), from);
             start != segmentStarts.end() && *start < to; ++start) {
            cursor.setPosition(at + int(*start - from));
            cursor.mergeBlockFormat(mark);
        }
    }

    void putPiece(qsizetype from, qsizetype to, const DocumentPane::PieceIn &told)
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
        const int shownBlocks = edit->viewport()->height()
                        / std::max(1, edit->fontMetrics().lineSpacing())
                + 2;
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
        emit layout->documentSizeChanged(layout->documentSize());
        if (pieceShows)
            edit->viewport()->update();
        if (caretAtEnd) {
            QTextCursor kept(document);
            kept.setPosition(caretAnchor);
            kept.setPosition(caretPosition, QTextCursor::KeepAnchor);
            edit->setTextCursor(kept);
        }
        if (told)
            told(firstBlock, piece);
    }

    void contentsChange(int position, int removed, int added)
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

    void finish()
    {
        SegmentKeeper *keeper = SegmentKeeper::of(document);
        if (keeper)
            keeper->setFilling(false);
        document->setUndoRedoEnabled(true);
        if (!edited)
            return;
        RawStretch loaded;
        loaded.text = text.mid(editFrom, loadedLength);
        for (auto start = std::upper_bound(segmentStarts.begin(), segmentStarts.end(),
                                           qsizetype(editFrom));
             start != segmentStarts.end() && *start <= editFrom + loadedLength; ++start)
            loaded.segmentStarts.push_back(*start - editFrom);
        document->appendUndoItem(new EditsWhileFilling(document, editFrom, std::move(loaded),
                                                       stretchOf(document, editFrom, editTo)));
        if (keeper)
            keeper->forgetEdit();
    }

    QTextDocument *document;
    QPlainTextEdit *edit;
    const QString text;
    const std::vector<qsizetype> segmentStarts;
    qsizetype next = 0;
    bool ownChange = false;
    bool edited = false;
    int editFrom = 0;
    int editTo = 0;
    int loadedLength = 0;
};

// The Kelvra position of the start of each block, walked in order.
template<typename Visit>
void walkBlocks(const QTextDocument *document, Visit visit)
{
    int kelvra = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            kelvra += DocumentPane::startsSegment(block) ? 0 : 2;
        if (!visit(block, kelvra))
            return;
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
    return block.blockFormat().boolProperty(SegmentStart);
}

QString DocumentPane::text(const QString &lineBreak) const
{
    return textOf(editor->document(), lineBreak);
}

QString DocumentPane::textOf(const QTextDocument *document, const QString &lineBreak)
{
    if (!hasSegments(document))
        return withLineBreaks(document->toRawText(), lineBreak);
    return textBetween(document, 0, document->characterCount() - 1, lineBreak);
}

QString DocumentPane::textBetween(const QTextDocument *document, int from, int to,
                                  const QString &lineBreak)
{
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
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
    mark.setProperty(SegmentStart, true);
    for (int number : cut.segmentBlocks) {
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

QString DocumentPane::startLoad(const QString &paneText)
{
    QTextDocument *document = editor->document();
    if (PaneFill *fill = PaneFill::of(document))
        fill->drop();
    Segmented cut = segmented(paneText);
    const bool withSegments = !cut.segmentBlocks.empty();
    const QString held = withSegments ? cut.text : paneText;
    const qsizetype first = pieceEnd(held, 0, FirstPiece);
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
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
}

QString DocumentPane::selText() const
{
    const QTextCursor cursor = editor->textCursor();
    if (hasSegments(editor->document()))
        return textBetween(editor->document(), cursor.selectionStart(), cursor.selectionEnd(),
                           QStringLiteral("\r\n"));
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return selected;
}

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
        for (QTextBlock block = document->findBlock(piece->from).next(); block.isValid();
             block = block.next()) {
            if (startsSegment(block)) {
                QTextBlockFormat format = block.blockFormat();
                format.clearProperty(SegmentStart);
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last)
                break;
        }
    }
    cursor.endEditBlock();
    return grown;
}

int DocumentPane::toPanePosition(const QTextDocument *document, int position)
{
    if (position <= 0)
        return 0;
    if (hasSegments(document)) {
        // The last block starting at or before the position: of a segment break, the
        // start of the segment after it.
        QTextBlock found = document->begin();
        int foundStart = 0;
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
