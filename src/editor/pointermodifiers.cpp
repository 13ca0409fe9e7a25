/*
 * Records the keyboard modifiers carried by each mouse press, release, double click and move sent
 * to a widget.
 */
#include "editor/pointermodifiers.h"

#include <QMouseEvent>
#include <QWidget>

PointerModifiers::PointerModifiers(QWidget &widget)
    : QObject(&widget)
{
    widget.installEventFilter(this);
}

bool PointerModifiers::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        modifiers = static_cast<QMouseEvent *>(event)->modifiers();
        break;
    default:
        break;
    }
    // The base class returns false, so the widget still receives the event.
    return QObject::eventFilter(watched, event);
}
