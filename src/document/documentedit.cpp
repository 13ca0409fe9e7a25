#include "document/documentedit.h"

#include "document/documentpane.h"
#include "document/htmlhighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

DocumentEdit::DocumentEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , html(new HtmlHighlighter(document()))
{
    html->setColours(HtmlHighlighter::coloursFor(palette()));
    connect(html, &HtmlHighlighter::highlightingWanted, this, &DocumentEdit::queueHighlighting);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DocumentEdit::queueHighlighting);
    // A change of the characters' formats alone (the Font command's) can change the
    // lines' heights, and so which lines are shown.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if (removed == added)
                    shownAtLastPass.reset();
            });
}

QMimeData *DocumentEdit::createMimeDataFromSelection() const
{
    if (!DocumentPane::hasSegments(document()))
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(DocumentPane::textBetween(document(), cursor.selectionStart(),
                                            cursor.selectionEnd(), QStringLiteral("\n")));
    return data;
}

std::pair<QTextBlock, QTextBlock> DocumentEdit::shownBlocks() const
{
    // Each block's top from the one above it: blockBoundingGeometry() sums the heights
    // from the first shown block each time it is asked.
    const QTextBlock first = firstVisibleBlock();
    QTextBlock last = first;
    if (!first.isValid())
        return {first, last};
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    qreal top = blockBoundingGeometry(first).translated(contentOffset()).top();
    const qreal bottom = viewport()->height();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (top > bottom)
            break;
        last = block;
        top += layout->blockBoundingRect(block).height();
    }
    return {first, last};
}

void DocumentEdit::revealCursor()
{
    const auto [first, last] = shownBlocks();
    const int block = textCursor().blockNumber();
    if (first.isValid() && block >= first.blockNumber() && block <= last.blockNumber())
        ensureCursorVisible();
    else
        centerCursor();
}

void DocumentEdit::highlightShownBlocks()
{
    const auto [first, last] = shownBlocks();
    html->highlightBlocks(first, last);
    shownAtLastPass = shownView();
}

DocumentEdit::ShownView DocumentEdit::shownView() const
{
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    return {firstVisibleBlock().blockNumber(), contentOffset(), viewport()->size(),
            layout->documentSize().height(), document()->blockCount()};
}

void DocumentEdit::queueHighlighting()
{
    // However many signals arrive in one turn of the event loop, one pass is queued.
    if (highlightingQueued)
        return;
    highlightingQueued = true;
    QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the pass, so a request made while it runs queues another instead
                // of being lost.
                highlightingQueued = false;
                highlightShownBlocks();
            },
            Qt::QueuedConnection);
}

void DocumentEdit::paintEvent(QPaintEvent *event)
{
    // Usually done already: the highlighter colours the edits of the shown blocks itself.
    // What the queued pass could not foresee (a change of the font, of the line wrap, a
    // scroll or a resize not yet followed, lines coming into view) is done here.
    if (highlightingQueued || !shownAtLastPass || *shownAtLastPass != shownView())
        highlightShownBlocks();
    QPlainTextEdit::paintEvent(event);
}

void DocumentEdit::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, as the new width can rewrap the text and change which blocks are
    // shown.
    QPlainTextEdit::resizeEvent(event);
    queueHighlighting();
}

void DocumentEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        html->setColours(HtmlHighlighter::coloursFor(palette()));
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        shownAtLastPass.reset();
}
