#include "model/snapping.h"
#include "support/mapfixtures.h"

#include <QTest>

#include <cmath>

namespace {

// A 300 x 200 picture with a rectangle, a circle and a triangle whose vertices lie off
// the grid of 10, so that every snap tells which target drew the point.
const QSize Picture(300, 200);

QList<MapArea> areas()
{
    using MapFixtures::area;
    return {area(Shape::Rectangle, QStringLiteral("53, 47, 121, 93"), QStringLiteral("r.htm")),
            area(Shape::Circle, QStringLiteral("203, 104, 31"), QStringLiteral("c.htm")),
            // A level edge, a slanted one (x + y = 220) and the upright one that closes it.
            area(Shape::Polygon, QStringLiteral("30, 130, 90, 130, 30, 190"),
                 QStringLiteral("p.htm"))};
}

} // namespace

class tst_Snapping : public QObject
{
    Q_OBJECT

private slots:
    void snapped_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("toGrid");
        QTest::addColumn<int>("gridSize");
        QTest::addColumn<bool>("toAreas");
        QTest::addColumn<int>("ignored");
        QTest::addColumn<QPointF>("expected");

        const QPointF loose(57.3, 61.8);
        QTest::newRow("nothing on: the point itself")
                << loose << 1.0 << false << 10 << false << -1 << loose;

        // The grid: each coordinate to its nearest line, at any zoom.
        for (const double zoom : {1.0 / 8, 1.0, 8.0})
            QTest::addRow("grid 10 at zoom %g", zoom)
                    << loose << zoom << true << 10 << false << -1 << QPointF(60, 60);
        QTest::newRow("grid 25") << loose << 1.0 << true << 25 << false << -1 << QPointF(50, 50);
        QTest::newRow("grid: halfway goes to the even line")
                << QPointF(15, 25) << 1.0 << true << 10 << false << -1 << QPointF(20, 20);
        QTest::newRow("grid: beyond the picture lands on its edge")
                << QPointF(305, 210) << 1.0 << true << 40 << false << -1 << QPointF(300, 200);
        QTest::newRow("grid below the smallest counts as 2")
                << loose << 1.0 << true << 1 << false << -1 << QPointF(58, 62);

        // Vertices and edges: the reach is 6 screen pixels, so it shrinks as the zoom grows.
        QTest::newRow("zoom 1: a corner 5 pixels away")
                << QPointF(57, 50) << 1.0 << false << 10 << true << -1 << QPointF(53, 47);
        QTest::newRow("zoom 2: the corner out of reach, the side 3 pixels away")
                << QPointF(57, 50) << 2.0 << false << 10 << true << -1 << QPointF(57, 47);
        QTest::newRow("zoom 4: nothing within 1.5 pixels")
                << QPointF(57, 50) << 4.0 << false << 10 << true << -1 << QPointF(57, 50);
        QTest::newRow("zoom 8: a corner under the pointer's screen pixel")
                << QPointF(53.5, 47.5) << 8.0 << false << 10 << true << -1 << QPointF(53, 47);
        QTest::newRow("zoom 8: a side 0.6 pixels away")
                << QPointF(53.8, 47.6) << 8.0 << false << 10 << true << -1 << QPointF(53.8, 47);
        QTest::newRow("zoom 1: 13 pixels from the nearest side is free")
                << QPointF(70, 60) << 1.0 << false << 10 << true << -1 << QPointF(70, 60);
        QTest::newRow("zoom 1/4: a corner 21 pixels away")
                << QPointF(70, 60) << 0.25 << false << 10 << true << -1 << QPointF(53, 47);
        QTest::newRow("the area being moved is no target")
                << QPointF(57, 50) << 1.0 << false << 10 << true << 0 << QPointF(57, 50);
        QTest::newRow("a circle's round")
                << QPointF(236, 104) << 1.0 << false << 10 << true << -1 << QPointF(234, 104);
        QTest::newRow("a circle's centre")
                << QPointF(205, 101) << 1.0 << true << 10 << true << -1 << QPointF(203, 104);
        QTest::newRow("a polygon's vertex")
                << QPointF(88, 133) << 1.0 << false << 10 << true << -1 << QPointF(90, 130);
        QTest::newRow("a polygon's slanted edge, grid or not")
                << QPointF(64, 160) << 1.0 << true << 10 << true << -1 << QPointF(62, 158);
        QTest::newRow("the edge that closes a polygon")
                << QPointF(33, 163) << 1.0 << false << 10 << true << -1 << QPointF(30, 163);
        QTest::newRow("the picture's border")
                << QPointF(3, 20.4) << 1.0 << false << 10 << true << -1 << QPointF(0, 20.4);
        QTest::newRow("the picture's corner")
                << QPointF(297, 197) << 1.0 << false << 10 << true << -1 << QPointF(300, 200);

        // Both: a vertex or an edge in reach wins over the grid; along a level or upright
        // edge the grid still places the other coordinate, on the edge.
        QTest::newRow("both: a corner before the grid")
                << QPointF(55, 49) << 1.0 << true << 10 << true << -1 << QPointF(53, 47);
        QTest::newRow("both: along a side to its grid line")
                << QPointF(88.4, 49) << 1.0 << true << 10 << true << -1 << QPointF(90, 47);
        QTest::newRow("both: the grid line beyond the side's end stays on the side")
                << QPointF(118.5, 49) << 2.0 << true << 25 << true << -1 << QPointF(121, 47);
        QTest::newRow("both: along the picture's border")
                << QPointF(3, 103) << 1.0 << true << 10 << true << -1 << QPointF(0, 100);
        QTest::newRow("both: nothing in reach, the grid")
                << QPointF(70, 64) << 1.0 << true << 10 << true << -1 << QPointF(70, 60);
    }
    void snapped()
    {
        QFETCH(QPointF, at);
        QFETCH(double, zoom);
        QFETCH(bool, toGrid);
        QFETCH(int, gridSize);
        QFETCH(bool, toAreas);
        QFETCH(int, ignored);
        QFETCH(QPointF, expected);
        const SnapRules rules {toGrid, gridSize, toAreas};
        QCOMPARE(Snapping::snapped(at, zoom, rules, areas(), Picture, ignored), expected);
    }

    // A map as wide as Kelvra takes: a long slanted edge and a wide circle pass through
    // many of the look-up's cells, and are found anywhere along them, at every zoom.
    void wideMap_data()
    {
        QTest::addColumn<double>("along"); // how far along the edge or round, 0 to 1
        QTest::addColumn<double>("zoom");
        for (const double along : {0.0, 0.013, 0.25, 0.5, 0.618, 0.9, 1.0})
            for (const double zoom : {0.125, 1.0, 8.0})
                QTest::addRow("%g along, zoom %g", along, zoom) << along << zoom;
    }
    void wideMap()
    {
        QFETCH(double, along);
        QFETCH(double, zoom);
        const QSize picture(30000, 20000);
        using MapFixtures::area;
        const QList<MapArea> map {
                area(Shape::Polygon, QStringLiteral("100, 100, 29900, 19900, 100, 19900"),
                     QStringLiteral("p.htm")),
                area(Shape::Circle, QStringLiteral("15000, 10000, 7000"), QStringLiteral("c.htm"))};
        const SnapRules rules {false, 10, true};
        const Snapping::Targets targets(map, picture);
        // Off the slanted edge by two thirds of the reach, to its lower left.
        const QPointF from(100, 100);
        const QPointF to(29900, 19900);
        const QPointF onEdge = from + (to - from) * along;
        const QPointF across = QPointF(-19800, 29800) / std::hypot(19800.0, 29800.0);
        const QPointF offEdge = onEdge + across * (4 / zoom);
        if (along > 0 && along < 1) {
            const QPointF snapped = Snapping::snapped(offEdge, zoom, rules, targets);
            QVERIFY2(std::hypot(snapped.x() - onEdge.x(), snapped.y() - onEdge.y()) < 1e-6,
                     qPrintable(QStringLiteral("%1, %2").arg(snapped.x()).arg(snapped.y())));
        }
        // Outside the round by two thirds of the reach.
        const double angle = along * 2 * 3.14159265358979;
        const QPointF out(std::cos(angle), std::sin(angle));
        const QPointF onRound = QPointF(15000, 10000) + out * 7000;
        const QPointF snapped = Snapping::snapped(onRound + out * (4 / zoom), zoom, rules, targets);
        QVERIFY2(std::hypot(snapped.x() - onRound.x(), snapped.y() - onRound.y()) < 1e-6,
                 qPrintable(QStringLiteral("%1, %2").arg(snapped.x()).arg(snapped.y())));
        // The same points through the areas themselves.
        QCOMPARE(Snapping::snapped(onRound + out * (4 / zoom), zoom, rules, map, picture), snapped);
    }

    // Without a picture the grid holds nothing back, and there is no border to snap to.
    void noPicture()
    {
        const SnapRules both {true, 40, true};
        QCOMPARE(Snapping::snapped(QPointF(305, 210), 1, both, {}, QSize(), -1), QPointF(320, 200));
        const SnapRules areasOnly {false, 10, true};
        QCOMPARE(Snapping::snapped(QPointF(2, 3), 1, areasOnly, {}, QSize(), -1), QPointF(2, 3));
    }
};

QTEST_APPLESS_MAIN(tst_Snapping)
#include "tst_snapping.moc"
