/*
 * Builds pictures of many kinds in memory, whole, cut short or with altered headers, writes them
 * to a temporary folder and checks what PictureLoader::read gives for each: a picture or a worded
 * problem. The helpers at the top make the bytes, the _data slots turn them into rows, and the
 * slot of the same name without _data judges one row at a time. Drawings that name other files are
 * read in a child process, which is this same program started again and turned aside in initMain
 * before any test runs. Rows share one folder, so a later row may overwrite an earlier row's file.
 * A helper that cannot make its input ends the whole run through qFatal, as the rows would mean
 * nothing without it.
 */
#include "editor/pictureloader.h"
#include "support/testdata.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

#include <cstdlib>

namespace {

// The picture every fixture shows: 41 x 30 pixels, red on the left, blue from column 20.
// An odd width gives BMP rows their padding.
QImage fixturePicture()
{
    QImage picture(41, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The painter is a temporary and ends with this statement, so nothing still paints on the
    // picture when it is returned. The blue part covers columns 20 to 40, since 20 + 21 = 41.
    QPainter(&picture).fillRect(20, 0, 21, 30, Qt::blue);
    return picture;
}

// The fixture as a file of the format, written by Qt's own writers (ImageMagick's would do
// as well; Qt has no GIF writer, the GIF is kept as a file).
QByteArray encoded(const char *format, QImage picture = fixturePicture(),
                   const QByteArray &subType = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!subType.isEmpty())
        writer.setSubType(subType);
    if (!writer.write(picture))
        qFatal("no %s writer (%s): are Qt's image format plugins installed?", format,
               qPrintable(writer.errorString()));
    return bytes;
}

// Quality 100 is what turns Qt's WebP writer from lossy to lossless coding; a lower value would
// give the same kind of file as encoded().
QByteArray lossless(const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    if (!writer.write(fixturePicture()))
        qFatal("no lossless %s writer: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

QByteArray dataFile(const char *name)
{
    const std::optional<QByteArray> bytes = TestData::read(QLatin1String(name));
    if (!bytes)
        qFatal("missing test data %s", qPrintable(TestData::path(QLatin1String(name))));
    return *bytes;
}

// The fixture drawn in SVG, with the root element's own attributes.
QByteArray svg(const QByteArray &rootAttributes, const QByteArray &before = {})
{
    // The text in before goes ahead of the root element, where a document type or a comment may
    // stand. The two rectangles meet at x = 20 and end at 20 + 21 = 41, so they repeat the
    // fixture's halves without a gap.
    return before + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + ">\n"
            + "<rect width=\"20\" height=\"30\" fill=\"red\"/>\n"
            + "<rect x=\"20\" width=\"21\" height=\"30\" fill=\"blue\"/>\n</svg>\n";
}

// A BMP whose height field says the rows run from the top down.
QByteArray topDown(QByteArray bmp)
{
    // The height lies 8 bytes into the info header, which follows the 14-byte file header: 14 + 8
    // = 22. Only its sign changes, from 30 to -30, and the rows stay in their stored order. That
    // turns the picture upside down, which does not show because all rows of the fixture are
    // alike.
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    qToLittleEndian<qint32>(-height, bmp.data() + 22);
    return bmp;
}

QByteArray withBmpWidth(QByteArray bmp, qint32 width)
{
    // The width stands just before the height, at 14 + 4 = 18. The rows are left as they were, so
    // the header then states more than the file holds.
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    return bmp;
}

// The bytes as a gzip file, as a compressed SVG (.svgz) holds its text.
QByteArray gzipped(const QByteArray &bytes)
{
    // Zeroed fields leave zlib's allocator pointers null, which makes it use its own. Adding 16 to
    // the window bits asks for a gzip header and trailer instead of zlib's.
    z_stream stream {};
    if (deflateInit2(&stream, 1, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("no deflate");
    // The bound is asked for after deflateInit2, so it takes the gzip wrapper into account. With
    // that much room a single deflate call with Z_FINISH can complete, and anything but
    // Z_STREAM_END is a failure.
    QByteArray packed(int(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    // zlib declares its input pointer without const but only reads through it, so the cast does
    // not let the caller's bytes change.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate did not finish");
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

// A drawing of the fixture's size: a blue ground with an <image> over all of it that
// names the reference, or, with a style sheet, a ground of no colour of its own (black)
// under an <?xml-stylesheet?> naming it.
QByteArray drawingNaming(const QByteArray &reference, bool styleSheet = false)
{
    // The xlink prefix has to be declared on the root, or the xlink:href of the image below would
    // not be well-formed XML with namespaces.
    const QByteArray root = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"41\" "
                            "height=\"30\">\n";
    // The style sheet instruction must come before the root element. A shape without a fill is
    // black in SVG, so any other colour in the result shows that the sheet was applied.
    if (styleSheet)
        return "<?xml-stylesheet type=\"text/css\" href=\"" + reference + "\"?>\n" + root
                + "<rect width=\"41\" height=\"30\"/>\n</svg>\n";
    return root + "<rect width=\"41\" height=\"30\" fill=\"blue\"/>\n"
            + "<image width=\"41\" height=\"30\" xlink:href=\"" + reference + "\"/>\n</svg>\n";
}

QByteArray dataUri(const char *mediaType, const QByteArray &bytes)
{
    return "data:" + QByteArray(mediaType) + ";base64," + bytes.toBase64();
}

// A PNG whose header states the size; its pixels are the fixture's, far too few.
QByteArray pngStating(QSize size)
{
    // A PNG starts with 8 bytes of signature, then the header chunk: its length at 8, its type at
    // 12, width at 16, height at 20 and checksum at 29. The checksum covers the type and the 13
    // bytes of data, hence 17 bytes from 12. It is computed again so that the header counts as
    // intact and only the stated size is out of proportion to the pixels.
    QByteArray png = encoded("png");
    qToBigEndian<quint32>(quint32(size.width()), png.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), png.data() + 20);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(png.constData() + 12), 17);
    qToBigEndian<quint32>(quint32(crc), png.data() + 29);
    return png;
}

// How a TIFF of more than 8 bits a sample lays out its pixels.
struct DeepTiff
{
    // Applies to the samples as well as to the header and the directory; deepTiff marks the file
    // "II" or "MM" to match.
    QDataStream::ByteOrder order = QDataStream::LittleEndian;
    bool alpha = false;
    bool floats = false; // 32-bit floating point samples, else 16-bit integers
    int stripRows = 16; // 0: tiles of tileSide
    // Read only when stripRows is 0, and must then be above 0, or the loops that lay out the tiles
    // would not advance. TIFF asks for a multiple of 16.
    int tileSide = 0;
    // Each strip or tile is compressed as a zlib stream of its own, so a reader can unpack one
    // without the others.
    bool deflate = true;
    // The value of TIFF's orientation tag: 1 is upright, 2 mirrored left to right, 6 to be turned
    // a quarter clockwise for display. The pixels are stored the same way whatever it says.
    quint16 orientation = 1;
};

// The picture written as such a TIFF, with a directory of every tag the layout needs.
QByteArray deepTiff(const QImage &picture, const DeepTiff &layout)
{
    // This format keeps 16 bits a channel and does not multiply the colours by alpha, which agrees
    // with the unassociated alpha stated in the directory.
    const QImage deep = picture.convertToFormat(QImage::Format_RGBA64);
    const int samples = layout.alpha ? 4 : 3;
    // Gives the bytes of one strip or tile, row by row with the samples of a pixel side by side,
    // compressed if the layout asks for it.
    const auto pixels = [&](QRect area) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(layout.order);
        // QDataStream writes a float as 8 bytes unless told otherwise, while the directory states
        // 32 bits a sample.
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Tiles are stored at full size even where they reach past the picture, and the
                // part outside is filled with zeros. At a width of 1000 and tiles of 64, the last
                // column of tiles spans 960 to 1023, so its columns 1000 to 1023 are filler.
                const QRgba64 pixel = deep.rect().contains(x, y)
                        ? reinterpret_cast<const QRgba64 *>(deep.constScanLine(y))[x]
                        : QRgba64::fromRgba64(0);
                const quint16 values[] = {pixel.red(), pixel.green(), pixel.blue(), pixel.alpha()};
                for (int i = 0; i < samples; ++i) {
                    // Floating-point samples run from 0 to 1, so 65535 becomes 1.0.
                    if (layout.floats)
                        out << float(values[i] / 65535.0);
                    else
                        out << values[i];
                }
            }
        }
        if (!layout.deflate)
            return bytes;
        // The length goes into compress as the room available and comes back as the bytes used, to
        // which the array is then cut.
        uLongf length = compressBound(uLong(bytes.size()));
        QByteArray packed(qsizetype(length), Qt::Uninitialized);
        compress(reinterpret_cast<Bytef *>(packed.data()), &length,
                 reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()));
        packed.resize(qsizetype(length));
        return packed;
    };
    QList<QRect> parts;
    if (layout.stripRows > 0) {
        // The last strip holds only the rows that remain: 1100 rows in strips of 16 give 68 full
        // strips and one of 12.
        for (int y = 0; y < picture.height(); y += layout.stripRows)
            parts.append(QRect(0, y, picture.width(), qMin(layout.stripRows, picture.height() - y)));
    } else {
        for (int y = 0; y < picture.height(); y += layout.tileSide)
            for (int x = 0; x < picture.width(); x += layout.tileSide)
                parts.append(QRect(x, y, layout.tileSide, layout.tileSide));
    }

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(layout.order);
    out.writeRawData(layout.order == QDataStream::LittleEndian ? "II" : "MM", 2);
    // 42 is TIFF's fixed mark. The zero holds the place, at byte 4, of the directory's offset,
    // which is known only once the pixels and the long values are written.
    out << quint16(42) << quint32(0);
    QList<quint32> offsets, counts;
    // The stream writes straight into file, so file.size() is the position of the next byte. It is
    // taken before the part is written to give the part's offset.
    for (const QRect &part : std::as_const(parts)) {
        const QByteArray bytes = pixels(part);
        offsets.append(quint32(file.size()));
        counts.append(quint32(bytes.size()));
        out.writeRawData(bytes.constData(), int(bytes.size()));
        // TIFF wants offsets to be even, so an odd part is followed by one filler byte. The count
        // recorded above leaves that byte out.
        if (file.size() % 2)
            out << quint8(0);
    }
    // Values that take more than an entry's four bytes go before the directory.
    const auto values = [&](const QList<quint32> &list, bool shorts) {
        // Returns what belongs in an entry's value field: a lone value itself, otherwise the
        // offset where the list was just written. A list of two shorts would still fit inside the
        // entry and must not come here; the sample lists have three or four, taking 6 or 8 bytes.
        if (list.size() == 1)
            return list.first();
        const quint32 at = quint32(file.size());
        for (quint32 value : list) {
            if (shorts)
                out << quint16(value);
            else
                out << value;
        }
        return at;
    };
    // The four fields of a directory entry in file order, 2 + 2 + 4 + 4 = 12 bytes.
    struct Entry
    {
        quint16 tag, type;
        quint32 count, value;
    };
    // TIFF's numbers for the field types of 16-bit and 32-bit unsigned integers.
    const quint16 Short = 3, Long = 4;
    const bool tiled = layout.stripRows == 0;
    const QList<quint32> bits(samples, layout.floats ? 32 : 16);
    // Building this list also writes to the file, as values() appends the long lists on the way.
    // All such calls, the one for floating-point samples below included, must come before the
    // directory's position is taken.
    QList<Entry> entries {
            {256, Long, 1, quint32(picture.width())},
            {257, Long, 1, quint32(picture.height())},
            {258, Short, quint32(samples), values(bits, true)},
            {259, Short, 1, layout.deflate ? 8u : 1u},
            {262, Short, 1, 2}, // RGB
            {274, Short, 1, layout.orientation},
            {277, Short, 1, quint32(samples)},
            {284, Short, 1, 1}, // the samples of a pixel together
            {quint16(tiled ? 324 : 273), Long, quint32(parts.size()), values(offsets, false)},
            {quint16(tiled ? 325 : 279), Long, quint32(parts.size()), values(counts, false)},
    };
    if (tiled) {
        entries.append({322, Long, 1, quint32(layout.tileSide)});
        entries.append({323, Long, 1, quint32(layout.tileSide)});
    } else {
        entries.append({278, Long, 1, quint32(layout.stripRows)});
    }
    if (layout.alpha)
        entries.append({338, Short, 1, 2}); // unassociated alpha
    // Sample format 3 marks IEEE floating point, stated once for each sample. Without the tag a
    // reader takes the 32 bits for unsigned integers.
    if (layout.floats)
        entries.append({339, Short, quint32(samples), values(QList<quint32>(samples, 3), true)});
    // TIFF requires ascending tags, and the entries were added out of order: 278 comes after 279,
    // for example.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    const quint32 directoryAt = quint32(file.size());
    out << quint16(entries.size());
    for (const Entry &entry : std::as_const(entries)) {
        out << entry.tag << entry.type << entry.count;
        // A single short sits in the first two bytes of the four-byte field. In a big-endian file
        // the value 8 must read 00 08 00 00; written as 32 bits it would be 00 00 00 08 and read
        // as 0. Lists of shorts hold an offset here, which does take all four bytes.
        if (entry.type == Short && entry.count == 1)
            out << quint16(entry.value) << quint16(0);
        else
            out << entry.value;
    }
    // A next-directory offset of zero ends the chain, so the file has one picture.
    out << quint32(0);
    // Goes back to the place kept in the header, now that the directory's position is known.
    out.device()->seek(4);
    out << directoryAt;
    return file;
}

// A picture of every 16-bit value's kind: red along the rows, green down the columns, blue
// and alpha changing with both.
QImage deepPicture(QSize size)
{
    // Neighbouring pixels and rows differ, so a band put one row off or read in the wrong byte
    // order changes the result. At 1024 x 1100 red, green and alpha stay in range, with alpha
    // lowest at 65535 - 2122 * 13 = 37949. Blue runs past 16 bits and wraps: 2047 * 97 = 198559
    // becomes 1951.
    QImage picture(size, QImage::Format_RGBA64);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = QRgba64::fromRgba64(quint16(x * 61), quint16(y * 53), quint16((x ^ y) * 97),
                                          quint16(65535 - (x + y) * 13));
    }
    return picture;
}

// Alpha must be exactly full, while each colour may be off by 40: a red of 220 passes for 255, one
// of 210 does not.
bool near(QRgb pixel, QColor expected)
{
    const auto close = [](int a, int b) {
        return qAbs(a - b) <= 40; // lossy formats blur the colours a little
    };
    return qAlpha(pixel) == 255 && close(qRed(pixel), expected.red())
            && close(qGreen(pixel), expected.green()) && close(qBlue(pixel), expected.blue());
}

} // namespace

// Lets QTest keep a DeepTiff in a data column and QFETCH take it out again. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(DeepTiff)

// The picture reader: every picture kind Kelvra offers opens whole at its own size, a
// damaged or cut-off one is refused with the reason, and a file that claims more than it
// holds is refused from its header, before the readers allocate what it claims. A drawing
// is drawn from its own text, never from the files it names, and every picture is bounded
// before it is read.
class tst_PictureLoader : public QObject
{
    Q_OBJECT

public:
    // The program run as the child of readInChild: it reads the picture named in its
    // environment, writes the problem to its output and the picture to the file named
    // there, and ends.
    static void initMain()
    {
        // Qt Test calls initMain before it creates its own application object. An ordinary run has
        // no such variable and goes on to the tests.
        const QString path = qEnvironmentVariable("KELVRA_READ_PICTURE");
        if (path.isEmpty())
            return;
        {
            // The inner block matters: std::exit does not destroy local objects, so the
            // application and the result have to be gone before it is called.
            int argc = 1;
            char name[] = "tst_pictureloader";
            char *argv[] = {name, nullptr};
            QCoreApplication application(argc, argv);
            const PictureLoader::Result result = PictureLoader::read(path);
            // The stream is a temporary and flushes as the statement ends, so the problem reaches
            // the parent's pipe before the process exits.
            QTextStream(stdout) << result.problem;
            // With no picture no file is written, and the parent finds a null image in its place.
            if (!result.picture.isNull())
                result.picture.save(qEnvironmentVariable("KELVRA_READ_PICTURE_TO"), "PNG");
        }
        // Ends the child here. Were it to return, the child would run the whole test and start
        // children of its own.
        std::exit(0);
    }

private:
    // Deleted with all it holds when the test object goes. Slots share it, and their files stay
    // there until then.
    QTemporaryDir folder;

    // Replaces a file of the same name, which rows rely on when they reuse names such as "a.bmp".
    // The file is closed on return, so the path can be read at once.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    struct ChildRead
    {
        bool ended = false; // ended of itself, neither blocked nor crashed
        QString problem;
        QImage picture;
        QString log; // what Qt's readers said
    };

    // The picture read by a process of its own, working in the test's folder: a reader
    // that follows a reference into a pipe blocks, one that follows a drawing into itself
    // runs out of stack; either fails the row rather than the whole test.
    ChildRead readInChild(const QString &path)
    {
        const QString outcome = folder.filePath(QStringLiteral("outcome.png"));
        // Otherwise a child that dies or refuses its picture would leave the previous row's
        // outcome to be taken for its own.
        QFile::remove(outcome);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELVRA_READ_PICTURE"), path);
        environment.insert(QStringLiteral("KELVRA_READ_PICTURE_TO"), outcome);
        QProcess child;
        child.setProcessEnvironment(environment);
        // Names such as "red.png" are relative; with this working folder they lead to real files,
        // so a reader that followed one would find it and be caught.
        child.setWorkingDirectory(folder.path());
        // The program starts itself without arguments; the environment variable alone makes
        // initMain take the child's path.
        child.start(QCoreApplication::applicationFilePath(), {});
        ChildRead read;
        // The wait gives up after 20 seconds and is also false if the child never started. A crash
        // shows in the exit status and not in the wait.
        read.ended = child.waitForFinished(20000) && child.exitStatus() == QProcess::NormalExit
                && child.exitCode() == 0;
        if (!read.ended) {
            // A child stuck on a pipe would not end by itself. The second wait makes sure it is
            // gone before its output is read and the QProcess destroyed.
            child.kill();
            child.waitForFinished();
        }
        read.problem = QString::fromUtf8(child.readAllStandardOutput());
        read.log = QString::fromLocal8Bit(child.readAllStandardError());
        read.picture = QImage(outcome);
        return read;
    }

private slots:
    void everyKindOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // Where the fixture's red and blue halves show, and a point left clear (none: -1).
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("blue");
        QTest::addColumn<QPoint>("clear");

        // Both points lie 10 columns from the border at column 20, where lossy coding may mix the
        // colours. The clear point of (-1, -1) tells the test to skip that check.
        const QSize fixture(41, 30);
        const QPoint red(10, 15), blue(30, 15), none(-1, -1);
        QTest::newRow("JPEG") << "photo.jpg" << encoded("jpeg") << fixture << red << blue << none;
        QTest::newRow("GIF") << "shape.gif" << dataFile("halves.gif") << fixture << red << blue
                             << none;
        QTest::newRow("PNG") << "shape.png" << encoded("png") << fixture << red << blue << none;
        QTest::newRow("WebP") << "shape.webp" << encoded("webp") << fixture << red << blue << none;
        QTest::newRow("WebP, lossless")
                << "shape.webp" << lossless("webp") << fixture << red << blue << none;
        QTest::newRow("BMP, 24-bit rows with padding")
                << "shape.bmp" << encoded("bmp") << fixture << red << blue << none;
        // Converting to an indexed picture first is what makes the writer produce 8 bits a pixel
        // with a palette.
        QTest::newRow("BMP, 8-bit palette")
                << "shape.bmp"
                << encoded("bmp", fixturePicture().convertToFormat(QImage::Format_Indexed8))
                << fixture << red << blue << none;
        QTest::newRow("BMP, rows from the top down")
                << "shape.bmp" << topDown(encoded("bmp")) << fixture << red << blue << none;
        QTest::newRow("BMP, run-length coded")
                << "rle8.bmp" << dataFile("rle8.bmp") << fixture << red << blue << none;
        QTest::newRow("BMP, OS/2 header")
                << "os2.bmp" << dataFile("os2.bmp") << fixture << red << blue << none;
        QTest::newRow("TIFF") << "scan.tiff" << encoded("tiff") << fixture << red << blue << none;
        QTest::newRow("TIFF, LZW") << "scan.tif" << encoded("tiff", fixturePicture(), "lzw")
                                   << fixture << red << blue << none;
        QTest::newRow("TIFF, directory before the strips")
                << "scan.tif" << dataFile("directory-first.tiff") << fixture << red << blue << none;
        // The name claims JPEG while the bytes are WebP, so going by the extension would fail
        // here.
        QTest::newRow("told by content, not by name")
                << "photo.jpg" << encoded("webp") << fixture << red << blue << none;

        QTest::newRow("SVG of a stated size") << "drawing.svg" << svg("width=\"41\" height=\"30\"")
                                              << fixture << red << blue << none;
        // One inch gives 90 pixels and half an inch 45. The border between the halves falls near x
        // = 44 whether the 41 x 30 box is stretched to 90 x 45 or scaled evenly and centred, so 20
        // and 70 lie in red and blue either way.
        QTest::newRow("SVG in other units, drawn at Qt's 90 pixels an inch")
                << "drawing.svg" << svg("width=\"1in\" height=\"0.5in\" viewBox=\"0 0 41 30\"")
                << QSize(90, 45) << QPoint(20, 20) << QPoint(70, 20) << none;
        QTest::newRow("SVG of a view box only")
                << "drawing.svg" << svg("viewBox=\"0 0 41 30\"") << fixture << red << blue << none;
        // Drawn at its own coordinates, not fitted to what it draws.
        QTest::newRow("SVG of no size") << "drawing.svg" << svg(QByteArray()) << QSize(300, 150)
                                        << red << blue << QPoint(100, 100);
        // The missing height falls back to 150 as in the row before, while the stated width is
        // kept. The shapes end at 41 x 30, so (100, 100) stays transparent.
        QTest::newRow("SVG of a width only") << "drawing.svg" << svg("width=\"200\"")
                                             << QSize(200, 150) << red << blue << QPoint(100, 100);
        QTest::newRow("compressed SVG")
                << "drawing.svgz" << gzipped(svg("width=\"41\" height=\"30\"")) << fixture
                << red << blue << none;
        // Pictures held in the drawing are part of it.
        const QByteArray image = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"41\" "
                                 "height=\"30\"><image width=\"41\" height=\"30\" xlink:href=\"";
        QTest::newRow("SVG holding a PNG as a data: URI")
                << "drawing.svg" << image + dataUri("image/png", encoded("png")) + "\"/></svg>"
                << fixture << red << blue << none;
        QTest::newRow("SVG holding a compressed drawing as a data: URI")
                << "drawing.svg"
                << image + dataUri("image/svg+xml", gzipped(svg("width=\"41\" height=\"30\"")))
                        + "\"/></svg>"
                << fixture << red << blue << none;
        // The quotes and angle brackets of the inner drawing would end the attribute or break the
        // XML if they were not percent-encoded.
        QTest::newRow("SVG holding a drawing as a percent-encoded data: URI")
                << "drawing.svg"
                << image + "data:image/svg+xml,"
                        + svg("width=\"41\" height=\"30\"").toPercentEncoding() + "\"/></svg>"
                << fixture << red << blue << none;
        // Both the entity's value and the comment contain "<svg". Taking the first match for the
        // root would miss it, and the comment's would give 1 x 1 instead of 300 x 150.
        QTest::newRow("SVG of no size behind a document type and comments")
                << "drawing.svg"
                << svg(QByteArray(),
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY tag \"<svg>\"> ]>\n"
                       "<!-- not the root: <svg width=\"1\" height=\"1\"> -->\n")
                << QSize(300, 150) << red << blue << QPoint(100, 100);
    }
    void everyKindOpens()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QPoint, red);
        QFETCH(QPoint, blue);
        QFETCH(QPoint, clear);

        const PictureLoader::Result result = PictureLoader::read(write(name, bytes));
        QCOMPARE(result.problem, QString());
        QCOMPARE(result.picture.size(), size);
        // Whatever the file's own format, the result is 32-bit: without alpha, or with the colours
        // multiplied by it.
        QVERIFY(result.picture.format() == QImage::Format_RGB32
                || result.picture.format() == QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(near(result.picture.pixel(red), Qt::red),
                 qPrintable(QColor(result.picture.pixel(red)).name()));
        QVERIFY2(near(result.picture.pixel(blue), Qt::blue),
                 qPrintable(QColor(result.picture.pixel(blue)).name()));
        if (clear.x() >= 0)
            QCOMPARE(qAlpha(result.picture.pixel(clear)), 0);
    }

    void damagedPicturesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");

        const QString damaged = QStringLiteral("The picture is damaged or incomplete.");
        const QString notAPicture
                = QStringLiteral("It is not a picture, or not of a kind Kelvra can read.");
        // Rounds down. The 24-bit fixture has 54 + 30 * 124 = 3774 bytes, so 70 percent keeps
        // 2641: the header, 20 whole rows and part of the next.
        const auto cut = [](const QByteArray &bytes, int percent) {
            return bytes.left(bytes.size() * percent / 100);
        };
        const QByteArray webp = encoded("webp");
        const QByteArray webpLossless = lossless("webp");
        QTest::newRow("WebP cut in its header") << "a.webp" << webp.left(30) << damaged;
        QTest::newRow("WebP cut in its pixels") << "a.webp" << cut(webp, 70) << damaged;
        QTest::newRow("WebP short of its last byte")
                << "a.webp" << webp.left(webp.size() - 1) << damaged;
        QTest::newRow("lossless WebP cut") << "a.webp" << cut(webpLossless, 70) << damaged;

        const QByteArray bmp = encoded("bmp");
        QTest::newRow("BMP cut in its rows") << "a.bmp" << cut(bmp, 70) << damaged;
        // A row is 41 * 3 = 123 bytes and one of padding, so all pixels are still there. The file
        // is refused even so, because it is shorter than its header says.
        QTest::newRow("BMP short of its last row's padding")
                << "a.bmp" << bmp.left(bmp.size() - 1) << damaged;
        // 54 bytes are the file header of 14 and the info header of 40, with no pixel after them.
        QTest::newRow("BMP of its header only") << "a.bmp" << bmp.left(54) << damaged;
        QTest::newRow("top-down BMP cut") << "a.bmp" << cut(topDown(bmp), 70) << damaged;
        QTest::newRow("8-bit BMP cut")
                << "a.bmp"
                << cut(encoded("bmp", fixturePicture().convertToFormat(QImage::Format_Indexed8)),
                       90)
                << damaged;
        const QByteArray rle = dataFile("rle8.bmp");
        QTest::newRow("run-length coded BMP without its end")
                << "a.bmp" << rle.left(rle.size() - 2) << damaged;
        QTest::newRow("OS/2 BMP cut") << "a.bmp" << cut(dataFile("os2.bmp"), 70) << damaged;

        // The writer puts the directory after the strips, so this cut loses it. The next row uses
        // a file with the directory in front, where the same cut leaves the directory and takes
        // pixels.
        QTest::newRow("TIFF cut before its directory")
                << "a.tif" << cut(encoded("tiff"), 70) << damaged;
        QTest::newRow("TIFF cut in its strips")
                << "a.tif" << cut(dataFile("directory-first.tiff"), 70) << damaged;

        const QByteArray drawing = svg("width=\"41\" height=\"30\"");
        QTest::newRow("SVG cut off") << "a.svg" << cut(drawing, 80) << damaged;
        // Both rectangles are still complete, so a lenient reader could draw the picture in full;
        // the loader must refuse it all the same.
        QTest::newRow("SVG without its closing tag")
                << "a.svg" << drawing.left(drawing.lastIndexOf("</svg>")) << damaged;
        // A kind the image format plugins read but no page uses for a map's picture.
        QTest::newRow("MNG, a kind Kelvra leaves out")
                << "red.mng" << dataFile("red.mng") << notAPicture;
        QTest::newRow("XML that is no SVG")
                << "page.svg"
                << QByteArray("<?xml version=\"1.0\"?>\n<html "
                              "xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>\n")
                << notAPicture;

        const QString tooWide = QStringLiteral(
                "The picture is 40000 x 30 pixels; Kelvra opens pictures of up to 32767 pixels "
                "in width and height.");
        QTest::newRow("SVG wider than 16-bit coordinates")
                << "a.svg" << svg("width=\"40000\" height=\"30\"") << tooWide;
        QTest::newRow("BMP header stating more than 16-bit coordinates")
                << "a.bmp" << withBmpWidth(bmp, 40000) << tooWide;
        QTest::newRow("BMP from the top down stating more than 16-bit coordinates")
                << "a.bmp" << withBmpWidth(topDown(bmp), 40000) << tooWide;
        // Width times depth is about 1.4 * 10^14 bits, far beyond 32-bit arithmetic. The row
        // expects the answer for a damaged file, not the one about width. The depth field lies at
        // 14 + 14 = 28.
        QByteArray absurd = withBmpWidth(bmp, 0x7fffffff);
        qToLittleEndian<quint16>(0xffff, absurd.data() + 28); // bits per pixel
        QTest::newRow("BMP header of an absurd width and depth") << "a.bmp" << absurd << damaged;
        // Each side is below 32767, so only the memory limit applies: 30000 * 30000 * 4 bytes are
        // 3433.2 MB, and the message rounds up to 3434.
        QTest::newRow("SVG stating more pixels than the memory limit")
                << "a.svg" << svg("width=\"30000\" height=\"30000\"")
                << QStringLiteral("The picture is 30000 x 30000 pixels and would take 3434 MB of "
                                  "memory; Kelvra opens pictures of up to 1024 MB.");
        QTest::newRow("compressed SVG cut off")
                << "a.svgz" << cut(gzipped(drawing), 80) << damaged;
        // The comment is 65 MB of one letter and packs to a small fraction of that. The file
        // passes the limit on its size, and the text limit has to stop it during unpacking.
        QTest::newRow("compressed SVG unpacking to more than the text limit")
                << "bomb.svgz"
                << gzipped(svg("width=\"41\" height=\"30\"",
                               "<!-- " + QByteArray(65 << 20, 'a') + " -->\n"))
                << QStringLiteral("The picture unpacks to more than 64 MB of text; Kelvra opens "
                                  "SVG pictures of up to 64 MB.");
        // The entity holds 4000 bytes and is used 17000 times, 68,000,000 bytes against the limit
        // of 67,108,864, from a file of little more than 100 KB. replace() puts the text before
        // both rectangles, and the first alone goes over.
        QTest::newRow("SVG whose entities grow past the text limit")
                << "entities.svg"
                << svg("width=\"41\" height=\"30\"",
                       "<!DOCTYPE svg [ <!ENTITY e \"" + QByteArray(4000, 'e') + "\"> ]>\n")
                           .replace("<rect ", "<desc>" + QByteArray("&e;").repeated(17000)
                                                      + "</desc><rect ")
                << QStringLiteral("The picture's text grows to more than 64 MB as it is read; "
                                  "Kelvra opens SVG pictures of up to 64 MB.");
        // One such picture would take 12000 * 12000 * 4 bytes, about 549 MB, and pass. Two come to
        // 1098.6 MB, rounded up to 1099, so the row holds only if the loader adds up the pictures
        // in a drawing.
        const QByteArray large = dataUri("image/png", pngStating(QSize(12000, 12000)));
        QTest::newRow("SVG holding pictures over the memory limit")
                << "a.svg"
                << drawingNaming(large).replace("</svg>",
                                                "<image width=\"4\" height=\"3\" xlink:href=\""
                                                        + large + "\"/></svg>")
                << QStringLiteral("The pictures the drawing holds would take 1099 MB of memory; "
                                  "Kelvra opens pictures of up to 1024 MB.");
    }
    void damagedPicturesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const PictureLoader::Result result = PictureLoader::read(write(name, bytes));
        QCOMPARE(result.problem, problem);
        QVERIFY(result.picture.isNull());
    }

    void referencesAreNotFollowed_data()
    {
        QTest::addColumn<QString>("drawing"); // the file read, in the test's folder
        QTest::addColumn<QString>("named"); // never mentioned by Qt's readers
        QTest::addColumn<QColor>("drawn"); // what shows where the reference would be drawn

        // Red all over, unlike the fixture, so that the point looked at later turns red if any
        // reference is followed.
        QImage redPicture(41, 30, QImage::Format_RGB32);
        redPicture.fill(Qt::red);
        const QString red = write(QStringLiteral("red.png"), encoded("png", redPicture));
        write(QStringLiteral("red.css"), "rect { fill: red }\n");
        const QString pipe = folder.filePath(QStringLiteral("pipe"));
        // Nothing ever writes to this pipe, so opening it for reading blocks until the child is
        // killed.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString self = folder.filePath(QStringLiteral("self.svg"));
        write(QStringLiteral("self.svg"), drawingNaming(self.toUtf8()));
        write(QStringLiteral("one.svg"), drawingNaming("two.svg"));
        write(QStringLiteral("two.svg"), drawingNaming("one.svg"));

        // Writes the drawing under a name made from the row's, "image naming a pipe" becoming
        // "image-naming-a-pipe.svg", so each row made this way has a file of its own.
        const auto row = [this](const char *name, const QByteArray &drawing, const QString &named,
                                QColor drawn) {
            const QString file = QString::fromLatin1(name).replace(u' ', u'-') + QStringLiteral(".svg");
            write(file, drawing);
            QTest::newRow(name) << file << named << drawn;
        };
        QTest::newRow("image naming the drawing itself") << "self.svg" << self << QColor(Qt::blue);
        QTest::newRow("two drawings naming each other")
                << "one.svg" << QStringLiteral("two.svg") << QColor(Qt::blue);
        row("image naming a pipe", drawingNaming(pipe.toUtf8()), pipe, Qt::blue);
        row("style sheet naming a pipe", drawingNaming(pipe.toUtf8(), true), pipe, Qt::black);
        // The device yields bytes without end, so a reader that tried to load it whole would not
        // finish.
        row("image naming a device", drawingNaming("/dev/urandom"),
            QStringLiteral("/dev/urandom"), Qt::blue);
        row("image naming a picture by its path", drawingNaming(red.toUtf8()), red, Qt::blue);
        row("image naming a picture in the working folder", drawingNaming("red.png"),
            QStringLiteral("red.png"), Qt::blue);
        row("style sheet in the working folder", drawingNaming("red.css", true),
            QStringLiteral("red.css"), Qt::black);
        // The outer drawing may show what it holds, but the held one must not reach out either:
        // its blue ground shows and red.png does not.
        row("drawing held as a data: URI naming a picture",
            drawingNaming(dataUri("image/svg+xml", drawingNaming("red.png"))),
            QStringLiteral("red.png"), Qt::blue);

        // Drawings held in drawings are drawn four deep: the fifth, red, is left out.
        QByteArray nested = drawingNaming(dataUri("image/png", encoded("png", redPicture)));
        // Five wraps around a drawing that holds the red PNG make the outermost the file itself,
        // with five held inside it. The fourth held one shows its blue ground, and the fifth, the
        // only one with red, is not drawn.
        for (int depth = 0; depth < 5; ++depth)
            nested = drawingNaming(dataUri("image/svg+xml", nested));
        row("drawings held five deep", nested, QString(), Qt::blue);
    }
    void referencesAreNotFollowed()
    {
        QFETCH(QString, drawing);
        QFETCH(QString, named);
        QFETCH(QColor, drawn);
        const ChildRead read = readInChild(folder.filePath(drawing));
        QVERIFY2(read.ended, "the read blocked or crashed");
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.picture.size(), QSize(41, 30));
        // (20, 15) lies inside the image's area and the child's PNG keeps colours exactly, so the
        // comparison needs no tolerance.
        QCOMPARE(QColor(read.picture.pixel(20, 15)), drawn);
        // A reader that tried the reference and failed would leave the colour right but may name
        // the file in a warning, so the log is checked too. The nested row names no file and skips
        // this.
        if (!named.isEmpty())
            QVERIFY2(!read.log.contains(named), qPrintable(read.log));
    }

    // A file over the limits is refused before any of it is read: these are sparse, of
    // their size on the disk but for their first bytes.
    void filesOverTheLimitsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("problem");

        const QByteArray drawing = svg("width=\"41\" height=\"30\"", "<!-- ");
        const QString svgLimit
                = QStringLiteral("The picture is 65 MB; Kelvra opens SVG pictures of up to 64 MB.");
        // One byte over the limit, which the message rounds up to 65 MB.
        QTest::newRow("SVG over the text limit")
                << "large.svg" << drawing << (qint64(64) << 20) + 1 << svgLimit;
        QTest::newRow("compressed SVG over the text limit")
                << "large.svgz" << gzipped(drawing) << (qint64(64) << 20) + 1 << svgLimit;
        // The qint64 is needed because 2048 << 20 is 2^31, one more than an int can hold.
        QTest::newRow("picture over the file limit")
                << "large.bmp" << encoded("bmp") << (qint64(2048) << 20) + 1
                << QStringLiteral("The picture is 2049 MB; Kelvra opens picture files of up to "
                                  "2048 MB.");
    }
    void filesOverTheLimitsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QString, problem);
        QFile file(write(name, head));
        // Growing the file leaves its first bytes alone and adds zeros after them, without 2 GB
        // having to be written.
        QVERIFY(file.resize(size));
        const PictureLoader::Result result = PictureLoader::read(file.fileName());
        QCOMPARE(result.problem, problem);
        QVERIFY(result.picture.isNull());
    }

    // A TIFF of 16-bit or floating-point samples is read in bands into its 32-bit
    // picture; it comes out as Qt's reader gives it whole. Each is large enough for three
    // bands or more.
    void deepTiffsReadInBands_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<DeepTiff>("layout");
        const QSize size(1024, 1100);
        QTest::newRow("16-bit RGB, compressed strips") << size << DeepTiff {};
        QTest::newRow("16-bit RGB, big-endian")
                << size << DeepTiff {.order = QDataStream::BigEndian};
        // With a single strip, its offset and its byte count stand in the directory entries
        // themselves.
        QTest::newRow("16-bit RGBA, one uncompressed strip")
                << size << DeepTiff {.alpha = true, .stripRows = 1100, .deflate = false};
        // 1100 is 157 * 7 + 1, so the last strip has a single row.
        QTest::newRow("16-bit RGBA, uncompressed strips")
                << size << DeepTiff {.alpha = true, .stripRows = 7, .deflate = false};
        // Neither side is a multiple of 64, so the right and bottom tiles are partly filler that
        // must not reach the picture.
        QTest::newRow("16-bit RGB, tiles cut at the edges")
                << QSize(1000, 1090) << DeepTiff {.stripRows = 0, .tileSide = 64};
        QTest::newRow("floating-point RGB") << size << DeepTiff {.floats = true};
        // A quarter turn swaps the sides: the picture comes out 1100 wide and 1024 high, and the
        // bands read from the file no longer match rows of the result.
        QTest::newRow("16-bit RGB turned a quarter") << size << DeepTiff {.orientation = 6};
        QTest::newRow("16-bit RGB mirrored") << size << DeepTiff {.orientation = 2};
    }
    void deepTiffsReadInBands()
    {
        QFETCH(QSize, size);
        QFETCH(DeepTiff, layout);
        const QString path = write(QStringLiteral("deep.tif"), deepTiff(deepPicture(size), layout));
        const PictureLoader::Result result = PictureLoader::read(path);
        QCOMPARE(result.problem, QString());

        QImageReader reader(path);
        // QImageReader ignores the orientation unless asked, and the two turned rows would then
        // differ.
        reader.setAutoTransform(true);
        QImage whole = reader.read();
        QVERIFY2(!whole.isNull(), qPrintable(reader.errorString()));
        // QImage's comparison takes the format into account, so the 16-bit or floating-point
        // picture is brought to the loader's format first. From there the pixels must be equal,
        // with no tolerance.
        whole.convertTo(result.picture.format());
        QCOMPARE(result.picture.size(), whole.size());
        QVERIFY(result.picture == whole);
    }

    void claimsBeyondTheFileAreRefused_data()
    {
        QTest::addColumn<QString>("seed"); // a file of the fuzzing seeds
        QTest::addColumn<QString>("problem");
        QTest::newRow("PNG chunk longer than its file") << "long-chunk.png"
                                                        << "The picture is damaged or incomplete.";
        QTest::newRow("GIF screen past the limits")
                << "wide-screen.gif"
                << "The picture is 40000 x 200 pixels; Kelvra opens pictures of up to 32767 "
                   "pixels in width and height.";
    }
    void claimsBeyondTheFileAreRefused()
    {
        QFETCH(QString, seed);
        QFETCH(QString, problem);
        const QString path = QStringLiteral(KELVRA_SOURCE_DIR "/fuzz/seeds/pictureloader/") + seed;
        // Checked first so that a missing seed is reported by its path and not as a wrong problem
        // text.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const PictureLoader::Result result = PictureLoader::read(path);
        QVERIFY(result.picture.isNull());
        QCOMPARE(result.problem, problem);
    }
};

// Runs with a QCoreApplication only, so no display is needed; painting shapes on a QImage works
// without one. The moc file is included below because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_GUILESS_MAIN(tst_PictureLoader)
#include "tst_pictureloader.moc"
