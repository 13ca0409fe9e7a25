/*
 * Tests PictureDisplay, a widget that shows a picture at a zoom with outlines, an inverted rubber
 * band and selection handles over it, and that reports the mouse in picture positions. The drawing
 * tests paint the widget into an image with grabbed() and compare pixels with the source picture,
 * an earlier grab or a worked value. The repaint tests take the region the widget asked for, paint
 * just that over the earlier image with repaintedOver(), and then compare with a full grab, an
 * order that matters because a full paint empties the pending region. The mouse tests show the
 * widget, send it events, and read its signals through spies or a PointerLog.
 */
#include "editor/picturedisplay.h"
#include "editor_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace Toolkit;

namespace {

// Paints the whole widget, whether it is shown or not, into an image. Converting to RGB32 puts
// each grab in the same format as filled(), and makes pixel() return an alpha of 0xff, which the
// inverted colours expected below rely on.
QImage grabbed(PictureDisplay &display)
{
    return display.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the display shows after painting only what it asked to repaint over `before`.
QImage repaintedOver(PictureDisplay &display, const QImage &before)
{
    // Starting from the old pixels is what makes a missed area visible: whatever the display
    // forgot to ask for keeps its old colour here and differs from a full grab.
    QImage after = before;
    // Copied before render(), because painting clears what is pending. Call this before any
    // grabbed() that follows a change, or the region is already empty and the old image comes back
    // unchanged.
    const QRegion pending = display.pendingRegion();
    if (pending.isEmpty())
        return after;
    // render() puts the region's top-left corner at the offset it is given.
    display.render(&after, pending.boundingRect().topLeft(), pending, QWidget::RenderFlags());
    return after;
}

// Rounds halves to the even neighbour in the default rounding mode, so 2.5 gives 2 and 4.5 gives
// 4. QPointF::toPoint() would give 3 and 5, and the 150% and 50% rows of the mouse position test
// would then name the wrong picture pixel.
QPoint roundedPoint(QPointF p)
{
    return QPoint(int(std::nearbyint(p.x())), int(std::nearbyint(p.y())));
}

// The widget pixel that shows the middle of picture pixel p.
QPoint onScreen(const PictureDisplay &display, QPoint p)
{
    // Whole coordinates mean the middle of a picture pixel. At 200%, picture x 5 lies at (5 + 0.5)
    // * 2 - 0.5 = 10.5 in the widget, which rounds to 10, the first of the two columns showing
    // that pixel.
    return roundedPoint(display.toWidget(QPointF(p)));
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size alone has undefined contents, so the fill must come before any
    // use.
    image.fill(colour);
    return image;
}

// A figure of each kind, the same in every test that needs some.
void drawFigures(PictureDisplay &display)
{
    // Draws a blue rectangle, a red circle and a red line as copy-pen outlines, then an inverted
    // band. It expects the display in copy pen on entry and leaves it in copy pen with red as the
    // fore colour, which the callers' next drawings pick up.
    display.setForeColor(Qt::blue);
    display.drawRectangle({20, 30}, {140, 110});
    display.setForeColor(Qt::red);
    display.drawCircle({200, 100}, 50);
    display.drawLine({5, 190}, {290, 12});
    display.setDrawMode(vbInvert);
    display.drawRectangle({60, 20}, {250, 150});
    display.setDrawMode(vbCopyPen);
}

// What a surface tells, in order: "move 30,40", "press", "release", "double click", and
// "key" for a key it is sent (seen first, as the editor sees it, by a filter).
class PointerLog : public QObject
{
public:
    // Filled while the event is still being delivered, since the signals come straight from the
    // surface in the same thread. A test can therefore read it right after sending an event.
    QStringList said;

    // The log must not outlive its use of the surface: declare it after the display, so that it is
    // destroyed first. Being the context object of the connections, it also ends them when it
    // goes.
    explicit PointerLog(PictureDisplay &display)
    {
        connect(&display, &PictureDisplay::mouseMoved, this, [this](int, QPointF at) {
            said << QStringLiteral("move %1,%2").arg(at.x()).arg(at.y());
        });
        connect(&display, &PictureDisplay::mousePressed, this,
                [this] { said << QStringLiteral("press"); });
        connect(&display, &PictureDisplay::mouseReleased, this,
                [this] { said << QStringLiteral("release"); });
        connect(&display, &PictureDisplay::mouseDoubleClicked, this,
                [this] { said << QStringLiteral("double click"); });
        // Keys have no signal to listen to, so they are noted from the event itself.
        display.installEventFilter(this);
    }

protected:
    // A filter runs before the widget's own event handler. A move listed ahead of "key" was
    // therefore handed on before the key reached that handler, not in answer to it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Key releases are left out, so one QTest::keyClick() adds a single "key".
        if (event->type() == QEvent::KeyPress)
            said << QStringLiteral("key");
        // Passes on the base class's answer, which is false, so the surface still receives the
        // event.
        return QObject::eventFilter(watched, event);
    }
};

// Delivers a move at once, without the event loop running in between. Several calls in a row
// therefore act as a burst within one frame, as long as they take less time than the frame. The
// event names no causing button, because a move has none; the buttons held down go in separately.
void sendMove(PictureDisplay &display, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), display.mapToGlobal(QPointF(at)),
                     Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&display, &move);
}

// Counts the pixels of a region. The rectangles of a QRegion do not overlap, so their areas can
// simply be added.
qint64 area(const QRegion &region)
{
    // The sum is 64 bits wide, and the cast on the width comes before the multiplication, so the
    // product cannot overflow int for a large rectangle.
    qint64 sum = 0;
    for (const QRect &r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

} // namespace

// Qt Test runs the private slots in order, and a slot with a matching _data slot once for each row
// added there. Each test builds its own displays, so outlines, zoom and draw mode do not carry
// over. The state of the mouse buttons can, which is why tests that press a button also let it go.
class tst_PictureDisplay : public QObject
{
    Q_OBJECT

private slots:
    // The widget is exactly as large as its picture at 100%, and 0 x 0 before a picture is set and
    // after it is removed. A grab of that size equals the picture pixel for pixel, so nothing else
    // is painted while there are no outlines.
    void takesThePicturesSize()
    {
        PictureDisplay display;
        QCOMPARE(display.objectName(), QStringLiteral("PictureDisplay"));
        QCOMPARE(display.size(), QSize(0, 0));
        display.setPicture(patternPicture(QSize(300, 200)));
        QCOMPARE(display.size(), QSize(300, 200));
        QCOMPARE(grabbed(display), patternPicture(QSize(300, 200)));
        display.removePicture();
        QCOMPARE(display.size(), QSize(0, 0));
        QVERIFY(!display.hasPicture());
    }

    void invertTwiceRestoresTheSurface_data()
    {
        // The number picks both the figure in the draw lambda and the probe point, so a new row
        // needs a branch in each of them.
        QTest::addColumn<int>("shape");
        QTest::newRow("rectangle") << 0;
        QTest::newRow("circle") << 1;
        QTest::newRow("line") << 2;
    }
    void invertTwiceRestoresTheSurface()
    {
        QFETCH(int, shape);
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(300, 200)));
        // A copy-pen figure below the rubber band must come back too.
        display.drawRectangle({40, 40}, {120, 90});
        // Taken with the copy-pen rectangle already drawn, so the final comparison covers that
        // figure as well as the picture. It is red, the fore colour a new display starts with.
        const QImage before = grabbed(display);

        display.setDrawMode(vbInvert);
        // Called twice with identical geometry, because it is the repeat of the same figure that
        // takes the band away again.
        const auto draw = [&] {
            if (shape == 0)
                display.drawRectangle({60, 20}, {250, 150});
            else if (shape == 1)
                display.drawCircle({150, 100}, 60);
            else
                display.drawLine({10, 190}, {290, 30});
        };
        draw();
        const QImage inverted = grabbed(display);
        // Each probe lies on its figure: the rectangle's first corner, the circle's rightmost
        // point at 150 + 60 = 210, and the line's starting point.
        const QPoint probe = shape == 0 ? QPoint(60, 20)
                : shape == 1            ? QPoint(210, 100)
                                        : QPoint(10, 190);
        // The complement also flips the alpha byte to 0, so it is set back to 0xff. Red 0xffff0000
        // becomes 0x0000ffff and then 0xff00ffff.
        QCOMPARE(inverted.pixel(probe), ~before.pixel(probe) | 0xff000000u);
        // Where the band crosses the copy-pen figure, its colour is inverted too.
        if (shape == 0)
            QCOMPARE(inverted.pixel(60, 40), ~qRgb(255, 0, 0) | 0xff000000u);

        // The draw mode is still vbInvert, so the repeat cancels the first drawing.
        draw();
        QCOMPARE(grabbed(display), before);
    }

    void copyPenDrawsInForeColorAndClearKeepsThePicture()
    {
        PictureDisplay display;
        const QImage picture = patternPicture(QSize(300, 200));
        display.setPicture(picture);
        display.setForeColor(Qt::blue);
        display.drawRectangle({10, 10}, {100, 50});
        display.drawCircle({200, 100}, 40);
        QImage drawn = grabbed(display);
        // (10, 30) lies on the rectangle's left side and (240, 100) on the circle's rightmost
        // point, 200 + 40. The probe at (50, 30) is well inside the rectangle and shows the
        // picture, as the figures are not filled.
        QCOMPARE(drawn.pixel(10, 30), qRgb(0, 0, 255));
        QCOMPARE(drawn.pixel(240, 100), qRgb(0, 0, 255));
        QCOMPARE(drawn.pixel(50, 30), picture.pixel(50, 30));

        // The same figure again in another colour covers the old outline.
        display.setForeColor(Qt::green);
        // The corners are given the other way round and still count as the same rectangle. The
        // kept list stays at two outlines, this one and the circle, instead of growing to three.
        display.drawRectangle({100, 50}, {10, 10});
        QCOMPARE(display.outlines().size(), std::size_t(2));
        QCOMPARE(grabbed(display).pixel(10, 30), qRgb(0, 255, 0));

        // Drops the outlines but not the picture, unlike removePicture().
        display.clear();
        QCOMPARE(grabbed(display), picture);
        QVERIFY(display.hasPicture());
    }

    void copyPenCoversAnInvertedBand()
    {
        PictureDisplay display;
        const QImage picture = patternPicture(QSize(300, 200));
        display.setPicture(picture);
        display.setDrawMode(vbInvert);
        display.drawLine({0, 0}, {200, 100});
        display.setDrawMode(vbCopyPen);
        // A copy-pen figure takes the place of a band with the same geometry, so one outline is
        // left, not two. The pixel at (100, 50), the middle of the line, is then plain red and not
        // inverted.
        display.drawLine({0, 0}, {200, 100});
        QCOMPARE(display.outlines().size(), std::size_t(1));
        QCOMPARE(grabbed(display).pixel(100, 50), qRgb(255, 0, 0));
    }

    // Many outlines at once leave what drawing them one by one leaves: the kept list in
    // the same order and the same pixels, repeats and a band under them included.
    void drawingManyAtOnceMatchesOneByOne_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("copy pen") << vbCopyPen;
        QTest::newRow("invert") << vbInvert;
    }
    void drawingManyAtOnceMatchesOneByOne()
    {
        QFETCH(int, mode);
        // The fourth entry is the first rectangle with its corners swapped, and the sixth repeats
        // the line. In copy pen such a repeat replaces the earlier outline, while in invert mode
        // it cancels it on the screen. The last circle has the geometry of a band that is drawn
        // beforehand.
        const std::vector<Outline> outlines = {
                Outline::rectangle({10, 10}, {120, 80}), Outline::circle({150, 100}, 40),
                Outline::line({0, 199}, {299, 0}),       Outline::rectangle({120, 80}, {10, 10}),
                Outline::circle({60, 60}, 25),           Outline::line({0, 199}, {299, 0}),
        };
        // Gives both displays the same start. The mode under test is set after the two bands,
        // which are inverted in either row.
        const auto prepared = [mode](PictureDisplay &display) {
            display.setPicture(patternPicture(QSize(300, 200)));
            display.setDrawMode(vbInvert);
            display.drawCircle({60, 60}, 25); // a band the batch covers
            display.drawLine({5, 5}, {200, 20}); // and one it leaves
            display.setDrawMode(mode);
            display.setForeColor(Qt::blue);
        };
        PictureDisplay single, batch;
        prepared(single);
        prepared(batch);
        // Breaks each outline down into the matching single call, the reference that
        // drawOutlines() has to meet.
        for (const Outline &o : outlines) {
            if (o.shape == Outline::Shape::Rectangle)
                single.drawRectangle(o.from, o.to);
            else if (o.shape == Outline::Shape::Circle)
                single.drawCircle(o.from, o.radius);
            else
                single.drawLine(o.from, o.to);
        }
        batch.drawOutlines(outlines);

        // A failed QCOMPARE leaves the test function, so the loop below does not index past the
        // end of the batch's list.
        QCOMPARE(batch.outlines().size(), single.outlines().size());
        for (std::size_t i = 0; i < single.outlines().size(); ++i) {
            // Compared position by position, so a batch that kept the right outlines in another
            // order fails here even where the pixels happen to agree.
            QVERIFY(batch.outlines()[i].sameGeometry(single.outlines()[i]));
            QCOMPARE(batch.outlines()[i].invert, single.outlines()[i].invert);
            QCOMPARE(batch.outlines()[i].colour, single.outlines()[i].colour);
        }
        QCOMPARE(grabbed(batch), grabbed(single));
    }

    // A moving rubber band repaints the pixels of its old and new outline only.
    void rubberBandRepaintsOnlyItsOutline()
    {
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(3000, 2000)));
        display.setDrawMode(vbInvert);
        // The band as it stands before the move. The grab after it settles what is pending, so
        // that the region read later comes from the move alone.
        display.drawRectangle({100, 100}, {2000, 1500});
        (void)grabbed(display);
        QVERIFY(display.pendingRegion().isEmpty());

        // Moving a band takes two calls: the old rectangle again, which removes it, then the new
        // one.
        display.drawRectangle({100, 100}, {2000, 1500});
        display.drawRectangle({100, 100}, {2010, 1505});
        const QRegion changed = display.pendingRegion();
        // The points lie on the old right side, the new right side and the new bottom side. (1000,
        // 800) is in the middle of both rectangles and has no reason to be painted again.
        QVERIFY(changed.contains(QPoint(2000, 800)));
        QVERIFY(changed.contains(QPoint(2010, 800)));
        QVERIFY(changed.contains(QPoint(1000, 1505)));
        QVERIFY(!changed.contains(QPoint(1000, 800)));
        // The two outlines are about 2 * (1900 + 1400) + 2 * (1910 + 1405) = 13,230 pixels long
        // together, which leaves some room under the limit. Repainting the whole rectangle would
        // take more than 2.6 million.
        QVERIFY2(area(changed) < 20000, qPrintable(QString::number(area(changed))));
    }

    void transparentPixelsShowTheBackground_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
        QTest::newRow("50%") << 0.5;
    }
    void transparentPixelsShowTheBackground()
    {
        QFETCH(double, factor);
        // A format with alpha is needed for the background to show through. qRgb() gives full
        // alpha, so the red pixel is valid in the premultiplied format without scaling its
        // channels.
        QImage picture(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        picture.setPixel(2, 2, qRgb(200, 0, 0));
        PictureDisplay display;
        display.setPicture(picture);
        display.setZoom(factor);
        display.setBackgroundColor(QColor(10, 20, 30));
        const QImage shown = grabbed(display);
        QCOMPARE(shown.pixel(onScreen(display, {5, 5})), qRgb(10, 20, 30));
        // At 50% picture pixel 2 lies at 2.5 * 0.5 - 0.5 = 0.75, so widget pixel 1 is probed. That
        // one is at 2.5 in the picture, which rounds to even and shows pixel 2, the red one.
        QCOMPARE(shown.pixel(onScreen(display, {2, 2})), qRgb(200, 0, 0));
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // The columns are the current factor, then the next step up and the next step down.
        QTest::newRow("100%") << 1.0 << 1.5 << 2.0 / 3;
        QTest::newRow("67%") << 2.0 / 3 << 1.0 << 0.5;
        // This is slightly less than 2/3. Taken exactly, the next step up would be 2/3 itself and
        // zooming in would seem to do nothing, so a factor this close counts as being on the step.
        QTest::newRow("a rounding error off 67%") << 0.6666666666 << 1.0 << 0.5;
        QTest::newRow("between 33% and 50%") << 0.4 << 0.5 << 1.0 / 3;
        QTest::newRow("between 400% and 600%") << 5.0 << 6.0 << 4.0;
        QTest::newRow("150%") << 1.5 << 2.0 << 1.0;
        // At either end of the list the outward step returns the end itself.
        QTest::newRow("12.5% is held below") << 0.125 << 1.0 / 6 << 0.125;
        QTest::newRow("800% is held above") << 8.0 << 8.0 << 6.0;
        // Outside the range both directions return the nearest end, so zooming out from 0.01 gives
        // the larger 0.125.
        QTest::newRow("below the smallest") << 0.01 << 0.125 << 0.125;
        QTest::newRow("above the largest") << 100.0 << 8.0 << 8.0;
    }
    void zoomSteps()
    {
        QFETCH(double, factor);
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(PictureDisplay::zoomedIn(factor), in);
        QCOMPARE(PictureDisplay::zoomedOut(factor), out);
        QCOMPARE(PictureDisplay::zoomSteps(),
                 QList<double>({1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1.0, 3.0 / 2,
                                2.0, 3.0, 4.0, 6.0, 8.0}));
    }

    void fitFactor_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("factor");
        // The smaller ratio wins: 1000 / 6000 is about 0.167 and 700 / 4000 is 0.175, so the width
        // decides. In the next row it is 500 / 200 = 2.5 against 1000 / 300.
        QTest::newRow("large photo, width decides")
                << QSize(6000, 4000) << QSize(1000, 700) << 1000.0 / 6000;
        QTest::newRow("height decides") << QSize(300, 200) << QSize(1000, 500) << 2.5;
        QTest::newRow("exactly the room") << QSize(400, 300) << QSize(400, 300) << 1.0;
        // The result is not moved to one of the zoom steps: 1000 / 300 is about 3.33 and is kept
        // as it is.
        QTest::newRow("odd factor") << QSize(300, 200) << QSize(1000, 700) << 1000.0 / 300;
        QTest::newRow("held at 800%") << QSize(50, 40) << QSize(2000, 2000) << 8.0;
        // 1000 / 32000 is about 0.031, below the smallest zoom, so the picture remains larger than
        // the room.
        QTest::newRow("held at 12.5%") << QSize(32000, 100) << QSize(1000, 1000) << 0.125;
        QTest::newRow("no room") << QSize(300, 200) << QSize(0, 0) << 0.125;
        // Without a picture there is no ratio to form, and the answer is 100%. An empty room, in
        // the row before, gives the smallest zoom instead.
        QTest::newRow("no picture") << QSize(0, 0) << QSize(1000, 700) << 1.0;
    }
    void fitFactor()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, room);
        QFETCH(double, factor);
        QCOMPARE(PictureDisplay::fitFactor(picture, room), factor);
        // The rows without a picture or without room stop here, as they have no side to compare.
        if (picture.isEmpty() || factor != std::clamp(factor, 0.125, 8.0) || room.isEmpty())
            return;
        // At that zoom the picture fills the room along one side and fits along the other.
        PictureDisplay display;
        display.setPicture(filled(picture, Qt::gray));
        display.setZoom(factor);
        const QSize shown = display.size();
        // expandedTo() returns the room itself when neither side of the widget exceeds it. Since
        // sides are rounded up, 300 * (1000 / 300) must not come out a hair above 1000 and give
        // 1001. The limits are exempt: at 12.5% a side of 32000 still takes 4000 pixels in a room
        // of 1000.
        QVERIFY2(room.expandedTo(shown) == room || factor == 0.125 || factor == 8.0,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        // Held at 800%, a picture of 50 x 40 covers just 400 x 320 of its 2000 x 2000 room, so
        // filling a side is expected only between the limits.
        if (factor != 0.125 && factor != 8.0)
            QVERIFY(shown.width() == room.width() || shown.height() == room.height());
    }

    void zoomText_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1.0 << QStringLiteral("100%");
        QTest::newRow("1/2") << 0.5 << QStringLiteral("50%");
        // A percentage that comes out at a whole tenth keeps it, as 12.5 and 12.3 do. Others are
        // rounded to whole percents, so 16.67 reads 17% and 333.33 reads 333%.
        QTest::newRow("1/8") << 0.125 << QStringLiteral("12.5%");
        QTest::newRow("8") << 8.0 << QStringLiteral("800%");
        QTest::newRow("2/3") << 2.0 / 3 << QStringLiteral("67%");
        QTest::newRow("1/6") << 1.0 / 6 << QStringLiteral("17%");
        QTest::newRow("1/3") << 1.0 / 3 << QStringLiteral("33%");
        QTest::newRow("3/2") << 1.5 << QStringLiteral("150%");
        QTest::newRow("a fit with a tenth") << 0.123 << QStringLiteral("12.3%");
        QTest::newRow("a fit between tenths") << 1000.0 / 300 << QStringLiteral("333%");
    }
    void zoomText()
    {
        QFETCH(double, factor);
        QFETCH(QString, text);
        QCOMPARE(PictureDisplay::zoomText(factor), text);
    }

    void zoomSizesTheWidget_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("size");
        QTest::newRow("200%") << QSize(300, 200) << 2.0 << 2.0 << QSize(600, 400);
        // Sides are rounded up, so that a last, partly covered pixel is still shown: 201 * 1.5 =
        // 301.5 gives 302.
        QTest::newRow("150%") << QSize(300, 201) << 1.5 << 1.5 << QSize(450, 302);
        QTest::newRow("50%, odd side rounded up")
                << QSize(300, 201) << 0.5 << 0.5 << QSize(150, 101);
        // 300 * 2 / 3 must stay 200 although 2/3 has no exact double, while 200 * 2 / 3 = 133.3
        // goes up to 134.
        QTest::newRow("67%, exact side stays")
                << QSize(300, 200) << 2.0 / 3 << 2.0 / 3 << QSize(200, 134);
        QTest::newRow("12.5%") << QSize(300, 200) << 0.125 << 0.125 << QSize(38, 25);
        // Rounding up also keeps a side from vanishing: 1 * 0.125 and 3 * 0.125 both give 1.
        QTest::newRow("a pixel stays a pixel") << QSize(1, 3) << 0.125 << 0.125 << QSize(1, 1);
        // The zoom itself is limited and not just the size, so zoom() reports 8 after 50 was asked
        // for.
        QTest::newRow("held at 800%") << QSize(30, 20) << 50.0 << 8.0 << QSize(240, 160);
        QTest::newRow("held at 12.5%") << QSize(300, 200) << 0.0 << 0.125 << QSize(38, 25);
        // A comparison with NaN is false, so clamping alone would not catch it. The call has to
        // leave the zoom at its former 1.0.
        QTest::newRow("not a number leaves it")
                << QSize(300, 200) << qQNaN() << 1.0 << QSize(300, 200);
    }
    void zoomSizesTheWidget()
    {
        QFETCH(QSize, picture);
        QFETCH(double, factor);
        QFETCH(double, zoom);
        QFETCH(QSize, size);
        PictureDisplay display;
        QCOMPARE(display.zoom(), 1.0);
        display.setPicture(patternPicture(picture));
        display.setZoom(factor);
        QCOMPARE(display.zoom(), zoom);
        QCOMPARE(display.size(), size);
        // Another picture is shown at the same zoom; none is nothing.
        display.setPicture(patternPicture(picture * 2));
        QCOMPARE(display.size(), display.zoom() == 1 ? picture * 2 : display.size());
        // The zoom belongs to the display and not to the picture, so it outlasts a change of
        // picture.
        QCOMPARE(display.zoom(), zoom);
        display.removePicture();
        QCOMPARE(display.size(), QSize(0, 0));
    }

    // Zoomed in, each widget pixel shows the pixel, outline or edge of the picture as
    // painted at 100% that the pointer over it reports.
    void zoomedInMagnifiesWhatIsDrawn_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("200%") << 2.0;
        QTest::newRow("150%") << 1.5;
        QTest::newRow("300%") << 3.0;
        QTest::newRow("800%") << 8.0;
    }
    void zoomedInMagnifiesWhatIsDrawn()
    {
        QFETCH(double, factor);
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(300, 200)));
        drawFigures(display);
        // The reference is taken at 100% with the outlines on it, before the zoom changes, because
        // their edges have to be magnified along with the picture.
        const QImage actual = grabbed(display);
        display.setZoom(factor);
        const QImage zoomed = grabbed(display);
        QCOMPARE(zoomed.size(), display.size());
        for (int y = 0; y < zoomed.height(); ++y)
            for (int x = 0; x < zoomed.width(); ++x) {
                // The expected source pixel comes from the same conversion that the mouse signals
                // use, which ties what is seen to what is reported. At 150% widget x 4 lies at 4.5
                // / 1.5 - 0.5 = 2.5 and so shows pixel 2.
                const QPoint shows = roundedPoint(display.toPicture(QPointF(x, y)));
                if (zoomed.pixel(x, y) != actual.pixel(shows))
                    QFAIL(qPrintable(QStringLiteral("%1,%2 shows %3,%4 wrongly")
                                             .arg(x)
                                             .arg(y)
                                             .arg(shows.x())
                                             .arg(shows.y())));
            }
        // Checks the blocks with plain doubling, independent of toPicture(): an outline pixel, a
        // pixel of the bare picture and an edge pixel.
        if (factor == 2) {
            // A pixel of the picture and of an outline covers 2 x 2 widget pixels.
            for (const QPoint &pixel : {QPoint(20, 30), QPoint(7, 9), QPoint(21, 31)}) {
                const QRgb colour = zoomed.pixel(2 * pixel);
                QCOMPARE(colour, actual.pixel(pixel));
                QCOMPARE(zoomed.pixel(2 * pixel + QPoint(1, 0)), colour);
                QCOMPARE(zoomed.pixel(2 * pixel + QPoint(0, 1)), colour);
                QCOMPARE(zoomed.pixel(2 * pixel + QPoint(1, 1)), colour);
            }
            QCOMPARE(zoomed.pixel(40, 60), qRgb(0, 0, 255));
            // Widget pixel (42, 62) shows picture pixel (21, 31), diagonally inside the corner of
            // the blue rectangle at (20, 30).
            QCOMPARE(zoomed.pixel(42, 62), qRgb(255, 255, 255)); // the blue outline's edge
        }
    }

    // Zoomed out, the outlines are drawn one screen pixel wide with their edge around
    // them, the band inverted, however small the picture becomes.
    void zoomedOutOutlinesStayVisible_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("50%") << 0.5;
        QTest::newRow("33%") << 1.0 / 3;
        QTest::newRow("12.5%") << 0.125;
    }
    void zoomedOutOutlinesStayVisible()
    {
        QFETCH(double, factor);
        PictureDisplay display;
        const QImage picture = patternPicture(QSize(1600, 1200));
        display.setPicture(picture);
        display.setZoom(factor);
        // Grabbed before any figure is drawn, as the reference for pixels that the outlines must
        // leave alone.
        const QImage bare = grabbed(display);
        // The picture, sampled without smoothing.
        for (const QPoint &at : {QPoint(0, 0), QPoint(17, 33), QPoint(bare.width() - 2, 70)})
            QCOMPARE(bare.pixel(at), picture.pixel(roundedPoint(display.toPicture(at))));

        display.drawRectangle({160, 160}, {1120, 880});
        display.setForeColor(Qt::blue);
        display.drawCircle({800, 600}, 240);
        const QImage drawn = grabbed(display);
        // A point on the left side away from the corners, so that the pixels to its left and right
        // cross one side and nothing else. At 12.5% it lies at 160.5 / 8 - 0.5 = 19.56, hence
        // widget column 20.
        const QPoint left = onScreen(display, {160, 480});
        QCOMPARE(drawn.pixel(left), qRgb(255, 0, 0));
        // One pixel of outline with one pixel of edge on either side; two pixels away the bare
        // picture must show again. The widths are counted in screen pixels and so are the same for
        // each zoom here.
        QCOMPARE(drawn.pixel(left + QPoint(-1, 0)), qRgb(0, 0, 0));
        QCOMPARE(drawn.pixel(left + QPoint(1, 0)), qRgb(0, 0, 0));
        QCOMPARE(drawn.pixel(left + QPoint(2, 0)), bare.pixel(left + QPoint(2, 0)));
        QCOMPARE(drawn.pixel(left + QPoint(-2, 0)), bare.pixel(left + QPoint(-2, 0)));
        // The circle's top, 600 - 240 = 360. Its edge is white since it is blue, while the
        // rectangle drawn earlier keeps its red and black.
        const QPoint top = onScreen(display, {800, 360});
        QCOMPARE(drawn.pixel(top), qRgb(0, 0, 255));
        QCOMPARE(drawn.pixel(top + QPoint(0, -1)), qRgb(255, 255, 255));

        display.setDrawMode(vbInvert);
        display.drawLine({0, 1199}, {1599, 0});
        // The line starts in the picture's last row, which must still fall on the widget: at 50%
        // it lies at 1199.5 / 2 - 0.5 = 599.25, in row 599 of 600.
        const QPoint start = onScreen(display, {0, 1199});
        QCOMPARE(grabbed(display).pixel(start), ~drawn.pixel(start) | 0xff000000u);
        // The mode is still vbInvert, so the repeat takes the band away at this zoom too.
        display.drawLine({0, 1199}, {1599, 0});
        QCOMPARE(grabbed(display), drawn);
    }

    // After a change only what the display asked to repaint is painted again, and that
    // gives what painting everything gives; at every zoom, a rubber band asks for little.
    void pendingRegionCoversEachChange_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
        QTest::newRow("150%") << 1.5;
        QTest::newRow("50%") << 0.5;
        QTest::newRow("33%") << 1.0 / 3;
    }
    void pendingRegionCoversEachChange()
    {
        QFETCH(double, factor);
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(600, 400)));
        display.setZoom(factor);
        drawFigures(display);
        QImage shown = grabbed(display);
        QVERIFY(display.pendingRegion().isEmpty());
        // The changes build on one another and must run in this order. The third one switches to
        // invert mode, which stays on for the rest and for the code after the loop.
        const QList<std::function<void()>> changes = {
                [&] {
                    display.drawRectangle({300, 200}, {500, 330});
                },
                [&] {
                    display.drawCircle({200, 100}, 50);
                }, // covers the red circle
                [&] {
                    display.setDrawMode(vbInvert);
                    display.drawRectangle({100, 100}, {400, 300});
                },
                [&] {
                    // Removes the band of the change before and draws it a little larger, as a
                    // drag does. The larger one stays until after the loop.
                    display.drawRectangle({100, 100}, {400, 300});
                    display.drawRectangle({100, 100}, {410, 305});
                },
                [&] {
                    display.drawLine({300, 390}, {590, 3});
                },
                [&] {
                    // Repeats the line of the change before, which removes it, so the pixels below
                    // it must be asked for again.
                    display.drawLine({300, 390}, {590, 3});
                },
        };
        for (const auto &change : changes) {
            change();
            // Must come before the full grab, which would paint everything and leave no pending
            // region to test. The result becomes the start of the next change, so an error would
            // also carry forward.
            shown = repaintedOver(display, shown);
            QCOMPARE(shown, grabbed(display));
        }
        // The band moved by a few pixels asks for its outline's pixels at the zoom only.
        display.drawRectangle({100, 100}, {410, 305});
        display.drawRectangle({100, 100}, {420, 310});
        const QRegion changed = display.pendingRegion();
        // These lie on the old right side, the new right side and the new bottom side. The point
        // checked next is inside both bands.
        for (const QPoint &on : {QPoint(410, 200), QPoint(420, 200), QPoint(250, 310)})
            QVERIFY(changed.contains(onScreen(display, on)));
        QVERIFY(!changed.contains(onScreen(display, QPoint(250, 200))));
        // The length of two outlines of 320 x 210, in widget pixels. At 100% that is 2120 + 32 =
        // 2152, and six pixels of thickness allow 12,912, against 67,200 for the whole rectangle.
        // Zoomed in, both length and thickness grow, so the factor is applied again in the check
        // below.
        const double stripes = 2.0 * (320 + 210) * 2 * std::max(factor, 1.0) + 32;
        QVERIFY2(area(changed) < stripes * 6 * std::max(factor, 1.0),
                 qPrintable(QString::number(area(changed))));
    }

    // A copy-pen outline shows on a picture of its own colour: the pixels around it take
    // black or white, whichever stands out more, at any zoom; the band has no edge.
    void outlinesHaveAContrastingEdge_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QRgb>("edge");
        QTest::addColumn<double>("factor");
        // Red takes a black edge and blue a white one, which shows that the choice follows the
        // outline's own colour.
        QTest::newRow("red on red") << QColor(Qt::red) << qRgb(0, 0, 0) << 1.0;
        QTest::newRow("white on white") << QColor(Qt::white) << qRgb(0, 0, 0) << 1.0;
        QTest::newRow("black on black") << QColor(Qt::black) << qRgb(255, 255, 255) << 1.0;
        QTest::newRow("blue on blue") << QColor(Qt::blue) << qRgb(255, 255, 255) << 1.0;
        QTest::newRow("red on red, 200%") << QColor(Qt::red) << qRgb(0, 0, 0) << 2.0;
        QTest::newRow("red on red, 50%") << QColor(Qt::red) << qRgb(0, 0, 0) << 0.5;
    }
    void outlinesHaveAContrastingEdge()
    {
        QFETCH(QColor, colour);
        QFETCH(QRgb, edge);
        QFETCH(double, factor);
        PictureDisplay display;
        // Picture and outline share a colour, so the edge is all that makes the outline visible.
        display.setPicture(filled(QSize(200, 160), colour));
        display.setZoom(factor);
        display.setForeColor(colour);
        display.drawRectangle({40, 40}, {160, 120});
        const QImage shown = grabbed(display);
        // Along the left side, from outside in: picture, edge, outline, edge, picture.
        const QPoint side = onScreen(display, {40, 80});
        // The widget pixels taken by one pixel of outline: 2 at 200%. At 50% int(0.5) is 0, and
        // the minimum of 1 matches outlines that stay one screen pixel wide.
        const int step = std::max(1, int(factor));
        QCOMPARE(shown.pixel(side - QPoint(2 * step, 0)), colour.rgb());
        QCOMPARE(shown.pixel(side - QPoint(step, 0)), edge);
        QCOMPARE(shown.pixel(side), colour.rgb());
        QCOMPARE(shown.pixel(side + QPoint(step, 0)), edge);
        QCOMPARE(shown.pixel(side + QPoint(2 * step, 0)), colour.rgb());

        // The edge of a later outline leaves an earlier one whole where they meet.
        display.drawLine({40, 140}, {100, 140});
        // Starts where the line before ends, so its edge would fall on (99, 140), a pixel of that
        // earlier line. Edges must not cover outlines, and the pixel keeps the outline's colour.
        display.drawLine({100, 140}, {100, 150});
        QCOMPARE(grabbed(display).pixel(onScreen(display, {99, 140})), colour.rgb());

        // The rubber band inverts its own pixels and nothing around them.
        const QImage before = grabbed(display);
        // The band that follows lies clear of the other figures, whose nearest edge is at 39, so
        // its neighbours show whether the band adds an edge of its own.
        display.setDrawMode(vbInvert);
        display.drawRectangle({10, 10}, {30, 30});
        const QImage banded = grabbed(display);
        const QPoint band = onScreen(display, {10, 20});
        QCOMPARE(banded.pixel(band), ~colour.rgb() | 0xff000000u);
        QCOMPARE(banded.pixel(band - QPoint(step, 0)), before.pixel(band - QPoint(step, 0)));
        QCOMPARE(banded.pixel(band + QPoint(step, 0)), before.pixel(band + QPoint(step, 0)));
    }

    // Handles are squares of the same screen size at every zoom, centred on their
    // points, the active one filled with the highlight colour; the selected outline is
    // drawn over the picture in black and white, and none of it is a kept outline.
    void selectionOverlayPaintsOverEverything_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
        QTest::newRow("50%") << 0.5;
    }
    void selectionOverlayPaintsOverEverything()
    {
        QFETCH(double, factor);
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(400, 300)));
        display.setZoom(factor);
        display.drawRectangle({60, 50}, {300, 200});
        QImage shown = grabbed(display);
        // Holds the kept outline without any overlay. It is the reference for the pixels beside
        // the handles and for the state after the overlay is cleared.
        const QImage plain = shown;

        SelectionOverlay selection;
        // The same geometry as the kept rectangle, so the overlay has to be painted on top of it
        // and must neither replace it nor be added to the list.
        selection.outlines = {Outline::rectangle({60, 50}, {300, 200})};
        selection.handles = {{60, 50}, {300, 200}, {180, 50}};
        // An index into handles, here the one at (300, 200).
        selection.activeHandle = 1;
        display.setSelectionOverlay(selection);
        QVERIFY(display.outlines().size() == 1);
        shown = repaintedOver(display, shown);
        QCOMPARE(shown, grabbed(display));

        // In screen pixels and not scaled by the zoom. A radius of 3 makes squares of 2 * 3 + 1 =
        // 7 pixels, a black border around a filling of 5 x 5.
        const int radius = PictureDisplay::handleRadius();
        QCOMPARE(radius, 3);
        const QColor highlight = display.palette().color(QPalette::Highlight);
        for (qsizetype i = 0; i < selection.handles.size(); ++i) {
            const QPoint centre = onScreen(display, selection.handles.at(i));
            const QRgb inside = i == selection.activeHandle ? highlight.rgb() : qRgb(255, 255, 255);
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const bool border = std::abs(dx) == radius || std::abs(dy) == radius;
                    QCOMPARE(shown.pixel(centre + QPoint(dx, dy)), border ? qRgb(0, 0, 0) : inside);
                }
            // One step diagonally beyond each corner must look as it did without the overlay, so
            // the square is no larger than the radius says.
            for (const QPoint corner : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
                QCOMPARE(shown.pixel(centre + corner * (radius + 1)),
                         plain.pixel(centre + corner * (radius + 1)));
        }
        // The outline between the handles, white and black, near the outline's pixels.
        for (const QPoint &along : {QPoint(120, 50), QPoint(300, 130)}) {
            const QPoint at = onScreen(display, along);
            bool white = false, black = false;
            // Looks at 17 pixels along the outline and three across it. The result then depends
            // neither on where the black and white parts begin nor on a rounding of one pixel, and
            // the nearest handle stays out of reach.
            for (int d = -8; d <= 8; ++d) {
                const QPoint probe = along.y() == 50 ? at + QPoint(d, 0) : at + QPoint(0, d);
                for (int across = -1; across <= 1; ++across) {
                    const QPoint p
                            = probe + (along.y() == 50 ? QPoint(0, across) : QPoint(across, 0));
                    white = white || shown.pixel(p) == qRgb(255, 255, 255);
                    black = black || shown.pixel(p) == qRgb(0, 0, 0);
                }
            }
            QVERIFY(white);
            QVERIFY(black);
        }

        // Another overlay asks to repaint where the old and the new one lie, no more.
        SelectionOverlay moved;
        moved.outlines = {Outline::circle({200, 150}, 40)};
        moved.handles = {{240, 150}};
        display.setSelectionOverlay(moved);
        const QRegion changed = display.pendingRegion();
        // An old handle has to be asked for again, or it would be left behind on the screen. The
        // next point is the outermost corner of the new handle, so its whole square is covered.
        QVERIFY(changed.contains(onScreen(display, {300, 200})));
        QVERIFY(changed.contains(onScreen(display, {240, 150}) + QPoint(radius, radius)));
        // Inside the old rectangle but on neither outline, so it needs no painting.
        QVERIFY(!changed.contains(onScreen(display, {100, 100})));
        shown = repaintedOver(display, shown);
        QCOMPARE(shown, grabbed(display));

        display.clearSelectionOverlay();
        shown = repaintedOver(display, shown);
        QCOMPARE(shown, plain);
        // The repaint and a full paint both have to give the plain image: the first shows that
        // enough was asked for, the second that nothing of the overlay is still held.
        QCOMPARE(grabbed(display), plain);
    }

    void mouseEventsCarryButtonAndPosition()
    {
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(300, 200)));
        display.show();
        // The mouse events that follow are meant for a window on the screen, so the test waits
        // until it is there.
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QSignalSpy pressed(&display, &PictureDisplay::mousePressed);
        QSignalSpy moved(&display, &PictureDisplay::mouseMoved);
        QSignalSpy released(&display, &PictureDisplay::mouseReleased);

        QTest::mousePress(&display, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
        QTest::mouseMove(&display, QPoint(30, 40));
        QTest::mouseRelease(&display, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
        // Adds a second press with another button, which shows that each signal names its own
        // button.
        QTest::mouseClick(&display, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 6));
        QCOMPARE(pressed.size(), 2);
        QCOMPARE(pressed.at(0).at(0).toInt(), vbRightButton);
        // At 100% a widget position and a picture position are the same numbers.
        QCOMPARE(pressed.at(0).at(1).toPointF(), QPointF(10, 20));
        QCOMPARE(pressed.at(1).at(0).toInt(), vbMiddleButton);
        // Checked first, because constLast() must not be called on an empty list.
        QVERIFY(!moved.isEmpty());
        // A move event names no button of its own, so the signal carries the one held down.
        QCOMPARE(moved.constLast().at(0).toInt(), vbRightButton);
        QCOMPARE(moved.constLast().at(1).toPointF(), QPointF(30, 40));
        QCOMPARE(released.at(0).at(0).toInt(), vbRightButton);

        // Positions keep their fractions.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(12.5, 7.25), QPointF(12.5, 7.25),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The event is built by hand because the QTest mouse functions take whole pixels.
        QApplication::sendEvent(&display, &press);
        QCOMPARE(pressed.constLast().at(0).toInt(), vbLeftButton);
        QCOMPARE(pressed.constLast().at(1).toPointF(), QPointF(12.5, 7.25));
    }

    // A pointer reporting far faster than the screen shows frames: the surface hands on
    // far fewer moves than it is sent, the last one at the latest before the frame's end.
    void movesAreHandedOnOnceAFrame()
    {
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(300, 200)));
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        PointerLog log(display);
        // Sends the positions 10 to 59 without returning to the event loop.
        for (int i = 0; i < 50; ++i)
            sendMove(display, QPoint(10 + i, 20), Qt::LeftButton);
        // None or one would be usual here. The limit of 10 leaves room for a slow machine on which
        // the loop spans several frames.
        QVERIFY2(log.said.size() < 10, qPrintable(log.said.join(QLatin1String("; "))));
        // If a move was handed on during the burst, the first one to be so was the first one sent.
        QVERIFY(log.said.isEmpty() || log.said.constFirst() == QLatin1String("move 10,20"));
        QVERIFY(display.holdsMove());
        // The frame's end hands on the last one, and nothing more is held.
        QSignalSpy moved(&display, &PictureDisplay::mouseMoved);
        // Runs the event loop until the signal comes or the wait times out. The spy is made after
        // the burst, so it does not count earlier moves.
        QVERIFY(moved.wait());
        // The last position sent is 10 + 49 = 59. The moves before it that were not handed on are
        // dropped and do not arrive late.
        QCOMPARE(log.said.constLast(), QStringLiteral("move 59,20"));
        QVERIFY(!display.holdsMove());
    }

    // Whatever follows a burst of moves sees the last of them handed on first, once.
    void whatFollowsMovesSeesTheLastOne_data()
    {
        QTest::addColumn<QString>("follows");
        QTest::addColumn<QStringList>("said");
        const QString last = QStringLiteral("move 70,50");
        QTest::newRow("release") << "release" << QStringList {last, QStringLiteral("release")};
        QTest::newRow("press of another button")
                << "press" << QStringList {last, QStringLiteral("press")};
        // A double click is also said as a press, first, and no release is expected, as the test
        // ends the click later.
        QTest::newRow("double click")
                << "double click"
                << QStringList {last, QStringLiteral("press"), QStringLiteral("double click")};
        QTest::newRow("key") << "key" << QStringList {last, QStringLiteral("key")};
        // PointerLog does not note wheel, leave or focus events, so in these rows the move that
        // they bring out is all there is to see.
        QTest::newRow("the wheel") << "wheel" << QStringList {last};
        QTest::newRow("leaving the surface") << "leave" << QStringList {last};
        QTest::newRow("losing the focus") << "focus out" << QStringList {last};
        QTest::newRow("asked for") << "hand on" << QStringList {last};
    }
    void whatFollowsMovesSeesTheLastOne()
    {
        QFETCH(QString, follows);
        QFETCH(QStringList, said);
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(300, 200)));
        // Together with setFocus() below, this lets the surface hold the focus that the key and
        // focus rows need.
        display.setFocusPolicy(Qt::ClickFocus);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        display.setFocus();
        // Sent before the log exists, so that if the surface hands on the first move at once, it
        // is this one, and the log does not contain it.
        sendMove(display, QPoint(10, 10), Qt::LeftButton);
        PointerLog log(display);
        for (const QPoint at : {QPoint(30, 20), QPoint(50, 40), QPoint(70, 50)})
            sendMove(display, at, Qt::LeftButton);
        // The same place as the last move, so the event that follows brings no new position of its
        // own.
        const QPoint at(70, 50);
        if (follows == QLatin1String("release")) {
            QTest::mouseRelease(&display, Qt::LeftButton, Qt::NoModifier, at);
        } else if (follows == QLatin1String("press")) {
            QTest::mousePress(&display, Qt::RightButton, Qt::NoModifier, at);
        } else if (follows == QLatin1String("double click")) {
            QTest::mouseDClick(&display, Qt::LeftButton, Qt::NoModifier, at);
        } else if (follows == QLatin1String("key")) {
            QTest::keyClick(&display, Qt::Key_Escape);
        } else if (follows == QLatin1String("wheel")) {
            QWheelEvent wheel(QPointF(at), display.mapToGlobal(QPointF(at)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(&display, &wheel);
        } else if (follows == QLatin1String("leave")) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&display, &leave);
        } else if (follows == QLatin1String("focus out")) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(&display, &out);
        } else {
            // The "hand on" row calls for the held move directly, without an event.
            display.handOnHeldMove();
        }
        // The moves in between may have been handed on too, in their order.
        while (log.said.size() > said.size()
               && log.said.constFirst().startsWith(QLatin1String("move ")))
            log.said.removeFirst();
        // The trimming above takes moves from the front only and stops at the expected length. A
        // move that arrives after the release stays at the end of the list and fails here.
        QCOMPARE(log.said, said);
        // The held move has been used up, so the frame's end has nothing left to hand on a second
        // time.
        QVERIFY(!display.holdsMove());
        // No button stays held for the tests that follow.
        if (follows == QLatin1String("press"))
            QTest::mouseRelease(&display, Qt::RightButton, Qt::NoModifier, at);
        else if (follows == QLatin1String("double click"))
            QTest::mouseRelease(&display, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Zoomed, the signals carry picture positions: the picture pixel that the widget
    // pixel under the pointer shows, once rounded.
    void mousePositionsArePicturePixels_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPoint>("pixel");
        // Widget pixel 20 has its middle at 20.5, which is 10.25 in the picture, and less half a
        // pixel that gives 9.75, rounded to 10. For 40 it is 40.5 / 2 - 0.5 = 19.75, rounded to
        // 20.
        QTest::newRow("200%, first half")
                << 2.0 << QPoint(20, 40) << QPointF(9.75, 19.75) << QPoint(10, 20);
        QTest::newRow("200%, second half")
                << 2.0 << QPoint(23, 41) << QPointF(11.25, 20.25) << QPoint(11, 20);
        // Picture pixel 10 covers widget pixels 80 to 87, and the last of them still rounds back
        // to it: 87.5 / 8 - 0.5 = 10.4375.
        QTest::newRow("800%, last screen pixel of a picture pixel")
                << 8.0 << QPoint(87, 7) << QPointF(10.4375, 0.4375) << QPoint(10, 0);
        // Both values are exact halves and go to the even neighbour, 2 and 4. The 50% row ends in
        // halves as well.
        QTest::newRow("150%") << 1.5 << QPoint(4, 7) << QPointF(2.5, 4.5) << QPoint(2, 4);
        QTest::newRow("50%") << 0.5 << QPoint(5, 6) << QPointF(10.5, 12.5) << QPoint(10, 12);
        // 10.5 * 3 - 0.5 = 31, the middle one of the three picture pixels 30 to 32 that fall on
        // this widget pixel.
        QTest::newRow("33%") << 1.0 / 3 << QPoint(10, 0) << QPointF(31, 1) << QPoint(31, 1);
    }
    void mousePositionsArePicturePixels()
    {
        QFETCH(double, factor);
        QFETCH(QPoint, at);
        QFETCH(QPointF, position);
        QFETCH(QPoint, pixel);
        PictureDisplay display;
        const QImage picture = patternPicture(QSize(300, 200));
        display.setPicture(picture);
        display.setZoom(factor);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QSignalSpy pressed(&display, &PictureDisplay::mousePressed);
        QSignalSpy moved(&display, &PictureDisplay::mouseMoved);
        QSignalSpy released(&display, &PictureDisplay::mouseReleased);
        QSignalSpy doubleClicked(&display, &PictureDisplay::mouseDoubleClicked);

        QTest::mouseMove(&display, at);
        QTest::mouseClick(&display, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(&display, Qt::LeftButton, Qt::NoModifier, at);
        // Lets go of the button that the double click left held, and supplies the release that is
        // checked below.
        QTest::mouseRelease(&display, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(moved.constLast().at(1).toPointF(), position);
        QCOMPARE(pressed.size(), 2); // a double click presses twice
        QCOMPARE(pressed.constLast().at(1).toPointF(), position);
        QCOMPARE(released.constLast().at(1).toPointF(), position);
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(doubleClicked.at(0).at(0).toInt(), vbLeftButton);
        QCOMPARE(doubleClicked.at(0).at(1).toPointF(), position);

        QCOMPARE(roundedPoint(position), pixel);
        // The pixel seen under the pointer is the one that the rounded signal position names.
        QCOMPARE(grabbed(display).pixel(at), picture.pixel(pixel));
        QCOMPARE(display.toPicture(QPointF(at)), position);
        // The two conversions undo each other, fractions included, so a reported position can be
        // turned back into the widget pixel it came from.
        QCOMPARE(display.toWidget(position), QPointF(at));
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code for tst_PictureDisplay, which is needed here because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_MAIN(tst_PictureDisplay)
#include "tst_picturedisplay.moc"
