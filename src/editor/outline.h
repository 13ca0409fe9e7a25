#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>

class QImage;

// One outline drawn on the picture: a line, an outline rectangle or a circle, in a
// colour (copy-pen) or as the inverse of what lies below it (invert).
//
// The pixels of an outline are fixed here, once, so that drawing and erasing always
// touch the same pixels and each pixel exactly once:
// - a line runs from its first to its last point, both included, one pixel per step
//   of its longer axis;
// - a rectangle is the border of the box spanned by its two corners, both included;
// - a circle of radius r is every pixel whose squared distance d from the centre
//   satisfies r*r - r < d <= r*r + r (radius 0 has no pixel).
struct Outline
{
    enum class Shape { Line, Rectangle, Circle };

    Shape shape = Shape::Line;
    QPoint from; // line start, rectangle corner, circle centre
    QPoint to; // line end, opposite rectangle corner
    int radius = 0; // circles only
    QRgb colour = 0;
    bool invert = false;

    static Outline line(QPoint from, QPoint to);
    static Outline rectangle(QPoint corner, QPoint opposite);
    static Outline circle(QPoint centre, int radius);

    // Same pixels, whatever the colour and mode.
    bool sameGeometry(const Outline &other) const;
    // The smallest rectangle holding every pixel.
    QRect bounds() const;
    // A cover of the pixels by small rectangles, so that a changed outline repaints
    // little more than its own pixels; pieces outside clip may be left out.
    QRegion region(const QRect &clip) const;
    // Draws the pixels that fall into `buffer`, whose top-left pixel is `origin` in
    // picture coordinates. The buffer is 32 bits per pixel; invert keeps alpha opaque.
    void paint(QImage &buffer, QPoint origin) const;
};
