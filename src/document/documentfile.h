#pragma once

#include "document/ansitext.h"

#include <QString>

// Reading and writing a document file whole. A document keeps the encoding and the
// line break it was read with; writing goes through a temporary file that replaces
// the old one only when the whole write succeeded.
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
    QString error; // the system's description when ok is false
};

ReadResult read(const QString &path);

// Writes text (line breaks already in the document's own form) in the format's encoding,
// falling back to UTF-8 when a character does not fit. On failure the old file stays
// whole and error holds the system's description.
bool write(const QString &path, const QString &text, const Format &format, QString *error);

// The line break a text uses first: CR LF, LF or CR; CR LF when it has none.
QString detectLineBreak(const QString &text);

} // namespace DocumentFile
