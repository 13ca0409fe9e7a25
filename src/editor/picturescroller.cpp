/*
 * Ties a picture widget's position to two scroll bars, so that the widget's top left sits at minus
 * the bar values. Zooming changes the widget's size first, then refits the bar ranges, then
 * scrolls so that the anchor point stays put; that order matters because the bars clamp to their
 * range. The zoom commands take their factor from PictureDisplay and go through setZoom, as does
 * the wheel with Ctrl.
 */
#include "editor/picturescroller.h"

#include "editor/picturedisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

PictureScroller::PictureScroller(PictureDisplay &display, QWidget &frame, QScrollBar &horizontal,
                                 QScrollBar &vertical, QLabel &zoomReadout)
    : display(display)
    , frame(frame)
    , horizontal(horizontal)
    , vertical(vertical)
    , zoomReadout(zoomReadout)
{
    // The display is both context and capture, so the connections end with it and do not depend on
    // this object.
    PictureDisplay *surface = &display;
    QObject::connect(&horizontal, &QScrollBar::valueChanged, surface,
                     [surface](int value) { surface->move(-value, surface->y()); });
    QObject::connect(&vertical, &QScrollBar::valueChanged, surface,
                     [surface](int value) { surface->move(surface->x(), -value); });
}

void PictureScroller::fitScrollBars(bool reset)
{
    const QSize picture = display.size();
    const QSize room = frame.size();
    const auto fit = [reset](QScrollBar &bar, int pictureLength, int frameLength) {
        const int excess = pictureLength - frameLength;
        if (excess > 0) {
            bar.setEnabled(true);
            bar.setRange(0, excess);
            bar.setPageStep(frameLength);
            bar.setSingleStep(16);
            if (reset)
                bar.setValue(0);
        } else {
            // An empty range forces the value to 0, which moves a scrolled picture back to the
            // frame's edge.
            bar.setRange(0, 0);
            bar.setEnabled(false);
        }
    };
    fit(horizontal, picture.width(), room.width());
    fit(vertical, picture.height(), room.height());
}

void PictureScroller::setZoom(double factor, std::optional<QPointF> anchor)
{
    if (!display.hasPicture())
        return;
    const QPointF at = anchor.value_or(QPointF(frame.width() / 2.0, frame.height() / 2.0));
    const QPointF under = display.toPicture(at - QPointF(display.pos()));
    display.setZoom(factor);
    fitScrollBars(false);
    // Where the widget's top left must go: with the anchor at 200 and its picture point now at 500
    // in the widget, that is -300, so the bar goes to 300.
    const QPointF wanted = at - display.toWidget(under);
    horizontal.setValue(int(std::lround(-wanted.x())));
    vertical.setValue(int(std::lround(-wanted.y())));
    // A bar whose value did not change sends no signal, so the widget is placed here as well.
    display.move(-horizontal.value(), -vertical.value());
    zoomReadout.setText(PictureDisplay::zoomText(display.zoom()));
}

void PictureScroller::zoomIn()
{
    setZoom(PictureDisplay::zoomedIn(display.zoom()));
}

void PictureScroller::zoomOut()
{
    setZoom(PictureDisplay::zoomedOut(display.zoom()));
}

void PictureScroller::zoomActualSize()
{
    setZoom(1.0);
}

void PictureScroller::zoomToFit()
{
    setZoom(PictureDisplay::fitFactor(display.picture().size(), frame.size()));
}

void PictureScroller::wheel(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl and the wheel zoom about the pointer.
        const int steps = event->angleDelta().y();
        if (steps != 0 && display.hasPicture()) {
            const double zoom = display.zoom();
            setZoom(steps > 0 ? PictureDisplay::zoomedIn(zoom) : PictureDisplay::zoomedOut(zoom),
                    event->position());
        }
        return;
    }
    QScrollBar &bar = event->angleDelta().x() != 0 || event->modifiers() & Qt::ShiftModifier
            ? horizontal
            : vertical;
    if (bar.isEnabled())
        QCoreApplication::sendEvent(&bar, event);
}
