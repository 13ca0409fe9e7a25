#pragma once

#include <QImage>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

// What the files of the region tracing share (regiontrace.cpp, regionfill.cpp and
// regionoutline.cpp): the zeroed bytes and the masks they take, and the runs and parts
// of a mask. Nothing outside them includes it.
namespace RegionTrace {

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
QImage maskOfSize(QSize size);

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

// The runs of the mask and its parts, with or without pixels that meet at a corner
// counting as connected.
Parts partsOf(const QImage &mask, bool eightConnected);

} // namespace RegionTrace
