#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

// The document on large HTML files: opening a 10 MB and a 50 MB file to an editable,
// painted pane, a character typed in the middle of the 50 MB document (with its repaint)
// and saving the 50 MB document.
class bench_Document : public QObject
{
    Q_OBJECT

private:
    static QByteArray htmlOfSize(qsizetype size)
    {
        const QByteArray lines[] = {
                "<TR><TD CLASS=\"name\">Kelvra image map</TD><TD>300 x 200</TD></TR>\r\n",
                "<P>Point at a part of the picture to see where it leads.</P>\r\n",
                "<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"page.html\">\r\n",
                "\r\n",
                "<A HREF=\"https://www.example.org/maps/index.html\">Maps</A> &amp; more\r\n",
        };
        QByteArray html;
        html.reserve(size + 100);
        html += "<HTML>\r\n<BODY>\r\n";
        for (int n = 0; html.size() < size; ++n)
            html += lines[n % 5];
        html += "</BODY>\r\n</HTML>\r\n";
        return html;
    }

    QString writeFile(const QString &name, qsizetype size)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(htmlOfSize(size));
        return path;
    }

    void openAndShow(frmIMmain &window, ScriptedPlatform &platform, const QString &path)
    {
        platform.answerFile(path);
        window.OpenDocument();
        QCoreApplication::processEvents();
    }

    // A main window with its own platform and map.
    struct Opened
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window {map};
        Opened() { window.show(); }
    };

    QTemporaryDir dir;
    QString file10;
    QString file50;
    std::unique_ptr<Opened> typing;

private slots:
    void cleanupTestCase() { typing.reset(); }

    void initTestCase()
    {
        file10 = writeFile(QStringLiteral("ten.htm"), 10 * 1000 * 1000);
        file50 = writeFile(QStringLiteral("fifty.htm"), 50 * 1000 * 1000);
        QVERIFY(!file10.isEmpty() && !file50.isEmpty());
    }

    void open10MB()
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window(map);
        window.show();
        QBENCHMARK_ONCE
        {
            openAndShow(window, platform, file10);
        }
        QCOMPARE(window.documentName(), file10);
    }

    void open50MB()
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window(map);
        window.show();
        QBENCHMARK_ONCE
        {
            openAndShow(window, platform, file50);
        }
        QCOMPARE(window.documentName(), file50);
    }

    void typeInTheMiddleOf50MB()
    {
        // Qt Test runs a benchmark function again until its figure settles: the window
        // with the open document is made once.
        if (!typing) {
            typing = std::make_unique<Opened>();
            openAndShow(typing->window, typing->platform, file50);
            QPlainTextEdit *pane = typing->window.controls().MapsText1;
            QTextCursor cursor = pane->textCursor();
            cursor.setPosition(pane->document()->characterCount() / 2);
            pane->setTextCursor(cursor);
            pane->ensureCursorVisible();
            QCoreApplication::processEvents();
        }
        QPlainTextEdit *pane = typing->window.controls().MapsText1;
        QBENCHMARK
        {
            QTest::keyClick(pane, Qt::Key_A);
            QCoreApplication::processEvents();
        }
        QVERIFY(typing->window.docModified());
    }

    void save50MB()
    {
        ImgMap map;
        ScriptedPlatform platform;
        frmIMmain window(map);
        window.show();
        openAndShow(window, platform, file50);
        QTest::keyClick(window.controls().MapsText1, Qt::Key_A);
        const QString copy = dir.filePath(QStringLiteral("copy.htm"));
        QBENCHMARK_ONCE
        {
            window.SaveFile(copy);
        }
        QVERIFY(!window.docModified());
        QVERIFY(QFile(copy).size() > 50 * 1000 * 1000);
    }
};

QTEST_MAIN(bench_Document)
#include "bench_document.moc"
