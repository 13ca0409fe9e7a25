// The image map editor end to end, as its user pays for it: the process's CPU time per
// pointer move while a figure's rubber band follows the pointer, and per full expose of
// the editor window, with every queued event processed (read-outs, layout, paint and
// the flush to the screen). The editor is the real window, owned by a real main
// window, on the platform the program is started on: bench/desktop.sh runs it under
// Xvfb and openbox, otherwise it runs offscreen.
//
// Pointer events go in through the window, as the window system delivers them. The
// CPU time is the whole process's (every thread), so nothing that Qt defers to later
// events escapes the figure.

#include "benchfigures.h"
#include "document/frmimmain.h"
#include "editor/cursortool.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "editor/toolregistry.h"
#include "editor/tracetool.h"
#include "model/areaediting.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"
#include "support/scratchsettings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

using namespace Toolkit;

namespace {

constexpr int Moves = 400;
constexpr int Exposes = 40;

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Everything queued is handled: the events posted while handling others as well
// (layout requests, update requests, the paint and the flush).
void drain()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Waits without spinning until the condition holds or the time is up.
template<typename Condition>
bool waitFor(Condition condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

// Counts paint events per widget while it is installed on the application.
class PaintCounter : public QObject
{
public:
    std::map<QString, int> counts;
    explicit PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    QString summary(int per) const
    {
        std::vector<std::pair<int, QString>> sorted;
        for (const auto &[name, count] : counts)
            sorted.emplace_back(count, name);
        std::sort(sorted.rbegin(), sorted.rend());
        QStringList parts;
        for (const auto &[count, name] : sorted) {
            if (parts.size() == 12) {
                parts << QStringLiteral("%1 more").arg(sorted.size() - 12);
                break;
            }
            parts << QStringLiteral("%1 %2").arg(name).arg(double(count) / per, 0, 'f', 2);
        }
        return parts.join(QStringLiteral(", "));
    }

protected:
    // The widget's name (its class without one), a scroll area's viewport by the area,
    // and the window first unless it is the editor.
    static QString nameOf(const QWidget *widget)
    {
        const auto own = [](const QObject *object) {
            return object->objectName().isEmpty()
                    ? QString::fromLatin1(object->metaObject()->className())
                    : object->objectName();
        };
        QString name = own(widget);
        if (name == QLatin1String("qt_scrollarea_viewport") && widget->parentWidget())
            name = own(widget->parentWidget()) + QStringLiteral("/viewport");
        const QWidget *window = widget->window();
        if (window != widget && window->objectName() != QLatin1String("frmImageMap"))
            name = own(window) + QLatin1Char(':') + name;
        return name;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++counts[nameOf(static_cast<QWidget *>(watched))];
        return false;
    }
};

// A political map: countries of about 600 x 500 pixels in flat pastel colours with wiggly
// borders drawn 3 pixels wide and smoothed, and a sea over the right and the bottom that
// reaches the picture's edges.
QImage mapLike(QSize size)
{
    constexpr int Columns = 10, Rows = 8, Wiggles = 12;
    const double cellWidth = double(size.width()) / Columns;
    const double cellHeight = double(size.height()) / Rows;
    QRandomGenerator jitter(17);
    std::vector<QPointF> corners(size_t((Columns + 1) * (Rows + 1)));
    for (int j = 0; j <= Rows; ++j) {
        for (int i = 0; i <= Columns; ++i) {
            const bool edgeX = i == 0 || i == Columns, edgeY = j == 0 || j == Rows;
            const double dx = edgeX ? 0 : (jitter.generateDouble() - 0.5) * cellWidth * 0.4;
            const double dy = edgeY ? 0 : (jitter.generateDouble() - 0.5) * cellHeight * 0.4;
            corners[size_t(j * (Columns + 1) + i)]
                    = QPointF(i * cellWidth + dx, j * cellHeight + dy);
        }
    }
    const auto corner = [&](int i, int j) {
        return corners[size_t(j * (Columns + 1) + i)];
    };
    // A border between two corners wiggles the same way for both countries beside it.
    const auto border = [&](int i0, int j0, int i1, int j1) {
        const QPointF from = corner(i0, j0), to = corner(i1, j1);
        const bool onEdge
                = (i0 == i1 && (i0 == 0 || i0 == Columns)) || (j0 == j1 && (j0 == 0 || j0 == Rows));
        QRandomGenerator wiggle(quint32(
                ((std::min(i0, i1) * 31 + std::min(j0, j1)) * 2 + (i0 == i1 ? 1 : 0)) * 7919 + 3));
        const QPointF along = to - from;
        const QPointF across(-along.y() / 12, along.x() / 12);
        QList<QPointF> points {from};
        for (int k = 1; k < Wiggles; ++k) {
            const double bend = onEdge ? 0 : wiggle.generateDouble() - 0.5;
            points << from + along * (double(k) / Wiggles) + across * bend;
        }
        points << to;
        const bool reversed = i1 < i0 || j1 < j0;
        if (reversed)
            std::reverse(points.begin(), points.end());
        return points;
    };
    const QColor pastel[] = {QColor(246, 214, 160), QColor(198, 226, 168), QColor(240, 190, 190),
                             QColor(206, 196, 232), QColor(250, 238, 170)};
    const QColor sea(170, 208, 238);
    const auto isSea = [](int i, int j) {
        return i >= 7 || j >= 6;
    };

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(sea);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int j = 0; j < Rows; ++j) {
        for (int i = 0; i < Columns; ++i) {
            if (isSea(i, j))
                continue;
            QPolygonF country;
            for (const QPointF &p : border(i, j, i + 1, j))
                country << p;
            for (const QPointF &p : border(i + 1, j, i + 1, j + 1))
                country << p;
            QList<QPointF> bottom = border(i, j + 1, i + 1, j + 1);
            std::reverse(bottom.begin(), bottom.end());
            for (const QPointF &p : bottom)
                country << p;
            QList<QPointF> left = border(i, j, i, j + 1);
            std::reverse(left.begin(), left.end());
            for (const QPointF &p : left)
                country << p;
            painter.setPen(QPen(QColor(90, 90, 90), 3));
            painter.setBrush(pastel[(i + 2 * j) % 5]);
            painter.drawPolygon(country);
        }
    }
    return picture;
}

} // namespace

class bench_EndToEnd : public QObject
{
    Q_OBJECT

    // The editor keeps what the grid and the output boxes are set to: in settings of the
    // session's own, never the user's.
    struct Session
    {
        ScratchSettings settings;
        ImgMap map;
        ScriptedPlatform scripted;
        TestProgramFolder folder {map};
        frmIMmain main {map};
        frmImageMap *editor = nullptr;
        ~Session()
        {
            for (const auto &dialog : scripted.modalDialogs)
                if (dialog)
                    dialog->close();
            map.setCloseProceed(True);
            if (editor)
                editor->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

    QTemporaryDir pictures;
    QHash<QString, QString> pictureFiles;
    std::unique_ptr<Session> session;
    QSize openSize;

    QString pictureFile(QSize size)
    {
        const QString key = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        if (!pictureFiles.contains(key)) {
            const QString path = pictures.filePath(key + QStringLiteral(".jpg"));
            photoLike(size).save(path, "JPG", 85);
            pictureFiles.insert(key, path);
        }
        return pictureFiles.value(key);
    }

    // The editor of a main window, with the picture open; kept while the size stays.
    frmImageMap *editorWith(QSize size)
    {
        if (session && openSize == size)
            return session->editor;
        session.reset();
        session = std::make_unique<Session>();
        session->main.show();
        if (!QTest::qWaitForWindowExposed(&session->main))
            return nullptr;
        session->editor = frmImageMap::LoadImageMap(&session->main, session->map);
        if (!QTest::qWaitForWindowExposed(session->editor))
            return nullptr;
        session->scripted.answerFile(pictureFile(size));
        session->editor->OpenImage();
        drain();
        openSize = size;
        return session->editor;
    }

    // A pointer event at a point of the picture, delivered through the editor's window.
    // A move the picture holds for its frame's end is handed on at once, so that every
    // move is measured with all it does (moveHeld: left to the picture's frame).
    enum class Held { HandOn, Keep };
    static void pointer(frmImageMap *editor, QEvent::Type type, QPoint at,
                        Qt::MouseButton button = Qt::LeftButton, Held held = Held::HandOn)
    {
        QWindow *window = editor->windowHandle();
        const QPoint inWindow = editor->pictureDisplay()->mapTo(editor, at);
        if (type == QEvent::MouseButtonPress) {
            QTest::mousePress(window, button, Qt::NoModifier, inWindow);
        } else if (type == QEvent::MouseButtonRelease) {
            QTest::mouseRelease(window, button, Qt::NoModifier, inWindow);
        } else {
            QTest::mouseMove(window, inWindow);
            if (held == Held::HandOn)
                editor->pictureDisplay()->handOnHeldMove();
        }
    }

    static void report(const char *what, const std::vector<double> &cpu,
                       const std::vector<double> &wall)
    {
        qInfo("%s: CPU per event %.3f ms (median %.3f ms, slowest %.3f ms), wall %.3f ms", what,
              mean(cpu), median(cpu), *std::max_element(cpu.begin(), cpu.end()), mean(wall));
    }

    // A drag with the cursor tool from grab, Moves steps each with everything queued
    // processed, their CPU reported; the button goes up 10, 10 from grab.
    static void dragFrom(frmImageMap *editor, QPoint grab)
    {
        pointer(editor, QEvent::MouseMove, grab);
        pointer(editor, QEvent::MouseButtonPress, grab);
        drain();
        std::vector<double> cpu, wall;
        for (int step = 1; step <= Moves; ++step) {
            const QPoint at = grab + QPoint((step * 3) % 90, (step * 2) % 60);
            const double before = processCpuMs();
            QElapsedTimer timer;
            timer.start();
            pointer(editor, QEvent::MouseMove, at);
            drain();
            wall.push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu.push_back(processCpuMs() - before);
        }
        report(QTest::currentDataTag(), cpu, wall);
        pointer(editor, QEvent::MouseButtonRelease, grab + QPoint(10, 10));
        drain();
    }

private slots:
    void initTestCase()
    {
        qInfo("platform: %s", qPrintable(QGuiApplication::platformName()));
        QVERIFY(pictures.isValid());
    }

    void cleanupTestCase() { session.reset(); }

    void rubberBandMove_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("rectangle, 3000 x 2000") << 5 << QSize(3000, 2000);
        QTest::newRow("rectangle, 6000 x 4000") << 5 << QSize(6000, 4000);
        QTest::newRow("circle, 6000 x 4000") << 6 << QSize(6000, 4000);
        QTest::newRow("polygon edge, 6000 x 4000") << 7 << QSize(6000, 4000);
    }
    void rubberBandMove()
    {
        QFETCH(int, tool);
        QFETCH(QSize, picture);
        frmImageMap *editor = editorWith(picture);
        QVERIFY(editor);
        if (tool == 5)
            editor->SelectRectangleTool();
        else if (tool == 6)
            editor->SelectCircleTool();
        else
            editor->SelectLineTool();
        drain();

        // The drag starts near the top left of the visible part and wanders over it.
        const QPoint start(40, 30);
        pointer(editor, QEvent::MouseMove, start);
        if (tool == 7) {
            pointer(editor, QEvent::MouseButtonPress, start);
            pointer(editor, QEvent::MouseButtonRelease, start);
        } else {
            pointer(editor, QEvent::MouseButtonPress, start);
        }
        drain();
        const QSize visible = editor->pictureDisplay()->visibleRegion().boundingRect().size();
        const auto along = [&](int step) {
            const int x = 60 + (step * 7) % std::max(1, visible.width() - 100);
            const int y = 50 + (step * 5) % std::max(1, visible.height() - 80);
            return QPoint(x, y);
        };

        {
            PaintCounter counter;
            for (int step = 0; step < 50; ++step) {
                pointer(editor, QEvent::MouseMove, along(step));
                drain();
            }
            qInfo("paints per move: %s", qPrintable(counter.summary(50)));
        }

        std::vector<double> cpu, wall;
        for (int step = 50; step < 50 + Moves; ++step) {
            const double before = processCpuMs();
            QElapsedTimer timer;
            timer.start();
            pointer(editor, QEvent::MouseMove, along(step));
            drain();
            wall.push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu.push_back(processCpuMs() - before);
        }
        report(QTest::currentDataTag(), cpu, wall);

        const QPoint end = along(50 + Moves);
        if (tool == 7) {
            pointer(editor, QEvent::MouseButtonPress, end, Qt::RightButton);
            pointer(editor, QEvent::MouseButtonRelease, end, Qt::RightButton);
        } else {
            pointer(editor, QEvent::MouseButtonRelease, end);
        }
        drain();
        // The figure's Link Properties dialog: Close discards it again.
        for (const auto &dialog : session->scripted.modalDialogs)
            if (dialog)
                dialog->close();
        drain();
        QCOMPARE(session->map.figureCount(), 0);
    }

    void dragAtPointerRate_data()
    {
        QTest::addColumn<bool>("areas");
        QTest::addColumn<int>("rate");
        QTest::newRow("rubber band, 3000 x 2000, pointer at 50 Hz") << false << 50;
        QTest::newRow("rubber band, 3000 x 2000, pointer at 1000 Hz") << false << 1000;
        QTest::newRow("moving 50 selected areas of 500, pointer at 50 Hz") << true << 50;
        QTest::newRow("moving 50 selected areas of 500, pointer at 1000 Hz") << true << 1000;
    }
    // A drag for a second of moves at the pointer's rate, each move sent at its time and
    // what it queues handled while the next is awaited: a rectangle's rubber band over a
    // 3000 x 2000 picture, or 50 selected areas of 500 moved with the cursor tool over a
    // 6000 x 4000 one. What a second of dragging costs, and how often the picture paints.
    void dragAtPointerRate()
    {
        QFETCH(bool, areas);
        QFETCH(int, rate);
        frmImageMap *editor = editorWith(areas ? QSize(6000, 4000) : QSize(3000, 2000));
        QVERIFY(editor);
        QPoint start(40, 30);
        if (areas) {
            QList<MapArea> spread = spreadAreas(QSize(6000, 4000));
            for (int i = 0; i < 50; ++i) {
                const QPoint corner(40 + (i % 10) * 70, 40 + (i / 10) * 60);
                spread[i].shape = Shape::Rectangle;
                spread[i].points = {corner, corner + QPoint(50, 40)};
                spread[i].radius = 0;
            }
            editor->areaEditing().apply({spread, QString()}, -1);
            editor->areaEditing().startFreshHistory();
            editor->SelectCursorTool();
            editor->setZoom(1.0);
            AreaSelection chosen(50);
            std::iota(chosen.begin(), chosen.end(), 0);
            editor->cursorTool().selectAreas(chosen);
            start = QPoint(60, 60); // inside the first area
        } else {
            editor->SelectRectangleTool();
        }
        pointer(editor, QEvent::MouseMove, start);
        pointer(editor, QEvent::MouseButtonPress, start);
        drain();
        const QSize visible = editor->pictureDisplay()->visibleRegion().boundingRect().size();
        const auto along = [&](int step) {
            if (areas) // never back where the drag started
                return start + QPoint(1 + (step * 3) % 89, 1 + (step * 2) % 59);
            const int x = 60 + (step * 7) % std::max(1, visible.width() - 100);
            const int y = 50 + (step * 5) % std::max(1, visible.height() - 80);
            return QPoint(x, y);
        };
        std::vector<double> perSecond, perMove, paints, reached;
        for (int round = 0; round < 3; ++round) {
            PaintCounter counter;
            QElapsedTimer clock;
            clock.start();
            const double before = processCpuMs();
            for (int step = 1; step <= rate; ++step) {
                const qint64 due = qint64(step) * 1'000'000'000 / rate;
                // Waits in whole milliseconds, never spinning: a move a little late is
                // sent at once, as the deadlines run from the start.
                const qint64 left = due - clock.nsecsElapsed();
                if (left > 0) {
                    QEventLoop loop;
                    QTimer::singleShot(int((left + 999'999) / 1'000'000), Qt::PreciseTimer, &loop,
                                       &QEventLoop::quit);
                    loop.exec();
                }
                pointer(editor, QEvent::MouseMove, along(step + round * rate), Qt::LeftButton,
                        Held::Keep);
            }
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            QVERIFY(waitFor([editor] { return !editor->pictureDisplay()->holdsMove(); }));
            drain();
            const double cpu = processCpuMs() - before;
            perSecond.push_back(cpu / seconds);
            perMove.push_back(cpu / rate);
            paints.push_back(counter.counts[QStringLiteral("PictureDisplay")] / seconds);
            reached.push_back(rate / seconds);
        }
        qInfo("%s (%.0f moves a second reached): CPU per second of dragging %.1f ms, per move "
              "%.3f ms, the picture painted %.0f times a second (medians of 3 seconds)",
              QTest::currentDataTag(), median(reached), median(perSecond), median(perMove),
              median(paints));
        pointer(editor, QEvent::MouseButtonRelease, along(3 * rate));
        drain();
        if (areas) {
            QCOMPARE(editor->areaEditing().history().count(), 1);
            return;
        }
        for (const auto &dialog : session->scripted.modalDialogs)
            if (dialog)
                dialog->close();
        drain();
        QCOMPARE(session->map.figureCount(), 0);
    }

    void fullExpose_data()
    {
        QTest::addColumn<int>("figures");
        QTest::newRow("no figures") << 0;
        QTest::newRow("500 figures") << 500;
    }
    // Another window comes over the editor and the editor comes forward again: the
    // active window changes twice and the window system exposes the whole editor. Then
    // the whole editor is painted again, as when its contents are lost.
    void fullExpose()
    {
        QFETCH(int, figures);
        const QSize picture(6000, 4000);
        frmImageMap *editor = editorWith(picture);
        QVERIFY(editor);
        ImgMap &map = session->map;
        if (figures > 0)
            storeFigures(map, picture);
        else
            map.ResetFigureTables();
        editor->pictureDisplay()->clear();
        editor->RedrawFigures();
        // The picture has the focus, as it has while the user draws.
        editor->pictureDisplay()->setFocus();
        drain();

        // The cover paints nothing of its own: the figure is the editor's.
        QWidget cover;
        cover.setAttribute(Qt::WA_NoSystemBackground);
        cover.setAttribute(Qt::WA_OpaquePaintEvent);
        cover.setWindowTitle(QStringLiteral("cover"));
        cover.setGeometry(editor->screen()->availableGeometry());
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        const auto activate = [](QWidget *window) {
            window->raise();
            window->activateWindow();
            const bool active
                    = waitFor([window] { return QApplication::activeWindow() == window; });
            // What the window system sends after the activation (the expose) is handled.
            waitFor([] { return false; }, 30);
            drain();
            return active;
        };
        std::vector<double> cpu, wall, repaint, repaintWall;
        std::unique_ptr<PaintCounter> counter;
        for (int round = 0; round < Exposes + 1; ++round) {
            if (round == 1)
                counter = std::make_unique<PaintCounter>();
            double before = processCpuMs();
            QElapsedTimer timer;
            timer.start();
            QVERIFY(activate(&cover));
            QVERIFY(activate(editor));
            if (round > 0) {
                wall.push_back(double(timer.nsecsElapsed()) / 1e6);
                cpu.push_back(processCpuMs() - before);
            }
            if (round == Exposes) {
                qInfo("paints per round: %s", qPrintable(counter->summary(Exposes)));
                counter.reset();
            }
        }
        for (int round = 0; round < Exposes; ++round) {
            const double before = processCpuMs();
            QElapsedTimer timer;
            timer.start();
            editor->update();
            drain();
            repaintWall.push_back(double(timer.nsecsElapsed()) / 1e6);
            repaint.push_back(processCpuMs() - before);
        }
        report("another window over the editor and away again", cpu, wall);
        report("the whole editor painted", repaint, repaintWall);

        map.ResetFigureTables();
        editor->pictureDisplay()->clear();
        editor->RedrawFigures();
        drain();
    }

    // The user goes from the main window to the editor and back: what both windows
    // repaint when the active window changes between them.
    void betweenMainWindowAndEditor()
    {
        frmImageMap *editor = editorWith(QSize(6000, 4000));
        QVERIFY(editor);
        QWidget *main = &session->main;
        const auto activate = [](QWidget *window) {
            window->raise();
            window->activateWindow();
            const bool active
                    = waitFor([window] { return QApplication::activeWindow() == window; });
            waitFor([] { return false; }, 30);
            drain();
            return active;
        };
        std::vector<double> cpu, wall;
        std::unique_ptr<PaintCounter> counter;
        for (int round = 0; round < Exposes + 1; ++round) {
            if (round == 1)
                counter = std::make_unique<PaintCounter>();
            const double before = processCpuMs();
            QElapsedTimer timer;
            timer.start();
            QVERIFY(activate(main));
            QVERIFY(activate(editor));
            if (round > 0) {
                wall.push_back(double(timer.nsecsElapsed()) / 1e6);
                cpu.push_back(processCpuMs() - before);
            }
        }
        qInfo("paints per round: %s", qPrintable(counter->summary(Exposes)));
        report("to the main window and back to the editor", cpu, wall);
    }

    // The editor with 500 linked areas over a 6000 x 4000 picture and the cursor tool;
    // the first three lie in the visible part: a rectangle, a circle and a triangle.
    frmImageMap *editingSession()
    {
        frmImageMap *editor = editorWith(QSize(6000, 4000));
        if (!editor)
            return nullptr;
        QList<MapArea> areas = spreadAreas(QSize(6000, 4000));
        areas[0].points = {QPoint(60, 50), QPoint(180, 130)};
        areas[1].points = {QPoint(300, 120), QPoint(360, 120)};
        areas[1].radius = 60;
        areas[2].points = {QPoint(100, 250), QPoint(220, 250), QPoint(160, 340)};
        editor->areaEditing().apply({areas, QString()}, -1);
        editor->areaEditing().startFreshHistory();
        editor->SelectCursorTool();
        editor->setZoom(1.0);
        drain();
        return editor;
    }

    void areaDrag_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QPoint>("grab");
        QTest::newRow("moving a rectangle") << 0 << QPoint(120, 90);
        QTest::newRow("a rectangle's corner") << 0 << QPoint(180, 130);
        QTest::newRow("a circle's radius") << 1 << QPoint(360, 120);
        QTest::newRow("a polygon's vertex") << 2 << QPoint(160, 340);
    }
    // One step of a drag with the cursor tool: the pointer moves, the dragged outline
    // and its handles follow, everything queued is processed.
    void areaDrag()
    {
        QFETCH(int, area);
        QFETCH(QPoint, grab);
        frmImageMap *editor = editingSession();
        QVERIFY(editor);
        const QPoint inside = area == 0 ? QPoint(120, 90)
                : area == 1             ? QPoint(300, 130)
                                        : QPoint(160, 280);
        pointer(editor, QEvent::MouseMove, inside);
        pointer(editor, QEvent::MouseButtonPress, inside);
        pointer(editor, QEvent::MouseButtonRelease, inside);
        drain();
        QCOMPARE(editor->cursorTool().selectedArea(), area);

        dragFrom(editor, grab);
        QCOMPARE(editor->areaEditing().history().count(), 1);
    }

    void severalAreasDrag_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("moving one area of 500") << 1;
        QTest::newRow("moving 50 selected areas of 500") << 50;
    }
    // A drag of the selected areas with the cursor tool, 500 areas over a 6000 x 4000
    // picture: the first 50 are rectangles in sight, ten a row, the rest spread over the
    // picture. The pointer moves, the selected outlines and the read-outs follow.
    void severalAreasDrag()
    {
        QFETCH(int, selected);
        frmImageMap *editor = editorWith(QSize(6000, 4000));
        QVERIFY(editor);
        QList<MapArea> areas = spreadAreas(QSize(6000, 4000));
        for (int i = 0; i < 50; ++i) {
            const QPoint corner(40 + (i % 10) * 70, 40 + (i / 10) * 60);
            areas[i].shape = Shape::Rectangle;
            areas[i].points = {corner, corner + QPoint(50, 40)};
            areas[i].radius = 0;
        }
        editor->areaEditing().apply({areas, QString()}, -1);
        editor->areaEditing().startFreshHistory();
        editor->SelectCursorTool();
        editor->setZoom(1.0);
        AreaSelection chosen(selected);
        std::iota(chosen.begin(), chosen.end(), 0);
        editor->cursorTool().selectAreas(chosen);
        drain();

        const QPoint grab(60, 60); // inside the first area
        dragFrom(editor, grab);
        QCOMPARE(editor->areaEditing().history().count(), 1);
        QCOMPARE(editor->cursorTool().selection().size(), selected);
    }

    // The View menu's grid and snapping, all on or all off.
    static void gridAndSnapping(frmImageMap *editor, bool on)
    {
        for (const char *name : {"mnuShowGrid", "mnuSnapToGrid", "mnuSnapToAreas"}) {
            QAction *item = editor->findChild<QAction *>(QLatin1String(name));
            QVERIFY(item);
            if (item->isChecked() != on)
                item->trigger();
        }
        drain();
    }

    // A rectangle's rubber band over 499 areas (room for one more figure) with the grid
    // shown and every point snapped to the grid and the areas, beside the same band with
    // neither: rounds of each in turn, each move a step along the grid, so that the band
    // changes at every move either way.
    void rubberBandWithGrid()
    {
        frmImageMap *editor = editingSession();
        QVERIFY(editor);
        QList<MapArea> areas = editor->areaEditing().areas();
        areas.removeLast();
        editor->areaEditing().apply({areas, QString()}, -1);
        editor->areaEditing().startFreshHistory();
        editor->SelectRectangleTool();
        drain();
        const QSize visible = editor->pictureDisplay()->visibleRegion().boundingRect().size();
        const auto along = [&](int step) {
            const int x = 63 + (step * 10) % std::max(10, visible.width() - 110);
            const int y = 54 + (step * 10) % std::max(10, visible.height() - 90);
            return QPoint(x, y);
        };
        constexpr int Rounds = 6;
        constexpr int MovesPerRound = Moves / 4;
        std::vector<double> cpu[2], wall[2];
        for (int round = 0; round < Rounds; ++round) {
            for (const bool on : {round % 2 == 0, round % 2 != 0}) {
                gridAndSnapping(editor, on);
                const QPoint start(43, 34);
                pointer(editor, QEvent::MouseMove, start);
                pointer(editor, QEvent::MouseButtonPress, start);
                drain();
                QCOMPARE(session->map.drawing().drawState, qint16(1));
                for (int step = 0; step < MovesPerRound; ++step) {
                    const double before = processCpuMs();
                    QElapsedTimer timer;
                    timer.start();
                    pointer(editor, QEvent::MouseMove, along(step));
                    drain();
                    wall[on].push_back(double(timer.nsecsElapsed()) / 1e6);
                    cpu[on].push_back(processCpuMs() - before);
                }
                pointer(editor, QEvent::MouseButtonRelease, along(MovesPerRound));
                drain();
                // The figure's Link Properties dialog: Close discards it again.
                for (const auto &dialog : session->scripted.modalDialogs)
                    if (dialog)
                        dialog->close();
                drain();
            }
        }
        gridAndSnapping(editor, false);
        QCOMPARE(editor->areaEditing().areas().size(), qsizetype(ImgMap::TableSize - 1));
        report("rubber band over 499 areas, grid and snapping off", cpu[0], wall[0]);
        report("rubber band over 499 areas, grid shown, snapping to it and the areas", cpu[1],
               wall[1]);
        qInfo("grid and snapping on / off: %.3f (means), %.3f (medians)",
              mean(cpu[1]) / mean(cpu[0]), median(cpu[1]) / median(cpu[0]));
    }

    void gridFullPaint_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("12.5%, every seventh line") << 0.125;
        QTest::newRow("400%") << 4.0;
    }
    // The whole editor painted again over 500 areas, the grid shown and not, in turn.
    void gridFullPaint()
    {
        QFETCH(double, zoom);
        frmImageMap *editor = editingSession();
        QVERIFY(editor);
        editor->setZoom(zoom);
        drain();
        std::vector<double> cpu[2], wall[2];
        for (int round = 0; round < Exposes; ++round) {
            for (const bool on : {round % 2 == 0, round % 2 != 0}) {
                QAction *grid = editor->findChild<QAction *>(QStringLiteral("mnuShowGrid"));
                if (grid->isChecked() != on)
                    grid->trigger();
                drain();
                const double before = processCpuMs();
                QElapsedTimer timer;
                timer.start();
                editor->update();
                drain();
                wall[on].push_back(double(timer.nsecsElapsed()) / 1e6);
                cpu[on].push_back(processCpuMs() - before);
            }
        }
        gridAndSnapping(editor, false);
        editor->setZoom(1.0);
        drain();
        report(qPrintable(QStringLiteral("the whole editor painted at %1, no grid")
                                  .arg(QLatin1String(QTest::currentDataTag()))),
               cpu[0], wall[0]);
        report(qPrintable(QStringLiteral("the whole editor painted at %1, the grid shown")
                                  .arg(QLatin1String(QTest::currentDataTag()))),
               cpu[1], wall[1]);
        qInfo("the grid's own cost per full paint: %.3f ms CPU", mean(cpu[1]) - mean(cpu[0]));
    }

    // Undo of a move and its redo, each with everything it queues processed.
    void undoOfAMove()
    {
        frmImageMap *editor = editingSession();
        QVERIFY(editor);
        const QPoint inside(120, 90);
        pointer(editor, QEvent::MouseMove, inside);
        pointer(editor, QEvent::MouseButtonPress, inside);
        pointer(editor, QEvent::MouseMove, inside + QPoint(15, 10));
        pointer(editor, QEvent::MouseMove, inside + QPoint(30, 20));
        pointer(editor, QEvent::MouseButtonRelease, inside + QPoint(30, 20));
        drain();
        QUndoStack &history = editor->areaEditing().history();
        QCOMPARE(history.count(), 1);
        std::vector<double> undoCpu, redoCpu, wall;
        for (int i = 0; i < 100; ++i) {
            for (bool undo : {true, false}) {
                const double before = processCpuMs();
                QElapsedTimer timer;
                timer.start();
                if (undo)
                    editor->Undo();
                else
                    editor->Redo();
                drain();
                wall.push_back(double(timer.nsecsElapsed()) / 1e6);
                (undo ? undoCpu : redoCpu).push_back(processCpuMs() - before);
            }
        }
        report("undo of a move", undoCpu, wall);
        report("redo of a move", redoCpu, wall);
    }

    void zoomChange_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("100% to 50% and back") << 1.0 << 0.5;
        QTest::newRow("100% to 12.5% and back") << 1.0 << 0.125;
        QTest::newRow("100% to 400% and back") << 1.0 << 4.0;
        QTest::newRow("fit to the window and back") << 1.0 << 0.0;
    }
    // A change of the zoom through the editor's View menu with 500 areas drawn: the
    // picture's new size, the scroll bars, the status bar and the paint of the visible part.
    void zoomChange()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        frmImageMap *editor = editingSession();
        QVERIFY(editor);
        std::vector<double> cpu, wall;
        for (int i = 0; i < 30; ++i) {
            for (const double factor : {to, from}) {
                const double before = processCpuMs();
                QElapsedTimer timer;
                timer.start();
                if (factor == 0)
                    editor->ZoomToFit();
                else
                    editor->setZoom(factor);
                drain();
                wall.push_back(double(timer.nsecsElapsed()) / 1e6);
                cpu.push_back(processCpuMs() - before);
            }
        }
        report(QTest::currentDataTag(), cpu, wall);
    }

    void traceArea_data()
    {
        QTest::addColumn<QPoint>("at"); // the picture pixel clicked
        QTest::addColumn<QPoint>("beside"); // the neighbour Shift+clicked, across a border
        QTest::addColumn<bool>("fit"); // the whole picture in view, else 100%
        QTest::newRow("a country at 100%") << QPoint(330, 260) << QPoint(900, 260) << false;
        QTest::newRow("the sea, fitted to the window")
                << QPoint(5400, 600) << QPoint(3900, 750) << true;
    }
    // Trace Area on a 6000 x 4000 map picture: a click to the proposal painted, then a step
    // of the tolerance (the region at the new tolerance from the fill kept) and one of the
    // precision (simplified again), and a Shift+click on the country beyond the border
    // (its fill, joined across the border), each with everything it queues processed;
    // Escape drops it between rounds.
    void traceArea()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, beside);
        QFETCH(bool, fit);
        session.reset();
        openSize = QSize();
        session = std::make_unique<Session>();
        session->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&session->main));
        frmImageMap *editor = frmImageMap::LoadImageMap(&session->main, session->map);
        session->editor = editor;
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        const QString path = pictures.filePath(QStringLiteral("map-6000x4000.png"));
        if (!QFile::exists(path))
            QVERIFY(mapLike(QSize(6000, 4000)).save(path, "PNG", 90));
        session->scripted.answerFile(path);
        editor->OpenImage();
        if (fit)
            editor->ZoomToFit();
        editor->selectTool(ToolRegistry::TraceId);
        drain();
        auto &tool = static_cast<TraceTool &>(editor->activeTool());
        auto *tolerance = editor->findChild<QSlider *>(QStringLiteral("sldTraceTolerance"));
        auto *precision = editor->findChild<QSlider *>(QStringLiteral("sldTracePrecision"));
        auto *note = editor->findChild<QLabel *>(QStringLiteral("lblTraceNote"));
        QVERIFY(tolerance && precision && note);
        PictureDisplay *display = editor->pictureDisplay();
        const QPoint click = display->toWidget(QPointF(at)).toPoint();
        const QPoint shiftClick
                = editor->pictureDisplay()->mapTo(editor, display->toWidget(QPointF(beside)).toPoint());

        constexpr int Rounds = 15, Steps = 4;
        std::vector<double> cpu[Steps], wall[Steps];
        const auto measure = [&](int what, const auto &step) {
            const double before = processCpuMs();
            QElapsedTimer timer;
            timer.start();
            step();
            drain();
            wall[what].push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu[what].push_back(processCpuMs() - before);
        };
        for (int round = 0; round < Rounds + 1; ++round) {
            pointer(editor, QEvent::MouseMove, click);
            drain();
            measure(0, [&] {
                pointer(editor, QEvent::MouseButtonPress, click);
                pointer(editor, QEvent::MouseButtonRelease, click);
            });
            QVERIFY(tool.hasProposal());
            const Qt::Key way = round % 2 ? Qt::Key_Left : Qt::Key_Right;
            measure(1, [&] { QTest::keyClick(tolerance, way); });
            measure(2, [&] { QTest::keyClick(precision, way); });
            QVERIFY(tool.hasProposal());
            const QPolygon alone = tool.proposal();
            QWindow *window = editor->windowHandle();
            QTest::mouseMove(window, shiftClick);
            drain();
            measure(3, [&] {
                QTest::mousePress(window, Qt::LeftButton, Qt::ShiftModifier, shiftClick);
                QTest::mouseRelease(window, Qt::LeftButton, Qt::ShiftModifier, shiftClick);
            });
            QVERIFY2(note->text().isEmpty(), qPrintable(note->text()));
            QVERIFY(tool.proposal().containsPoint(beside, Qt::OddEvenFill));
            QVERIFY(!alone.containsPoint(beside, Qt::OddEvenFill));
            if (round == 0) {
                qInfo("the proposal: %lld vertices, with the neighbour %lld",
                      qlonglong(alone.size()), qlonglong(tool.proposal().size()));
                for (auto &figures : cpu)
                    figures.clear();
                for (auto &figures : wall)
                    figures.clear();
            }
            display->setFocus();
            QTest::keyClick(display, Qt::Key_Escape);
            QVERIFY(!tool.hasProposal());
            drain();
        }
        const char *steps[Steps] = {"click to the proposal painted", "a step of the tolerance",
                                    "a step of the precision", "Shift+click on the neighbour"};
        for (int what = 0; what < Steps; ++what)
            qInfo("%s, %s: CPU median %.1f ms (slowest %.1f ms), wall median %.1f ms",
                  QTest::currentDataTag(), steps[what], median(cpu[what]),
                  *std::max_element(cpu[what].begin(), cpu[what].end()), median(wall[what]));
        session.reset();
    }
};

QTEST_MAIN(bench_EndToEnd)
#include "bench_endtoend.moc"
