// The shell open routine and the messages of shell failures: the shell table's texts as
// they are, any other failure with how the started program failed below it.

#include "platform/scriptedplatform.h"
#include "platform/shellopen.h"
#include "platform/toolkit.h"

#include <QTest>
#include <QWidget>

using namespace Toolkit;

// Each test builds its ScriptedPlatform before the call under test, then reads the messages and
// shell requests back from it. A new one for each row keeps the counts at one or none.
class tst_ShellOpen : public QObject
{
    Q_OBJECT

private slots:
    void shellErrorMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Shared by the codes without a text of their own; the rows try 1, 4, 32 and -1.
        const QString unknown = QStringLiteral("Unknown Error!, Please try again...");
        QTest::newRow("0") << 0 << "Memory Error";
        QTest::newRow("1") << 1 << unknown;
        QTest::newRow("2") << 2 << "File not found";
        QTest::newRow("3") << 3 << "Path not found";
        QTest::newRow("4") << 4 << unknown;
        QTest::newRow("5") << 5 << "Access Denied";
        QTest::newRow("8") << 8 << "Out of Memory";
        QTest::newRow("11") << 11 << "Bad Executeable Format";
        QTest::newRow("26") << 26 << "Sharing violation";
        QTest::newRow("27") << 27 << "Association incomplete";
        QTest::newRow("28") << 28 << "DEE time out";
        QTest::newRow("29") << 29 << "DDE failed";
        QTest::newRow("30") << 30 << "DDE Busy error";
        QTest::newRow("31") << 31 << "No association for this file";
        QTest::newRow("32") << 32 << unknown;
        QTest::newRow("negative") << -1 << unknown;
    }
    // The text is checked twice, in the message shown and as returned by shellErrorText(), so the
    // two cannot drift apart.
    void shellErrorMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        ScriptedPlatform platform;
        ShowShellError(code);
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.lastMessage().text, text);
        QCOMPARE(platform.lastMessage().buttons(), vbOKOnly);
        QCOMPARE(platform.lastMessage().icon(), vbCritical);
        QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCOMPARE(shellErrorText(code), text);
    }

    // Results up to 32 are failures and get a message; 33 and 42 pass in silence. The failure text
    // of the started program is added only where the table has no text for the code.
    void shellOpenReportsOnlyFailures_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("failure"); // how the started program failed
        QTest::addColumn<QString>("message"); // empty: none
        const QString lp = QStringLiteral("lp exited with status 1: lp: Error - No default "
                                          "destination.");
        QTest::newRow("31") << 31 << QString() << "No association for this file";
        QTest::newRow("32") << 32 << QString() << "Unknown Error!, Please try again...";
        QTest::newRow("33") << 33 << QString() << "";
        QTest::newRow("42") << 42 << QString() << "";
        // The two line breaks leave an empty line between the general text and the program's own.
        QTest::newRow("a failure outside the table names the program")
                << 1 << lp << QStringLiteral("Unknown Error!, Please try again...\n\n") + lp;
        QTest::newRow("2 keeps its text") << 2 << lp << "File not found";
        QTest::newRow("3 keeps its text") << 3 << lp << "Path not found";
        QTest::newRow("5 keeps its text") << 5 << lp << "Access Denied";
        QTest::newRow("31 keeps its text") << 31 << lp << "No association for this file";
        // 0 is a failure here, unlike the exit status 0 of a program, and has its own text.
        QTest::newRow("0 keeps its text") << 0 << lp << "Memory Error";
    }
    void shellOpenReportsOnlyFailures()
    {
        QFETCH(int, result);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        ScriptedPlatform platform;
        // Queued before ShellOpen runs, as the answer to its one request: the code together with
        // the failure text that goes with it.
        platform.shellResults.push_back({result, failure});
        QWidget window;
        // The target comes before the verb here, while shellExecute takes the verb first. Both are
        // strings, so a mix-up would compile; the checks of verb and target below catch it.
        ShellOpen(&window, QStringLiteral("/tmp/page_Temp.html"), QStringLiteral("Print"));
        QCOMPARE(platform.shellRequests.size(), 1);
        QCOMPARE(platform.shellRequests.constFirst().verb, QStringLiteral("Print"));
        QCOMPARE(platform.shellRequests.constFirst().target, QStringLiteral("/tmp/page_Temp.html"));
        if (message.isEmpty()) {
            // An empty expected message means that no box at all may appear, not a box without
            // text.
            QVERIFY(platform.messages.isEmpty());
        } else {
            QCOMPARE(platform.messages.size(), 1);
            QCOMPARE(platform.lastMessage().text, message);
            // The whole style is compared, so a further flag would fail the test as well.
            QCOMPARE(platform.lastMessage().style, vbOKOnly | vbCritical);
            QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
        }
    }
};

QTEST_MAIN(tst_ShellOpen)
#include "tst_shellopen.moc"
