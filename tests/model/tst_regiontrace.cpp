#include "model/regiontrace.h"
#include "support/countrymap.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <cmath>
#include <map>
#include <random>

using RegionTrace::Region;

namespace {

constexpr double Pi = 3.14159265358979323846;

// A picture of one or more flat-coloured shapes, how it was drawn: flat, with its edges
// antialiased, or flat and then saved as JPEG of quality 60 and read back.
enum class Look { Flat, Antialiased, Jpeg };

QImage asJpeg(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPEG", 60))
        return {};
    return QImage::fromData(bytes, "JPEG");
}

QImage drawn(QSize size, const std::function<void(QPainter &)> &paint, Look look)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, look == Look::Antialiased);
        paint(painter);
    }
    return look == Look::Jpeg ? asJpeg(picture) : picture;
}

// The pixels whose centres lie inside a path, as QPainter fills them without antialiasing.
QImage rasterised(QSize size, const QPainterPath &path)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    return mask;
}

QImage rasterised(QSize size, const QPolygon &polygon)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(polygon));
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return rasterised(size, path);
}

double intersectionOverUnion(const QImage &a, const QImage &b)
{
    qint64 both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            both += p[x] && q[x];
            either += p[x] || q[x];
        }
    }
    return either ? double(both) / double(either) : 1.0;
}

qint64 crossProduct(QPoint o, QPoint a, QPoint b)
{
    return qint64(a.x() - o.x()) * (b.y() - o.y()) - qint64(a.y() - o.y()) * (b.x() - o.x());
}

bool within(QPoint p, QPoint a, QPoint b)
{
    return qMin(a.x(), b.x()) <= p.x() && p.x() <= qMax(a.x(), b.x()) && qMin(a.y(), b.y()) <= p.y()
            && p.y() <= qMax(a.y(), b.y());
}

bool segmentsShareAPoint(QPoint a, QPoint b, QPoint c, QPoint d)
{
    const qint64 d1 = crossProduct(c, d, a), d2 = crossProduct(c, d, b);
    const qint64 d3 = crossProduct(a, b, c), d4 = crossProduct(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && within(a, c, d)) || (d2 == 0 && within(b, c, d))
            || (d3 == 0 && within(c, a, b)) || (d4 == 0 && within(d, a, b));
}

// The first two edges that cross or touch, checked pair by pair: edges that follow each
// other may share their vertex only, every other pair nothing. Empty when the polygon is
// simple.
QString selfIntersection(const QPolygon &polygon)
{
    const int n = int(polygon.size());
    const auto edge = [&](int i) {
        return QLineF(polygon[i], polygon[(i + 1) % n]);
    };
    const auto describe = [&](int i, int j) {
        QString text;
        QDebug(&text) << "edges" << i << edge(i) << "and" << j << edge(j);
        return text;
    };
    for (int i = 0; i < n; ++i) {
        const QPoint a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        if (a == b)
            return describe(i, i);
        const qint64 along
                = qint64(b.x() - a.x()) * (c.x() - b.x()) + qint64(b.y() - a.y()) * (c.y() - b.y());
        if (crossProduct(a, b, c) == 0 && along < 0)
            return describe(i, (i + 1) % n);
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (segmentsShareAPoint(a, b, polygon[j], polygon[(j + 1) % n]))
                return describe(i, j);
        }
    }
    return {};
}

// ---- the shapes ------------------------------------------------------------------------

// The shapes are drawn on a plan of 420 x 420 and painted twice as large.
constexpr int Scale = 2;
const QSize ShapePicture(420 * Scale, 420 * Scale);
const QColor ShapeColour(40, 90, 200);

QPainterPath star()
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -Pi / 2 + i * Pi / 5 + 0.1;
        const double radius = i % 2 ? 70 : 180;
        points << QPointF(210 + radius * std::cos(angle), 210 + radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath disc(double radius)
{
    QPainterPath path;
    path.addEllipse(QPointF(210, 210), radius, radius);
    return path;
}

QPainterPath turned(const QPolygonF &points, double degrees)
{
    QTransform turn;
    turn.translate(210, 210).rotate(degrees).translate(-210, -210);
    QPainterPath path;
    path.addPolygon(turn.map(points));
    path.closeSubpath();
    return path;
}

// A "C" of square corners, its opening to the right, a little turned.
QPainterPath letterC()
{
    return turned(
            QPolygonF({QPointF(50, 50), QPointF(370, 50), QPointF(370, 150), QPointF(170, 150),
                       QPointF(170, 270), QPointF(370, 270), QPointF(370, 370), QPointF(50, 370)}),
            8);
}

// A comb of 20 teeth on a spine, a little turned.
QPainterPath comb()
{
    QPolygonF points {QPointF(20, 330), QPointF(20, 90)};
    const double tooth = 8, gap = 12;
    for (int i = 0; i < 20; ++i) {
        const double x = 20 + i * (tooth + gap);
        if (i > 0)
            points << QPointF(x, 270) << QPointF(x, 90);
        points << QPointF(x + tooth, 90);
        if (i < 19)
            points << QPointF(x + tooth, 270);
    }
    points << QPointF(20 + 19 * (tooth + gap) + tooth, 330);
    return turned(points, 4);
}

struct Shape
{
    QPainterPath drawn; // as painted, holes and all
    QPainterPath outer; // its outer boundary, what the trace should give
    QPoint click;
    int corners; // 0 for a round shape
};

Shape planned(const QString &name)
{
    if (name == QLatin1String("star"))
        return {star(), star(), QPoint(210, 210), 10};
    if (name == QLatin1String("ring")) {
        QPainterPath ring = disc(180).subtracted(disc(80));
        return {ring, disc(180), QPoint(210, 80), 0};
    }
    if (name == QLatin1String("C"))
        return {letterC(), letterC(), QPoint(100, 210), 8};
    return {comb(), comb(), QPoint(200, 310), 80};
}

Shape shape(const QString &name)
{
    Shape s = planned(name);
    const QTransform scale = QTransform::fromScale(Scale, Scale);
    return {scale.map(s.drawn), scale.map(s.outer), s.click * Scale, s.corners};
}

QImage shapePicture(const Shape &s, Look look)
{
    return drawn(
            ShapePicture,
            [&](QPainter &painter) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ShapeColour);
                painter.drawPath(s.drawn);
            },
            look);
}

// ---- the map ---------------------------------------------------------------------------

const QSize MapPicture(1200, 900);
constexpr int MapRegions = 30;

// Thirty countries: the cells of thirty scattered capitals (each the points nearer to it
// than to any other), each of its own colour, with borders of one black pixel between
// them and none along the picture's edge, so that the outer ones meet the edge.
struct Map
{
    std::vector<QPolygonF> cells;
    std::vector<QPoint> capitals;
    std::vector<QColor> colours;
    QImage flat, antialiased, jpeg;
};

QImage drawMap(const Map &map, Look look)
{
    return drawn(
            MapPicture,
            [&](QPainter &painter) {
                painter.setPen(Qt::NoPen);
                for (size_t i = 0; i < map.cells.size(); ++i) {
                    painter.setBrush(map.colours[i]);
                    painter.drawPolygon(map.cells[i]);
                }
                painter.setPen(QPen(Qt::black, 1));
                const auto onFrame = [](QPointF p, QPointF q) {
                    return (p.x() <= 0 && q.x() <= 0) || (p.y() <= 0 && q.y() <= 0)
                            || (p.x() >= MapPicture.width() && q.x() >= MapPicture.width())
                            || (p.y() >= MapPicture.height() && q.y() >= MapPicture.height());
                };
                for (const QPolygonF &cell : map.cells)
                    for (int i = 0; i < cell.size(); ++i) {
                        const QPointF p = cell[i], q = cell[(i + 1) % cell.size()];
                        if (!onFrame(p, q))
                            painter.drawLine(p, q);
                    }
            },
            look);
}

const Map &theMap()
{
    static const Map map = [] {
        Map m;
        m.capitals = CountryMap::capitals(20270103, MapRegions, MapPicture, 40, 120);
        m.cells = CountryMap::cells(m.capitals, MapPicture);
        for (int i = 0; i < MapRegions; ++i) {
            m.colours.push_back(
                    QColor::fromHsv((i * 97) % 360, 90 + (i % 3) * 50, 255 - (i % 4) * 25));
        }
        m.flat = drawMap(m, Look::Flat);
        m.antialiased = drawMap(m, Look::Antialiased);
        m.jpeg = asJpeg(m.flat);
        return m;
    }();
    return map;
}

// A country's true pixels: those of its colour in the flat picture.
QImage countryPixels(const Map &map, int country)
{
    QImage mask(MapPicture, QImage::Format_Grayscale8);
    const QRgb colour = map.colours[country].rgb();
    for (int y = 0; y < MapPicture.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(map.flat.constScanLine(y));
        uchar *to = mask.scanLine(y);
        for (int x = 0; x < MapPicture.width(); ++x)
            to[x] = line[x] == colour ? 255 : 0;
    }
    return mask;
}

int cellCorners(const QPolygonF &cell)
{
    int corners = 0;
    for (int i = 0; i < cell.size(); ++i)
        corners += QLineF(cell[i], cell[(i + 1) % cell.size()]).length() > 0.5;
    return corners;
}

const char *lookName(Look look)
{
    switch (look) {
    case Look::Flat:
        return "flat";
    case Look::Antialiased:
        return "antialiased";
    case Look::Jpeg:
        return "JPEG 60";
    }
    return "";
}

// How many vertices a traced shape of so many corners may take: a few more than its
// corners where the pixels' steps meet a corner; in a JPEG, a few more for each stretch
// where its blocks fray the edge by more than the precision, as they do along a border
// between two colours about ΔE 20 apart. The boundary itself has hundreds of corners.
int vertexAllowance(int corners, Look look)
{
    return look == Look::Jpeg ? 4 * corners + 20 : corners * 8 / 5 + 3;
}

Region squares(QSize picture, const QList<QRect> &rects, QPoint seed, bool eightConnected = true)
{
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const QRect &r : rects)
        painter.fillRect(r, Qt::red);
    painter.end();
    return RegionTrace::fill(image, seed, RegionTrace::DefaultTolerance, eightConnected);
}

// The pairs of countries that a border line of the flat map parts, by the pixels on
// either side of it along rows and columns; pairs that meet there at a few pixels only
// (where three countries meet) are left out.
std::vector<std::pair<int, int>> neighbours(const Map &map)
{
    std::map<std::pair<int, int>, int> seen;
    const auto countryOf = [&](QPoint p) {
        const QRgb rgb = map.flat.pixel(p);
        for (int i = 0; i < int(map.colours.size()); ++i)
            if (map.colours[i].rgb() == rgb)
                return i;
        return -1;
    };
    for (int y = 1; y + 1 < MapPicture.height(); ++y)
        for (int x = 1; x + 1 < MapPicture.width(); ++x) {
            if (map.flat.pixel(x, y) != qRgb(0, 0, 0))
                continue;
            for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
                const int a = countryOf(QPoint(x, y) - step), b = countryOf(QPoint(x, y) + step);
                if (a >= 0 && b >= 0 && a != b)
                    ++seen[{std::min(a, b), std::max(a, b)}];
            }
        }
    std::vector<std::pair<int, int>> pairs;
    for (const auto &[pair, count] : seen)
        if (count >= 10)
            pairs.push_back(pair);
    return pairs;
}

// A picture of a red and a blue square of 8 x 8 on white, the blue one `gap` pixels right
// of the red or, diagonally, below and right of it, the pixels between black.
QImage twoSquares(int gap, bool diagonal)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(2, 2, 8, 8), Qt::red);
    if (diagonal) {
        for (int i = 0; i < gap; ++i)
            painter.fillRect(QRect(10 + i, 10 + i, 1, 1), Qt::black);
        painter.fillRect(QRect(10 + gap, 10 + gap, 8, 8), Qt::blue);
    } else {
        painter.fillRect(QRect(10, 2, gap, 8), Qt::black);
        painter.fillRect(QRect(10 + gap, 2, 8, 8), Qt::blue);
    }
    return picture;
}

} // namespace

Q_DECLARE_METATYPE(Look)

class tst_RegionTrace : public QObject
{
    Q_OBJECT

private slots:
    // Each shape traced at the defaults covers its true outer shape closely, in about as
    // many vertices as it has corners, and never crosses itself.
    void shapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Look>("look");
        for (const char *name : {"star", "ring", "C", "comb"})
            for (const Look look : {Look::Flat, Look::Antialiased, Look::Jpeg})
                QTest::addRow("%s, %s", name, lookName(look)) << QString::fromLatin1(name) << look;
    }
    void shapes()
    {
        QFETCH(QString, name);
        QFETCH(Look, look);
        const Shape s = shape(name);
        const QImage picture = shapePicture(s, look);
        QVERIFY(!picture.isNull());

        const Region region = RegionTrace::fill(picture, s.click, RegionTrace::DefaultTolerance);
        const QPolygon polygon = RegionTrace::outline(region, RegionTrace::DefaultPrecision);
        const double iou = intersectionOverUnion(rasterised(ShapePicture, polygon),
                                                 rasterised(ShapePicture, s.outer));
        qInfo("%s: IoU %.4f, %d vertices (%d corners)", qPrintable(name), iou, int(polygon.size()),
              s.corners);
        QVERIFY2(iou >= 0.97, qPrintable(QString::number(iou)));
        QCOMPARE(selfIntersection(polygon), QString());
        if (s.corners > 0) {
            QVERIFY(polygon.size() >= s.corners);
            QVERIFY2(polygon.size() <= vertexAllowance(s.corners, look),
                     qPrintable(QString::number(polygon.size())));
        } else {
            // A circle of radius 360 within 2 pixels takes some 30 chords; a JPEG's frayed
            // edge more.
            QVERIFY2(polygon.size() <= (look == Look::Jpeg ? 80 : 40),
                     qPrintable(QString::number(polygon.size())));
        }
    }

    void mapCountries_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("country");
        for (const Look look : {Look::Flat, Look::Antialiased, Look::Jpeg})
            for (int i = 0; i < MapRegions; ++i)
                QTest::addRow("%s, country %d", lookName(look), i) << look << i;
    }
    void mapCountries()
    {
        QFETCH(Look, look);
        QFETCH(int, country);
        const Map &map = theMap();
        const QImage &picture = look == Look::Flat ? map.flat
                : look == Look::Antialiased        ? map.antialiased
                                                   : map.jpeg;
        QVERIFY(!picture.isNull());

        const Region region
                = RegionTrace::fill(picture, map.capitals[country], RegionTrace::DefaultTolerance);
        const QPolygon polygon = RegionTrace::outline(region, RegionTrace::DefaultPrecision);
        const double iou = intersectionOverUnion(rasterised(MapPicture, polygon),
                                                 countryPixels(map, country));
        const int corners = cellCorners(map.cells[country]);
        qInfo("country %d: IoU %.4f, %d vertices (%d corners)", country, iou, int(polygon.size()),
              corners);
        QVERIFY2(iou >= 0.97, qPrintable(QString::number(iou)));
        QCOMPARE(selfIntersection(polygon), QString());
        QVERIFY(polygon.size() >= 3);
        QVERIFY2(polygon.size() <= vertexAllowance(corners, look),
                 qPrintable(QString::number(polygon.size())));
    }

    // A Filler answers each tolerance as a fill of its own does, whatever tolerances it
    // was asked before: higher ones taken on from where it stopped, lower ones from the
    // levels it knows, on pictures of many colours with and without joining at corners.
    void fillerAnswersAsFill_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("eight");
        for (const bool eight : {false, true}) {
            const char *join = eight ? "joining at corners" : "not joining at corners";
            QTest::addRow("the map as JPEG, %s", join) << QStringLiteral("map") << eight;
            QTest::addRow("the star as JPEG, %s", join) << QStringLiteral("star") << eight;
            QTest::addRow("grey noise, %s", join) << QStringLiteral("noise") << eight;
        }
    }
    void fillerAnswersAsFill()
    {
        QFETCH(QString, picture);
        QFETCH(bool, eight);
        QImage image;
        QPoint seed;
        if (picture == QLatin1String("map")) {
            image = theMap().jpeg;
            seed = theMap().capitals[3];
        } else if (picture == QLatin1String("star")) {
            const Shape s = shape(picture);
            image = shapePicture(s, Look::Jpeg);
            seed = s.click;
        } else {
            std::mt19937 random(7);
            image = QImage(120, 90, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int grey = 60 + int(random() % 140);
                    image.setPixel(x, y, qRgb(grey, grey, grey));
                }
            seed = QPoint(60, 45);
        }
        RegionTrace::Filler filler(image, seed, eight);
        for (const int tolerance : {25, 26, 25, 10, 0, 11, 40, 39, 60, 100, 5, 99, 25}) {
            const Region expected = RegionTrace::fill(image, seed, tolerance, eight);
            const Region region = filler.region(tolerance);
            QCOMPARE(region.bounds, expected.bounds);
            QVERIFY2(region.mask == expected.mask, qPrintable(QString::number(tolerance)));
        }
    }

    // Two regions a gap apart along a row or a diagonal join when at most JoinGap pixels
    // lie between them, those pixels taken in, into one region of one outline; farther
    // apart, or when either is empty, they do not.
    void joinedAcrossAGap_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("diagonal");
        QTest::addColumn<bool>("eight");
        for (const bool eight : {false, true})
            for (const bool diagonal : {false, true})
                for (int gap = 0; gap <= RegionTrace::JoinGap + 1; ++gap)
                    QTest::addRow("%d apart%s, %s", gap, diagonal ? " diagonally" : "",
                                  eight ? "joining at corners" : "not joining at corners")
                            << gap << diagonal << eight;
    }
    void joinedAcrossAGap()
    {
        QFETCH(int, gap);
        QFETCH(bool, diagonal);
        QFETCH(bool, eight);
        const QImage picture = twoSquares(gap, diagonal);
        const Region a = RegionTrace::fill(picture, QPoint(3, 3), 10, eight);
        const QPoint other = diagonal ? QPoint(11 + gap, 11 + gap) : QPoint(11 + gap, 3);
        const Region b = RegionTrace::fill(picture, other, 10, eight);
        QCOMPARE(a.pixelCount(), 64);
        QCOMPARE(b.pixelCount(), 64);
        const Region both = RegionTrace::joined(a, b, eight);
        QCOMPARE(RegionTrace::joined(b, a, eight).mask, both.mask);
        QVERIFY(RegionTrace::joined(a, Region(), eight).isEmpty());
        if (gap > RegionTrace::JoinGap) {
            QVERIFY(both.isEmpty());
            return;
        }
        QVERIFY(!both.isEmpty());
        QVERIFY(RegionTrace::touches(both, both, eight));
        // Every pixel between them is taken; along a row nothing else.
        for (int i = 0; i < gap; ++i)
            QVERIFY(both.contains(diagonal ? QPoint(10 + i, 10 + i) : QPoint(10 + i, 5)));
        const QPolygon polygon = RegionTrace::outline(both, 0);
        QCOMPARE(selfIntersection(polygon), QString());
        const QImage inside = rasterised(picture.size(), polygon);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (both.contains(QPoint(x, y)))
                    QVERIFY2(inside.constScanLine(y)[x],
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        if (!diagonal) {
            QCOMPARE(both.pixelCount(), 128 + 8 * gap);
            QCOMPARE(RegionTrace::outline(both, RegionTrace::DefaultPrecision),
                     QPolygon({QPoint(2, 2), QPoint(18 + gap, 2), QPoint(18 + gap, 10),
                               QPoint(2, 10)}));
        }
    }

    // Two countries on either side of a border line are joined across it into one outline
    // around both, as drawn flat, antialiased and saved as JPEG: every pair of neighbours
    // on the map, at the defaults.
    void joinedNeighbours_data()
    {
        QTest::addColumn<Look>("look");
        for (const Look look : {Look::Flat, Look::Antialiased, Look::Jpeg})
            QTest::addRow("%s", lookName(look)) << look;
    }
    void joinedNeighbours()
    {
        QFETCH(Look, look);
        const Map &map = theMap();
        const QImage &picture = look == Look::Flat ? map.flat
                : look == Look::Antialiased        ? map.antialiased
                                                   : map.jpeg;
        std::vector<Region> countries;
        for (const QPoint capital : map.capitals)
            countries.push_back(RegionTrace::fill(picture, capital, RegionTrace::DefaultTolerance));
        const auto pairs = neighbours(map);
        QVERIFY(pairs.size() >= 60);
        int widest = 0;
        for (const auto &[i, j] : pairs) {
            int needs = 0;
            while (needs <= 8
                   && RegionTrace::joined(countries[i], countries[j], false, needs).isEmpty())
                ++needs;
            widest = std::max(widest, needs);
            const Region both = RegionTrace::joined(countries[i], countries[j]);
            QVERIFY2(!both.isEmpty(), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
            const QPolygon polygon = RegionTrace::outline(both, RegionTrace::DefaultPrecision);
            QCOMPARE(selfIntersection(polygon), QString());
            QImage truth = countryPixels(map, i);
            const QImage second = countryPixels(map, j);
            for (int y = 0; y < truth.height(); ++y)
                for (int x = 0; x < truth.width(); ++x)
                    truth.scanLine(y)[x] |= second.constScanLine(y)[x];
            const double iou = intersectionOverUnion(rasterised(MapPicture, polygon), truth);
            QVERIFY2(iou >= 0.97,
                     qPrintable(QStringLiteral("%1 and %2: IoU %3").arg(i).arg(j).arg(iou)));
        }
        qInfo("%d pairs of neighbours, joined across at most %d pixels", int(pairs.size()), widest);
    }

    // Vertices lie on the pixels' corners, so that a region along the picture's edge
    // follows the edge and a small one keeps its size.
    void cornersOfPixels_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<QPoint>("seed");
        QTest::addColumn<double>("precision");
        QTest::addColumn<QPolygon>("expected");
        const double standard = RegionTrace::DefaultPrecision;
        QTest::newRow("10 x 10 at the top left corner")
                << QList<QRect> {QRect(0, 0, 10, 10)} << QPoint(3, 3) << standard
                << QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)});
        QTest::newRow("one pixel, within half a pixel")
                << QList<QRect> {QRect(5, 7, 1, 1)} << QPoint(5, 7) << 0.5
                << QPolygon({QPoint(5, 7), QPoint(6, 7), QPoint(6, 8), QPoint(5, 8)});
        QTest::newRow("one pixel, within a pixel: three corners")
                << QList<QRect> {QRect(5, 7, 1, 1)} << QPoint(5, 7) << 1.0
                << QPolygon({QPoint(5, 7), QPoint(6, 7), QPoint(6, 8)});
        QTest::newRow("along the bottom right edge")
                << QList<QRect> {QRect(30, 20, 10, 20)} << QPoint(39, 39) << standard
                << QPolygon({QPoint(30, 20), QPoint(40, 20), QPoint(40, 40), QPoint(30, 40)});
        QTest::newRow("an L") << QList<QRect> {QRect(2, 2, 4, 20), QRect(2, 18, 20, 4)}
                              << QPoint(3, 3) << standard
                              << QPolygon({QPoint(2, 2), QPoint(6, 2), QPoint(6, 18),
                                           QPoint(22, 18), QPoint(22, 22), QPoint(2, 22)});
        QTest::newRow("white all round the square: the picture's frame")
                << QList<QRect> {QRect(10, 10, 5, 5)} << QPoint(0, 0) << standard
                << QPolygon({QPoint(0, 0), QPoint(40, 0), QPoint(40, 40), QPoint(0, 40)});
    }
    void cornersOfPixels()
    {
        QFETCH(QList<QRect>, rects);
        QFETCH(QPoint, seed);
        QFETCH(double, precision);
        QFETCH(QPolygon, expected);
        const Region region = squares(QSize(40, 40), rects, seed);
        QCOMPARE(RegionTrace::outline(region, precision), expected);
        QCOMPARE(RegionTrace::outline(region, precision, 100), expected);
    }

    // Pixels meeting only at a corner are one region when eight-connected, two when
    // four-connected; an outline across such a corner still never touches itself.
    void connectedness_data()
    {
        QTest::addColumn<bool>("eight");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("eight-connected") << true << 32 << QRect(2, 2, 8, 8);
        QTest::newRow("four-connected") << false << 16 << QRect(2, 2, 4, 4);
    }
    void connectedness()
    {
        QFETCH(bool, eight);
        QFETCH(int, pixels);
        QFETCH(QRect, bounds);
        const Region region = squares(QSize(20, 20), {QRect(2, 2, 4, 4), QRect(6, 6, 4, 4)},
                                      QPoint(3, 3), eight);
        QCOMPARE(region.bounds, bounds);
        QCOMPARE(region.pixelCount(), qsizetype(pixels));
        const QPolygon polygon = RegionTrace::outline(region, 0);
        QCOMPARE(selfIntersection(polygon), QString());
        // The region's pixels inside, and besides them only the pixel that joins the squares.
        const QImage inside = rasterised(QSize(20, 20), polygon);
        int others = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool in = inside.constScanLine(y)[x];
                QVERIFY2(in || !region.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                others += in && !region.contains(QPoint(x, y));
            }
        QCOMPARE(others, eight ? 1 : 0);
    }

    // Whatever the region, its outline at the finest precision holds every pixel of its
    // largest part and is simple: random blots full of holes, spurs and corners that
    // meet, on a picture of two colours.
    void blots_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("eight");
        for (const bool eight : {false, true})
            for (const int percent : {45, 55, 62})
                for (int seed = 1; seed <= 4; ++seed)
                    QTest::addRow("%s, %d%% dark, seed %d", eight ? "corners" : "sides", percent,
                                  seed)
                            << seed << percent << eight;
    }
    void blots()
    {
        QFETCH(int, seed);
        QFETCH(int, percent);
        QFETCH(bool, eight);
        std::mt19937 random(seed);
        QImage picture(60, 50, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 int(random() % 100) < percent ? qRgb(20, 20, 20)
                                                               : qRgb(240, 240, 240));
        picture.setPixel(30, 25, qRgb(20, 20, 20));
        const Region region
                = RegionTrace::fill(picture, QPoint(30, 25), RegionTrace::DefaultTolerance, eight);
        for (const double precision : {0.0, 0.5, 1.0, 3.0}) {
            const QPolygon polygon = RegionTrace::outline(region, precision);
            QVERIFY(polygon.size() >= 3);
            QVERIFY2(selfIntersection(polygon).isEmpty(), qPrintable(selfIntersection(polygon)));
            if (precision == 0.0) {
                const QImage inside = rasterised(picture.size(), polygon);
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if (region.contains(QPoint(x, y)))
                            QVERIFY2(inside.constScanLine(y)[x],
                                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // At most the number of vertices asked for, at least three, and simple; as many as
    // the precision needs when the limit is wider.
    void vertexLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        for (const char *name : {"star", "ring", "comb"})
            for (const int limit : {1, 3, 4, 5, 7, 10, 16, 40, 79, 500})
                QTest::addRow("%s, at most %d", name, limit) << QString::fromLatin1(name) << limit;
    }
    void vertexLimit()
    {
        QFETCH(QString, name);
        QFETCH(int, limit);
        const Shape s = shape(name);
        const Region region = RegionTrace::fill(shapePicture(s, Look::Flat), s.click,
                                                RegionTrace::DefaultTolerance);
        const QPolygon free = RegionTrace::outline(region, RegionTrace::DefaultPrecision);
        const QPolygon polygon = RegionTrace::outline(region, RegionTrace::DefaultPrecision, limit);
        QVERIFY(polygon.size() >= 3);
        QVERIFY(polygon.size() <= qMax(limit, 3));
        QCOMPARE(selfIntersection(polygon), QString());
        if (limit >= free.size())
            QCOMPARE(polygon, free);
        // The star's ten points are its ten farthest from any chord: with ten, it is whole.
        if (name == QLatin1String("star") && limit == 10)
            QVERIFY(intersectionOverUnion(rasterised(ShapePicture, polygon),
                                          rasterised(ShapePicture, s.outer))
                    >= 0.97);
    }

    // Holes are not the region's boundary: the ring's outline holds its hole.
    void holesIgnored()
    {
        const Shape ring = shape(QStringLiteral("ring"));
        const Region region = RegionTrace::fill(shapePicture(ring, Look::Flat), ring.click,
                                                RegionTrace::DefaultTolerance);
        const QPoint centre(210 * Scale, 210 * Scale);
        QVERIFY(!region.contains(centre));
        const QPolygon polygon = RegionTrace::outline(region, RegionTrace::DefaultPrecision);
        QVERIFY(polygon.containsPoint(centre, Qt::OddEvenFill));
        QVERIFY(polygon.containsPoint(centre - QPoint(0, 70 * Scale), Qt::OddEvenFill));
    }

    // The tolerance: 0 takes the seed's colour alone, 100 the whole picture; in between
    // the ΔE taken grows with the tolerance.
    void tolerance_data()
    {
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("columns");
        // A picture of 64 columns, each a step lighter than the one before, clicked in column 0.
        QTest::newRow("0: the seed's colour only") << 0 << 1;
        QTest::newRow("10: ΔE 2.6, three columns and two more along the edge") << 10 << 5;
        QTest::newRow("25: ΔE 16, eleven and two") << 25 << 13;
        QTest::newRow("100: everything") << 100 << 64;
    }
    void tolerance()
    {
        QFETCH(int, tolerance);
        QFETCH(int, columns);
        QImage picture(64, 8, QImage::Format_RGB32);
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 8; ++y)
                picture.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
        const Region region = RegionTrace::fill(picture, QPoint(0, 3), tolerance);
        QCOMPARE(region.bounds, QRect(0, 0, columns, 8));
        QCOMPARE(region.pixelCount(), qsizetype(columns * 8));
        QVERIFY(RegionTrace::colourDistanceFor(tolerance)
                >= RegionTrace::colourDistanceFor(tolerance - 1));
    }

    // Beside the region, pixels between its colour and the next join it, two deep; the
    // next pixel of that colour does not, so that the region never spreads through such
    // colours.
    void edgePixels_data()
    {
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("columns");
        QTest::newRow("the default: two columns of the paler colour")
                << RegionTrace::DefaultTolerance << 12;
        QTest::newRow("0: exactly the seed's colour") << 0 << 10;
        QTest::newRow("40: the paler colour is taken") << 40 << 20;
    }
    void edgePixels()
    {
        QFETCH(int, tolerance);
        QFETCH(int, columns);
        // ΔE 27 apart, between the default's reach (16) and twice that.
        QImage picture(20, 6, QImage::Format_RGB32);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 6; ++y)
                picture.setPixel(x, y, x < 10 ? qRgb(200, 60, 60) : qRgb(200, 110, 110));
        const Region region = RegionTrace::fill(picture, QPoint(2, 2), tolerance);
        QCOMPARE(region.bounds, QRect(0, 0, columns, 6));
        QCOMPARE(region.pixelCount(), qsizetype(columns * 6));
    }

    // Nothing is taken outside the picture or from no picture, and nothing outlined.
    void nothingTaken_data()
    {
        QTest::addColumn<QPoint>("seed");
        QTest::addColumn<bool>("nullPicture");
        QTest::newRow("left of the picture") << QPoint(-1, 5) << false;
        QTest::newRow("below it") << QPoint(5, 20) << false;
        QTest::newRow("past its right edge") << QPoint(30, 0) << false;
        QTest::newRow("no picture") << QPoint(0, 0) << true;
    }
    void nothingTaken()
    {
        QFETCH(QPoint, seed);
        QFETCH(bool, nullPicture);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::green);
        const Region region = RegionTrace::fill(nullPicture ? QImage() : picture, seed, 50);
        QVERIFY(region.isEmpty());
        QVERIFY(region.bounds.isEmpty());
        QVERIFY(!region.contains(QPoint(0, 0)));
        QCOMPARE(RegionTrace::outline(region, 1), QPolygon());
        QCOMPARE(RegionTrace::outline(region, 1, 5), QPolygon());
    }

    // A region whose mask does not match its bounds holds nothing, rather than being read
    // past its end.
    void mismatchedMask()
    {
        Region region;
        region.bounds = QRect(0, 0, 40, 40);
        region.mask = QImage(5, 5, QImage::Format_Grayscale8);
        region.mask.fill(255);
        QVERIFY(region.isEmpty());
        QVERIFY(!region.contains(QPoint(30, 30)));
        QCOMPARE(RegionTrace::outline(region, 1), QPolygon());
        QCOMPARE(RegionTrace::united(region, Region()).isEmpty(), true);
        region.mask = QImage(40, 40, QImage::Format_RGB32);
        QVERIFY(region.isEmpty());
    }

    // The pixels a picture is stored in do not change what is taken: the same picture in
    // each format Kelvra's pictures come in gives the same region.
    void pictureFormats_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("ARGB32") << QImage::Format_ARGB32;
        QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("indexed") << QImage::Format_Indexed8;
        QTest::newRow("RGB888") << QImage::Format_RGB888;
        QTest::newRow("RGBA64") << QImage::Format_RGBA64;
    }
    void pictureFormats()
    {
        QFETCH(QImage::Format, format);
        const Shape c = shape(QStringLiteral("C"));
        const QImage picture = shapePicture(c, Look::Flat);
        const Region expected = RegionTrace::fill(picture, c.click, 10);
        const Region region = RegionTrace::fill(picture.convertToFormat(format), c.click, 10);
        QCOMPARE(region.bounds, expected.bounds);
        QCOMPARE(region.mask, expected.mask);
    }

    // Transparent pixels count as they show over white, whatever colour they keep.
    void transparency()
    {
        QImage picture(20, 10, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                if (x >= 10)
                    picture.setPixel(x, y,
                                     qRgba(x * 12, 0, 255, 0)); // transparent, of many colours
        for (int y = 0; y < 10; ++y)
            picture.setPixel(5, y, qRgb(255, 255, 255)); // opaque white
        picture.setPixel(2, 2, qRgba(0, 0, 0, 255)); // opaque black
        const Region region = RegionTrace::fill(picture, QPoint(15, 5), 0);
        QCOMPARE(region.bounds, picture.rect());
        QCOMPARE(region.pixelCount(), qsizetype(199));
        QVERIFY(!region.contains(QPoint(2, 2)));
    }

    // Two regions taken together, and whether they make one.
    void unitedRegions_data()
    {
        QTest::addColumn<QRect>("second");
        QTest::addColumn<bool>("touchingFour");
        QTest::addColumn<bool>("touchingEight");
        QTest::addColumn<QRect>("outlined");
        QTest::newRow("side by side") << QRect(10, 2, 6, 6) << true << true << QRect(2, 2, 14, 8);
        QTest::newRow("meeting at a corner: one outline across it")
                << QRect(10, 10, 6, 6) << false << true << QRect(2, 2, 14, 14);
        QTest::newRow("a pixel apart: the larger part")
                << QRect(11, 2, 6, 6) << false << false << QRect(2, 2, 8, 8);
    }
    void unitedRegions()
    {
        QFETCH(QRect, second);
        QFETCH(bool, touchingFour);
        QFETCH(bool, touchingEight);
        QFETCH(QRect, outlined);
        const QList<QRect> rects {QRect(2, 2, 8, 8), second};
        QImage picture(30, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.fillRect(rects[0], Qt::red);
        painter.fillRect(rects[1], Qt::blue);
        painter.end();
        const Region a = RegionTrace::fill(picture, QPoint(3, 3), 10);
        const Region b = RegionTrace::fill(picture, second.center(), 10);
        QCOMPARE(RegionTrace::touches(a, b), touchingFour);
        QCOMPARE(RegionTrace::touches(b, a), touchingFour);
        QCOMPARE(RegionTrace::touches(a, b, true), touchingEight);
        QCOMPARE(RegionTrace::touches(b, a, true), touchingEight);
        QVERIFY(!RegionTrace::touches(a, Region()));
        const Region both = RegionTrace::united(a, b);
        QCOMPARE(both.pixelCount(), a.pixelCount() + b.pixelCount());
        QVERIFY(both.contains(QPoint(3, 3)) && both.contains(second.center()));
        QCOMPARE(RegionTrace::united(a, Region()).mask, a.mask);
        const QPolygon polygon = RegionTrace::outline(both, RegionTrace::DefaultPrecision);
        QCOMPARE(polygon.boundingRect().adjusted(0, 0, -1, -1), outlined);
        QCOMPARE(selfIntersection(polygon), QString());
    }
};

QTEST_GUILESS_MAIN(tst_RegionTrace)
#include "tst_regiontrace.moc"
