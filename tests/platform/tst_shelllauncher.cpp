// The launcher behind the shell requests: xdg-open for "Open", lp for "Print", started
// with argument lists; its failures mapped onto the codes of the shell table.

#include "platform/shelllauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Stand-ins for xdg-open and lp on PATH: each writes its arguments, one a line, to the
// file named by KELVRA_LAUNCH_ARGS and exits with KELVRA_LAUNCH_EXIT.
class FakeLaunchers
{
public:
    // The old PATH is saved in the initialiser, before the body replaces it. A test has to create
    // this object before it calls ShellLauncher::run, or the launchers of the machine itself would
    // be found.
    FakeLaunchers()
        : savedPath(qgetenv("PATH"))
    {
        for (const char *name : {"xdg-open", "lp"}) {
            QFile script(bin.filePath(QLatin1String(name)));
            script.open(QIODevice::WriteOnly);
            // printf repeats its format for each argument, so every argument ends up on a line of
            // its own. The redirection overwrites the file, so it holds the arguments of the last
            // launch alone. With KELVRA_LAUNCH_EXIT unset the script exits with 0.
            script.write("#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$KELVRA_LAUNCH_ARGS\"\n"
                         "exit \"${KELVRA_LAUNCH_EXIT:-0}\"\n");
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
        }
        // PATH becomes this one folder instead of gaining it, so a real xdg-open or lp cannot be
        // started by a test, and a script that is removed leaves no other to fall back on.
        qputenv("PATH", QFile::encodeName(bin.path()));
        qputenv("KELVRA_LAUNCH_ARGS", QFile::encodeName(bin.filePath(QStringLiteral("args"))));
        setExit(0);
    }
    // PATH is restored before the members are destroyed, so it no longer names the folder when bin
    // deletes it together with the scripts.
    ~FakeLaunchers()
    {
        qputenv("PATH", savedPath);
        qunsetenv("KELVRA_LAUNCH_ARGS");
        qunsetenv("KELVRA_LAUNCH_EXIT");
    }
    void setExit(int code) { qputenv("KELVRA_LAUNCH_EXIT", QByteArray::number(code)); }
    void remove(const char *name) { QFile::remove(bin.filePath(QLatin1String(name))); }
    // Without a record file the answer is a marker text, which tells "never started" from "started
    // without arguments". The record is not cleared between runs: after a launch that did not
    // happen, the arguments of an earlier one would still be returned.
    QStringList arguments() const
    {
        QFile file(bin.filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not started>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The output ends in a newline, so the split leaves an empty last element:
        // "--\n/x/a.txt\n" gives "--", "/x/a.txt" and "". Only the first two are arguments.
        lines.removeLast();
        return lines;
    }

private:
    QTemporaryDir bin;
    QByteArray savedPath;
};

} // namespace

class tst_ShellLauncher : public QObject
{
    Q_OBJECT

private slots:
    void missingTargetsAreReportedBeforeAnyLaunch_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("code");
        // The temporary folder exists here and only the file is absent, which gives 2. In the next
        // row the folder "nowhere" is absent as well, which gives 3.
        QTest::newRow("file missing") << "gone.html" << 2;
        QTest::newRow("folder missing") << "nowhere/gone.html" << 3;
    }
    void missingTargetsAreReportedBeforeAnyLaunch()
    {
        QFETCH(QString, relative);
        QFETCH(int, code);
        FakeLaunchers launchers;
        QTemporaryDir dir;
        const QString target = dir.filePath(relative);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), target), code);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), code);
        // One record serves both verbs, so this single check shows that neither xdg-open nor lp
        // ran.
        QCOMPARE(launchers.arguments(), QStringList({QStringLiteral("<not started>")}));
    }

    void unreadableFileIsAccessDenied()
    {
        // Root reads a file whatever its permission bits say, so the launch would go ahead and the
        // expected 5 would not come.
        if (::geteuid() == 0)
            QSKIP("Permissions do not stop root from reading");
        FakeLaunchers launchers;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("secret.html"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Write permission alone keeps the file in place but unreadable, so the result has to be 5
        // and not the 2 of a missing file.
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), target), 5);
    }

    void launcherResults_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("code");
        QTest::newRow("accepted") << 0 << 42;
        QTest::newRow("syntax error") << 1 << 1;
        QTest::newRow("file missing") << 2 << 2;
        QTest::newRow("no application to open it with") << 3 << 31;
        // xdg-open's "action failed": the browser was found but did not start.
        QTest::newRow("application fails to start") << 4 << 1;
        QTest::newRow("other failure") << 9 << 1;
    }
    void launcherResults()
    {
        QFETCH(int, exitCode);
        QFETCH(int, code);
        FakeLaunchers launchers;
        launchers.setExit(exitCode);
        QTemporaryDir dir;
        // A name a shell would take apart stays one argument, made absolute.
        QDir::setCurrent(dir.path());
        // The name is passed relative to the current folder. Its leading dash could be taken for
        // an option, but the absolute path starts with a slash.
        const QString name = QStringLiteral("-my page; $(x) 'q'.html");
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const int result = ShellLauncher::run(nullptr, QStringLiteral("Open"), name);
        QCOMPARE(result, code);
        // Had the name been split at its spaces, the record would hold several lines. The check
        // holds in the failing rows too, since the launcher does start there.
        QCOMPARE(launchers.arguments(), QStringList({dir.filePath(name)}));
    }

    void printUsesLpAndAddressesAreNotFiles()
    {
        FakeLaunchers launchers;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Temp001.txt"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), 42);
        // The "--" ends the options of lp, so whatever follows is taken as a file name.
        QCOMPARE(launchers.arguments(), QStringList({QStringLiteral("--"), target}));

        // The script reads its exit status from the environment when it starts, so a new value
        // counts from the next run() on.
        launchers.setExit(1);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), 1);

        launchers.setExit(0);
        const QString address = QStringLiteral("https://www.kelvra.example/maps?a=1&b=2");
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), address), 42);
        QCOMPARE(launchers.arguments(), QStringList({address}));
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), address), 31);
    }

    void missingLauncherIsNoAssociation()
    {
        FakeLaunchers launchers;
        launchers.remove("xdg-open");
        launchers.remove("lp");
        QTemporaryDir dir;
        // The file is created and readable, so the results below cannot be the 2 or 5 of a target
        // that is missing or closed to the user.
        const QString target = dir.filePath(QStringLiteral("page.html"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Open"), target), 31);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Print"), target), 31);
        QCOMPARE(ShellLauncher::run(nullptr, QStringLiteral("Explore"), target), 31);
    }
};

QTEST_MAIN(tst_ShellLauncher)
#include "tst_shelllauncher.moc"
