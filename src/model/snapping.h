#pragma once

#include "model/maparea.h"

#include <QList>
#include <QPointF>
#include <QSize>

#include <vector>

// What a point being placed over the picture snaps to: the grid, and the vertices and
// edges of the other areas with the picture's own edges.
struct SnapRules
{
    bool toGrid = false;
    int gridSize = 10; // picture pixels between grid lines
    bool toAreas = false;

    bool any() const { return toGrid || toAreas; }
    bool operator==(const SnapRules &) const = default;
};

// Snapping as a pure function of the point, the zoom, the rules, the areas and the
// picture's size; positions in picture pixels, as the tools get them.
//
// With Snap to Areas, a vertex within AreaReach screen pixels wins (a rectangle's four
// corners, a circle's centre, a polygon's vertices, the picture's corners); else the
// nearest point of an edge within reach (a rectangle's sides, a polygon's edges with the
// one that closes it, a circle's round, the picture's border). Along a level or upright
// edge the other coordinate still takes the grid when Snap to Grid is on. Otherwise,
// with Snap to Grid, each coordinate goes to the nearest grid line (ties to even, as
// coordinates are rounded), held to the picture. The grid does not depend on the zoom;
// the reach does, so that it is the same distance on the screen at every zoom.
namespace Snapping {

inline constexpr int SmallestGrid = 2;
inline constexpr int LargestGrid = 500;
inline constexpr int DefaultGrid = 10;
// How near a vertex or an edge draws a point, in screen pixels.
inline constexpr double AreaReach = 6;

// The vertices and edges of a map's areas and of its picture, sorted into square cells
// of the picture, so that a look-up reads only the cells within reach: made once for a
// map, looked up at every pointer move.
class Targets
{
public:
    Targets() = default;
    Targets(const QList<MapArea> &areas, QSize picture);

    QSize picture() const { return size; }

    struct Vertex
    {
        QPointF at;
        int area; // -1: the picture's
    };
    // A straight edge, or a circle's round (from the centre, of the radius).
    struct Edge
    {
        QPointF from;
        QPointF to;
        double radius; // 0: straight
        int area;
    };
    // Calls vertex(const Vertex &) or edge(const Edge &) for each target in the cells
    // within reach of `at`; an edge may come more than once.
    template<typename OnVertex, typename OnEdge>
    void near(QPointF at, double reach, const OnVertex &vertex, const OnEdge &edge) const;

private:
    struct Cell
    {
        std::vector<int> vertices;
        std::vector<int> edges;
    };
    int column(double x) const;
    int row(double y) const;
    void addVertex(QPointF at, int area);
    void addEdge(QPointF from, QPointF to, double radius, int area);

    QSize size;
    QPointF origin; // the top left of the first cell
    double side = 0;
    int columns = 0;
    int rows = 0;
    std::vector<Vertex> vertexList;
    std::vector<Edge> edgeList;
    std::vector<Cell> cells;
};

// The point where `at` lands; the area at index ignoredArea (the one being moved or
// reshaped; -1 for none) is no target.
QPointF snapped(QPointF at, double zoom, const SnapRules &rules, const Targets &targets,
                int ignoredArea = -1);
QPointF snapped(QPointF at, double zoom, const SnapRules &rules, const QList<MapArea> &areas,
                QSize picture, int ignoredArea = -1);

template<typename OnVertex, typename OnEdge>
void Targets::near(QPointF at, double reach, const OnVertex &vertex, const OnEdge &edge) const
{
    if (cells.empty())
        return;
    const int left = column(at.x() - reach);
    const int right = column(at.x() + reach);
    const int top = row(at.y() - reach);
    const int bottom = row(at.y() + reach);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const Cell &cell = cells[std::size_t(y) * std::size_t(columns) + std::size_t(x)];
            for (const int v : cell.vertices)
                vertex(vertexList[std::size_t(v)]);
            for (const int e : cell.edges)
                edge(edgeList[std::size_t(e)]);
        }
    }
}

} // namespace Snapping
