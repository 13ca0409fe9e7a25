/*
 * Moves a point to a nearby corner or edge of an area or of the picture, or else to a grid line.
 * The Targets constructor gathers all vertices and edges first, then lays cells over their common
 * bounds and enters each target's index in the cells it meets. snapped() has near() pass it the
 * candidates around the point and keeps the nearest vertex and the nearest edge apart. A vertex
 * wins over an edge, an edge over the grid, and with none of them the point comes back unchanged.
 */
#include "model/snapping.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The side of a cell, picture pixels; more for a map so wide that the cells would be
// more than MostCells.
constexpr double CellSide = 64;
constexpr double MostCells = 65536;

double squared(QPointF v)
{
    return v.x() * v.x() + v.y() * v.y();
}

// The nearest candidate so far, by squared distance, within the reach.
struct Nearest
{
    // The limit starts at the reach itself, squared like the distances compared with it, so no
    // square root is needed.
    explicit Nearest(QPointF at, double reach)
        : at(at)
        , best(reach * reach)
    { }

    // Offers a candidate; true when it is the nearest so far.
    bool offer(QPointF candidate)
    {
        const double distance = squared(candidate - at);
        // A candidate exactly at the reach still counts, and of two equally near the later one
        // wins.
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

// The point of the edge nearest to `at`.
QPointF nearestOn(const Snapping::Targets::Edge &edge, QPointF at)
{
    // A radius above 0 marks a circle, whose centre is in from; the point is moved along its ray
    // from the centre onto the round.
    if (edge.radius > 0) {
        const QPointF out = at - edge.from;
        const double distance = std::sqrt(squared(out));
        // From the centre every point of the round is as near: the one to the right.
        return distance > 0 ? edge.from + out * (edge.radius / distance)
                            : edge.from + QPointF(edge.radius, 0);
    }
    const QPointF along = edge.to - edge.from;
    const double length = squared(along);
    double t = 0;
    // Projects the point onto the segment: for (0,0) to (10,0) and the point (4,3), t is 40 / 100
    // = 0.4, and a point beyond an end is clamped to that end. An edge of no length keeps t at 0,
    // which avoids dividing by zero.
    if (length > 0)
        t = std::clamp(((at.x() - edge.from.x()) * along.x() + (at.y() - edge.from.y()) * along.y())
                               / length,
                       0.0, 1.0);
    return edge.from + t * along;
}

} // namespace

namespace Snapping {

Targets::Targets(const QList<MapArea> &areas, QSize picture)
    : size(picture)
{
    // Every target's place first, then the cells that cover them all.
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const MapArea &area = areas.at(i);
        const QList<QPoint> &p = area.points;
        // The position in the list identifies the area; snapped() compares it with ignoredArea.
        const int index = int(i);
        switch (area.shape) {
        case Shape::Rectangle:
            if (p.size() >= 2) {
                // Two opposite corners, in either order; c and d complete them. The sides share
                // exact coordinates, which the comparisons for level and upright edges in
                // snapped() rely on.
                const QPointF a(p.at(0));
                const QPointF b(p.at(1));
                const QPointF c(a.x(), b.y());
                const QPointF d(b.x(), a.y());
                for (const QPointF corner : {a, d, b, c})
                    addVertex(corner, index);
                addEdge(a, d, 0, index);
                addEdge(d, b, 0, index);
                addEdge(b, c, 0, index);
                addEdge(c, a, 0, index);
            }
            break;
        case Shape::Circle:
            if (!p.isEmpty()) {
                addVertex(QPointF(p.at(0)), index);
                // The round is stored as an edge with both ends at the centre, so the radius alone
                // tells it from a straight edge.
                if (area.radius > 0)
                    addEdge(QPointF(p.at(0)), QPointF(p.at(0)), area.radius, index);
            }
            break;
        case Shape::Polygon:
            for (qsizetype v = 0; v < p.size(); ++v) {
                addVertex(QPointF(p.at(v)), index);
                // The remainder closes the polygon from its last point to its first; a single
                // point yields an edge of no length.
                addEdge(QPointF(p.at(v)), QPointF(p.at((v + 1) % p.size())), 0, index);
            }
            break;
        }
    }
    // The picture's own border has area -1, which snapped() never ignores.
    if (!picture.isEmpty()) {
        const QPointF a(0, 0);
        const QPointF b(picture.width(), picture.height());
        const QPointF c(0, b.y());
        const QPointF d(b.x(), 0);
        for (const QPointF corner : {a, d, b, c})
            addVertex(corner, -1);
        addEdge(a, d, 0, -1);
        addEdge(d, b, 0, -1);
        addEdge(b, c, 0, -1);
        addEdge(c, a, 0, -1);
    }
    if (vertexList.empty() && edgeList.empty())
        return;

    // Starts from a real target, not from zero, so that the bounds do not stretch to the origin
    // needlessly.
    double left = vertexList.empty() ? edgeList.front().from.x() : vertexList.front().at.x();
    double top = vertexList.empty() ? edgeList.front().from.y() : vertexList.front().at.y();
    double right = left;
    double bottom = top;
    const auto cover = [&](QPointF at, double margin) {
        left = std::min(left, at.x() - margin);
        top = std::min(top, at.y() - margin);
        right = std::max(right, at.x() + margin);
        bottom = std::max(bottom, at.y() + margin);
    };
    for (const Vertex &v : vertexList)
        cover(v.at, 0);
    for (const Edge &e : edgeList) {
        cover(e.from, e.radius);
        cover(e.to, e.radius);
    }
    origin = QPointF(left, top);
    // Bounds of 32768 by 32768 would need 262144 cells of 64, so the side becomes sqrt(2^30 /
    // 65536) = 128.
    side = std::max(CellSide, std::sqrt((right - left) * (bottom - top) / MostCells));
    // The extra column holds targets on the right border: over a width of 640 with a side of 64, x
    // = 640 falls in column 10, the eleventh. It also leaves one column when the width is 0.
    columns = int((right - left) / side) + 1;
    rows = int((bottom - top) / side) + 1;
    cells.resize(std::size_t(columns) * std::size_t(rows));

    const auto into = [this](const QRectF &box, auto &&add) {
        for (int y = row(box.top()); y <= row(box.bottom()); ++y)
            for (int x = column(box.left()); x <= column(box.right()); ++x)
                add(cells[std::size_t(y) * std::size_t(columns) + std::size_t(x)]);
    };
    for (std::size_t v = 0; v < vertexList.size(); ++v) {
        const QPointF at = vertexList[v].at;
        into(QRectF(at, at), [v](Cell &cell) { cell.vertices.push_back(int(v)); });
    }
    // An edge goes into the cells it passes through: piece by piece, each piece no
    // longer than a cell's side, into the cells its bounds meet.
    for (std::size_t e = 0; e < edgeList.size(); ++e) {
        const Edge &edge = edgeList[e];
        // Consecutive pieces of an edge often meet the same cell. Edges are entered one after
        // another, so looking at the last entry is enough to keep duplicates out.
        const auto add = [e](Cell &cell) {
            if (cell.edges.empty() || cell.edges.back() != int(e))
                cell.edges.push_back(int(e));
        };
        if (edge.radius > 0) {
            const double r = edge.radius;
            // A radius of 100 with a side of 64 gives 628.3 / 64, rounded up to 10 pieces.
            const int pieces = std::max(8, int(std::ceil(2 * std::numbers::pi * r / side)));
            const double step = 2 * std::numbers::pi / pieces;
            // How far an arc of a piece bulges beyond its chord.
            const double bulge = r * (1 - std::cos(step / 2)) + 1;
            for (int i = 0; i < pieces; ++i) {
                const QPointF a = edge.from + QPointF(std::cos(i * step), std::sin(i * step)) * r;
                const QPointF b = edge.from
                        + QPointF(std::cos((i + 1) * step), std::sin((i + 1) * step)) * r;
                into(QRectF(a, b).normalized().adjusted(-bulge, -bulge, bulge, bulge), add);
            }
        } else {
            const QPointF along = edge.to - edge.from;
            // An edge from (0,0) to (640,640) with a side of 64 gets 15 pieces, each meeting at
            // most four cells, where a single box would enter it in every cell of the square. An
            // edge of no length still gets one piece.
            const int pieces = std::max(1, int(std::ceil(std::sqrt(squared(along)) / side)));
            for (int i = 0; i < pieces; ++i) {
                const QPointF a = edge.from + along * (double(i) / pieces);
                const QPointF b = edge.from + along * (double(i + 1) / pieces);
                into(QRectF(a, b).normalized(), add);
            }
        }
    }
}

void Targets::addVertex(QPointF at, int area)
{
    vertexList.push_back({at, area});
}

void Targets::addEdge(QPointF from, QPointF to, double radius, int area)
{
    edgeList.push_back({from, to, radius, area});
}

// Points outside the bounds fall into the border cells. The clamp comes before the conversion, so
// that a far coordinate cannot overflow the int.
int Targets::column(double x) const
{
    const double index = std::floor((x - origin.x()) / side);
    return int(std::clamp(index, 0.0, double(columns - 1)));
}

int Targets::row(double y) const
{
    const double index = std::floor((y - origin.y()) / side);
    return int(std::clamp(index, 0.0, double(rows - 1)));
}

QPointF snapped(QPointF at, double zoom, const SnapRules &rules, const Targets &targets,
                int ignoredArea)
{
    if (!rules.any() || !std::isfinite(at.x()) || !std::isfinite(at.y()))
        return at;
    const QSize picture = targets.picture();
    const int size = std::clamp(rules.gridSize, SmallestGrid, LargestGrid);
    // Rounds to the nearest grid line, then keeps within the picture, so its far border can be
    // reached even off the grid: with a size of 10 and a length of 95, 98 goes to 100 and then to
    // 95.
    const auto onGrid = [&](double value, int length) {
        const double line = std::nearbyint(value / size) * size;
        return picture.isEmpty() ? line : std::clamp(line, 0.0, double(length));
    };

    if (rules.toAreas) {
        const double scale = zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
        // The reach shrinks in picture pixels as the zoom grows: at zoom 2 it is half as far. A
        // zoom that is zero, negative or not finite counts as 1.
        const double reach = AreaReach / scale;
        // Two separate searches, because a straight edge is never farther than its own ends and
        // would nearly always beat the corner in a shared one.
        Nearest vertex(at, reach);
        Nearest edge(at, reach);
        const Targets::Edge *edgeFound = nullptr;
        targets.near(
                at, reach,
                [&](const Targets::Vertex &v) {
                    // The test for a negative area keeps the picture's border as a target even
                    // when ignoredArea is -1.
                    if (v.area != ignoredArea || v.area < 0)
                        vertex.offer(v.at);
                },
                [&](const Targets::Edge &e) {
                    if ((e.area != ignoredArea || e.area < 0) && edge.offer(nearestOn(e, at)))
                        edgeFound = &e;
                });
        if (vertex.point)
            return *vertex.point;
        if (edgeFound) {
            QPointF point = nearestOn(*edgeFound, at);
            // On a level or upright edge the point slides to a grid line but not past the ends: on
            // an edge from x = 12 to 47 with a size of 10, 44 goes to 40, and 46 goes to 50 and is
            // clamped to 47. Slanting edges and rounds keep their nearest point.
            if (rules.toGrid && edgeFound->radius == 0) {
                const QPointF from = edgeFound->from;
                const QPointF to = edgeFound->to;
                if (from.y() == to.y())
                    point.setX(std::clamp(onGrid(at.x(), picture.width()),
                                          std::min(from.x(), to.x()), std::max(from.x(), to.x())));
                else if (from.x() == to.x())
                    point.setY(std::clamp(onGrid(at.y(), picture.height()),
                                          std::min(from.y(), to.y()), std::max(from.y(), to.y())));
            }
            return point;
        }
    }
    if (rules.toGrid)
        return QPointF(onGrid(at.x(), picture.width()), onGrid(at.y(), picture.height()));
    return at;
}

// Builds the targets anew for each call; for many points over the same areas, the overload that
// takes Targets saves that work.
QPointF snapped(QPointF at, double zoom, const SnapRules &rules, const QList<MapArea> &areas,
                QSize picture, int ignoredArea)
{
    // Without toAreas only the picture's size is read from the targets, so the areas are left out.
    if (!rules.toAreas)
        return snapped(at, zoom, rules, Targets({}, picture), ignoredArea);
    return snapped(at, zoom, rules, Targets(areas, picture), ignoredArea);
}

} // namespace Snapping
