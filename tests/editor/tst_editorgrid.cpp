#include "editor/gridsizedialog.h"
#include "editor_support.h"
#include "model/areaediting.h"
#include "platform/appinfo.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Toolkit;

namespace {

constexpr QRgb HalfRange = 0x808080;

QAction *action(const EditorFixture &f, const char *name)
{
    return f.child<QAction>(name);
}

// Mouse events on the surface at picture positions, whatever the zoom, as the window
// system delivers them: each with the modifiers held, which become the application's.
struct Pointer
{
    EditorFixture &f;
    Qt::KeyboardModifiers held = Qt::NoModifier;

    QPoint widgetPos(QPointF at) const { return f.display()->toWidget(at).toPoint(); }
    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseEvent(QTest::MousePress, f.display(), button, held, widgetPos(at));
    }
    void move(QPointF at) const
    {
        QTest::mouseEvent(QTest::MouseMove, f.display(), Qt::NoButton, held, widgetPos(at));
    }
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseEvent(QTest::MouseRelease, f.display(), button, held, widgetPos(at));
    }
    void drag(QPointF from, QPointF to) const
    {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton) const
    {
        press(at, button);
        release(at, button);
    }
};

QList<QPoint> pts(std::initializer_list<QPoint> points)
{
    return QList<QPoint>(points);
}

} // namespace

class tst_EditorGrid : public QObject
{
    Q_OBJECT

private slots:
    // The grid over the picture: each line pixel moved half the colour range from the
    // picture's, the lines at the grid's multiples where the zoom puts them, only every
    // so many when they would come closer than 8 screen pixels; off again, the picture as
    // it was.
    void gridDrawn_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("columns"); // the widget columns of the lines
        QTest::addColumn<int>("lineRow"); // a widget row on a line
        QTest::newRow("zoom 1, grid 10") << 1.0 << 10 << QList<int> {0, 10, 20, 30, 40, 290} << 20;
        QTest::newRow("zoom 1, grid 25") << 1.0 << 25 << QList<int> {0, 25, 50, 275} << 50;
        QTest::newRow("zoom 2: through the pixel's middle screen pixel")
                << 2.0 << 10 << QList<int> {0, 20, 40, 60, 580} << 40;
        QTest::newRow("zoom 1/2: every other line, 10 screen pixels apart")
                << 0.5 << 10 << QList<int> {0, 10, 20, 140} << 10;
        QTest::newRow("zoom 1/8: every seventh line, 8 or 9 apart")
                << 0.125 << 10 << QList<int> {0, 8, 17, 26, 35} << 17;
    }
    void gridDrawn()
    {
        QFETCH(double, zoom);
        QFETCH(int, size);
        QFETCH(QList<int>, columns);
        QFETCH(int, lineRow);
        EditorFixture f(QSize(300, 200));
        f.openWithTool(5);
        f.window->setZoom(zoom);
        const QImage picture = f.surface();

        action(f, "mnuGridSize")->trigger();
        auto *dialog = dynamic_cast<GridSizeDialog *>(f.scripted.lastModal());
        QVERIFY(dialog);
        dialog->txtGridSize->setText(QString::number(size));
        QTest::mouseClick(dialog->cmdGridOK, Qt::LeftButton);
        QVERIFY(!action(f, "mnuShowGrid")->isChecked());
        QCOMPARE(f.surface(), picture);

        action(f, "mnuShowGrid")->trigger();
        QVERIFY(action(f, "mnuShowGrid")->isChecked());
        const QImage shown = f.surface();
        QCOMPARE(shown.size(), picture.size());
        const auto moved = [&](int x, int y) {
            return shown.pixel(x, y) == (picture.pixel(x, y) ^ HalfRange);
        };
        // A row on no line: the lines' columns are moved, no other.
        const int row = 3;
        QList<int> found;
        for (int x = 0; x < shown.width(); ++x) {
            if (moved(x, row))
                found << x;
            else
                QVERIFY2(shown.pixel(x, row) == picture.pixel(x, row),
                         qPrintable(QString::number(x)));
        }
        for (const int column : columns)
            QVERIFY2(found.contains(column), qPrintable(QString::number(column)));
        for (qsizetype i = 1; i < found.size(); ++i)
            QVERIFY(found.at(i) - found.at(i - 1) >= 8);
        // A line's row is moved all along, where it crosses a column once.
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY2(moved(x, lineRow), qPrintable(QString::number(x)));

        action(f, "mnuShowGrid")->trigger();
        QCOMPARE(f.surface(), picture);
    }

    // A rubber band drawn over the grid, and the grid over the band: the band's pixels
    // are inverted as without a grid, the grid's moved over both; erasing the band leaves
    // the grid whole.
    void rubberBandOverTheGrid()
    {
        EditorFixture f(QSize(300, 200));
        f.openWithTool(5);
        action(f, "mnuShowGrid")->trigger();
        const QImage grid = f.surface();
        f.move({15, 15});
        f.press({15, 15});
        f.move({55, 45});
        const QImage band = f.surface();
        // The band's top edge along row 15: inverted; where the line at column 20 crosses
        // it, the inverted pixel is moved half the range again.
        QCOMPARE(band.pixel(17, 15), ~grid.pixel(17, 15) | 0xff000000);
        QCOMPARE(band.pixel(20, 15) ^ HalfRange, ~(grid.pixel(20, 15) ^ HalfRange) | 0xff000000);
        f.move({15, 15});
        f.move({80, 70});
        f.move({15, 15});
        f.release({15, 15});
        QCOMPARE(f.surface(), grid);
    }

    // Snap to Grid puts what the drawing tools place on the grid: the rectangle's corners,
    // the circle's centre and the end its radius is taken from, the polygon's vertices;
    // at any zoom. With Alt held the points go where the pointer is.
    void drawingSnaps_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QList<QPointF>>("clicks"); // a drag's ends, or a polygon's vertices
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<int>("radius");
        const QList<QPointF> corners {{23, 37}, {118, 64}};
        QTest::newRow("rectangle")
                << 5 << 1.0 << false << corners << pts({{20, 40}, {120, 60}}) << 0;
        QTest::newRow("rectangle, Alt held")
                << 5 << 1.0 << true << corners << pts({{23, 37}, {118, 64}}) << 0;
        QTest::newRow("rectangle at zoom 3")
                << 5 << 3.0 << false << QList<QPointF> {{23.3, 37.7}, {118.7, 64.3}}
                << pts({{20, 40}, {120, 60}}) << 0;
        QTest::newRow("rectangle at zoom 1/4")
                << 5 << 0.25 << false << QList<QPointF> {{23, 37}, {118, 62}}
                << pts({{20, 40}, {120, 60}}) << 0;
        QTest::newRow("circle") << 6 << 1.0 << false << QList<QPointF> {{23, 37}, {58, 44}}
                                << pts({{20, 40}, {60, 40}}) << 40;
        QTest::newRow("circle, Alt held") << 6 << 1.0 << true << QList<QPointF> {{23, 37}, {58, 44}}
                                          << pts({{23, 37}, {58, 44}}) << 35;
        const QList<QPointF> vertices {{23, 37}, {58, 41}, {44, 78}};
        QTest::newRow("polygon") << 7 << 1.0 << false << vertices
                                 << pts({{20, 40}, {60, 40}, {40, 80}}) << 0;
        QTest::newRow("polygon at zoom 2")
                << 7 << 2.0 << false << vertices << pts({{20, 40}, {60, 40}, {40, 80}}) << 0;
        QTest::newRow("polygon, Alt held")
                << 7 << 1.0 << true << vertices << pts({{23, 37}, {58, 41}, {44, 78}}) << 0;
    }
    void drawingSnaps()
    {
        QFETCH(int, tool);
        QFETCH(double, zoom);
        QFETCH(bool, alt);
        QFETCH(QList<QPointF>, clicks);
        QFETCH(QList<QPoint>, points);
        QFETCH(int, radius);
        EditorFixture f(QSize(300, 200));
        f.openWithTool(tool);
        f.window->setZoom(zoom);
        action(f, "mnuSnapToGrid")->trigger();
        QVERIFY(action(f, "mnuSnapToGrid")->isChecked());
        Pointer pointer {f, alt ? Qt::AltModifier : Qt::NoModifier};
        if (tool == 7) {
            for (qsizetype i = 0; i + 1 < clicks.size(); ++i) {
                pointer.move(clicks.at(i));
                pointer.click(clicks.at(i));
            }
            pointer.move(clicks.constLast());
            pointer.click(clicks.constLast(), Qt::RightButton);
        } else {
            pointer.drag(clicks.at(0), clicks.at(1));
        }
        f.linkLastFigure(QStringLiteral("snapped.htm"));
        const QList<MapArea> areas = f.window->areaEditing().areas();
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.first().points, points);
        QCOMPARE(int(areas.first().radius), radius);
        // The read-out of the pointer tells where it is, snapped or not.
        if (zoom == 1)
            QCOMPARE(f.labelText("lblCursor1"),
                     QString::number(clicks.constLast().x()) + QLatin1Char(','));
    }

    // Snap to Areas: a corner of the new rectangle on a vertex or the side of an area
    // already there, or on the picture's edge, within 6 screen pixels; grid or not.
    void drawingSnapsToAreas_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::newRow("onto a corner") << 1.0 << false << QPointF(124, 64) << QPointF(203, 143)
                                       << pts({{121, 63}, {203, 143}});
        QTest::newRow("onto a side, the grid along it")
                << 1.0 << true << QPointF(78, 67) << QPointF(203, 143)
                << pts({{80, 63}, {200, 140}});
        QTest::newRow("zoom 2: the corner 4 pixels away is too far, the side is near")
                << 2.0 << false << QPointF(122.5, 59.5) << QPointF(147, 81)
                << pts({{121, 60}, {147, 81}});
        QTest::newRow("onto the picture's corner")
                << 1.0 << false << QPointF(140, 100) << QPointF(296, 197)
                << pts({{140, 100}, {300, 200}});
        QTest::newRow("onto the picture's border")
                << 1.0 << false << QPointF(140, 100) << QPointF(297, 150)
                << pts({{140, 100}, {300, 150}});
    }
    void drawingSnapsToAreas()
    {
        QFETCH(double, zoom);
        QFETCH(bool, grid);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QList<QPoint>, points);
        EditorFixture f(QSize(300, 200));
        f.openWithTool(5);
        f.drag({23, 21}, {121, 63});
        f.linkLastFigure(QStringLiteral("first.htm"));
        action(f, "mnuSnapToAreas")->trigger();
        if (grid)
            action(f, "mnuSnapToGrid")->trigger();
        f.window->setZoom(zoom);
        Pointer {f}.drag(from, to);
        f.linkLastFigure(QStringLiteral("second.htm"));
        const QList<MapArea> areas = f.window->areaEditing().areas();
        QCOMPARE(areas.size(), 2);
        QCOMPARE(areas.at(1).points, points);
    }

    // The cursor tool's drags snap too: a moved rectangle's corner, a corner dragged by
    // its handle; never to the area itself, and not with Alt held.
    void cursorDragsSnap_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::newRow("moved") << QPointF(50, 40) << QPointF(67, 52) << false
                               << pts({{40, 30}, {138, 72}});
        QTest::newRow("moved, Alt held")
                << QPointF(50, 40) << QPointF(67, 52) << true << pts({{40, 33}, {138, 75}});
        QTest::newRow("its corner dragged")
                << QPointF(121, 63) << QPointF(127, 68) << false << pts({{23, 21}, {130, 70}});
    }
    void cursorDragsSnap()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(bool, alt);
        QFETCH(QList<QPoint>, points);
        EditorFixture f(QSize(300, 200));
        f.openWithTool(5);
        f.drag({23, 21}, {121, 63});
        f.linkLastFigure(QStringLiteral("r.htm"));
        f.window->SelectCursorTool();
        f.click({50, 40});
        QCOMPARE(f.window->cursorTool().selectedArea(), 0);
        action(f, "mnuSnapToGrid")->trigger();
        action(f, "mnuSnapToAreas")->trigger();
        Pointer pointer {f, alt ? Qt::AltModifier : Qt::NoModifier};
        pointer.drag(from, to);
        QCOMPARE(f.window->areaEditing().areas().first().points, points);
    }

    // Alt let go in the middle of a drag: the end snaps again.
    void altForAsLongAsItIsHeld()
    {
        EditorFixture f(QSize(300, 200));
        f.openWithTool(5);
        action(f, "mnuSnapToGrid")->trigger();
        Pointer pointer {f, Qt::AltModifier};
        pointer.press({23, 37});
        pointer.move({118, 64});
        QCOMPARE(f.labelText("lblEndPosition1"), QStringLiteral("118,"));
        pointer.held = Qt::NoModifier;
        pointer.move({117, 66});
        pointer.release({117, 66});
        f.linkLastFigure(QStringLiteral("a.htm"));
        QCOMPARE(f.window->areaEditing().areas().first().points, pts({{23, 37}, {120, 70}}));
    }

    // Grid Size...: the size typed, from 2 to 500; anything else is refused with a
    // message, the dialog stays open and the grid keeps its size.
    void gridSize_data()
    {
        QTest::addColumn<QStringList>("typed"); // one try after another, the last one taken
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("size"); // the grid's size afterwards
        QTest::newRow("25") << QStringList {QStringLiteral("25")} << 0 << 25;
        QTest::newRow("the smallest and the largest")
                << QStringList {QStringLiteral("2")} << 0 << 2;
        QTest::newRow("500") << QStringList {QStringLiteral(" 500 ")} << 0 << 500;
        QTest::newRow("1 and 501 refused, then 40")
                << QStringList {QStringLiteral("1"), QStringLiteral("501"), QStringLiteral("40")}
                << 2 << 40;
        QTest::newRow("not a whole number")
                << QStringList {QStringLiteral("12.5"), QStringLiteral("ten"), QString(),
                                QStringLiteral("-10"), QStringLiteral("12")}
                << 4 << 12;
    }
    void gridSize()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, refusals);
        QFETCH(int, size);
        EditorFixture f(QSize(300, 200));
        action(f, "mnuShowGrid")->trigger();
        QCOMPARE(f.display()->grid(), 10);
        QVERIFY(action(f, "mnuGridSize")->isEnabled());
        action(f, "mnuGridSize")->trigger();
        auto *dialog = dynamic_cast<GridSizeDialog *>(f.scripted.lastModal());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Grid Size"));
        QCOMPARE(dialog->txtGridSize,
                 f.window->findChild<QLineEdit *>(QStringLiteral("txtGridSize")));
        QCOMPARE(dialog->txtGridSize->text(), QStringLiteral("10"));
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QVERIFY(dialog->isVisible());
            dialog->txtGridSize->setText(typed.at(i));
            QTest::mouseClick(dialog->cmdGridOK, Qt::LeftButton);
            if (i < typed.size() - 1)
                QCOMPARE(f.display()->grid(), 10);
        }
        QCOMPARE(f.scripted.messages.size(), refusals);
        for (const ScriptedPlatform::Message &message : f.scripted.messages) {
            QCOMPARE(message.text,
                     QStringLiteral(
                             "The grid size must be a whole number of pixels from 2 to 500."));
            QCOMPARE(message.style, vbOKOnly | vbExclamation);
            QCOMPARE(message.title, AppInfo::title());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.scripted.lastModal());
        QCOMPARE(f.display()->grid(), size);

        // Cancel leaves the size as it is, whatever was typed.
        action(f, "mnuGridSize")->trigger();
        dialog = dynamic_cast<GridSizeDialog *>(f.scripted.lastModal());
        QVERIFY(dialog);
        QCOMPARE(dialog->txtGridSize->text(), QString::number(size));
        dialog->txtGridSize->setText(QStringLiteral("33"));
        QTest::mouseClick(dialog->cmdGridCancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.display()->grid(), size);
    }
};

QTEST_MAIN(tst_EditorGrid)
#include "tst_editorgrid.moc"
