#pragma once

#include "formats/ansitext.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QFileDevice;

// Reading and writing a document file whole. A document keeps the encoding and the
// line break it was read with, and is at most MaxDocumentSize: a larger file, or one that
// keeps giving bytes past that, is refused before it fills the memory.
//
// Writing goes through a temporary file that replaces the old one only when the whole
// write succeeded; the new bytes are flushed to disk before the replacement and the folder
// after it, so that a power loss leaves the old file or the new one. Where a replacement
// would not be the same file (one with more than one hard link, one of another user or
// group, one whose folder takes no new file) the file is rewritten in place instead:
// - its old bytes are first copied to a named backup beside it, or in the state folder's
//   "saves" folder when its own folder takes no new file, flushed with its folder;
// - a note of the save (the document, the backup, the size and SHA-256 of the old and the
//   new bytes) is on disk in the state folder before the first byte is rewritten;
// - the backup and then the note are removed once the new bytes are on disk.
// A failed write puts the old bytes back; a save that a crash, a kill or a power loss cut
// short is found by interruptedSaves() at the next start.
namespace DocumentFile {

// The largest document Kelvra opens, and the most old bytes it keeps aside while it
// rewrites a file in place.
constexpr qint64 MaxDocumentSize = qint64(256) * 1024 * 1024;

struct Format
{
    AnsiText::Encoding encoding = AnsiText::Encoding::Utf8;
    QString lineBreak = QStringLiteral("\r\n"); // the file's first line break; CR LF for new text
};

struct ReadResult
{
    bool ok = false;
    QString text; // as in the file, line breaks untouched
    Format format;
    QByteArray bytes; // the file as it was read
    // True when every line break of the text is the format's and the text holds no other
    // character that ends a line in the document pane: the pane then gives the text back
    // exactly, and the file's bytes need not be kept.
    bool uniformLineBreaks = true;
    // The file is larger than MaxDocumentSize, or gives more (a file of the system's that
    // tells no size); nothing was read in the first case, at most 16 KB past the limit in
    // the second.
    bool tooBig = false;
    // When ok is false: the sentence for the user when tooBig ("The file is 512 MB; Kelvra
    // opens documents of up to 256 MB."), else the system's description.
    QString error;
};

ReadResult read(const QString &path);

// Writes text (line breaks already in the document's own form) in the format's encoding,
// falling back to UTF-8 when a character does not fit; used tells which was written.
// On failure the old file stays whole and error holds the system's description.
bool write(const QString &path, const QString &text, const Format &format, QString *error,
           AnsiText::Encoding *used = nullptr);
// Writes the bytes as they are, with the same guarantee; the rules above apply to both.
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error);

// A file as it stands on disk, to tell later whether another program changed, replaced
// or removed it. Symbolic links are followed.
struct DiskStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    bool operator==(const DiskStamp &) const = default;
};

DiskStamp stampOf(const QString &path);

// A save in place that stopped before it finished, as found at the next start. Those
// that need no answer are tidied away by interruptedSaves() itself: a document that holds
// its new bytes whole (only the clean-up was cut) or still its old bytes (nothing was
// written), and a note whose backup is gone.
struct InterruptedSave
{
    QString document; // absolute path
    QString backup; // the document's old bytes, whole
    bool documentMissing = false; // else the document holds neither the old nor the new bytes
    QString note; // the note of the save
};

// The saves in place that a crash, a kill or a power loss cut short, whose document is
// torn or gone; saves still under way in a running Kelvra are left alone. Each note is
// read up to 64 KB, each document only as far as the sizes its note gives.
QList<InterruptedSave> interruptedSaves();
// Puts the backup's bytes back into the document (made anew if it is gone) with the same
// care as any save, keeping the file's identity, then removes backup and note. False with
// error set when the backup is not the old bytes whole or the write fails; the document,
// the backup and the note are then left as they are.
bool restoreInterruptedSave(const InterruptedSave &save, QString *error);
// Removes the backup and the note, keeping the document as it is.
void discardInterruptedSave(const InterruptedSave &save);

// Flushes the folder holding path, so that the names made or changed in it are on disk.
bool syncFolderOf(const QString &path);

// Writes all of bytes at the device's position, every write checked: false as soon as
// the system takes none (the device's error then says why).
bool writeAll(QFileDevice &file, const QByteArray &bytes);

// The line break a text uses first: CR LF, LF or CR; CR LF when it has none.
QString detectLineBreak(const QString &text);

// Whether every line break of the text is lineBreak and no other character that ends a
// line in the pane (U+2029, U+FDD0, U+FDD1) occurs.
bool usesOnly(const QString &text, const QString &lineBreak);

} // namespace DocumentFile
