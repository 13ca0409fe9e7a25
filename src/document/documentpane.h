#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;

// The document pane seen the way Kelvra's commands speak of it: a text whose line
// breaks are CR LF, with 0-based positions in which a line break counts as two
// characters, and a selection given by start and length. Wraps MapsText1.
class DocumentPane
{
public:
    explicit DocumentPane(QPlainTextEdit *edit);

    QPlainTextEdit *edit() const { return editor; }

    // The whole text with the given line break between lines (CR LF by default).
    QString text(const QString &lineBreak = QStringLiteral("\r\n")) const;
    // Replaces the whole text; CR LF, LF and lone CR all end lines.
    void setText(const QString &text);
    int length() const;

    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Moves the caret to a position, selecting nothing.
    void setSelStart(int position);
    // Selects length characters from the current selection start.
    void setSelLength(int length);
    void select(int start, int length);
    // Replaces the selection (or inserts at the caret); the caret ends behind the text.
    void setSelText(const QString &text);

    // Converts between Kelvra positions (CR LF = 2) and the pane's own (break = 1).
    static int toPanePosition(const QTextDocument *document, int position);
    static int fromPanePosition(const QTextDocument *document, int panePosition);
    // Turns CR LF and lone CR into the pane's line breaks, in one pass.
    static QString toPaneText(const QString &text);
    // The pane's raw text (blocks separated by U+2029, every other character as it is,
    // no-break spaces included) with the given line break, in one pass.
    static QString withLineBreaks(QString raw, const QString &lineBreak);

private:
    QPlainTextEdit *editor;
};
