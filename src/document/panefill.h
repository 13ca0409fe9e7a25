#pragma once

#include "document/documentpane.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <vector>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

// The rest of a large text, going in at the document's end piece by piece, and where the
// document was edited meanwhile: one stretch, from the first position an edit touched to
// the last, and how long that stretch was as loaded. The document keeps no undo history
// until the last piece is in; then the stretch as edited becomes one step of it.
class PaneFill : public QObject
{
public:
    // A large text loaded piece by piece: the first piece, shown at once (thousands of lines,
    // more than any window shows), and the size of the pieces after it, each put in within a
    // few milliseconds.
    static constexpr qsizetype FirstPiece = 1 << 18;
    static constexpr qsizetype FillPiece = 1 << 16;

    // Where the piece of at least `size` characters that begins at `from` ends: after a line
    // break, so that the next piece goes on at the empty last block.
    static qsizetype pieceEnd(const QString &text, qsizetype from, qsizetype size);

    PaneFill(QTextDocument *document, QPlainTextEdit *edit, const QString &text,
             std::vector<qsizetype> segmentStarts);

    static PaneFill *of(const QTextDocument *document);

    // Marks the segments of the first piece, which is in already.
    void firstPieceIn(qsizetype end);
    double fill(std::chrono::milliseconds budget, const DocumentPane::PieceIn &told);
    // Drops the rest: the document keeps what is in, with its undo history.
    void drop();

private:
    // Marks the segments that start from `from` to before `to` of the text, `from` being
    // at `at` in the document. A piece may begin with a segment.
    void markSegments(QTextCursor &cursor, int at, qsizetype from, qsizetype to);
    void putPiece(qsizetype from, qsizetype to, const DocumentPane::PieceIn &told);
    void contentsChange(int position, int removed, int added);
    void finish();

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
