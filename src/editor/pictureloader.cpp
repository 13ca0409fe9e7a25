#include "editor/pictureloader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace PictureLoader {

namespace {

constexpr qint64 BytesPerPixel = 4;

QString damaged()
{
    return QStringLiteral("The picture is damaged or incomplete.");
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
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        if (!reader.canRead())
            return {{}, QStringLiteral("It is not a picture, or not of a kind Kelvra can read.")};
        format = reader.format();
        QSize size = reader.size();
        if (format == "gif")
            size = size.isValid() ? size.expandedTo(gifScreen(path)) : gifScreen(path);
        if (size.isValid()) {
            if (QString problem = sizeProblem(size); !problem.isEmpty())
                return {{}, problem};
        }
        if (format == "png" && !pngChunksFit(path))
            return {{}, damaged()};
        if (!reader.read(&picture) || picture.isNull())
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
