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

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace RegionTrace {

namespace {

// A byte buffer that starts zeroed; large ones come from the system as fresh zero pages,
// so that only the pages a fill touches cost anything. One that is written over much of
// its length (dense) asks for the system's large pages where it has them, so that a
// picture's worth of bytes costs a few page faults, not thousands. data is null when
// there is no room.
struct ZeroedBytes
{
    explicit ZeroedBytes(size_t size, bool dense = false)
        : bytes(std::max<size_t>(size, 1))
    {
#ifdef MADV_HUGEPAGE
        if (dense && bytes >= LargePage) {
            void *pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                               -1, 0);
            if (pages != MAP_FAILED) {
                madvise(pages, bytes, MADV_HUGEPAGE);
                data = static_cast<uint8_t *>(pages);
                mapped = true;
                return;
            }
        }
#endif
        data = static_cast<uint8_t *>(std::calloc(bytes, 1));
    }
    ~ZeroedBytes()
    {
#ifdef MADV_HUGEPAGE
        if (mapped) {
            munmap(data, bytes);
            return;
        }
#endif
        std::free(data);
    }
    ZeroedBytes(const ZeroedBytes &) = delete;
    ZeroedBytes &operator=(const ZeroedBytes &) = delete;

    static constexpr size_t LargePage = size_t(2) << 20;
    size_t bytes;
    uint8_t *data = nullptr;
    bool mapped = false;
};

// A region's mask of the size given, its bytes not set. A mask of a large part of a large
// picture lies in the system's large pages: written whole at once, it costs a few page
// faults rather than thousands.
QImage maskOfSize(QSize size)
{
    const qsizetype stride = (qsizetype(size.width()) + 3) & ~qsizetype(3);
    const size_t bytes = size_t(stride) * size_t(std::max(size.height(), 0));
    if (bytes < 4 * ZeroedBytes::LargePage)
        return QImage(size, QImage::Format_Grayscale8);
    auto *buffer = new ZeroedBytes(bytes, true);
    if (!buffer->data) {
        delete buffer;
        return {};
    }
    return QImage(
            buffer->data, size.width(), size.height(), stride, QImage::Format_Grayscale8,
            [](void *kept) { delete static_cast<ZeroedBytes *>(kept); }, buffer);
}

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

// How much farther than the tolerance a pixel beside the region may be and still join it
// (two pixels deep at most: Filler::State::regionAt).
constexpr double EdgeReach = 2;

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

    // Row y as it is stored, where each pixel is 0xffRRGGBB (an opaque picture); null for
    // other pictures, whose pixels at() converts.
    const QRgb *opaqueRow(int y) const
    {
        return kind == Kind::Opaque ? reinterpret_cast<const QRgb *>(image.constScanLine(y))
                                    : nullptr;
    }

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

double squaredDistance(const Lab &p, const Lab &q)
{
    const double dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// The least tolerance that takes a colour, and the least at which it joins along the
// region's edge, for each colour met, decided once and remembered: the colour's class.
class ColourLevels
{
public:
    explicit ColourLevels(uint32_t seed)
        : seedColour(seed)
        , seedLab(labOf(seed))
        , known(size_t(2) << 24)
    {
        for (int t = 0; t < MaxTolerance; ++t) {
            const double reach = colourDistanceFor(t);
            reachSquared[t] = reach * reach;
            edgeSquared[t] = reachSquared[t] * EdgeReach * EdgeReach;
        }
    }

    // Whether there was room for the colours' memory.
    bool ready() const { return known.data; }

    inline uint16_t classOf(uint32_t rgb)
    {
        if (rgb == lastColour)
            return lastClass;
        uint16_t &kind = reinterpret_cast<uint16_t *>(known.data)[rgb];
        if (!kind)
            kind = measured(rgb);
        lastColour = rgb;
        lastClass = kind;
        return kind;
    }

    // The least tolerance that takes the colour: 100, which takes every colour, when no
    // lower one does.
    static int taken(uint16_t kind) { return (kind & 0xff) - 1; }
    // The least tolerance at which it joins beside the region.
    static int edge(uint16_t kind) { return (kind >> 8) - 1; }

private:
    uint16_t measured(uint32_t rgb) const
    {
        // The seed's colour is taken from 0, which takes no edge.
        if (rgb == seedColour)
            return uint16_t(1 | (2 << 8));
        const double distance = squaredDistance(labOf(rgb), seedLab);
        const auto least = [&](const std::array<double, MaxTolerance> &reach) {
            const auto at = std::partition_point(reach.begin() + 1, reach.end(),
                                                 [&](double r) { return distance > r; });
            return int(at - reach.begin());
        };
        return uint16_t((least(reachSquared) + 1) | ((least(edgeSquared) + 1) << 8));
    }

    uint32_t seedColour;
    Lab seedLab;
    std::array<double, MaxTolerance> reachSquared {};
    std::array<double, MaxTolerance> edgeSquared {};
    ZeroedBytes known; // a uint16_t for each colour: 0 unknown, else its levels + 1
    uint32_t lastColour = seedColour;
    uint16_t lastClass = uint16_t(1 | (2 << 8));
};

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

// The first x from x on that is free (inside false) or inside (true), or width; eight
// bytes at a time across a long run.
inline int skipped(const uchar *line, int x, int width, bool inside)
{
    constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (;;) {
        while (x < width && (x & 7) && (line[x] != 0) == inside)
            ++x;
        if (x >= width || (line[x] != 0) != inside)
            return x;
        for (; x + 8 <= width; x += 8) {
            uint64_t word;
            std::memcpy(&word, line + x, sizeof word);
            // Inside: a word with no zero byte; free: a word of zeros.
            const bool whole = inside ? !((word - ones) & ~word & highs) : !word;
            if (!whole)
                break;
        }
        while (x < width && (line[x] != 0) == inside)
            ++x;
        return x;
    }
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
            x = skipped(line, x, width, false);
            if (x == width)
                break;
            const int start = x;
            x = skipped(line, x, width, true);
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

// ---- the fill --------------------------------------------------------------------------

// Sixteen bytes at a time, as the processor's vector instructions take them.
constexpr int Lanes = 16;
using Bytes = uint8_t __attribute__((vector_size(Lanes)));

inline Bytes loaded(const uint8_t *at)
{
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// What the fill knows of each pixel, a byte of the picture's size: 0 not met yet; 1 +
// its level once taken; Waiting + its colour's level while it waits beside the region
// for the tolerance to reach it.
constexpr uint8_t Waiting = 0x80;

inline bool isTaken(uint8_t state)
{
    return state && state < Waiting;
}

struct Filler::State
{
    State(const QImage &picture, QPoint from, bool eight)
        : pixels(picture)
        , seed(from)
        , eightConnected(eight)
        , width(picture.width())
        , height(picture.height())
        , colours(pixels.isNull() ? 0u : pixels.at(from.x(), from.y()))
        , levels(size_t(picture.width()) * size_t(picture.height()), true)
    {
        waiting[0].push_back(uint32_t(size_t(seed.y()) * width + seed.x()));
    }

    // Takes every pixel whose level is at most `to`, a level at a time, the pixels that
    // wait at the next one collected as each is met.
    void grow(int to);
    // The region at a tolerance grown to: its pixels, and the edge beside them.
    Region regionAt(int tolerance);

    const PixelRows pixels;
    const QPoint seed;
    const bool eightConnected;
    const int width, height;
    ColourLevels colours;
    ZeroedBytes levels;
    // The pixels met beside the region, by the level at which they join.
    std::array<std::vector<uint32_t>, MaxTolerance> waiting;
    // Where the pixels of each level lie: left, top, right, bottom.
    std::array<std::array<int, 4>, MaxTolerance> bounds {};
    int grownTo = -1;
};

void Filler::State::grow(int to)
{
    const size_t stride = size_t(width);
    uint8_t *const state = levels.data;
    const int reach = eightConnected ? 1 : 0;
    struct Seed
    {
        int x, y;
        int fromY, fromX0, fromX1; // the span that found it
    };
    std::vector<Seed> seeds;
    for (int level = grownTo + 1; level <= to; ++level) {
        const uint8_t mark = uint8_t(level + 1);
        std::vector<uint32_t> &queue = waiting[level];
        int left = width, top = height, right = -1, bottom = -1;
        // A pixel whose colour's level is above this one waits for it, once.
        const auto wait = [&](uint8_t &cell, size_t at, int colourLevel) {
            if (!cell) {
                cell = uint8_t(Waiting | colourLevel);
                if (colourLevel < MaxTolerance)
                    waiting[colourLevel].push_back(uint32_t(at));
            }
        };
        // Each seed taken grows left and right along its row; the rows above and below
        // are searched beside the span for the next seeds, but for the part of the row it
        // came from that the span there covered.
        while (!queue.empty() || !seeds.empty()) {
            Seed s;
            if (!seeds.empty()) {
                s = seeds.back();
                seeds.pop_back();
            } else {
                const uint32_t at = queue.back();
                queue.pop_back();
                s = {int(at % stride), int(at / stride), -1, 0, -1};
            }
            const int y = s.y;
            uint8_t *line = state + size_t(y) * stride;
            if (isTaken(line[s.x]))
                continue;
            const size_t rowStart = size_t(y) * stride;
            // Along an opaque picture's rows, a pixel of the colour of the one taken
            // before it is taken without asking.
            const QRgb *raw = pixels.opaqueRow(y);
            const auto takes = [&](uint8_t &cell, size_t at, int x, int row) {
                const int colourLevel = ColourLevels::taken(colours.classOf(pixels.at(x, row)));
                if (colourLevel <= level)
                    return true;
                wait(cell, at, colourLevel);
                return false;
            };
            int x0 = s.x;
            for (;;) {
                if (raw) {
                    const QRgb same = raw[x0];
                    while (x0 > 0 && !line[x0 - 1] && raw[x0 - 1] == same)
                        --x0;
                }
                if (x0 == 0 || isTaken(line[x0 - 1])
                    || !takes(line[x0 - 1], rowStart + x0 - 1, x0 - 1, y))
                    break;
                --x0;
            }
            int x1 = s.x;
            for (;;) {
                if (raw) {
                    const QRgb same = raw[x1];
                    while (x1 + 1 < width && !line[x1 + 1] && raw[x1 + 1] == same)
                        ++x1;
                }
                if (x1 + 1 == width || isTaken(line[x1 + 1])
                    || !takes(line[x1 + 1], rowStart + x1 + 1, x1 + 1, y))
                    break;
                ++x1;
            }
            std::memset(line + x0, mark, size_t(x1 - x0 + 1));
            left = std::min(left, x0);
            right = std::max(right, x1);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const int from = std::max(0, x0 - reach), upTo = std::min(width - 1, x1 + reach);
            const auto search = [&](int ny, int a, int b) {
                uint8_t *next = state + size_t(ny) * stride;
                const size_t nextStart = size_t(ny) * stride;
                const QRgb *nextRaw = pixels.opaqueRow(ny);
                bool inRun = false;
                for (int x = a; x <= b;) {
                    uint8_t &cell = next[x];
                    bool take = false;
                    if (!cell)
                        take = takes(cell, nextStart + x, x, ny);
                    else
                        take = cell == (Waiting | level);
                    if (take && !inRun)
                        seeds.push_back({x, ny, y, x0, x1});
                    inRun = take;
                    ++x;
                    if (take && nextRaw) {
                        const QRgb same = nextRaw[x - 1];
                        while (x <= b && !next[x] && nextRaw[x] == same)
                            ++x;
                    }
                }
            };
            for (const int ny : {y - 1, y + 1}) {
                if (ny < 0 || ny >= height)
                    continue;
                if (ny == s.fromY) {
                    search(ny, from, std::min(upTo, s.fromX0 - 1));
                    search(ny, std::max(from, s.fromX1 + 1), upTo);
                } else {
                    search(ny, from, upTo);
                }
            }
        }
        std::vector<uint32_t>().swap(queue);
        bounds[level] = {left, top, right, bottom};
    }
    grownTo = std::max(grownTo, to);
}

// One row of the pixels taken at a tolerance (255) and not (0), from their levels.
void takenRow(const uint8_t *levels, int count, int tolerance, uint8_t *to)
{
    const Bytes most = Bytes {} + uint8_t(tolerance), one = Bytes {} + 1;
    int x = 0;
    for (; x + Lanes <= count; x += Lanes) {
        const Bytes taken = Bytes(loaded(levels + x) - one <= most);
        std::memcpy(to + x, &taken, Lanes);
    }
    for (; x < count; ++x)
        to[x] = uint8_t(levels[x] - 1) <= uint8_t(tolerance) ? 255 : 0;
}

Region Filler::State::regionAt(int tolerance)
{
    int left = width, top = height, right = -1, bottom = -1;
    for (int level = 0; level <= tolerance; ++level) {
        const auto &b = bounds[level];
        if (b[2] < 0)
            continue;
        left = std::min(left, b[0]);
        top = std::min(top, b[1]);
        right = std::max(right, b[2]);
        bottom = std::max(bottom, b[3]);
    }
    if (right < 0)
        return {};
    const QRect taken(QPoint(left, top), QPoint(right, bottom));
    const size_t stride = size_t(width);
    const auto levelsOf = [&](int y) {
        return levels.data + size_t(y) * stride;
    };

    // The edge: the pixels beside the region whose colour lies between the region's and
    // the next, as antialiasing and compression leave them, join it, two pixels deep at
    // most going outwards: a pixel beside it (at its side, not its corner), and the
    // pixel beyond that one away from each of the region's pixels it lies beside. They
    // are looked for in the taken pixels' frame and one pixel around it, row by row with
    // the rows above and below, each with a free pixel at either end.
    std::vector<QPoint> edge;
    if (tolerance > MinTolerance) {
        const QRect frame = taken.adjusted(-1, -1, 1, 1) & QRect(0, 0, width, height);
        const int x0 = frame.x(), w = frame.width();
        const size_t rowSize = size_t(w) + 2 + Lanes;
        std::vector<uint8_t> rows(3 * rowSize, 0);
        const auto row = [&](int y) {
            return rows.data() + size_t((y % 3 + 3) % 3) * rowSize + 1;
        };
        const auto load = [&](int y) {
            if (y >= taken.top() && y <= taken.bottom())
                takenRow(levelsOf(y) + x0, w, tolerance, row(y));
            else
                std::memset(row(y), 0, size_t(w));
        };
        const auto joins = [&](int x, int y) {
            const uint16_t kind = colours.classOf(pixels.at(x0 + x, y));
            return ColourLevels::edge(kind) <= tolerance;
        };
        load(frame.top() - 1);
        load(frame.top());
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            load(y + 1);
            const uint8_t *line = row(y), *above = row(y - 1), *below = row(y + 1);
            for (int x = 0; x < w; x += Lanes) {
                const Bytes beside = ~loaded(line + x)
                        & (loaded(line + x - 1) | loaded(line + x + 1) | loaded(above + x)
                           | loaded(below + x));
                uint64_t words[2];
                std::memcpy(words, &beside, sizeof words);
                if (!(words[0] | words[1]))
                    continue;
                for (int i = x; i < std::min(x + Lanes, w); ++i) {
                    if (line[i] || !(line[i - 1] | line[i + 1] | above[i] | below[i])
                        || !joins(i, y))
                        continue;
                    edge.emplace_back(x0 + i, y);
                    // Away from the region: to the right of a taken pixel on its left, and
                    // so on; the pixel there must lie in the picture and not be taken.
                    const uint8_t *beyondRows[4] = {line, line, below, above};
                    const bool from[4]
                            = {line[i - 1] != 0, line[i + 1] != 0, above[i] != 0, below[i] != 0};
                    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                    for (int k = 0; k < 4; ++k) {
                        const int bx = i + dx[k], by = y + dy[k];
                        if (from[k] && x0 + bx >= 0 && x0 + bx < width && by >= 0 && by < height
                            && !beyondRows[k][bx] && joins(bx, by))
                            edge.emplace_back(x0 + bx, by);
                    }
                }
            }
        }
    }

    QRect all = taken;
    for (const QPoint p : edge)
        all |= QRect(p, QSize(1, 1));
    Region region;
    region.bounds = all;
    region.mask = maskOfSize(all.size());
    if (region.mask.isNull())
        return {};
    for (int y = all.top(); y <= all.bottom(); ++y) {
        uchar *to = region.mask.scanLine(y - all.top());
        if (y < taken.top() || y > taken.bottom()) {
            std::memset(to, 0, size_t(all.width()));
            continue;
        }
        std::memset(to, 0, size_t(taken.left() - all.left()));
        takenRow(levelsOf(y) + taken.left(), taken.width(), tolerance,
                 to + (taken.left() - all.left()));
        std::memset(to + (taken.right() + 1 - all.left()), 0, size_t(all.right() - taken.right()));
    }
    for (const QPoint p : edge)
        region.mask.scanLine(p.y() - all.top())[p.x() - all.left()] = 255;
    return region;
}

Filler::Filler(const QImage &picture, QPoint seed, bool eightConnected)
    : from(seed)
{
    if (picture.isNull() || !picture.rect().contains(seed))
        return;
    d = std::make_unique<State>(picture, seed, eightConnected);
    if (d->pixels.isNull() || !d->levels.data || !d->colours.ready())
        d.reset();
}

Filler::~Filler() = default;

Region Filler::region(int tolerance)
{
    if (!d)
        return {};
    if (tolerance >= MaxTolerance) {
        Region all;
        all.bounds = QRect(0, 0, d->width, d->height);
        all.mask = maskOfSize(all.bounds.size());
        if (all.mask.isNull())
            return {};
        all.mask.fill(255);
        return all;
    }
    tolerance = std::max(tolerance, MinTolerance);
    if (tolerance > d->grownTo)
        d->grow(tolerance);
    return d->regionAt(tolerance);
}

Region fill(const QImage &picture, QPoint seed, int tolerance, bool eightConnected)
{
    return Filler(picture, seed, eightConnected).region(tolerance);
}

Region united(const Region &a, const Region &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    Region both;
    both.bounds = a.bounds | b.bounds;
    both.mask = maskOfSize(both.bounds.size());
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

Region joined(const Region &a, const Region &b, bool eightConnected, int gap)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    gap = std::max(gap, 0);
    const int reach = gap + 1;
    const QRect nearA = a.bounds.adjusted(-reach, -reach, reach, reach);
    const QRect nearB = b.bounds.adjusted(-reach, -reach, reach, reach);
    if (!nearA.intersects(b.bounds))
        return {};
    Region both = united(a, b);
    if (both.isEmpty())
        return {};
    // A pixel between them lies on a short line, along a row, a column or a diagonal,
    // from a pixel of one to a pixel of the other, and so within reach of both.
    const QRect window = nearA & nearB & both.bounds;
    const int w = window.width(), h = window.height();
    std::vector<uint8_t> side(size_t(w) * size_t(h), 0);
    for (const auto &[region, bit] : {std::pair {&a, 1}, std::pair {&b, 2}}) {
        const QRect common = region->bounds & window;
        for (int y = common.top(); y <= common.bottom(); ++y) {
            const uchar *from = region->mask.constScanLine(y - region->bounds.y());
            uint8_t *to = side.data() + size_t(y - window.y()) * w;
            for (int x = common.left(); x <= common.right(); ++x)
                if (from[x - region->bounds.x()])
                    to[x - window.x()] |= uint8_t(bit);
        }
    }
    const auto take = [&](int x, int y) {
        both.mask.scanLine(y + window.y() - both.bounds.y())[x + window.x() - both.bounds.x()]
                = 255;
    };
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (const auto &step : steps) {
        const int dx = step[0], dy = step[1];
        // A diagonal's pixels meet only at corners: a line along one takes the pixels
        // beside it as well, a staircase, unless corners join.
        const bool staircase = dx != 0 && dy != 0 && !eightConnected;
        const auto follow = [&](int x, int y) {
            int last = 0, lastX = 0, lastY = 0, between = 0;
            for (; x >= 0 && x < w && y < h; x += dx, y += dy) {
                const int here = side[size_t(y) * w + x];
                if (!here) {
                    ++between;
                    continue;
                }
                const bool across = ((last & 1) && (here & 2)) || ((last & 2) && (here & 1));
                if (across && between <= gap && (between > 0 || staircase)) {
                    for (int i = 1; i <= between; ++i)
                        take(lastX + i * dx, lastY + i * dy);
                    if (staircase)
                        for (int i = 0; i <= between; ++i)
                            take(lastX + i * dx + dx, lastY + i * dy);
                }
                last = here;
                lastX = x;
                lastY = y;
                between = 0;
            }
        };
        if (dy == 0) {
            for (int y = 0; y < h; ++y)
                follow(0, y);
        } else if (dx == 0) {
            for (int x = 0; x < w; ++x)
                follow(x, 0);
        } else {
            for (int y = 0; y < h; ++y)
                follow(dx > 0 ? 0 : w - 1, y);
            for (int x = 0; x < w; ++x)
                if (x != (dx > 0 ? 0 : w - 1))
                    follow(x, 0);
        }
    }
    if (partsOf(both.mask, eightConnected).pixels.size() != 1)
        return {};
    return both;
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
