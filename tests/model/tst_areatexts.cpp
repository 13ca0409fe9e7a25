/*
 * Checks the strings that AreaTexts builds for figures by comparing them with literal expected
 * texts. Most tests are table-driven: a slot ending in _data fills rows, and Qt Test runs the slot
 * of the same name once per row, which fetches the columns and compares. Coordinate tests first
 * pack plain numbers into FigureRecord values through one shared helper. No state passes from one
 * test to another, so rows can be added or reordered freely.
 */
#include "model/areatexts.h"

#include <QTest>

#include <vector>

// The texts of the area list: row texts and icons, the coordinate texts of the three
// shapes, and the headers of its columns.
class tst_AreaTexts : public QObject
{
    Q_OBJECT

private:
    // Builds a record from its geometry alone; fields not set here, such as Link, keep their
    // defaults. The radius may be left out because only the circle test needs one.
    static FigureRecord figure(qint16 type, qint16 x1, qint16 y1, qint16 x2, qint16 y2,
                               qint16 radius = 0)
    {
        FigureRecord r;
        r.FigType = type;
        r.X1 = x1;
        r.Y1 = y1;
        r.X2 = x2;
        r.Y2 = y2;
        r.Radius = radius;
        return r;
    }

private slots:
    // The row number goes into the text as given, while word and icon depend on the type alone. A
    // figure of type Line is listed as "Polygon".
    void rowTextAndIcon_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("first rectangle")
                << 1 << int(FigureKind::Rectangle) << QStringLiteral(" No: 1 Rectangle") << 1;
        QTest::newRow("third circle")
                << 3 << int(FigureKind::Circle) << QStringLiteral(" No: 3 Circle") << 2;
        QTest::newRow("polygon, two digits")
                << 12 << int(FigureKind::Line) << QStringLiteral(" No: 12 Polygon") << 3;
        QTest::newRow("row 500") << 500 << int(FigureKind::Rectangle)
                                 << QStringLiteral(" No: 500 Rectangle") << 1;
    }
    void rowTextAndIcon()
    {
        // QFETCH needs the same type as the matching addColumn, so the type is kept as int and
        // narrowed to qint16 only in the calls.
        QFETCH(int, row);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, icon);
        // A failed QCOMPARE leaves the function, so the icon is checked only for rows whose text
        // matched.
        QCOMPARE(AreaTexts::rowText(row, qint16(type)), text);
        QCOMPARE(AreaTexts::iconIndex(qint16(type)), icon);
    }

    void rectangleIsWrittenLeftTopRightBottom_data()
    {
        QTest::addColumn<QList<int>>("corners"); // X1, Y1, X2, Y2 as dragged
        QTest::addColumn<QString>("coords");
        QTest::newRow("dragged down right")
                << QList<int> {10, 10, 60, 50} << QStringLiteral("10, 10, 60, 50");
        QTest::newRow("dragged up left")
                << QList<int> {200, 150, 50, 20} << QStringLiteral("50, 20, 200, 150");
        // Only the x pair is reversed here: 110 and 10 change places, while 20 and 80 stay.
        QTest::newRow("dragged down left")
                << QList<int> {110, 20, 10, 80} << QStringLiteral("10, 20, 110, 80");
        QTest::newRow("dragged up left (2)")
                << QList<int> {110, 80, 10, 20} << QStringLiteral("10, 20, 110, 80");
        QTest::newRow("dragged up right")
                << QList<int> {10, 80, 110, 20} << QStringLiteral("10, 20, 110, 80");
        // An equal pair matches none of the three swaps: drawing order stays.
        QTest::newRow("equal y, right to left")
                << QList<int> {50, 30, 10, 30} << QStringLiteral("50, 30, 10, 30");
        // Sorting each axis by itself would give "40, 10, 40, 90" and fail this row.
        QTest::newRow("equal x, bottom to top")
                << QList<int> {40, 90, 40, 10} << QStringLiteral("40, 90, 40, 10");
        QTest::newRow("a point") << QList<int> {7, 7, 7, 7} << QStringLiteral("7, 7, 7, 7");
        QTest::newRow("left of the picture")
                << QList<int> {30, 40, -12, 5} << QStringLiteral("-12, 5, 30, 40");
        // Both ends of the qint16 range, so the casts in the test lose nothing and the swap has to
        // keep the full values.
        QTest::newRow("16-bit extremes") << QList<int> {32767, 32767, -32768, -32768}
                                         << QStringLiteral("-32768, -32768, 32767, 32767");
    }
    void rectangleIsWrittenLeftTopRightBottom()
    {
        QFETCH(QList<int>, corners);
        QFETCH(QString, coords);
        // Indexes 0 to 3 are read unchecked, so each data row must hold four numbers.
        const FigureRecord r = figure(FigureKind::Rectangle, qint16(corners[0]), qint16(corners[1]),
                                      qint16(corners[2]), qint16(corners[3]));
        QCOMPARE(AreaTexts::rectCoords(r), coords);
    }

    void circleIsCentreAndRadius()
    {
        // X2, Y2 (the drag end) are not part of the text.
        QCOMPARE(AreaTexts::circleCoords(figure(FigureKind::Circle, 100, 80, 125, 80, 25)),
                 QStringLiteral("100, 80, 25"));
        // The drag end (9, 9) lies 15 away from the centre (-3, 0), yet 12 is expected: the text
        // takes the stored Radius and does not work it out from the points.
        QCOMPARE(AreaTexts::circleCoords(figure(FigureKind::Circle, -3, 0, 9, 9, 12)),
                 QStringLiteral("-3, 0, 12"));
    }

    // Each edge starts where the one before it ended, so the shared vertex is written once. Three
    // edges hold twelve numbers but give four vertices, or eight numbers of text.
    void polygonIsFirstVertexThenEveryEdgeEnd_data()
    {
        QTest::addColumn<QList<int>>("edges"); // X1, Y1, X2, Y2 per edge
        QTest::addColumn<QString>("coords");
        QTest::newRow("one edge") << QList<int> {5, 6, 7, 8} << QStringLiteral("5, 6, 7, 8");
        QTest::newRow("three edges back to the start")
                << QList<int> {0, 0, 40, 0, 40, 0, 20, 30, 20, 30, 0, 0}
                << QStringLiteral("0, 0, 40, 0, 20, 30, 0, 0");
        // Clicked at (10,10), (60,10), (60,50), right button at (10,50): no closing edge.
        QTest::newRow("finished at the right-click point")
                << QList<int> {10, 10, 60, 10, 60, 10, 60, 50, 60, 50, 10, 50}
                << QStringLiteral("10, 10, 60, 10, 60, 50, 10, 50");
        QTest::newRow("negative vertices") << QList<int> {-4, 3, 8, -9, 8, -9, -1, -1}
                                           << QStringLiteral("-4, 3, 8, -9, -1, -1");
    }
    void polygonIsFirstVertexThenEveryEdgeEnd()
    {
        QFETCH(QList<int>, edges);
        QFETCH(QString, coords);
        std::vector<FigureRecord> table;
        // Takes four numbers per edge; twelve numbers give i = 0, 4 and 8. An incomplete group at
        // the end would be dropped without a failure, so keep the lists in multiples of four.
        for (int i = 0; i + 3 < edges.size(); i += 4)
            table.push_back(figure(FigureKind::Line, qint16(edges[i]), qint16(edges[i + 1]),
                                   qint16(edges[i + 2]), qint16(edges[i + 3])));
        QCOMPARE(AreaTexts::polygonCoords(table.data(), int(table.size())), coords);
    }

    void columnHeaders()
    {
        // Column numbers start at 1 here, not at 0.
        QCOMPARE(AreaTexts::columnHeader(1), QStringLiteral("Figure :"));
        QCOMPARE(AreaTexts::columnHeader(2), QStringLiteral("Link to get conected to :"));
        QCOMPARE(AreaTexts::columnHeader(3), QStringLiteral("Target :"));
        QCOMPARE(AreaTexts::columnHeader(4), QStringLiteral("Coordinates :"));
        // The design caption of column 5, before any mode header replaces it.
        QCOMPARE(AreaTexts::columnHeader(5),
                 QStringLiteral("Java Script Disabled - No Messages will be inserted!"));
    }
};

// Supplies a main() without an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_AreaTexts)
#include "tst_areatexts.moc"
