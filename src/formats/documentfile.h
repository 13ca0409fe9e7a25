#pragma once

#include "formats/ansitext.h"

#include <QByteArray>
#include <QString>

class QFileDevice;

// Reading and writing a document file whole. A document keeps the encoding and the
// line break it was read with. Writing goes through a temporary file that replaces the
// old one only when the whole write succeeded, except where a replacement would not be
// the same file: one with more than one hard link, one of another user or group, or one
// whose folder takes no new file. Such a file is rewritten in place, every write checked
// and flushed to disk, with its old bytes kept in memory and in a backup beside it
// (removed afterwards) until the new ones are written; a failed write puts them back.
namespace DocumentFile {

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
    QString error; // the system's description when ok is false
};

ReadResult read(const QString &path);

// Writes text (line breaks already in the document's own form) in the format's encoding,
// falling back to UTF-8 when a character does not fit; used tells which was written.
// On failure the old file stays whole and error holds the system's description.
bool write(const QString &path, const QString &text, const Format &format, QString *error,
           AnsiText::Encoding *used = nullptr);
// Writes the bytes as they are, with the same guarantee; the rules above apply to both.
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error);

// Writes all of bytes at the device's position, every write checked: false as soon as
// the system takes none (the device's error then says why).
bool writeAll(QFileDevice &file, const QByteArray &bytes);

// The line break a text uses first: CR LF, LF or CR; CR LF when it has none.
QString detectLineBreak(const QString &text);

// Whether every line break of the text is lineBreak and no other character that ends a
// line in the pane (U+2029, U+FDD0, U+FDD1) occurs.
bool usesOnly(const QString &text, const QString &lineBreak);

} // namespace DocumentFile
