/*
 * Works out where windows go: centred on a screen, or moved and shrunk to fit an area with their
 * frame.
 */
#include "platform/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void centreOnScreen(QWidget *window, QSize size)
{
    const QWidget *owner = window->parentWidget();
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (size.isEmpty())
        size = window->size();
    const QRect area = screen->geometry();
    // The screen's origin is added because a second screen rarely starts at 0. On a width of 1920,
    // a 381 wide window gets (1920 - 381) / 2 = 769.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

Qt::WindowFlags ownedWindowFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
}

QRect fitOnScreen(const QRect &geometry, const QMargins &frame, const QRect &available)
{
    const QRect inner = available.marginsRemoved(frame);
    if (!inner.isValid())
        return geometry;
    QRect fitted(geometry.topLeft(),
                 geometry.size().boundedTo(inner.size()).expandedTo(QSize(1, 1)));
    // The size was cut to inner first, so the upper bound cannot fall below the lower. With inner
    // from 1 to 1918, a 400 wide window at 1800 moves to 1519.
    fitted.moveLeft(std::clamp(fitted.left(), inner.left(), inner.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), inner.top(), inner.bottom() - fitted.height() + 1));
    return fitted;
}
