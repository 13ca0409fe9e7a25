#include "editor/picturedisplay.h"
#include "editor_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace Toolkit;

namespace {

QImage grabbed(PictureDisplay &display)
{
    return display.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

qint64 area(const QRegion &region)
{
    qint64 sum = 0;
    for (const QRect &r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

} // namespace

class tst_PictureDisplay : public QObject
{
    Q_OBJECT

private slots:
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
        const QImage before = grabbed(display);

        display.setDrawMode(vbInvert);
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
        const QPoint probe = shape == 0 ? QPoint(60, 20)
                : shape == 1            ? QPoint(210, 100)
                                        : QPoint(10, 190);
        QCOMPARE(inverted.pixel(probe), ~before.pixel(probe) | 0xff000000u);
        // Where the band crosses the copy-pen figure, its colour is inverted too.
        if (shape == 0)
            QCOMPARE(inverted.pixel(60, 40), ~qRgb(255, 0, 0) | 0xff000000u);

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
        QCOMPARE(drawn.pixel(10, 30), qRgb(0, 0, 255));
        QCOMPARE(drawn.pixel(240, 100), qRgb(0, 0, 255));
        QCOMPARE(drawn.pixel(50, 30), picture.pixel(50, 30));

        // The same figure again in another colour covers the old outline.
        display.setForeColor(Qt::green);
        display.drawRectangle({100, 50}, {10, 10});
        QCOMPARE(display.outlines().size(), std::size_t(2));
        QCOMPARE(grabbed(display).pixel(10, 30), qRgb(0, 255, 0));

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
        const std::vector<Outline> outlines = {
                Outline::rectangle({10, 10}, {120, 80}), Outline::circle({150, 100}, 40),
                Outline::line({0, 199}, {299, 0}),       Outline::rectangle({120, 80}, {10, 10}),
                Outline::circle({60, 60}, 25),           Outline::line({0, 199}, {299, 0}),
        };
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
        for (const Outline &o : outlines) {
            if (o.shape == Outline::Shape::Rectangle)
                single.drawRectangle(o.from, o.to);
            else if (o.shape == Outline::Shape::Circle)
                single.drawCircle(o.from, o.radius);
            else
                single.drawLine(o.from, o.to);
        }
        batch.drawOutlines(outlines);

        QCOMPARE(batch.outlines().size(), single.outlines().size());
        for (std::size_t i = 0; i < single.outlines().size(); ++i) {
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
        display.drawRectangle({100, 100}, {2000, 1500});
        (void)grabbed(display);
        QVERIFY(display.pendingRegion().isEmpty());

        display.drawRectangle({100, 100}, {2000, 1500});
        display.drawRectangle({100, 100}, {2010, 1505});
        const QRegion changed = display.pendingRegion();
        QVERIFY(changed.contains(QPoint(2000, 800)));
        QVERIFY(changed.contains(QPoint(2010, 800)));
        QVERIFY(changed.contains(QPoint(1000, 1505)));
        QVERIFY(!changed.contains(QPoint(1000, 800)));
        QVERIFY2(area(changed) < 20000, qPrintable(QString::number(area(changed))));
    }

    void transparentPixelsShowTheBackground()
    {
        QImage picture(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        PictureDisplay display;
        display.setPicture(picture);
        display.setBackgroundColor(QColor(10, 20, 30));
        QCOMPARE(grabbed(display).pixel(5, 5), qRgb(10, 20, 30));
    }

    void mouseEventsCarryButtonAndPosition()
    {
        PictureDisplay display;
        display.setPicture(patternPicture(QSize(300, 200)));
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QSignalSpy pressed(&display, &PictureDisplay::mousePressed);
        QSignalSpy moved(&display, &PictureDisplay::mouseMoved);
        QSignalSpy released(&display, &PictureDisplay::mouseReleased);

        QTest::mousePress(&display, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
        QTest::mouseMove(&display, QPoint(30, 40));
        QTest::mouseRelease(&display, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
        QTest::mouseClick(&display, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 6));
        QCOMPARE(pressed.size(), 2);
        QCOMPARE(pressed.at(0).at(0).toInt(), vbRightButton);
        QCOMPARE(pressed.at(0).at(1).toPointF(), QPointF(10, 20));
        QCOMPARE(pressed.at(1).at(0).toInt(), vbMiddleButton);
        QVERIFY(!moved.isEmpty());
        QCOMPARE(moved.constLast().at(0).toInt(), vbRightButton);
        QCOMPARE(moved.constLast().at(1).toPointF(), QPointF(30, 40));
        QCOMPARE(released.at(0).at(0).toInt(), vbRightButton);

        // Positions keep their fractions.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(12.5, 7.25), QPointF(12.5, 7.25),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&display, &press);
        QCOMPARE(pressed.constLast().at(0).toInt(), vbLeftButton);
        QCOMPARE(pressed.constLast().at(1).toPointF(), QPointF(12.5, 7.25));
    }
};

QTEST_MAIN(tst_PictureDisplay)
#include "tst_picturedisplay.moc"
