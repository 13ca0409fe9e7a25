#pragma once

#include "editor/outline.h"
#include "platform/toolkit.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <vector>

// PictureDisplay: the drawing surface of the image map editor. It shows the picture at
// its own size (the widget takes the picture's size, origin at the picture's top-left,
// one unit per picture pixel) and keeps what is drawn over it until clear(), which
// leaves the picture.
//
// The picture itself is never touched. What is drawn is kept as an ordered list of
// outlines, copy-pen ones with their colour and inverted ones, and painted over the
// picture for the exposed region only. The list stays short: an inverted outline drawn
// again right after itself cancels it, and a copy-pen outline replaces every earlier
// outline with the same pixels. Each drawing call repaints only the outline's own
// pixels, so a rubber band that follows the pointer costs the few pixels it changes.
class PictureDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit PictureDisplay(QWidget *parent = nullptr);

    // The picture, shown at its own size; drawn outlines vanish. A null image empties
    // the surface (size 0 x 0).
    void setPicture(const QImage &picture);
    void removePicture() { setPicture(QImage()); }
    const QImage &picture() const { return image; }
    bool hasPicture() const { return !image.isNull(); }

    // Drawn outlines vanish; the picture stays.
    void clear();

    // ForeColor: the colour of copy-pen outlines.
    QColor foreColor() const { return figureColour; }
    void setForeColor(const QColor &colour) { figureColour = colour; }
    // DrawMode: Toolkit::vbCopyPen or Toolkit::vbInvert.
    int drawMode() const { return mode; }
    void setDrawMode(int drawMode) { mode = drawMode; }
    // Shown where the picture is transparent.
    QColor backgroundColor() const { return background; }
    void setBackgroundColor(const QColor &colour);

    // Drawing in the current colour and mode; coordinates in picture pixels.
    void drawLine(QPoint from, QPoint to);
    void drawRectangle(QPoint corner, QPoint opposite);
    void drawCircle(QPoint centre, int radius);
    // The outlines one after the other, as the calls above would draw them, in one
    // pass over the kept list (a redraw of every figure).
    void drawOutlines(std::vector<Outline> outlines);

    // Repaints the whole picture; drawing calls until the repaint ask for nothing more
    // (a redraw of every figure).
    void repaintAll();

    // The outlines now kept, oldest first.
    const std::vector<Outline> &outlines() const { return drawn; }
    // What the drawing calls changed since the last paint (a covering rectangle once
    // the changes are many).
    QRegion pendingRegion() const { return pending; }

signals:
    // Mouse events: the button that changed (Toolkit::vbLeftButton ...; for moves the
    // buttons held) and the position in picture pixels.
    void mousePressed(int button, QPointF position);
    void mouseMoved(int buttons, QPointF position);
    void mouseReleased(int button, QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void draw(Outline outline);
    void changed(const Outline &outline);
    // The picture and the outlines over `area` (picture pixels), as an opaque image.
    QImage compose(const QRect &area) const;

    QImage image;
    std::vector<Outline> drawn;
    QColor figureColour = Qt::red;
    QColor background;
    int mode = Toolkit::vbCopyPen;
    QRegion pending;
    bool wholePending = false;
};
