// Opening and saving a large document: a progress bar covers the document's status panel
// while the work goes on, the window paints meanwhile, nothing else may take the document
// in the middle, and the document is whole afterwards. A small document is opened in one
// go, with nothing else handled meanwhile.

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
#include <QTimer>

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
            // Another command in the middle of the work is refused.
            guardLetThrough = window.document().maybeSave();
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
