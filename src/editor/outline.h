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
//
// A copy-pen outline also has an edge, so that it shows on a picture of its own colour:
// the eight pixels around each of its pixels, in black or white, whichever stands out
// more against the colour. Edges are painted under every outline (paintEdge() first for
// all outlines, then paint()), so an edge never hides another outline's pixel. Inverted
// outlines have no edge: inverting twice must give the picture back.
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

    // The edge's colour: opaque black or white, whichever has the higher contrast with
    // `colour`.
    static QRgb edgeColour(QRgb colour);
    // Draws the edge of a copy-pen outline (nothing for an inverted one) into `buffer`
    // as paint() draws the outline; it also covers the outline's own pixels wherever they
    // lie next to each other, which paint() draws over afterwards.
    void paintEdge(QImage &buffer, QPoint origin) const;
    // What paint() and paintEdge() touch together: bounds() and region() grown by the
    // edge for a copy-pen outline, as they are for an inverted one.
    QRect paintedBounds() const;
    QRegion paintedRegion(const QRect &clip) const;
};
