#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>

#include <optional>
#include <utility>

class HtmlHighlighter;

// The document pane's text control. What it copies, cuts or drags out of a selection is
// the document's text: the breaks between the segments of a long line (see
// DocumentPane) are no characters of it and stay behind.
//
// It reads like an HTML editor: its HtmlHighlighter colours the blocks it shows, in
// colours taken from its palette, before they are painted; the highlighter follows the
// document's changes and reads further down in idle time.
class DocumentEdit : public QPlainTextEdit
{
public:
    explicit DocumentEdit(QWidget *parent = nullptr);

    HtmlHighlighter *highlighter() const { return html; }
    // The first and the last block the viewport shows, wholly or in part.
    std::pair<QTextBlock, QTextBlock> shownBlocks() const;
    // Brings the caret into view: moved the least when its block is shown, else centred.
    void revealCursor();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void highlightShownBlocks();
    // Highlights the shown blocks once the events now waiting are handled, before the
    // repaint they ask for.
    void queueHighlighting();

    // What decides which blocks the viewport shows, apart from the edits the highlighter
    // follows itself.
    struct ShownView
    {
        int firstBlock = 0;
        QPointF offset;
        QSize viewport;
        // The document's height in lines; its width (the widest line's) decides nothing.
        qreal documentHeight = 0;
        int blockCount = 0;
        bool operator==(const ShownView &) const = default;
    };
    ShownView shownView() const;

    HtmlHighlighter *html = nullptr;
    bool highlightingQueued = false;
    // The view at the last pass over the shown blocks; none when something the view does
    // not show (the font) changed since.
    std::optional<ShownView> shownAtLastPass;
};
