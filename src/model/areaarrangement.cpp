/*
 * Works out where a group of areas lies after a joint move, an alignment, a common sizing or a
 * paste, and returns new lists without changing the ones given. AreaEditing::bounds supplies the
 * boxes that the limits are measured on, and shifted then adds one delta to all points of a group.
 * Group moves go through limitedDelta, so the areas keep their distances, while aligned moves each
 * area by its own delta through AreaEditing::moved. The picture's range includes both 0 and the
 * full width or height. pastedPlace tries one place after another and compares outlines with
 * sameOutline.
 */
#include "model/areaarrangement.h"

#include "model/areaediting.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

namespace AreaArrangement {

namespace {

// The boxes are made from corner points, so right() and bottom() are the outline's own edge
// coordinates, while QRect's width() and height() would give one more than the distance between
// edges. An empty list gives a null box.
QRect unitedBounds(const QList<MapArea> &areas)
{
    QRect united;
    for (const MapArea &area : areas)
        united = united.isNull() ? AreaEditing::bounds(area) : united | AreaEditing::bounds(area);
    return united;
}

// The areas shifted by delta, nothing limited.
QList<MapArea> shifted(QList<MapArea> areas, QPoint delta)
{
    for (MapArea &area : areas) {
        for (QPoint &p : area.points)
            p += delta;
    }
    return areas;
}

// Every coordinate fits the figure tables.
bool fitsTables(const QList<MapArea> &areas)
{
    constexpr int low = std::numeric_limits<qint16>::min(),
                  high = std::numeric_limits<qint16>::max();
    for (const MapArea &area : areas) {
        for (const QPoint &p : area.points) {
            if (p.x() < low || p.x() > high || p.y() < low || p.y() > high)
                return false;
        }
    }
    return true;
}

// The group moved as one onto the picture, along each axis where it fits.
QList<MapArea> keptOnPicture(const QList<MapArea> &areas, QSize bound)
{
    const QRect box = unitedBounds(areas);
    const auto into = [](int low, int high, int most) {
        // The shifts from from to to put the whole group on the picture, and clamping 0 takes the
        // smallest of them. With low 90, high 110 and most 100 the range is -90 to -10, so the
        // group moves by -10. A group longer than the picture has no such range and stays put on
        // that axis.
        const int from = -low, to = most - high;
        return from <= to ? std::clamp(0, from, to) : 0;
    };
    return shifted(areas,
                   QPoint(into(box.left(), box.right(), bound.width()),
                          into(box.top(), box.bottom(), bound.height())));
}

} // namespace

QPoint limitedDelta(const QList<MapArea> &areas, QPoint delta, QSize bound)
{
    // The range starts unlimited and each area narrows it. It keeps containing 0, since left and
    // up never rise above 0 nor right and down fall below it, so std::clamp gets ordered limits.
    // With areas starting at x 10 and x 3, left becomes -3 and a wanted -8 is cut to -3 for both.
    int left = std::numeric_limits<int>::min(), right = std::numeric_limits<int>::max();
    int up = left, down = right;
    for (const MapArea &area : areas) {
        const QRect box = AreaEditing::bounds(area);
        left = std::max(left, std::min(0, -box.left()));
        right = std::min(right, std::max(0, bound.width() - box.right()));
        up = std::max(up, std::min(0, -box.top()));
        down = std::min(down, std::max(0, bound.height() - box.bottom()));
    }
    if (areas.isEmpty())
        return delta;
    return QPoint(std::clamp(delta.x(), left, right), std::clamp(delta.y(), up, down));
}

QList<MapArea> moved(const QList<MapArea> &areas, QPoint delta, QSize bound)
{
    return shifted(areas, limitedDelta(areas, delta, bound));
}

QList<MapArea> aligned(const QList<MapArea> &rectangles, Alignment alignment, QSize bound)
{
    // Measured once, before anything moves, so that all rectangles line up on the same box.
    const QRect all = unitedBounds(rectangles);
    const auto centreShift = [](int low, int high, int ownLow, int ownHigh) {
        // Halves go to the even number in the default rounding mode: for a box from 0 to 99 and a
        // rectangle from 10 to 20, 49.5 - 15 = 34.5 gives 34.
        return int(std::nearbyint((low + high) / 2.0 - (ownLow + ownHigh) / 2.0));
    };
    QList<MapArea> result;
    result.reserve(rectangles.size());
    for (const MapArea &area : rectangles) {
        const QRect own = AreaEditing::bounds(area);
        QPoint delta;
        switch (alignment) {
        case Alignment::Left:
            delta.rx() = all.left() - own.left();
            break;
        case Alignment::Centre:
            delta.rx() = centreShift(all.left(), all.right(), own.left(), own.right());
            break;
        case Alignment::Right:
            delta.rx() = all.right() - own.right();
            break;
        case Alignment::Top:
            delta.ry() = all.top() - own.top();
            break;
        case Alignment::Middle:
            delta.ry() = centreShift(all.top(), all.bottom(), own.top(), own.bottom());
            break;
        case Alignment::Bottom:
            delta.ry() = all.bottom() - own.bottom();
            break;
        }
        result.append(AreaEditing::moved(area, delta, bound));
    }
    return result;
}

QList<MapArea> sameSize(const QList<MapArea> &rectangles, QSize bound)
{
    if (rectangles.isEmpty())
        return rectangles;
    const QRect first = AreaEditing::bounds(rectangles.first());
    // Differences of edges, not QRect's width() and height(), which would make each copy one pixel
    // larger.
    const int width = first.right() - first.left(), height = first.bottom() - first.top();
    QList<MapArea> result {rectangles.first()};
    for (qsizetype i = 1; i < rectangles.size(); ++i) {
        MapArea area = rectangles.at(i);
        const QRect own = AreaEditing::bounds(area);
        // Back onto the picture where the new size runs off it, if the corner lies on it.
        const auto back = [](int low, int length, int most) {
            return std::max(std::min(0, most - (low + length)), -std::max(0, low));
        };
        // back gives 0 or a negative shift. At left 90 with width 30 on a picture 100 wide, the
        // overrun of 20 moves the corner to 70. The shift stops at coordinate 0 even if the size
        // still runs off, and a corner already below 0 stays.
        const QPoint corner = own.topLeft()
                + QPoint(back(own.left(), width, bound.width()),
                         back(own.top(), height, bound.height()));
        area.points = {corner, corner + QPoint(width, height)};
        result.append(area);
    }
    return result;
}

bool sameOutline(const MapArea &a, const MapArea &b)
{
    if (a.shape != b.shape)
        return false;
    switch (a.shape) {
    case Shape::Rectangle:
        return AreaEditing::bounds(a) == AreaEditing::bounds(b);
    case Shape::Circle:
        // The second point only marks where the radius was dragged to, so it does not count.
        return a.radius == b.radius && a.points.value(0) == b.points.value(0);
    case Shape::Polygon:
        break;
    }
    return a.points == b.points;
}

QList<MapArea> pastedPlace(const QList<MapArea> &pasted, const QList<MapArea> &existing,
                           QSize bound)
{
    const auto covers = [&existing](const QList<MapArea> &areas) {
        return std::any_of(areas.begin(), areas.end(), [&existing](const MapArea &area) {
            return std::any_of(existing.begin(), existing.end(),
                               [&area](const MapArea &other) { return sameOutline(area, other); });
        });
    };
    const QList<MapArea> there = keptOnPicture(pasted, bound);
    if (!covers(there))
        return there;
    // Further on while the picture lets the group move on, then the other way.
    constexpr int Offset = 10, MostSteps = 100;
    for (const int direction : {1, -1}) {
        QList<MapArea> last = there;
        for (int step = 1; step <= MostSteps; ++step) {
            const int by = direction * step * Offset;
            // Each try starts from the pasted place, not from the last try. Pulling back can
            // shorten a step: a group from 30 to 95 on a picture 100 wide goes to 40 to 105, then
            // back to 35 to 100. A try equal to the last one means the edges hold the group, which
            // ends this direction.
            const QList<MapArea> next = keptOnPicture(shifted(pasted, QPoint(by, by)), bound);
            if (next == last || !fitsTables(next))
                break;
            if (!covers(next))
                return next;
            last = next;
        }
    }
    // Both directions are used up, so the areas lie over the existing ones after all.
    return there;
}

} // namespace AreaArrangement
