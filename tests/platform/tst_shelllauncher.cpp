// The launcher behind the shell requests: xdg-open for "Open", lp for "Print", started
// with argument lists; its failures mapped onto the codes of the shell table and told by
// the program's name, how it ended and the first line of its error output.

#include "platform/qtplatform.h"
#include "platform/shelllauncher.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Stand-ins for xdg-open and lp on PATH: each writes its arguments, one a line, to the
// file named by KELVRA_LAUNCH_ARGS, writes KELVRA_LAUNCH_ERROR to its error output, and
// exits with KELVRA_LAUNCH_EXIT, or is killed when that is "kill".
class FakeLaunchers
{
public:
    // The fake folder becomes the whole of PATH, not an addition to it, so the desktop's real
    // xdg-open and lp cannot be started by a test. savedPath takes the old value in the
    // initializer list, before the body overwrites it.
    FakeLaunchers()
        : savedPath(qgetenv("PATH"))
    {
        for (const char *name : {"xdg-open", "lp"}) {
            QFile script(bin.filePath(QLatin1String(name)));
            script.open(QIODevice::WriteOnly);
            // printf repeats its format for each argument, so "--" and "/tmp/a" become two lines.
            // The error text goes through '%s', which leaves any % or backslash in it alone. kill
            // -9 $$ ends the shell itself, so its parent sees a signal and no exit status. With
            // PATH cut down, the script can use only what sh has built in.
            script.write("#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$KELVRA_LAUNCH_ARGS\"\n"
                         "printf '%s' \"$KELVRA_LAUNCH_ERROR\" >&2\n"
                         "[ \"$KELVRA_LAUNCH_EXIT\" = kill ] && kill -9 $$\n"
                         "exit \"${KELVRA_LAUNCH_EXIT:-0}\"\n");
            // Closing writes the buffered script out before a launch can read it. Linux also
            // refuses to execute a file that is still open for writing.
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        qputenv("KELVRA_LAUNCH_ARGS", QFile::encodeName(bin.filePath(QStringLiteral("args"))));
        // A new object stands for launchers that succeed; a test changes that before it calls
        // run().
        setExit(0);
    }
    // The environment belongs to the whole process, so it is put back even when a failed check
    // returns early from a test. The folder goes afterwards, with the member bin.
    ~FakeLaunchers()
    {
        qputenv("PATH", savedPath);
        qunsetenv("KELVRA_LAUNCH_ARGS");
        qunsetenv("KELVRA_LAUNCH_EXIT");
        qunsetenv("KELVRA_LAUNCH_ERROR");
    }
    // The script reads its orders from the environment it inherits, so a change counts for the
    // next launch, and stays until it is replaced.
    void setExit(int code) { qputenv("KELVRA_LAUNCH_EXIT", QByteArray::number(code)); }
    void killed() { qputenv("KELVRA_LAUNCH_EXIT", "kill"); }
    void setErrorOutput(const QByteArray &text) { qputenv("KELVRA_LAUNCH_ERROR", text); }
    // Leaves the launcher nowhere to be found, since PATH names no other folder.
    void remove(const char *name) { QFile::remove(bin.filePath(QLatin1String(name))); }
    // Gives the arguments of the latest launch, as each launch overwrites the file. The marker
    // comes back only while no script has run since this object was made.
    QStringList arguments() const
    {
        QFile file(bin.filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not started>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Each argument ends in a newline, so splitting "--\n/tmp/a\n" gives "--", "/tmp/a" and an
        // empty piece, which is dropped here.
        lines.removeLast();
        return lines;
    }

private:
    QTemporaryDir bin;
    QByteArray savedPath;
};

} // namespace

// Each test makes its own FakeLaunchers, so exit codes, error texts and recorded arguments do not
// carry over from one test or row to the next.
class tst_ShellLauncher : public QObject
{
    Q_OBJECT

private slots:
    // The two rows differ in the parent folder: it exists for gone.html, which gives 2, but
    // "nowhere" does not, which gives 3.
    void missingTargetsAreReportedBeforeAnyLaunch_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("code");
        QTest::newRow("file missing") << "gone.html" << 2;
        QTest::newRow("folder missing") << "nowhere/gone.html" << 3;
    }
    // One FakeLaunchers serves both verbs, so the marker at the end proves that neither call
    // started a script.
    void missingTargetsAreReportedBeforeAnyLaunch()
    {
        QFETCH(QString, relative);
        QFETCH(int, code);
        FakeLaunchers launchers;
        QTemporaryDir dir;
        const QString target = dir.filePath(relative);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), target), code);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), code);
        QCOMPARE(launchers.arguments(), QStringList({QStringLiteral("<not started>")}));
    }

    void unreadableFileIsAccessDenied()
    {
        if (::geteuid() == 0)
            QSKIP("Permissions do not stop root from reading");
        FakeLaunchers launchers;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("secret.html"));
        QVERIFY(TestFiles::writeBytes(target, QByteArray()));
        // The file exists but its owner may only write it. Had the launcher been started, its exit
        // status 0 would have given 42, so 5 comes from a check made before the launch.
        QVERIFY(QFile::setPermissions(target, QFileDevice::WriteOwner));
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), target), 5);
    }

    // Exit status 0 becomes 42, 2 stays 2, 3 becomes 31, and the other endings tried here, a
    // signal among them, become 1.
    void launcherResults_data()
    {
        QTest::addColumn<int>("exitCode"); // -1: killed
        QTest::addColumn<QByteArray>("errorOutput");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        // The second line is there to show that the detail stops after the first.
        const QByteArray gio = "gio: file:///tmp/page.html: No application is registered as "
                               "handling this file\nsecond line\n";
        const QString gioLine = QStringLiteral(
                "gio: file:///tmp/page.html: No application is registered as handling this file");
        // Error output alone is no failure: with status 0 the warning is dropped and the detail
        // stays empty.
        QTest::newRow("accepted") << 0 << QByteArray("a warning\n") << 42 << QString();
        // Without error output the detail ends after the status, with no colon.
        QTest::newRow("syntax error") << 1 << QByteArray() << 1 << "xdg-open exited with status 1";
        QTest::newRow("file missing")
                << 2 << gio << 2 << QStringLiteral("xdg-open exited with status 2: ") + gioLine;
        QTest::newRow("no application to open it with")
                << 3 << gio << 31 << QStringLiteral("xdg-open exited with status 3: ") + gioLine;
        // xdg-open's "action failed": the browser was found but did not start.
        QTest::newRow("application fails to start")
                << 4 << gio << 1 << QStringLiteral("xdg-open exited with status 4: ") + gioLine;
        // Blank lines are passed over and the line found is trimmed: "\n  \n  Ünknown fault
        // \nmore\n" gives "Ünknown fault". The Ü also shows that the output is decoded as UTF-8.
        QTest::newRow("the first line that says something")
                << 9 << QByteArray("\n  \n  Ünknown fault  \nmore\n") << 1
                << "xdg-open exited with status 9: Ünknown fault";
        QTest::newRow("a line without its end")
                << 9 << QByteArray("cut short") << 1 << "xdg-open exited with status 9: cut short";
        // -1 only tells the test to call killed(). The script writes its error output before it
        // kills itself, so the line is still there to be quoted.
        QTest::newRow("killed") << -1 << gio << 1
                                << QStringLiteral("xdg-open was ended by a signal: ") + gioLine;
    }
    void launcherResults()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, errorOutput);
        QFETCH(int, code);
        QFETCH(QString, detail);
        FakeLaunchers launchers;
        if (exitCode < 0)
            launchers.killed();
        else
            launchers.setExit(exitCode);
        launchers.setErrorOutput(errorOutput);
        QTemporaryDir dir;
        // A name a shell would take apart stays one argument, made absolute.
        const struct CurrentFolder
        {
            // Saved before the folder changes. As current is declared after dir, it is destroyed
            // first, and the process leaves the temporary folder before that is deleted.
            QString saved = QDir::currentPath();
            ~CurrentFolder() { QDir::setCurrent(saved); }
        } current;
        QDir::setCurrent(dir.path());
        const QString name = QStringLiteral("-my page; $(x) 'q'.html");
        QVERIFY(TestFiles::writeBytes(dir.filePath(name), QByteArray()));
        // Filled beforehand so that the accepted row, which expects an empty detail, proves that
        // run() clears it on success too.
        QString told = QStringLiteral("left over");
        const int result = ShellLauncher::run(nullptr, QStringLiteral("Open"), name, &told);
        QCOMPARE(result, code);
        QCOMPARE(told, detail);
        QCOMPARE(launchers.arguments(), QStringList({dir.filePath(name)}));

        // The platform keeps it for the message, until the next request.
        QtPlatform desktop;
        QCOMPARE(desktop.shellExecute(nullptr, QStringLiteral("Open"), name), code);
        QCOMPARE(desktop.lastShellFailure(), detail);
        // No file of this name exists, so the request ends with 2 before a launch, and the failure
        // kept from the request before must be gone.
        QCOMPARE(desktop.shellExecute(nullptr, QStringLiteral("Open"), QStringLiteral("gone")), 2);
        QCOMPARE(desktop.lastShellFailure(), QString());
    }

    // Of the error output, only the start is read: a launcher that writes megabytes in one
    // line gives a detail of a few thousand characters.
    void errorOutputIsReadBounded()
    {
        FakeLaunchers launchers;
        launchers.setExit(5);
        // One line without an end, so only a limit on the reading can shorten it.
        launchers.setErrorOutput(QByteArray(100000, 'e'));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("page.html"));
        QVERIFY(TestFiles::writeBytes(target, QByteArray()));
        QString detail;
        // The exit status 5 of lp is not the table's 5 for access denied: it comes out as 1.
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target, &detail), 1);
        const QString start = QStringLiteral("lp exited with status 5: ");
        QVERIFY(detail.startsWith(start + QStringLiteral("eeee")));
        // The fixed beginning has 25 characters, so the whole detail may have at most 4121.
        QVERIFY2(detail.size() <= start.size() + 4096, qPrintable(QString::number(detail.size())));
    }

    void printUsesLpAndAddressesAreNotFiles()
    {
        FakeLaunchers launchers;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Temp001.txt"));
        QVERIFY(TestFiles::writeBytes(target, QByteArray()));
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), 42);
        // lp gets "--" before the file, which ends its options; xdg-open gets the target alone.
        QCOMPARE(launchers.arguments(), QStringList({QStringLiteral("--"), target}));

        launchers.setExit(1);
        launchers.setErrorOutput("lp: The printer or class does not exist.\n");
        QString detail;
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target, &detail), 1);
        QCOMPARE(detail,
                 QStringLiteral("lp exited with status 1: lp: The printer or class does not "
                                "exist."));
        launchers.setErrorOutput(QByteArray());

        launchers.setExit(0);
        // An address is handed over unchanged as one argument, & included, and is not looked up as
        // a file, which would have given 2 or 3.
        const QString address = QStringLiteral("https://www.kelvra.example/maps?a=1&b=2");
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), address), 42);
        QCOMPARE(launchers.arguments(), QStringList({address}));
        // The fake lp would have succeeded with 42, so 31 shows that printing an address is
        // refused without it.
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), address), 31);
    }

    void missingLauncherIsNoAssociation()
    {
        FakeLaunchers launchers;
        launchers.remove("xdg-open");
        launchers.remove("lp");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("page.html"));
        QVERIFY(TestFiles::writeBytes(target, QByteArray()));
        QString detail;
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), target, &detail), 31);
        // Only the beginning is compared, because the reason after the colon is not fixed by this
        // test.
        QVERIFY2(detail.startsWith(QStringLiteral("xdg-open could not be started: ")),
                 qPrintable(detail));
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), 31);
        // A verb other than Open and Print also gives 31, but with an empty detail: the text left
        // in the variable by the Open above is cleared.
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Explore"), target, &detail), 31);
        QCOMPARE(detail, QString());
    }
};

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT is included
// below, after the class.
QTEST_MAIN(tst_ShellLauncher)
#include "tst_shelllauncher.moc"
