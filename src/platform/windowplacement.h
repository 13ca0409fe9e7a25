#pragma once

#include <QSize>

class QWidget;

// Windows centre themselves on the screen when they load: left = (screen width - window
// width) \ 2, top likewise, by integer halves. The screen is the window's own, or the one
// of the window it belongs to, or the primary screen. An empty size means the window's.
void centreOnScreen(QWidget *window, QSize size = QSize());
