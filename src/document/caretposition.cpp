#include "document/caretposition.h"

#include "document/panelines.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

CaretPosition::CaretPosition(QPlainTextEdit *edit, const PaneLines &lines, QLabel *panel)
    : QObject(panel)
    , edit(edit)
    , lines(lines)
    , panel(panel)
    , twin(new QLabel(panel->parentWidget()))
{
    // Hidden and in no layout, the twin asks nothing of the bar when its text changes.
    twin->hide();
    twin->setFrameShape(panel->frameShape());
    twin->setFrameShadow(panel->frameShadow());
    twin->setLineWidth(panel->lineWidth());
    twin->setMidLineWidth(panel->midLineWidth());
    twin->setTextFormat(panel->textFormat());
    twin->setAlignment(panel->alignment());
    twin->setIndent(panel->indent());
    twin->setMargin(panel->margin());
    twin->setContentsMargins(panel->contentsMargins());
    twin->setMinimumSize(panel->minimumSize());
    twin->setFont(panel->font());
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &CaretPosition::queue);
    connect(edit->document(), &QTextDocument::blockCountChanged, this, &CaretPosition::queue);
    refresh();
}

QString CaretPosition::text(int line, int column)
{
    return QStringLiteral("Ln %1, Col %2").arg(line).arg(column);
}

void CaretPosition::queue()
{
    if (queued)
        return;
    queued = true;
    // A posted call comes before the repaint that the window posts for the change, which
    // waits at a lower priority: the panel is painted with it.
    QMetaObject::invokeMethod(this, &CaretPosition::refresh, Qt::QueuedConnection);
}

void CaretPosition::refresh()
{
    queued = false;
    const QTextCursor cursor = edit->textCursor();
    show(text(lines.lineOf(cursor.block()), lines.columnOf(cursor)));
}

void CaretPosition::show(const QString &shown)
{
    if (shown == panel->text())
        return;
    panel->setText(shown);
    if (!panel->isVisible())
        return; // laid out with the rest of the bar when it shows
    // A text as wide as the one measured last takes the same size.
    const qreal advance = QFontMetricsF(panel->font(), panel).horizontalAdvance(shown);
    const bool fixed = panel->minimumSize() == panel->maximumSize();
    if (fixed && advance == measuredAdvance)
        return;
    measuredAdvance = advance;
    twin->setText(shown);
    const QSize size(twin->sizeHint().width(), panel->height());
    if (!fixed || panel->minimumSize() != size)
        panel->setFixedSize(size);
}
