#include "document/caretposition.h"

#include "document/panelines.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

CaretPosition::CaretPosition(QPlainTextEdit *edit, const PaneLines &lines, QLabel *panel)
    : QObject(panel)
    , edit(edit)
    , lines(lines)
    , panel(panel)
{
    queued.setSingleShot(true);
    queued.setInterval(0);
    connect(&queued, &QTimer::timeout, this, &CaretPosition::refresh);
    const auto queue = [this] {
        if (!queued.isActive())
            queued.start();
    };
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, queue);
    connect(edit->document(), &QTextDocument::blockCountChanged, this, queue);
    refresh();
}

QString CaretPosition::text(int line, int column)
{
    return QStringLiteral("Ln %1, Col %2").arg(line).arg(column);
}

void CaretPosition::refresh()
{
    queued.stop();
    const QTextCursor cursor = edit->textCursor();
    panel->setText(text(lines.lineOf(cursor.block()), lines.columnOf(cursor)));
}
