// Another program's change to the open document is never written over without a
// question: a clean document is offered to be read again, one with unsaved changes asks
// at Save, a removed file is told and written again by Save.

#include "document/diskwatch.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "support/mainwindowfixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

using namespace Toolkit;

namespace {

// Gives an empty array for an empty file and also for one that cannot be opened, so the tests
// compare it with contents that are not empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file as another program would: in place, with a modification time of its own.
void otherProgramWrites(const QString &path, const QByteArray &bytes, int secondsLater = 5)
{
    // A check that fails in here returns from this function only. The test is marked as failed,
    // but the caller goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    // The file must still be open for its time to be set. A test that writes twice passes a larger
    // number the second time, so that the two writes ask for different times.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                             QFileDevice::FileModificationTime));
}

// Made anew inside each test, so files, window and recorded messages are not carried from one test
// to the next.
struct Fixture : MainWindowFixture
{
    // The base class is built first, so pages is ready when this initialiser uses it.
    QString page = pages.filePath(QStringLiteral("page.htm"));

    Fixture()
    {
        // The file is closed before it is opened as the document, so its whole text is on disk by
        // then.
        QFile file(page);
        file.open(QIODevice::WriteOnly);
        file.write("<HTML>\r\n</HTML>\r\n");
        file.close();
        main.document().openFile(page);
    }
    void type(const QString &text)
    {
        // The caret goes to the start each time, so the new text lands in front: "mine" and then
        // "more" gives "moremine" before the first tag.
        main.pane().setSelStart(0);
        QTest::keyClicks(main.ui.MapsText1, text);
    }
    // The common start of the questions about a changed file; a test adds the ending that belongs
    // to its case.
    QString changedText() const
    {
        return QStringLiteral("The file ") + page
                + QStringLiteral(" was changed by another program since Kelvra opened it.\n\n");
    }
};

} // namespace

class tst_DiskChanges : public QObject
{
    Q_OBJECT

private slots:
    void cleanDocumentIsOfferedToBeReadAgain_data()
    {
        QTest::addColumn<QByteArray>("otherBytes");
        QTest::addColumn<int>("answer");
        QTest::newRow("longer, read again") << QByteArray("<HTML>\r\nnew\r\n</HTML>\r\n") << int(vbYes);
        QTest::newRow("longer, kept") << QByteArray("<HTML>\r\nnew\r\n</HTML>\r\n") << int(vbNo);
        // Only the case of the letters differs and both texts have 17 bytes, so a comparison of
        // sizes would miss this change.
        QTest::newRow("same size, read again") << QByteArray("<html>\r\n</html>\r\n") << int(vbYes);
    }

    void cleanDocumentIsOfferedToBeReadAgain()
    {
        QFETCH(QByteArray, otherBytes);
        QFETCH(int, answer);
        Fixture f;
        otherProgramWrites(f.page, otherBytes);
        // The answer must be laid in first, because the question is asked and answered inside
        // checkDisk().
        f.platform.answerMessage(answer);
        f.main.document().checkDisk();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 f.changedText() + QStringLiteral("Do you want to read it again?"));
        QCOMPARE(f.platform.lastMessage().buttons(), int(vbYesNo));
        QCOMPARE(f.platform.lastMessage().icon(), int(vbQuestion));
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        // Yes brings in the other program's text, No keeps the text read at the start. In both
        // cases the document counts as unmodified afterwards.
        const QString expected = answer == vbYes ? QString::fromLatin1(otherBytes)
                                                 : QStringLiteral("<HTML>\r\n</HTML>\r\n");
        QCOMPARE(f.main.documentText(), expected);
        QCOMPARE(f.main.docModified(), False);

        // One change is told once; the next change is told again.
        f.main.document().checkDisk();
        // The count stays at one after No as well: a refused change is settled and is not offered
        // again until the file changes once more.
        QCOMPARE(f.platform.messages.size(), 1);
        otherProgramWrites(f.page, otherBytes + "<!-- more -->", 10);
        f.platform.answerMessage(vbNo);
        f.main.document().checkDisk();
        QCOMPARE(f.platform.messages.size(), 2);
    }

    void saveAsksBeforeWritingOverTheChange_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<bool>("modifiedAfter");
        // The same bytes as the test itself writes to the file; the two must be changed together.
        const QByteArray other = "<HTML>\r\nother\r\n</HTML>\r\n";
        const QString mine = QStringLiteral("mine<HTML>\r\n</HTML>\r\n");
        QTest::newRow("Yes saves anyway") << int(vbYes) << mine.toLatin1() << mine << false;
        QTest::newRow("No reads the file again")
                << int(vbNo) << other << QString::fromLatin1(other) << false;
        // The only row where file and text end up different, so the document has to stay modified.
        QTest::newRow("Cancel does neither") << int(vbCancel) << other << mine << true;
    }

    void saveAsksBeforeWritingOverTheChange()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, fileAfter);
        QFETCH(QString, textAfter);
        QFETCH(bool, modifiedAfter);
        Fixture f;
        f.type(QStringLiteral("mine"));
        otherProgramWrites(f.page, "<HTML>\r\nother\r\n</HTML>\r\n");
        // With unsaved changes nothing is asked until the file is to be written.
        f.main.document().checkDisk();
        // The same change would bring a question at once if the document had no unsaved text.
        QVERIFY(f.platform.messages.isEmpty());

        f.platform.answerMessage(answer);
        f.main.document().SaveDocument();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 f.changedText()
                         + QStringLiteral("Do you want to save anyway? Yes writes your text over "
                                          "the other program's changes; No reads the file again "
                                          "and drops your changes; Cancel does neither."));
        QCOMPARE(f.platform.lastMessage().buttons(), int(vbYesNoCancel));
        QCOMPARE(f.platform.lastMessage().icon(), int(vbExclamation));
        QCOMPARE(readBytes(f.page), fileAfter);
        QCOMPARE(f.main.documentText(), textAfter);
        // docModified() is compared with the toolkit's True and False, so the bool from the table
        // is turned into one of these.
        QCOMPARE(f.main.docModified(), modifiedAfter ? True : False);
    }

    void theSaveQuestionBeforeNewAsksToo()
    {
        Fixture f;
        f.type(QStringLiteral("mine"));
        otherProgramWrites(f.page, "other");
        // The two answers are used in the order they are given: Yes starts the save, and the save
        // then meets the changed file and gets Cancel.
        f.platform.answerMessage(vbYes); // save the changes?
        f.platform.answerMessage(vbCancel); // changed by another program
        f.main.document().NewDocument();
        QCOMPARE(f.platform.messages.size(), 2);
        QVERIFY(f.platform.lastMessage().text.startsWith(f.changedText()));
        QCOMPARE(readBytes(f.page), QByteArray("other"));
        // The cancelled save also stops the new document: name, unsaved state and the other
        // program's file all stay as they were.
        QCOMPARE(f.main.documentName(), f.page);
        QCOMPARE(f.main.docModified(), True);
    }

    void removedFileIsToldAndWrittenAgain()
    {
        Fixture f;
        f.type(QStringLiteral("mine"));
        QVERIFY(QFile::remove(f.page));
        // Unlike a changed file, a removed one is reported even while there are unsaved changes.
        // The box has only an OK button, and no answer is laid in for it.
        f.main.document().checkDisk();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("The file ") + f.page
                         + QStringLiteral(" was removed or renamed by another program.\n\nKelvra "
                                          "keeps the text; Save writes the file again."));
        QCOMPARE(f.platform.lastMessage().buttons(), int(vbOKOnly));
        QCOMPARE(f.platform.lastMessage().icon(), int(vbInformation));
        f.main.document().checkDisk();
        QCOMPARE(f.platform.messages.size(), 1);

        // Saving asks nothing more, since there is no text of another program to write over; the
        // file is simply created again.
        f.main.document().SaveDocument();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(readBytes(f.page), QByteArray("mine<HTML>\r\n</HTML>\r\n"));
        QCOMPARE(f.main.docModified(), False);
    }

    void kelvrasOwnSaveIsNoChange()
    {
        Fixture f;
        f.type(QStringLiteral("mine"));
        QVERIFY(f.main.document().SaveFile(f.page));
        f.type(QStringLiteral("more"));
        // The first save made the file longer than it was when opened. This second save must not
        // take that for another program's work, and the empty message list at the end proves that
        // it did not ask.
        QVERIFY(f.main.document().SaveFile(f.page));
        f.main.document().checkDisk();
        QVERIFY(!f.main.document().diskWatch().changedOnDisk());
        QVERIFY(f.platform.messages.isEmpty());
    }

    void activeWindowHearsOfTheChangeAtOnce()
    {
        Fixture f;
        f.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.main));
        // Laid in before the file is written, because from then on the question can come as soon
        // as events are handled.
        f.platform.answerMessage(vbNo);
        otherProgramWrites(f.page, "<HTML>\r\nnew\r\n</HTML>\r\n");
        // The test does not call checkDisk() itself: this line runs the event loop until the
        // message has come or the time is up.
        QTRY_COMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.lastMessage().text.startsWith(f.changedText()));
    }
};

// The tests open a window and send it key events, so they need the application object that this
// macro creates.
QTEST_MAIN(tst_DiskChanges)
#include "tst_diskchanges.moc"
