/*
 * Follows two streams: the document's change signals, after which wrongly copied segment marks are
 * cleared, and the editor's key presses, where Backspace and Delete are made to reach across a
 * segment break. The edited flag links the signals: it is set when an undo command is added and
 * spent by the next contentsChange().
 */
#include "document/segmentkeeper.h"

#include "document/documentpane.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

SegmentKeeper::SegmentKeeper(QTextDocument *document, QPlainTextEdit *edit)
    : QObject(document)
    , document(document)
    , edit(edit)
{
    setObjectName(QStringLiteral("SegmentKeeper"));
    // Undo and redo add no command, so they leave the flag unset and the marks they restore are
    // not touched.
    connect(document, &QTextDocument::undoCommandAdded, this, [this] { edited = true; });
    connect(document, &QTextDocument::contentsChange, this, &SegmentKeeper::contentsChange);
    edit->installEventFilter(this);
}

SegmentKeeper *SegmentKeeper::of(QTextDocument *document)
{
    return document->findChild<SegmentKeeper *>(QStringLiteral("SegmentKeeper"),
                                                Qt::FindDirectChildrenOnly);
}

bool SegmentKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit || event->type() != QEvent::KeyPress || !DocumentPane::hasSegments(document)
        || edit->isReadOnly())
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
    // Empty segments are crossed too: with segments starting at 10 and 9, position goes 10, 9, 8,
    // and the character at 7 is deleted.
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

bool SegmentKeeper::deleteAcrossBreak()
{
    QTextCursor cursor = edit->textCursor();
    if (cursor.hasSelection() || !cursor.atBlockEnd() || cursor.atEnd())
        return false;
    DocumentPane::selectNextCharacter(cursor);
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
    return true;
}

void SegmentKeeper::contentsChange(int position, int, int added)
{
    // The flag is spent even when the change is then ignored, or a later undo would pass for an
    // edit.
    const bool byEdit = std::exchange(edited, false) || filling;
    if (holds > 0 || fixing || !byEdit || added <= 0)
        return;
    const int end = position + added;
    // The block holding position keeps its mark. Enter at 5 adds one character, so end is 6 and
    // the new block starting at 6 is checked.
    for (QTextBlock block = document->findBlock(position).next();
         block.isValid() && block.position() <= end; block = block.next()) {
        if (!DocumentPane::startsSegment(block))
            continue;
        fixing = true;
        QTextCursor cursor(block);
        // Joined to the edit that made the block, so a single undo takes back both.
        cursor.joinPreviousEditBlock();
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(SegmentStart);
        cursor.setBlockFormat(format);
        cursor.endEditBlock();
        fixing = false;
    }
}
