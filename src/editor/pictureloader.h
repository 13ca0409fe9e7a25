#pragma once

#include <QImage>
#include <QString>

// Reads the pictures the image map editor opens: whatever Qt's image readers know,
// told by the file's content rather than its name, turned by its orientation tag as a
// browser shows it. A picture wider or taller than 32767 pixels cannot be given 16-bit
// coordinates and counts as unreadable, like an empty, damaged or foreign file.
namespace PictureLoader {

inline constexpr int MaxSide = 32767;
// Qt refuses pictures over 128 MB by default; Kelvra opens them up to this size.
inline constexpr int AllocationLimitMB = 2048;

// The picture as 32-bit pixels (opaque, or premultiplied when it has transparency);
// a null image when the file cannot be read as a picture.
QImage load(const QString &path);

} // namespace PictureLoader
