#include "editor/picturesvg.h"

#include "editor/pictureheader.h"
#include "editor/pictureloader.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <optional>

namespace PictureSvg {

namespace {

constexpr qint64 TextLimit = qint64(PictureLoader::SvgTextLimitMB) << 20;

QString grownTooLarge()
{
    return QStringLiteral("The picture's text grows to more than %1 MB as it is read; Kelvra "
                          "opens SVG pictures of up to %1 MB.")
            .arg(PictureLoader::SvgTextLimitMB);
}

// A qualified name without its prefix: Qt's SVG reader keeps namespace prefixes, so
// <svg:image> is looked at as much as <image>.
QStringView localName(QStringView qualifiedName)
{
    const qsizetype colon = qualifiedName.lastIndexOf(u':');
    return colon < 0 ? qualifiedName : qualifiedName.sliced(colon + 1);
}

bool isHref(const QXmlStreamAttribute &attribute)
{
    return localName(attribute.qualifiedName()) == u"href";
}

// The bytes a data: URI holds, base64 or percent-encoded; nothing for any other reference.
std::optional<QByteArray> dataUriBytes(QStringView uri)
{
    uri = uri.trimmed();
    if (!uri.startsWith(u"data:", Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = uri.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const QStringView header = uri.sliced(5, comma - 5);
    const QByteArray body = QByteArray::fromPercentEncoding(uri.sliced(comma + 1).toUtf8());
    if (header.endsWith(u";base64", Qt::CaseInsensitive))
        return QByteArray::fromBase64(body);
    return body;
}

QByteArray mediaType(const QByteArray &kind)
{
    return kind == "svg" ? QByteArrayLiteral("image/svg+xml") : "image/" + kind;
}

// A picture a drawing embeds, as Kelvra hands it on, and the memory Qt's reader takes to
// decode it; nothing when it is left out of the drawing.
struct Embedded
{
    QByteArray uri;
    qint64 bytes = 0;
};

std::optional<Embedded> embedded(const QByteArray &bytes, int depth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureHeader::Header header = PictureHeader::read(&buffer);
    if (!header.problem.isEmpty())
        return std::nullopt;
    if (header.kind != "svg" && header.kind != "svgz") {
        if (!header.size.isValid())
            return std::nullopt;
        return Embedded {"data:" + mediaType(header.kind) + ";base64," + bytes.toBase64(),
                         PictureHeader::bytesFor(header.size, header.decodes)};
    }

    if (depth + 1 > MaxEmbeddedDepth)
        return std::nullopt;
    QString problem;
    const QByteArray text = header.kind == "svgz" ? inflated(&buffer, &problem) : bytes;
    if (!problem.isEmpty())
        return std::nullopt;
    const Drawing inner = drawing(text, depth + 1);
    if (!inner.problem.isEmpty())
        return std::nullopt;
    QBuffer drawn;
    drawn.setData(inner.text);
    drawn.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&drawn, "svg").size();
    if (!size.isValid() || !PictureHeader::sizeProblem(size).isEmpty())
        return std::nullopt;
    // Qt's reader draws an embedded drawing at its own size, in 32-bit pixels.
    return Embedded {"data:image/svg+xml;base64," + inner.text.toBase64(),
                     PictureHeader::bytesFor(size) + inner.embeddedBytes};
}

// A browser shows a drawing that states neither its size nor a view box at 300 x 150
// pixels, its drawing at its own coordinates from the top left.
void addDefaultSize(QXmlStreamAttributes &attributes)
{
    const bool hasWidth = attributes.hasAttribute(QLatin1String("width"));
    const bool hasHeight = attributes.hasAttribute(QLatin1String("height"));
    if (attributes.hasAttribute(QLatin1String("viewBox")) || (hasWidth && hasHeight))
        return;
    if (!hasWidth)
        attributes.append(QStringLiteral("width"),
                          QString::number(PictureLoader::DefaultSvgSize.width()));
    if (!hasHeight)
        attributes.append(QStringLiteral("height"),
                          QString::number(PictureLoader::DefaultSvgSize.height()));
}

} // namespace

Drawing drawing(const QByteArray &text, int depth)
{
    QXmlStreamReader xml(text);
    // As Qt's SVG reader: a prefix like xlink: need not be declared.
    xml.setNamespaceProcessing(false);
    Drawing result;
    QXmlStreamWriter writer(&result.text);
    writer.writeStartDocument();
    int open = 0; // elements written and not yet closed
    int leftOut = 0; // how deep the reader is inside an element left out
    bool rootSeen = false;
    bool rootEnded = false;
    while (!rootEnded && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (leftOut > 0) {
                ++leftOut;
                break;
            }
            const QStringView name = xml.qualifiedName();
            QXmlStreamAttributes attributes = xml.attributes();
            if (!rootSeen) {
                if (localName(name) != u"svg")
                    return {{}, 0, PictureHeader::notAPicture()};
                rootSeen = true;
                addDefaultSize(attributes);
            }
            bool hasHref = false;
            for (const QXmlStreamAttribute &attribute : std::as_const(attributes))
                hasHref = hasHref || isHref(attribute);
            if (hasHref
                && (localName(name) == u"image" || localName(name) == u"feImage")) {
                // Kept only when every href is a data: URI; Qt's reader takes xlink:href
                // before href.
                std::optional<QByteArray> bytes;
                QString href;
                bool onlyData = true;
                QXmlStreamAttributes kept;
                for (const QXmlStreamAttribute &attribute : std::as_const(attributes)) {
                    if (!isHref(attribute)) {
                        kept.append(attribute);
                        continue;
                    }
                    const std::optional<QByteArray> held = dataUriBytes(attribute.value());
                    onlyData = onlyData && held.has_value();
                    if (!bytes || attribute.qualifiedName() == u"xlink:href")
                        bytes = held;
                }
                std::optional<Embedded> picture;
                if (onlyData && bytes)
                    picture = embedded(*bytes, depth);
                if (!picture) {
                    leftOut = 1;
                    break;
                }
                result.embeddedBytes += picture->bytes;
                if (const QString problem = PictureHeader::memoryProblem({}, result.embeddedBytes);
                    !problem.isEmpty())
                    return {{}, 0, problem};
                if (!kept.hasAttribute(QLatin1String("xmlns:xlink")))
                    kept.append(QStringLiteral("xmlns:xlink"),
                                QStringLiteral("http://www.w3.org/1999/xlink"));
                kept.append(QStringLiteral("xlink:href"), QString::fromLatin1(picture->uri));
                attributes = kept;
            }
            writer.writeStartElement(name.toString());
            writer.writeAttributes(attributes);
            ++open;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (leftOut > 0) {
                --leftOut;
                break;
            }
            writer.writeEndElement();
            rootEnded = --open == 0;
            break;
        case QXmlStreamReader::Characters:
            if (leftOut > 0 || !rootSeen)
                break;
            if (xml.isCDATA())
                writer.writeCDATA(xml.text().toString());
            else
                writer.writeCharacters(xml.text().toString());
            break;
        default:
            // The declaration (written anew), the document type, comments, processing
            // instructions (<?xml-stylesheet?> reads a file) and entities left unresolved.
            break;
        }
        if (result.text.size() > TextLimit)
            return {{}, 0, grownTooLarge()};
    }
    if (!rootEnded)
        return {{}, 0, rootSeen ? PictureHeader::damaged() : PictureHeader::notAPicture()};
    writer.writeEndDocument();
    return result;
}

QByteArray inflated(QIODevice *device, QString *problem)
{
    z_stream stream {};
    // 16 over the window bits: a gzip stream, as Qt's reader of .svgz takes.
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK) {
        *problem = PictureHeader::damaged();
        return {};
    }
    QByteArray text;
    QByteArray input;
    QByteArray output(256 << 10, Qt::Uninitialized);
    int status = Z_OK;
    for (;;) {
        if (stream.avail_in == 0) {
            input = device->read(256 << 10);
            if (input.isEmpty())
                break;
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        if (status == Z_STREAM_END) {
            // Another member follows, as in concatenated gzip files.
            if (inflateReset(&stream) != Z_OK)
                break;
        }
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        text.append(output.constData(), output.size() - qsizetype(stream.avail_out));
        if (text.size() > TextLimit) {
            inflateEnd(&stream);
            *problem = QStringLiteral("The picture unpacks to more than %1 MB of text; Kelvra "
                                      "opens SVG pictures of up to %1 MB.")
                               .arg(PictureLoader::SvgTextLimitMB);
            return {};
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        *problem = PictureHeader::damaged();
        return {};
    }
    return text;
}

} // namespace PictureSvg
