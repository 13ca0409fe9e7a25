#pragma once

#include <QString>
#include <QStringView>

#include <chrono>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// The document pane seen the way Kelvra's commands speak of it: a text whose line
// breaks are CR LF, with 0-based positions in which a line break counts as two
// characters, and a selection given by start and length. Wraps MapsText1.
//
// A line longer than SegmentLength characters is held in the pane as segments of at
// most that many, each a block of its own that starts with a segment mark in its block
// format: Qt lays out and wraps a block whole, on every change of it and in time that
// grows with the square of its length where it finds no place to break, so one long
// line would take minutes. A segment break is no character of the document: the text,
// its positions and its selections skip it, deleting one joins the segments again, and
// a line break typed or inserted inside a segment is a line break of its own. Undo
// brings segment breaks back with the block formats they are kept in. Lines are cut
// after a space, tab or ">" near the segment's end where there is one, so that the
// segment ends where Qt would have wrapped. SegmentKeeper keeps the segments true to
// the edits.
class DocumentPane
{
public:
    static constexpr int SegmentLength = 4096;

    explicit DocumentPane(QPlainTextEdit *edit);

    QPlainTextEdit *edit() const { return editor; }

    // The whole text with the given line break between lines (CR LF by default).
    QString text(const QString &lineBreak = QStringLiteral("\r\n")) const;
    // Replaces the whole text; CR LF, LF and lone CR all end lines.
    void setText(const QString &text);
    int length() const;

    // Whether the pane colours its HTML (on unless switched off; a pane without a
    // highlighter never does).
    bool highlighting() const;
    void setHighlighting(bool on);

    // Replaces the whole text with pane text (lines ended by LF only, as toPaneText
    // gives), long lines in segments, leaving nothing to undo. Returns the pane's raw
    // text as it now holds it: the given text with an LF at every segment break.
    QString load(const QString &paneText);

    // The same for a large text, which goes in at the end piece by piece while the pane
    // is shown and edited: startLoad puts the first piece in, fill the next ones. Returns
    // the raw text the pane holds once it is filled. Meanwhile what is in may be edited
    // as any text: the pieces follow at the end, the caret stays where it is, and once
    // the last piece is in, undo takes back what was edited meanwhile, in one step. A
    // load or another startLoad drops the rest of a fill. PaneFill holds the rest until it
    // is in.
    QString startLoad(const QString &paneText);
    // Whether a text started with startLoad is not all in yet.
    bool isFilling() const;
    // Puts pieces in for about `budget`, at least one; returns how much of the text is in
    // (0 to 1). `piece`, if given, is told of each piece that went in: the number of the
    // block it begins in and its raw text.
    using PieceIn = std::function<void(int firstBlock, QStringView raw)>;
    double fill(std::chrono::milliseconds budget, const PieceIn &piece = {});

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

    // A piece of the pane to replace: from and to in the pane's own positions, and the
    // text that takes its place (CR LF, LF and lone CR in it end lines).
    struct Replacement
    {
        int from = 0;
        int to = 0;
        QString text;
    };
    // Replaces the pieces, given in order and none overlapping another, in one edit that
    // undo takes back in one step. The segment breaks outside the pieces stay, a line
    // break of a new text is a line break of the document. Returns how many positions
    // longer the pane became.
    int replace(const std::vector<Replacement> &pieces);

    // Converts between Kelvra positions (CR LF = 2, segment break = 0) and the pane's
    // own (every break = 1).
    static int toPanePosition(const QTextDocument *document, int position);
    static int fromPanePosition(const QTextDocument *document, int panePosition);
    // The document's text with the given line break, segment breaks left out.
    static QString textOf(const QTextDocument *document, const QString &lineBreak);
    // Whether the document holds any segment break, and whether a block starts a segment.
    static bool hasSegments(const QTextDocument *document);
    static bool startsSegment(const QTextBlock &block);
    // Selects the character after the cursor, past the segment breaks before it, which
    // are no characters of the text and stay.
    static void selectNextCharacter(QTextCursor &cursor);
    // Turns CR LF and lone CR into the pane's line breaks, in one pass.
    static QString toPaneText(const QString &text);
    // The pane's raw text (blocks separated by U+2029, every other character as it is,
    // no-break spaces included) with the given line break, in one pass; for a document
    // without segment breaks.
    static QString withLineBreaks(QString raw, const QString &lineBreak);

    // The text between two pane positions, breaks as lineBreak, segment breaks left out.
    static QString textBetween(const QTextDocument *document, int from, int to,
                               const QString &lineBreak);

private:
    QPlainTextEdit *editor;
};
