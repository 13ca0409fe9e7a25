#include "editor/pictureloader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstdlib>
#include <memory>
#include <optional>

namespace PictureLoader {

namespace {

constexpr qint64 BytesPerPixel = 4;

QString damaged()
{
    return QStringLiteral("The picture is damaged or incomplete.");
}

QString notAPicture()
{
    return QStringLiteral("It is not a picture, or not of a kind Kelvra can read.");
}

// Qt's JPEG and GIF readers give the decoded part of a cut-off file as a whole picture.
// Their streams end with a marker, so a file that does not is not whole: a JPEG ends
// with the EOI marker (FF D9; nothing in the coded data before it can look like one,
// though some writers add bytes after it), a GIF with its trailer byte 3B (padding NULs
// after it are tolerated).
bool endsLikeAWholeStream(const QString &path, const QByteArray &format)
{
    const bool jpeg = format == "jpeg" || format == "jpg";
    const bool gif = format == "gif";
    if (!jpeg && !gif)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 tailLength = 4096;
    file.seek(qMax<qint64>(0, file.size() - tailLength));
    QByteArray tail = file.read(tailLength);
    if (jpeg)
        return tail.contains("\xFF\xD9");
    while (tail.endsWith('\0'))
        tail.chop(1);
    return tail.endsWith('\x3B');
}

// The first bytes of the file, or fewer when it is shorter.
QByteArray head(const QString &path, qint64 length)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(length) : QByteArray();
}

// A GIF's logical screen: Qt tells a GIF's size by its first frame, but decodes into a
// picture of the screen's size.
QSize gifScreen(const QString &path)
{
    const QByteArray bytes = head(path, 10);
    if (bytes.size() < 10)
        return {};
    const auto at = [&bytes](int i) {
        return int(static_cast<unsigned char>(bytes.at(i)));
    };
    return QSize(at(6) | at(7) << 8, at(8) | at(9) << 8);
}

// Whether every chunk of a PNG fits in the file: libpng allocates a chunk's stated
// length before it reads it.
bool pngChunksFit(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(8))
        return false;
    const qint64 size = file.size();
    qint64 at = 8;
    while (at + 8 <= size) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return false;
        const quint32 length = qFromBigEndian<quint32>(header.constData());
        if (qint64(length) + 12 > size - at)
            return false;
        if (header.mid(4, 4) == "IEND")
            return true;
        at += qint64(length) + 12;
        if (!file.seek(at))
            return false;
    }
    return true;
}

// Whether a BMP holds the pixels its header states: Qt's BMP reader takes a cut-off file
// as a whole picture with the missing rows left blank. Uncompressed pixels fill rows of a
// known length; run-length coded ones state their length in the header (when it is 0,
// nothing tells the length and the file is taken as it is).
bool bmpPixelsFit(const QString &path)
{
    const QByteArray bytes = head(path, 54);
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
    if (width <= 0 || width > MaxSide || height > MaxSide || bitsPerPixel > 64)
        return true;
    constexpr quint32 Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6;
    qint64 length = 0;
    if (compression == Uncompressed || compression == BitFields || compression == AlphaBitFields)
        length = (width * bitsPerPixel + 31) / 32 * 4 * height;
    else if (compression == Rle8 || compression == Rle4)
        length = statedLength;
    return pixelsAt + length <= QFileInfo(path).size();
}

// The bytes of an SVG to read, or nothing when the file's first element is no SVG root
// (an XHTML page, say, which Qt's SVG reader would take for a damaged picture).
//
// A browser shows an SVG that states neither its size nor a view box at 300 x 150 pixels,
// its drawing at its own coordinates from the top left; Qt would fit the drawing's bounds
// instead, so the areas drawn over it would not meet the page's picture. Such an SVG gets
// the width and height it lacks written into its root element.
std::optional<QByteArray> svgToRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) { }
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg"))
        return std::nullopt;
    const QXmlStreamAttributes attributes = xml.attributes();
    const bool hasWidth = attributes.hasAttribute(QLatin1String("width"));
    const bool hasHeight = attributes.hasAttribute(QLatin1String("height"));
    if (attributes.hasAttribute(QLatin1String("viewBox")) || (hasWidth && hasHeight))
        return bytes;

    // The root element's start tag: past the declaration, comments, processing
    // instructions and the document type (whose internal subset may hold ">").
    qsizetype at = 0;
    for (;;) {
        at = bytes.indexOf('<', at);
        if (at < 0)
            return bytes;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(at);
        qsizetype end = -1;
        if (rest.startsWith("<?")) {
            end = bytes.indexOf("?>", at + 2);
        } else if (rest.startsWith("<!--")) {
            end = bytes.indexOf("-->", at + 4);
        } else if (rest.startsWith("<!")) {
            int depth = 0;
            char quote = 0;
            for (qsizetype i = at + 2; i < bytes.size() && end < 0; ++i) {
                const char c = bytes.at(i);
                if (quote)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '[')
                    ++depth;
                else if (c == ']')
                    --depth;
                else if (c == '>' && depth <= 0)
                    end = i;
            }
        } else {
            break;
        }
        if (end < 0)
            return bytes;
        at = end + 1;
    }
    const QByteArray name = xml.qualifiedName().toUtf8();
    if (!QByteArrayView(bytes).sliced(at + 1).startsWith(name))
        return bytes; // not in the ASCII family of encodings: read as it stands
    QByteArray size;
    if (!hasWidth)
        size += " width=\"" + QByteArray::number(DefaultSvgSize.width()) + '"';
    if (!hasHeight)
        size += " height=\"" + QByteArray::number(DefaultSvgSize.height()) + '"';
    return bytes.insert(at + 1 + name.size(), size);
}

QString sizeProblem(QSize size)
{
    if (size.width() > MaxSide || size.height() > MaxSide)
        return QStringLiteral("The picture is %1 x %2 pixels; Kelvra opens pictures of up to "
                              "%3 pixels in width and height.")
                .arg(size.width())
                .arg(size.height())
                .arg(MaxSide);
    const qint64 megabytes
            = (qint64(size.width()) * size.height() * BytesPerPixel + (1 << 20) - 1) >> 20;
    if (megabytes > MemoryLimitMB)
        return QStringLiteral("The picture is %1 x %2 pixels and would take %3 MB of memory; "
                              "Kelvra opens pictures of up to %4 MB.")
                .arg(size.width())
                .arg(size.height())
                .arg(megabytes)
                .arg(MemoryLimitMB);
    return {};
}

} // namespace

std::optional<QByteArray> svgAsDrawn(const QString &path)
{
    return svgToRead(path);
}

Result read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("The file does not exist.")};
    if (info.isDir())
        return {{}, QStringLiteral("It is a folder, not a picture.")};
    if (!info.isFile())
        return {{}, QStringLiteral("It is a device or a pipe, not a picture file.")};
    if (!info.isReadable())
        return {{}, QStringLiteral("You have no permission to read the file.")};
    if (info.size() == 0)
        return {{}, QStringLiteral("The file is empty.")};

    // The reader's own limit stays above Kelvra's, which is checked from the header.
    if (QImageReader::allocationLimit() < 2 * MemoryLimitMB)
        QImageReader::setAllocationLimit(2 * MemoryLimitMB);

    QImage picture;
    QByteArray format;
    {
        // The reader goes before the conversion below: a handler may keep a share of the
        // picture, and converting a shared picture copies it.
        auto reader = std::make_unique<QImageReader>(path);
        reader->setDecideFormatFromContent(true);
        reader->setAutoTransform(true);
        if (!reader->canRead())
            return {{}, notAPicture()};
        format = reader->format();
        // The image format plugins bring readers of kinds no page uses for a map's picture
        // (animations, icons of other systems, old targa files); Kelvra leaves them out.
        static const QList<QByteArray> leftOut {"mng", "tga", "icns", "wbmp"};
        if (leftOut.contains(format))
            return {{}, notAPicture()};
        // A PNG's chunks are checked before any reader looks into them: a chunk that claims
        // more bytes than the file holds would have the PNG library allocate all of them.
        if (format == "png" && !pngChunksFit(path))
            return {{}, damaged()};
        QBuffer svg;
        if (format == "svg") {
            std::optional<QByteArray> bytes = svgToRead(path);
            if (!bytes)
                return {{}, notAPicture()};
            svg.setData(*bytes);
            svg.open(QIODevice::ReadOnly);
            reader = std::make_unique<QImageReader>(&svg, format);
        }
        QSize size = reader->size();
        if (format == "gif")
            size = size.isValid() ? size.expandedTo(gifScreen(path)) : gifScreen(path);
        // A reader may state a side as negative (a BMP's rows from the top down): the other
        // side still tells a picture too large to open.
        const QSize stated(std::abs(size.width()), std::abs(size.height()));
        if (size.width() > 0 || size.height() > 0) {
            if (QString problem = sizeProblem(stated); !problem.isEmpty())
                return {{}, problem};
        }
        if (format == "bmp" && !bmpPixelsFit(path))
            return {{}, damaged()};
        if (!reader->read(&picture) || picture.isNull())
            return {{}, damaged()};
    }
    if (QString problem = sizeProblem(picture.size()); !problem.isEmpty())
        return {{}, problem};
    if (!endsLikeAWholeStream(path, format))
        return {{}, damaged()};

    // The surface paints from 32-bit pixels; other depths are converted once here.
    if (picture.hasAlphaChannel()) {
        if (picture.format() != QImage::Format_ARGB32_Premultiplied)
            picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    } else if (picture.format() != QImage::Format_RGB32) {
        picture.convertTo(QImage::Format_RGB32);
    }
    return {picture, {}};
}

QString refusalMessage(const QString &path, const QString &problem)
{
    return QStringLiteral("Cannot open the picture\n%1\n\n%2").arg(path, problem);
}

} // namespace PictureLoader
