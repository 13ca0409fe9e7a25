// Text typed and not saved survives Kelvra's end: the recovery copy follows the unsaved
// text into the state folder, goes when the text is saved or given up, and a copy left by
// a Kelvra that was killed is offered at the next start.

#include "document/documentrecovery.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "formats/documentfile.h"
#include "formats/recoverycopy.h"
#include "formats/statefolder.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

using namespace Toolkit;

namespace {

// Sets a file's modification time, as a program that wrote it then would have.
void setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    // ReadWrite keeps the bytes already in the file, where WriteOnly alone would empty it. The
    // file has to be open for setFileTime to work.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Replaces whatever the file held. The bytes are flushed when the QFile goes out of scope, so a
// setModified call after this one has the last word on the file's time.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives the bare file names, without the folder. A folder that does not exist gives an empty list,
// so a test can ask before anything was written.
QStringList copiesInStateFolder()
{
    return QDir(StateFolder::path() + QStringLiteral("/recovery"))
            .entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// A copy as a Kelvra that was killed leaves it: written, then its lock gone with the
// program.
QString leaveOrphan(const QString &document, const QString &text)
{
    // Declared outside the block because the path has to outlive the slot.
    QString orphan;
    {
        RecoveryCopy::Slot slot;
        // An empty path tells the caller that no copy was made; offeredAtTheNextStart notices it
        // by its check that the orphan exists.
        if (!slot.write(document, DocumentFile::Format(), text))
            return QString();
        orphan = slot.path();
        // "x.recovery" becomes "x-left.recovery": a name the slot does not own, which still ends
        // in .recovery. The file is copied while the slot is alive and its own file is in place.
        orphan.replace(QStringLiteral(".recovery"), QStringLiteral("-left.recovery"));
        QFile::copy(slot.path(), orphan);
    }
    return orphan;
}

// The child's part of killedKelvraLeavesItsText: opens the page, types and waits for the
// copy, then says so and waits to be killed.
int typeAndWaitForTheEnd(const QString &page)
{
    MainWindowFixture f;
    f.main.document().recovery().setQuietTime(10);
    f.main.document().openFile(page);
    // With the caret at 0 the typed text comes before the page's first tag, which gives the "typed
    // <HTML>" that the parent looks for.
    f.main.pane().setSelStart(0);
    QTest::keyClicks(f.main.ui.MapsText1, QStringLiteral("typed "));
    const QString copy = f.main.document().recovery().copyPath();
    // Waiting this way keeps the event loop running. If no copy appears within 10 seconds the
    // child ends without printing, and the parent fails while it waits for the line.
    if (!QTest::qWaitFor([&copy] { return QFile::exists(copy); }, 10000))
        return 1;
    // That the file exists does not yet show that writing is over. The parent kills this process
    // as soon as it reads the line, so the writing must be finished before the line is sent.
    f.main.document().recovery().finishWriting();
    std::fputs("kept\n", stdout);
    // Standard output is a pipe here and therefore buffered; without the flush the line would stay
    // in this process while the parent waits for it.
    std::fflush(stdout);
    // Stays alive with the unsaved text until the parent's kill. The return value 2 is reached
    // only if no kill came within a minute.
    QTest::qWait(60000);
    return 2;
}

// The child's part of cutSaveIsOfferedAtTheNextStart: saves bytes into the document in
// place (it has a second hard link) and is stopped by the system past limit bytes.
int saveCutShort(const QString &document, rlim_t limit, const QByteArray &bytes)
{
    // Set in a child process and just before the save, so that the process running the tests keeps
    // writing without this limit.
    TestFiles::stopWritingPast(limit);
    QString error;
    // Getting as far as a return value means that the system did not stop the save. The parent
    // expects a crash, so 0 and 1 both fail its test.
    return DocumentFile::writeBytes(document, bytes, &error) ? 0 : 1;
}

// Builds numbered lines of equal length: 6 digits, a space, 40 times the version character and a
// line break make 48 bytes. 2000 lines are 96000 bytes and 4000 lines are 192000. The version
// character tells old content from new at any line.
QByteArray lines(int count, char version)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += QByteArray::number(i).rightJustified(6, '0') + ' ' + QByteArray(40, version) + '\n';
    return text;
}

} // namespace

// Each test plays one or both sides of a program's end: it leaves something in the state folder,
// then builds a new main window and calls offerUnsavedWork on it as the next start. Where a
// process really has to die, the test starts this same executable again with a switch that main
// handles.
class tst_UnsavedWork : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test and every data row. A copy left by an earlier row, such as one
        // kept by Cancel, would otherwise bring up a second question and break the message counts.
        QDir(StateFolder::path()).removeRecursively();
    }

    void copyFollowsTheUnsavedText()
    {
        MainWindowFixture f;
        DocumentRecovery &recovery = f.main.document().recovery();
        recovery.setQuietTime(10);
        const QString page = f.pages.filePath(QStringLiteral("page.htm"));
        writeFile(page, "<HTML>\n</HTML>\n");
        QVERIFY(f.main.document().openFile(page));
        // Opening a page is no change, so there is nothing to keep yet.
        QVERIFY(!QFile::exists(recovery.copyPath()));

        f.main.pane().setSelStart(0);
        QTest::keyClicks(f.main.ui.MapsText1, QStringLiteral("<!-- Ann -->"));
        QTRY_VERIFY(QFile::exists(recovery.copyPath()));
        recovery.finishWriting();
        QCOMPARE(QFileInfo(recovery.copyPath()).absolutePath(),
                 StateFolder::path() + QStringLiteral("/recovery"));
        // Qt reports the rights of the owner and of the current user separately, so a file that
        // only its owner can read and write shows both pairs of flags.
        QCOMPARE(QFile::permissions(recovery.copyPath()),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                         | QFileDevice::WriteUser);
        QCOMPARE(QFile::permissions(StateFolder::path()) & 0077, QFileDevice::Permissions());
        std::optional<RecoveryCopy::Copy> copy = RecoveryCopy::read(recovery.copyPath());
        QVERIFY(copy);
        QCOMPARE(copy->document, page);
        QCOMPARE(copy->format.lineBreak, QStringLiteral("\n"));
        QCOMPARE(copy->text, QStringLiteral("<!-- Ann --><HTML>\n</HTML>\n"));
        // The program that writes it is alive: its copy is no orphan.
        QVERIFY(RecoveryCopy::orphans().isEmpty());

        // Saved, the copy goes; typed again, it comes back; given up, it goes.
        QVERIFY(f.main.document().SaveFile(page));
        // Checked without waiting: the copy must be gone by the time SaveFile returns. The same
        // holds for NewDocument below.
        QVERIFY(!QFile::exists(recovery.copyPath()));
        QTest::keyClicks(f.main.ui.MapsText1, QStringLiteral("x"));
        QTRY_VERIFY(QFile::exists(recovery.copyPath()));
        // The answer has to be in place before NewDocument, which asks about the unsaved "x".
        f.platform.answerMessage(vbNo);
        f.main.document().NewDocument();
        QVERIFY(!QFile::exists(recovery.copyPath()));
        // Looks for copies under any name, not only at this window's current path.
        QVERIFY(copiesInStateFolder().isEmpty());
    }

    // The pane holds a long line in segments and a large text in many blocks; the copy is
    // the document's text all the same.
    void copyIsTheDocumentsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 3 * 4096 + 17 is 12305 characters, and 12312 with the two tags, so the line does not end
        // on a multiple of 4096.
        const QByteArray longLine = "<P>" + QByteArray(3 * 4096 + 17, 'w') + "</P>";
        QTest::newRow("a long line, CR LF") << QByteArray("<HTML>\r\n" + longLine + "\r\n</HTML>\r\n");
        QByteArray manyLines;
        for (int i = 0; i < 100000; ++i)
            manyLines += "<LI>line " + QByteArray::number(i) + "\n";
        QTest::newRow("many lines, LF") << manyLines;
        // The byte E9 followed by "<" is not valid UTF-8, so the page has to be read in a
        // single-byte encoding, where it is an e with an acute accent.
        QTest::newRow("Windows-1252") << QByteArray("<P>caf\xe9</P>\r\n");
    }

    void copyIsTheDocumentsText()
    {
        QFETCH(QByteArray, bytes);
        MainWindowFixture f;
        DocumentRecovery &recovery = f.main.document().recovery();
        recovery.setQuietTime(0);
        const QString page = f.pages.filePath(QStringLiteral("long.htm"));
        writeFile(page, bytes);
        QVERIFY(f.main.document().openFile(page));
        f.main.pane().setSelStart(f.main.pane().length());
        QTest::keyClicks(f.main.ui.MapsText1, QStringLiteral("end"));
        QTRY_VERIFY(QFile::exists(recovery.copyPath()));
        recovery.finishWriting();
        const std::optional<RecoveryCopy::Copy> copy = RecoveryCopy::read(recovery.copyPath());
        QVERIFY(copy);
        // Compared with the document's text rather than with the bytes of the page, because "end"
        // was typed after them and the text is already decoded.
        QCOMPARE(copy->text, f.main.document().text());
        QCOMPARE(copy->format.encoding, f.main.document().format().encoding);
    }

    void offeredAtTheNextStart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("orphanKept");
        // The casts match the int column: QtTest checks the type of each streamed value against
        // its column when the row is built.
        QTest::newRow("Yes restores the text") << int(vbYes) << true << false;
        QTest::newRow("No discards the copy") << int(vbNo) << false << false;
        QTest::newRow("Cancel keeps it for later") << int(vbCancel) << false << true;
    }

    void offeredAtTheNextStart()
    {
        QFETCH(int, answer);
        QFETCH(bool, restored);
        QFETCH(bool, orphanKept);
        QTemporaryDir pages;
        const QString page = pages.filePath(QStringLiteral("shop.htm"));
        writeFile(page, "<HTML>\r\n</HTML>\r\n");
        // Dates the page a minute back so that the copy is clearly newer. A copy older than its
        // file is dropped without a question, as copyOlderThanItsFileGoesWithoutAQuestion shows.
        setModified(page, QDateTime::currentDateTime().addSecs(-60));
        const QString orphan = leaveOrphan(page, QStringLiteral("<HTML>\r\nunsaved\r\n</HTML>\r\n"));
        QVERIFY(QFile::exists(orphan));

        MainWindowFixture f;
        // The scripted answer must be set before the offer, which asks its question within the
        // call.
        f.platform.answerMessage(answer);
        f.main.offerUnsavedWork();
        QCOMPARE(f.platform.messages.size(), 1);
        const ScriptedPlatform::Message asked = f.platform.messages.first();
        QCOMPARE(asked.title, QStringLiteral("Kelvra"));
        QCOMPARE(asked.buttons(), int(vbYesNoCancel));
        QCOMPARE(asked.icon(), int(vbQuestion));
        QVERIFY2(asked.text.startsWith(QStringLiteral("Kelvra stopped before the changes to [")
                                       + page + QStringLiteral("] were saved.")),
                 qPrintable(asked.text));
        QVERIFY(asked.text.contains(QLatin1Char('\n') + orphan + QLatin1Char('\n')));

        // Both Yes and No use the orphan up; only Cancel leaves it for another start.
        QCOMPARE(QFile::exists(orphan), orphanKept);
        if (restored) {
            QCOMPARE(f.main.documentName(), page);
            QCOMPARE(f.main.documentText(), QStringLiteral("<HTML>\r\nunsaved\r\n</HTML>\r\n"));
            // The restored text is still not in the page's file, so the document has to count as
            // changed.
            QCOMPARE(f.main.docModified(), True);
            // This program keeps it now.
            QVERIFY(QFile::exists(f.main.document().recovery().copyPath()));
        } else {
            // No and Cancel look the same in the window: a new, unchanged document. They differ
            // only in what becomes of the orphan.
            QCOMPARE(f.main.documentName(), MainWindowDocument::NewDocumentName);
            QCOMPARE(f.main.docModified(), False);
        }
    }

    void copyOlderThanItsFileGoesWithoutAQuestion()
    {
        QTemporaryDir pages;
        const QString page = pages.filePath(QStringLiteral("saved-later.htm"));
        const QString orphan = leaveOrphan(page, QStringLiteral("old text"));
        writeFile(page, "<HTML></HTML>");
        // A minute ahead makes the file newer than the copy beyond doubt, however close together
        // the two were written.
        setModified(page, QDateTime::currentDateTime().addSecs(60));

        MainWindowFixture f;
        f.main.offerUnsavedWork();
        // No answer was scripted, since the copy must go without asking.
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(!QFile::exists(orphan));
    }

    void cutSaveIsOfferedAtTheNextStart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("putBack");
        QTest::addColumn<bool>("backupKept");
        QTest::newRow("Yes puts the old content back") << int(vbYes) << true << false;
        QTest::newRow("No keeps the file as it is") << int(vbNo) << false << false;
        QTest::newRow("Cancel keeps both for later") << int(vbCancel) << false << true;
    }

    void cutSaveIsOfferedAtTheNextStart()
    {
        QFETCH(int, answer);
        QFETCH(bool, putBack);
        QFETCH(bool, backupKept);
        QTemporaryDir pages;
        const QString page = pages.filePath(QStringLiteral("linked.htm"));
        const QByteArray old = lines(2000, 'o');
        writeFile(page, old);
        // The second name makes the save rewrite the file in place, since replacing it would
        // separate the two names.
        QVERIFY(::link(QFile::encodeName(page).constData(),
                       QFile::encodeName(pages.filePath(QStringLiteral("other.htm"))).constData())
                == 0);

        // A Kelvra stopped in the middle of rewriting the page in place.
        const QString newBytes = pages.filePath(QStringLiteral("new.bin"));
        writeFile(newBytes, lines(4000, 'N'));
        QProcess child;
        // The limit is 96000 + 1000 = 97000 bytes. A file with the old content still fits below
        // it, while the 192000 new bytes do not, so the stop falls within the rewriting of the
        // page.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-cut-short"), page,
                     QString::number(old.size() + 1000), newBytes});
        QVERIFY(child.waitForFinished(30000));
        // CrashExit means that a signal ended the child, so the save neither succeeded nor
        // returned an error.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray torn = [&page] {
            QFile file(page);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Shows that the rewriting had begun. If the page still had its old content, putting it
        // back and leaving it alone would look the same below.
        QVERIFY(torn != old);

        MainWindowFixture f;
        f.platform.answerMessage(answer);
        f.main.offerUnsavedWork();
        QCOMPARE(f.platform.messages.size(), 1);
        const ScriptedPlatform::Message asked = f.platform.messages.first();
        QVERIFY2(asked.text.startsWith(QStringLiteral("Kelvra stopped while it saved [") + page
                                       + QStringLiteral("], and the file may be damaged. Its "
                                                        "content from before the save is kept in\n")),
                 qPrintable(asked.text));
        QVERIFY(asked.text.endsWith(QStringLiteral(
                "\n\nDo you want to put it back? No keeps the file as it is and removes the kept "
                "content; Cancel keeps both for the next start.")));
        QCOMPARE(asked.buttons(), int(vbYesNoCancel));
        QCOMPARE(asked.icon(), int(vbExclamation));
        // Section 1 is the second line of the message: the first ends with "kept in", and the path
        // of the kept content stands alone on the next.
        const QString backup = asked.text.section(QLatin1Char('\n'), 1, 1);
        QCOMPARE(QFile::exists(backup), backupKept);

        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), putBack ? old : torn);
        // Both names must still lead to one file. Had the old content been put back as a new file
        // under the page's name, the other name would have kept the torn one.
        QCOMPARE(QFileInfo(page).size(), QFileInfo(pages.filePath(QStringLiteral("other.htm"))).size());
        // The next start asks again only what was kept for it.
        MainWindowFixture next;
        // Cancel changes nothing on disk, and the answer goes unused in the rows where nothing was
        // kept.
        next.platform.answerMessage(vbCancel);
        next.main.offerUnsavedWork();
        QCOMPARE(next.platform.messages.size(), backupKept ? 1 : 0);
    }

    void killedKelvraLeavesItsText()
    {
        QTemporaryDir pages;
        const QString page = pages.filePath(QStringLiteral("killed.htm"));
        writeFile(page, "<HTML>\n</HTML>\n");
        setModified(page, QDateTime::currentDateTime().addSecs(-60));

        QProcess child;
        // Passes the child's error output through to the test's own, while standard output stays
        // readable here for the "kept" line.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--type-and-wait"), page});
        QVERIFY(child.waitForStarted());
        // Longer than the 10 seconds the child gives its copy, so a child that finds none has
        // ended before this wait runs out.
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine(), QByteArray("kept\n"));
        ::kill(pid_t(child.processId()), SIGKILL);
        // SIGKILL cannot be caught, so no destructor in the child tidies its copy away. The child
        // must be gone before the next window looks, because the copy of a living program is no
        // orphan.
        QVERIFY(child.waitForFinished());

        MainWindowFixture f;
        f.platform.answerMessage(vbYes);
        f.main.offerUnsavedWork();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.main.documentName(), page);
        QCOMPARE(f.main.documentText(), QStringLiteral("typed <HTML>\n</HTML>\n"));
        QCOMPARE(f.main.docModified(), True);
        // Only this program's own copy is left.
        QCOMPARE(copiesInStateFolder().size(), 1);
    }
};

// Written out instead of QTEST_MAIN because the executable has three roles: the test run and the
// two children, chosen by the switch together with the number of arguments.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--type-and-wait") == 0)
        return typeAndWaitForTheEnd(QString::fromLocal8Bit(argv[2]));
    // The five arguments are the program, the switch, the document, the limit in decimal and a
    // file with the new bytes.
    if (argc == 5 && qstrcmp(argv[1], "--save-cut-short") == 0) {
        QFile bytes(QString::fromLocal8Bit(argv[4]));
        bytes.open(QIODevice::ReadOnly);
        return saveCutShort(QString::fromLocal8Bit(argv[2]), rlim_t(std::atoll(argv[3])),
                            bytes.readAll());
    }
    // The tests empty the state folder: never the user's own. The child takes this one.
    QTemporaryDir state;
    // Set before the first test asks for the state folder. Child processes inherit the
    // environment, so what they leave is found by the windows here.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    tst_UnsavedWork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unsavedwork.moc"
