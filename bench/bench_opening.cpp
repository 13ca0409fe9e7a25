#include "benchfigures.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

// Opening a large page in the main window, inside Kelvra: the time until its text is first
// painted, the turns of the event loop while the rest goes into the pane (how long a key
// waits at most before it is handled), a key typed right after the text shows until the
// pane paints it, and the time until the document is whole. bench/openbench.sh measures the
// same from outside, beside FeatherPad.
class bench_Opening : public QObject
{
    Q_OBJECT

private:
    // Watches the pane while a document opens.
    class Watch : public QObject
    {
    public:
        explicit Watch(frmIMmain &window)
            : window(window)
        {
            window.ui.MapsText1->viewport()->installEventFilter(this);
            connect(&ticker, &QTimer::timeout, this, [this] {
                const qint64 now = clock.nsecsElapsed();
                turns.push_back((now - lastTurn) / 1e6);
                lastTurn = now;
                if (!this->window.document().isBusy())
                    ticker.stop();
            });
            clock.start();
        }

        QElapsedTimer clock;
        double shownMs = -1;
        double keyMs = -1;
        std::vector<double> turns;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            if (shownMs < 0 && window.pane().length() > 0) {
                shownMs = clock.nsecsElapsed() / 1e6;
                lastTurn = clock.nsecsElapsed();
                ticker.start(0);
                // A key, once the events waiting now are handled.
                QTimer::singleShot(0, this, [this] {
                    keyAt = clock.nsecsElapsed();
                    QTest::keyClick(window.ui.MapsText1, Qt::Key_A);
                });
            } else if (keyAt >= 0 && keyMs < 0) {
                keyMs = (clock.nsecsElapsed() - keyAt) / 1e6;
            }
            return false;
        }

    private:
        frmIMmain &window;
        QTimer ticker;
        qint64 lastTurn = 0;
        qint64 keyAt = -1;
    };

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }

    void open_data()
    {
        QTest::addColumn<int>("megabytes");
        QTest::newRow("50 MB") << 50;
        QTest::newRow("200 MB") << 200;
    }
    void open()
    {
        QFETCH(int, megabytes);
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        qsizetype size = 0;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = htmlOfSize(qsizetype(megabytes) * 1000 * 1000);
            QCOMPARE(file.write(bytes), bytes.size());
            size = bytes.size();
        }
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window(map);
        window.resize(1200, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ui.MapsText1->setFocus();
        QCoreApplication::processEvents();

        Watch watch(window);
        platform.answerFile(path);
        window.document().OpenDocument();
        const double wholeMs = watch.clock.nsecsElapsed() / 1e6;
        // Whole, with the key.
        QCOMPARE(window.documentText().size(), size + 1);

        std::vector<double> turns = watch.turns;
        std::sort(turns.begin(), turns.end());
        qInfo("its text first painted %.0f ms after Open; a key typed then painted %.1f ms "
              "later; the whole document in %.0f ms",
              watch.shownMs, watch.keyMs, wholeMs);
        if (!turns.empty())
            qInfo("meanwhile %zu turns of the event loop: median %.1f ms apart, the longest %.1f "
                  "ms",
                  turns.size(), turns[turns.size() / 2], turns.back());
        QFile::remove(path);
    }
};

QTEST_MAIN(bench_Opening)
#include "bench_opening.moc"
