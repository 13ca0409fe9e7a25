/*
 * Converts whole byte arrays to text and back, using one 32-entry table in both directions for
 * bytes 0x80 to 0x9F. Decoding tries UTF-8 first and turns to the table when the bytes are
 * malformed; that second reading accepts every byte, so decoding has no failure result. Encoding
 * tries the preferred form and drops to UTF-8 when a character has no single byte.
 */
#include "formats/ansitext.h"

#include <QStringDecoder>

namespace AnsiText {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the unassigned ones keep their C1 code point.
constexpr char16_t HighTable[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(HighTable[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

bool toWindows1252(const QString &text, QByteArray *bytes)
{
    QByteArray result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            result.append(char(u));
            continue;
        }
        // A linear search inverts the table: U+20AC is found at index 0 and becomes byte 0x80,
        // U+0178 at index 31 and becomes 0x9F.
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (HighTable[i] == u) {
                found = i;
                break;
            }
        }
        // Leaves before the assignment below, so the caller's array is untouched on failure.
        if (found < 0)
            return false;
        result.append(char(0x80 + found));
    }
    *bytes = result;
    return true;
}

Decoded decode(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call. ConvertInitialBom keeps a leading byte order mark in the text, so encoding
    // writes it out again.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless
                                   | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return {text, Encoding::Utf8};
    return {fromWindows1252(bytes), Encoding::Windows1252};
}

QByteArray encode(const QString &text, Encoding preferred, Encoding *used)
{
    if (preferred == Encoding::Windows1252) {
        QByteArray bytes;
        if (toWindows1252(text, &bytes)) {
            if (used)
                *used = Encoding::Windows1252;
            return bytes;
        }
    }
    if (used)
        *used = Encoding::Utf8;
    return text.toUtf8();
}

} // namespace AnsiText
