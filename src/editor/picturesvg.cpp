#include "editor/picturesvg.h"

#include "editor/pictureheader.h"
#include "editor/pictureloader.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QStringDecoder>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>
#include <functional>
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

// How long the text grows as the reader expands its entities, told before it does: the
// reader takes a run of text as one piece, expansions and all. An entity that names itself,
// or nests too deep, grows past any limit.
qint64 expandedLength(const QByteArray &text, const QXmlStreamEntityDeclarations &declarations)
{
    QHash<QStringView, QStringView> values;
    for (const QXmlStreamEntityDeclaration &declaration : declarations)
        values.insert(declaration.name(), declaration.value());
    if (values.isEmpty())
        return text.size();
    const auto references = [](QStringView value, const auto &each) {
        for (qsizetype at = value.indexOf(u'&'); at >= 0; at = value.indexOf(u'&', at + 1)) {
            const qsizetype end = value.indexOf(u';', at);
            if (end < 0)
                return;
            each(value.sliced(at + 1, end - at - 1));
        }
    };
    QHash<QStringView, qint64> lengths;
    std::function<qint64(QStringView, int)> length = [&](QStringView name, int depth) -> qint64 {
        if (const auto known = lengths.constFind(name); known != lengths.cend())
            return *known;
        lengths.insert(name, TextLimit + 1); // until told: a cycle grows past the limit
        if (depth > 64)
            return TextLimit + 1;
        const QStringView value = values.value(name);
        qint64 total = value.size();
        references(value, [&](QStringView inner) {
            if (values.contains(inner))
                total = std::min(TextLimit + 1, total + length(inner, depth + 1) - inner.size() - 2);
        });
        lengths.insert(name, total);
        return total;
    };
    qint64 total = text.size();
    for (qsizetype at = text.indexOf('&'); at >= 0 && total <= TextLimit;
         at = text.indexOf('&', at + 1)) {
        const qsizetype end = text.indexOf(';', at);
        if (end < 0)
            break;
        if (end - at > 256)
            continue;
        const QString name = QString::fromUtf8(text.sliced(at + 1, end - at - 1));
        if (values.contains(name))
            total += length(values.constFind(name).key(), 0) - name.size() - 2;
    }
    return total;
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
    const QSize size = drawnSize(inner);
    if (!size.isValid() || !PictureHeader::sizeProblem(size).isEmpty())
        return std::nullopt;
    // Qt's reader draws an embedded drawing at its own size, in 32-bit pixels.
    return Embedded {"data:image/svg+xml;base64," + inner.text.toBase64(),
                     PictureHeader::bytesFor(size) + inner.embeddedBytes};
}

// An <image>'s attributes as Kelvra hands it on, with the memory its picture takes added
// to the bytes: its href the picture it holds, as base64 (Qt's reader takes xlink:href
// before href). Nothing when any href names a file, or the picture held is none Kelvra
// would open: the element is left out.
std::optional<QXmlStreamAttributes> withHeldPicture(const QXmlStreamAttributes &attributes,
                                                    int depth, qint64 *bytes)
{
    QXmlStreamAttributes kept;
    std::optional<QByteArray> held;
    bool hasHref = false;
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (!isHref(attribute)) {
            kept.append(attribute);
            continue;
        }
        const std::optional<QByteArray> inUri = dataUriBytes(attribute.value());
        if (!inUri)
            return std::nullopt;
        if (!hasHref || attribute.qualifiedName() == u"xlink:href")
            held = inUri;
        hasHref = true;
    }
    if (!hasHref)
        return attributes; // an image of no picture, which draws nothing
    const std::optional<Embedded> picture = embedded(*held, depth);
    if (!picture)
        return std::nullopt;
    *bytes += picture->bytes;
    if (!kept.hasAttribute(QLatin1String("xmlns:xlink")))
        kept.append(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    kept.append(QStringLiteral("xlink:href"), QString::fromLatin1(picture->uri));
    return kept;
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
        case QXmlStreamReader::DTD: {
            // The references are counted in text of the ASCII family.
            QByteArray counted = text;
            if (const auto wide = QStringConverter::encodingForData(text, u'<');
                wide && *wide != QStringConverter::Utf8)
                counted = QString(QStringDecoder(*wide)(text)).toUtf8();
            if (expandedLength(counted, xml.entityDeclarations()) > TextLimit)
                return {.problem = grownTooLarge()};
            break;
        }
        case QXmlStreamReader::StartElement: {
            if (leftOut > 0) {
                ++leftOut;
                break;
            }
            const QStringView name = xml.qualifiedName();
            QXmlStreamAttributes attributes = xml.attributes();
            if (!rootSeen) {
                if (localName(name) != u"svg")
                    return {.problem = PictureHeader::notAPicture()};
                rootSeen = true;
                addDefaultSize(attributes);
            }
            if (localName(name) == u"image") {
                const std::optional<QXmlStreamAttributes> kept
                        = withHeldPicture(attributes, depth, &result.embeddedBytes);
                if (!kept) {
                    leftOut = 1;
                    break;
                }
                if (const QString problem = PictureHeader::memoryProblem({}, result.embeddedBytes);
                    !problem.isEmpty())
                    return {.problem = problem};
                attributes = *kept;
            }
            writer.writeStartElement(name.toString());
            writer.writeAttributes(attributes);
            if (open == 0) {
                QXmlStreamWriter root(&result.root);
                root.writeEmptyElement(name.toString());
                root.writeAttributes(attributes);
                root.writeEndDocument();
            }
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
            return {.problem = grownTooLarge()};
    }
    if (!rootEnded)
        return {.problem = rootSeen ? PictureHeader::damaged() : PictureHeader::notAPicture()};
    writer.writeEndDocument();
    return result;
}

QSize drawnSize(const Drawing &drawing)
{
    QBuffer root;
    root.setData(drawing.root);
    root.open(QIODevice::ReadOnly);
    return QImageReader(&root, "svg").size();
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
