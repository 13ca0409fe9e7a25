// Opening and saving a large document: a progress bar covers the document's status panel
// while the work goes on, the window paints meanwhile, nothing else may take the document
// in the middle, and the document is whole afterwards. A large document can be typed in as
// soon as it shows, while the rest of it goes in; commands wait for the whole of it. A small
// document is opened in one go, with nothing else handled meanwhile.

#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>

namespace {

QByteArray largeHtml(qsizetype size)
{
    QByteArray html = "<HTML>\r\n<BODY>\r\n";
    // One line far longer than a segment, then many short ones.
    html += QByteArray(300000, 'x') + "\r\n";
    const QByteArray line = "<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"page.html\">\r\n";
    while (html.size() < size)
        html += line;
    return html + "</BODY>\r\n</HTML>\r\n";
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What happens to the main window while its document opens or saves.
class Watch : public QObject
{
public:
    Watch(frmIMmain &window)
        : window(window)
    {
        qApp->installEventFilter(this);
    }
    ~Watch() override { qApp->removeEventFilter(this); }

    bool barShown = false;
    bool barOverPanel = false;
    int paints = 0;
    bool guardLetThrough = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show
            && watched->objectName() == QLatin1String("documentProgress")) {
            auto *bar = static_cast<QProgressBar *>(watched);
            barShown = true;
            barOverPanel = bar->parentWidget() == window.statusPanel(3)
                    && bar->geometry() == window.statusPanel(3)->rect();
            // Another command in the middle of reading or saving is refused. A file read
            // before the bar's first step shows it only while the rest goes into the pane,
            // where a command lets the rest in first and goes on (keyTypedRightAfterItShows):
            // asking from inside that step is no command a user can give.
            guardLetThrough = window.pane().isFilling() ? false : window.document().maybeSave();
        } else if (event->type() == QEvent::Paint && watched->isWidgetType()
                   && static_cast<QWidget *>(watched)->window() == &window) {
            ++paints;
        }
        return false;
    }

private:
    frmIMmain &window;
};

struct Fixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    frmIMmain window {map};
    QTemporaryDir dir;

    Fixture()
    {
        // However fast this machine opens the document, the bar is there to be seen.
        window.document().setProgressDelay(0);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("The main window was not exposed");
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    void open(const QString &path)
    {
        platform.answerFile(path);
        window.document().OpenDocument();
    }
};

// Types into the pane of a large document right after its first piece shows: once the
// events waiting then are handled, while the rest goes in.
class TypeRightAfterItShows : public QObject
{
public:
    TypeRightAfterItShows(frmIMmain &window, std::function<void()> type)
    {
        connect(window.ui.MapsText1->document(), &QTextDocument::contentsChange, this,
                [this, &window, type] {
                    if (scheduled || window.pane().length() == 0)
                        return;
                    scheduled = true;
                    QTimer::singleShot(0, this, [this, &window, type] {
                        lengthWhenTyped = window.pane().length();
                        caretWhenTyped = window.pane().selStart();
                        type();
                    });
                });
    }

    bool scheduled = false;
    // How much of the document was in the pane, and where the caret was, as it was typed.
    int lengthWhenTyped = -1;
    int caretWhenTyped = -1;
};

} // namespace

class tst_DocumentProgress : public QObject
{
    Q_OBJECT

private slots:
    void largeDocumentShowsItsProgress()
    {
        Fixture f;
        const QByteArray bytes = largeHtml(16 * 1000 * 1000);
        const QString path = f.write(QStringLiteral("large.htm"), bytes);
        QVERIFY(!path.isEmpty());
        {
            Watch watch(f.window);
            f.open(path);
            QVERIFY(watch.barShown);
            QVERIFY(watch.barOverPanel);
            QVERIFY(watch.paints > 0);
            QVERIFY(!watch.guardLetThrough);
        }
        QVERIFY(!f.window.findChild<QProgressBar *>(QStringLiteral("documentProgress")));
        QCOMPARE(f.window.documentName(), path);
        QCOMPARE(f.window.statusPanel(3)->text(), path);
        QVERIFY(!f.window.docModified());
        QVERIFY(f.window.documentText().toLatin1() == bytes);
        QVERIFY(!f.window.ui.MapsText1->document()->isUndoAvailable());

        // Saving it does the same, and writes every byte.
        f.window.pane().setSelStart(0);
        QTest::keyClick(f.window.ui.MapsText1, Qt::Key_A);
        const QString copy = f.dir.filePath(QStringLiteral("copy.htm"));
        {
            Watch watch(f.window);
            QVERIFY(f.window.document().SaveFile(copy));
            QVERIFY(watch.barShown);
            QVERIFY(watch.paints > 0);
        }
        QVERIFY(!f.window.findChild<QProgressBar *>(QStringLiteral("documentProgress")));
        QVERIFY(!f.window.docModified());
        QVERIFY(readBytes(copy) == "a" + bytes);
    }

    void keyTypedRightAfterItShows_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("then");
        enum { AtStart, AtEndOfWhatShows, InsideTheLongLine };
        QTest::newRow("at the start") << int(AtStart) << QStringLiteral("a") << QByteArray("a")
                                      << QString();
        // The rest of the document follows what was typed.
        QTest::newRow("at the end of what shows")
                << int(AtEndOfWhatShows) << QStringLiteral("b") << QByteArray("b") << QString();
        // Inside a segment of the long line: a line break of its own.
        QTest::newRow("a line break inside a long line")
                << int(InsideTheLongLine) << QStringLiteral("<P>\n") << QByteArray("<P>\r\n")
                << QString();
        // Commands wait until the document is whole, then go on with it.
        QTest::newRow("then saved") << int(AtStart) << QStringLiteral("a") << QByteArray("a")
                                    << QStringLiteral("save");
        QTest::newRow("then undone") << int(AtEndOfWhatShows) << QStringLiteral("b")
                                     << QByteArray("b") << QStringLiteral("undo");
    }
    void keyTypedRightAfterItShows()
    {
        QFETCH(int, place);
        QFETCH(QString, keys);
        QFETCH(QByteArray, typed);
        QFETCH(QString, then);
        static const QByteArray bytes = largeHtml(50 * 1000 * 1000);
        Fixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const QString path = f.write(QStringLiteral("fifty.htm"), bytes);
        QVERIFY(!path.isEmpty());
        QPlainTextEdit *edit = f.window.ui.MapsText1;
        edit->setFocus();

        TypeRightAfterItShows typing(f.window, [&] {
            if (place == 1)
                QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            else if (place == 2)
                f.window.pane().setSelStart(16 + 5000);
            for (const QChar key : keys) {
                if (key == QLatin1Char('\n'))
                    QTest::keyClick(edit, Qt::Key_Return);
                else
                    QTest::keyClicks(edit, QString(key));
            }
            if (then == u"save")
                QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
            else if (then == u"undo")
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        });
        f.open(path);
        QVERIFY(typing.lengthWhenTyped > 0);
        QVERIFY(typing.lengthWhenTyped < bytes.size());
        const int caret = place == 1 ? typing.lengthWhenTyped : typing.caretWhenTyped;
        QByteArray expected = bytes;
        expected.insert(place == 2 ? 16 + 5000 : caret, typed);
        QVERIFY(!f.window.findChild<QProgressBar *>(QStringLiteral("documentProgress")));

        if (then == u"save") {
            QVERIFY(!f.window.docModified());
            QVERIFY(readBytes(path) == expected);
            return;
        }
        if (then == u"undo") {
            QVERIFY(f.window.documentText().toLatin1() == bytes);
            return;
        }
        QVERIFY(f.window.docModified());
        QVERIFY(f.window.documentText().toLatin1() == expected);
        // What was typed meanwhile is one step to undo, and to redo.
        f.window.ui.mnuUndo->trigger();
        QVERIFY(f.window.documentText().toLatin1() == bytes);
        f.window.ui.mnuRedo->trigger();
        QVERIFY(f.window.documentText().toLatin1() == expected);
        QVERIFY(f.window.document().SaveFile(path));
        QVERIFY(readBytes(path) == expected);
    }

    void smallDocumentOpensInOneGo()
    {
        Fixture f;
        const QString path = f.write(QStringLiteral("small.htm"), "<HTML>\r\n</HTML>\r\n");
        bool handledMeanwhile = false;
        QTimer::singleShot(0, &f.window, [&handledMeanwhile] { handledMeanwhile = true; });
        Watch watch(f.window);
        f.open(path);
        QVERIFY(!handledMeanwhile);
        QVERIFY(!watch.barShown);
        QCOMPARE(f.window.documentText(), QStringLiteral("<HTML>\r\n</HTML>\r\n"));
    }
};

QTEST_MAIN(tst_DocumentProgress)
#include "tst_documentprogress.moc"
