#include "model/regiontrace.h"
#include "model/regiontraceparts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace RegionTrace {

namespace {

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

} // namespace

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

} // namespace RegionTrace
