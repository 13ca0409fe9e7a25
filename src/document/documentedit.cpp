#include "document/documentedit.h"

#include "document/documentpane.h"
#include "document/htmlhighlighter.h"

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
    const QTextBlock first = firstVisibleBlock();
    QTextBlock last = first;
    const QPointF offset = contentOffset();
    const qreal bottom = viewport()->height();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom)
            break;
        last = block;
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
}

void DocumentEdit::queueHighlighting()
{
    if (highlightingQueued)
        return;
    highlightingQueued = true;
    QMetaObject::invokeMethod(
            this,
            [this] {
                highlightingQueued = false;
                highlightShownBlocks();
            },
            Qt::QueuedConnection);
}

void DocumentEdit::paintEvent(QPaintEvent *event)
{
    // Usually done already; what the queued pass could not foresee (a change of the font,
    // of the line wrap) is done here.
    highlightShownBlocks();
    QPlainTextEdit::paintEvent(event);
}

void DocumentEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    queueHighlighting();
}

void DocumentEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        html->setColours(HtmlHighlighter::coloursFor(palette()));
}
