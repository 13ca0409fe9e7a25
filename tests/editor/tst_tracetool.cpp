#include "editor/drawingtool.h"
#include "editor/toolregistry.h"
#include "editor/tracetool.h"
#include "editor_support.h"
#include "links/frmimlink.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>

using namespace Toolkit;

namespace {

// A map of flat colours on white, 300 x 200: a red country with a green one below it, a
// blue one apart with one of a slightly other blue beside it, a yellow lake that is
// round, an orange and a sky-blue country with a black border two pixels wide between
// them, and a purple and a brown one meeting at a corner.
const QRect Red(20, 20, 60, 40);
const QRect Green(20, 60, 60, 30);
const QRect Blue(200, 120, 60, 50);
const QRect OtherBlue(260, 120, 30, 50);
const QPoint LakeCentre(150, 140);
constexpr int LakeRadius = 30;
const QRect West(20, 110, 40, 60);
const QRect Border(60, 110, 2, 60);
const QRect East(62, 110, 40, 60);
const QRect Purple(140, 20, 20, 20);
const QRect Brown(160, 40, 20, 20);

QImage mapPicture()
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(Red, QColor(200, 30, 30));
    painter.fillRect(Green, QColor(40, 160, 60));
    painter.fillRect(Blue, QColor(40, 60, 180));
    painter.fillRect(OtherBlue, QColor(70, 90, 200));
    painter.fillRect(West, QColor(240, 150, 40));
    painter.fillRect(Border, Qt::black);
    painter.fillRect(East, QColor(110, 190, 230));
    painter.fillRect(Purple, QColor(130, 40, 160));
    painter.fillRect(Brown, QColor(140, 90, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 200, 40));
    painter.drawEllipse(LakeCentre, LakeRadius, LakeRadius);
    return picture;
}

// The corners of a rectangle of pixels, as the outline runs on them.
QList<QPoint> corners(const QRect &pixels)
{
    return {pixels.topLeft(), QPoint(pixels.right() + 1, pixels.top()),
            QPoint(pixels.right() + 1, pixels.bottom() + 1),
            QPoint(pixels.left(), pixels.bottom() + 1)};
}

// The same polygon whichever vertex it starts at and whichever way round it runs.
QList<QPoint> normalised(QList<QPoint> points)
{
    if (points.isEmpty())
        return points;
    const auto less = [](QPoint a, QPoint b) {
        return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
    };
    const auto first = std::min_element(points.begin(), points.end(), less);
    std::rotate(points.begin(), first, points.end());
    if (points.size() > 2 && less(points.last(), points.at(1)))
        std::reverse(points.begin() + 1, points.end());
    return points;
}

QList<QPoint> vertices(const QPolygon &polygon)
{
    return normalised(QList<QPoint>(polygon.begin(), polygon.end()));
}

// The editor with the map picture open at a zoom and Trace Area checked by its key.
struct TraceFixture : EditorFixture
{
    explicit TraceFixture(double zoom = 1.0, const char *format = "PNG")
    {
        const QString path = pictures.filePath(QStringLiteral("countries.")
                                               + QString::fromLatin1(format).toLower());
        QImage picture = mapPicture();
        if (qstrcmp(format, "PNG") == 0)
            picture = picture.convertToFormat(QImage::Format_Indexed8);
        picture.save(path, format);
        openPicture(path);
        window->setZoom(zoom);
        display()->setFocus();
        QTest::keyClick(display(), Qt::Key_T);
        trace = static_cast<TraceTool *>(&window->activeTool());
    }

    TraceTool *trace = nullptr;

    TraceTool &tool() const { return *trace; }
    QWidget *bar() const { return child<QWidget>("TraceBar"); }
    QSlider *slider(const char *name) const { return child<QSlider>(name); }
    QPushButton *accept() const { return child<QPushButton>("cmdTraceAccept"); }
    QString vertexText() const { return labelText("lblTraceVertices"); }
    QString note() const { return labelText("lblTraceNote"); }

    // A click on a picture pixel at the window's zoom, with Shift when adding.
    void clickAt(QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = display()->toWidget(QPointF(pixel)).toPoint();
        QTest::mouseMove(display(), at);
        QTest::mousePress(display(), Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(display(), Qt::LeftButton, modifiers, at);
    }

    // The proposal as the overlay shows it: one line an edge.
    QList<QPoint> shown() const
    {
        QList<QPoint> points;
        for (const Outline &edge : display()->selectionOverlay().outlines)
            points << edge.from;
        return normalised(points);
    }
};

} // namespace

class tst_TraceTool : public QObject
{
    Q_OBJECT

private slots:
    // The tool is found by its key, menu item and button; its bar shows only while it is
    // checked, and nothing of the rest of the editor changes for it.
    void barShowsWhileTheToolIsChecked()
    {
        EditorFixture f;
        f.openPicture(f.picturePath);
        auto *bar = f.child<QWidget>("TraceBar");
        QVERIFY(bar && bar->isHidden());
        QAction *item = f.child<QAction>("mnuTrace");
        QAction *button = f.child<QAction>("Toolbar1Trace");
        QVERIFY(item && button);
        QCOMPARE(button->toolTip(), QStringLiteral("Trace Area"));
        QCOMPARE(f.child<QToolBar>("Toolbar1")->actions().indexOf(button), 20);

        button->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(bar->isVisible());
        QCOMPARE(f.status(),
                 QStringLiteral("Drawing Mode - Trace Area, click a region of the picture !"));
        QCOMPARE(f.labelText("lblTraceVertices"), QStringLiteral("No outline"));
        QCOMPARE(f.labelText("lblTraceNote"), QString());
        QVERIFY(!f.child<QPushButton>("cmdTraceAccept")->isEnabled());

        f.window->SelectCursorTool();
        QVERIFY(bar->isHidden());
        f.display()->setFocus();
        QTest::keyClick(f.display(), Qt::Key_T);
        QVERIFY(item->isChecked());
        QVERIFY(bar->isVisible());
        QTest::keyClick(f.display(), Qt::Key_R);
        QVERIFY(!item->isChecked());
        QVERIFY(bar->isHidden());
    }

    // A click proposes the outline of the region under it; Shift+click adds a region that
    // touches it, and Enter makes the union an area through the Link Properties dialog, at
    // every zoom and from the picture kinds Kelvra opens.
    void clickShiftClickAndEnter_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("100%, indexed PNG") << 1.0 << QByteArray("PNG");
        QTest::newRow("300%, indexed PNG") << 3.0 << QByteArray("PNG");
        QTest::newRow("300%, BMP") << 3.0 << QByteArray("BMP");
        QTest::newRow("50%, BMP") << 0.5 << QByteArray("BMP");
    }
    void clickShiftClickAndEnter()
    {
        QFETCH(double, zoom);
        QFETCH(QByteArray, format);
        TraceFixture f(zoom, format.constData());
        QCOMPARE(f.display()->zoom(), zoom);

        f.clickAt(Red.center());
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red)));
        QCOMPARE(f.shown(), normalised(corners(Red)));
        QCOMPARE(f.vertexText(), QStringLiteral("4 vertices"));
        QVERIFY(f.accept()->isEnabled());
        // Nothing is an area yet.
        QCOMPARE(f.map.figureCount(), 0);
        QCOMPARE(f.openLinkDialogs(), 0);

        f.clickAt(Green.center(), Qt::ShiftModifier);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red | Green)));
        QCOMPARE(f.shown(), normalised(corners(Red | Green)));

        QTest::keyClick(f.display(), Qt::Key_Return);
        QVERIFY(!f.tool().hasProposal());
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.openLinkDialogs(), 1);
        QCOMPARE(f.status(), QStringLiteral("Link a drawn area !"));
        f.linkLastFigure(QStringLiteral("north.htm"));
        QCOMPARE(f.window->areaList().rowCount(), 1);
        const AreaRow row = f.window->areaList().row(1);
        QCOMPARE(row.link, QStringLiteral("north.htm"));
        const MapArea area = f.map.areas().constFirst();
        QCOMPARE(area.shape, Shape::Polygon);
        QCOMPARE(normalised(area.points), normalised(corners(Red | Green)));
        // Four vertices take two slots, as a polygon clicked together does.
        QCOMPARE(f.map.figureCount(), 2);
        QCOMPARE(f.window->areaEditing().history().count(), 1);
        // The tool stays, ready for the next region.
        QVERIFY(f.child<QAction>("mnuTrace")->isChecked());
        QCOMPARE(f.vertexText(), QStringLiteral("No outline"));
    }

    // Shift+click on a region apart from the proposal adds nothing and says so; Escape then
    // drops the proposal, and a plain click starts a new one.
    void disjointShiftClickIsRefusedAndEscapeDrops()
    {
        TraceFixture f;
        f.clickAt(Red.center());
        f.clickAt(LakeCentre, Qt::ShiftModifier);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red)));
        QCOMPARE(f.note(), QStringLiteral("Not added: that region does not touch the outline."));
        QCOMPARE(f.vertexText(), QStringLiteral("4 vertices"));

        QTest::keyClick(f.display(), Qt::Key_Escape);
        QVERIFY(!f.tool().hasProposal());
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.vertexText(), QStringLiteral("No outline"));
        QVERIFY(!f.accept()->isEnabled());
        QCOMPARE(f.map.figureCount(), 0);
        QCOMPARE(f.openLinkDialogs(), 0);
        QVERIFY(f.child<QAction>("mnuTrace")->isChecked());

        // Shift+click with nothing proposed traces on its own, a plain click anew.
        f.clickAt(Red.center(), Qt::ShiftModifier);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red)));
        f.clickAt(Green.center());
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Green)));
        QCOMPARE(f.note(), QString());
    }

    // Shift+click on the country beyond a border line, or on one meeting the proposal at
    // a corner, adds it with the pixels between them: the outline runs around both, with
    // or without joining at corners.
    void shiftClickJoinsAcrossABorder_data()
    {
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::addColumn<bool>("eight");
        for (const bool eight : {false, true}) {
            const char *join = eight ? "joining at corners" : "not joining at corners";
            QTest::addRow("across a border line, %s", join) << West << East << eight;
            QTest::addRow("meeting at a corner, %s", join) << Purple << Brown << eight;
        }
    }
    void shiftClickJoinsAcrossABorder()
    {
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        QFETCH(bool, eight);
        TraceFixture f;
        auto *join = f.child<QCheckBox>("chkTraceCorners");
        QVERIFY(join && !join->isChecked());
        if (eight)
            join->click();
        QCOMPARE(f.tool().settings().eightConnected, eight);
        f.clickAt(first.center());
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(first)));
        f.clickAt(second.center(), Qt::ShiftModifier);
        QCOMPARE(f.note(), QString());
        const QPolygon proposal = f.tool().proposal();
        QCOMPARE(proposal.boundingRect(), (first | second).adjusted(0, 0, 1, 1));
        if (first == West)
            QCOMPARE(vertices(proposal), normalised(corners(West | East)));
        for (const QRect &country : {first, second})
            QVERIFY(proposal.containsPoint(country.center(), Qt::OddEvenFill));
        QCOMPARE(f.shown(), vertices(proposal));
        QTest::keyClick(f.display(), Qt::Key_Return);
        f.linkLastFigure(QStringLiteral("both.htm"));
        QCOMPARE(normalised(f.map.areas().constFirst().points), vertices(proposal));
    }

    // A click takes the pixel the display shows under the pointer: at 300% each of the
    // three columns of screen pixels showing a country's first or last column of pixels
    // takes that country, not the white beside it.
    void clickTakesThePixelUnderThePointer_data()
    {
        QTest::addColumn<int>("column"); // of the picture
        QTest::addColumn<int>("third"); // of the screen pixels showing it, 0 to 2
        for (const int column : {Red.left(), Red.right()})
            for (const int third : {0, 1, 2})
                QTest::addRow("column %d, screen pixel %d of 3", column, third) << column << third;
    }
    void clickTakesThePixelUnderThePointer()
    {
        QFETCH(int, column);
        QFETCH(int, third);
        TraceFixture f(3.0);
        // toWidget gives the middle one of the three.
        const QPoint at = f.display()->toWidget(QPointF(column, Red.center().y())).toPoint()
                + QPoint(third - 1, 0);
        QTest::mouseMove(f.display(), at);
        QTest::mouseClick(f.display(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red)));
    }

    // The tolerance fills again from every clicked point: at 0 the other blue stays out,
    // at 30 it joins, the Shift+clicked region stays in all along, and at 100 the whole
    // picture is taken, its outline following the picture's edge.
    void toleranceFillsAgainLive()
    {
        TraceFixture f(3.0);
        QSlider *tolerance = f.slider("sldTraceTolerance");
        QVERIFY(tolerance);
        QCOMPARE(tolerance->value(), RegionTrace::DefaultTolerance);
        tolerance->setFocus();
        QTest::keyClick(tolerance, Qt::Key_Home);
        QCOMPARE(tolerance->value(), 0);
        QCOMPARE(f.labelText("lblTraceTolerance"), QStringLiteral("0"));
        f.clickAt(Blue.center());
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Blue)));

        for (int step = 0; step < 3; ++step)
            QTest::keyClick(tolerance, Qt::Key_PageUp);
        QCOMPARE(f.tool().settings().tolerance, 30);
        QCOMPARE(f.labelText("lblTraceTolerance"), QStringLiteral("30"));
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Blue | OtherBlue)));
        QCOMPARE(f.shown(), normalised(corners(Blue | OtherBlue)));

        f.clickAt(Red.center());
        f.clickAt(Green.center(), Qt::ShiftModifier);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red | Green)));
        QTest::keyClick(tolerance, Qt::Key_Home);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(Red | Green)));
        QCOMPARE(f.vertexText(), QStringLiteral("4 vertices"));

        QTest::keyClick(tolerance, Qt::Key_End);
        QCOMPARE(vertices(f.tool().proposal()), normalised(corners(QRect(0, 0, 300, 200))));
        QCOMPARE(f.shown(), normalised(corners(QRect(0, 0, 300, 200))));

        // Enter on the bar accepts as on the picture.
        QTest::keyClick(tolerance, Qt::Key_Enter);
        QCOMPARE(f.openLinkDialogs(), 1);
        f.linkLastFigure(QStringLiteral("world.htm"));
        QCOMPARE(normalised(f.map.areas().constFirst().points),
                 normalised(corners(QRect(0, 0, 300, 200))));
    }

    // The precision simplifies the round lake again without filling it again: fewer
    // vertices the coarser it is, and never more than "At most" allows.
    void precisionAndVertexLimitSimplifyLive()
    {
        TraceFixture f;
        QSlider *precision = f.slider("sldTracePrecision");
        QVERIFY(precision);
        precision->setFocus();
        QTest::keyClick(precision, Qt::Key_Home);
        QCOMPARE(f.tool().settings().precision, 0.5);
        QCOMPARE(f.labelText("lblTracePrecision"), QStringLiteral("0.5 px"));
        f.clickAt(LakeCentre);
        const qsizetype fine = f.tool().proposal().size();
        QCOMPARE(f.vertexText(), QStringLiteral("%1 vertices").arg(fine));
        QVERIFY2(fine > 12, qPrintable(f.vertexText()));

        QTest::keyClick(precision, Qt::Key_End);
        QCOMPARE(f.tool().settings().precision, 20.0);
        QCOMPARE(f.labelText("lblTracePrecision"), QStringLiteral("20.0 px"));
        const qsizetype coarse = f.tool().proposal().size();
        QVERIFY2(coarse >= 3 && coarse < fine, qPrintable(f.vertexText()));
        QCOMPARE(f.vertexText(), QStringLiteral("%1 vertices").arg(coarse));
        QCOMPARE(f.shown().size(), coarse);

        QTest::keyClick(precision, Qt::Key_Home);
        auto *most = f.child<QCheckBox>("chkTraceMaxVertices");
        auto *count = f.child<QSpinBox>("spnTraceMaxVertices");
        QVERIFY(most && count && !count->isEnabled());
        count->setValue(7);
        QCOMPARE(f.tool().proposal().size(), fine);
        most->click();
        QVERIFY(count->isEnabled());
        QVERIFY2(f.tool().proposal().size() <= 7, qPrintable(f.vertexText()));
        QCOMPARE(f.vertexText(), QStringLiteral("%1 vertices").arg(f.tool().proposal().size()));
        most->click();
        QCOMPARE(f.tool().proposal().size(), fine);

        // A click on Accept makes it the area.
        QTest::mouseClick(f.accept(), Qt::LeftButton);
        QCOMPARE(f.openLinkDialogs(), 1);
        f.linkLastFigure(QStringLiteral("lake.htm"));
        QCOMPARE(f.map.areas().constFirst().points.size(), fine);
    }

    // The accepted outline is one step: Undo takes the area away and Redo brings it back.
    // The Link dialog closed without OK leaves no area, as for a polygon clicked together.
    // A proposal is the newest thing: Undo drops it and nothing else.
    void acceptIsOneStep()
    {
        TraceFixture f;
        f.clickAt(Red.center());
        QTest::keyClick(f.display(), Qt::Key_Enter);
        f.linkLastFigure(QStringLiteral("north.htm"));
        QUndoStack &history = f.window->areaEditing().history();
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.undoText(), QStringLiteral("Draw Polygon"));

        f.clickAt(Green.center());
        f.window->Undo();
        QVERIFY(!f.tool().hasProposal());
        QCOMPARE(f.map.areas().size(), 1);

        f.window->Undo();
        QCOMPARE(f.map.areas().size(), 0);
        QCOMPARE(f.map.figureCount(), 0);
        QCOMPARE(f.window->areaList().rowCount(), 0);
        f.window->Redo();
        QCOMPARE(f.map.areas().size(), 1);
        QCOMPARE(normalised(f.map.areas().constFirst().points), normalised(corners(Red)));

        f.clickAt(Green.center());
        QTest::keyClick(f.display(), Qt::Key_Return);
        f.closeLinkDialogs();
        QCOMPARE(f.map.areas().size(), 1);
        QCOMPARE(f.map.figureCount(), 2);
        QCOMPARE(history.count(), 1);
    }

    // The traced area is an ordinary polygon: the cursor tool selects it with its handles
    // at the vertices and moves a vertex as one step.
    void tracedAreaEditsAsAPolygon()
    {
        TraceFixture f;
        f.clickAt(Red.center());
        QTest::keyClick(f.display(), Qt::Key_Return);
        f.linkLastFigure(QStringLiteral("north.htm"));
        f.window->SelectCursorTool();
        f.click(Red.center());
        QCOMPARE(f.window->cursorTool().selectedArea(), 0);
        QCOMPARE(normalised(f.display()->selectionOverlay().handles), normalised(corners(Red)));
        const QPoint corner = Red.topLeft();
        f.drag(corner, corner + QPoint(-10, -5));
        QVERIFY(f.map.areas().constFirst().points.contains(corner + QPoint(-10, -5)));
        QCOMPARE(f.window->areaEditing().history().count(), 2);
    }

    // A proposal is simplified to the vertices the tables have room for, and the bar says
    // so; with no room for three a click is refused with the table-full message.
    void tablesBoundTheProposal_data()
    {
        QTest::addColumn<int>("figures"); // slots taken before the trace
        QTest::addColumn<int>("most"); // vertices allowed; 0: refused
        QTest::newRow("room for 6") << 495 << 6;
        QTest::newRow("room for 3") << 498 << 3;
        QTest::newRow("no room for 3") << 499 << 0;
    }
    void tablesBoundTheProposal()
    {
        QFETCH(int, figures);
        QFETCH(int, most);
        TraceFixture f;
        QList<MapArea> areas;
        for (int i = 0; i < figures; ++i) {
            MapArea area;
            area.shape = Shape::Rectangle;
            area.points = {QPoint(i % 50, 0), QPoint(i % 50 + 5, 5)};
            area.link = QStringLiteral("a%1.htm").arg(i);
            areas << area;
        }
        f.window->areaEditing().apply(MapState {areas, QString(), std::nullopt}, -1);
        QCOMPARE(int(f.map.figureCount()), figures);
        QCOMPARE(f.tool().roomForVertices(), 501 - figures);

        f.clickAt(LakeCentre);
        if (most == 0) {
            QVERIFY(!f.tool().hasProposal());
            QCOMPARE(f.scripted.messages.size(), 1);
            QCOMPARE(f.scripted.messages.constFirst().text, DrawingTool::tableFullMessage(true));
            QCOMPARE(f.scripted.messages.constFirst().style, vbOKOnly | vbExclamation);
            QCOMPARE(f.vertexText(), QStringLiteral("No outline"));
            QCOMPARE(f.note(), QStringLiteral("The tables are full: no room for another area."));
            return;
        }
        QCOMPARE(f.tool().proposal().size(), most);
        QCOMPARE(f.vertexText(),
                 QStringLiteral("%1 vertices, the most the tables have room for").arg(most));
        QVERIFY(f.scripted.messages.isEmpty());
        QTest::keyClick(f.display(), Qt::Key_Return);
        f.linkLastFigure(QStringLiteral("lake.htm"));
        QCOMPARE(f.map.areas().size(), figures + 1);
        QCOMPARE(f.map.areas().constLast().points.size(), most);
        QCOMPARE(int(f.map.figureCount()), figures + most - 2);
    }

    // Another tool, or Undo, drops the proposal; the Line tool's polygon under way is not
    // taken up by a trace, nor the trace by the Line tool.
    void otherToolsDropTheProposal()
    {
        TraceFixture f;
        f.clickAt(Red.center());
        f.window->SelectLineTool();
        QVERIFY(!f.tool().hasProposal());
        QVERIFY(f.display()->selectionOverlay().outlines.empty());
        f.click(QPoint(150, 20));
        f.click(QPoint(190, 20));
        QCOMPARE(f.map.curPolygonCount(), 1);
        f.window->selectTool(ToolRegistry::TraceId);
        QCOMPARE(f.map.curPolygonCount(), 0);
        QCOMPARE(f.map.figureCount(), 0);
        f.clickAt(Green.center());
        QTest::keyClick(f.display(), Qt::Key_Return);
        f.linkLastFigure(QStringLiteral("south.htm"));
        QCOMPARE(normalised(f.map.areas().constFirst().points), normalised(corners(Green)));
    }
};

QTEST_MAIN(tst_TraceTool)
#include "tst_tracetool.moc"
