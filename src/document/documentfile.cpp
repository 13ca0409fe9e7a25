#include "document/documentfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace DocumentFile {

QString detectLineBreak(const QString &text)
{
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (at < 0)
        return QStringLiteral("\r\n");
    if (text.at(at) == QLatin1Char('\n'))
        return QStringLiteral("\n");
    if (at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n'))
        return QStringLiteral("\r\n");
    return QStringLiteral("\r");
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    AnsiText::Decoded decoded = AnsiText::decode(bytes);
    result.ok = true;
    result.format.encoding = decoded.encoding;
    result.format.lineBreak = detectLineBreak(decoded.text);
    result.text = std::move(decoded.text);
    return result;
}

bool write(const QString &path, const QString &text, const Format &format, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = AnsiText::encode(text, format.encoding);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace DocumentFile
