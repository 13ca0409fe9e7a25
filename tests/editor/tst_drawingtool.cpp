/*
 * Feeds made-up button and position events to FigureDrawing and checks what comes out on two
 * sides: the tables and DrawState of a real ImgMap, and the steps noted by a recording view. A
 * Tool bundles the three, and its drag and click replay whole gestures, while a few tests send
 * single events to stop in the middle of one. Each test function or data row builds a Tool of its
 * own, so no state passes between them.
 */
#include "editor/figuredrawing.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <QStringList>
#include <QTest>

using namespace Toolkit;

namespace {

// The editor as the drawing tool sees it, recording every step asked of it.
class RecordingDrawingView : public FigureDrawingView
{
public:
    int tool = FigureKind::Rectangle;
    QSize bound {300, 200};
    QStringList calls;
    QStringList messages;
    QList<qint16> linkDialogs;
    bool cross = false;

    int activeTool() const override { return tool; }
    QSize pictureBound() const override { return bound; }
    void drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2) override
    {
        // A step reads like "invert 5 200,150-50,20": mode, figure type, start, end. A mode other
        // than vbInvert is noted as pen.
        calls << QStringLiteral("%1 %2 %3,%4-%5,%6")
                         .arg(mode == vbInvert ? QStringLiteral("invert") : QStringLiteral("pen"))
                         .arg(figType)
                         .arg(x1)
                         .arg(y1)
                         .arg(x2)
                         .arg(y2);
    }
    // The position and count read-outs leave no entry in calls, so the expected lists hold only
    // drawing steps and command switching.
    void showCursorPosition(double, double) override { }
    void showFigureCount() override { }
    void setDrawingPointer(bool drawing) override { cross = drawing; }
    void showTableFull(const QString &message) override { messages << message; }
    void openNewLink(qint16 figType) override { linkDialogs << figType; }
    void clearPicture() override { calls << QStringLiteral("clear"); }
    void redrawFigures() override { calls << QStringLiteral("redraw"); }
    // Noted in the same list as the outlines, so that a test can also check when it comes relative
    // to them.
    void setFigureCommandsEnabled(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    void clearPositionLabels() override { }
};

// The order of the members matters: drawing works on map and view, so they are declared first, to
// be constructed before it and destroyed after it.
struct Tool
{
    ImgMap map;
    RecordingDrawingView view;
    FigureDrawing drawing {map, view};

    explicit Tool(int tool)
    {
        view.tool = tool;
        // Tool 0 draws no figure, so the map gets the rectangle as its figure type instead of 0.
        map.FigureType = qint16(tool == 0 ? FigureKind::Rectangle : tool);
        // The map keeps the address of this Tool's own view, so a Tool has to stay where it was
        // built.
        map.editorView = &view;
    }
    void drag(QPointF from, QPointF to)
    {
        drawing.mouseMove(0, from.x(), from.y());
        drawing.mouseDown(vbLeftButton, from.x(), from.y());
        // One move only, hence one band on the picture: dragsStoreTheFigure counts on exactly two
        // inverted outlines, one to show it and one to erase it.
        drawing.mouseMove(vbLeftButton, to.x(), to.y());
        drawing.mouseUp(vbLeftButton, to.x(), to.y());
    }
    // Press and release fall on the same point. With the rectangle or circle tool that is a figure
    // of no size; with the line tool it sets a vertex and leaves the polygon open.
    void click(QPointF at, int button = vbLeftButton)
    {
        drawing.mouseMove(0, at.x(), at.y());
        drawing.mouseDown(button, at.x(), at.y());
        drawing.mouseUp(button, at.x(), at.y());
    }
};

} // namespace

// The drawing state machine without a window: buttons and positions in, tables, drawing
// steps and dialogs out.
class tst_DrawingTool : public QObject
{
    Q_OBJECT

private slots:
    void dragsStoreTheFigure_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QList<int>>("stored"); // X1, Y1, X2, Y2, Radius
        // The corners stay in the order they were dragged, so X1 may be greater than X2.
        QTest::newRow("rectangle up and to the left")
                << 5 << QPointF(200, 150) << QPointF(50, 20) << QList<int> {200, 150, 50, 20, 0};
        // The radius is the larger of the two distances: 30 across against 10 down gives 30. In
        // the next row 5 against 40 gives 40.
        QTest::newRow("circle of radius 30") << 6 << QPointF(100, 100) << QPointF(130, 110)
                                             << QList<int> {100, 100, 130, 110, 30};
        QTest::newRow("circle of radius 40") << 6 << QPointF(100, 100) << QPointF(105, 140)
                                             << QList<int> {100, 100, 105, 140, 40};
        // The pointer is 50 from the centre, but the left edge is only 20 away, so the radius is
        // 20. X2 still keeps the pointer's -30.
        QTest::newRow("circle to the left of the picture: radius to its edge")
                << 6 << QPointF(20, 100) << QPointF(-30, 100) << QList<int> {20, 100, -30, 100, 20};
        // The picture is 300 wide, so 320 becomes 300; 150 is within the height of 200 and stays.
        QTest::newRow("past the right edge: limited") << 5 << QPointF(250, 100) << QPointF(320, 150)
                                                      << QList<int> {250, 100, 300, 150, 0};
        // Halves go to the even neighbour: 10.5 to 10, but 11.5 to 12.
        QTest::newRow("ties round to even") << 5 << QPointF(10.5, 11.5) << QPointF(40.5, 41.5)
                                            << QList<int> {10, 12, 40, 42, 0};
    }
    void dragsStoreTheFigure()
    {
        QFETCH(int, tool);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QList<int>, stored);
        Tool t(tool);
        t.drag(from, to);
        QCOMPARE(t.map.FigureCount, qint16(1));
        QCOMPARE(t.map.DrawState, qint16(0));
        const FigureRecord &f = t.map.Figures[0];
        // The outer parentheses keep the preprocessor from splitting the braced list at its commas
        // into extra macro arguments.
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
        QCOMPARE(t.view.calls,
                 (QStringList {QStringLiteral("enable"), QStringLiteral("invert ") + outline,
                               QStringLiteral("invert ") + outline,
                               QStringLiteral("pen ") + outline}));
        QVERIFY(t.view.cross);
    }

    void rightButtonMovesTheFigureWhole()
    {
        Tool t(FigureKind::Rectangle);
        t.drawing.mouseDown(vbLeftButton, 50, 50);
        t.drawing.mouseMove(vbLeftButton, 100, 80);
        t.drawing.mouseDown(vbRightButton, 100, 80);
        QCOMPARE(t.map.DrawState, qint16(2));
        // The pointer goes from 100,80 to 110,85, so both ends shift by 10,5: the start from 50,50
        // to 60,55.
        t.drawing.mouseMove(vbLeftButton, 110, 85);
        QCOMPARE((QList<int> {t.map.StartX, t.map.StartY, t.map.EndX, t.map.EndY}),
                 (QList<int> {60, 55, 110, 85}));
        // Releasing the right button goes back to sizing: the next move takes only the end along,
        // to 120,90, and the start stays at 60,55.
        t.drawing.mouseUp(vbRightButton, 110, 85);
        QCOMPARE(t.map.DrawState, qint16(1));
        t.drawing.mouseMove(vbLeftButton, 120, 90);
        t.drawing.mouseUp(vbLeftButton, 120, 90);
        QCOMPARE((QList<int> {t.map.Figures[0].X1, t.map.Figures[0].Y1, t.map.Figures[0].X2,
                              t.map.Figures[0].Y2}),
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
        Tool t(FigureKind::Line);
        for (int i = 0; i < vertices - 1; ++i)
            t.click(QPointF(10 + 20 * i, 10 + 5 * i));
        // The right click ends the polygon. With five vertices, four left clicks come before it,
        // and three edges are kept in both tables.
        t.click(QPointF(10 + 20 * (vertices - 1), 100), vbRightButton);
        QCOMPARE(t.map.FigureCount, qint16(figures));
        QCOMPARE(t.map.PolyLineCount, qint16(figures));
        // A kept polygon counts one less than its vertices, 4 for five; a discarded one leaves 0.
        QCOMPARE(t.map.CurPolygonCount, qint16(dialogs ? vertices - 1 : 0));
        QCOMPARE(t.view.linkDialogs.size(), dialogs);
        QCOMPARE(t.map.DrawState, qint16(0));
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
        Tool t(tool);
        // Raising the count is enough to make the table full; the entries themselves stay
        // unfilled.
        t.map.FigureCount = ImgMap::TableSize;
        t.click({10, 10});
        QCOMPARE(t.view.messages,
                 QStringList {QStringLiteral("         The array is full.\n      You have entered "
                                             "the\n")
                              + last});
        QCOMPARE(t.map.DrawState, qint16(0));
        QCOMPARE(t.map.FigureCount, qint16(ImgMap::TableSize));
    }

    void cursorToolOnlyShowsThePosition()
    {
        Tool t(0);
        t.drag({10, 10}, {60, 60});
        QCOMPARE(t.map.FigureCount, qint16(0));
        QCOMPARE(t.map.DrawState, qint16(0));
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
        Tool t(tool);
        t.click({40, 40});
        QCOMPARE(t.map.FigureCount, qint16(0));
        QCOMPARE(t.map.DrawState, qint16(0));
        QVERIFY(t.view.linkDialogs.isEmpty());
        // Only the last two steps are compared. Their order matters, since clearing after the
        // redraw would wipe the stored figures off the picture.
        QCOMPARE(t.view.calls.mid(t.view.calls.size() - 2),
                 (QStringList {QStringLiteral("clear"), QStringLiteral("redraw")}));
    }

    void abandoningAPolygonLeavesTheTablesAsBefore()
    {
        Tool t(FigureKind::Line);
        // With no figure begun there is nothing to abandon, and the call says so by returning
        // false.
        QVERIFY(!t.drawing.abandonFigure());
        t.click({10, 10});
        t.click({60, 10});
        t.click({60, 50});
        // Leaves an unfinished edge following the pointer, on top of the two already stored.
        t.drawing.mouseMove(0, 20, 80);
        QCOMPARE(t.map.FigureCount, qint16(2));
        QVERIFY(t.drawing.abandonFigure());
        QCOMPARE(t.map.FigureCount, qint16(0));
        QCOMPARE(t.map.PolyLineCount, qint16(0));
        QCOMPARE(t.map.CurPolygonCount, qint16(0));
        QCOMPARE(t.map.DrawState, qint16(0));
        // The next click starts a polygon of its own.
        t.view.calls.clear();
        t.click({100, 100});
        t.click({150, 100});
        // The new polygon takes the first entry again and starts at its own first click, not at
        // the abandoned corner 60,50.
        QCOMPARE(t.map.Figures[0].X1, qint16(100));
    }
};

// No application object is created; the view here is a plain recorder and not a widget, so none is
// needed.
QTEST_APPLESS_MAIN(tst_DrawingTool)
#include "tst_drawingtool.moc"
