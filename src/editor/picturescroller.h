#pragma once

#include <QPointF>

#include <optional>

class PictureDisplay;
class QLabel;
class QScrollBar;
class QWheelEvent;
class QWidget;

// The picture's place in its frame (PicNosac): the scroll bars move the drawing surface
// inside the frame, the zoom keeps a picture point where it is, and the wheel over the
// frame scrolls, or zooms about the pointer with Ctrl. Coordinates stay the picture's;
// the zoom read-out shows the factor.
class PictureScroller
{
public:
    PictureScroller(PictureDisplay &display, QWidget &frame, QScrollBar &horizontal,
                    QScrollBar &vertical, QLabel &zoomReadout);

    // Scroll bars for the picture in the frame; reset puts both back to 0.
    void fitScrollBars(bool reset);
    // Sets the zoom, keeping the picture point under anchor (a position in the frame; the
    // frame's centre when none is given) where it is. Without a picture nothing changes.
    void setZoom(double factor, std::optional<QPointF> anchor = std::nullopt);
    void zoomIn();
    void zoomOut();
    void zoomActualSize();
    void zoomToFit();
    // The wheel over the frame; every wheel event there is taken.
    void wheel(QWheelEvent *event);

private:
    PictureDisplay &display;
    QWidget &frame;
    QScrollBar &horizontal;
    QScrollBar &vertical;
    QLabel &zoomReadout;
};
