/*
 * Converts the saved URL list between text and the fixed-size records on disk. Reading goes record
 * by record: the marker is decoded first, the URL only for a used record, and the encodings met
 * are noted so that a caller can pass the result back as the preferred one. Writing goes the other
 * way: each URL is checked for fit, laid out with its marker in a record, and the joined bytes are
 * handed over in one call. Both directions rely on the same offsets, and nothing is kept between
 * calls.
 */
#include "formats/linkfile.h"

#include "formats/ansitext.h"
#include "formats/documentfile.h"
#include "formats/userfiles.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace LinkFile {

namespace {

// The marker's type sits at byte 260 and its value at 262. A string's bytes start at 264, after
// the 16-bit length, which leaves 276 - 264 = 12 bytes for them.
constexpr int NumOffset = UrlBytes;
constexpr int ValueOffset = NumOffset + 2;

// The first `limit` bytes of UTF-8 text, never ending inside a character.
QByteArray cutUtf8(const QByteArray &bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    // bytes.at(limit) is the first byte dropped, and it exists because the text is longer than the
    // limit. With a limit of 260 and a two-byte character at 259 and 260, byte 260 is a
    // continuation byte, so end moves to 259 and the whole character is left out.
    int end = limit;
    // Back up over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A text's bytes in the preferred encoding where they fit in `room` bytes, else in the
// other; nullopt when they fit in neither.
std::optional<QByteArray> encodeText(const QString &text, AnsiText::Encoding preferred, int room)
{
    // Both encodings are tried before one is picked, so the preference only settles the order. For
    // example, "é" is the single byte E9 in Windows-1252, which is not valid UTF-8 and so
    // qualifies; "Ã©" would become C3 A9, which reads back as "é", so only its UTF-8 form is
    // offered.
    std::optional<QByteArray> windows1252;
    QByteArray bytes;
    // Bytes that are valid UTF-8 would be read back as UTF-8: not Windows-1252 then.
    if (AnsiText::toWindows1252(text, &bytes) && bytes.size() <= room
        && (isAscii(bytes) || AnsiText::decode(bytes).encoding == AnsiText::Encoding::Windows1252))
        windows1252 = bytes;
    std::optional<QByteArray> utf8;
    bytes = text.toUtf8();
    if (bytes.size() <= room)
        utf8 = bytes;
    if (preferred == AnsiText::Encoding::Windows1252)
        return windows1252 ? windows1252 : utf8;
    return utf8 ? utf8 : windows1252;
}

std::optional<QByteArray> encodeUrl(const QString &url, AnsiText::Encoding preferred)
{
    return encodeText(url, preferred, UrlBytes);
}

quint16 readU16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

void writeU16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

// The Num of a whole record; nullopt when its bytes make no valid variant.
std::optional<LinkNumValue> decodeNum(const QByteArray &record, QString *problem)
{
    // Reads bytes 260 to 263 without a bounds check, so the caller must pass a full record. The
    // problem text is set only when nullopt is returned.
    switch (readU16(record, NumOffset)) {
    case quint16(LinkNumValue::Type::Empty):
        return LinkNumValue {};
    case quint16(LinkNumValue::Type::Integer):
        // The cast through qint16 restores the sign: stored FFFF comes back as -1.
        return LinkNumValue::integer(qint16(readU16(record, ValueOffset)));
    case quint16(LinkNumValue::Type::String): {
        const int length = readU16(record, ValueOffset);
        const int start = ValueOffset + 2;
        // The stored length can be as high as 65535, and mid() would quietly return fewer bytes,
        // so the limit is tested first.
        if (length > LinkRecLen - start) {
            *problem = QStringLiteral("a marker runs past the end of its record");
            return std::nullopt;
        }
        return LinkNumValue::string(AnsiText::decode(record.mid(start, length)).text);
    }
    default:
        *problem = QStringLiteral("a marker of unknown type");
        return std::nullopt;
    }
}

QString damaged(int recordNumber, const QString &problem)
{
    return QStringLiteral("Record %1 is damaged: %2.").arg(recordNumber).arg(problem);
}

} // namespace

QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool fits(const QString &url)
{
    // The encoding named here does not affect the answer, since encodeText falls back to the other
    // one before it gives up.
    return encodeUrl(url, AnsiText::Encoding::Windows1252).has_value();
}

QByteArray encodeRecord(const LinkRecord &record, AnsiText::Encoding preferred)
{
    // Starting from zeros means that whatever the marker leaves unused needs no further filling.
    QByteArray bytes(LinkRecLen, '\0');
    const QByteArray url
            = encodeUrl(record.URL, preferred).value_or(cutUtf8(record.URL.toUtf8(), UrlBytes));
    bytes.replace(0, url.size(), url);
    // Replaces exactly as many bytes as it inserts, so the record keeps its length and the marker
    // its offset. A 200-byte URL is followed by 60 spaces.
    bytes.replace(url.size(), UrlBytes - url.size(), QByteArray(UrlBytes - url.size(), ' '));

    writeU16(bytes, NumOffset, quint16(record.Num.type));
    switch (record.Num.type) {
    case LinkNumValue::Type::Empty:
        break;
    case LinkNumValue::Type::Integer:
        writeU16(bytes, ValueOffset, quint16(record.Num.number));
        break;
    case LinkNumValue::Type::String: {
        const int start = ValueOffset + 2;
        // The marker's text is written like a URL, so one read from a file comes back
        // with the same bytes; a longer one is cut to the room left in the record.
        const QByteArray text
                = encodeText(record.Num.text, preferred, LinkRecLen - start)
                          .value_or(cutUtf8(record.Num.text.toUtf8(), LinkRecLen - start));
        // The length counts encoded bytes, not characters, so it must be taken after the encoding
        // was chosen.
        writeU16(bytes, ValueOffset, quint16(text.size()));
        bytes.replace(start, text.size(), text);
        break;
    }
    }
    return bytes;
}

QString programFile(const QString &programFolder)
{
    return UserFiles::forProgramFolder(programFolder).linkFile;
}

ReadResult readList(const QString &path, int limit)
{
    ReadResult result;
    QFile file(path);
    // The file is closed again after being created, so that the opening below is the same for new
    // and existing lists. A new list then ends at its first read, with no entries and ok still
    // true.
    if (!file.exists()) {
        // A missing list is created empty, as opening it for random access would.
        if (!file.open(QIODevice::WriteOnly)) {
            result.ok = false;
            result.error = file.errorString();
            return result;
        }
        file.close();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        result.error = file.errorString();
        return result;
    }

    bool sawUtf8 = false;
    bool sawWindows1252 = false;
    for (int n = 1; n <= limit; ++n) {
        const QByteArray record = file.read(LinkRecLen);
        // Tested before the empty check, because a failed read also returns no bytes and would
        // otherwise pass for the normal end of the list.
        if (file.error() != QFileDevice::NoError) {
            result.ok = false;
            result.error = file.errorString();
            break;
        }
        if (record.isEmpty())
            break; // beyond the end of the file: free
        // Must stay ahead of decodeNum, which relies on a full record.
        if (record.size() < LinkRecLen) {
            result.ok = false;
            result.error = damaged(n, QStringLiteral("the file ends inside it"));
            break;
        }
        QString problem;
        const std::optional<LinkNumValue> num = decodeNum(record, &problem);
        if (!num) {
            result.ok = false;
            result.error = damaged(n, problem);
            break;
        }
        if (num->isFree())
            break;
        // The field is judged with its padding, which is ASCII and does not sway the encoding. A
        // field of ASCII alone suits both encodings and so sets neither flag.
        const QByteArray field = record.left(UrlBytes);
        const AnsiText::Decoded url = AnsiText::decode(field);
        if (url.encoding == AnsiText::Encoding::Windows1252)
            sawWindows1252 = true;
        else if (!isAscii(field))
            sawUtf8 = true;
        result.entries.append({trimSpaces(url.text), *num});
    }
    // One Windows-1252 URL is enough to keep the whole list at Windows-1252, even beside UTF-8
    // ones. After an error the answer rests on the records read before it.
    if (sawUtf8 && !sawWindows1252)
        result.encoding = AnsiText::Encoding::Utf8;
    return result;
}

bool writeRecords(const QString &path, const std::array<QString, 52> &urls,
                  const std::array<LinkNumValue, 52> &nums, QString *error,
                  AnsiText::Encoding preferred)
{
    QByteArray bytes;
    bytes.reserve(RecordSlots * LinkRecLen);
    // Slots match record numbers, so the loop starts at 1; elements 0 and 51 of the arrays are not
    // written.
    for (int slot = 1; slot <= RecordSlots; ++slot) {
        // All records are built in memory first, so a URL refused at slot 50 still leaves the file
        // on disk untouched.
        if (!fits(urls[slot])) {
            if (error)
                *error = QStringLiteral("The saved URL %1 is too long to be kept whole.").arg(slot);
            return false;
        }
        bytes.append(encodeRecord({urls[slot], nums[slot]}, preferred));
    }
    return DocumentFile::writeBytes(path, bytes, error);
}

} // namespace LinkFile
