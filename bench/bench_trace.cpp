#include "model/regiontrace.h"
#include "support/countrymap.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <limits>

// Tracing an area on a 6000 x 4000 map of twelve countries with borders of one black
// pixel, drawn flat and saved as JPEG of quality 60: the fill of the largest country (some
// millions of pixels), its outline at each precision and vertex limit (what a change of
// the precision costs), the whole click, a step of the tolerance up and down from the
// click's fill, and two neighbours joined across their border as Shift+click joins them. The same
// for the sea around the map drawn smaller (some 13 million pixels).
class bench_Trace : public QObject
{
    Q_OBJECT

private:
    static constexpr int Countries = 12;
    const QSize size {6000, 4000};
    QImage flat, jpeg, sea, seaJpeg;
    std::vector<QPoint> capitals;
    int largest = 0;
    int neighbour = 0;
    const QPoint inTheSea {5500, 3500};

    // 0 flat, 1 JPEG, 2 the sea flat, 3 the sea as JPEG.
    const QImage &picture(int look) const
    {
        const QImage *pictures[] = {&flat, &jpeg, &sea, &seaJpeg};
        return *pictures[look];
    }
    QPoint seedOf(int look) const { return look >= 2 ? inTheSea : capitals[largest]; }

    static QImage asJpeg(const QImage &picture)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "JPEG", 60))
            return {};
        return QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
    }

    static void addLooks(bool withTheSea = false)
    {
        QTest::addColumn<int>("look");
        QTest::newRow("flat") << 0;
        QTest::newRow("JPEG 60") << 1;
        if (withTheSea) {
            QTest::newRow("the sea, flat") << 2;
            QTest::newRow("the sea, JPEG 60") << 3;
        }
    }

private slots:
    void initTestCase()
    {
        capitals = CountryMap::capitals(6000, Countries, size, 200, 1200);
        const std::vector<QPolygonF> cells = CountryMap::cells(capitals, size);
        flat = QImage(size, QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < Countries; ++i) {
            painter.setBrush(QColor::fromHsv(i * 360 / Countries, 120, 230));
            painter.drawPolygon(cells[size_t(i)]);
        }
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF &cell : cells)
            painter.drawPolygon(cell);
        painter.end();

        jpeg = asJpeg(flat);
        QVERIFY(!jpeg.isNull());
        sea = QImage(size, QImage::Format_RGB32);
        sea.fill(QColor(150, 190, 230));
        painter.begin(&sea);
        painter.drawImage(QRect(0, 0, 4000, 2700), flat);
        painter.end();
        seaJpeg = asJpeg(sea);
        QVERIFY(!seaJpeg.isNull());

        qsizetype most = 0;
        for (int i = 0; i < Countries; ++i) {
            const qsizetype pixels
                    = RegionTrace::fill(flat, capitals[i], RegionTrace::DefaultTolerance)
                              .pixelCount();
            if (pixels > most) {
                most = pixels;
                largest = i;
            }
        }
        const RegionTrace::Region region
                = RegionTrace::fill(flat, capitals[largest], RegionTrace::DefaultTolerance);
        for (int i = 0, nearest = std::numeric_limits<int>::max(); i < Countries; ++i) {
            const int distance = (capitals[i] - capitals[largest]).manhattanLength();
            if (i != largest && distance < nearest) {
                nearest = distance;
                neighbour = i;
            }
        }
        qInfo("the largest country: %lld pixels in %d x %d", qlonglong(most), region.bounds.width(),
              region.bounds.height());
    }

    void fill_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("tolerance");
        for (const int tolerance : {RegionTrace::DefaultTolerance, 10, 50}) {
            QTest::addRow("flat, tolerance %d", tolerance) << 0 << tolerance;
            QTest::addRow("JPEG 60, tolerance %d", tolerance) << 1 << tolerance;
        }
        QTest::addRow("the sea, flat, tolerance %d", RegionTrace::DefaultTolerance)
                << 2 << RegionTrace::DefaultTolerance;
        QTest::addRow("the sea, JPEG 60, tolerance %d", RegionTrace::DefaultTolerance)
                << 3 << RegionTrace::DefaultTolerance;
    }
    void fill()
    {
        QFETCH(int, look);
        QFETCH(int, tolerance);
        RegionTrace::Region region;
        QBENCHMARK
        {
            region = RegionTrace::fill(picture(look), seedOf(look), tolerance);
        }
        QVERIFY(!region.isEmpty());
    }

    void outline_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<double>("precision");
        QTest::addColumn<int>("limit");
        for (const int look : {0, 1, 2}) {
            const char *name = look == 2 ? "the sea" : look ? "JPEG 60" : "flat";
            for (const double precision : {0.5, RegionTrace::DefaultPrecision, 20.0})
                QTest::addRow("%s, within %g", name, precision) << look << precision << 0;
            QTest::addRow("%s, at most 100 vertices", name) << look << 0.5 << 100;
        }
    }
    void outline()
    {
        QFETCH(int, look);
        QFETCH(double, precision);
        QFETCH(int, limit);
        const RegionTrace::Region region
                = RegionTrace::fill(picture(look), seedOf(look), RegionTrace::DefaultTolerance);
        QPolygon polygon;
        QBENCHMARK
        {
            polygon = RegionTrace::outline(region, precision, limit);
        }
        static QSet<QByteArray> told;
        if (!told.contains(QTest::currentDataTag())) {
            told.insert(QTest::currentDataTag());
            qInfo("%d vertices", int(polygon.size()));
        }
        QVERIFY(polygon.size() >= 3);
    }

    // A click: the fill and the outline at the defaults.
    void click_data() { addLooks(true); }
    void click()
    {
        QFETCH(int, look);
        QPolygon polygon;
        QBENCHMARK
        {
            RegionTrace::Filler filler(picture(look), seedOf(look));
            polygon = RegionTrace::outline(filler.region(RegionTrace::DefaultTolerance),
                                           RegionTrace::DefaultPrecision);
        }
        QVERIFY(polygon.size() >= 3);
    }

    // A step of the tolerance from a click's fill, the region alone: up one (taken on from
    // where the click's fill stopped), then down one (read from the levels known). Medians
    // of 15 rounds, each from a click of its own.
    void toleranceStep_data() { addLooks(true); }
    void toleranceStep()
    {
        QFETCH(int, look);
        std::vector<double> up, down;
        for (int round = 0; round < 15; ++round) {
            RegionTrace::Filler filler(picture(look), seedOf(look));
            QVERIFY(!filler.region(RegionTrace::DefaultTolerance).isEmpty());
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!filler.region(RegionTrace::DefaultTolerance + 1).isEmpty());
            up.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.restart();
            QVERIFY(!filler.region(RegionTrace::DefaultTolerance).isEmpty());
            down.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(up.begin(), up.end());
        std::sort(down.begin(), down.end());
        qInfo("up %.2f ms, down %.2f ms (medians)", up[up.size() / 2], down[down.size() / 2]);
    }

    // Shift+click on the nearest country: its fill, joined to the first across the border
    // line between them, and the outline of both.
    void shiftClick_data() { addLooks(); }
    void shiftClick()
    {
        QFETCH(int, look);
        const RegionTrace::Region region = RegionTrace::fill(picture(look), capitals[largest],
                                                             RegionTrace::DefaultTolerance);
        QPolygon polygon;
        RegionTrace::Region both;
        QBENCHMARK
        {
            RegionTrace::Filler other(picture(look), capitals[neighbour]);
            both = RegionTrace::joined(region, other.region(RegionTrace::DefaultTolerance));
            polygon = RegionTrace::outline(both, RegionTrace::DefaultPrecision);
        }
        QVERIFY(!both.isEmpty());
        QVERIFY(polygon.size() >= 3);
    }
};

QTEST_GUILESS_MAIN(bench_Trace)
#include "bench_trace.moc"
