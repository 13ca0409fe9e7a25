/*
 * Checks the pixels, edge, repaint region and bounds of an Outline by painting it into in-memory
 * images and comparing sets of pixel coordinates. Small shapes are compared with hand-written
 * sets. Larger ones come from a shared table of rows and are checked against each other: painted()
 * gives the reference pixels, and the tests of inverting, edges and regions must agree with it.
 * The helpers convert image positions back to picture coordinates, so results from different areas
 * can be compared directly.
 */
#include "editor/outline.h"

#include <QImage>
#include <QSet>
#include <QTest>

// Lets an Outline be stored in a QVariant, which is how QTest passes table columns to QFETCH.
Q_DECLARE_METATYPE(Outline)

namespace {

using PixelSet = QSet<QPair<int, int>>;

// The alpha byte has to be set: QImage::pixel() returns opaque values for Format_RGB32, so a plain
// 0 would match no pixel.
constexpr QRgb Black = 0xff000000u;

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Black);
    return image;
}

// Within 256 by 256 pixels no two have the same colour, because multiplying by 3 or 5 modulo 256
// never repeats a value there. A result shifted by one pixel therefore shows up in a comparison;
// (1, 0), for example, is (3, 0, 1) while (0, 0) is black.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x ^ y) % 256));
    return image;
}

// The pixels an outline paints in copy-pen mode, in picture coordinates.
PixelSet painted(const Outline &outline, const QRect &area)
{
    // Works on a copy forced to white copy-pen, so the result depends on the geometry alone and
    // any pixel that is not black was painted. The edge is left out because paintEdge() is not
    // called.
    Outline copy = outline;
    copy.invert = false;
    copy.colour = 0xffffffu;
    QImage image = blank(area.size());
    // The second argument is the picture position of the image's pixel (0, 0); the same offset is
    // added back below when the coordinates are collected.
    copy.paint(image, area.topLeft());
    PixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != Black)
                pixels.insert({x + area.x(), y + area.y()});
    return pixels;
}

PixelSet pixelsOf(std::initializer_list<QPair<int, int>> list)
{
    return PixelSet(list.begin(), list.end());
}

// The eight pixels around each pixel of the set that are not in it.
PixelSet neighbours(const PixelSet &pixels)
{
    PixelSet around;
    // The offset (0, 0) needs no special case, since the pixel itself is in the set and is
    // skipped. A single pixel gives eight results, and the set merges those shared by several
    // pixels.
    for (const auto &pixel : pixels)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!pixels.contains({pixel.first + dx, pixel.second + dy}))
                    around.insert({pixel.first + dx, pixel.second + dy});
    return around;
}

// A red copy-pen outline with its edge on a grey picture: the pixels the edge took
// (black) and those the outline took (red).
void paintedWithEdge(const Outline &outline, const QRect &area, PixelSet &edge, PixelSet &body)
{
    constexpr QRgb Grey = 0xff808080u;
    Outline red = outline;
    red.invert = false;
    // Red is used because its edge colour is black, which edgeColourStandsOut() checks; grey then
    // differs from both, and anything else in the image is an error.
    red.colour = qRgb(255, 0, 0);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Grey);
    // The edge goes first so that the outline lies on top wherever the two could meet.
    red.paintEdge(image, area.topLeft());
    red.paint(image, area.topLeft());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == Black)
                edge.insert({x + area.x(), y + area.y()});
            else if (pixel == qRgb(255, 0, 0))
                body.insert({x + area.x(), y + area.y()});
            else
                QCOMPARE(pixel, Grey);
        }
}

} // namespace

class tst_Outline : public QObject
{
    Q_OBJECT

private slots:
    void pixelsOfSmallOutlines_data()
    {
        QTest::addColumn<Outline>("outline");
        QTest::addColumn<PixelSet>("expected");
        // With a slope of 2/4, x = 1 gives y = 0.5, which becomes 1, and x = 3 gives 1.5, which
        // becomes 2.
        QTest::newRow("line, both ends, halves away from zero")
                << Outline::line({0, 0}, {4, 2})
                << pixelsOf({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}});
        // A steep line has one pixel per row: at y = 2, x is 1 - 1/3 = 0.67 and becomes 1; at y =
        // 1 it is 0.33 and becomes 0.
        QTest::newRow("steep line drawn backwards")
                << Outline::line({1, 3}, {0, 0}) << pixelsOf({{1, 3}, {1, 2}, {0, 1}, {0, 0}});
        QTest::newRow("zero-length line is its point")
                << Outline::line({2, 2}, {2, 2}) << pixelsOf({{2, 2}});
        QTest::newRow("rectangle border, corners given any way round")
                << Outline::rectangle({3, 3}, {1, 1})
                << pixelsOf({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
        QTest::newRow("flat rectangle is a line")
                << Outline::rectangle({1, 2}, {3, 2}) << pixelsOf({{1, 2}, {2, 2}, {3, 2}});
        // The corners belong to the ring because their distance of about 1.41 still rounds to 1.
        QTest::newRow("radius 1: the eight neighbours")
                << Outline::circle({2, 2}, 1)
                << pixelsOf({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
        QTest::newRow("radius 0 draws nothing") << Outline::circle({2, 2}, 0) << PixelSet();
    }
    void pixelsOfSmallOutlines()
    {
        QFETCH(Outline, outline);
        QFETCH(PixelSet, expected);
        QCOMPARE(painted(outline, QRect(0, 0, 8, 8)), expected);
    }

    void circleRingHoldsItsRadius()
    {
        const PixelSet ring = painted(Outline::circle({100, 100}, 30), QRect(0, 0, 200, 200));
        // The last point tests the diagonal: 21 steps each way are about 29.7 from the centre,
        // which rounds to the radius of 30.
        for (const auto &onRing : {qMakePair(130, 100), qMakePair(70, 100), qMakePair(100, 130),
                                   qMakePair(100, 70), qMakePair(121, 121)})
            QVERIFY2(ring.contains(onRing), qPrintable(QString::number(onRing.first)));
        QVERIFY(!ring.contains({100, 100}));
        QVERIFY(!ring.contains({129 - 1, 100}));
        QVERIFY(!ring.contains({131, 100}));
        // The ring is closed: every pixel has a neighbour on it in both directions.
        for (const auto &pixel : ring) {
            // The end of a broken ring would have a single neighbour, so at least two are
            // required.
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && ring.contains({pixel.first + dx, pixel.second + dy}))
                        ++neighbours;
            QVERIFY(neighbours >= 2);
        }
    }

    // Rows shared by the tests below through their own _data() functions. Several shapes leave the
    // 200 by 200 picture on purpose, so that clipping is exercised too.
    void outlines_data()
    {
        QTest::addColumn<Outline>("outline");
        QTest::newRow("rectangle") << Outline::rectangle({20, 30}, {170, 140});
        QTest::newRow("rectangle leaving the picture") << Outline::rectangle({-40, -10}, {60, 250});
        QTest::newRow("diagonal line") << Outline::line({5, 190}, {190, 7});
        QTest::newRow("steep line") << Outline::line({100, -30}, {117, 230});
        QTest::newRow("small circle") << Outline::circle({50, 50}, 9);
        QTest::newRow("large circle") << Outline::circle({100, 100}, 93);
        QTest::newRow("circle over the edge") << Outline::circle({10, 180}, 75);
    }

    // Inverting touches each pixel of the outline exactly once, and inverting again
    // gives the picture back byte for byte.
    void invertTouchesEachPixelOnce()
    {
        QFETCH(Outline, outline);
        const QImage original = pattern(QSize(200, 200));
        QImage image = original;
        Outline inverted = outline;
        inverted.invert = true;
        inverted.paint(image, QPoint(0, 0));

        PixelSet changed;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.pixel(x, y) != original.pixel(x, y)) {
                    // The complement also flips the alpha byte, so it is set again before
                    // comparing.
                    QCOMPARE(image.pixel(x, y), ~original.pixel(x, y) | 0xff000000u);
                    changed.insert({x, y});
                }
        // A pixel inverted twice would look unchanged and be missing from the set, so this
        // comparison finds both skipped and repeated pixels.
        QCOMPARE(changed, painted(outline, QRect(0, 0, 200, 200)));

        inverted.paint(image, QPoint(0, 0));
        QCOMPARE(image, original);
    }
    void invertTouchesEachPixelOnce_data() { outlines_data(); }

    // Painting a part of the picture gives the same pixels as painting all of it, the
    // edge included.
    void partsMatchTheWhole()
    {
        QFETCH(Outline, outline);
        outline.colour = qRgb(0, 0, 255);
        const auto paintAll = [&outline](QImage &image, QPoint origin) {
            outline.paintEdge(image, origin);
            outline.paint(image, origin);
        };
        QImage whole = pattern(QSize(200, 200));
        paintAll(whole, QPoint(0, 0));
        // Single rows and columns at the border and blocks in the middle cut through the shapes.
        // An outline pixel just outside a part must still give its edge pixels inside that part.
        for (const QRect &part : {QRect(0, 0, 200, 1), QRect(17, 0, 1, 200), QRect(60, 40, 33, 71),
                                  QRect(150, 120, 50, 80), QRect(0, 199, 200, 1)}) {
            QImage piece = pattern(QSize(200, 200)).copy(part);
            paintAll(piece, part.topLeft());
            QCOMPARE(piece, whole.copy(part));
        }
    }
    void partsMatchTheWhole_data() { outlines_data(); }

    // The edge is exactly the eight neighbours of the outline's pixels that are not on
    // it; an inverted outline has none.
    void edgeSurroundsTheOutline()
    {
        QFETCH(Outline, outline);
        // Large enough for the shapes in the table together with their edges; a clipped shape
        // would make neighbours() report pixels that the image cannot hold.
        const QRect area(-100, -100, 400, 400);
        PixelSet edge, body;
        paintedWithEdge(outline, area, edge, body);
        const PixelSet pixels = painted(outline, area);
        QCOMPARE(body, pixels);
        QCOMPARE(edge, neighbours(pixels));

        QImage image = pattern(QSize(200, 200));
        Outline inverted = outline;
        inverted.invert = true;
        inverted.paintEdge(image, QPoint(0, 0));
        QCOMPARE(image, pattern(QSize(200, 200)));
    }
    void edgeSurroundsTheOutline_data() { outlines_data(); }

    void edgeColourStandsOut_data()
    {
        // The choice follows perceived brightness, not the plain average: red averages only 85 of
        // 255 and still needs a black edge, while dark green needs a white one.
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("edge");
        QTest::newRow("red") << qRgb(255, 0, 0) << qRgb(0, 0, 0);
        QTest::newRow("green") << qRgb(0, 255, 0) << qRgb(0, 0, 0);
        QTest::newRow("yellow") << qRgb(255, 255, 0) << qRgb(0, 0, 0);
        QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(0, 0, 0);
        QTest::newRow("blue") << qRgb(0, 0, 255) << qRgb(255, 255, 255);
        QTest::newRow("black") << qRgb(0, 0, 0) << qRgb(255, 255, 255);
        QTest::newRow("dark green") << qRgb(0, 100, 0) << qRgb(255, 255, 255);
        QTest::newRow("alpha is ignored") << QRgb(0x00ff0000u) << qRgb(0, 0, 0);
    }
    void edgeColourStandsOut()
    {
        QFETCH(QRgb, colour);
        QFETCH(QRgb, edge);
        QCOMPARE(Outline::edgeColour(colour), edge);
    }

    // The region that is repainted holds every pixel and, for the large shapes, far
    // less than their bounding box; a copy-pen outline's painted region and bounds hold
    // its edge too, an inverted one's only its pixels.
    void regionCoversThePixels()
    {
        QFETCH(Outline, outline);
        const QRegion region = outline.region(QRect(-1000, -1000, 3000, 3000));
        // One pixel of the margin is for the edge, the other shows anything painted too far out.
        const QRect area = outline.bounds().adjusted(-2, -2, 2, 2);
        for (const auto &pixel : painted(outline, area))
            QVERIFY2(region.contains(QPoint(pixel.first, pixel.second)),
                     qPrintable(QStringLiteral("%1,%2").arg(pixel.first).arg(pixel.second)));
        // A clipped region still covers what lies inside the clip.
        const QRect clip(50, 50, 60, 60);
        const QRegion clipped = outline.region(clip);
        for (const auto &pixel : painted(outline, clip))
            QVERIFY(clipped.contains(QPoint(pixel.first, pixel.second)));
        const QRegion paintedRegion = outline.paintedRegion(QRect(-1000, -1000, 3000, 3000));
        const QRegion paintedClipped = outline.paintedRegion(clip);
        PixelSet edge, body;
        paintedWithEdge(outline, area, edge, body);
        for (const PixelSet &pixels : {edge, body})
            for (const auto &pixel : pixels) {
                const QPoint at(pixel.first, pixel.second);
                QVERIFY2(paintedRegion.contains(at),
                         qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
                QVERIFY(outline.paintedBounds().contains(at));
                // Pixels outside the clip may be missing from the clipped region, but those inside
                // may not.
                QVERIFY(paintedClipped.contains(at) || !clip.contains(at));
            }
        // The empty case is separate because QRect::contains() is false for an empty rectangle.
        QVERIFY(clip.contains(paintedClipped.boundingRect()) || paintedClipped.isEmpty());
        Outline inverted = outline;
        inverted.invert = true;
        QCOMPARE(inverted.paintedRegion(clip), clipped);
        QCOMPARE(inverted.paintedBounds(), outline.bounds());
        // In small or narrow shapes the outline fills much of the box, so the saving is measured
        // on large ones only.
        if (outline.bounds().width() > 60 && outline.bounds().height() > 60) {
            // The rectangles of a QRegion do not overlap, so adding up their areas counts no pixel
            // twice.
            const auto coveredBy = [](const QRegion &r) {
                qint64 covered = 0;
                for (const QRect &piece : r)
                    covered += qint64(piece.width()) * piece.height();
                return covered;
            };
            const qint64 box = qint64(outline.bounds().width()) * outline.bounds().height();
            QVERIFY2(coveredBy(region) * 3 < box,
                     qPrintable(QString::number(double(coveredBy(region)) / box)));
            // The edge widens the stripes, hence the looser limit of a half instead of a third.
            QVERIFY2(coveredBy(paintedRegion) * 2 < box,
                     qPrintable(QString::number(double(coveredBy(paintedRegion)) / box)));
        }
    }
    void regionCoversThePixels_data() { outlines_data(); }
};

// Images and regions work without an application object, so none is created.
QTEST_APPLESS_MAIN(tst_Outline)
#include "tst_outline.moc"
