/*
 * Tests the area editing as a user would drive it: a Fixture joins a map, its list, a recording
 * view and the editing. Areas are drawn into the map, one step is run, and the figure tables, list
 * rows and history are then checked against the areas expected. The same check follows the undo
 * and the redo, so a step that leaves one of them behind shows up. Table-driven tests pass the
 * step itself as a function in a Run column. The outline geometry (moved, reshaped, handles,
 * edges) is called on plain areas without a fixture.
 */
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/areatexts.h"
#include "model/imgmap.h"
#include "support/mapfixtures.h"
#include "support/recordingeditorview.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using Run = std::function<bool(AreaEditing &)>;
// QTest keeps the values of a data row as QVariants, so a type used in addColumn and QFETCH must
// be known to the meta-type system.
Q_DECLARE_METATYPE(MapArea)
Q_DECLARE_METATYPE(Run)

namespace {

// The two corners are stored in the order given, not sorted, so a test can build a rectangle drawn
// backwards. Of the three builders only this one sets a target, which lets a test see whether a
// step kept or replaced it.
MapArea rect(QPoint a, QPoint b, const QString &link = QStringLiteral("r.htm"))
{
    MapArea area;
    area.shape = Shape::Rectangle;
    area.points = {a, b};
    area.link = link;
    area.target = QStringLiteral("_top");
    area.message = QStringLiteral("over ") + link;
    return area;
}

// The second point lies one radius to the right of the centre, and the radius is held beside it:
// centre (200, 150) with radius 30 gives the points (200, 150) and (230, 150). Expected circles
// must follow both rules to compare equal.
MapArea circle(QPoint centre, int radius, const QString &link = QStringLiteral("c.htm"))
{
    MapArea area;
    area.shape = Shape::Circle;
    area.points = {centre, centre + QPoint(radius, 0)};
    area.radius = qint16(radius);
    area.link = link;
    area.message = QStringLiteral("over ") + link;
    return area;
}

// The vertices are listed once each; the edge from the last back to the first is implied and the
// first vertex is not repeated at the end.
MapArea polygon(QList<QPoint> vertices, const QString &link = QStringLiteral("p.htm"))
{
    MapArea area;
    area.shape = Shape::Polygon;
    area.points = std::move(vertices);
    area.link = link;
    area.message = QStringLiteral("over ") + link;
    return area;
}

// One map being edited: the shared state, the area list, the editing and the window
// side of the table operations.
struct Fixture
{
    ImgMap map;
    AreaListModel list;
    RecordingEditorView view;
    // Built from the map and the list, so it must stay declared after them: members are
    // constructed in this order and destroyed in the reverse one.
    AreaEditing editing {map, list};

    Fixture()
    {
        map.attachEditorView(&view);
        // The picture that all limits in these tests are counted from: x from 0 to 400 and y from
        // 0 to 300, both ends included.
        editing.setPictureBound(QSize(400, 300));
        map.document().setMode(JSMode::StatusBar);
    }

    // Draws and links the areas as the drawing tools and the Link dialog do, each a step.
    void draw(const QList<MapArea> &areas)
    {
        // Each area goes through three stages in this order: its figure is stored, the figure is
        // linked, and the linked area is recorded as a step. Three areas therefore leave three
        // steps in the history.
        for (const MapArea &area : areas) {
            if (area.shape == Shape::Polygon) {
                // Stores one edge fewer than there are vertices, then drops the last of them from
                // the tables. Four vertices store three edges and keep two, the count
                // verifyConsistent() expects.
                for (qsizetype i = 0; i + 1 < area.points.size(); ++i) {
                    map.setDrawing({Shapes::figureKind(area.shape), 0, area.points[i], area.points[i + 1]});
                    map.storePolygonEdge();
                }
                // The closing edge stays only in CurPolygon.
                map.dropClosingEdge();
            } else {
                map.setDrawing({Shapes::figureKind(area.shape), 0, area.points[0], area.points[1]});
                map.storeFigure(area.radius);
            }
            // Linking turns the figure just stored into an area and hands it back, or gives
            // nothing when there was no figure to link. The link, target and message come in only
            // here, not with the figure.
            const std::optional<MapArea> linked
                    = map.linkFinishedFigure(area.link, area.target, area.message);
            QVERIFY(linked);
            // Must follow the linking, since the step records the area the map made of the figure
            // and not the one passed in.
            editing.recordNewArea(*linked);
        }
    }

    // The tables, the counts and the rows describe exactly the areas, in list order.
    void verifyConsistent(const QList<MapArea> &areas) const
    {
        QCOMPARE(map.areas(), areas);
        // Two running positions, because the tables advance differently: a rectangle or circle
        // takes one row in the figures only, while a polygon's edge takes a row in both. For
        // threeAreas() they end at 4 and 2.
        int figure = 0, polyLine = 0;
        for (qsizetype k = 0; k < areas.size(); ++k) {
            const MapArea &area = areas[k];
            if (area.shape == Shape::Polygon) {
                // A polygon keeps two edges fewer than it has vertices: four vertices give two
                // rows, and a triangle gives one. The missing edges have to be known from the
                // area's points.
                const qsizetype edges = area.points.size() - 2;
                for (qsizetype i = 0; i < edges; ++i) {
                    // The same edge stands in both tables at different positions, so both records
                    // must give the same line from vertex i to vertex i + 1.
                    for (const FigureRecord *record :
                         {&map.figures()[figure], &map.polyLines()[polyLine]}) {
                        QCOMPARE(record->FigType, FigureKind::Line);
                        QCOMPARE(QPoint(record->X1, record->Y1), area.points[i]);
                        QCOMPARE(QPoint(record->X2, record->Y2), area.points[i + 1]);
                    }
                    // Only the last kept edge marks the polygon's end.
                    QCOMPARE(map.polyLines()[polyLine].Link.isEmpty(), i != edges - 1);
                    ++figure;
                    ++polyLine;
                }
            } else {
                // A rectangle or circle takes exactly one row, with its points in the order they
                // were drawn and its link in the same row.
                const FigureRecord &record = map.figures()[figure++];
                QCOMPARE(record.FigType, Shapes::figureKind(area.shape));
                QCOMPARE(QPoint(record.X1, record.Y1), area.points[0]);
                QCOMPARE(QPoint(record.X2, record.Y2), area.points[1]);
                QCOMPARE(record.Link, area.link);
                if (area.shape == Shape::Circle)
                    QCOMPARE(record.Radius, area.radius);
            }
            // List rows count from 1 while areas count from 0, so area 1 is found in row 2. The
            // row's text carries that number too, which means rows must be renumbered when an area
            // before them goes or moves.
            const AreaRow &row = list.row(int(k) + 1);
            QCOMPARE(row.text, AreaTexts::rowText(int(k) + 1, Shapes::figureKind(area.shape)));
            QCOMPARE(row.icon, AreaTexts::iconIndex(Shapes::figureKind(area.shape)));
            QCOMPARE(row.link, area.link);
            QCOMPARE(row.target, area.target);
            QCOMPARE(row.message, area.message);
        }
        // The loop only proves that the expected rows are there; the counts prove that nothing is
        // left over behind them, such as an edge of a removed polygon.
        QCOMPARE(int(map.figureCount()), figure);
        QCOMPARE(int(map.polyLineCount()), polyLine);
        QCOMPARE(map.curPolygonCount(), qint16(0));
        // Leaves no room for a default area's row, so this check suits only maps without one.
        QCOMPARE(list.rowCount(), int(areas.size()));
    }
};

// One area of each shape, with different links so that a mixed-up order shows. They cost four
// figures, since the polygon takes two. The polygon reaches down to 260, which leaves it 40 pixels
// above the picture's lower edge.
const QList<MapArea> threeAreas()
{
    return {rect({10, 10}, {60, 40}, QStringLiteral("a.htm")),
            circle({200, 150}, 30, QStringLiteral("b.htm")),
            polygon({{100, 200}, {160, 200}, {160, 260}, {100, 260}}, QStringLiteral("c.htm"))};
}

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot it is named after, which then runs once per row. Each test builds its own Fixture, so no
// map or history passes from one row to the next.
class tst_AreaEditing : public QObject
{
    Q_OBJECT

private slots:
    // Drawn areas come into the map with their whole outline; each drawing is a step,
    // and undoing and redoing it gives the tables and rows drawing gave.
    void drawingIsAStepEach()
    {
        Fixture f;
        f.draw(threeAreas());
        f.verifyConsistent(threeAreas());
        // All four vertices are listed although the tables keep only two of the polygon's edges.
        QCOMPARE(f.list.row(3).coords, QStringLiteral("100, 200, 160, 200, 160, 260, 100, 260"));
        // The rows as drawing made them, kept to be compared with the rows that redo builds again.
        const QList<AreaRow> drawnRows = f.list.rows();
        const auto drawnFigures = f.map.figures();

        QCOMPARE(f.editing.history().count(), 3);
        QCOMPARE(f.editing.history().undoText(), QStringLiteral("Draw Polygon"));
        // Takes away the polygon as a whole, both of its table edges and its row, and leaves the
        // two areas before it as they were.
        f.editing.history().undo();
        f.verifyConsistent(threeAreas().mid(0, 2));
        QCOMPARE(f.editing.history().undoText(), QStringLiteral("Draw Circle"));
        f.editing.history().redo();
        f.verifyConsistent(threeAreas());
        QCOMPARE(f.list.rows(), drawnRows);
        for (int i = 0; i < f.map.figureCount(); ++i) {
            QCOMPARE(f.map.figures()[i].X1, drawnFigures[i].X1);
            QCOMPARE(f.map.figures()[i].Y2, drawnFigures[i].Y2);
        }
    }

    // Every step, then its undo and its redo, keeps the tables, the counts and the rows
    // consistent with the areas.
    void stepsUndoAndRedo_data()
    {
        // The step is the name the history must show, run performs it on threeAreas(), after is
        // the whole list it must give, and selected is the area index reported with the change, -1
        // for none.
        QTest::addColumn<QString>("step");
        QTest::addColumn<Run>("run");
        QTest::addColumn<QList<MapArea>>("after");
        QTest::addColumn<int>("selected");

        const QList<MapArea> three = threeAreas();
        QList<MapArea> expected;

        // Each row starts again from the three areas and changes only what its step should change.
        // The row stores a copy, so resetting the variable for the next one does not touch it.
        expected = three;
        expected.removeAt(1);
        QTest::newRow("delete an area in the middle")
                << "Delete Area" << Run([](AreaEditing &e) { return e.deleteArea(1); }) << expected
                << -1;

        expected = three;
        expected.removeLast();
        QTest::newRow("delete last figure")
                << "Delete Last Figure" << Run([](AreaEditing &e) { return e.deleteLastFigure(); })
                << expected << -1;

        // The selection follows the moved area: the polygon goes from index 2 to 1, so 1 is
        // reported and not the index the step was called with.
        expected = three;
        expected.move(2, 1);
        QTest::newRow("move the polygon up")
                << "Move Area Up" << Run([](AreaEditing &e) { return e.moveArea(2, -1); })
                << expected << 1;

        expected = three;
        expected.move(0, 1);
        QTest::newRow("move the rectangle down")
                << "Move Area Down" << Run([](AreaEditing &e) { return e.moveArea(0, +1); })
                << expected << 1;

        // Both corners shift by (20, 10): (10, 10) and (60, 40) become (30, 20) and (80, 50). The
        // whole delta fits, so the picture's edge plays no part here.
        expected = three;
        expected[0].points = {QPoint(30, 20), QPoint(80, 50)};
        QTest::newRow("move a rectangle") << "Move Area" << Run([](AreaEditing &e) {
            return e.changeArea(0, AreaEditing::moved(e.areas()[0], {20, 10}, {400, 300}),
                                QStringLiteral("Move Area"));
        }) << expected << 0;

        // Handle 0 is the one to the right of the centre. Dragged to (250, 150) it lies 50 pixels
        // from the centre (200, 150), so the radius grows from 30 to 50 and the second point moves
        // with it.
        expected = three;
        expected[1] = circle({200, 150}, 50, QStringLiteral("b.htm"));
        QTest::newRow("resize a circle") << "Resize Area" << Run([](AreaEditing &e) {
            return e.changeArea(1, AreaEditing::reshaped(e.areas()[1], 0, {250, 150}, {400, 300}),
                                QStringLiteral("Resize Area"));
        }) << expected << 1;

        // The second argument is the edge to split, not the place of the new vertex: splitting
        // edge 0, from vertex 0 to vertex 1, puts the new vertex at index 1. The tables need one
        // more edge, so everything stored after it would have to shift.
        expected = three;
        expected[2].points.insert(1, QPoint(130, 190));
        QTest::newRow("add a vertex") << "Add Vertex" << Run([](AreaEditing &e) {
            return e.insertVertex(2, 0, {130, 190});
        }) << expected << 2;

        // Removing the first vertex makes the second one the start of the outline. Three vertices
        // remain, the fewest a polygon may have, and the tables keep a single edge of it.
        expected = three;
        expected[2].points.removeAt(0);
        QTest::newRow("delete a vertex")
                << "Delete Vertex" << Run([](AreaEditing &e) { return e.removeVertex(2, 0); })
                << expected << 2;

        expected = three;
        expected[1].link = QStringLiteral("props.htm");
        expected[1].target = QStringLiteral("_blank");
        expected[1].message = QStringLiteral("props message");
        expected[1].alt = QStringLiteral("A round button");
        expected[1].title = QStringLiteral("Press it");
        expected[1].noHref = true;
        expected[1].attributes = {
                {QStringLiteral("class"), QStringLiteral("hot"), QStringLiteral("class=\"hot\"")},
                {QStringLiteral("data-x"), QStringLiteral("1"), QString()}};
        expected[1].points = {QPoint(120, 110), QPoint(135, 110)};
        expected[1].radius = 15;
        // The function captures a copy of the expected areas because it runs long after this
        // variable has been given other contents and gone out of scope.
        QTest::newRow("area properties, every one at once")
                << "Area Properties"
                << Run([expected](AreaEditing &e) { return e.setAreaProperties(1, expected[1]); })
                << expected << 1;

        expected = three;
        expected[1].link = QStringLiteral("new.htm");
        expected[1].message = QStringLiteral("new message");
        expected[1].points = {QPoint(100, 100), QPoint(110, 100)};
        expected[1].radius = 10;
        QTest::newRow("replace data and coordinates")
                << "Replace Area Data" << Run([](AreaEditing &e) {
                       // The check needs the area's index because the shape decides how the
                       // numbers are read: for the circle, 100, 100, 10 is a centre and a radius,
                       // which gives the points (100, 100) and (110, 100). The checked outline is
                       // handed on with the new link and message.
                       return e.replaceData(
                               1, QStringLiteral("new.htm"), QStringLiteral("new message"),
                               QString(),
                               e.checkCoordinates(1, QStringLiteral("100, 100, 10")).area);
                   })
                << expected << 1;
    }
    void stepsUndoAndRedo()
    {
        QFETCH(QString, step);
        QFETCH(Run, run);
        QFETCH(QList<MapArea>, after);
        QFETCH(int, selected);
        Fixture f;
        f.draw(threeAreas());
        // Watches only from here on, so the changes reported while drawing are not among the
        // signals.
        QSignalSpy changed(&f.editing, &AreaEditing::mapChanged);

        QVERIFY(run(f.editing));
        f.verifyConsistent(after);
        QCOMPARE(changed.takeLast().at(0).toInt(), selected);
        QCOMPARE(f.editing.history().undoText(), step);

        // Undo has to give back the very areas drawn, and redo the very result of the first run,
        // with tables and rows rebuilt to match both times.
        f.editing.history().undo();
        f.verifyConsistent(threeAreas());
        f.editing.history().redo();
        f.verifyConsistent(after);

        // Delete Last Figure, after any step, takes the last area in the list.
        QVERIFY(f.map.RemoveLastFigure());
        // The map is called directly here, past the editing, so only its areas and figure count
        // are compared and not the list's rows.
        QList<MapArea> shorter = after;
        shorter.removeLast();
        QCOMPARE(f.map.areas(), shorter);
        // The count must be the sum of what the remaining areas cost. After the polygon was moved
        // up, the circle is last; removing it leaves 1 for the rectangle and 2 for the polygon, 3
        // in all.
        QCOMPARE(int(f.map.figureCount()), [&] {
            int cost = 0;
            for (const MapArea &area : shorter)
                cost += ImgMap::figureCost(area);
            return cost;
        }());
    }

    // A command on several selected areas is one step: it leaves them (or what became of
    // them) selected, and its undo gives the areas and the selection back.
    void severalAreasAreOneStep_data()
    {
        // As in the single-area table, but with two selections: selectBefore is what undo must
        // select again, and selectAfter is what the step and its redo must leave selected. Both
        // are compared in order, not just as sets.
        QTest::addColumn<QString>("step");
        QTest::addColumn<Run>("run");
        QTest::addColumn<QList<MapArea>>("after");
        QTest::addColumn<AreaSelection>("selectBefore");
        QTest::addColumn<AreaSelection>("selectAfter");

        const QList<MapArea> three = threeAreas();
        QList<MapArea> expected;

        // Indexes given last first must still remove the areas at the original places 2 and 0,
        // leaving the circle alone. Nothing is selected afterwards, and undo brings the selection
        // back in the order it was given.
        expected = {three[1]};
        QTest::newRow("delete two, chosen last first") << "Delete Area" << Run([](AreaEditing &e) {
            return e.deleteAreas({2, 0});
        }) << expected << AreaSelection {2, 0} << AreaSelection {};
        QTest::newRow("cut is a delete of its own name") << "Cut Area" << Run([](AreaEditing &e) {
            return e.deleteAreas({2, 0}, QStringLiteral("Cut Area"));
        }) << expected << AreaSelection {2, 0} << AreaSelection {};

        // The circle goes from 1 to 0 and the polygon from 2 to 1, so the rectangle between their
        // old and new places ends up last. The selection {2, 1} becomes {1, 0}: each entry follows
        // its own area and keeps its place in the order.
        expected = {three[1], three[2], three[0]};
        QTest::newRow("move two up together") << "Move Area Up" << Run([](AreaEditing &e) {
            return e.moveAreas({2, 1}, -1);
        }) << expected << AreaSelection {2, 1} << AreaSelection {1, 0};
        expected = {three[2], three[0], three[1]};
        QTest::newRow("move two down together") << "Move Area Down" << Run([](AreaEditing &e) {
            return e.moveAreas({0, 1}, +1);
        }) << expected << AreaSelection {0, 1} << AreaSelection {1, 2};
        // The rectangle is at the top already and stays, but that does not hold the polygon back:
        // it goes from 2 to 1 past the circle. The step counts because one area did move.
        expected = {three[0], three[2], three[1]};
        QTest::newRow("move up: the first stays, the other goes past the area between")
                << "Move Area Up" << Run([](AreaEditing &e) {
                       return e.moveAreas({0, 2}, -1);
                   })
                << expected << AreaSelection {0, 2} << AreaSelection {0, 1};

        expected = three;
        for (MapArea &area : expected) {
            for (QPoint &p : area.points)
                p += QPoint(0, 40);
        }
        // The polygon reaches down to 260 of 300: the group goes no further than it can.
        QTest::newRow("arrow keys move all three as far as the polygon can go")
                << "Move Area" << Run([](AreaEditing &e) {
                       // The first call moves the group by its full 10, which brings the polygon's
                       // lower edge to 270. Of the next 50 only 30 are left before 300, so the
                       // whole group moves by 40 in all. Both calls belong to one run and make one
                       // step.
                       return e.nudgeAreas({0, 1, 2}, {0, 10}) && e.nudgeAreas({0, 1, 2}, {0, 50});
                   })
                << expected << AreaSelection {0, 1, 2} << AreaSelection {0, 1, 2};

        // Each area gets its own shape: the rectangle goes 10 to the right while the polygon goes
        // 50 to the left.
        expected = three;
        expected[0].points = {QPoint(20, 10), QPoint(70, 40)};
        expected[2].points = {{50, 200}, {110, 200}, {110, 260}, {50, 260}};
        QTest::newRow("a drag's shapes for two areas")
                << "Move Area" << Run([expected](AreaEditing &e) {
                       // The shapes are matched to the indexes by position, so the polygon's comes
                       // first here, as 2 does in {2, 0}.
                       return e.changeAreas({2, 0}, {expected[2], expected[0]},
                                            QStringLiteral("Move Area"));
                   })
                << expected << AreaSelection {2, 0} << AreaSelection {2, 0};

        expected = three;
        expected << three[0] << three[2];
        QTest::newRow("pasted areas join the end, selected")
                << "Paste Area" << Run([three](AreaEditing &e) {
                       // The last argument is the selection before the paste, which undo must
                       // bring back; the step cannot take it from the new areas, which are
                       // selected at 3 and 4 afterwards.
                       return e.addAreas({three[0], three[2]}, QStringLiteral("Paste Area"), {1});
                   })
                << expected << AreaSelection {1} << AreaSelection {3, 4};

        expected = three;
        expected[0].target = QStringLiteral("_blank");
        expected[2].target = QStringLiteral("_blank");
        expected[2].noHref = true;
        expected[0].noHref = true;
        QTest::newRow("area properties: what the areas share")
                << "Area Properties" << Run([](AreaEditing &e) {
                       return e.setSharedProperties({0, 2}, QStringLiteral("_blank"), true);
                   })
                << expected << AreaSelection {0, 2} << AreaSelection {0, 2};
        // With no target given, each area keeps its own: the rectangle stays at _top and the
        // circle without one, while both take the flag.
        expected = three;
        expected[0].noHref = true;
        expected[1].noHref = true;
        QTest::newRow("area properties: only what was given")
                << "Area Properties" << Run([](AreaEditing &e) {
                       return e.setSharedProperties({0, 1}, std::nullopt, true);
                   })
                << expected << AreaSelection {0, 1} << AreaSelection {0, 1};
    }
    void severalAreasAreOneStep()
    {
        QFETCH(QString, step);
        QFETCH(Run, run);
        QFETCH(QList<MapArea>, after);
        QFETCH(AreaSelection, selectBefore);
        QFETCH(AreaSelection, selectAfter);
        Fixture f;
        f.draw(threeAreas());
        // Counted after drawing, so that the one step added by the command can be told from the
        // three drawings.
        const int steps = f.editing.history().count();
        QSignalSpy changed(&f.editing, &AreaEditing::mapChanged);

        QVERIFY(run(f.editing));
        f.verifyConsistent(after);
        QCOMPARE(f.editing.history().count(), steps + 1);
        QCOMPARE(f.editing.history().undoText(), step);
        // The signal carries the whole selection as its second argument and the first selected
        // index as its first, which is -1 when nothing is selected.
        QCOMPARE(changed.last().at(1).value<AreaSelection>(), selectAfter);
        QCOMPARE(changed.last().at(0).toInt(), selectAfter.value(0, -1));

        f.editing.history().undo();
        f.verifyConsistent(threeAreas());
        QCOMPARE(changed.last().at(1).value<AreaSelection>(), selectBefore);
        f.editing.history().redo();
        f.verifyConsistent(after);
        QCOMPARE(changed.last().at(1).value<AreaSelection>(), selectAfter);
    }

    // A command on several areas with nothing to do, or on areas that are not there, is no
    // step; a paste the figure tables have no room for adds nothing and says so.
    void severalAreasRefused()
    {
        Fixture f;
        f.draw(threeAreas());
        AreaEditing &e = f.editing;
        QSignalSpy full(&e, &AreaEditing::tablesFull);
        // An empty selection, an index past the end and an index given twice are each refused as a
        // whole: in {0, 3} the valid 0 is not deleted either.
        QVERIFY(!e.deleteAreas({}));
        QVERIFY(!e.deleteAreas({0, 3}));
        QVERIFY(!e.deleteAreas({1, 1}));
        // Areas 0 and 1 already fill the top two places, so moving them up leaves no area with
        // anywhere to go. The next line is the same at the bottom.
        QVERIFY(!e.moveAreas({0, 1}, -1));
        QVERIFY(!e.moveAreas({1, 2}, +1));
        // Two indexes need two shapes; with only one given there is nothing to pair the second
        // area with.
        QVERIFY(!e.changeAreas({0, 1}, {e.areas()[0]}, QStringLiteral("Move Area")));
        // The first rectangle already has this target and this flag, so the call would change
        // nothing and must not leave an empty step.
        QVERIFY(!e.setSharedProperties({0}, QStringLiteral("_top"), false));

        // 500 figures: the map's 4 and 496 more fill the tables; one more is refused whole.
        const MapArea small = rect({1, 1}, {5, 5});
        // The limit counts figures and not areas. The three areas drawn cost 4, so 496 rectangles
        // bring the figures to exactly 500 while the list holds 499 areas. Filling the tables
        // exactly is still allowed and sends no signal.
        QVERIFY(e.addAreas(QList<MapArea>(496, small), QStringLiteral("Paste Area"), {}));
        QCOMPARE(f.map.figureCount(), qint16(ImgMap::TableSize));
        QVERIFY(full.isEmpty());
        QVERIFY(!e.addAreas({small}, QStringLiteral("Paste Area"), {}));
        QCOMPARE(full.size(), 1);
        QCOMPARE(f.map.areas().size(), 499);
        // Makes room again, so the refusal that follows comes from the empty list and not from
        // full tables.
        e.history().undo();
        QVERIFY(!e.addAreas({}, QStringLiteral("Paste Area"), {}));
        f.verifyConsistent(threeAreas());
    }

    // Steps that would change nothing, or have nothing to act on, are no steps.
    void refusedSteps()
    {
        Fixture f;
        f.draw(threeAreas());
        AreaEditing &e = f.editing;
        // The first area cannot go up and the last cannot go down; neither wraps round to the
        // other end.
        QVERIFY(!e.moveArea(0, -1));
        QVERIFY(!e.moveArea(2, +1));
        QVERIFY(!e.deleteArea(3));
        QVERIFY(!e.deleteArea(-1));
        QVERIFY(!e.removeVertex(0, 0)); // not a polygon
        QVERIFY(!e.insertVertex(1, 0, {1, 1}));
        // Taken, since it leaves three of the four vertices. It is also what brings the next call
        // to the limit.
        QVERIFY(e.removeVertex(2, 3));
        QVERIFY(!e.removeVertex(2, 0)); // three vertices are the least
        QVERIFY(!e.changeArea(0, e.areas()[0], QStringLiteral("Move Area")));
        // Three drawings and the one vertex removed; none of the refused calls added anything.
        QCOMPARE(e.history().count(), 4);
    }

    // The arrow keys of one run are one step; any other step ends the run.
    void nudgesOfOneRunAreOneStep()
    {
        Fixture f;
        f.draw(threeAreas());
        AreaEditing &e = f.editing;
        // Five presses to the right and one of 10 down add up to (5, 10), so the corner (10, 10)
        // ends at (15, 20). All six go into one step, which makes four with the three drawings.
        for (int i = 0; i < 5; ++i)
            QVERIFY(e.nudge(0, {1, 0}));
        QVERIFY(e.nudge(0, {0, 10}));
        QCOMPARE(e.history().count(), 4);
        QCOMPARE(e.areas()[0].points, (QList<QPoint> {{15, 20}, {65, 50}}));
        QCOMPARE(f.list.row(1).coords, QStringLiteral("15, 20, 65, 50"));

        // Ends the run by hand, so the next press on the same area starts a step of its own
        // instead of joining the last one.
        e.endNudgeRun();
        QVERIFY(e.nudge(0, {-1, 0}));
        QVERIFY(e.nudge(1, {1, 0})); // another area starts another step
        QCOMPARE(e.history().count(), 6);

        // Takes back the two latest presses, leaving four steps done. The press that follows must
        // not join the first run, though it is for the same area: it replaces the two undone steps
        // and makes the count 4 + 1 = 5.
        e.history().undo();
        e.history().undo();
        QVERIFY(e.nudge(0, {0, -1})); // after an undo, a new step
        QCOMPARE(e.history().count(), 5);
        // Two undos are enough to get back to the drawn areas, because the six presses of the
        // first run go back together.
        e.history().undo();
        e.history().undo();
        f.verifyConsistent(threeAreas());
    }

    // Area Properties keeps the area's shape and takes a new outline only where typed
    // coordinates would be taken; an outline kept as it was stays, even beyond the picture.
    void areaPropertiesCheckTheOutline_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<MapArea>("area");
        QTest::addColumn<bool>("taken");

        const QList<MapArea> three = threeAreas();
        // The changed title makes each of the rectangle's rows a real change. A refusal must then
        // come from the index or the outline, and the row with its old outline still has something
        // to record.
        MapArea titled = three[0];
        titled.title = QStringLiteral("titled");
        QTest::newRow("no area there") << 3 << titled << false;
        QTest::newRow("no area before the first") << -1 << titled << false;
        MapArea reshaped = titled;
        reshaped.shape = Shape::Polygon;
        // A third point makes this a complete polygon, so only the change of shape can be the
        // reason to refuse it.
        reshaped.points << QPoint(5, 5);
        QTest::newRow("another shape") << 0 << reshaped << false;
        MapArea off = titled;
        // One pixel too far: 401 is refused, while the accepted row further down reaches exactly
        // 400 and 300.
        off.points[1] = QPoint(401, 40);
        QTest::newRow("a corner off the picture") << 0 << off << false;
        MapArea flat = titled;
        flat.points[1].setY(flat.points[0].y());
        QTest::newRow("a rectangle without a height") << 0 << flat << false;
        MapArea dot = three[1];
        // Only the radius is set to 0 and the two points stay 30 apart, so the radius itself has
        // to be checked and not just the points.
        dot.radius = 0;
        QTest::newRow("a circle without a radius") << 1 << dot << false;
        MapArea line = three[2];
        line.points = line.points.mid(0, 2);
        QTest::newRow("a polygon of two vertices") << 2 << line << false;
        MapArea moved = titled;
        moved.points = {QPoint(0, 0), QPoint(400, 300)};
        QTest::newRow("a new outline on the picture") << 0 << moved << true;
        QTest::newRow("the outline as it was") << 0 << titled << true;
    }
    void areaPropertiesCheckTheOutline()
    {
        QFETCH(int, index);
        QFETCH(MapArea, area);
        QFETCH(bool, taken);
        Fixture f;
        f.draw(threeAreas());
        QCOMPARE(f.editing.setAreaProperties(index, area), taken);
        QList<MapArea> expected = threeAreas();
        if (taken)
            expected[index] = area;
        f.verifyConsistent(expected);
        // A change that was taken adds one step to the three drawings; a refused one leaves no
        // trace in the history.
        QCOMPARE(f.editing.history().count(), taken ? 4 : 3);
    }

    // An area a page gave partly beyond the picture keeps its outline while its other
    // properties change.
    void areaPropertiesKeepAnOutlineBeyondThePicture()
    {
        Fixture f;
        MapArea beyond = rect({350, 250}, {450, 320});
        // Puts the area in directly, without the drawing and linking that draw() goes through. Its
        // corner (450, 320) lies outside the 400 by 300 picture.
        f.editing.apply({{beyond}, QString()}, -1);
        beyond.alt = QStringLiteral("partly beyond");
        QVERIFY(f.editing.setAreaProperties(0, beyond));
        QCOMPARE(f.map.areas(), QList<MapArea> {beyond});
        // Now the outline itself differs, so it is checked like a new one. (460, 320) is off the
        // picture and the whole change is refused, even though (450, 320) was allowed to stay.
        beyond.points[1] = QPoint(460, 320);
        QVERIFY(!f.editing.setAreaProperties(0, beyond));
    }

    // The default area is a step of its own: it joins the list as its last row and draws
    // nothing; the areas' steps, undo and redo carry it along, and so does a map left
    // without areas, but a discarded map has none.
    void defaultAreaIsAStepOfItsOwn()
    {
        Fixture f;
        f.draw(threeAreas());
        MapArea fallback;
        fallback.link = QStringLiteral("elsewhere.htm");
        fallback.target = QStringLiteral("_top");
        fallback.alt = QStringLiteral("the rest");
        fallback.title = QStringLiteral("Anywhere else");
        fallback.attributes = {{QStringLiteral("id"), QStringLiteral("rest"), QString()}};
        // Empties the record of calls made while drawing, so that an empty record after the next
        // step means it asked nothing of the view.
        f.view.calls.clear();
        QVERIFY(f.editing.setDefaultArea(fallback));
        // Setting the same default area again changes nothing and is refused, so the history stays
        // at four steps.
        QVERIFY(!f.editing.setDefaultArea(fallback));
        QCOMPARE(f.editing.history().undoText(), QStringLiteral("Default Area"));
        QCOMPARE(f.editing.history().count(), 4);
        QCOMPARE(f.map.document().map().defaultArea, std::optional(fallback));
        QVERIFY(f.view.calls.isEmpty());
        const AreaRow last = f.list.row(4);
        // The row shows the link and the target; the alternative text, title and attributes are
        // kept in the area but do not appear here. It has no number and no coordinates, since the
        // default area has no outline.
        QCOMPARE(last,
                 (AreaRow {QStringLiteral(" Default"), 0, QStringLiteral("elsewhere.htm"),
                           QStringLiteral("_top"), QString(), QString()}));
        QCOMPARE(f.list.rows().mid(0, 3), MapFixtures::listedRows(threeAreas()));
        QCOMPARE(int(f.map.figureCount()), 1 + 1 + 2);

        // The areas' steps keep the default row last, the areas' rows numbered as before.
        QVERIFY(f.editing.deleteArea(0));
        // Two areas are left, so the default row moves up from 4 to 3 with its contents unchanged.
        QCOMPARE(f.list.rowCount(), 3);
        QCOMPARE(f.list.row(3), last);
        QVERIFY(f.editing.nudge(0, {1, 0}));
        QCOMPARE(f.list.row(3), last);
        // Undoes the nudge and then the deletion. The default area was set before both, so it must
        // still be there, back in row 4.
        f.editing.history().undo();
        f.editing.history().undo();
        QCOMPARE(f.list.rows().mid(0, 3), MapFixtures::listedRows(threeAreas()));
        QCOMPARE(f.list.row(4), last);

        // The third undo reaches the step that set the default area and takes away both the area
        // and its row.
        f.editing.history().undo();
        QVERIFY(!f.map.document().map().defaultArea);
        QCOMPARE(f.list.rows(), MapFixtures::listedRows(threeAreas()));
        f.editing.history().redo();
        QCOMPARE(f.list.row(4), last);

        MapArea changed = fallback;
        changed.link = QStringLiteral("changed.htm");
        QVERIFY(f.editing.setDefaultArea(changed));
        QCOMPARE(f.list.row(4).link, QStringLiteral("changed.htm"));
        // Passing no area removes the default one. This is a step as well, and its undo brings
        // back the changed area and not the first.
        QVERIFY(f.editing.setDefaultArea(std::nullopt));
        QCOMPARE(f.list.rows(), MapFixtures::listedRows(threeAreas()));
        f.editing.history().undo();
        QCOMPARE(f.map.document().map().defaultArea, std::optional(changed));

        // Delete Last Figure takes areas only; a map without them keeps its default area,
        // though not its default content.
        f.map.document().setDefaultContent(QStringLiteral("off.gif"));
        // Three calls use up the three areas. The fourth has none to take and is refused, although
        // the list still shows the default area's row.
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.editing.deleteLastFigure());
        QVERIFY(!f.editing.deleteLastFigure());
        QCOMPARE(f.map.document().defaultContent(), QString());
        QCOMPARE(f.map.document().map().defaultArea, std::optional(changed));
        QCOMPARE(f.list.rows(), QList<AreaRow> {AreaTexts::defaultAreaRow(changed)});

        f.map.ResetFigureTables();
        QVERIFY(!f.map.document().map().defaultArea);
    }

    // Moves and reshapes keep the area on the picture; an area already beyond its edge
    // goes no further out.
    void shapesStayOnThePicture_data()
    {
        // A handle of 0 or more is dragged to the point in the third column, while -1 moves the
        // whole area by it. The radius is 0 for shapes other than circles.
        QTest::addColumn<MapArea>("area");
        QTest::addColumn<int>("handle"); // -1: moved by `to` as a delta
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<int>("radius");

        const MapArea r = rect({10, 10}, {60, 40});
        QTest::newRow("rectangle moved")
                << r << -1 << QPoint(5, 7) << QList<QPoint> {{15, 17}, {65, 47}} << 0;
        QTest::newRow("rectangle moved past the left")
                << r << -1 << QPoint(-50, 0) << QList<QPoint> {{0, 10}, {50, 40}} << 0;
        // Each axis is cut on its own: of 500 across only 340 fit before the right side reaches
        // 400, and of 500 down only 260 before the bottom reaches 300. The size of 50 by 30 is
        // kept.
        QTest::newRow("rectangle moved past the corner")
                << r << -1 << QPoint(500, 500) << QList<QPoint> {{350, 270}, {400, 300}} << 0;
        // The corners stay in the order they were drawn; moving does not sort them into top-left
        // and bottom-right.
        QTest::newRow("rectangle drawn backwards moved")
                << rect({60, 40}, {10, 10}) << -1 << QPoint(1, 1)
                << QList<QPoint> {{61, 41}, {11, 11}} << 0;
        QTest::newRow("top-left corner")
                << r << 0 << QPoint(5, 2) << QList<QPoint> {{5, 2}, {60, 40}} << 0;
        // An edge handle follows one axis only: the right edge takes x 90 and ignores y 999.
        QTest::newRow("right edge")
                << r << 3 << QPoint(90, 999) << QList<QPoint> {{10, 10}, {90, 40}} << 0;
        QTest::newRow("bottom edge beyond the picture")
                << r << 5 << QPoint(0, 999) << QList<QPoint> {{10, 10}, {60, 300}} << 0;
        // The dragged corner simply takes its new place beyond the fixed one at (10, 10), and the
        // points are not swapped. Handle numbers count from the sorted box, so for this area the
        // bottom right is a different handle afterwards.
        QTest::newRow("corner dragged across: flipped")
                << r << 4 << QPoint(0, 0) << QList<QPoint> {{10, 10}, {0, 0}} << 0;
        // The left edge is dropped exactly on the right one at 60. To keep a width of at least 1,
        // the right edge gives way to 61.
        QTest::newRow("edge onto the other: keeps a width")
                << r << 7 << QPoint(60, 20) << QList<QPoint> {{60, 10}, {61, 40}} << 0;

        const MapArea c = circle({100, 100}, 20);
        QTest::newRow("circle moved")
                << c << -1 << QPoint(10, -10) << QList<QPoint> {{110, 90}, {130, 90}} << 20;
        QTest::newRow("circle moved past the top")
                << c << -1 << QPoint(0, -200) << QList<QPoint> {{100, 20}, {120, 20}} << 20;
        // The drag ends below the centre, but the second point is put back to the right of it, at
        // (130, 100), as in every stored circle.
        QTest::newRow("circle radius")
                << c << 1 << QPoint(103, 130) << QList<QPoint> {{100, 100}, {130, 100}} << 30;
        QTest::newRow("circle radius at least 1")
                << c << 0 << QPoint(100, 100) << QList<QPoint> {{100, 100}, {101, 100}} << 1;
        // The circle's left side is already at 10 - 30 = -20. A move further left is cut to
        // nothing, while one to the right is taken in full even though it does not bring the
        // circle wholly onto the picture.
        const MapArea beyond = circle({10, 100}, 30);
        QTest::newRow("circle beyond the edge moves in only")
                << beyond << -1 << QPoint(-5, 0) << QList<QPoint> {{10, 100}, {40, 100}} << 30;
        QTest::newRow("circle beyond the edge moves back in")
                << beyond << -1 << QPoint(5, 0) << QList<QPoint> {{15, 100}, {45, 100}} << 30;

        const MapArea p = polygon({{10, 10}, {50, 10}, {30, 40}});
        QTest::newRow("polygon vertex")
                << p << 2 << QPoint(35, 60) << QList<QPoint> {{10, 10}, {50, 10}, {35, 60}} << 0;
        // A dragged vertex is held on each axis separately, so (-20, 500) lands at (0, 300) and
        // the other vertices stay put.
        QTest::newRow("polygon vertex held on the picture")
                << p << 0 << QPoint(-20, 500) << QList<QPoint> {{0, 300}, {50, 10}, {30, 40}} << 0;
        // The leftmost vertex is at 10, so only 10 of the 20 pixels are left and all the vertices
        // move by that same amount.
        QTest::newRow("polygon moved")
                << p << -1 << QPoint(-20, 0) << QList<QPoint> {{0, 10}, {40, 10}, {20, 40}} << 0;
    }
    void shapesStayOnThePicture()
    {
        QFETCH(MapArea, area);
        QFETCH(int, handle);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, points);
        QFETCH(int, radius);
        const QSize bound(400, 300);
        const MapArea result = handle < 0 ? AreaEditing::moved(area, to, bound)
                                          : AreaEditing::reshaped(area, handle, to, bound);
        QCOMPARE(result.points, points);
        QCOMPARE(int(result.radius), radius);
        QCOMPARE(result.link, area.link);
    }

    // The area a browser picks: the first in list order whose shape holds the point.
    void areaAtPicksAsABrowserDoes_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("area");
        QTest::newRow("inside the rectangle") << QPoint(30, 30) << 0;
        QTest::newRow("on the rectangle's edge") << QPoint(60, 40) << 0;
        // Both shapes hold (55, 35), which is about 7 pixels from the circle's centre; the
        // rectangle wins because it comes first in the list.
        QTest::newRow("rectangle over the circle") << QPoint(55, 35) << 0;
        QTest::newRow("circle beside the rectangle") << QPoint(75, 30) << 1;
        QTest::newRow("on the circle's rim") << QPoint(90, 30) << 1;
        // Inside the circle's box but not the circle: 28 across and 20 down from the centre give
        // 784 + 400 = 1184, more than 30 squared, 900. Testing the box alone would pick the
        // circle.
        QTest::newRow("just outside the circle") << QPoint(88, 50) << -1;
        QTest::newRow("in the polygon's arm") << QPoint(210, 120) << 2;
        // Lies within the polygon's box, from 200 to 300 and 100 to 200, but in the part the
        // outline leaves out, so the true outline must be tested.
        QTest::newRow("in the polygon's notch") << QPoint(250, 150) << -1;
        QTest::newRow("on a polygon edge") << QPoint(200, 150) << 2;
        QTest::newRow("nowhere") << QPoint(390, 290) << -1;
    }
    void areaAtPicksAsABrowserDoes()
    {
        QFETCH(QPoint, at);
        QFETCH(int, area);
        Fixture f;
        // An L-shaped polygon with its notch at the top right.
        f.draw({rect({20, 20}, {60, 40}), circle({60, 30}, 30),
                polygon({{200, 100}, {230, 100}, {230, 170}, {300, 170}, {300, 200}, {200, 200}})});
        QCOMPARE(f.editing.areaAt(at), area);
    }

    // Handle and edge numbers are what reshaped() and insertVertex() take, so their order is fixed
    // here. A rectangle's run clockwise from the top left of its box, whichever corner it was
    // drawn from; a circle's run right, bottom, left, top.
    void handlesAndEdges()
    {
        const MapArea r = rect({60, 40}, {10, 10});
        QCOMPARE(AreaEditing::handles(r),
                 (QList<QPoint> {{10, 10},
                                 {35, 10},
                                 {60, 10},
                                 {60, 25},
                                 {60, 40},
                                 {35, 40},
                                 {10, 40},
                                 {10, 25}}));
        QCOMPARE(AreaEditing::handles(circle({100, 100}, 20)),
                 (QList<QPoint> {{120, 100}, {100, 120}, {80, 100}, {100, 80}}));
        // (58.5, 41) is about 1.8 pixels from the corner (60, 40), within the reach of 3. In the
        // next line (48, 25) is 12 away from the nearest handle, at (60, 25), so there is none.
        QCOMPARE(AreaEditing::handleNear(r, {58.5, 41}, 3), 4);
        QCOMPARE(AreaEditing::handleNear(r, {48, 25}, 3), -1);

        const MapArea p = polygon({{10, 10}, {50, 10}, {50, 50}});
        // Edge i runs from vertex i to the next one, and the last edge runs back to vertex 0. The
        // point (30, 31) is under 1 pixel from that diagonal, while (30, 20) is about 7 from it
        // and 10 from the top edge.
        QCOMPARE(AreaEditing::edgeNear(p, {30, 11}, 3), 0);
        QCOMPARE(AreaEditing::edgeNear(p, {30, 31}, 3), 2); // the edge back to the first
        QCOMPARE(AreaEditing::edgeNear(p, {30, 20}, 3), -1);
        // The point lies right on the rectangle's top side, yet only polygons have edges that can
        // take a vertex.
        QCOMPARE(AreaEditing::edgeNear(r, {30, 10}, 3), -1);
    }

    // Typed coordinates are checked for the shape's count of numbers and the picture.
    void typedCoordinates_data()
    {
        // An empty problem means the text is accepted; otherwise the message must match word for
        // word, and the points column is left empty.
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QString>("problem");
        const QString offPicture = QStringLiteral(
                "The coordinates must lie on the picture: x from 0 to 400, y from 0 to 300.");
        QTest::newRow("rectangle") << 0 << "5, 6, 70, 80" << QList<QPoint> {{5, 6}, {70, 80}} << "";
        // Spaces alone separate the numbers too, and extra ones do no harm. The corners are kept
        // in the order typed, even with the bottom-right one first.
        QTest::newRow("rectangle, spaces only")
                << 0 << " 70 80   5 6 " << QList<QPoint> {{70, 80}, {5, 6}} << "";
        QTest::newRow("rectangle, three numbers")
                << 0 << "5, 6, 70" << QList<QPoint> {}
                << "A rectangle takes 4 numbers: left, top, right and bottom.";
        QTest::newRow("rectangle, no width") << 0 << "5, 6, 5, 80" << QList<QPoint> {}
                                             << "A rectangle needs a width and a height.";
        QTest::newRow("rectangle off the picture")
                << 0 << "5, 6, 470, 80" << QList<QPoint> {} << offPicture;
        QTest::newRow("not numbers")
                << 0 << "5, six, 70, 80" << QList<QPoint> {}
                << "The coordinates must be whole numbers separated by commas.";
        // The third number is a radius and not a coordinate: 25 gives the second point (125, 100).
        QTest::newRow("circle") << 1 << "100,100,25" << QList<QPoint> {{100, 100}, {125, 100}}
                                << "";
        QTest::newRow("circle, four numbers")
                << 1 << "100, 100, 25, 3" << QList<QPoint> {}
                << "A circle takes 3 numbers: the centre's x and y, and the radius.";
        QTest::newRow("circle, no radius") << 1 << "100, 100, 0" << QList<QPoint> {}
                                           << "A circle needs a radius from 1 to 32767.";
        QTest::newRow("polygon") << 2 << "1, 2, 3, 4, 5, 6"
                                 << QList<QPoint> {{1, 2}, {3, 4}, {5, 6}} << "";
        QTest::newRow("polygon, two vertices")
                << 2 << "1, 2, 3, 4" << QList<QPoint> {}
                << "A polygon takes an x and a y for each of at least 3 vertices.";
        // Seven numbers are enough for three vertices but leave an x without its y, so the count
        // must be even as well as at least six.
        QTest::newRow("polygon, odd count")
                << 2 << "1, 2, 3, 4, 5, 6, 7" << QList<QPoint> {}
                << "A polygon takes an x and a y for each of at least 3 vertices.";
        QTest::newRow("polygon, negative")
                << 2 << "1, 2, 3, -4, 5, 6" << QList<QPoint> {} << offPicture;
    }
    void typedCoordinates()
    {
        QFETCH(int, area);
        QFETCH(QString, text);
        QFETCH(QList<QPoint>, points);
        QFETCH(QString, problem);
        Fixture f;
        f.draw(threeAreas());
        const AreaEditing::CoordinatesCheck check = f.editing.checkCoordinates(area, text);
        QCOMPARE(check.problem, problem);
        // The check gives either an area or a problem, never both and never neither.
        QCOMPARE(check.area.has_value(), problem.isEmpty());
        if (check.area)
            QCOMPARE(check.area->points, points);
    }

    // The tables' limit counts edges: a vertex that would pass it is refused.
    void fullTablesRefuseAVertex()
    {
        Fixture f;
        QList<MapArea> areas;
        // 499 rectangles cost one figure each, and the triangle, with its single kept edge, fills
        // the last of the 500 places. A fourth vertex would make it cost two and bring the total
        // to 501.
        for (int i = 0; i < ImgMap::TableSize - 1; ++i)
            areas.append(rect({1, 1}, {5, 5}));
        areas.append(polygon({{10, 10}, {50, 10}, {50, 50}}));
        f.editing.apply({areas, QString()}, -1);
        QCOMPARE(f.map.figureCount(), qint16(ImgMap::TableSize));
        QSignalSpy full(&f.editing, &AreaEditing::tablesFull);
        QVERIFY(!f.editing.insertVertex(ImgMap::TableSize - 1, 0, {30, 5}));
        QCOMPARE(full.size(), 1);
        // Typing a fourth vertex runs into the same limit as inserting one, but is answered with a
        // message instead of the signal.
        QVERIFY(f.editing
                        .checkCoordinates(ImgMap::TableSize - 1,
                                          QStringLiteral("10, 10, 50, 10, 50, 50, 10, 50"))
                        .problem.startsWith(QStringLiteral("The polygon has more vertices")));
        // Refused because a triangle has no vertex to spare; the full tables have nothing to do
        // with it.
        QVERIFY(f.editing.removeVertex(ImgMap::TableSize - 1, 0) == false);
        f.verifyConsistent(areas);
    }

    // The map-wide default comes back with the areas it was given with; an empty map has
    // none, as after deleting its last area. The column-5 header belongs to the commands
    // that set the mode or the default: no step, undo or redo writes it.
    void undoKeepsTheDefaultContent()
    {
        Fixture f;
        f.map.document().setMode(JSMode::SwitchImages);
        f.map.document().setDefaultContent(QStringLiteral("off.gif"));
        f.draw({rect({10, 10}, {60, 40})});
        // Changed between the two drawings, so the first step goes with off.gif and the second
        // with other.gif. That lets the undo below show that each state brings back its own
        // default.
        f.map.document().setDefaultContent(QStringLiteral("other.gif"));
        f.draw({circle({100, 100}, 20)});
        const QString header = QStringLiteral("as the link dialog left it");
        // A text that no mode would produce, so any rewriting of the header by a step would be
        // seen.
        f.list.setMessageHeader(header);

        f.editing.history().undo();
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("off.gif"));
        QCOMPARE(f.list.messageHeader(), header);
        // No area is left after this undo, so the default is empty, not the off.gif that was set
        // before the first drawing.
        f.editing.history().undo();
        QCOMPARE(f.map.document().defaultContent(), QString());
        f.editing.history().redo();
        f.editing.history().redo();
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("other.gif"));
        QCOMPARE(f.list.messageHeader(), header);
    }

    // A discarded map, or another mode, leaves nothing to undo.
    void freshHistory()
    {
        Fixture f;
        f.draw(threeAreas());
        // The map's tables, the list's rows and the history are each emptied by a call of their
        // own, and the history comes last, when the map and the list are already empty.
        f.map.ResetFigureTables();
        f.list.clear();
        f.editing.startFreshHistory();
        QVERIFY(!f.editing.history().canUndo());
        // Undoing a drawing made after the reset must lead back to the empty map. If the history
        // still held the discarded state, the three old areas would return here.
        f.draw({rect({1, 1}, {9, 9})});
        f.editing.history().undo();
        f.verifyConsistent({});
        QVERIFY(!f.editing.history().canUndo());
    }
};

// Starts the tests with a core application only, so they need no display. The moc file is included
// below because the test class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_AreaEditing)
#include "tst_areaediting.moc"
