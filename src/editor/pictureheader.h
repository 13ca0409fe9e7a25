#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// What a picture's own bytes state before any reader decodes them, for the picture files
// Kelvra opens and for the pictures a drawing embeds: the kind Qt's readers tell from the
// content, the size the header states and what the reader decodes into. A picture that
// claims more than its bytes hold, or more pixels than Kelvra opens, is refused from here,
// before a reader allocates what it claims.
namespace PictureHeader {

struct Header
{
    // Qt's name for the kind ("png", "jpeg", "svg", "svgz" ...); empty when refused.
    QByteArray kind;
    // The size as the reader decodes it (a GIF's logical screen); invalid when the header
    // does not tell, and for a drawing, whose size is told from its text as it is drawn.
    QSize size;
    // What the reader decodes into: a 16-bit picture takes 64 bits a pixel.
    QImage::Format decodes = QImage::Format_Invalid;
    // Why the picture is refused, as a sentence for the user; empty when it may be read.
    QString problem;
};

// The header of the picture on the device, which is open for reading.
Header read(QIODevice *device);

// Whether a JPEG or GIF holds its whole stream: their readers give the decoded part of a
// cut-off file as a whole picture. Other kinds are whole when their reader succeeds.
bool endsLikeAWholeStream(QIODevice *device, const QByteArray &kind);

// Bytes in whole megabytes, rounded up, as the limits are told to the user.
qint64 megabytes(qint64 bytes);

// The memory a picture of the size takes in the format (at least 32 bits a pixel, as the
// picture Kelvra keeps).
qint64 bytesFor(QSize size, QImage::Format format = QImage::Format_RGB32);

// Why a picture of the size is not opened (wider or taller than 16-bit coordinates reach,
// or more memory than Kelvra's limit); empty when it may be.
QString sizeProblem(QSize size);
// Why pictures that take so many bytes together are not opened; empty when they may be.
QString memoryProblem(QSize size, qint64 bytes);

QString damaged();
QString notAPicture();

} // namespace PictureHeader
