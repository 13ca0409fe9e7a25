#pragma once

#include "platform/platform.h"

#include <QString>

class QPixmap;
class QPushButton;
class QSize;
class QWidget;

// Small pieces shared by Kelvra's windows and dialogs.
namespace DialogSupport {

// A picture button: an image face from the links resources, no caption, the name read
// out by screen readers and shown as its tool tip.
QPushButton *pictureButton(QWidget *parent, const QString &objectName, const QString &picture,
                           const QString &name);

// A picture of Kelvra's resources for a label, as sharp as the widget's screen can show
// it: on a scaled screen its "@2x" file, at the picture's own size in the layout.
QPixmap sharpPicture(const QString &resource, const QWidget *shownOn);

// The filter of the file dialogs that choose a picture (Open an Image, the switching
// images' "..." buttons): all pictures first, then JPEG and GIF, each kind, all files.
QString pictureFilter();

// The file dialog of Open an Image: its title, the picture filter, an existing file.
FileDialogRequest openImageRequest();

} // namespace DialogSupport
