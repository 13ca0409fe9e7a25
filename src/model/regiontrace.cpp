#include "model/regiontrace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <queue>
#include <vector>

namespace RegionTrace {

namespace {

// A byte buffer that starts zeroed; large ones come from the system as fresh zero pages,
// so that only the pages a fill touches cost anything. data is null when there is no room.
struct ZeroedBytes
{
    explicit ZeroedBytes(size_t size)
        : data(static_cast<uint8_t *>(std::calloc(std::max<size_t>(size, 1), 1)))
    { }
    ~ZeroedBytes() { std::free(data); }
    ZeroedBytes(const ZeroedBytes &) = delete;
    ZeroedBytes &operator=(const ZeroedBytes &) = delete;
    uint8_t *data;
};

// ---- colours ---------------------------------------------------------------------------

// A pixel as it shows over white, as 0xRRGGBB.
inline uint32_t overWhite(QRgb argb)
{
    const uint32_t a = qAlpha(argb);
    if (a == 255)
        return argb & 0xffffffu;
    const uint32_t back = 255 - a;
    const uint32_t r = (qRed(argb) * a + 127) / 255 + back;
    const uint32_t g = (qGreen(argb) * a + 127) / 255 + back;
    const uint32_t b = (qBlue(argb) * a + 127) / 255 + back;
    return (r << 16) | (g << 8) | b;
}

inline uint32_t premultipliedOverWhite(QRgb argb)
{
    const uint32_t back = 255 - qAlpha(argb);
    return (std::min<uint32_t>(qRed(argb) + back, 255) << 16)
            | (std::min<uint32_t>(qGreen(argb) + back, 255) << 8)
            | std::min<uint32_t>(qBlue(argb) + back, 255);
}

// How much farther than the tolerance a pixel beside the region may be and still join it,
// and how many pixels deep such pixels may join.
constexpr double EdgeReach = 2;
constexpr int EdgeDepth = 2;

struct Lab
{
    double l, a, b;
};

double linearFromSrgb(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

const std::array<double, 256> &linearTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int i = 0; i < 256; ++i)
            t[i] = linearFromSrgb(i);
        return t;
    }();
    return table;
}

Lab labOf(uint32_t rgb)
{
    const auto &lin = linearTable();
    const double r = lin[(rgb >> 16) & 0xff], g = lin[(rgb >> 8) & 0xff], b = lin[rgb & 0xff];
    // sRGB to XYZ under D65, relative to the white point.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double delta = 6.0 / 29.0;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The pixels of the picture as 0xRRGGBB over white, read row by row without a copy of
// the picture where its format allows.
class PixelRows
{
public:
    explicit PixelRows(const QImage &picture)
    {
        switch (picture.format()) {
        case QImage::Format_RGB32:
            image = picture;
            kind = Kind::Opaque;
            break;
        case QImage::Format_ARGB32:
            image = picture;
            kind = Kind::Straight;
            break;
        case QImage::Format_ARGB32_Premultiplied:
            image = picture;
            kind = Kind::Premultiplied;
            break;
        case QImage::Format_Indexed8: {
            image = picture;
            kind = Kind::Indexed;
            const QList<QRgb> colours = picture.colorTable();
            for (int i = 0; i < 256; ++i)
                table[i] = i < colours.size() ? overWhite(colours[i]) : 0;
            break;
        }
        default:
            image = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
            kind = picture.hasAlphaChannel() ? Kind::Straight : Kind::Opaque;
            break;
        }
    }

    // Calls body(x, rgb) for every pixel of row y from x0 to x1 inclusive, in order, as
    // long as body returns true.
    template<typename Body>
    inline void row(int y, int x0, int x1, Body body) const
    {
        const uchar *line = image.constScanLine(y);
        switch (kind) {
        case Kind::Opaque: {
            const auto *p = reinterpret_cast<const QRgb *>(line);
            for (int x = x0; x <= x1; ++x)
                if (!body(x, p[x] & 0xffffffu))
                    return;
            break;
        }
        case Kind::Straight: {
            const auto *p = reinterpret_cast<const QRgb *>(line);
            for (int x = x0; x <= x1; ++x)
                if (!body(x, overWhite(p[x])))
                    return;
            break;
        }
        case Kind::Premultiplied: {
            const auto *p = reinterpret_cast<const QRgb *>(line);
            for (int x = x0; x <= x1; ++x)
                if (!body(x, premultipliedOverWhite(p[x])))
                    return;
            break;
        }
        case Kind::Indexed:
            for (int x = x0; x <= x1; ++x)
                if (!body(x, table[line[x]]))
                    return;
            break;
        }
    }

    bool isNull() const { return image.isNull(); }

    uint32_t at(int x, int y) const
    {
        uint32_t value = 0;
        row(y, x, x, [&](int, uint32_t rgb) {
            value = rgb;
            return false;
        });
        return value;
    }

private:
    enum class Kind { Opaque, Straight, Premultiplied, Indexed };
    QImage image;
    Kind kind = Kind::Opaque;
    std::array<uint32_t, 256> table {};
};

// Whether a colour is taken, and whether it is near enough to be taken along the region's
// edge: decided once for each colour met and remembered.
class ColourTest
{
public:
    ColourTest(uint32_t seed, int tolerance)
        : seedColour(seed)
        , exact(tolerance <= MinTolerance)
        , seedLab(labOf(seed))
    {
        const double reach = colourDistanceFor(tolerance);
        reachSquared = reach * reach;
        edgeSquared = reachSquared * EdgeReach * EdgeReach;
        if (!exact)
            known = std::make_unique<ZeroedBytes>(size_t(1) << 24);
    }

    inline bool taken(uint32_t rgb)
    {
        if (rgb == seedColour)
            return true;
        if (exact)
            return false;
        if (rgb == lastColour)
            return lastState == Taken;
        lastColour = rgb;
        lastState = stateOf(rgb);
        return lastState == Taken;
    }

    // Whether there was room for the colours' memory.
    bool ready() const { return exact || known->data; }

    // Whether a pixel beside the region is near enough to join it along its edge.
    bool edge(uint32_t rgb) { return !exact && stateOf(rgb) != Far; }

private:
    enum : uint8_t { Unknown, Taken, Edge, Far };

    static double squaredDistance(const Lab &p, const Lab &q)
    {
        const double dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
        return dl * dl + da * da + db * db;
    }

    inline uint8_t stateOf(uint32_t rgb)
    {
        uint8_t &state = known->data[rgb];
        if (state == Unknown) {
            const double distance = squaredDistance(labOf(rgb), seedLab);
            state = distance <= reachSquared ? Taken : distance <= edgeSquared ? Edge : Far;
        }
        return state;
    }

    uint32_t seedColour;
    bool exact;
    Lab seedLab;
    double reachSquared = 0;
    double edgeSquared = 0;
    std::unique_ptr<ZeroedBytes> known;
    uint32_t lastColour = seedColour;
    uint8_t lastState = Taken;
};

// The pixels of a full-picture buffer within bounds that were taken, as a Region.
Region regionFromBuffer(const uint8_t *buffer, qsizetype stride, QRect bounds)
{
    Region region;
    region.bounds = bounds;
    region.mask = QImage(bounds.size(), QImage::Format_Grayscale8);
    if (region.mask.isNull())
        return {};
    for (int y = 0; y < bounds.height(); ++y) {
        const uint8_t *from = buffer + (bounds.y() + y) * stride + bounds.x();
        uchar *to = region.mask.scanLine(y);
        for (int x = 0; x < bounds.width(); ++x)
            to[x] = from[x] == 1 ? 255 : 0;
    }
    return region;
}

// ---- runs and parts --------------------------------------------------------------------

struct Run
{
    int y, x0, x1; // inclusive, in mask coordinates
};

struct Parts
{
    std::vector<Run> runs; // row by row, left to right
    std::vector<int> part; // the part of each run
    std::vector<qsizetype> pixels; // of each part
};

int findRoot(std::vector<int> &parent, int i)
{
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// The runs of the mask and its parts, with or without pixels that meet at a corner
// counting as connected.
Parts partsOf(const QImage &mask, bool eightConnected)
{
    Parts parts;
    std::vector<int> parent;
    size_t previousBegin = 0, previousEnd = 0;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        const size_t rowBegin = parts.runs.size();
        const int width = mask.width();
        int x = 0;
        while (x < width) {
            while (x < width && !line[x])
                ++x;
            if (x == width)
                break;
            const int start = x;
            while (x < width && line[x])
                ++x;
            const int index = int(parts.runs.size());
            parts.runs.push_back({y, start, x - 1});
            parent.push_back(index);
            // Join the runs of the row above that this one meets.
            const int reach = eightConnected ? 1 : 0;
            for (size_t j = previousBegin; j < previousEnd; ++j) {
                const Run &above = parts.runs[j];
                if (above.x1 < start - reach)
                    continue;
                if (above.x0 > x - 1 + reach)
                    break;
                const int a = findRoot(parent, index), b = findRoot(parent, int(j));
                if (a != b)
                    parent[std::max(a, b)] = std::min(a, b);
            }
        }
        previousBegin = rowBegin;
        previousEnd = parts.runs.size();
    }
    parts.part.resize(parts.runs.size());
    std::vector<int> label(parts.runs.size(), -1);
    for (size_t i = 0; i < parts.runs.size(); ++i) {
        const int root = findRoot(parent, int(i));
        if (label[root] < 0) {
            label[root] = int(parts.pixels.size());
            parts.pixels.push_back(0);
        }
        parts.part[i] = label[root];
        parts.pixels[label[root]] += parts.runs[i].x1 - parts.runs[i].x0 + 1;
    }
    return parts;
}

// ---- the boundary ----------------------------------------------------------------------

// One part of a region on a grid with a free pixel all round, so that every look-up
// around the boundary stays inside it.
struct Grid
{
    int width = 0, height = 0; // with the border
    std::vector<uint8_t> cells;
    uint8_t at(int x, int y) const { return cells[size_t(y) * width + x]; }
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

bool Region::isEmpty() const
{
    // A mask that does not match its bounds holds nothing that can be read safely.
    return bounds.isEmpty() || mask.format() != QImage::Format_Grayscale8
            || mask.size() != bounds.size();
}

bool Region::contains(QPoint pixel) const
{
    if (isEmpty() || !bounds.contains(pixel))
        return false;
    return mask.constScanLine(pixel.y() - bounds.y())[pixel.x() - bounds.x()] != 0;
}

qsizetype Region::pixelCount() const
{
    qsizetype count = 0;
    for (int y = 0; !isEmpty() && y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            count += line[x] != 0;
    }
    return count;
}

double colourDistanceFor(int tolerance)
{
    if (tolerance <= MinTolerance)
        return 0;
    if (tolerance >= MaxTolerance)
        return std::numeric_limits<double>::infinity();
    const double t = tolerance / double(MaxTolerance);
    // 260 is beyond the widest ΔE between two sRGB colours (blue to green, about 259).
    return 260 * t * t;
}

Region fill(const QImage &picture, QPoint seed, int tolerance, bool eightConnected)
{
    if (picture.isNull() || !picture.rect().contains(seed))
        return {};
    const int width = picture.width(), height = picture.height();
    if (tolerance >= MaxTolerance) {
        Region all;
        all.bounds = picture.rect();
        all.mask = QImage(picture.size(), QImage::Format_Grayscale8);
        all.mask.fill(255);
        return all;
    }
    const PixelRows pixels(picture);
    if (pixels.isNull())
        return {};
    ColourTest colours(pixels.at(seed.x(), seed.y()), tolerance);

    const size_t stride = size_t(width);
    ZeroedBytes visited(stride * size_t(height));
    uint8_t *done = visited.data;
    if (!done || !colours.ready())
        return {};
    int left = seed.x(), right = seed.x(), top = seed.y(), bottom = seed.y();
    const int reach = eightConnected ? 1 : 0;
    // The pixels beside the region that were not taken, to be looked at again for its edge.
    struct Beside
    {
        int x, y;
        int dx, dy; // the way out of the region
    };
    std::vector<Beside> beside;

    // Spans: each seed taken grows left and right along its row; the rows above and below
    // are searched under the span for the next seeds, but for the part of the row it came
    // from that the span there covered.
    struct Seed
    {
        int x, y;
        int fromY, fromX0, fromX1; // the span that found it
    };
    std::vector<Seed> seeds {{seed.x(), seed.y(), -1, 0, -1}};
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        const int y = s.y;
        uint8_t *line = done + size_t(y) * stride;
        if (line[s.x])
            continue;
        int x0 = s.x;
        while (x0 > 0 && !line[x0 - 1] && colours.taken(pixels.at(x0 - 1, y)))
            --x0;
        if (x0 > 0 && !line[x0 - 1])
            beside.push_back({x0 - 1, y, -1, 0});
        int x1 = s.x;
        pixels.row(y, s.x + 1, width - 1, [&](int x, uint32_t rgb) {
            if (line[x])
                return false;
            if (!colours.taken(rgb)) {
                beside.push_back({x, y, 1, 0});
                return false;
            }
            x1 = x;
            return true;
        });
        std::memset(line + x0, 1, size_t(x1 - x0 + 1));
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        const int from = std::max(0, x0 - reach), to = std::min(width - 1, x1 + reach);
        const auto search = [&](int ny, int a, int b) {
            if (a > b)
                return;
            const uint8_t *next = done + size_t(ny) * stride;
            bool inRun = false;
            pixels.row(ny, a, b, [&](int x, uint32_t rgb) {
                bool take = false;
                if (!next[x]) {
                    take = colours.taken(rgb);
                    if (!take && x >= x0 && x <= x1)
                        beside.push_back({x, ny, 0, ny - y});
                }
                if (take && !inRun)
                    seeds.push_back({x, ny, y, x0, x1});
                inRun = take;
                return true;
            });
        };
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            if (ny == s.fromY) {
                search(ny, from, std::min(to, s.fromX0 - 1));
                search(ny, std::max(from, s.fromX1 + 1), to);
            } else {
                search(ny, from, to);
            }
        }
    }
    // The edge: the pixels beside the region whose colour lies between the region's and
    // the next, as antialiasing and compression leave them, join it, EdgeDepth deep at most
    // going outwards.
    constexpr uint8_t LookedAt = 2;
    for (int step = 0; step < EdgeDepth && !beside.empty(); ++step) {
        std::vector<Beside> next;
        for (const Beside &p : beside) {
            uint8_t &cell = done[size_t(p.y) * stride + p.x];
            if (cell)
                continue;
            if (!colours.edge(pixels.at(p.x, p.y))) {
                cell = LookedAt;
                continue;
            }
            cell = 1;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            const int bx = p.x + p.dx, by = p.y + p.dy;
            if (bx >= 0 && bx < width && by >= 0 && by < height)
                next.push_back({bx, by, p.dx, p.dy});
        }
        beside = std::move(next);
    }
    return regionFromBuffer(done, qsizetype(stride),
                            QRect(QPoint(left, top), QPoint(right, bottom)));
}

Region united(const Region &a, const Region &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    Region both;
    both.bounds = a.bounds | b.bounds;
    both.mask = QImage(both.bounds.size(), QImage::Format_Grayscale8);
    if (both.mask.isNull())
        return {};
    both.mask.fill(0);
    for (const Region *part : {&a, &b}) {
        const QPoint offset = part->bounds.topLeft() - both.bounds.topLeft();
        for (int y = 0; y < part->bounds.height(); ++y) {
            const uchar *from = part->mask.constScanLine(y);
            uchar *to = both.mask.scanLine(y + offset.y()) + offset.x();
            for (int x = 0; x < part->bounds.width(); ++x)
                if (from[x])
                    to[x] = 255;
        }
    }
    return both;
}

bool touches(const Region &a, const Region &b, bool eightConnected)
{
    if (a.isEmpty() || b.isEmpty() || !a.bounds.adjusted(-1, -1, 1, 1).intersects(b.bounds))
        return false;
    return partsOf(united(a, b).mask, eightConnected).pixels.size() == 1;
}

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
    grid.cells.assign(size_t(grid.width) * grid.height, 0);
    int topRow = -1;
    for (size_t i = 0; i < parts.runs.size(); ++i) {
        if (parts.part[i] != largest)
            continue;
        const Run &run = parts.runs[i];
        if (topRow < 0)
            topRow = run.y + 1;
        std::memset(grid.cells.data() + size_t(run.y + 1) * grid.width + run.x0 + 1, 1,
                    size_t(run.x1 - run.x0 + 1));
    }

    std::vector<size_t> bridges;
    std::vector<QPoint> corners;
    for (;;) {
        corners = followBoundary(grid, topRow, bridges);
        if (bridges.empty())
            break;
        for (const size_t cell : bridges)
            grid.cells[cell] = 1;
    }
    const QPoint offset = region.bounds.topLeft() - QPoint(1, 1);
    for (QPoint &corner : corners)
        corner += offset;

    Simplifier simplifier(corners);
    return simplifier.run(std::max(precision, 0.0), maxVertices);
}

} // namespace RegionTrace
