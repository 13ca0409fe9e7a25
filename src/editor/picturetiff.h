#pragma once

#include <QImage>
#include <QSize>

#include <optional>

class QIODevice;

// Reads a TIFF whose samples Qt's reader decodes at more than 32 bits a pixel (16 bits a
// sample, floating point) in bands of rows, each converted into the 32-bit picture Kelvra
// keeps as it is read: the reader alone would hold the whole picture at 64 or 128 bits a
// pixel before the conversion, two to four times the memory of the picture kept.
//
// Each band is the file as it stands with a directory of its own, naming the band's height
// and its strips or tiles (the first directory's other entries are kept as they are), so
// Qt's reader decodes the band as a picture of its own. Uncompressed rows are banded at
// any row; compressed ones at their strips' or tiles' edges. A TIFF with its samples in
// planes of their own, a BigTIFF, or one whose picture is a single compressed strip, is
// left to the reader as a whole.
namespace PictureTiff {

// Whether pictures Qt's reader decodes into the format are read in bands.
bool readsInBands(QImage::Format decodes);

// The picture on the device (a TIFF file of the size its header states, which Qt's reader
// decodes into the format) in 32-bit pixels, turned by its orientation tag; a null picture
// when a band cannot be read; nothing when its layout is not read in bands.
std::optional<QImage> read(QIODevice *file, QSize size, QImage::Format decodes);

} // namespace PictureTiff
