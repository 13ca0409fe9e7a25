/*
 * Builds picture files as byte arrays, intact or altered on purpose, and checks what
 * PictureLoader::read makes of them. Fixtures come from Qt's image writers, from hand-written SVG
 * text or from stored test data, and a fixture that cannot be made ends the run through qFatal.
 * Each _data method fills a table, and Qt Test calls the method of the same name without the
 * suffix once per row. The first two tables go through write(), which puts the bytes in a
 * temporary folder; the last names seed files read from the source tree.
 */
#include "editor/pictureloader.h"
#include "support/testdata.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The picture every fixture shows: 41 x 30 pixels, red on the left, blue from column 20.
// An odd width gives BMP rows their padding.
QImage fixturePicture()
{
    QImage picture(41, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The temporary painter is destroyed at the end of this statement, so painting is over before
    // the picture is returned. A named painter would still be active on it.
    QPainter(&picture).fillRect(20, 0, 21, 30, Qt::blue);
    return picture;
}

// The fixture as a file of the format, written by Qt's own writers (ImageMagick's would do
// as well; Qt has no GIF writer, the GIF is kept as a file).
QByteArray encoded(const char *format, QImage picture = fixturePicture(),
                   const QByteArray &subType = {})
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array must outlive it and is complete once the
    // writer has succeeded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Without a subtype the writer keeps its own default.
    if (!subType.isEmpty())
        writer.setSubType(subType);
    if (!writer.write(picture))
        qFatal("no %s writer (%s): are Qt's image format plugins installed?", format,
               qPrintable(writer.errorString()));
    return bytes;
}

QByteArray lossless(const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Qt's WebP writer switches to lossless coding at quality 100; encoded() leaves the quality
    // alone and gets the lossy kind.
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
    // The attributes go into the root tag unchanged, so a caller can leave out the size
    // altogether. Text in before lands ahead of the root element, where a prolog belongs.
    return before + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + ">\n"
            + "<rect width=\"20\" height=\"30\" fill=\"red\"/>\n"
            + "<rect x=\"20\" width=\"21\" height=\"30\" fill=\"blue\"/>\n</svg>\n";
}

// A BMP whose height field says the rows run from the top down.
QByteArray topDown(QByteArray bmp)
{
    // The height is a signed little-endian number at byte 22: 14 bytes of file header, then 8 into
    // the info header. Here 30 becomes -30. The rows themselves stay in place, so the picture is
    // turned upside down, which doesn't show because all rows of the fixture are alike.
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    qToLittleEndian<qint32>(-height, bmp.data() + 22);
    return bmp;
}

// Changes the width in the header only, at byte 18, and leaves the rows as they were. A larger
// width therefore claims more pixels than the file holds. The array is passed by value, so the
// caller's BMP stays intact.
QByteArray withBmpWidth(QByteArray bmp, qint32 width)
{
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    return bmp;
}

// Compares channel by channel: against a red of 255, 215 still passes and 214 fails. Alpha gets no
// tolerance, so a half-transparent pixel of the right colour fails.
bool near(QRgb pixel, QColor expected)
{
    const auto close = [](int a, int b) {
        return qAbs(a - b) <= 40; // lossy formats blur the colours a little
    };
    return qAlpha(pixel) == 255 && close(qRed(pixel), expected.red())
            && close(qGreen(pixel), expected.green()) && close(qBlue(pixel), expected.blue());
}

} // namespace

// The picture reader: every picture kind Kelvra offers opens whole at its own size, a
// damaged or cut-off one is refused with the reason, and a file that claims more than it
// holds is refused from its header, before the readers allocate what it claims.
class tst_PictureLoader : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir folder;

    // Returns the full path of the written file. Rows may share a name, since opening with
    // WriteOnly truncates what an earlier row left. The file is closed when the function returns,
    // so the loader finds all the bytes on disk.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void everyKindOpens_data()
    {
        // The types and order of these columns must match the values streamed into each row, and
        // the names must match the QFETCH lines of the test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // Where the fixture's red and blue halves show, and a point left clear (none: -1).
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("blue");
        QTest::addColumn<QPoint>("clear");

        const QSize fixture(41, 30);
        // Both points lie ten columns from the colour edge at column 20, clear of the blur lossy
        // formats leave there.
        const QPoint red(10, 15), blue(30, 15), none(-1, -1);
        QTest::newRow("JPEG") << "photo.jpg" << encoded("jpeg") << fixture << red << blue << none;
        QTest::newRow("GIF") << "shape.gif" << dataFile("halves.gif") << fixture << red << blue
                             << none;
        QTest::newRow("PNG") << "shape.png" << encoded("png") << fixture << red << blue << none;
        QTest::newRow("WebP") << "shape.webp" << encoded("webp") << fixture << red << blue << none;
        QTest::newRow("WebP, lossless")
                << "shape.webp" << lossless("webp") << fixture << red << blue << none;
        // A row takes 41 * 3 = 123 bytes and is padded to 124, a multiple of four.
        QTest::newRow("BMP, 24-bit rows with padding")
                << "shape.bmp" << encoded("bmp") << fixture << red << blue << none;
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
        // WebP bytes under a .jpg name: a loader that trusted the suffix would pick the wrong
        // reader.
        QTest::newRow("told by content, not by name")
                << "photo.jpg" << encoded("webp") << fixture << red << blue << none;

        QTest::newRow("SVG of a stated size") << "drawing.svg" << svg("width=\"41\" height=\"30\"")
                                              << fixture << red << blue << none;
        // One inch by half an inch gives 90 x 45. The colour edge falls near column 44 whether the
        // view box is stretched (90 * 20 / 41) or fitted in proportion and centred (14.25 + 30),
        // so columns 20 and 70 are on either side of it.
        QTest::newRow("SVG in other units, drawn at Qt's 90 pixels an inch")
                << "drawing.svg" << svg("width=\"1in\" height=\"0.5in\" viewBox=\"0 0 41 30\"")
                << QSize(90, 45) << QPoint(20, 20) << QPoint(70, 20) << none;
        QTest::newRow("SVG of a view box only")
                << "drawing.svg" << svg("viewBox=\"0 0 41 30\"") << fixture << red << blue << none;
        // Drawn at its own coordinates, not fitted to what it draws.
        QTest::newRow("SVG of no size") << "drawing.svg" << svg(QByteArray()) << QSize(300, 150)
                                        << red << blue << QPoint(100, 100);
        // The missing height falls back to 150, as in the row before, while the stated width is
        // kept. The point (100, 100) lies outside the 41 x 30 drawing and must stay transparent.
        QTest::newRow("SVG of a width only") << "drawing.svg" << svg("width=\"200\"")
                                             << QSize(200, 150) << red << blue << QPoint(100, 100);
        // The entity and the comment both contain "<svg". A plain text search for the root would
        // stop at one of them, and the comment's would give a size of 1 x 1.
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
        // Compared first so that a refused picture fails with the loader's reason. The size check
        // next guards the pixel() calls below, which need points inside the picture.
        QCOMPARE(result.problem, QString());
        QCOMPARE(result.picture.size(), size);
        QVERIFY(result.picture.format() == QImage::Format_RGB32
                || result.picture.format() == QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(near(result.picture.pixel(red), Qt::red),
                 qPrintable(QColor(result.picture.pixel(red)).name()));
        QVERIFY2(near(result.picture.pixel(blue), Qt::blue),
                 qPrintable(QColor(result.picture.pixel(blue)).name()));
        // Rows without a clear point carry -1 and skip this check.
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
        // Keeps the leading percentage, rounded down. The 24-bit BMP has 54 + 30 * 124 = 3774
        // bytes, so 70 percent keeps 2641: the headers, 20 whole rows and part of the next.
        const auto cut = [](const QByteArray &bytes, int percent) {
            return bytes.left(bytes.size() * percent / 100);
        };
        const QByteArray webp = encoded("webp");
        const QByteArray webpLossless = lossless("webp");
        // Thirty bytes hold the 12-byte RIFF header, an 8-byte chunk header and the first 10 bytes
        // of that chunk.
        QTest::newRow("WebP cut in its header") << "a.webp" << webp.left(30) << damaged;
        QTest::newRow("WebP cut in its pixels") << "a.webp" << cut(webp, 70) << damaged;
        QTest::newRow("WebP short of its last byte")
                << "a.webp" << webp.left(webp.size() - 1) << damaged;
        QTest::newRow("lossless WebP cut") << "a.webp" << cut(webpLossless, 70) << damaged;

        const QByteArray bmp = encoded("bmp");
        QTest::newRow("BMP cut in its rows") << "a.bmp" << cut(bmp, 70) << damaged;
        // Only a padding byte is gone and all pixels are still there, yet the file must be
        // refused: the expected length counts the padding.
        QTest::newRow("BMP short of its last row's padding")
                << "a.bmp" << bmp.left(bmp.size() - 1) << damaged;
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

        // Qt's writer puts the directory after the strips, so this cut loses the directory. The
        // next row uses a file with the directory in front, where the same cut loses pixel data
        // instead.
        QTest::newRow("TIFF cut before its directory")
                << "a.tif" << cut(encoded("tiff"), 70) << damaged;
        QTest::newRow("TIFF cut in its strips")
                << "a.tif" << cut(dataFile("directory-first.tiff"), 70) << damaged;

        const QByteArray drawing = svg("width=\"41\" height=\"30\"");
        QTest::newRow("SVG cut off") << "a.svg" << cut(drawing, 80) << damaged;
        // Everything to be drawn is still present; only the end of the document is missing.
        QTest::newRow("SVG without its closing tag")
                << "a.svg" << drawing.left(drawing.lastIndexOf("</svg>")) << damaged;
        // A kind the image format plugins read but no page uses for a map's picture.
        QTest::newRow("MNG, a kind Kelvra leaves out")
                << "red.mng" << dataFile("red.mng") << notAPicture;
        // Well-formed XML with another root is reported as no picture, not as a damaged one.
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
        // The file is also far too short for this width, but the size limit is the reason
        // expected. The top-down row below expects the same text, so its height must be reported
        // as 30, not -30.
        QTest::newRow("BMP header stating more than 16-bit coordinates")
                << "a.bmp" << withBmpWidth(bmp, 40000) << tooWide;
        QTest::newRow("BMP from the top down stating more than 16-bit coordinates")
                << "a.bmp" << withBmpWidth(topDown(bmp), 40000) << tooWide;
        // This width times this depth overflows 32-bit arithmetic. The width also exceeds 32767,
        // but here the expected reason is damage, not size.
        QByteArray absurd = withBmpWidth(bmp, 0x7fffffff);
        qToLittleEndian<quint16>(0xffff, absurd.data() + 28); // bits per pixel
        QTest::newRow("BMP header of an absurd width and depth") << "a.bmp" << absurd << damaged;
        // Both sides are within 32767, so only the memory limit applies: 30000 * 30000 * 4 bytes
        // is about 3433.2 MB, shown rounded up as 3434.
        QTest::newRow("SVG stating more pixels than the memory limit")
                << "a.svg" << svg("width=\"30000\" height=\"30000\"")
                << QStringLiteral("The picture is 30000 x 30000 pixels and would take 3434 MB of "
                                  "memory; Kelvra opens pictures of up to 1024 MB.");
    }
    void damagedPicturesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const PictureLoader::Result result = PictureLoader::read(write(name, bytes));
        QCOMPARE(result.problem, problem);
        // A refusal must not hand back a partly decoded picture along with its reason.
        QVERIFY(result.picture.isNull());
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
        // The macro must expand to a string literal, because it is joined to the rest of the path
        // at compile time.
        const QString path = QStringLiteral(KELVRA_SOURCE_DIR "/fuzz/seeds/pictureloader/") + seed;
        // Without this check a missing seed would show up as a wrong problem text; now the failure
        // names the path.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const PictureLoader::Result result = PictureLoader::read(path);
        QVERIFY(result.picture.isNull());
        QCOMPARE(result.problem, problem);
    }
};

// Runs on a QCoreApplication, so no display is needed; painting on a QImage works without one. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_PictureLoader)
#include "tst_pictureloader.moc"
