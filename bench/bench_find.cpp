#include "document/findbar.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// The word replaced, which the page holds this many times, and the word found near its end.
constexpr int Matches = 100000;
const QString Replaced = QStringLiteral("harbour");
const QString NearTheEnd = QStringLiteral("lighthouse");

// A 50 MB page of HTML in CR LF lines, the word Replaced on Matches of them spread over the
// whole page, and NearTheEnd once, 99 % of the way down.
QByteArray page(qsizetype size)
{
    const QByteArray lines[] = {
            "<TR><TD CLASS=\"name\">Kelvra image map</TD><TD>300 x 200</TD></TR>\r\n",
            "<P>Point at a part of the picture to see where it leads.</P>\r\n",
            "<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"page.html\">\r\n",
            "\r\n",
            "<A HREF=\"https://www.example.org/maps/index.html\">Maps</A> &amp; more\r\n",
    };
    const QByteArray marked = "<P>The harbour at dusk, seen from the pier.</P>\r\n";
    // About 62 bytes a line: one line in every `every` is marked.
    const qsizetype lineCount = size / 62;
    const qsizetype every = lineCount / Matches;
    QByteArray html;
    html.reserve(size + 200);
    html += "<HTML>\r\n<BODY>\r\n";
    int marks = 0;
    bool nearTheEnd = false;
    for (qsizetype n = 0; html.size() < size; ++n) {
        if (!nearTheEnd && html.size() > size / 100 * 99) {
            html += "<P>The lighthouse.</P>\r\n";
            nearTheEnd = true;
        } else if (n % every == 0 && marks < Matches) {
            html += marked;
            ++marks;
        } else {
            html += lines[n % 5];
        }
    }
    html += "</BODY>\r\n</HTML>\r\n";
    return html;
}

double cpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void reportTimes(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    qInfo("%s: median %.2f ms, slowest %.2f ms", what, times[times.size() / 2], times.back());
}

} // namespace

// The find bar on a 50 MB page: the first match of a word near the end, found from the
// top; Replace All of a word with 100,000 matches and its undo; Go to Line to the last
// line; a character typed in the middle with the bar open and its highlights shown. Each figure is the process's CPU
// time with every event it queued handled.
class bench_Find : public QObject
{
    Q_OBJECT

    struct Opened
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window {map};
        Opened(const QString &path)
        {
            window.show();
            platform.answerFile(path);
            window.document().OpenDocument();
            QCoreApplication::processEvents();
        }
        QLineEdit *box() const { return window.findChild<QLineEdit *>(QStringLiteral("txtFind")); }
        QPlainTextEdit *pane() const { return window.ui.MapsText1; }
        void caretTo(int position)
        {
            QTextCursor cursor = pane()->textCursor();
            cursor.setPosition(position);
            pane()->setTextCursor(cursor);
            pane()->ensureCursorVisible();
            QCoreApplication::processEvents();
        }
    };

    // What one step costs: the CPU time of the process until every event it queued is
    // handled.
    template<typename Step>
    static double cost(Step step)
    {
        const double before = cpuMilliseconds();
        step();
        QCoreApplication::processEvents();
        return cpuMilliseconds() - before;
    }

    QTemporaryDir dir;
    QString file;

private slots:
    void initTestCase()
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        file = dir.filePath(QStringLiteral("fifty.htm"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(page(50 * 1000 * 1000));
    }

    void findNearTheEnd()
    {
        Opened opened(file);
        opened.caretTo(0);
        opened.window.ui.mnuFind->trigger();
        QTest::keyClicks(opened.box(), NearTheEnd);
        QCoreApplication::processEvents();
        const double first = cost([&] { QTest::keyClick(opened.box(), Qt::Key_Return); });
        QCOMPARE(opened.pane()->textCursor().selectedText(), NearTheEnd);
        // Once more from the top, the text taken already.
        opened.caretTo(0);
        const double again = cost([&] { QTest::keyClick(opened.box(), Qt::Key_Return); });
        qInfo("the first match of a word 99 %% down: %.1f ms, %.1f ms the second time", first,
              again);
    }

    void replaceAll()
    {
        Opened opened(file);
        opened.caretTo(opened.pane()->document()->characterCount() / 2);
        opened.window.ui.mnuReplace->trigger();
        QTest::keyClicks(opened.box(), Replaced);
        QTest::keyClicks(opened.window.findChild<QLineEdit *>(QStringLiteral("txtReplace")),
                         QStringLiteral("seaport"));
        QCoreApplication::processEvents();
        auto *all = opened.window.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"));
        const double replacing = cost([&] { all->click(); });
        QCOMPARE(opened.window.findChild<QLabel *>(QStringLiteral("lblFindStatus"))->text(),
                 QStringLiteral("Replaced %1 matches").arg(Matches));
        const double undoing = cost([&] { opened.window.ui.mnuUndo->trigger(); });
        QVERIFY(!opened.pane()->document()->isUndoAvailable());
        qInfo("Replace All of %d matches: %.1f ms; its undo: %.1f ms", Matches, replacing,
              undoing);
    }

    void goToTheLastLine()
    {
        Opened opened(file);
        opened.caretTo(0);
        const int lines = opened.pane()->document()->blockCount();
        opened.window.ui.mnuGoToLine->trigger();
        auto *box = opened.window.findChild<QLineEdit *>(QStringLiteral("txtGoToLine"));
        QTest::keyClicks(box, QString::number(lines));
        QCoreApplication::processEvents();
        const double going = cost([&] { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(opened.pane()->textCursor().blockNumber(), lines - 1);
        qInfo("Go to Line to the last of %d lines: %.1f ms", lines, going);
    }

    void typeWithTheBarOpen()
    {
        Opened opened(file);
        opened.window.ui.mnuFind->trigger();
        QTest::keyClicks(opened.box(), Replaced);
        // The middle of a shown line, with matches above and below it.
        const QTextBlock middle = opened.pane()->document()->findBlock(
                opened.pane()->document()->characterCount() / 2);
        opened.caretTo(middle.position());
        opened.pane()->setFocus();
        QCoreApplication::processEvents();
        opened.window.findBar().refreshHighlights();
        QVERIFY(!opened.pane()->extraSelections().isEmpty());
        std::vector<double> times;
        for (int i = 0; i < 200; ++i)
            times.push_back(cost([&] { QTest::keyClick(opened.pane(), Qt::Key_A); }));
        reportTimes("CPU time of a key typed with the find bar's highlights shown", times);
        QVERIFY(!opened.pane()->extraSelections().isEmpty());
    }
};

QTEST_MAIN(bench_Find)
#include "bench_find.moc"
