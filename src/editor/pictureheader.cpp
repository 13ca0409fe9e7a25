#include "editor/pictureheader.h"

#include "editor/pictureloader.h"

#include <QIODevice>
#include <QImageReader>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace PictureHeader {

namespace {

// The bytes at the offset, or fewer when the device ends before.
QByteArray bytesAt(QIODevice *device, qint64 at, qint64 length)
{
    return device->seek(at) ? device->read(length) : QByteArray();
}

// A GIF's logical screen: Qt tells a GIF's size by its first frame, but decodes into a
// picture of the screen's size.
QSize gifScreen(QIODevice *device)
{
    const QByteArray bytes = bytesAt(device, 0, 10);
    if (bytes.size() < 10)
        return {};
    const auto at = [&bytes](int i) {
        return int(static_cast<unsigned char>(bytes.at(i)));
    };
    return QSize(at(6) | at(7) << 8, at(8) | at(9) << 8);
}

// Whether every chunk of a PNG fits in the file: libpng allocates a chunk's stated
// length before it reads it.
bool pngChunksFit(QIODevice *device)
{
    if (!device->seek(8))
        return false;
    const qint64 size = device->size();
    qint64 at = 8;
    while (at + 8 <= size) {
        const QByteArray header = device->read(8);
        if (header.size() < 8)
            return false;
        const quint32 length = qFromBigEndian<quint32>(header.constData());
        if (qint64(length) + 12 > size - at)
            return false;
        if (header.mid(4, 4) == "IEND")
            return true;
        at += qint64(length) + 12;
        if (!device->seek(at))
            return false;
    }
    return true;
}

// Whether a BMP holds the pixels its header states: Qt's BMP reader takes a cut-off file
// as a whole picture with the missing rows left blank. Uncompressed pixels fill rows of a
// known length; run-length coded ones state their length in the header (when it is 0,
// nothing tells the length and the file is taken as it is).
bool bmpPixelsFit(QIODevice *device)
{
    const QByteArray bytes = bytesAt(device, 0, 54);
    if (bytes.size() < 26)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 statedLength = 0;
    if (headerSize == 12) { // the OS/2 header: 16-bit sizes
        width = qFromLittleEndian<quint16>(data + 18);
        height = qFromLittleEndian<quint16>(data + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(data + 24);
    } else if (bytes.size() >= 38) {
        width = qFromLittleEndian<qint32>(data + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(data + 22))); // negative: top down
        bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
        compression = qFromLittleEndian<quint32>(data + 30);
        statedLength = qFromLittleEndian<quint32>(data + 34);
    } else {
        return false;
    }
    // Sides beyond what Kelvra opens, and odd depths, are left to the size checks and the
    // reader, which refuse them; the length below is then safe from overflow.
    if (width <= 0 || width > PictureLoader::MaxSide || height > PictureLoader::MaxSide
        || bitsPerPixel > 64)
        return true;
    constexpr quint32 Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6;
    qint64 length = 0;
    if (compression == Uncompressed || compression == BitFields || compression == AlphaBitFields)
        length = (width * bitsPerPixel + 31) / 32 * 4 * height;
    else if (compression == Rle8 || compression == Rle4)
        length = statedLength;
    return pixelsAt + length <= device->size();
}

} // namespace

qint64 megabytes(qint64 bytes)
{
    return (bytes + (1 << 20) - 1) >> 20;
}

QString damaged()
{
    return QStringLiteral("The picture is damaged or incomplete.");
}

QString notAPicture()
{
    return QStringLiteral("It is not a picture, or not of a kind Kelvra can read.");
}

qint64 bytesFor(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return 0;
    const qint64 bits = std::max(32, int(QImage::toPixelFormat(format).bitsPerPixel()));
    return qint64(size.width()) * size.height() * (bits / 8);
}

QString sizeProblem(QSize size)
{
    if (size.width() > PictureLoader::MaxSide || size.height() > PictureLoader::MaxSide)
        return QStringLiteral("The picture is %1 x %2 pixels; Kelvra opens pictures of up to "
                              "%3 pixels in width and height.")
                .arg(size.width())
                .arg(size.height())
                .arg(PictureLoader::MaxSide);
    const qint64 taken = megabytes(bytesFor(size));
    if (taken > PictureLoader::MemoryLimitMB)
        return QStringLiteral("The picture is %1 x %2 pixels and would take %3 MB of memory; "
                              "Kelvra opens pictures of up to %4 MB.")
                .arg(size.width())
                .arg(size.height())
                .arg(taken)
                .arg(PictureLoader::MemoryLimitMB);
    return {};
}

QString memoryProblem(QSize size, qint64 bytes)
{
    const qint64 taken = megabytes(bytes);
    if (taken <= PictureLoader::MemoryLimitMB)
        return {};
    if (!size.isValid())
        return QStringLiteral("The pictures the drawing holds would take %1 MB of memory; "
                              "Kelvra opens pictures of up to %2 MB.")
                .arg(taken)
                .arg(PictureLoader::MemoryLimitMB);
    return QStringLiteral("The picture is %1 x %2 pixels and with the pictures it holds would "
                          "take %3 MB of memory; Kelvra opens pictures of up to %4 MB.")
            .arg(size.width())
            .arg(size.height())
            .arg(taken)
            .arg(PictureLoader::MemoryLimitMB);
}

Header read(QIODevice *device)
{
    Header header;
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        header.problem = notAPicture();
        return header;
    }
    const QByteArray kind = reader.format();
    // The image format plugins bring readers of kinds no page uses for a map's picture
    // (animations, icons of other systems, old targa files); Kelvra leaves them out.
    static const QList<QByteArray> leftOut {"mng", "tga", "icns", "wbmp"};
    if (leftOut.contains(kind)) {
        header.problem = notAPicture();
        return header;
    }
    header.kind = kind;
    if (kind == "svg" || kind == "svgz")
        return header;
    // A PNG's chunks are checked before any reader looks into them: a chunk that claims
    // more bytes than the file holds would have the PNG library allocate all of them.
    if (kind == "png" && !pngChunksFit(device)) {
        header.problem = damaged();
        return header;
    }
    device->seek(0);
    QSize size = reader.size();
    header.decodes = reader.imageFormat();
    if (kind == "gif")
        size = size.isValid() ? size.expandedTo(gifScreen(device)) : gifScreen(device);
    // A reader may state a side as negative (a BMP's rows from the top down): the other
    // side still tells a picture too large to open.
    const QSize stated(std::abs(size.width()), std::abs(size.height()));
    if (size.width() > 0 || size.height() > 0) {
        header.problem = sizeProblem(stated);
        if (!header.problem.isEmpty())
            return header;
        header.size = stated;
    }
    if (kind == "bmp" && !bmpPixelsFit(device)) {
        header.problem = damaged();
        return header;
    }
    device->seek(0);
    return header;
}

bool endsLikeAWholeStream(QIODevice *device, const QByteArray &kind)
{
    // A JPEG ends with the EOI marker (FF D9; nothing in the coded data before it can look
    // like one, though some writers add bytes after it), a GIF with its trailer byte 3B
    // (padding NULs after it are tolerated).
    const bool jpeg = kind == "jpeg" || kind == "jpg";
    const bool gif = kind == "gif";
    if (!jpeg && !gif)
        return true;
    const qint64 tailLength = 4096;
    QByteArray tail = bytesAt(device, qMax<qint64>(0, device->size() - tailLength), tailLength);
    if (jpeg)
        return tail.contains("\xFF\xD9");
    while (tail.endsWith('\0'))
        tail.chop(1);
    return tail.endsWith('\x3B');
}

} // namespace PictureHeader
