/*
 * Splits a mask into horizontal runs and connected parts, and uses them to unite two regions, to
 * tell whether they touch and to bridge a narrow gap between them. touches() and joined() both
 * build the union with united() and accept it only when partsOf() finds exactly one part in it.
 * Each mask is addressed relative to its region's bounds, so work on two regions shifts by the
 * difference of their top left corners. A mask that cannot be allocated comes back null and turns
 * into an empty region, which callers read as no result.
 */
#include "model/regiontrace.h"
#include "model/regiontraceparts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The pieces the fill and the outline share, the regions' own functions and the join of
// two regions; the fill is in regionfill.cpp, the outline in regionoutline.cpp.
namespace RegionTrace {

QImage maskOfSize(QSize size)
{
    // Rows are padded to a multiple of four bytes: a width of 10 gives (10 + 3) & ~3 = 12.
    const qsizetype stride = (qsizetype(size.width()) + 3) & ~qsizetype(3);
    const size_t bytes = size_t(stride) * size_t(std::max(size.height(), 0));
    // Below four large pages, 8 MiB, the image allocates its own bytes.
    if (bytes < 4 * ZeroedBytes::LargePage)
        return QImage(size, QImage::Format_Grayscale8);
    auto *buffer = new ZeroedBytes(bytes, true);
    if (!buffer->data) {
        delete buffer;
        return {};
    }
    // QImage does not own bytes handed to it, so the buffer goes along as the argument of the
    // cleanup function, which runs when the last copy of the image is gone.
    return QImage(
            buffer->data, size.width(), size.height(), stride, QImage::Format_Grayscale8,
            [](void *kept) { delete static_cast<ZeroedBytes *>(kept); }, buffer);
}

// ---- runs and parts --------------------------------------------------------------------

namespace {

// A root is its own parent. Each step also points i at its grandparent, which shortens the chain
// for later searches.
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
    // Subtracting ones sets the high bit of a zero byte, and ~word rules out bytes that had it set
    // already, so the masked result is non-zero exactly when some byte of the word is zero.
    constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (;;) {
        // Single pixels up to a multiple of eight: from x = 5 it looks at 5, 6 and 7, and whole
        // words start at 8.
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
        // Finds the exact end within the word that broke the run, or goes through the last pixels,
        // fewer than eight.
        while (x < width && (line[x] != 0) == inside)
            ++x;
        return x;
    }
}

} // namespace

// Makes one pass over the rows, merging each run with the runs it meets in the row above, then
// numbers the merged sets in the order of their first runs. A null mask gives no parts.
Parts partsOf(const QImage &mask, bool eightConnected)
{
    Parts parts;
    std::vector<int> parent;
    // The previous row's runs, as a range of indices. A blank row leaves it empty, so nothing
    // connects across it.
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
                // For a run 5..8, a run above that ends at 4 is passed over with reach 0 but
                // joined with reach 1, where the test is 4 < 4.
                if (above.x1 < start - reach)
                    continue;
                // The runs above go left to right, so the first one that starts too far right ends
                // the search.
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

// Looks at the shape of the data only: a mask of zeros that matches its bounds does not count as
// empty.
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
    // Needed because maskOfSize() does not set the bytes, and the copy below writes only the
    // pixels taken. Skipping zeros there keeps the second region from erasing the first where
    // their bounds overlap.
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
    // The bounds are grown by one because neighbours need not overlap: columns 0..9 and 10..19
    // share no pixel yet touch.
    if (a.isEmpty() || b.isEmpty() || !a.bounds.adjusted(-1, -1, 1, 1).intersects(b.bounds))
        return false;
    return partsOf(united(a, b).mask, eightConnected).pixels.size() == 1;
}

Region joined(const Region &a, const Region &b, bool eightConnected, int gap)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    gap = std::max(gap, 0);
    // With a gap of 3, pixels at 0 and 4 have three between them, so the bounds must reach 4.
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
    // Bit 1 marks a pixel of a and bit 2 one of b; a pixel of both holds 3. take() writes to the
    // mask only, so pixels added along one direction never serve as ends for another.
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
    // Four directions are enough, since the test for crossing accepts a before b as well as b
    // before a.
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
                // Neighbours with nothing between them need no filling, except on a staircase,
                // where they meet only at a corner.
                if (across && between <= gap && (between > 0 || staircase)) {
                    for (int i = 1; i <= between; ++i)
                        take(lastX + i * dx, lastY + i * dy);
                    // From (4,4) to (6,6) the diagonal takes (5,5) and this adds (5,4) and (6,5),
                    // so that each pixel shares a side with the next.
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
            // Diagonals enter the window through a side column or the top row; the corner in both
            // is followed only once.
            for (int y = 0; y < h; ++y)
                follow(dx > 0 ? 0 : w - 1, y);
            for (int x = 0; x < w; ++x)
                if (x != (dx > 0 ? 0 : w - 1))
                    follow(x, 0);
        }
    }
    // Also fails when a region had a separate part of its own that the bridge does not reach.
    if (partsOf(both.mask, eightConnected).pixels.size() != 1)
        return {};
    return both;
}

} // namespace RegionTrace
