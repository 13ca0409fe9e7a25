#include "document/documentpane.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

DocumentPane::DocumentPane(QPlainTextEdit *edit)
    : editor(edit)
{ }

QString DocumentPane::text(const QString &lineBreak) const
{
    return withLineBreaks(editor->document()->toRawText(), lineBreak);
}

void DocumentPane::setText(const QString &text)
{
    editor->setPlainText(toPaneText(text));
}

int DocumentPane::length() const
{
    const QTextDocument *document = editor->document();
    return document->characterCount() - 1 + document->blockCount() - 1;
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

QString DocumentPane::selText() const
{
    QString selected = editor->textCursor().selectedText();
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

int DocumentPane::toPanePosition(const QTextDocument *document, int position)
{
    if (position <= 0)
        return 0;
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
    return panePosition + document->findBlock(panePosition).blockNumber();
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
