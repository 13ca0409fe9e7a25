// Pictures the image map editor opens: any bytes are read or refused with a reason and
// without harm, and a picture that is read fits 16-bit coordinates in 32-bit pixels.
// Memory stays bounded: a picture whose header claims more pixels than Kelvra's limit
// is refused before it is decoded, and opening any other takes at most 1.5 times the
// size of its pixels (2 times for a picture its orientation tag turns a quarter), as
// read or as its header claims, with the pictures a drawing holds, plus a little for the
// readers' own tables.

#include "scratchfile.h"

#include "editor/pictureloader.h"

#include <QGuiApplication>
#include <QImageReader>

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>

using namespace FuzzSupport;

namespace {

// The heap taken since the last reset, and its peak, from the allocator's hooks.
std::atomic<bool> tracking {false};
std::atomic<qint64> live {0};
std::atomic<qint64> peak {0};

void allocated(const volatile void *, size_t size)
{
    if (!tracking)
        return;
    const qint64 now = live += qint64(size);
    qint64 before = peak;
    while (now > before && !peak.compare_exchange_weak(before, now)) { }
}

void freed(const volatile void *block)
{
    if (tracking && block)
        live -= qint64(__sanitizer_get_allocated_size(block));
}

constexpr qint64 Slack = 16 << 20;

qint64 pixelBytes(QSize size)
{
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

// The largest picture the file's header states, and the memory the pictures a drawing
// holds take besides. Qt tells a GIF's size by its first frame but decodes every frame into
// the logical screen, whose size opens the file.
struct Stated
{
    QSize size;
    qint64 heldBytes = 0;
};

Stated statedSize(const QString &file, const uint8_t *data, size_t size)
{
    QImageReader header(file);
    header.setDecideFormatFromContent(true);
    const QByteArray format = header.format();
    if (format == "svg" || format == "svgz") {
        // A drawing states its size as it is drawn, with the default size where it has none,
        // from its text as Kelvra hands it on (a compressed one's inflated); what it holds
        // as data: URIs is decoded as well.
        const PictureSvg::Drawing drawn = PictureLoader::svgAsDrawn(file);
        if (!drawn.problem.isEmpty())
            return {};
        return {PictureSvg::drawnSize(drawn), drawn.embeddedBytes};
    }
    QSize stated = header.size();
    if (format == "gif" && size >= 10) {
        const QSize screen(data[6] | data[7] << 8, data[8] | data[9] << 8);
        stated = stated.isValid() ? stated.expandedTo(screen) : screen;
    }
    return {stated};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt keeps argc and argv; it is given only the program's name, not libFuzzer's flags.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    // An SVG's text is laid out with fonts, which take a GUI application; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(qtArgc, qtArgv);
    __sanitizer_install_malloc_and_free_hooks(allocated, freed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = write(QStringLiteral("picture"), data, size);
    const Stated claimed = statedSize(file, data, size);
    const QSize stated = claimed.size;

    live = 0;
    peak = 0;
    tracking = true;
    const PictureLoader::Result result = PictureLoader::read(file);
    tracking = false;

    const QImage &picture = result.picture;
    check(picture.isNull() != result.problem.isEmpty(),
          "a picture is read, or refused with a reason");
    if (!picture.isNull()) {
        check(picture.width() <= PictureLoader::MaxSide
                      && picture.height() <= PictureLoader::MaxSide,
              "a picture read fits 16-bit coordinates");
        check(picture.format() == QImage::Format_RGB32
                      || picture.format() == QImage::Format_ARGB32_Premultiplied,
              "a picture read has 32-bit pixels");
    }
    if (stated.width() > PictureLoader::MaxSide || stated.height() > PictureLoader::MaxSide
        || pixelBytes(stated) + claimed.heldBytes > qint64(PictureLoader::MemoryLimitMB) << 20) {
        check(picture.isNull(), "a picture over the limits is refused");
        if (peak > Slack)
            std::fprintf(stderr, "%lld bytes taken for a picture of %d x %d\n",
                         static_cast<long long>(peak.load()), stated.width(), stated.height());
        check(peak <= Slack, "a picture over the limits is refused before it is decoded");
    }
    const qint64 decoded
            = std::max(pixelBytes(stated), qint64(picture.sizeInBytes())) + claimed.heldBytes;
    // A quarter turn by the orientation tag needs the picture twice while it turns.
    QImageReader tagReader(file);
    const bool quarterTurn = tagReader.transformation() & QImageIOHandler::TransformationRotate90;
    const qint64 allowed = quarterTurn ? decoded * 2 : decoded * 3 / 2;
    if (peak > allowed + Slack)
        std::fprintf(stderr, "%lld bytes taken for a picture of %lld bytes (%d x %d stated)\n",
                     static_cast<long long>(peak.load()), static_cast<long long>(decoded),
                     stated.width(), stated.height());
    check(peak <= allowed + Slack,
          "opening takes at most 1.5 times the picture's size (2 times to turn it)");
    return 0;
}
