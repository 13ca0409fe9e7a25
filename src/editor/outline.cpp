#include "editor/outline.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Rows or columns grouped into one rectangle of a circle's or line's region.
constexpr int RegionBand = 24;

// The box with corners a and b, both included, whichever way round they are given.
QRect box(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// n / d rounded to the nearest integer, halves away from zero; d is not 0.
qint64 roundedDivision(qint64 n, qint64 d)
{
    qint64 q = n / d;
    const qint64 rest = n % d;
    if (2 * std::llabs(rest) >= std::llabs(d))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

// The largest s with s * s <= n, for n >= 0.
qint64 integerRoot(qint64 n)
{
    auto s = qint64(std::sqrt(double(n)));
    while (s > 0 && s * s > n)
        --s;
    while ((s + 1) * (s + 1) <= n)
        ++s;
    return s;
}

// Writes one horizontal run of pixels, clipped to the buffer. Growing, it writes every
// pixel with its eight neighbours instead (an outline's edge); the shapes then take
// their pixels from a clip one pixel wider than the buffer.
class SpanWriter
{
public:
    SpanWriter(QImage &buffer, QPoint origin, QRgb colour, bool invert, bool grow = false)
        : buffer(buffer)
        , area(origin, buffer.size())
        , clip(grow ? area.adjusted(-1, -1, 1, 1) : area)
        , origin(origin)
        , colour(colour | 0xff000000u)
        , invert(invert)
        , grow(grow)
    { }

    const QRect &clipRect() const { return clip; }

    void row(int y, int x0, int x1)
    {
        if (!grow) {
            fill(y, x0, x1);
            return;
        }
        for (int dy = -1; dy <= 1; ++dy)
            fill(y + dy, x0 - 1, x1 + 1);
    }

    void column(int x, int y0, int y1)
    {
        if (x < clip.left() || x > clip.right())
            return;
        y0 = std::max(y0, clip.top());
        y1 = std::min(y1, clip.bottom());
        for (int y = y0; y <= y1; ++y)
            row(y, x, x);
    }

    void pixel(int x, int y) { row(y, x, x); }

private:
    void fill(int y, int x0, int x1)
    {
        if (y < area.top() || y > area.bottom())
            return;
        x0 = std::max(x0, area.left());
        x1 = std::min(x1, area.right());
        if (x0 > x1)
            return;
        auto *line = reinterpret_cast<QRgb *>(buffer.scanLine(y - origin.y()));
        QRgb *p = line + (x0 - origin.x());
        QRgb *end = line + (x1 - origin.x()) + 1;
        if (invert) {
            for (; p != end; ++p)
                *p = ~*p | 0xff000000u;
        } else {
            std::fill(p, end, colour);
        }
    }

    QImage &buffer;
    QRect area;
    QRect clip;
    QPoint origin;
    QRgb colour;
    bool invert;
    bool grow;
};

// The pixels of a line whose longer axis is the first coordinate: for each step t of
// that axis from a to b, the other coordinate rounded to the nearest.
struct MajorLine
{
    qint64 a; // major coordinate of the start
    qint64 minorA; // minor coordinate of the start
    qint64 delta; // major extent (signed, not 0)
    qint64 minorDelta;

    qint64 minorAt(qint64 major) const
    {
        return minorA + roundedDivision((major - a) * minorDelta, delta);
    }
};

void paintLine(SpanWriter &writer, QPoint from, QPoint to)
{
    const QRect &clip = writer.clipRect();
    const qint64 dx = to.x() - from.x();
    const qint64 dy = to.y() - from.y();
    if (dx == 0 && dy == 0) {
        writer.pixel(from.x(), from.y());
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const MajorLine line = xMajor ? MajorLine {from.x(), from.y(), dx, dy}
                                  : MajorLine {from.y(), from.x(), dy, dx};
    // The major range of the line inside the clip, first by the major axis ...
    qint64 lo = std::min(line.a, line.a + line.delta);
    qint64 hi = std::max(line.a, line.a + line.delta);
    lo = std::max<qint64>(lo, xMajor ? clip.left() : clip.top());
    hi = std::min<qint64>(hi, xMajor ? clip.right() : clip.bottom());
    // ... then by the minor axis, with a step of slack for the rounding.
    const qint64 minorLo = xMajor ? clip.top() : clip.left();
    const qint64 minorHi = xMajor ? clip.bottom() : clip.right();
    if (line.minorDelta != 0) {
        const double perMinor = double(line.delta) / double(line.minorDelta);
        const double m1 = double(line.a) + double(minorLo - 1 - line.minorA) * perMinor;
        const double m2 = double(line.a) + double(minorHi + 1 - line.minorA) * perMinor;
        lo = std::max(lo, qint64(std::floor(std::min(m1, m2))) - 1);
        hi = std::min(hi, qint64(std::ceil(std::max(m1, m2))) + 1);
    } else if (line.minorA < minorLo || line.minorA > minorHi) {
        return;
    }
    if (xMajor) {
        // Runs of equal y become one span.
        qint64 runStart = lo;
        qint64 runY = lo <= hi ? line.minorAt(lo) : 0;
        for (qint64 x = lo + 1; x <= hi + 1; ++x) {
            const qint64 y = x <= hi ? line.minorAt(x) : runY + 1;
            if (y != runY) {
                writer.row(int(runY), int(runStart), int(x - 1));
                runStart = x;
                runY = y;
            }
        }
    } else {
        for (qint64 y = lo; y <= hi; ++y)
            writer.pixel(int(line.minorAt(y)), int(y));
    }
}

void paintRectangle(SpanWriter &writer, QRect box)
{
    writer.row(box.top(), box.left(), box.right());
    if (box.bottom() != box.top())
        writer.row(box.bottom(), box.left(), box.right());
    writer.column(box.left(), box.top() + 1, box.bottom() - 1);
    if (box.right() != box.left())
        writer.column(box.right(), box.top() + 1, box.bottom() - 1);
}

// The ring offsets of one row (or, by symmetry, one column) at distance `across`
// from the centre: |along| runs from inner to outer; false when the row has none.
bool ringOffsets(qint64 radius, qint64 across, qint64 &inner, qint64 &outer)
{
    const qint64 outerLimit = radius * radius + radius - across * across;
    if (outerLimit < 0)
        return false;
    const qint64 innerLimit = radius * radius - radius - across * across;
    outer = integerRoot(outerLimit);
    inner = innerLimit < 0 ? 0 : integerRoot(innerLimit) + 1;
    return inner <= outer;
}

void paintCircle(SpanWriter &writer, QPoint centre, int radius)
{
    if (radius <= 0)
        return;
    const QRect &clip = writer.clipRect();
    const qint64 r = radius;
    if (clip.height() <= clip.width()) {
        const int y0 = int(std::max<qint64>(centre.y() - r, clip.top()));
        const int y1 = int(std::min<qint64>(centre.y() + r, clip.bottom()));
        for (int y = y0; y <= y1; ++y) {
            qint64 inner, outer;
            if (!ringOffsets(r, y - centre.y(), inner, outer))
                continue;
            if (inner == 0) {
                writer.row(y, int(centre.x() - outer), int(centre.x() + outer));
            } else {
                writer.row(y, int(centre.x() - outer), int(centre.x() - inner));
                writer.row(y, int(centre.x() + inner), int(centre.x() + outer));
            }
        }
    } else {
        const int x0 = int(std::max<qint64>(centre.x() - r, clip.left()));
        const int x1 = int(std::min<qint64>(centre.x() + r, clip.right()));
        for (int x = x0; x <= x1; ++x) {
            qint64 inner, outer;
            if (!ringOffsets(r, x - centre.x(), inner, outer))
                continue;
            if (inner == 0) {
                writer.column(x, int(centre.y() - outer), int(centre.y() + outer));
            } else {
                writer.column(x, int(centre.y() - outer), int(centre.y() - inner));
                writer.column(x, int(centre.y() + inner), int(centre.y() + outer));
            }
        }
    }
}

QRegion lineRegion(QPoint from, QPoint to, const QRect &clip)
{
    const qint64 dx = to.x() - from.x();
    const qint64 dy = to.y() - from.y();
    if (dx == 0 || dy == 0)
        return QRegion(box(from, to));
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const MajorLine line = xMajor ? MajorLine {from.x(), from.y(), dx, dy}
                                  : MajorLine {from.y(), from.x(), dy, dx};
    const qint64 step = line.delta > 0 ? 1 : -1;
    const qint64 length = std::llabs(line.delta);
    QRegion region;
    for (qint64 k = 0; k <= length; k += RegionBand) {
        const qint64 m0 = line.a + step * k;
        const qint64 m1 = line.a + step * std::min(k + RegionBand - 1, length);
        const QPoint p0 = xMajor ? QPoint(int(m0), int(line.minorAt(m0)))
                                 : QPoint(int(line.minorAt(m0)), int(m0));
        const QPoint p1 = xMajor ? QPoint(int(m1), int(line.minorAt(m1)))
                                 : QPoint(int(line.minorAt(m1)), int(m1));
        const QRect piece = box(p0, p1);
        if (piece.intersects(clip))
            region += piece;
    }
    return region;
}

QRegion circleRegion(QPoint centre, int radius, const QRect &clip)
{
    if (radius <= 0)
        return {};
    if (radius < 2 * RegionBand)
        return QRegion(
                QRect(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1));
    const qint64 r = radius;
    // The steep part of the ring is covered by bands of rows, the flat part by bands
    // of columns; both go one step past the diagonal so that nothing is left out.
    const qint64 k = qint64(double(r) / std::sqrt(2.0)) + 1;
    QRegion region;
    for (qint64 b = -k; b <= k; b += RegionBand) {
        const qint64 e = std::min(b + RegionBand - 1, k);
        qint64 innerMin = r, outerMax = 0;
        for (qint64 across = b; across <= e; ++across) {
            qint64 inner, outer;
            if (!ringOffsets(r, across, inner, outer))
                continue;
            innerMin = std::min(innerMin, inner);
            outerMax = std::max(outerMax, outer);
        }
        const int height = int(e - b + 1);
        const int along0 = int(outerMax);
        const int along1 = int(innerMin);
        const int across = along0 - along1 + 1;
        const QRect pieces[] = {
                // Rows b..e: a left and a right piece.
                QRect(centre.x() - along0, centre.y() + int(b), across, height),
                QRect(centre.x() + along1, centre.y() + int(b), across, height),
                // Columns b..e: a top and a bottom piece.
                QRect(centre.x() + int(b), centre.y() - along0, height, across),
                QRect(centre.x() + int(b), centre.y() + along1, height, across),
        };
        for (const QRect &piece : pieces) {
            if (piece.intersects(clip))
                region += piece;
        }
    }
    return region;
}

void paintOutline(const Outline &outline, SpanWriter &writer)
{
    switch (outline.shape) {
    case Outline::Shape::Line:
        paintLine(writer, outline.from, outline.to);
        break;
    case Outline::Shape::Rectangle:
        paintRectangle(writer, QRect(outline.from, outline.to));
        break;
    case Outline::Shape::Circle:
        paintCircle(writer, outline.from, outline.radius);
        break;
    }
}

} // namespace

Outline Outline::line(QPoint from, QPoint to)
{
    Outline o;
    o.shape = Shape::Line;
    o.from = from;
    o.to = to;
    return o;
}

Outline Outline::rectangle(QPoint corner, QPoint opposite)
{
    Outline o;
    o.shape = Shape::Rectangle;
    const QRect corners = box(corner, opposite);
    o.from = corners.topLeft();
    o.to = corners.bottomRight();
    return o;
}

Outline Outline::circle(QPoint centre, int radius)
{
    Outline o;
    o.shape = Shape::Circle;
    o.from = centre;
    o.to = centre;
    o.radius = std::max(radius, 0);
    return o;
}

bool Outline::sameGeometry(const Outline &other) const
{
    return shape == other.shape && from == other.from && to == other.to && radius == other.radius;
}

QRect Outline::bounds() const
{
    switch (shape) {
    case Shape::Line:
    case Shape::Rectangle:
        return box(from, to);
    case Shape::Circle:
        if (radius <= 0)
            return {};
        return QRect(from.x() - radius, from.y() - radius, 2 * radius + 1, 2 * radius + 1);
    }
    return {};
}

QRegion Outline::region(const QRect &clip) const
{
    switch (shape) {
    case Shape::Line:
        return lineRegion(from, to, clip);
    case Shape::Rectangle: {
        const QRect border(from, to);
        QRegion region(QRect(border.topLeft(), border.topRight()));
        region += QRect(border.bottomLeft(), border.bottomRight());
        region += QRect(border.topLeft(), border.bottomLeft());
        region += QRect(border.topRight(), border.bottomRight());
        return region & clip;
    }
    case Shape::Circle:
        return circleRegion(from, radius, clip);
    }
    return {};
}

void Outline::paint(QImage &buffer, QPoint origin) const
{
    SpanWriter writer(buffer, origin, colour, invert);
    paintOutline(*this, writer);
}

QRgb Outline::edgeColour(QRgb colour)
{
    // Relative luminance of the sRGB colour; black has the higher contrast ratio when
    // (L + 0.05) / 0.05 >= 1.05 / (L + 0.05).
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
            + 0.0722 * linear(qBlue(colour));
    const double lifted = luminance + 0.05;
    return lifted * lifted >= 0.05 * 1.05 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

void Outline::paintEdge(QImage &buffer, QPoint origin) const
{
    if (invert)
        return;
    SpanWriter writer(buffer, origin, edgeColour(colour), false, true);
    paintOutline(*this, writer);
}

QRect Outline::paintedBounds() const
{
    const QRect pixels = bounds();
    return invert || pixels.isEmpty() ? pixels : pixels.adjusted(-1, -1, 1, 1);
}

QRegion Outline::paintedRegion(const QRect &clip) const
{
    if (invert)
        return region(clip);
    // Every piece grown by a pixel each way covers the eight neighbours of its pixels:
    // first sideways, then up and down.
    const QRegion pixels = region(clip.adjusted(-1, -1, 1, 1));
    const QRegion wide = pixels | pixels.translated(-1, 0) | pixels.translated(1, 0);
    return (wide | wide.translated(0, -1) | wide.translated(0, 1)) & clip;
}
