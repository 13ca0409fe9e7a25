#pragma once

#include <QObject>

class QWidget;

// The keyboard modifiers of the mouse events a widget is sent, as each event carries them:
// what was held with the press a tool is handling, whatever the application believes is
// held now. Lives as long as the widget.
class PointerModifiers : public QObject
{
public:
    explicit PointerModifiers(QWidget &widget);

    Qt::KeyboardModifiers held() const { return modifiers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
