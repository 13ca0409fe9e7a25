#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

// The text of an SVG drawing as Kelvra hands it to Qt's SVG reader: the drawing alone,
// never what it links. Qt's reader would follow two kinds of reference to other files: an
// <image> whose href names a file (read with QImage, relative to the working folder when
// the text comes from memory) and an <?xml-stylesheet?> instruction (whose CSS file it
// reads whole). Both would read devices, pipes and the drawing itself, so:
//
// - an <image> is kept only when its href is a data: URI holding a picture of a kind
//   Kelvra opens whose header passes a picture file's checks (PictureHeader); its bytes are
//   written back as base64, the form every Qt reads, and its pixels count against the
//   memory limit. A drawing embedded so is made safe the same way, down to
//   MaxEmbeddedDepth; deeper ones, and every <image> that names a file, are left out;
// - processing instructions, comments and the document type are left out (entities are
//   expanded as they are read, within SvgTextLimitMB);
// - a root element that states neither size nor view box gets the default size written
//   into it (a browser shows such a drawing at 300 x 150 pixels from its top left; Qt
//   would fit the drawing's bounds instead).
//
// Nothing after the root element's end is read, as Qt's reader reads nothing there.
namespace PictureSvg {

inline constexpr int MaxEmbeddedDepth = 4;

struct Drawing
{
    // The text to draw, in UTF-8; empty when refused.
    QByteArray text {};
    // Its root element alone, which tells the drawing's size without the pictures it holds
    // being decoded.
    QByteArray root {};
    // The memory the embedded pictures take when Qt's reader decodes them.
    qint64 embeddedBytes = 0;
    // Why the drawing is refused, as a sentence for the user; empty when it may be drawn.
    QString problem;
};

// The drawing in the text. depth counts the drawings it is embedded in.
Drawing drawing(const QByteArray &text, int depth = 0);

// The size Qt's reader draws the drawing at, told from its root element.
QSize drawnSize(const Drawing &drawing);

// The text of a compressed drawing (gzip, as in .svgz), inflated from the device up to
// SvgTextLimitMB; empty with the problem when it holds more or is damaged.
QByteArray inflated(QIODevice *device, QString *problem);

} // namespace PictureSvg
