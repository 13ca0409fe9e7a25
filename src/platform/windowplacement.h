#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

// Windows centre themselves on the screen when they load: left = (screen width - window
// width) \ 2, top likewise, by integer halves. The screen is the window's own, or the one
// of the window it belongs to, or the primary screen. An empty size means the window's.
void centreOnScreen(QWidget *window, QSize size = QSize());

// The flags of a top-level window that stays above the window it belongs to (its parent)
// without blocking it, and keeps the title bar buttons of a normal window. Under X11 only
// a window of dialog type carries the transient-for hint that tells the window manager
// to keep it above its owner, so it is a dialog by type.
Qt::WindowFlags ownedWindowFlags();

// The window's place moved, and its size cut where it must be, so that the window with
// its frame lies within the available area. frame is what the window manager's frame adds
// on each side.
QRect fitOnScreen(const QRect &geometry, const QMargins &frame, const QRect &available);
