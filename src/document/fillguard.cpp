/*
 * Watches the application's input while a document is still going into the pane, and has the load
 * completed before an event that needs the whole text gets through. The filter sits on qApp from
 * construction to destruction, so the object's lifetime is the span of the guarding. For each
 * event eventFilter asks the waits overloads, which place the target with inPane and atPane and
 * judge keys with typing.
 */
#include "document/fillguard.h"

#include "document/mainwindowdocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QWidget>

FillGuard::FillGuard(MainWindowDocument &document, QWidget *pane, QWidget *window)
    : QObject(&document)
    , document(document)
    , pane(pane)
    , window(window)
{
    qApp->installEventFilter(this);
}

FillGuard::~FillGuard()
{
    qApp->removeEventFilter(this);
}

bool FillGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (waits(watched, event))
        document.finishLoading();
    // False lets the event continue to its receiver, which by now finds the finished document if
    // it had to wait.
    return false;
}

bool FillGuard::inPane(QObject *watched) const
{
    return watched && watched->isWidgetType()
            && (watched == pane || pane->isAncestorOf(static_cast<QWidget *>(watched)));
}

bool FillGuard::atPane(QObject *watched) const
{
    return inPane(watched)
            || (watched && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->isAncestorOf(pane));
}

bool FillGuard::typing(const QKeyEvent *key)
{
    // Ctrl+Shift+End is reduced to Ctrl and passes below as caret movement; Ctrl+V is reduced to
    // Ctrl as well but fails the last switch, so it waits.
    const Qt::KeyboardModifiers modifiers
            = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::NoModifier)
        return true;
    switch (key->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        break;
    }
    if (modifiers != Qt::ControlModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool FillGuard::waits(const QShortcutEvent *shortcut) const
{
    const QKeySequence &keys = shortcut->key();
    if (keys.count() != 1 || !inPane(QApplication::focusWidget()))
        return true;
    const QKeyCombination key = keys[0];
    const bool functionKey = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    // With the focus in the pane, Delete and Shift+Delete give false, F3 and Ctrl+S give true.
    return functionKey || (key.keyboardModifiers() & ~Qt::ShiftModifier) != Qt::NoModifier;
}

bool FillGuard::waits(QObject *watched, QEvent *event) const
{
    // The window system's input reaches the QWindow first, then the widget it is for.
    const bool toWidget = watched->isWidgetType();
    switch (event->type()) {
    case QEvent::Shortcut:
        return waits(static_cast<QShortcutEvent *>(event));
    case QEvent::ContextMenu:
        return true;
    case QEvent::Close:
        return watched == window;
    case QEvent::KeyPress:
        // A key the pane ignores is offered to its parent widgets in turn, each passing this
        // filter again, so without atPane plain typing could end the gradual load.
        return toWidget && (!atPane(watched) || !typing(static_cast<QKeyEvent *>(event)));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return toWidget && !atPane(watched);
    default:
        return false;
    }
}
