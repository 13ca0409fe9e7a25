#pragma once

#include <QByteArray>
#include <QString>

// Kelvra's 8-bit text: bytes that are valid UTF-8 are read as UTF-8, any others as
// Windows-1252 in its byte-preserving form (the five unassigned bytes map to the C1
// controls U+0081, U+008D, U+008F, U+0090, U+009D). Text goes back in the encoding it
// came in while every character fits, otherwise as UTF-8.
namespace AnsiText {

enum class Encoding { Utf8, Windows1252 };

struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Utf8;
};

Decoded decode(const QByteArray &bytes);
// Encodes in the preferred encoding; falls back to UTF-8 (and says so through used).
QByteArray encode(const QString &text, Encoding preferred, Encoding *used = nullptr);

QString fromWindows1252(const QByteArray &bytes);
// False when a character has no Windows-1252 byte.
bool toWindows1252(const QString &text, QByteArray *bytes);

} // namespace AnsiText
