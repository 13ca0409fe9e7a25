#pragma once

#include <QObject>
#include <QTextFormat>

class QEvent;
class QPlainTextEdit;
class QTextDocument;

// Keeps the segments of a document true to its text while it is edited: a block that an
// edit creates starts a line, though Qt copies the mark of the block it was split from
// into it, and Backspace at a segment's start deletes the character before the break
// rather than the break. Undo and redo restore the marks as they were kept.
class SegmentKeeper : public QObject
{
public:
    // The block format property that marks a block as the continuation of a long line.
    static constexpr int SegmentStart = QTextFormat::UserProperty + 1;

    SegmentKeeper(QTextDocument *document, QPlainTextEdit *edit);

    static SegmentKeeper *of(QTextDocument *document);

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Delete at a segment's end deletes the character after the break.
    bool deleteAcrossBreak();
    void contentsChange(int position, int, int added);

    QTextDocument *document;
    QPlainTextEdit *edit;
    bool edited = false;
    bool fixing = false;
    bool filling = false;
    int holds = 0;
};
