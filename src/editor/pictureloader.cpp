#include "editor/pictureloader.h"

#include "editor/pictureheader.h"
#include "editor/picturetiff.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>
#include <utility>

namespace PictureLoader {

namespace {

// The drawing in an SVG file, compressed or not, read within the text limit.
PictureSvg::Drawing svgDrawing(QFile &file, const QByteArray &kind)
{
    if (PictureHeader::megabytes(file.size()) > SvgTextLimitMB)
        return {.problem = QStringLiteral("The picture is %1 MB; Kelvra opens SVG pictures of "
                                          "up to %2 MB.")
                                   .arg(PictureHeader::megabytes(file.size()))
                                   .arg(SvgTextLimitMB)};
    if (!file.seek(0))
        return {.problem = PictureHeader::damaged()};
    QString problem;
    const QByteArray text = kind == "svgz" ? PictureSvg::inflated(&file, &problem) : file.readAll();
    if (!problem.isEmpty())
        return {.problem = problem};
    return PictureSvg::drawing(text);
}

// The surface paints from 32-bit pixels; other depths are converted once here.
Result as32Bit(QImage picture)
{
    if (picture.hasAlphaChannel()) {
        if (picture.format() != QImage::Format_ARGB32_Premultiplied)
            picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    } else if (picture.format() != QImage::Format_RGB32) {
        picture.convertTo(QImage::Format_RGB32);
    }
    return {picture, {}};
}

Result readSvg(QFile &file, const QByteArray &kind)
{
    PictureSvg::Drawing drawing = svgDrawing(file, kind);
    if (!drawing.problem.isEmpty())
        return {{}, drawing.problem};
    // The size is told from the root element alone, before Qt's reader decodes the
    // pictures the drawing holds.
    const QSize size = PictureSvg::drawnSize(drawing);
    if (size.width() > 0 || size.height() > 0) {
        if (QString problem = PictureHeader::sizeProblem(size); !problem.isEmpty())
            return {{}, problem};
        const qint64 bytes = PictureHeader::bytesFor(size) + drawing.embeddedBytes;
        if (QString problem = PictureHeader::memoryProblem(size, bytes); !problem.isEmpty())
            return {{}, problem};
    }
    QImage picture;
    {
        QBuffer text(&drawing.text);
        text.open(QIODevice::ReadOnly);
        QImageReader reader(&text, "svg");
        if (!reader.read(&picture) || picture.isNull())
            return {{}, PictureHeader::damaged()};
    }
    if (QString problem = PictureHeader::sizeProblem(picture.size()); !problem.isEmpty())
        return {{}, problem};
    return as32Bit(std::move(picture));
}

Result readRaster(QFile &file, const PictureHeader::Header &header)
{
    QImage picture;
    if (header.kind == "tiff" && PictureTiff::readsInBands(header.decodes)) {
        // Read band by band into the 32-bit picture, where the reader would hold all of
        // it at 64 or 128 bits a pixel first.
        if (std::optional<QImage> banded = PictureTiff::read(&file, header.size, header.decodes)) {
            if (banded->isNull())
                return {{}, PictureHeader::damaged()};
            picture = std::move(*banded);
        }
    }
    if (picture.isNull()) {
        // The reader goes before the conversion below: a handler may keep a share of the
        // picture, and converting a shared picture copies it. It reads the file whose
        // header was checked, of the kind told from it.
        QImageReader reader(&file, header.kind);
        reader.setAutoTransform(true);
        if (!file.seek(0) || !reader.read(&picture) || picture.isNull())
            return {{}, PictureHeader::damaged()};
    }
    if (QString problem = PictureHeader::sizeProblem(picture.size()); !problem.isEmpty())
        return {{}, problem};
    if (!PictureHeader::endsLikeAWholeStream(&file, header.kind))
        return {{}, PictureHeader::damaged()};
    return as32Bit(std::move(picture));
}

} // namespace

PictureSvg::Drawing svgAsDrawn(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || PictureHeader::megabytes(file.size()) > FileLimitMB
        || !file.open(QIODevice::ReadOnly))
        return {.problem = PictureHeader::notAPicture()};
    const PictureHeader::Header header = PictureHeader::read(&file);
    if (!header.problem.isEmpty())
        return {.problem = header.problem};
    if (header.kind != "svg" && header.kind != "svgz")
        return {.problem = PictureHeader::notAPicture()};
    return svgDrawing(file, header.kind);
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
    if (PictureHeader::megabytes(info.size()) > FileLimitMB)
        return {{}, QStringLiteral("The picture is %1 MB; Kelvra opens picture files of up to "
                                   "%2 MB.")
                            .arg(PictureHeader::megabytes(info.size()))
                            .arg(FileLimitMB)};

    // The reader's own limit stays above Kelvra's, which is checked from the header.
    if (QImageReader::allocationLimit() < 2 * MemoryLimitMB)
        QImageReader::setAllocationLimit(2 * MemoryLimitMB);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("You have no permission to read the file.")};
    const PictureHeader::Header header = PictureHeader::read(&file);
    if (!header.problem.isEmpty())
        return {{}, header.problem};
    if (header.kind == "svg" || header.kind == "svgz")
        return readSvg(file, header.kind);
    return readRaster(file, header);
}

QString refusalMessage(const QString &path, const QString &problem)
{
    return QStringLiteral("Cannot open the picture\n%1\n\n%2").arg(path, problem);
}

} // namespace PictureLoader
