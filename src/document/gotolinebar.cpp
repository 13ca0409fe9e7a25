/*
 * Moves a text pane's caret to a typed line number. Opening fills the box from the pane's caret
 * and shows the bar; Enter reaches the jump through an event filter on the box, and a jump that
 * succeeds ends by closing the bar. The line numbers come from the same PaneLines object
 * throughout, so the number shown and the number accepted count alike. The pane and that object
 * are only referred to, and must outlive any use of the bar.
 */
#include "document/gotolinebar.h"

#include "document/documentedit.h"
#include "document/findbar.h"
#include "document/panelines.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

GoToLineBar::GoToLineBar(QPlainTextEdit *edit, const PaneLines &lines, QWidget *parent)
    : QWidget(parent)
    , edit(edit)
    , lines(lines)
{
    setObjectName(QStringLiteral("GoToLineBar"));
    setAutoFillBackground(true);
    auto *label = new QLabel(QStringLiteral("Go to Line:"), this);
    label->setObjectName(QStringLiteral("lblGoToLine"));
    txtGoToLine = new QLineEdit(this);
    txtGoToLine->setObjectName(QStringLiteral("txtGoToLine"));
    // Nine digits fit an int, so the number typed cannot overflow in goToLine. An empty box or "0"
    // can still stand there as unfinished input, which goToLine refuses itself.
    txtGoToLine->setValidator(new QIntValidator(1, 999999999, txtGoToLine));
    txtGoToLine->setMaximumWidth(txtGoToLine->fontMetrics().horizontalAdvance(u'0') * 12 + 12);
    label->setBuddy(txtGoToLine);
    lblLineCount = new QLabel(this);
    lblLineCount->setObjectName(QStringLiteral("lblLineCount"));
    lblLineCount->setTextFormat(Qt::PlainText);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("cmdCloseGoToLine"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setToolTip(QStringLiteral("Close (Esc)"));
    close->setAutoRaise(true);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(label);
    row->addWidget(txtGoToLine);
    row->addWidget(lblLineCount);
    row->addStretch(1);
    row->addWidget(close);

    connect(close, &QToolButton::clicked, this, &GoToLineBar::closeBar);
    // textEdited follows the user's typing only; openBar, which sets the text in code, clears the
    // colour itself.
    connect(txtGoToLine, &QLineEdit::textEdited, this, [this] { showFailed(false); });
    txtGoToLine->installEventFilter(this);
    hide();
}

void GoToLineBar::openBar()
{
    lblLineCount->setText(QStringLiteral("of %1").arg(lines.lineCount()));
    txtGoToLine->setText(QString::number(lines.lineOf(edit->textCursor().block())));
    showFailed(false);
    show();
    raise();
    txtGoToLine->setFocus(Qt::ShortcutFocusReason);
    txtGoToLine->selectAll();
}

void GoToLineBar::closeBar()
{
    if (isHidden())
        return;
    // Hiding comes first: it can pass the focus to another widget, and the pane must have it last.
    hide();
    edit->setFocus(Qt::OtherFocusReason);
}

bool GoToLineBar::goToLine()
{
    bool number = false;
    const int line = txtGoToLine->text().toInt(&number);
    if (!number || line < 1) {
        showFailed(true);
        return false;
    }
    QTextCursor cursor = edit->textCursor();
    // Without KeepAnchor the move also drops a selection.
    cursor.setPosition(lines.lineStart(line).position());
    edit->setTextCursor(cursor);
    if (auto *documentEdit = dynamic_cast<DocumentEdit *>(edit))
        documentEdit->revealCursor();
    else
        edit->ensureCursorVisible();
    closeBar();
    return true;
}

void GoToLineBar::showFailed(bool failed)
{
    // A fresh palette sets no colours, so handing it over as it is takes the failure colour back.
    QPalette own;
    if (failed)
        own.setColor(QPalette::Base, FindBar::notFoundColour(palette()));
    txtGoToLine->setPalette(own);
}

bool GoToLineBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtGoToLine && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, which is masked out; Ctrl+Enter still goes to
        // the box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            goToLine();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GoToLineBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeBar();
        return;
    }
    QWidget::keyPressEvent(event);
}
