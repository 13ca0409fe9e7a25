#pragma once

#include "formats/ansitext.h"
#include "model/linknum.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The saved URL file Data/Links.dra: fixed records of 276 bytes, record n (1-based) at
// byte (n - 1) * 276. A record holds the URL in 260 bytes, padded with spaces, followed
// by its slot marker Num as a variant: a 16-bit little-endian type (0 empty, 2 integer,
// 8 string), then for an integer its 16-bit value, for a string a 16-bit length and the
// bytes; the rest of the record is zero. A record is used while its Num is not free; the
// list is the used records up to the first free one. A record beyond the end of the file
// reads as free.
//
// Each URL field is read like a document: UTF-8 when its bytes are valid UTF-8, else
// Windows-1252. A URL is written in the file's own encoding (Windows-1252 for older
// files and new ones, UTF-8 for files written in it) where it fits there, else in the
// other one; Windows-1252 fits when it has every character, takes at most 260 bytes and
// cannot be taken for UTF-8. A URL that fits neither is never cut: the list refuses it
// when it is added, and writing refuses it too.
namespace LinkFile {

inline constexpr qint16 LinkRecLen = 276;
inline constexpr int UrlBytes = 260;
// The records a list holds: every reader stops after them, every writer writes them all.
inline constexpr int RecordSlots = 50;

struct LinkRecord
{
    QString URL;
    LinkNumValue Num;
    bool operator==(const LinkRecord &) const = default;
};

struct ReadResult
{
    QList<LinkRecord> entries;
    bool ok = true;
    QString error;
    // The encoding the file is written in: UTF-8 when every non-ASCII URL read was UTF-8,
    // otherwise (old files, ASCII only, an empty or new file) Windows-1252.
    AnsiText::Encoding encoding = AnsiText::Encoding::Windows1252;
};

// Reads records 1..limit, stopping at the first free record; a missing file is created
// empty (a missing folder is an error). Damaged bytes (a short record, an unknown
// variant type, a string running past its record) end the reading: the entries read
// before stay and ok is false.
ReadResult readList(const QString &path, int limit);

// The saved URL file of a run on the program folder: its Data/Links.dra, or the user's own
// list where the program folder is shared (UserFiles).
QString programFile(const QString &programFolder);

// Writes records 1 to 50 from slots 1..50 of the arrays (index 0 unused), each URL in the
// preferred encoding where it fits, through a save file: the old file is replaced only
// when the whole write succeeded. A URL that fits in no encoding fails the write.
bool writeRecords(const QString &path, const std::array<QString, 52> &urls,
                  const std::array<LinkNumValue, 52> &nums, QString *error,
                  AnsiText::Encoding preferred = AnsiText::Encoding::Windows1252);

// Whether the URL can be kept whole in its 260 bytes, in either encoding.
bool fits(const QString &url);

// One record, exactly LinkRecLen bytes. A URL that does not fit is cut to its first 260
// bytes of UTF-8 on a character boundary; writeRecords never lets that happen.
QByteArray encodeRecord(const LinkRecord &record,
                        AnsiText::Encoding preferred = AnsiText::Encoding::Windows1252);

// What every reader of the file shows when reading fails.
inline QString damagedMessage()
{
    return QStringLiteral("File Links.dra is either damaged or missing !");
}

// A URL as the saved list keeps it: leading and trailing spaces removed, tabs and every
// other character kept.
QString trimSpaces(const QString &text);

} // namespace LinkFile
