/*
 * Feeds button presses, moves and releases straight into the drawing tools and checks what comes
 * out: the rows in the map's tables, the draw state, and the text of each drawing step asked of
 * the editor. A recording context takes the editor's place, and a fixture ties it to a fresh map,
 * area list and set of tools, so no state passes from one test to the next. Its drag and click
 * helpers send events in the order a mouse would, and the tests compare the recorded steps in that
 * same order, so an extra or missing step fails them.
 */
#include "editor/tool.h"
#include "editor/toolcontext.h"
#include "editor/toolregistry.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"
#include "support/figuretables.h"

#include <QStringList>
#include <QTest>

using namespace Toolkit;

namespace {

// The editor as the tools see it, recording every step asked of it.
class RecordingContext : public ToolContext
{
public:
    using ToolContext::ToolContext;

    // The picture's size, which limits drags: with a width of 300, a rectangle dragged to x 320 is
    // stored with 300.
    QSize bound {300, 200};
    // Outlines, clears, redraws and enabling share one list so that their order can be checked. An
    // outline reads like "invert 5 200,150-50,20": mode, figure type, start, end.
    QStringList calls;
    QStringList messages;
    QList<qint16> linkDialogs;
    // Holds only the latest pointer shape set, not whether a cross was ever shown.
    bool cross = false;

    QSize pictureBound() const override { return bound; }
    // Every mode other than vbInvert is recorded as "pen", so the list can't tell two such modes
    // apart.
    void drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2) override
    {
        calls << QStringLiteral("%1 %2 %3,%4-%5,%6")
                         .arg(mode == vbInvert ? QStringLiteral("invert") : QStringLiteral("pen"))
                         .arg(figType)
                         .arg(x1)
                         .arg(y1)
                         .arg(x2)
                         .arg(y2);
    }
    // The empty overrides leave no trace in calls. Recording one of them there would break the
    // tests that compare the whole list.
    void showSelection(const QList<MapArea> &, int, const std::optional<QRect> &) override { }
    void leaveOutAreas(const AreaSelection &) override { }
    double handleTolerance() const override { return 4; }
    void showCursorPosition(double, double) override { }
    void showFigureCount() override { }
    void selectRows(const AreaSelection &) override { }
    void setPointer(Pointer pointer) override { cross = pointer == Pointer::Cross; }
    void showTableFull(const QString &message) override { messages << message; }
    void openNewLink(qint16 figType) override { linkDialogs << figType; }
    // Always answers that there was no figure to give up. The abandon test therefore calls the
    // tool itself and not the context.
    bool abandonFigure() override { return false; }
    void clearPicture() override { calls << QStringLiteral("clear"); }
    void redrawFigures() override { calls << QStringLiteral("redraw"); }
    void setFigureCommandsEnabled(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    void clearPositionLabels() override { }
};

// One tool of the registry, by its Tools-menu id, over a map of its own.
struct Fixture
{
    // The order of these members matters, since they are initialised as declared: editing needs
    // map and list, view needs map and editing, and tools needs view.
    ImgMap map;
    AreaListModel list;
    AreaEditing editing {map, list};
    RecordingContext view {map, editing};
    std::vector<std::unique_ptr<Tool>> tools = ToolRegistry::make(view);
    // Refers to an object owned by tools, and find() searches that vector, so this must stay
    // declared after it.
    Tool &drawing;

    explicit Fixture(int tool)
        : drawing(find(tool))
    {
        // For the drawing tools the menu id doubles as the figure type, which lets tests compare
        // FigType with the tool number. The cursor's id is no figure kind, so Rectangle takes its
        // place.
        map.setFigureType(qint16(tool == ToolRegistry::CursorId ? FigureKind::Rectangle : tool));
        // The view is itself built from the map, so the map can only be given it once both exist.
        map.attachEditorView(&view);
    }
    Tool &find(int menuId)
    {
        for (const std::unique_ptr<Tool> &t : tools) {
            if (t->menuId() == menuId)
                return *t;
        }
        // Ends the test program on an unknown id, so no path falls out of the function without a
        // reference to return.
        qFatal("no tool %d", menuId);
    }
    // Makes exactly one move with the button held. The expected steps depend on it: one inverted
    // band drawn and one erased.
    void drag(QPointF from, QPointF to)
    {
        drawing.move(0, from);
        drawing.press(vbLeftButton, from);
        drawing.move(vbLeftButton, to);
        drawing.release(vbLeftButton, to);
    }
    // Presses and releases at the same point with no move between, which gives a figure of no
    // size, or one vertex of a polygon.
    void click(QPointF at, int button = vbLeftButton)
    {
        drawing.move(0, at);
        drawing.press(button, at);
        drawing.release(button, at);
    }
};

} // namespace

// The drawing state machine without a window: buttons and positions in, tables, drawing
// steps and dialogs out.
class tst_DrawingTool : public QObject
{
    Q_OBJECT

private slots:
    // The Tools menu's order, each entry's tool answering to the entry's menu id.
    void registryListsTheToolsInMenuOrder()
    {
        // Any valid id would do here, as the fixture makes every tool whichever one it picks for
        // drawing.
        Fixture t(FigureKind::Rectangle);
        QList<int> menuIds, toolbarIndexes;
        for (const ToolRegistry::Entry &entry : ToolRegistry::all()) {
            menuIds << entry.menuId;
            toolbarIndexes << entry.toolbarIndex;
        }
        QCOMPARE(menuIds, (QList<int> {5, 6, 7, ToolRegistry::CursorId, ToolRegistry::TraceId}));
        QCOMPARE(toolbarIndexes, (QList<int> {5, 6, 7, 9, ToolRegistry::UnnumberedButton}));
        QStringList texts;
        for (std::size_t i = 0; i < t.tools.size(); ++i) {
            // Relies on make() giving the tools in the order of all(), so that one index serves
            // both lists.
            QCOMPARE(t.tools[i]->menuId(), menuIds.at(qsizetype(i)));
            texts << t.tools[i]->statusText();
        }
        QCOMPARE(texts,
                 (QStringList {QStringLiteral("Drawing Mode - Rectangle !"),
                               QStringLiteral("Drawing Mode - Circle !"),
                               QStringLiteral("Drawing Mode - Line, draw Polygons !"),
                               QStringLiteral("Creating Mode !"),
                               QStringLiteral("Drawing Mode - Trace Area, click a region of the "
                                              "picture !")}));
    }

    void dragsStoreTheFigure_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QList<int>>("stored"); // X1, Y1, X2, Y2, Radius
        // The start stays in X1, Y1 even when it is the larger corner; stored corners are not
        // sorted.
        QTest::newRow("rectangle up and to the left")
                << 5 << QPointF(200, 150) << QPointF(50, 20) << QList<int> {200, 150, 50, 20, 0};
        // The radius is the larger of the two offsets, not the distance: 30 across and 10 down
        // give 30, where the distance would be about 31.6.
        QTest::newRow("circle of radius 30") << 6 << QPointF(100, 100) << QPointF(130, 110)
                                             << QList<int> {100, 100, 130, 110, 30};
        QTest::newRow("circle of radius 40") << 6 << QPointF(100, 100) << QPointF(105, 140)
                                             << QList<int> {100, 100, 105, 140, 40};
        // The offset is 50, but the centre lies 20 from the left edge, so the radius is 20. The
        // end point itself keeps its -30.
        QTest::newRow("circle to the left of the picture: radius to its edge")
                << 6 << QPointF(20, 100) << QPointF(-30, 100) << QList<int> {20, 100, -30, 100, 20};
        QTest::newRow("past the right edge: limited") << 5 << QPointF(250, 100) << QPointF(320, 150)
                                                      << QList<int> {250, 100, 300, 150, 0};
        // 10.5 becomes 10 and 11.5 becomes 12; rounding halves up would give 11 and 12.
        QTest::newRow("ties round to even") << 5 << QPointF(10.5, 11.5) << QPointF(40.5, 41.5)
                                            << QList<int> {10, 12, 40, 42, 0};
    }
    void dragsStoreTheFigure()
    {
        QFETCH(int, tool);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QList<int>, stored);
        Fixture t(tool);
        t.drag(from, to);
        QCOMPARE(t.map.figureCount(), qint16(1));
        QCOMPARE(t.map.drawing().drawState, qint16(0));
        const FigureRecord &f = t.map.figures()[0];
        QCOMPARE((QList<int> {f.X1, f.Y1, f.X2, f.Y2, f.Radius}), stored);
        QCOMPARE(f.FigType, qint16(tool));
        QCOMPARE(t.view.linkDialogs, QList<qint16> {qint16(tool)});
        // The band is drawn inverted, erased by drawing it again, and the figure in pen.
        const QString outline = QStringLiteral("%1 %2,%3-%4,%5")
                                        .arg(tool)
                                        .arg(f.X1)
                                        .arg(f.Y1)
                                        .arg(f.X2)
                                        .arg(f.Y2);
        // The whole list is compared, so the second inverted outline must match the first exactly;
        // inverting the same pixels twice restores them before the pen draws.
        QCOMPARE(t.view.calls,
                 (QStringList {QStringLiteral("enable"), QStringLiteral("invert ") + outline,
                               QStringLiteral("invert ") + outline,
                               QStringLiteral("pen ") + outline}));
        QVERIFY(t.view.cross);
    }

    void rightButtonMovesTheFigureWhole()
    {
        Fixture t(FigureKind::Rectangle);
        t.drawing.press(vbLeftButton, {50, 50});
        t.drawing.move(vbLeftButton, {100, 80});
        t.drawing.press(vbRightButton, {100, 80});
        // State 2 moves both ends together, state 1 moves only the end point, and 0 means no
        // figure is being drawn.
        QCOMPARE(t.map.drawing().drawState, qint16(2));
        t.drawing.move(vbLeftButton, {110, 85});
        const DrawingState &moved = t.map.drawing();
        // The pointer went from 100,80 to 110,85, so both ends shift by 10,5: the start from 50,50
        // to 60,55, and the size stays 50 by 30.
        QCOMPARE((QList<int> {moved.start.x(), moved.start.y(), moved.end.x(), moved.end.y()}),
                 (QList<int> {60, 55, 110, 85}));
        t.drawing.release(vbRightButton, {110, 85});
        QCOMPARE(t.map.drawing().drawState, qint16(1));
        // With the right button up again only the end follows, so the start stays at 60,55 while
        // the end goes to 120,90.
        t.drawing.move(vbLeftButton, {120, 90});
        t.drawing.release(vbLeftButton, {120, 90});
        QCOMPARE((QList<int> {t.map.figures()[0].X1, t.map.figures()[0].Y1, t.map.figures()[0].X2,
                              t.map.figures()[0].Y2}),
                 (QList<int> {60, 55, 120, 90}));
    }

    void polygonsClickTogether_data()
    {
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("figures"); // kept edges in Figures and PolyLines
        QTest::addColumn<int>("dialogs");
        QTest::newRow("A, then right at B: discarded") << 2 << 0 << 0;
        QTest::newRow("A, B, then right at C") << 3 << 1 << 1;
        QTest::newRow("five vertices") << 5 << 3 << 1;
    }
    void polygonsClickTogether()
    {
        QFETCH(int, vertices);
        QFETCH(int, figures);
        QFETCH(int, dialogs);
        Fixture t(FigureKind::Line);
        // The left clicks lie on one slanting line: 10,10, then 30,15, then 50,20. The closing
        // right click at y 100 lies off it, so the polygon has an area.
        for (int i = 0; i < vertices - 1; ++i)
            t.click(QPointF(10 + 20 * i, 10 + 5 * i));
        t.click(QPointF(10 + 20 * (vertices - 1), 100), vbRightButton);
        QCOMPARE(t.map.figureCount(), qint16(figures));
        QCOMPARE(t.map.polyLineCount(), qint16(figures));
        // A kept polygon counts one for each left click, so five vertices give 4, with 3 edges
        // between them in the tables. A discarded one leaves the count at 0.
        QCOMPARE(t.map.curPolygonCount(), qint16(dialogs ? vertices - 1 : 0));
        QCOMPARE(t.view.linkDialogs.size(), dialogs);
        QCOMPARE(t.map.drawing().drawState, qint16(0));
    }

    void fullTablesRefuseANewFigure_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("last");
        QTest::newRow("rectangle") << 5 << "maximum number of lines.";
        QTest::newRow("line") << 7 << "maximum number of figures.";
    }
    void fullTablesRefuseANewFigure()
    {
        QFETCH(int, tool);
        QFETCH(QString, last);
        Fixture t(tool);
        fillFigures(t.map, ImgMap::TableSize);
        t.click({10, 10});
        // Comparing the whole list also checks that the click's move, press and release bring up
        // the message only once.
        QCOMPARE(t.view.messages,
                 QStringList {QStringLiteral("         The array is full.\n      You have entered "
                                             "the\n")
                              + last});
        QCOMPARE(t.map.drawing().drawState, qint16(0));
        QCOMPARE(t.map.figureCount(), qint16(ImgMap::TableSize));
    }

    void cursorToolOnlyShowsThePosition()
    {
        Fixture t(0);
        t.drag({10, 10}, {60, 60});
        QCOMPARE(t.map.figureCount(), qint16(0));
        QCOMPARE(t.map.drawing().drawState, qint16(0));
        // Not even an "enable" may be recorded, so the cursor tool has to leave the figure
        // commands alone as well.
        QVERIFY(t.view.calls.isEmpty());
        QVERIFY(!t.view.cross);
    }

    void figuresOfNoSizeStoreNothing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << 5;
        QTest::newRow("circle") << 6;
    }
    void figuresOfNoSizeStoreNothing()
    {
        QFETCH(int, tool);
        Fixture t(tool);
        t.click({40, 40});
        QCOMPARE(t.map.figureCount(), qint16(0));
        QCOMPARE(t.map.drawing().drawState, qint16(0));
        QVERIFY(t.view.linkDialogs.isEmpty());
        // Only the last two steps are compared; whatever the press recorded before them is left
        // open.
        QCOMPARE(t.view.calls.mid(t.view.calls.size() - 2),
                 (QStringList {QStringLiteral("clear"), QStringLiteral("redraw")}));
    }

    void abandoningAPolygonLeavesTheTablesAsBefore()
    {
        Fixture t(FigureKind::Line);
        QVERIFY(!t.drawing.abandon());
        t.click({10, 10});
        t.click({60, 10});
        t.click({60, 50});
        t.drawing.move(0, {20, 80});
        // Two edges are in the tables while the polygon is still open, so abandoning has to take
        // rows back out and not just reset the draw state.
        QCOMPARE(t.map.figureCount(), qint16(2));
        QVERIFY(t.drawing.abandon());
        QCOMPARE(t.map.figureCount(), qint16(0));
        QCOMPARE(t.map.polyLineCount(), qint16(0));
        QCOMPARE(t.map.curPolygonCount(), qint16(0));
        QCOMPARE(t.map.drawing().drawState, qint16(0));
        // The next click starts a polygon of its own.
        t.view.calls.clear();
        t.click({100, 100});
        t.click({150, 100});
        // The first row starts at 100, so the new polygon is not joined to the abandoned one's
        // last vertex at 60,50.
        QCOMPARE(t.map.figures()[0].X1, qint16(100));
    }
};

// This main creates no application object, so nothing tested here may need widgets or an event
// loop.
QTEST_APPLESS_MAIN(tst_DrawingTool)
#include "tst_drawingtool.moc"
