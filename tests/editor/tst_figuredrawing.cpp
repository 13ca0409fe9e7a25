#include "editor_support.h"
#include "platform/appinfo.h"
#include "support/figuretables.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace Toolkit;

namespace {

struct Stored
{
    qint16 figType, x1, y1, x2, y2, radius;
};

void compareRecord(const FigureRecord &record, const Stored &expected)
{
    QCOMPARE(record.FigType, expected.figType);
    QCOMPARE(record.X1, expected.x1);
    QCOMPARE(record.Y1, expected.y1);
    QCOMPARE(record.X2, expected.x2);
    QCOMPARE(record.Y2, expected.y2);
    QCOMPARE(record.Radius, expected.radius);
}

void sendMouse(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The picture with only these figures drawn on it in the figure colour.
QImage expectedSurface(const QImage &picture, const std::function<void(PictureDisplay &)> &draw)
{
    PictureDisplay reference;
    reference.setPicture(picture);
    draw(reference);
    return reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Stored)

class tst_FigureDrawing : public QObject
{
    Q_OBJECT

private slots:
    void dragsStoreTheFigure_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("readouts"); // start, end, size, then cursor x
        QTest::newRow("rectangle up and to the left")
                << 5 << QPoint(200, 150) << QPoint(50, 20) << Stored {5, 200, 150, 50, 20, 0}
                << QStringLiteral("200,|150|50,|20|150,|130|50,");
        QTest::newRow("circle of radius 30")
                << 6 << QPoint(100, 100) << QPoint(130, 110) << Stored {6, 100, 100, 130, 110, 30}
                << QStringLiteral("100,|100|130,|110|30||130,");
        QTest::newRow("circle of radius 40")
                << 6 << QPoint(100, 100) << QPoint(105, 140) << Stored {6, 100, 100, 105, 140, 40}
                << QStringLiteral("100,|100|105,|140|40||105,");
        QTest::newRow("past the right edge of a 300-pixel picture")
                << 5 << QPoint(250, 100) << QPoint(320, 150) << Stored {5, 250, 100, 300, 150, 0}
                << QStringLiteral("250,|100|300,|150|50,|50|320,");
        QTest::newRow("past the bottom: limited; left of the picture: stored negative")
                << 5 << QPoint(40, 150) << QPoint(-25, 230) << Stored {5, 40, 150, -25, 200, 0}
                << QStringLiteral("40,|150|0,|200|40,|50|-25,");
    }
    void dragsStoreTheFigure()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(Stored, stored);
        QFETCH(QString, readouts);
        const QStringList labels = readouts.split(QLatin1Char('|'));
        EditorFixture f;
        f.openWithTool(tool);

        f.move(from);
        f.press(from);
        QCOMPARE(f.map.drawing().drawState, qint16(1));
        QVERIFY(f.window->toolbarButton(14)->isEnabled());
        QVERIFY(f.child<QCheckBox>("Check1")->isEnabled());
        f.move(to);
        QCOMPARE(f.labelText("lblCursor1"), labels.at(6));
        QCOMPARE(f.map.figureCount(), qint16(0));
        f.release(to);

        QCOMPARE(f.map.drawing().drawState, qint16(0));
        QCOMPARE(f.map.figureCount(), qint16(1));
        compareRecord(f.map.figures()[0], stored);
        const char *names[] = {"lblStartPosition1", "lblStartPosition2", "lblEndPosition1",
                               "lblEndPosition2",   "lblDimensions1",    "lblDimensions2"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.labelText(names[i]), labels.at(i));
        QCOMPARE(f.labelText("lblFigures"), QStringLiteral("1"));
        QCOMPARE(f.openLinkDialogs(), 1);
        QCOMPARE(f.display()->drawMode(), vbCopyPen);
    }

    // The rubber band is gone once the figure is finished: the surface shows the
    // picture and the figure in the figure colour, nothing else.
    void finishedFigureLeavesNoBand_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << 5;
        QTest::newRow("circle") << 6;
    }
    void finishedFigureLeavesNoBand()
    {
        QFETCH(int, tool);
        EditorFixture f;
        f.openWithTool(tool);
        f.move({120, 90});
        f.press({120, 90});
        for (const QPoint &at :
             {QPoint(130, 95), QPoint(170, 130), QPoint(90, 60), QPoint(160, 140)}) {
            f.move(at);
            QVERIFY(f.surface() != f.display()->picture());
        }
        f.release({160, 140});
        f.confirmLinkDialogs();
        const QImage expected = expectedSurface(f.display()->picture(), [tool](PictureDisplay &d) {
            if (tool == 5)
                d.drawRectangle({120, 90}, {160, 140});
            else
                d.drawCircle({120, 90}, 50);
        });
        QCOMPARE(f.surface(), expected);
    }

    void rightButtonMovesTheFigureWhole()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.move({100, 100});
        f.press({100, 100});
        f.move({150, 120});
        f.press({150, 120}, Qt::RightButton);
        QCOMPARE(f.map.drawing().drawState, qint16(2));
        f.move({160, 125});
        QCOMPARE(f.map.drawing().start, QPoint(110, 105));
        QCOMPARE(f.map.drawing().end, QPoint(160, 125));
        f.release({160, 125}, Qt::RightButton);
        QCOMPARE(f.map.drawing().drawState, qint16(1));
        f.move({170, 130});
        QCOMPARE(f.map.drawing().start.x(), 110);
        f.release({170, 130});
        compareRecord(f.map.figures()[0], {5, 110, 105, 170, 130, 0});
    }

    void positionsRoundToNearestTiesToEven()
    {
        EditorFixture f;
        f.openWithTool(5);
        PictureDisplay *d = f.display();
        sendMouse(d, QEvent::MouseMove, {10.5, 20.5}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.labelText("lblCursor1"), QStringLiteral("10.5,"));
        sendMouse(d, QEvent::MouseButtonPress, {10.5, 21.5}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(d, QEvent::MouseMove, {31.5, 40.49}, Qt::NoButton, Qt::LeftButton);
        sendMouse(d, QEvent::MouseButtonRelease, {31.5, 40.49}, Qt::LeftButton, Qt::NoButton);
        compareRecord(f.map.figures()[0], {5, 10, 22, 32, 40, 0});
    }

    void polygonClickedTogether()
    {
        EditorFixture f;
        f.openWithTool(7);
        const QPoint a(10, 10), b(60, 10), c(60, 50);
        f.click(a);
        QCOMPARE(f.map.drawing().drawState, qint16(1));
        QCOMPARE(f.map.figureCount(), qint16(0));
        f.click(b);
        QCOMPARE(f.map.figureCount(), qint16(1));
        f.click(c, Qt::RightButton);

        QCOMPARE(f.map.drawing().drawState, qint16(0));
        QCOMPARE(f.map.figureCount(), qint16(1));
        QCOMPARE(f.map.polyLineCount(), qint16(1));
        QCOMPARE(f.map.curPolygonCount(), qint16(2));
        compareRecord(f.map.figures()[0], {7, 10, 10, 60, 10, 0});
        compareRecord(f.map.polyLines()[0], {7, 10, 10, 60, 10, 0});
        compareRecord(f.map.curPolygon()[0], {7, 10, 10, 60, 10, 0});
        compareRecord(f.map.curPolygon()[1], {7, 60, 10, 60, 50, 0});
        QCOMPARE(f.labelText("lblFigures"), QStringLiteral("1"));
        QCOMPARE(f.openLinkDialogs(), 1);
        QCOMPARE(f.status(), QStringLiteral("Link a drawn area !"));

        // Once linked, the outline is closed: the area the browser uses.
        f.confirmLinkDialogs();
        const QImage expected = expectedSurface(f.display()->picture(), [&](PictureDisplay &d) {
            d.drawLine(a, b);
            d.drawLine(b, c);
            d.drawLine(c, a);
        });
        QCOMPARE(f.surface(), expected);
    }

    void polygonOfOneEdgeIsDiscarded()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.drag({20, 20}, {80, 60});
        f.linkLastFigure(QStringLiteral("a.htm"));
        const FigureRecord rectangle = f.map.figures()[0];
        const QImage before = f.surface();

        f.window->SelectLineTool();
        f.click({100, 100});
        f.click({150, 120}, Qt::RightButton);

        QCOMPARE(f.map.figureCount(), qint16(1));
        QCOMPARE(f.map.polyLineCount(), qint16(0));
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        QCOMPARE(f.map.figures()[0], rectangle);
        QCOMPARE(f.window->areaList().rowCount(), 1);
        QCOMPARE(f.openLinkDialogs(), 0);
        QCOMPARE(f.surface(), before);
    }

    void fullTablesRefuseANewFigure_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("rectangle") << 5 << QStringLiteral("maximum number of lines.");
        QTest::newRow("circle") << 6 << QStringLiteral("maximum number of lines.");
        QTest::newRow("line") << 7 << QStringLiteral("maximum number of figures.");
    }
    void fullTablesRefuseANewFigure()
    {
        QFETCH(int, tool);
        QFETCH(QString, lastLine);
        EditorFixture f;
        f.openWithTool(tool);
        fillFigures(f.map, 500);
        f.click({50, 50});

        QCOMPARE(f.scripted.messages.size(), 1);
        const ScriptedPlatform::Message message = f.scripted.lastMessage();
        QCOMPARE(message.text,
                 QStringLiteral("         The array is full.\n"
                                "      You have entered the\n")
                         + lastLine);
        QCOMPARE(message.buttons(), vbOKOnly);
        QCOMPARE(message.icon(), vbExclamation);
        QCOMPARE(message.title, AppInfo::title());
        QCOMPARE(f.map.drawing().drawState, qint16(0));
        QCOMPARE(f.map.figureCount(), qint16(500));
        QVERIFY(!f.window->toolbarButton(14)->isEnabled());

        // One slot below the limit a figure still starts.
        f.map.RemoveLastFigure();
        f.press({50, 50});
        if (tool == 7)
            f.release({50, 50});
        QCOMPARE(f.map.drawing().drawState, qint16(1));
        QCOMPARE(f.scripted.messages.size(), 1);
    }

    void cursorModeOnlyShowsThePosition()
    {
        EditorFixture f;
        f.openWithTool(0);
        f.move({12, 34});
        QCOMPARE(f.labelText("lblCursor1"), QStringLiteral("12,"));
        QCOMPARE(f.labelText("lblCursor2"), QStringLiteral("34"));
        QCOMPARE(f.display()->cursor().shape(), Qt::ArrowCursor);
        f.drag({12, 34}, {80, 90});
        QCOMPARE(f.map.drawing().drawState, qint16(0));
        QCOMPARE(f.map.figureCount(), qint16(0));
        QCOMPARE(f.surface(), f.display()->picture());

        f.window->SelectRectangleTool();
        f.move({20, 20});
        QCOMPARE(f.display()->cursor().shape(), Qt::CrossCursor);
    }

    void colourChangeRedrawsEveryFigure()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.drag({20, 20}, {80, 60});
        f.confirmLinkDialogs();
        f.window->SelectLineTool();
        f.polygon({{100, 100}, {200, 100}, {200, 180}, {100, 180}});
        f.confirmLinkDialogs();
        QCOMPARE(f.map.figureCount(), qint16(3));

        f.scripted.colorAnswers.push_back(QColor(0, 255, 0));
        f.window->ChooseFigureColors();
        QCOMPARE(f.scripted.colorRequests, QList<QColor> {QColor(Qt::red)});
        QCOMPARE(f.status(), QStringLiteral("Drawing Mode - Line, draw Polygons !"));
        const QImage green = f.surface();
        QCOMPARE(green.pixel(20, 40), qRgb(0, 255, 0));
        QCOMPARE(green.pixel(150, 100), qRgb(0, 255, 0));
        QCOMPARE(green.pixel(200, 140), qRgb(0, 255, 0));
        QCOMPARE(green, expectedSurface(f.display()->picture(), [](PictureDisplay &d) {
                     d.setForeColor(QColor(0, 255, 0));
                     d.drawRectangle({20, 20}, {80, 60});
                     d.drawLine({100, 100}, {200, 100});
                     d.drawLine({200, 100}, {200, 180});
                     d.drawLine({200, 180}, {100, 180});
                     d.drawLine({100, 180}, {100, 100});
                 }));

        // The next figure takes the new colour too.
        f.window->SelectRectangleTool();
        f.drag({230, 20}, {280, 60});
        QCOMPARE(f.surface().pixel(230, 40), qRgb(0, 255, 0));
    }

    // Figure Colors in the middle of a polygon keeps it under way: its edges take the new
    // colour, the rubber band still follows the pointer, and it finishes as one polygon.
    void colourChangeKeepsThePolygonUnderWay()
    {
        EditorFixture f;
        f.openWithTool(7);
        f.click({10, 10});
        f.click({60, 10});
        f.move({60, 50});
        f.scripted.colorAnswers.push_back(QColor(0, 255, 0));
        f.window->ChooseFigureColors();
        f.move({80, 80});
        QImage expected = expectedSurface(f.display()->picture(), [](PictureDisplay &d) {
            d.setForeColor(QColor(0, 255, 0));
            d.drawLine({10, 10}, {60, 10});
            d.setDrawMode(vbInvert);
            d.drawLine({60, 10}, {80, 80});
        });
        // The vertex pixel was inverted by both bands around the redraw, as on any surface
        // that keeps its pixels.
        expected.setPixel(60, 10, qRgb(0, 255, 0));
        QCOMPARE(f.surface(), expected);
        f.click({80, 80}, Qt::RightButton);
        f.linkLastFigure(QStringLiteral("poly.htm"));
        QCOMPARE(f.window->areaList().row(1).coords, QStringLiteral("10, 10, 60, 10, 80, 80"));
        QCOMPARE(f.map.figureCount(), qint16(1));
    }

    void cancelledColourChangesNothing()
    {
        EditorFixture f;
        f.openWithTool(6);
        f.drag({100, 100}, {130, 110});
        f.confirmLinkDialogs();
        const QImage before = f.surface();
        f.scripted.colorAnswers.push_back(std::nullopt);
        f.window->ChooseFigureColors();
        QCOMPARE(f.display()->foreColor(), QColor(Qt::red));
        QCOMPARE(f.surface(), before);
        QCOMPARE(f.status(), QStringLiteral("Drawing Mode - Circle !"));
    }
};

QTEST_MAIN(tst_FigureDrawing)
#include "tst_figuredrawing.moc"
