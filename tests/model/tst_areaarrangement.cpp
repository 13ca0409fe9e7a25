#include "model/areaarrangement.h"
#include "model/areaediting.h"

#include <QTest>

// Several areas placed together: moved as one, aligned, given one size and pasted beside
// their originals, never taken further off the picture than they lie.
namespace {

using namespace AreaArrangement;

const QSize Picture(400, 300);

MapArea rect(int left, int top, int right, int bottom)
{
    MapArea area;
    area.shape = Shape::Rectangle;
    area.points = {QPoint(left, top), QPoint(right, bottom)};
    return area;
}

MapArea circle(QPoint centre, int radius)
{
    MapArea area;
    area.shape = Shape::Circle;
    area.points = {centre, centre + QPoint(radius, 0)};
    area.radius = qint16(radius);
    return area;
}

MapArea polygon(QList<QPoint> points)
{
    MapArea area;
    area.shape = Shape::Polygon;
    area.points = std::move(points);
    return area;
}

// The areas' boxes, as the rows would show their places.
QList<QRect> boxes(const QList<MapArea> &areas)
{
    QList<QRect> result;
    for (const MapArea &area : areas)
        result << AreaEditing::bounds(area);
    return result;
}

QRect box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

Q_DECLARE_METATYPE(Alignment)

class tst_AreaArrangement : public QObject
{
    Q_OBJECT

private slots:
    // A group moves by one delta: as far as its most limited area lets it, along each axis
    // on its own; an area already beyond the picture goes no further out.
    void groupsMoveAsOne_data()
    {
        QTest::addColumn<QList<MapArea>>("areas");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QPoint>("moved");
        const QList<MapArea> two = {rect(10, 10, 60, 40), circle({300, 200}, 50)};
        QTest::newRow("free to move") << two << QPoint(20, -5) << QPoint(20, -5);
        QTest::newRow("the circle stops at the right edge")
                << two << QPoint(80, 0) << QPoint(50, 0);
        QTest::newRow("the rectangle stops at the top, the move across goes on")
                << two << QPoint(-5, -30) << QPoint(-5, -10);
        QTest::newRow("the circle stops at the bottom") << two << QPoint(0, 100) << QPoint(0, 50);
        const QList<MapArea> beyond
                = {rect(-20, 10, 30, 40), polygon({{100, 50}, {150, 60}, {120, 90}})};
        QTest::newRow("an area beyond the left edge may come back")
                << beyond << QPoint(15, 0) << QPoint(15, 0);
        QTest::newRow("but goes no further out") << beyond << QPoint(-15, 0) << QPoint(0, 0);
    }
    void groupsMoveAsOne()
    {
        QFETCH(QList<MapArea>, areas);
        QFETCH(QPoint, delta);
        QFETCH(QPoint, moved);
        QCOMPARE(limitedDelta(areas, delta, Picture), moved);
        const QList<MapArea> after = AreaArrangement::moved(areas, delta, Picture);
        for (qsizetype i = 0; i < areas.size(); ++i)
            QCOMPARE(AreaEditing::bounds(after.at(i)),
                     AreaEditing::bounds(areas.at(i)).translated(moved));
        // A circle keeps its radius and the point it was dragged to.
        QCOMPARE(after.last().radius, areas.last().radius);
    }

    // Align lines the rectangles up on the outermost edge, or centres them on the box
    // holding them all; where the picture ends first, a rectangle stops there.
    void alignment_data()
    {
        QTest::addColumn<QList<MapArea>>("rectangles");
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<QList<QRect>>("expected");
        const QList<MapArea> three
                = {rect(40, 20, 100, 60), rect(10, 100, 30, 120), rect(200, 150, 300, 250)};
        QTest::newRow("left edges") << three << Alignment::Left
                                    << QList<QRect> {box(10, 20, 70, 60), box(10, 100, 30, 120),
                                                     box(10, 150, 110, 250)};
        QTest::newRow("right edges")
                << three << Alignment::Right
                << QList<QRect> {box(240, 20, 300, 60), box(280, 100, 300, 120),
                                 box(200, 150, 300, 250)};
        QTest::newRow("top edges")
                << three << Alignment::Top
                << QList<QRect> {box(40, 20, 100, 60), box(10, 20, 30, 40), box(200, 20, 300, 120)};
        QTest::newRow("bottom edges")
                << three << Alignment::Bottom
                << QList<QRect> {box(40, 210, 100, 250), box(10, 230, 30, 250),
                                 box(200, 150, 300, 250)};
        // The box holding them all runs from 10 to 300 across, 20 to 250 down.
        QTest::newRow("centres across")
                << three << Alignment::Centre
                << QList<QRect> {box(125, 20, 185, 60), box(145, 100, 165, 120),
                                 box(105, 150, 205, 250)};
        QTest::newRow("centres down")
                << three << Alignment::Middle
                << QList<QRect> {box(40, 115, 100, 155), box(10, 125, 30, 145),
                                 box(200, 85, 300, 185)};
        // A rectangle a page gave beyond the picture's right edge: the others line up with
        // its edge only as far as the picture goes.
        const QList<MapArea> beyond = {rect(350, 10, 420, 50), rect(20, 80, 100, 120)};
        QTest::newRow("right edges, the outermost beyond the picture")
                << beyond << Alignment::Right
                << QList<QRect> {box(350, 10, 420, 50), box(320, 80, 400, 120)};
    }
    void alignment()
    {
        QFETCH(QList<MapArea>, rectangles);
        QFETCH(Alignment, alignment);
        QFETCH(QList<QRect>, expected);
        QCOMPARE(boxes(aligned(rectangles, alignment, Picture)), expected);
    }

    // Make Same Size gives every rectangle the first one's size at its own top-left
    // corner, moved back onto the picture where the size would take it off.
    void sameSizeKeepsTheCorner()
    {
        MapArea first = rect(100, 80, 20, 20); // drawn from its bottom-right corner
        first.link = QStringLiteral("first.htm");
        MapArea second = rect(200, 200, 210, 210);
        second.link = QStringLiteral("second.htm");
        const QList<MapArea> sized = sameSize(
                {first, second, rect(350, 280, 360, 290), rect(-10, 5, 10, 15)}, Picture);
        QCOMPARE(boxes(sized),
                 (QList<QRect> {box(20, 20, 100, 80), box(200, 200, 280, 260),
                                box(320, 240, 400, 300), box(-10, 5, 70, 65)}));
        QCOMPARE(sized.at(0), first);
        QCOMPARE(sized.at(1).link, QStringLiteral("second.htm"));
    }

    // Pasted areas go where they were unless they would cover areas of the same outline:
    // then 10 pixels on, right and down, as often as copies lie there, kept on the picture.
    void pastedAreasLandBesideTheirOriginals_data()
    {
        QTest::addColumn<QList<MapArea>>("pasted");
        QTest::addColumn<QList<MapArea>>("existing");
        QTest::addColumn<QPoint>("offset");
        const QList<MapArea> two = {rect(10, 10, 60, 40), circle({100, 100}, 20)};
        QTest::newRow("into another map: where they were")
                << two << QList<MapArea> {} << QPoint(0, 0);
        QTest::newRow("a rectangle drawn the other way still covers its original")
                << two << QList<MapArea> {rect(60, 40, 10, 10)} << QPoint(10, 10);
        QTest::newRow("onto their originals") << two << two << QPoint(10, 10);
        QList<MapArea> withCopy = two;
        withCopy << AreaArrangement::moved(two, {10, 10}, Picture);
        QTest::newRow("onto their originals and one copy") << two << withCopy << QPoint(20, 20);
        const QList<MapArea> corner = {rect(350, 260, 400, 300)};
        QTest::newRow("at the picture's corner: up and left")
                << corner << corner << QPoint(-10, -10);
        const QList<MapArea> beyond = {rect(380, 310, 450, 330)};
        QTest::newRow("beyond the picture: onto it")
                << beyond << QList<MapArea> {} << QPoint(-50, -30);
        const QList<MapArea> similar = {polygon({{10, 10}, {50, 10}, {30, 40}})};
        QTest::newRow("a polygon of other vertices covers nothing")
                << similar << QList<MapArea> {polygon({{10, 10}, {50, 10}, {30, 41}})}
                << QPoint(0, 0);
    }
    void pastedAreasLandBesideTheirOriginals()
    {
        QFETCH(QList<MapArea>, pasted);
        QFETCH(QList<MapArea>, existing);
        QFETCH(QPoint, offset);
        const QList<MapArea> placed = pastedPlace(pasted, existing, Picture);
        QCOMPARE(placed.size(), pasted.size());
        for (qsizetype i = 0; i < pasted.size(); ++i) {
            MapArea expected = pasted.at(i);
            for (QPoint &p : expected.points)
                p += offset;
            QCOMPARE(placed.at(i), expected);
        }
    }
};

QTEST_APPLESS_MAIN(tst_AreaArrangement)
#include "tst_areaarrangement.moc"
