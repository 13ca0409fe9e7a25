#include "benchfigures.h"
#include "document/documentrecovery.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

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

// The rows of a figure taken with the pane's highlighting on and off, side by side.
void highlightingRows()
{
    QTest::addColumn<bool>("highlighting");
    QTest::newRow("highlighting on") << true;
    QTest::newRow("highlighting off") << false;
}

// The median and the slowest of a series of times in milliseconds.
void reportTimes(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    qInfo("%s: median %.2f ms, slowest %.2f ms", what, times[times.size() / 2], times.back());
}

} // namespace

// The document on large HTML files: opening a 10 MB and a 50 MB file to an editable,
// painted pane, a character typed in the middle of the 50 MB document (with its repaint),
// going to its end and paging through it, and saving the 50 MB document; opening a 10 MB
// document that is one line, with and without places to break it, and typing in its
// middle. Each figure but the save is taken with the pane's HTML highlighting on and off.
class bench_Document : public QObject
{
    Q_OBJECT

private:
    // One line of HTML without a line break; without spaces, without a place where
    // Qt's line breaking may wrap it either.
    static QByteArray oneLineOfSize(qsizetype size, bool spaces)
    {
        const QByteArray piece = spaces
                ? QByteArray("<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"page.html\">")
                : QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        QByteArray line;
        line.reserve(size + piece.size());
        while (line.size() < size)
            line += piece;
        line.truncate(size);
        return line;
    }

    QString writeFile(const QString &name, qsizetype size)
    {
        return writeBytes(name, htmlOfSize(size));
    }

    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return path;
    }

    void openAndShow(frmIMmain &window, ScriptedPlatform &platform, const QString &path)
    {
        platform.answerFile(path);
        window.document().OpenDocument();
        QCoreApplication::processEvents();
    }

    // A main window with its own platform and map, its pane's highlighting on or off.
    struct Opened
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window {map};
        explicit Opened(bool highlighting = true)
        {
            window.pane().setHighlighting(highlighting);
            window.show();
        }
    };

    QTemporaryDir dir;
    QString file10;
    QString file50;
    // The window typed into, and whether its pane highlights.
    std::unique_ptr<Opened> typing;
    bool typingHighlights = false;

private slots:
    void cleanupTestCase() { typing.reset(); }

    void initTestCase()
    {
        // Recovery copies go to a state folder of the benchmark's own, the recent documents
        // to a config folder of its own.
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        file10 = writeFile(QStringLiteral("ten.htm"), 10 * 1000 * 1000);
        file50 = writeFile(QStringLiteral("fifty.htm"), 50 * 1000 * 1000);
        QVERIFY(!file10.isEmpty() && !file50.isEmpty());
    }

    void open10MB_data() { highlightingRows(); }
    void open10MB()
    {
        QFETCH(bool, highlighting);
        Opened opened(highlighting);
        QBENCHMARK_ONCE
        {
            openAndShow(opened.window, opened.platform, file10);
        }
        QCOMPARE(opened.window.documentName(), file10);
    }

    void open50MB_data() { highlightingRows(); }
    void open50MB()
    {
        QFETCH(bool, highlighting);
        Opened opened(highlighting);
        QBENCHMARK_ONCE
        {
            openAndShow(opened.window, opened.platform, file50);
        }
        QCOMPARE(opened.window.documentName(), file50);
    }

    void typeInTheMiddleOf50MB_data() { highlightingRows(); }
    void typeInTheMiddleOf50MB()
    {
        QFETCH(bool, highlighting);
        // Qt Test runs a benchmark function again until its figure settles: the window
        // with the open document is made once.
        // The window of the other row goes first: what it would still read in idle time
        // is no figure of this one.
        if (!typing || typingHighlights != highlighting) {
            typing.reset();
            typing = std::make_unique<Opened>(highlighting);
            typingHighlights = highlighting;
            openAndShow(typing->window, typing->platform, file50);
            QPlainTextEdit *pane = typing->window.ui.MapsText1;
            QTextCursor cursor = pane->textCursor();
            cursor.setPosition(pane->document()->characterCount() / 2);
            pane->setTextCursor(cursor);
            pane->ensureCursorVisible();
            QCoreApplication::processEvents();
        }
        QPlainTextEdit *pane = typing->window.ui.MapsText1;
        if (firstRun()) {
            std::vector<double> times;
            for (int i = 0; i < 50; ++i) {
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(pane, Qt::Key_A);
                QCoreApplication::processEvents();
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            reportTimes("a character typed in the middle", times);
        }
        QBENCHMARK
        {
            QTest::keyClick(pane, Qt::Key_A);
            QCoreApplication::processEvents();
        }
        QVERIFY(typing->window.docModified());
    }

    // Straight after opening: to the end of the 50 MB document with the scroll bar, as
    // far as the states of the blocks above can be from up to date; then a page up at a
    // time, each showing blocks never shown before.
    void toTheEndOf50MB_data() { highlightingRows(); }
    void toTheEndOf50MB()
    {
        QFETCH(bool, highlighting);
        Opened opened(highlighting);
        openAndShow(opened.window, opened.platform, file50);
        QScrollBar *bar = opened.window.ui.MapsText1->verticalScrollBar();
        QBENCHMARK_ONCE
        {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        if (!firstRun())
            return;
        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer timer;
            timer.start();
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            QCoreApplication::processEvents();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        reportTimes("a page up", times);
    }

    void openOneLine10MB_data()
    {
        QTest::addColumn<bool>("spaces");
        QTest::addColumn<bool>("highlighting");
        QTest::newRow("tags with spaces, highlighting on") << true << true;
        QTest::newRow("tags with spaces, highlighting off") << true << false;
        QTest::newRow("no place to break, highlighting on") << false << true;
        QTest::newRow("no place to break, highlighting off") << false << false;
    }
    void openOneLine10MB()
    {
        QFETCH(bool, spaces);
        QFETCH(bool, highlighting);
        const QString path = writeBytes(spaces ? QStringLiteral("line-spaces.htm")
                                               : QStringLiteral("line-solid.htm"),
                                        oneLineOfSize(10 * 1000 * 1000, spaces));
        QVERIFY(!path.isEmpty());
        Opened opened(highlighting);
        QBENCHMARK_ONCE
        {
            openAndShow(opened.window, opened.platform, path);
        }
        QCOMPARE(opened.window.documentName(), path);

        if (!firstRun())
            return;
        // A character typed in the middle of the line, with its repaint.
        QPlainTextEdit *pane = opened.window.ui.MapsText1;
        opened.window.pane().setSelStart(5 * 1000 * 1000);
        pane->ensureCursorVisible();
        QCoreApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(pane, Qt::Key_A);
            QCoreApplication::processEvents();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        reportTimes("a character typed in the middle", times);
        QVERIFY(opened.window.docModified());
    }

    // Typing in the middle of the 50 MB document with recovery copies kept and without
    // (highlighting on): the CPU time of the process for each key with its repaint; then,
    // with copies kept, the pause after which the copy is taken: the longest the window
    // does not answer while the text is taken and written, and how long until it is on
    // disk.
    void typeWithRecoveryCopies_data()
    {
        QTest::addColumn<bool>("recovery");
        QTest::newRow("recovery copies on") << true;
        QTest::newRow("recovery copies off") << false;
    }
    void typeWithRecoveryCopies()
    {
        QFETCH(bool, recovery);
        typing.reset();
        Opened opened(true);
        DocumentRecovery &copies = opened.window.document().recovery();
        copies.setEnabled(recovery);
        openAndShow(opened.window, opened.platform, file50);
        QPlainTextEdit *pane = opened.window.ui.MapsText1;
        QTextCursor cursor = pane->textCursor();
        cursor.setPosition(pane->document()->characterCount() / 2);
        pane->setTextCursor(cursor);
        pane->ensureCursorVisible();
        QCoreApplication::processEvents();
        const auto cpu = [] {
            timespec now {};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
            return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
        };
        std::vector<double> times;
        for (int i = 0; i < 200; ++i) {
            const double before = cpu();
            QTest::keyClick(pane, Qt::Key_A);
            QCoreApplication::processEvents();
            times.push_back(cpu() - before);
        }
        reportTimes("CPU time of a key typed in the middle", times);
        if (!recovery)
            return;

        // The user pauses: the copy is taken and written while a timer asks the window
        // to answer every millisecond, in the window's own event loop.
        const QString copy = copies.copyPath();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QEventLoop loop;
        QTimer ping;
        ping.setInterval(1);
        QObject::connect(&ping, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.nsecsElapsed() - last);
            last = clock.nsecsElapsed();
            if (QFile::exists(copy))
                loop.quit();
        });
        ping.start();
        QTimer::singleShot(DocumentRecovery::QuietMilliseconds + 20000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(QFile::exists(copy));
        const double untilOnDisk = double(clock.elapsed() - DocumentRecovery::QuietMilliseconds);
        copies.finishWriting();
        qInfo("the copy of 50 MB on disk %.0f ms after the pause; the window answered within "
              "%.2f ms at every moment meanwhile",
              untilOnDisk, double(longest) / 1e6);
    }

    void save50MB()
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window(map);
        window.show();
        openAndShow(window, platform, file50);
        QTest::keyClick(window.ui.MapsText1, Qt::Key_A);
        const QString copy = dir.filePath(QStringLiteral("copy.htm"));
        QBENCHMARK_ONCE
        {
            window.document().SaveFile(copy);
        }
        QVERIFY(!window.docModified());
        QVERIFY(QFile(copy).size() > 50 * 1000 * 1000);
    }
};

QTEST_MAIN(bench_Document)
#include "bench_document.moc"
