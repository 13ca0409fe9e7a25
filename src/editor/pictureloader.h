#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Reads the pictures the image map editor opens: whatever Qt's image readers know (JPEG,
// GIF, PNG and BMP from Qt itself, WebP and TIFF from its image format plugins, SVG from
// Qt SVG; not the plugins' MNG, TGA, ICNS and WBMP), told by the file's content rather than its
// name, turned by its orientation tag as a browser shows it. An SVG is drawn at the size it states
// (or its view box's); one that states neither is drawn at DefaultSvgSize, as a browser shows it.
//
// A picture is refused, with the reason, when it cannot be read whole: a missing file or
// a folder, a file of no picture kind Qt reads, a damaged or cut-off picture, one wider or
// taller than 32767 pixels (16-bit coordinates cannot reach it), and one whose pixels
// would take more than MemoryLimitMB; the last two are told from the file's header,
// before anything is decoded.
namespace PictureLoader {

inline constexpr int MaxSide = 32767;
// The most memory an opened picture's pixels may take (4 bytes a pixel): 16384 x 16384.
inline constexpr int MemoryLimitMB = 1024;
inline constexpr QSize DefaultSvgSize(300, 150);

struct Result
{
    // 32-bit pixels (opaque, or premultiplied when it has transparency); null when refused.
    QImage picture;
    // Why the picture was refused, as a sentence for the user; empty when it was read.
    QString problem;
};

Result read(const QString &path);

// An SVG's bytes as they are drawn: with the default size written into a root element
// that states neither size nor view box. Nothing when the file's root is no SVG element.
std::optional<QByteArray> svgAsDrawn(const QString &path);

// The message that tells the user a picture was refused: the file, then the reason.
QString refusalMessage(const QString &path, const QString &problem);

} // namespace PictureLoader
