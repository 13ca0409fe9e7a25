/*
 * Reads a file whole into text plus the facts needed to save it alike, and writes text back
 * through a temporary file. Reading decodes the bytes first, then takes the line break from the
 * decoded text and checks whether every line end matches it. Writing encodes first and hands the
 * bytes to writeBytes, which replaces the old file only at commit.
 */
#include "document/documentfile.h"

#include <QFile>
#include <QSaveFile>

namespace DocumentFile {

namespace {

bool endsLine(QChar ch)
{
    switch (ch.unicode()) {
    case u'\r':
    case u'\n':
    case 0x2029: // paragraph separator
    case 0xFDD0: // the pane's frame markers
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

} // namespace

QString detectLineBreak(const QString &text)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    for (const QChar *at = begin; at != end; ++at) {
        if (*at == QLatin1Char('\n'))
            return QStringLiteral("\n");
        // A CR decides at once, so an LF is tested alone only when no CR came before it: "a\rb\n"
        // gives CR.
        if (*at == QLatin1Char('\r')) {
            if (at + 1 != end && at[1] == QLatin1Char('\n'))
                return QStringLiteral("\r\n");
            return QStringLiteral("\r");
        }
    }
    return QStringLiteral("\r\n");
}

// Text without line ends passes. For CR LF, "a\r\nb" passes and "a\r\nb\nc" fails at the lone LF.
// lineBreak must not be empty, as its first character is read.
bool usesOnly(const QString &text, const QString &lineBreak)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const bool crlf = lineBreak == QStringLiteral("\r\n");
    for (const QChar *at = begin; at != end; ++at) {
        if (!endsLine(*at))
            continue;
        if (crlf) {
            if (*at != QLatin1Char('\r') || at + 1 == end || at[1] != QLatin1Char('\n'))
                return false;
            // Steps over the LF of the pair, which would otherwise be judged as a lone one.
            ++at;
        } else if (*at != lineBreak.at(0)) {
            return false;
        }
    }
    return true;
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when it fails midway, so only the error state tells a
    // cut-off file from a whole one.
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    AnsiText::Decoded decoded = AnsiText::decode(bytes);
    result.ok = true;
    result.format.encoding = decoded.encoding;
    result.format.lineBreak = detectLineBreak(decoded.text);
    result.uniformLineBreaks = usesOnly(decoded.text, result.format.lineBreak);
    result.text = std::move(decoded.text);
    result.bytes = std::move(bytes);
    return result;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered, so a write the system cuts short (a full disk, a size limit) is seen
    // here: a buffered QSaveFile can commit a truncated file as if all went well.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    // A write may take only part: of 10 bytes with 6 written, the next round offers the last 4.
    // Empty input skips the loop and commits an empty file.
    while (left > 0) {
        const qint64 written = file.write(data, left);
        // Zero counts as failure too, or the loop would never end.
        if (written <= 0) {
            if (error)
                *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        data += written;
        left -= written;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool write(const QString &path, const QString &text, const Format &format, QString *error,
           AnsiText::Encoding *used)
{
    AnsiText::Encoding encoding = format.encoding;
    if (!writeBytes(path, AnsiText::encode(text, format.encoding, &encoding), error))
        return false;
    // Set only after the file is in place, so a failed write leaves the caller's value alone.
    if (used)
        *used = encoding;
    return true;
}

} // namespace DocumentFile
