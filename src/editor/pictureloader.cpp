#include "editor/pictureloader.h"

#include <QImageReader>

namespace PictureLoader {

QImage load(const QString &path)
{
    if (QImageReader::allocationLimit() < AllocationLimitMB)
        QImageReader::setAllocationLimit(AllocationLimitMB);

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return {};

    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return {};
    if (picture.width() > MaxSide || picture.height() > MaxSide)
        return {};

    // The surface paints from 32-bit pixels; other depths are converted once here.
    if (picture.hasAlphaChannel()) {
        if (picture.format() != QImage::Format_ARGB32_Premultiplied)
            picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    } else if (picture.format() != QImage::Format_RGB32) {
        picture.convertTo(QImage::Format_RGB32);
    }
    return picture;
}

} // namespace PictureLoader
