#include "platform/dialogsupport.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

static void initLinkResources()
{
    Q_INIT_RESOURCE(links);
}

namespace DialogSupport {

QPushButton *pictureButton(QWidget *parent, const QString &objectName, const QString &picture,
                           const QString &name)
{
    initLinkResources();
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(QStringLiteral(":/links/") + picture));
    button->setIconSize(QSize(20, 20));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoDefault(false);
    return button;
}

QPixmap sharpPicture(const QString &resource, const QWidget *shownOn)
{
    // QIcon takes the "@2x" file beside the picture where the application is scaled.
    const QSize size = QImageReader(resource).size();
    const qreal ratio = shownOn ? shownOn->devicePixelRatioF() : qApp->devicePixelRatio();
    return QIcon(resource).pixmap(size, ratio);
}

QString pictureFilter()
{
    // Every picture Kelvra opens comes first, so a picture of any kind shows without a
    // change of filter; then the JPEG and GIF entries, each further kind, and every file.
    return QStringLiteral("All Pictures(*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg)|"
                          "*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg|"
                          "JPG and GIF Files(*.jpg;*.gif)|*.jpg;*.gif|JPG Files(*.jpg)|*.jpg|"
                          "GIF Files(*.Gif)|*.Gif|PNG Files(*.png)|*.png|WebP Files(*.webp)|*.webp|"
                          "BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff|"
                          "SVG Files(*.svg)|*.svg|All Files(*.*)|*.*|");
}

FileDialogRequest openImageRequest()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open an Image");
    request.filter = pictureFilter();
    request.fileMustExist = true;
    request.kind = FileKind::Picture;
    return request;
}

} // namespace DialogSupport
