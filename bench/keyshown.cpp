// Watches a window on the X display from outside for bench/openbench.sh: how long until a
// document's text first shows in it, and how long a key typed right then takes to show.
//
//   keyshown --save WINDOW FILE          keeps a picture of the window as it is
//   keyshown WINDOW EMPTY START_NS KEY   measures
//
// 1. Takes the window's picture again and again until it holds far more ink (dark
//    pixels) than EMPTY, a picture of the same program's window with no document: the
//    text shows (a picture mostly black, of a window not painted yet, does not count).
//    The first row with a line's ink more is where the text begins, and where the caret
//    is.
// 2. Waits until the first lines look the same in two pictures 30 ms apart (the text
//    painted and coloured).
// 3. Has xdotool type KEY, then takes pictures of the first lines until more pixels differ
//    than a caret's blink changes: the key's character shows.
// Prints "SHOWN_MS KEY_MS XDOTOOL_MS": from START_NS (the program's start, nanoseconds
// since the epoch) to the text; from xdotool's start to the key's character, which holds
// xdotool's own run (the key shown before it ends is seen once it has); and that run.
// A picture of a strip of the window takes well under a millisecond, the whole window's a
// few. Nothing here is a test.

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// Pixels that differ between two pictures of the same size.
qint64 differing(const QImage &a, const QImage &b)
{
    qint64 count = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width() && x < b.width(); ++x)
            count += rowA[x] != rowB[x];
    }
    return count;
}

// Whether a picture is mostly black: a window mapped before it has painted.
bool unpainted(const QImage &image)
{
    qint64 black = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            black += (row[x] & 0xffffff) == 0;
    }
    return black > qint64(image.width()) * image.height() / 5;
}

// The dark pixels of each row: the ink of text.
std::vector<int> darkRows(const QImage &image)
{
    std::vector<int> rows(std::size_t(image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            rows[std::size_t(y)] += qGray(row[x]) < 100;
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QScreen *screen = QGuiApplication::primaryScreen();
    const auto grab = [screen](WId window, int y = 0, int height = -1, int width = -1) {
        return screen->grabWindow(window, 0, y, width, height)
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
    };
    if (args.size() == 4 && args.at(1) == u"--save")
        return grab(WId(args.at(2).toULongLong(nullptr, 0))).save(args.at(3), "PNG") ? 0 : 1;
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: keyshown --save WINDOW FILE | keyshown WINDOW EMPTY "
                             "START_NS KEY\n");
        return 2;
    }
    const WId window = WId(args.at(1).toULongLong(nullptr, 0));
    const QImage empty = QImage(args.at(2)).convertToFormat(QImage::Format_RGB32);
    const qint64 startMs = args.at(3).toLongLong() / 1000000;
    const QString key = args.at(4);
    constexpr qint64 timeout = 120 * 1000;
    QElapsedTimer running;
    running.start();

    // A screenful of text is tens of thousands of dark pixels more than the empty window;
    // a progress bar, a tab or the document's name in the status bar a few hundred.
    const std::vector<int> emptyInk = darkRows(empty);
    const qint64 emptyTotal = std::accumulate(emptyInk.begin(), emptyInk.end(), qint64(0));
    const qint64 textPixels = qint64(empty.width()) * empty.height() / 80;
    int firstRow = -1;
    qint64 shown = -1;
    while (running.elapsed() < timeout) {
        const QImage now = grab(window);
        if (now.size() != empty.size()) {
            std::fprintf(stderr, "keyshown: the window is %dx%d, its empty picture %dx%d\n",
                         now.width(), now.height(), empty.width(), empty.height());
            return 1;
        }
        if (unpainted(now)) {
            QThread::msleep(2);
            continue;
        }
        const std::vector<int> ink = darkRows(now);
        if (std::accumulate(ink.begin(), ink.end(), qint64(0)) - emptyTotal > textPixels) {
            shown = QDateTime::currentMSecsSinceEpoch() - startMs;
            // The first row of a line of text: more ink than a tab's or a menu's label.
            for (int y = 0; y < int(ink.size()) && firstRow < 0; ++y) {
                if (ink[std::size_t(y)] - emptyInk[std::size_t(y)] >= 100)
                    firstRow = y;
            }
            break;
        }
        QThread::msleep(2);
    }
    if (shown < 0 || firstRow < 0) {
        std::fprintf(stderr, "keyshown: no text showed within %lld s\n", timeout / 1000);
        return 1;
    }

    // The strip of the first line of text.
    // The strip of the first lines of text, short of a scroll bar on the right (its handle
    // shrinks as a document goes in).
    const int top = std::max(0, firstRow - 30);
    const int height = 90;
    const int width = std::max(1, empty.width() - 40);
    QImage before = grab(window, top, height, width);
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 2000) {
        QThread::msleep(30);
        const QImage now = grab(window, top, height, width);
        if (differing(before, now) == 0)
            break;
        before = now;
    }

    // From xdotool's start: the figure holds the few milliseconds xdotool takes to start,
    // reach the X server and send the key, and leaves none of the program's own out.
    QElapsedTimer sinceKey;
    sinceKey.start();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), key});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0) {
        std::fprintf(stderr, "keyshown: xdotool did not type the key\n");
        return 1;
    }
    const double typing = sinceKey.nsecsElapsed() / 1e6;
    // A caret's blink changes a line of pixels one wide; a character, and the rest of the
    // line moving on by one, far more.
    const qint64 characterPixels = 40;
    while (sinceKey.elapsed() < timeout) {
        if (differing(before, grab(window, top, height, width)) > characterPixels) {
            std::printf("%lld %.1f %.1f\n", shown, sinceKey.nsecsElapsed() / 1e6, typing);
            return 0;
        }
        QThread::usleep(200);
    }
    std::fprintf(stderr, "keyshown: the key did not show within %lld s\n", timeout / 1000);
    return 1;
}
