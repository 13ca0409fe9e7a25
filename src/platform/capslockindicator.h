#pragma once

#include <QObject>

class QLabel;

// Shows "CAPS" in a status panel while Caps Lock is on. On X11 the keyboard's own lock
// state is read (through libX11, loaded when first needed) when asked and at each Caps
// Lock key, and taken from each other key event's modifiers; elsewhere, and where that
// fails, the Caps Lock key presses Kelvra receives are counted from "off" at start.
class CapsLockIndicator : public QObject
{
public:
    CapsLockIndicator(QLabel *panel, QObject *parent);

    bool isOn() const { return on; }
    // Reads the keyboard state again where it can be read, and shows it.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();

    QLabel *panel;
    bool on = false;
    // The keyboard state could be read last time it was asked for.
    bool x11 = false;
};
