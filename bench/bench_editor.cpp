// The image map editor on a large picture: a rubber-band pointer move, redrawing 500
// figures, and opening a 6000 x 4000 JPEG (time and peak memory).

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

constexpr QSize Large(6000, 4000);

// A value from /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
qint64 statusKB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// QBENCHMARK may run a function more than once: each figure is reported once.
bool firstRun()
{
    static QSet<QByteArray> seen;
    const QByteArray key = QByteArray(QTest::currentTestFunction()) + '/'
            + QByteArray(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

class bench_Editor : public QObject
{
    Q_OBJECT

    ImgMap map;
    ScriptedPlatform scripted;
    TestProgramFolder folder {map};
    QTemporaryDir pictures;
    QWidget owner;
    frmImageMap *window = nullptr;
    QString jpeg;

private slots:
    void initTestCase()
    {
        jpeg = pictures.filePath(QStringLiteral("large.jpg"));
        QVERIFY(photoLike(Large).save(jpeg, "JPG", 85));
        window = frmImageMap::LoadImageMap(&owner, map);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // First, so that nothing else is held yet: the decoded picture is 96 MB.
    void openLargeJpeg()
    {
        const bool peakReset = resetPeakMemory();
        const qint64 before = statusKB("VmRSS");
        QElapsedTimer timer;
        timer.start();
        scripted.answerFile(jpeg);
        window->OpenImage();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const qint64 peak = statusKB("VmHWM");
        QCOMPARE(window->pictureDisplay()->size(), Large);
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
        storeFigures(map, Large);
        window->RedrawFigures();
        if (tool == 5)
            window->SelectRectangleTool();
        else if (tool == 6)
            window->SelectCircleTool();
        else
            window->SelectLineTool();
        PictureDisplay *display = window->pictureDisplay();
        display->repaint();
        FigureDrawing &drawing = window->drawing();
        drawing.mouseMove(0, start.x(), start.y());
        map.FigureCount = ImgMap::TableSize - 1; // room to start one more
        if (tool == 7)
            drawing.mouseUp(vbLeftButton, start.x(), start.y());
        else
            drawing.mouseDown(vbLeftButton, start.x(), start.y());
        drawing.mouseMove(vbLeftButton, end.x(), end.y());
        display->repaint(display->pendingRegion());

        // One move: erase the band, draw it one step further, repaint what changed.
        int step = 0;
        const auto move = [&] {
            ++step;
            drawing.mouseMove(vbLeftButton, end.x() + step % 4, end.y() + step % 3);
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
        if (tool == 7)
            drawing.mouseDown(vbRightButton, end.x(), end.y());
        else
            drawing.mouseUp(vbLeftButton, end.x(), end.y());
        map.clearCurPolygon();
        const auto dialogs = scripted.modalDialogs;
        for (const auto &dialog : dialogs)
            if (dialog)
                dialog->close();
    }

    void redrawFigures()
    {
        storeFigures(map, Large);
        PictureDisplay *display = window->pictureDisplay();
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

    void cleanupTestCase()
    {
        map.CloseProceed = True;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(bench_Editor)
#include "bench_editor.moc"
