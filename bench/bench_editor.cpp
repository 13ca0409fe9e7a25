// The image map editor on a large picture: a rubber-band pointer move, redrawing 500
// figures, opening a 6000 x 4000 JPEG (time and peak memory), and on the drawing
// surface alone, zoomed: a rubber-band step at 400% and changing the zoom.

#include "benchfigures.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Toolkit;

namespace {

// The size of the picture, of the stored figures' spread and of the zoomed views; the texts of the
// reports spell out 6000 x 4000 themselves.
constexpr QSize Large(6000, 4000);

// A value from /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
qint64 statusKB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon is part of the prefix, so a key matches only a whole name and not the start of a
    // longer one.
    const QByteArray prefix = QByteArray(key) + ':';
    // Read in one go, because files under /proc report a size of 0 and a loop on atEnd() would
    // stop at once.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   123456 kB" loses its prefix and padding, then the part before
        // the first space, 123456, is the value.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Writing 5 to clear_refs makes Linux set VmHWM back to the present resident size, so a later
// reading is the peak since this call. On false, VmHWM may still hold an earlier peak.
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// QBENCHMARK may run a function more than once: each figure is reported once.
bool firstRun()
{
    static QSet<QByteArray> seen;
    // The key joins function and row, as in "zoomChange/to 50%"; a function without rows has a
    // null tag, which becomes an empty one.
    const QByteArray key = QByteArray(QTest::currentTestFunction()) + '/'
            + QByteArray(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

// Sorts its own copy, so the caller's times keep their order. Of an even count it gives the upper
// of the two middle values: index 200 of 400. An empty series gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Everything queued is handled: the events posted while handling others as well
// (update requests, the paint and the flush).
void drain()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The figures of storeFigures() as the editor draws them.
std::vector<Outline> outlinesOf(const ImgMap &figures)
{
    std::vector<Outline> outlines;
    for (int i = 0; i < figures.figureCount(); ++i) {
        const FigureRecord &f = figures.figures()[i];
        const QPoint from(f.X1, f.Y1), to(f.X2, f.Y2);
        // Type 5 is a rectangle, 6 a circle and anything else a line. A circle's radius is the
        // larger of the two distances, not the diagonal: from (400, 200) to (700, 330) it is 300.
        if (f.FigType == 5)
            outlines.push_back(Outline::rectangle(from, to));
        else if (f.FigType == 6)
            outlines.push_back(
                    Outline::circle(from, std::max(std::abs(f.X2 - f.X1), std::abs(f.Y2 - f.Y1))));
        else
            outlines.push_back(Outline::line(from, to));
    }
    return outlines;
}

// Counts the paints of one widget.
class PaintCount : public QObject
{
public:
    // Runs on from installation; a benchmark sets it to 0 before the part it counts.
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on to the widget; true would swallow the paint that is being
        // measured.
        return false;
    }
};

// The drawing surface in a shown viewport of 1000 x 700 pixels, as the editor's frame
// holds it, over a 6000 x 4000 photo with 500 figures drawn.
struct ZoomedView
{
    QWidget viewport;
    // A child of the viewport, which deletes it; the viewport has to be declared first.
    PictureDisplay *display = new PictureDisplay(&viewport);
    PaintCount count;

    // The figures are needed only until their outlines are drawn, so a local map serves. The
    // filter goes in before the viewport is shown, so the first paints are counted too and users
    // of the view must reset the count.
    ZoomedView()
    {
        viewport.resize(1000, 700);
        display->setPicture(photoLike(Large));
        ImgMap figures;
        storeFigures(figures, Large);
        display->drawOutlines(outlinesOf(figures));
        display->installEventFilter(&count);
        viewport.show();
    }

    // Scrolls so that picture point `at` is in the viewport's top-left corner.
    void scrollTo(QPoint at)
    {
        // The corner is worked out at the current zoom, so the zoom must be set first. At 400%,
        // point (1000, 800) lies at (4000, 3200), and the display moves to (-4000, -3200).
        const QPointF corner = display->toWidget(QPointF(at));
        display->move(-int(corner.x()), -int(corner.y()));
    }
};

} // namespace

// Qt Test runs the functions in the order they are declared, and they share one editor window and
// map. rubberBandMove and redrawFigures draw on the picture that openLargeJpeg leaves open, so
// they must stay after it; the two zoom benchmarks build a ZoomedView of their own for each row.
class bench_Editor : public QObject
{
    Q_OBJECT

    ImgMap map;
    ScriptedPlatform scripted;
    // Takes the map by name, so the map must be declared above it.
    TestProgramFolder folder {map};
    QTemporaryDir pictures;
    QWidget owner;
    frmImageMap *window = nullptr;
    QString jpeg;

private slots:
    void initTestCase()
    {
        jpeg = pictures.filePath(QStringLiteral("large.jpg"));
        // The file is made here so that neither the encoding nor the source picture falls into the
        // figures of openLargeJpeg.
        QVERIFY(photoLike(Large).save(jpeg, "JPG", 85));
        window = frmImageMap::LoadImageMap(&owner, map);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // First, so that nothing else is held yet: the decoded picture is 96 MB.
    void openLargeJpeg()
    {
        // The peak is reset before the starting size is read, so both figures begin from the same
        // state.
        const bool peakReset = resetPeakMemory();
        const qint64 before = statusKB("VmRSS");
        QElapsedTimer timer;
        timer.start();
        // The answer has to be in place before OpenImage asks for a file.
        scripted.answerFile(jpeg);
        window->OpenImage();
        // No events are processed here between the call and this reading, so a paint that is
        // merely queued is not in the time.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const qint64 peak = statusKB("VmHWM");
        QCOMPARE(window->pictureDisplay()->size(), Large);
        // Four bytes a pixel in units of 1024 x 1024: 96,000,000 bytes come to 91.6 MB.
        const double decodedMB = double(Large.width()) * Large.height() * 4 / (1024.0 * 1024.0);
        qInfo("open 6000 x 4000 JPEG: %.0f ms", ms);
        if (peakReset)
            qInfo("peak memory while opening: +%.1f MB (%.2f x the decoded %.1f MB)",
                  double(peak - before) / 1024.0, double(peak - before) / 1024.0 / decodedMB,
                  decodedMB);
        else
            qInfo("peak memory: could not reset VmHWM");
    }

    void rubberBandMove_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("rectangle inside the visible part")
                << 5 << QPoint(60, 40) << QPoint(700, 330);
        QTest::newRow("rectangle over the whole picture")
                << 5 << QPoint(30, 20) << QPoint(5900, 3900);
        QTest::newRow("circle of radius 300") << 6 << QPoint(400, 200) << QPoint(700, 330);
        QTest::newRow("polygon edge across the picture")
                << 7 << QPoint(20, 30) << QPoint(5900, 3700);
    }
    void rubberBandMove()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        // Room to start one more.
        storeFigures(map, Large, ImgMap::TableSize - 1);
        window->RedrawFigures();
        if (tool == 5)
            window->SelectRectangleTool();
        else if (tool == 6)
            window->SelectCircleTool();
        else
            window->SelectLineTool();
        PictureDisplay *display = window->pictureDisplay();
        // Painted at once, so that the stored figures' full paint does not fall into the first
        // measured move.
        display->repaint();
        Tool &drawing = window->activeTool();
        drawing.move(0, start);
        // The polygon's first point is set by releasing the button, while a rectangle or circle
        // starts when it is pressed.
        if (tool == 7)
            drawing.release(vbLeftButton, start);
        else
            drawing.press(vbLeftButton, start);
        // Puts a first band on the picture, so that every measured move has one to erase.
        drawing.move(vbLeftButton, end);
        display->repaint(display->pendingRegion());

        // One move: erase the band, draw it one step further, repaint what changed.
        int step = 0;
        // The offsets run (1, 1), (2, 2), (3, 0), (0, 1) and so on, repeating after 12 steps; x
        // differs at every step, so no move leaves the band where it was.
        const auto move = [&] {
            ++step;
            drawing.move(vbLeftButton, QPointF(end.x() + step % 4, end.y() + step % 3));
            display->repaint(display->pendingRegion());
        };
        std::vector<double> times;
        for (int i = 0; i < 400; ++i) {
            QElapsedTimer timer;
            timer.start();
            move();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        if (firstRun())
            qInfo("rubber-band move, median of 400: %.3f ms, slowest %.3f ms", median(times),
                  *std::max_element(times.begin(), times.end()));
        QBENCHMARK
        {
            move();
        }
        // A right press ends the polygon; the other figures end when the left button goes up.
        if (tool == 7)
            drawing.press(vbRightButton, end);
        else
            drawing.release(vbLeftButton, end);
        map.clearCurPolygon();
        // Finishing a figure can leave dialogs open. The loop runs over a copy, so closing one may
        // change the platform's own list.
        const auto dialogs = scripted.modalDialogs;
        for (const auto &dialog : dialogs)
            if (dialog)
                dialog->close();
    }

    void redrawFigures()
    {
        storeFigures(map, Large);
        PictureDisplay *display = window->pictureDisplay();
        // One redraw and paint from a cleared surface goes unmeasured, so each timed round repeats
        // the same work over figures already drawn.
        display->clear();
        window->RedrawFigures();
        display->repaint();
        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer timer;
            timer.start();
            window->RedrawFigures();
            display->repaint();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        if (firstRun())
            qInfo("RedrawFigures of 500 figures with the repaint, median of 50: %.2f ms",
                  median(times));
        QBENCHMARK
        {
            window->RedrawFigures();
            display->repaint();
        }
    }

    // One step of a rubber band at 400%: erase it, draw it a pixel further, and every
    // queued paint of the shown viewport.
    void zoomedRubberBand_data()
    {
        // At 400% the 1000 x 700 viewport shows 250 x 175 picture points, from (1000, 800) to
        // (1250, 975); the first row and the circle's two points lie inside that.
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("rectangle inside the visible part")
                << 5 << QPoint(1020, 820) << QPoint(1200, 950);
        QTest::newRow("rectangle from the visible part over the whole picture")
                << 5 << QPoint(1100, 20) << QPoint(5900, 3900);
        QTest::newRow("circle") << 6 << QPoint(1120, 880) << QPoint(1200, 950);
        QTest::newRow("polygon edge across the picture")
                << 7 << QPoint(20, 30) << QPoint(5900, 3700);
    }
    void zoomedRubberBand()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        ZoomedView view;
        QVERIFY(QTest::qWaitForWindowExposed(&view.viewport));
        PictureDisplay *display = view.display;
        display->setZoom(4);
        view.scrollTo(QPoint(1000, 800));
        drain();
        // Inverting makes a band its own eraser: drawn a second time at the same points, it
        // restores the pixels below.
        display->setDrawMode(vbInvert);
        const auto band = [&](QPoint to) {
            if (tool == 5)
                display->drawRectangle(start, to);
            else if (tool == 6)
                display->drawCircle(
                        start,
                        std::max(std::abs(to.x() - start.x()), std::abs(to.y() - start.y())));
            else
                display->drawLine(start, to);
        };
        QPoint at = end;
        band(at);
        drain();
        int step = 0;
        const auto move = [&] {
            ++step;
            // Erases the last band, so `at` must still hold exactly the point it was drawn to;
            // only then does it move on.
            band(at);
            at = end + QPoint(step % 4, step % 3);
            band(at);
            drain();
        };
        // Drops the paints of showing, zooming and scrolling, so that dividing by 400 gives those
        // of the steps alone.
        view.count.paints = 0;
        std::vector<double> times;
        for (int i = 0; i < 400; ++i) {
            QElapsedTimer timer;
            timer.start();
            move();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        if (firstRun())
            qInfo("rubber-band step at 400%%, median of 400: %.3f ms, slowest %.3f ms, "
                  "%.2f paints a step",
                  median(times), *std::max_element(times.begin(), times.end()),
                  view.count.paints / 400.0);
        QBENCHMARK
        {
            move();
        }
    }

    // From 100% to another zoom, keeping the picture's middle in the middle of the
    // viewport, with the paint that follows.
    void zoomChange_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("to 50%") << 0.5;
        QTest::newRow("to 12.5%") << 0.125;
        QTest::newRow("to 200%") << 2.0;
        QTest::newRow("to 400%") << 4.0;
    }
    void zoomChange()
    {
        QFETCH(double, factor);
        ZoomedView view;
        QVERIFY(QTest::qWaitForWindowExposed(&view.viewport));
        PictureDisplay *display = view.display;
        // Centres a picture larger than the viewport and leaves a smaller one at the top left: at
        // 400% the size is 24000 x 16000 and the position (-11500, -7650), at 12.5% it is 750 x
        // 500 and the position (0, 0).
        const auto zoomTo = [&](double zoom) {
            display->setZoom(zoom);
            const QSize size = display->size();
            display->move(std::min(0, (1000 - size.width()) / 2),
                          std::min(0, (700 - size.height()) / 2));
            drain();
        };
        std::vector<double> times;
        int paints = 0;
        for (int i = 0; i < 30; ++i) {
            // The way back to 100% is neither timed nor counted, as the timer and the count start
            // after it.
            zoomTo(1);
            view.count.paints = 0;
            QElapsedTimer timer;
            timer.start();
            zoomTo(factor);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            paints += view.count.paints;
        }
        if (firstRun())
            qInfo("zoom from 100%% to %s with the paint, median of 30: %.2f ms, slowest %.2f ms, "
                  "%.1f paints",
                  qPrintable(PictureDisplay::zoomText(factor)), median(times),
                  *std::max_element(times.begin(), times.end()), paints / 30.0);
        // This figure covers both changes, there and back, unlike the median reported above.
        QBENCHMARK
        {
            zoomTo(1);
            zoomTo(factor);
        }
    }

    void cleanupTestCase()
    {
        map.setCloseProceed(True);
        window->close();
        // Carries out deletions put off by closing now, while the map and the owner still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(bench_Editor)
#include "bench_editor.moc"
