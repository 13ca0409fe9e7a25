#include "model/snapping.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double squared(QPointF v)
{
    return v.x() * v.x() + v.y() * v.y();
}

double gridded(double value, int size)
{
    return std::nearbyint(value / size) * size;
}

// The nearest candidate so far, by squared distance, within the reach.
struct Nearest
{
    explicit Nearest(QPointF at, double reach)
        : at(at)
        , best(reach * reach)
    { }

    // Offers a candidate; true when it is the nearest so far.
    bool offer(QPointF candidate)
    {
        const double distance = squared(candidate - at);
        if (distance > best)
            return false;
        best = distance;
        point = candidate;
        return true;
    }

    QPointF at;
    double best;
    std::optional<QPointF> point;
};

// What a point is drawn to: the areas' and the picture's vertices and edges.
class Targets
{
public:
    Targets(const QList<MapArea> &areas, QSize picture, int ignoredArea)
        : areas(areas)
        , picture(picture)
        , ignored(ignoredArea)
    { }

    std::optional<QPointF> vertex(QPointF at, double reach) const
    {
        Nearest nearest(at, reach);
        const auto offer = [&nearest](QPoint p) {
            nearest.offer(QPointF(p));
        };
        for (qsizetype i = 0; i < areas.size(); ++i) {
            if (i == ignored)
                continue;
            const MapArea &area = areas.at(i);
            if (area.points.isEmpty())
                continue;
            switch (area.shape) {
            case Shape::Rectangle:
                if (area.points.size() >= 2) {
                    const QPoint a = area.points.at(0);
                    const QPoint b = area.points.at(1);
                    for (const QPoint corner : {a, b, QPoint(a.x(), b.y()), QPoint(b.x(), a.y())})
                        offer(corner);
                }
                break;
            case Shape::Circle:
                offer(area.points.at(0));
                break;
            case Shape::Polygon:
                for (const QPoint p : area.points)
                    offer(p);
                break;
            }
        }
        if (!picture.isEmpty()) {
            const int w = picture.width();
            const int h = picture.height();
            for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
                offer(corner);
        }
        return nearest.point;
    }

    // The nearest point on an edge, and the edge it lies on (for a circle, none).
    struct EdgePoint
    {
        QPointF point;
        QPointF from;
        QPointF to;
        bool round = false;
    };
    std::optional<EdgePoint> edge(QPointF at, double reach) const
    {
        Nearest nearest(at, reach);
        EdgePoint found;
        const auto segment = [&](QPointF a, QPointF b) {
            const QPointF along = b - a;
            const double length = squared(along);
            double t = 0;
            if (length > 0) {
                t = ((at.x() - a.x()) * along.x() + (at.y() - a.y()) * along.y()) / length;
                t = std::clamp(t, 0.0, 1.0);
            }
            if (nearest.offer(a + t * along))
                found = EdgePoint {*nearest.point, a, b, false};
        };
        const auto circle = [&](QPointF centre, double radius) {
            const QPointF out = at - centre;
            const double distance = std::sqrt(squared(out));
            // From the centre every point of the round is as near: the one to the right.
            const QPointF onRound = distance > 0 ? centre + out * (radius / distance)
                                                 : centre + QPointF(radius, 0);
            if (nearest.offer(onRound))
                found = EdgePoint {onRound, centre, centre, true};
        };
        for (qsizetype i = 0; i < areas.size(); ++i) {
            if (i == ignored)
                continue;
            const MapArea &area = areas.at(i);
            const QList<QPoint> &p = area.points;
            switch (area.shape) {
            case Shape::Rectangle:
                if (p.size() >= 2)
                    box(QPointF(p.at(0)), QPointF(p.at(1)), segment);
                break;
            case Shape::Circle:
                if (!p.isEmpty() && area.radius > 0)
                    circle(QPointF(p.at(0)), area.radius);
                break;
            case Shape::Polygon:
                for (qsizetype v = 0; v < p.size(); ++v)
                    segment(QPointF(p.at(v)), QPointF(p.at((v + 1) % p.size())));
                break;
            }
        }
        if (!picture.isEmpty())
            box(QPointF(0, 0), QPointF(picture.width(), picture.height()), segment);
        if (!nearest.point)
            return std::nullopt;
        return found;
    }

private:
    template<typename Segment>
    static void box(QPointF a, QPointF b, const Segment &segment)
    {
        const QPointF c(a.x(), b.y());
        const QPointF d(b.x(), a.y());
        segment(a, d);
        segment(d, b);
        segment(b, c);
        segment(c, a);
    }

    const QList<MapArea> &areas;
    QSize picture;
    int ignored;
};

} // namespace

namespace Snapping {

QPointF snapped(QPointF at, double zoom, const SnapRules &rules, const QList<MapArea> &areas,
                QSize picture, int ignoredArea)
{
    if (!rules.any() || !std::isfinite(at.x()) || !std::isfinite(at.y()))
        return at;
    const int size = std::clamp(rules.gridSize, SmallestGrid, LargestGrid);
    const auto onGrid = [&](double value, int length) {
        const double line = gridded(value, size);
        return picture.isEmpty() ? line : std::clamp(line, 0.0, double(length));
    };

    if (rules.toAreas) {
        const double scale = zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
        const double reach = AreaReach / scale;
        const Targets targets(areas, picture, ignoredArea);
        if (const std::optional<QPointF> vertex = targets.vertex(at, reach))
            return *vertex;
        if (const std::optional<Targets::EdgePoint> edge = targets.edge(at, reach)) {
            QPointF point = edge->point;
            if (rules.toGrid && !edge->round) {
                const double left = std::min(edge->from.x(), edge->to.x());
                const double right = std::max(edge->from.x(), edge->to.x());
                const double top = std::min(edge->from.y(), edge->to.y());
                const double bottom = std::max(edge->from.y(), edge->to.y());
                if (top == bottom)
                    point.setX(std::clamp(onGrid(at.x(), picture.width()), left, right));
                else if (left == right)
                    point.setY(std::clamp(onGrid(at.y(), picture.height()), top, bottom));
            }
            return point;
        }
    }
    if (rules.toGrid)
        return QPointF(onGrid(at.x(), picture.width()), onGrid(at.y(), picture.height()));
    return at;
}

} // namespace Snapping
