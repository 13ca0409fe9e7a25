#include "model/regiontrace.h"
#include "model/regiontraceparts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

namespace RegionTrace {

namespace {

// ---- the boundary ----------------------------------------------------------------------

// One part of a region on a grid with a free pixel all round, so that every look-up
// around the boundary stays inside it.
struct Grid
{
    int width = 0, height = 0; // with the border
    // The region's mask itself when it is one part, read through the border; else a copy
    // of the part, border and all.
    const uchar *mask = nullptr;
    qsizetype stride = 0;
    std::vector<uint8_t> cells;
    std::vector<size_t> added; // cells taken besides the mask's, in order

    uint8_t at(int x, int y) const
    {
        if (!mask)
            return cells[size_t(y) * width + x];
        if (x > 0 && y > 0 && x < width - 1 && y < height - 1 && mask[(y - 1) * stride + x - 1])
            return 1;
        return !added.empty()
                && std::binary_search(added.begin(), added.end(), size_t(y) * width + x);
    }
    void take(size_t cell)
    {
        if (!mask)
            cells[cell] = 1;
        else
            added.insert(std::lower_bound(added.begin(), added.end(), cell), cell);
    }
};

constexpr int StepX[4] = {1, 0, -1, 0}; // east, south, west, north (y grows down)
constexpr int StepY[4] = {0, 1, 0, -1};
// The two pixels ahead of a vertex, to the left and to the right of the way taken.
constexpr int AheadLeftX[4] = {0, 0, -1, -1};
constexpr int AheadLeftY[4] = {-1, 0, 0, -1};
constexpr int AheadRightX[4] = {0, -1, -1, 0};
constexpr int AheadRightY[4] = {0, 0, -1, -1};

// Follows the outer boundary on the pixels' corners with the region on the right, from
// the top left corner of the topmost pixel of the top row, and returns its corners in
// grid coordinates. Pixels that meet at a corner are kept connected; where the boundary
// passes such a corner twice, one of the two free pixels there goes to `bridges`, and the
// corners returned are not a simple polygon.
std::vector<QPoint> followBoundary(const Grid &grid, int topRow, std::vector<size_t> &bridges)
{
    int startX = 1;
    while (!grid.at(startX, topRow))
        ++startX;
    const QPoint start(startX, topRow);
    std::vector<QPoint> corners;
    std::vector<std::pair<size_t, size_t>> pinches; // vertex, free pixel ahead on the right
    QPoint v = start;
    int d = 3; // as if arriving from below
    do {
        const bool left = grid.at(v.x() + AheadLeftX[d], v.y() + AheadLeftY[d]);
        const bool right = grid.at(v.x() + AheadRightX[d], v.y() + AheadRightY[d]);
        int next;
        if (left) {
            next = (d + 3) % 4;
            if (!right)
                pinches.emplace_back(size_t(v.y()) * grid.width + v.x(),
                                     size_t(v.y() + AheadRightY[d]) * grid.width + v.x()
                                             + AheadRightX[d]);
        } else {
            next = right ? d : (d + 1) % 4;
        }
        if (next != d)
            corners.push_back(v);
        d = next;
        v += QPoint(StepX[d], StepY[d]);
    } while (v != start);
    bridges.clear();
    if (pinches.size() > 1) {
        std::stable_sort(pinches.begin(), pinches.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (size_t i = 1; i < pinches.size(); ++i)
            if (pinches[i].first == pinches[i - 1].first)
                bridges.push_back(pinches[i - 1].second);
    }
    return corners;
}

// ---- simplifying -----------------------------------------------------------------------

double distanceToSegment(QPoint p, QPoint a, QPoint b)
{
    const double abx = b.x() - a.x(), aby = b.y() - a.y();
    const double apx = p.x() - a.x(), apy = p.y() - a.y();
    const double length = abx * abx + aby * aby;
    double t = length > 0 ? (apx * abx + apy * aby) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = apx - t * abx, dy = apy - t * aby;
    return std::sqrt(dx * dx + dy * dy);
}

inline int64_t cross(QPoint o, QPoint a, QPoint b)
{
    return int64_t(a.x() - o.x()) * (b.y() - o.y()) - int64_t(a.y() - o.y()) * (b.x() - o.x());
}

inline int sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

inline bool onSegment(QPoint p, QPoint a, QPoint b)
{
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x())
            && std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y());
}

// Whether two segments share any point, ends included.
bool segmentsMeet(QPoint a, QPoint b, QPoint c, QPoint d)
{
    const int d1 = sign(cross(c, d, a)), d2 = sign(cross(c, d, b));
    const int d3 = sign(cross(a, b, c)), d4 = sign(cross(a, b, d));
    if (d1 != d2 && d3 != d4 && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0)
        return true;
    return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d))
            || (d3 == 0 && onSegment(c, a, b)) || (d4 == 0 && onSegment(d, a, b));
}

// The edges of a closed polygon that cross, touch or run back over another edge: edge i
// runs from polygon[i] to polygon[i + 1].
std::vector<int> crossingEdges(const std::vector<QPoint> &polygon)
{
    const int m = int(polygon.size());
    std::vector<char> bad(m, 0);
    const auto edgeEnd = [&](int i) {
        return polygon[(i + 1) % m];
    };
    // Neighbouring edges meet at their shared vertex only, unless the second turns back
    // along the first.
    for (int i = 0; i < m; ++i) {
        const QPoint a = polygon[i], b = edgeEnd(i), c = polygon[(i + 2) % m];
        const int64_t turn = cross(a, b, c);
        const int64_t along = int64_t(b.x() - a.x()) * (c.x() - b.x())
                + int64_t(b.y() - a.y()) * (c.y() - b.y());
        if (a == b || (turn == 0 && along < 0))
            bad[i] = bad[(i + 1) % m] = 1;
    }
    // The others must not meet at all: a sweep over x, testing only edges whose spans
    // in x and y overlap.
    std::vector<int> edges;
    if (m > 3) {
        std::vector<int> order(m);
        std::iota(order.begin(), order.end(), 0);
        const auto minX = [&](int i) {
            return std::min(polygon[i].x(), edgeEnd(i).x());
        };
        const auto maxX = [&](int i) {
            return std::max(polygon[i].x(), edgeEnd(i).x());
        };
        std::sort(order.begin(), order.end(), [&](int a, int b) { return minX(a) < minX(b); });
        std::vector<int> active;
        for (const int i : order) {
            const int x = minX(i);
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [&](int j) { return maxX(j) < x; }),
                         active.end());
            const QPoint a = polygon[i], b = edgeEnd(i);
            const int y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
            for (const int j : active) {
                if ((j + 1) % m == i || (i + 1) % m == j)
                    continue;
                const QPoint c = polygon[j], d = edgeEnd(j);
                if (std::max(c.y(), d.y()) < y0 || std::min(c.y(), d.y()) > y1)
                    continue;
                if (segmentsMeet(a, b, c, d))
                    bad[i] = bad[j] = 1;
            }
            active.push_back(i);
        }
    }
    for (int i = 0; i < m; ++i)
        if (bad[i])
            edges.push_back(i);
    return edges;
}

// Douglas–Peucker over the closed boundary, taken a split at a time, the farthest point
// first, so that the same order serves a precision and a limit on the vertices.
class Simplifier
{
public:
    explicit Simplifier(const std::vector<QPoint> &boundary)
        : points(boundary)
        , kept(boundary.size(), 0)
    {
        const int n = int(points.size());
        int farthest = 0;
        int64_t best = -1;
        for (int i = 1; i < n; ++i) {
            const int64_t dx = points[i].x() - points[0].x(), dy = points[i].y() - points[0].y();
            if (dx * dx + dy * dy > best) {
                best = dx * dx + dy * dy;
                farthest = i;
            }
        }
        second = farthest;
        kept[0] = kept[farthest] = 1;
        count = 2;
        push(0, farthest);
        push(farthest, n);
    }

    QPolygon run(double precision, int maxVertices)
    {
        const int cap
                = maxVertices > 0 ? std::max(maxVertices, 3) : std::numeric_limits<int>::max();
        while (!queue.empty()) {
            const Segment top = queue.top();
            if (top.distance <= 0 || (count >= 3 && (top.distance <= precision || count >= cap)))
                break;
            queue.pop();
            split(top);
        }
        // Where the chords cross, follow the boundary more closely there.
        for (;;) {
            const std::vector<int> polygonIndex = keptIndices();
            std::vector<QPoint> polygon;
            polygon.reserve(polygonIndex.size());
            for (const int i : polygonIndex)
                polygon.push_back(points[i]);
            const std::vector<int> bad = crossingEdges(polygon);
            if (bad.empty())
                return QPolygon(QList<QPoint>(polygon.begin(), polygon.end()));
            bool splitAny = false;
            for (const int e : bad) {
                if (count >= cap)
                    break;
                const int i = polygonIndex[e];
                const int j = e + 1 < int(polygonIndex.size()) ? polygonIndex[e + 1]
                                                               : int(points.size());
                const Segment segment = farthestOf(i, j);
                if (segment.at >= 0) {
                    split(segment);
                    splitAny = true;
                }
            }
            if (!splitAny)
                return mostThatHold(cap);
        }
    }

private:
    struct Segment
    {
        int from, to; // indices into points, to may be points.size() for the first
        int at; // the farthest point between them, -1 when none
        double distance;
        bool operator<(const Segment &other) const { return distance < other.distance; }
    };

    Segment farthestOf(int from, int to) const
    {
        const int n = int(points.size());
        Segment segment {from, to, -1, 0};
        const QPoint a = points[from], b = points[to % n];
        for (int i = from + 1; i < to; ++i) {
            const double d = distanceToSegment(points[i], a, b);
            if (d > segment.distance || segment.at < 0) {
                segment.distance = d;
                segment.at = i;
            }
        }
        return segment;
    }

    void push(int from, int to)
    {
        if (to - from > 1)
            queue.push(farthestOf(from, to));
    }

    void split(const Segment &segment)
    {
        kept[segment.at] = 1;
        ++count;
        order.push_back(segment.at);
        push(segment.from, segment.at);
        push(segment.at, segment.to);
    }

    std::vector<int> keptIndices() const
    {
        std::vector<int> indices;
        indices.reserve(count);
        for (int i = 0; i < int(kept.size()); ++i)
            if (kept[i])
                indices.push_back(i);
        return indices;
    }

    // The polygon of the most splits taken, in their order, within the limit, that is
    // simple; three points of a boundary always are.
    QPolygon mostThatHold(int cap)
    {
        for (int splits = std::min<int>(int(order.size()), cap - 2); splits >= 1; --splits) {
            std::vector<char> use(points.size(), 0);
            use[0] = use[second] = 1;
            for (int k = 0; k < splits; ++k)
                use[order[k]] = 1;
            std::vector<QPoint> polygon;
            for (size_t i = 0; i < points.size(); ++i)
                if (use[i])
                    polygon.push_back(points[i]);
            if (crossingEdges(polygon).empty())
                return QPolygon(QList<QPoint>(polygon.begin(), polygon.end()));
        }
        return {};
    }

    const std::vector<QPoint> &points;
    std::vector<char> kept;
    std::vector<int> order;
    int second = 0;
    int count = 0;
    std::priority_queue<Segment> queue;
};

} // namespace

QPolygon outline(const Region &region, double precision, int maxVertices)
{
    if (region.isEmpty())
        return {};
    const Parts parts = partsOf(region.mask, true);
    if (parts.pixels.empty())
        return {};
    const int largest = int(std::max_element(parts.pixels.begin(), parts.pixels.end())
                            - parts.pixels.begin());

    Grid grid;
    grid.width = region.bounds.width() + 2;
    grid.height = region.bounds.height() + 2;
    int topRow = -1;
    if (parts.pixels.size() == 1) {
        grid.mask = region.mask.constBits();
        grid.stride = region.mask.bytesPerLine();
        topRow = parts.runs.front().y + 1;
    } else {
        grid.cells.assign(size_t(grid.width) * grid.height, 0);
        for (size_t i = 0; i < parts.runs.size(); ++i) {
            if (parts.part[i] != largest)
                continue;
            const Run &run = parts.runs[i];
            if (topRow < 0)
                topRow = run.y + 1;
            std::memset(grid.cells.data() + size_t(run.y + 1) * grid.width + run.x0 + 1, 1,
                        size_t(run.x1 - run.x0 + 1));
        }
    }

    std::vector<size_t> bridges;
    std::vector<QPoint> corners;
    for (;;) {
        corners = followBoundary(grid, topRow, bridges);
        if (bridges.empty())
            break;
        for (const size_t cell : bridges)
            grid.take(cell);
    }
    const QPoint offset = region.bounds.topLeft() - QPoint(1, 1);
    for (QPoint &corner : corners)
        corner += offset;

    Simplifier simplifier(corners);
    return simplifier.run(std::max(precision, 0.0), maxVertices);
}

} // namespace RegionTrace
