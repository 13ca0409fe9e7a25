#pragma once

#include "editor/picturesvg.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads the pictures the image map editor opens: whatever Qt's image readers know (JPEG,
// GIF, PNG and BMP from Qt itself, WebP and TIFF from its image format plugins, SVG and
// compressed SVG from Qt SVG; not the plugins' MNG, TGA, ICNS and WBMP), told by the file's
// content rather than its name, turned by its orientation tag as a browser shows it. An SVG
// is drawn at the size it states (or its view box's); one that states neither is drawn at
// DefaultSvgSize, as a browser shows it.
//
// A picture is drawn from its own bytes alone: the files an SVG names (its images, its
// style sheets) are never read, only the pictures it holds as data: URIs (see
// PictureSvg). Every picture is bounded before it is read: the file's size first, an
// SVG's text (a compressed one's as it inflates), and the pixels its header states.
//
// A picture is refused, with the reason, when it cannot be read whole: a missing file, a
// folder, a device or a pipe, a file over FileLimitMB (an SVG over SvgTextLimitMB), a file
// of no picture kind Qt reads, a damaged or cut-off picture, one wider or taller than 32767
// pixels (16-bit coordinates cannot reach it), and one whose pixels (with an SVG's embedded
// pictures) would take more than MemoryLimitMB; the last two are told from the file's
// header, before anything is decoded.
namespace PictureLoader {

inline constexpr int MaxSide = 32767;
// The most memory an opened picture's pixels may take (4 bytes a pixel): 16384 x 16384.
inline constexpr int MemoryLimitMB = 1024;
// The largest picture file Kelvra reads: a picture within the memory limit at 16 bits a
// sample, uncompressed, with its alpha channel.
inline constexpr int FileLimitMB = 2 * MemoryLimitMB;
// The most SVG text Kelvra reads: the file, a compressed drawing as it inflates, and the
// text its entities expand to.
inline constexpr int SvgTextLimitMB = 64;
inline constexpr QSize DefaultSvgSize(300, 150);

struct Result
{
    // 32-bit pixels (opaque, or premultiplied when it has transparency); null when refused.
    QImage picture;
    // Why the picture was refused, as a sentence for the user; empty when it was read.
    QString problem;
};

Result read(const QString &path);

// An SVG's text as it is drawn (see PictureSvg), read from the file (inflated when it is
// compressed) within the limits above; the problem when it would be refused.
PictureSvg::Drawing svgAsDrawn(const QString &path);

// The message that tells the user a picture was refused: the file, then the reason.
QString refusalMessage(const QString &path, const QString &problem);

} // namespace PictureLoader
