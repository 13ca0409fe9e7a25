// The main window's document: its four states, New, Open, Save, Save As, the prompt for
// unsaved changes, closing and the end of the desktop session, failed saves, where the
// file dialogs open, the window-wide shortcuts, the HTML skeleton and the file formats
// kept.

#include "document/documentpane.h"
#include "document/frmimmain.h"
#include "document/frmmapoptions.h"
#include "document/mainwindowdocument.h"
#include "editor/frmimagemap.h"
#include "editor/frmjsoptions.h"
#include "formats/documentfile.h"
#include "links/frmimlink.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "shell/frmsplash.h"
#include "support/figuretables.h"
#include "support/filesizelimit.h"
#include "support/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <unistd.h>

using namespace Toolkit;

namespace {

const QString Title = QStringLiteral("Kelvra");
// The name of a document that has no file yet. The window reports it through documentName() and in
// status panel 3, and the prompt for unsaved changes quotes it between its brackets.
const QString NewName = QStringLiteral("New Document");

// Builds the wording that the prompt must match to the character. The break in it is LF followed
// by CR, the reverse of the CR LF used in the documents, so the order of the two matters to the
// comparison.
QString promptText(const QString &name)
{
    return QStringLiteral("The text in [") + name + QStringLiteral("] has changed.\n\r")
            + QStringLiteral("Do you want to save the changes?");
}

// Reads without QIODevice::Text, so CR LF and lone CR or LF come back exactly as stored. A file
// that cannot be opened gives "<missing>" and not an empty array, so it cannot be mistaken for an
// empty file in a comparison.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Replaces whatever the file held, as WriteOnly truncates it, and writes the line ends
// untranslated. The result is false both when the file cannot be opened and when fewer bytes are
// taken than were given, so callers wrap it in QVERIFY.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Looks at the effective user, as that is the one the kernel checks file permissions against. Rows
// that depend on a read-only file or folder are skipped when this is true.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// One main window over a fresh program folder, answered by a scripted platform.
struct Fixture
{
    // The order of the members matters: folder and window are constructed from map, so map has to
    // come first. Destruction runs the other way, so the window is gone before the platform, the
    // folder and the map are.
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    frmIMmain window {map};

    QPlainTextEdit *pane() const { return window.ui.MapsText1; }
    QString text() const { return window.documentText(); }
    QString name() const { return window.documentName(); }
    // docModified() is compared with the Toolkit constant True and turned into a plain bool here,
    // so the tests can use QVERIFY directly.
    bool modified() const { return window.docModified() == True; }
    // Types into the pane as the keyboard does, a line break being the Return key.
    void type(const QString &typed)
    {
        // A character other than LF is sent as the text of an event without a key code, so
        // characters that no Qt::Key stands for, such as the euro sign or an arrow, can be typed
        // too. Line breaks must be given as a bare LF; a CR in the string would be sent as a
        // character of its own.
        for (const QChar ch : typed) {
            if (ch == QLatin1Char('\n'))
                QTest::keyClick(pane(), Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, pane(), Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        }
    }
    QString file(const QString &name) const { return folder.file(name); }

    // Opens a file through File > Open; the document is then saved, clean.
    void open(const QString &path)
    {
        // The answer is queued before the call because the dialog runs inside OpenDocument(). When
        // the document is modified, the prompt comes ahead of the dialog, so the caller must have
        // queued an answer for that as well.
        platform.answerFile(path);
        window.document().OpenDocument();
    }
};

enum class Operation { New, Open, Close, EndSession };

} // namespace

// Lets the enum travel through a column of the test table, which stores its values as QVariant.
// The macro specialises a template of Qt's global namespace, so it has to stand after the
// anonymous namespace is closed.
Q_DECLARE_METATYPE(Operation)

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The pane's own Copy and Cut (its context menu's) take the document's text out of a
    // long line: the breaks between its segments are no characters of it.
    void copyAndCutAcrossASegmentBreak()
    {
        Fixture f;
        DocumentPane pane = f.window.pane();
        // One line of nine times SegmentLength characters without a line break, long enough for
        // the pane to split it into several blocks, so that block 1 below exists.
        const QString text = QStringLiteral("ab ").repeated(3 * DocumentPane::SegmentLength);
        pane.setText(text);
        QTextDocument *document = f.pane()->document();
        // Block 1 starts right behind the first segment break. Its position counts that break,
        // while positions in the document's text do not, so it is converted before it is used as
        // an index into text.
        const int cut = DocumentPane::fromPanePosition(document,
                                                       document->findBlockByNumber(1).position());
        // Ten characters on either side of the break: had the break been copied along, the
        // clipboard would differ from the plain 20 characters of text.mid().
        pane.select(cut - 10, 20);
        f.pane()->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(cut - 10, 20));
        f.pane()->cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(cut - 10, 20));
        // remove() works in place, so it is applied to a copy and text stays whole. The comparison
        // also shows that cutting across the break joins the two segments without leaving a trace
        // of it.
        QCOMPARE(pane.text(), QString(text).remove(cut - 10, 20));
    }

    void startsAsANewCleanDocument()
    {
        Fixture f;
        QCOMPARE(f.name(), NewName);
        QVERIFY(!f.modified());
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.window.statusPanel(3)->text(), NewName);
        QCOMPARE(f.map.closeProceed(), False);
        // The current directory is reported with symbolic links resolved, and a temporary folder
        // may lie behind one, so the expected path is resolved in the same way.
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
        QVERIFY(f.platform.messages.isEmpty());
        // The caption is given by the start-up sequence when the splash closes.
        QCOMPARE(f.window.windowTitle(), QString());
    }

    void textChangesMakeTheDocumentModifiedFormatChangesDoNot()
    {
        Fixture f;
        const QString path = f.file(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, "<P>abc</P>\r\n<P>def</P>\r\n"));
        f.open(path);
        QVERIFY(!f.modified());

        // Bold over a selection changes no character.
        QTextCursor cursor(f.pane()->document());
        cursor.setPosition(1);
        // Cursor positions count a line break as one: the first line takes 0 to 9, its break is 10
        // and the second line starts at 11. The range from 1 to 15 therefore runs over the break
        // and ends behind the "d" of "def".
        cursor.setPosition(15, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
        QVERIFY(!f.modified());

        // A replacement of the same length does.
        cursor.setPosition(4);
        // Position 4 is the "b" of "abc", behind the four characters "<P>a". The text stays
        // equally long when it becomes "X", so a check by length alone would miss the change.
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("X"));
        QVERIFY(f.modified());
        QCOMPARE(f.name(), path);

        // Saved, the document is clean again and the next format change still is none.
        f.window.document().SaveDocument();
        QVERIFY(!f.modified());
        QCOMPARE(readBytes(path), QByteArray("<P>aXc</P>\r\n<P>def</P>\r\n"));
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(bold);
        QVERIFY(!f.modified());
        // The character goes in at the pane's own text cursor. The whole-document selection made
        // above belongs to the separate object cursor, so typing does not replace it.
        f.type(QStringLiteral("z"));
        QVERIFY(f.modified());
    }

    void newOnACleanDocumentAsksNothing()
    {
        Fixture f;
        const QString path = f.file(QStringLiteral("a.htm"));
        QVERIFY(writeBytes(path, "text"));
        f.open(path);
        f.window.document().NewDocument();
        // Neither Open nor New asked anything, since the document was clean before both of them.
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.name(), NewName);
        QVERIFY(!f.modified());
    }

    void promptInNewOpenAndClosing_data()
    {
        // The four operations share one set of outcomes: No drops the text and goes on, Cancel
        // keeps it and stops, Yes writes the file and goes on, and Yes with the Save dialog
        // cancelled ends like Cancel, with nothing written and the text still there.
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("answer");
        // Matters only in the rows that answer Yes, as the other answers bring no Save dialog.
        QTest::addColumn<bool>("saveDialogCancelled");
        // Kept text is also expected to be still modified, so that the next operation would ask
        // again.
        QTest::addColumn<bool>("textKept");
        QTest::addColumn<bool>("fileWritten");
        QTest::addColumn<bool>("goesOn"); // Open shows its dialog, closing closes

        QTest::newRow("New, No") << Operation::New << vbNo << false << false << false << true;
        QTest::newRow("New, Cancel")
                << Operation::New << vbCancel << false << true << false << false;
        QTest::newRow("New, Yes") << Operation::New << vbYes << false << false << true << true;
        QTest::newRow("New, Yes, dialog cancelled")
                << Operation::New << vbYes << true << true << false << false;
        QTest::newRow("Open, No") << Operation::Open << vbNo << false << false << false << true;
        QTest::newRow("Open, Cancel")
                << Operation::Open << vbCancel << false << true << false << false;
        QTest::newRow("Open, Yes") << Operation::Open << vbYes << false << false << true << true;
        QTest::newRow("Open, Yes, dialog cancelled")
                << Operation::Open << vbYes << true << true << false << false;
        QTest::newRow("closing, No") << Operation::Close << vbNo << false << false << false << true;
        QTest::newRow("closing, Cancel")
                << Operation::Close << vbCancel << false << true << false << false;
        QTest::newRow("closing, Yes")
                << Operation::Close << vbYes << false << false << true << true;
        QTest::newRow("closing, Yes, dialog cancelled")
                << Operation::Close << vbYes << true << true << false << false;
        // The session manager's request before the desktop session ends; going on is letting
        // the session end.
        QTest::newRow("session end, No")
                << Operation::EndSession << vbNo << false << false << false << true;
        QTest::newRow("session end, Cancel")
                << Operation::EndSession << vbCancel << false << true << false << false;
        QTest::newRow("session end, Yes")
                << Operation::EndSession << vbYes << false << false << true << true;
        QTest::newRow("session end, Yes, dialog cancelled")
                << Operation::EndSession << vbYes << true << true << false << false;
    }
    void promptInNewOpenAndClosing()
    {
        QFETCH(Operation, operation);
        QFETCH(int, answer);
        QFETCH(bool, saveDialogCancelled);
        QFETCH(bool, textKept);
        QFETCH(bool, fileWritten);
        QFETCH(bool, goesOn);

        Fixture f;
        // Shown because the closing and session rows check isVisible() afterwards, which would be
        // false from the start for a window that was not shown.
        f.window.show();
        f.type(QStringLiteral("<B>hello</B>"));
        QVERIFY(f.modified());
        const QString target = f.file(QStringLiteral("saved.htm"));

        // The answers are queued in the order the questions come: first the prompt, then the Save
        // dialog after Yes, and last the Open dialog. In a row where the operation stops early,
        // the answer for the Open dialog is simply left over.
        f.platform.answerMessage(answer);
        if (answer == vbYes) {
            if (saveDialogCancelled)
                f.platform.cancelFile();
            else
                f.platform.answerFile(target);
        }
        if (operation == Operation::Open)
            f.platform.cancelFile(); // the Open dialog, if it comes

        bool closed = false;
        switch (operation) {
        case Operation::New:
            f.window.document().NewDocument();
            break;
        case Operation::Open:
            f.window.document().OpenDocument();
            break;
        case Operation::Close:
            // QWidget::close() returns false when the close event is refused, which is how Cancel
            // at the prompt shows here.
            closed = f.window.close();
            break;
        case Operation::EndSession:
            // Calls what stands behind the session manager's request directly. It asks and reports
            // whether to go on, but leaves the window open, unlike close().
            closed = f.window.document().maybeSave();
            break;
        }

        // A failing QCOMPARE returns from the test function, so constFirst() below does not meet
        // an empty list.
        QCOMPARE(f.platform.messages.size(), 1);
        const ScriptedPlatform::Message prompt = f.platform.messages.constFirst();
        QCOMPARE(prompt.text, promptText(NewName));
        QCOMPARE(prompt.buttons(), vbYesNoCancel);
        QCOMPARE(prompt.icon(), vbExclamation);
        QCOMPARE(prompt.title, Title);

        if (answer == vbYes) {
            // The Save dialog comes ahead of the Open dialog, so it is the first one recorded in
            // the Open rows as well. A document without a file is offered the name "newmap.htm".
            const ScriptedPlatform::FileDialog &save = f.platform.fileDialogs.constFirst();
            QVERIFY(save.save);
            QCOMPARE(save.request.initialName, QStringLiteral("newmap.htm"));
            QCOMPARE(save.request.defaultExtension, QStringLiteral("htm"));
            QVERIFY(save.request.overwritePrompt);
        }
        // Checked for the other answers too: No and Cancel must not create the file.
        QCOMPARE(QFile::exists(target), fileWritten);
        if (fileWritten)
            QCOMPARE(readBytes(target), QByteArray("<B>hello</B>"));

        if (textKept) {
            QCOMPARE(f.text(), QStringLiteral("<B>hello</B>"));
            QVERIFY(f.modified());
        } else {
            // Going on empties the document before the operation proper. The Open rows cancel
            // their dialog and the session end does nothing further, yet the text is gone there as
            // well.
            QCOMPARE(f.text(), QString());
            QVERIFY(!f.modified());
        }
        // After a prompt the document is a new one, even when it was saved.
        QCOMPARE(f.name(), NewName);

        // Searches the whole list for a dialog that is not a Save one, as in the "Open, Yes" rows
        // a Save dialog is recorded too.
        const bool openDialogShown = std::any_of(
                f.platform.fileDialogs.cbegin(), f.platform.fileDialogs.cend(),
                [](const ScriptedPlatform::FileDialog &dialog) { return !dialog.save; });
        if (operation == Operation::Open)
            QCOMPARE(openDialogShown, goesOn);
        if (operation == Operation::Close) {
            QCOMPARE(closed, goesOn);
            QCOMPARE(f.window.isVisible(), !goesOn);
        }
        if (operation == Operation::EndSession) {
            QCOMPARE(closed, goesOn);
            QVERIFY(f.window.isVisible()); // the session, not the question, ends Kelvra
        }
        QCOMPARE(f.platform.unscriptedAnswers, 0);
    }

    void openReadsTheFileAndLeavesTheDocumentClean()
    {
        Fixture f;
        const QString path = f.file(QStringLiteral("page.html"));
        QVERIFY(writeBytes(path, "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n"));
        f.open(path);

        const ScriptedPlatform::FileDialog &dialog = f.platform.fileDialogs.constFirst();
        QVERIFY(!dialog.save);
        QVERIFY(dialog.request.fileMustExist);
        QCOMPARE(dialog.request.initialName, QString());
        QCOMPARE(dialog.request.defaultExtension, QStringLiteral("htm"));
        // Labels and patterns alternate, parted by bars, and a semicolon joins two patterns under
        // one label. The five pairs are compared as a single string, so their order counts as
        // well.
        QCOMPARE(dialog.request.filter,
                 QStringLiteral("HTML Documents(*.html;*.htm)|*.html;*.htm|HTML(*.html)|*.html|"
                                "HTM(*.htm)|*.htm|Text Files(*.txt)|*.txt|All Files(*.*)|*.*"));
        // documentText() writes the line breaks as CR LF, although a QTextDocument holds lines as
        // separate blocks without those characters.
        QCOMPARE(f.text(), QStringLiteral("<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n"));
        QCOMPARE(f.name(), path);
        QCOMPARE(f.window.statusPanel(3)->text(), path);
        QCOMPARE(f.window.document().openedFileName(), path);
        QVERIFY(!f.modified());
        QVERIFY(f.platform.messages.isEmpty());
        // Undo cannot take the loaded text back out.
        QVERIFY(!f.pane()->document()->isUndoAvailable());
    }

    void openCancelledOrFailingChangesNothing()
    {
        Fixture f;
        f.type(QStringLiteral("draft"));
        const QString path = f.file(QStringLiteral("draft.htm"));
        f.platform.answerFile(path);
        // The first Save asks for a name and gives the document a file. The "!" typed after it
        // then makes a document that is both named and modified, the state the prompt is tested
        // in.
        f.window.document().SaveDocument();
        f.type(QStringLiteral("!"));

        // A saved, modified document: the prompt offers its own name; Cancel stops Open.
        f.platform.answerMessage(vbCancel);
        f.window.document().OpenDocument();
        QCOMPARE(f.platform.lastMessage().text, promptText(path));
        // The one dialog recorded is the Save dialog from before: Cancel stopped Open ahead of its
        // own dialog.
        QCOMPARE(f.platform.fileDialogs.size(), 1);

        // Saving makes the document clean, so the two calls of OpenDocument() below go straight to
        // their dialogs without a prompt.
        f.window.document().SaveDocument();
        QCOMPARE(f.platform.fileDialogs.size(), 1); // no dialog for a named document
        QVERIFY(!f.modified());

        f.platform.cancelFile();
        f.window.document().OpenDocument();
        QCOMPARE(f.text(), QStringLiteral("draft!"));
        QCOMPARE(f.name(), path);

        const QString missing = f.file(QStringLiteral("gone.htm"));
        // The script returns the path although the request asks for an existing file, so the
        // failure arises when the document is read and not in the dialog.
        f.platform.answerFile(missing);
        f.window.document().OpenDocument();
        const ScriptedPlatform::Message failure = f.platform.lastMessage();
        QCOMPARE(failure.text, QStringLiteral("Can't open file: ") + missing);
        QCOMPARE(failure.buttons(), vbOKOnly);
        // A failed Open is reported with the information icon, while the failed saves further down
        // expect the exclamation mark.
        QCOMPARE(failure.icon(), vbInformation);
        QCOMPARE(failure.title, Title);
        QCOMPARE(f.text(), QStringLiteral("draft!"));
        QCOMPARE(f.name(), path);
        QVERIFY(!f.modified());
    }

    // A document over Kelvra's limit is refused before it is read, saying why.
    void documentTooBigIsRefused()
    {
        Fixture f;
        const QString huge = f.file(QStringLiteral("huge.htm"));
        {
            // The inner block closes the file before openFile() gets to it.
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 512 << 20 is 536,870,912 bytes, twice the 256 MB limit, and appears in the message
            // as 512 MB, so a megabyte is 1024 times 1024 bytes there. The cast makes the shift a
            // 64-bit one, as file sizes are.
            QVERIFY(file.resize(qint64(512) << 20)); // sparse: no disk is used
        }
        // openFile() takes the path directly, so no file dialog needs an answer here.
        f.window.document().openFile(huge);
        const ScriptedPlatform::Message failure = f.platform.lastMessage();
        QCOMPARE(failure.text, QStringLiteral("Can't open file: ") + huge
                         + QStringLiteral("\n\nThe file is 512 MB; Kelvra opens documents of up "
                                          "to 256 MB."));
        QCOMPARE(failure.buttons(), vbOKOnly);
        QCOMPARE(failure.icon(), vbInformation);
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.name(), NewName);
    }

    void openAfterNoLeavesAnEmptyNewDocumentWhenCancelled()
    {
        Fixture f;
        f.type(QStringLiteral("scratch"));
        // The prompt is answered before the dialog appears, so No has already dropped the text
        // when the dialog is cancelled. Contrast a clean document, which keeps its text and name
        // through a cancelled Open.
        f.platform.answerMessage(vbNo);
        f.platform.cancelFile();
        f.window.document().OpenDocument();
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.name(), NewName);
        QVERIFY(!f.modified());
    }

    void saveAndSaveAsFollowTheName()
    {
        Fixture f;
        f.type(QStringLiteral("one"));
        const QString first = f.file(QStringLiteral("first.htm"));
        f.platform.answerFile(first);
        f.window.document().SaveDocument();
        const ScriptedPlatform::FileDialog &dialog = f.platform.fileDialogs.constFirst();
        QVERIFY(dialog.save);
        QCOMPARE(dialog.request.initialName, QStringLiteral("newmap.htm"));
        // The Save dialog is told to ask before an existing file is replaced, and is not told that
        // the file must exist, since a new name is the usual case.
        QVERIFY(dialog.request.overwritePrompt);
        QVERIFY(!dialog.request.fileMustExist);
        QCOMPARE(f.name(), first);
        QVERIFY(!f.modified());
        QCOMPARE(readBytes(first), QByteArray("one"));

        // Save As proposes the document's name and makes the new file its name.
        f.type(QStringLiteral(" two"));
        const QString second = f.file(QStringLiteral("second.htm"));
        f.platform.answerFile(second);
        f.window.document().saveAs();
        // The second dialog recorded is that of Save As, and the name proposed is the full path of
        // the current file.
        QCOMPARE(f.platform.fileDialogs.at(1).request.initialName, first);
        QCOMPARE(f.name(), second);
        QCOMPARE(readBytes(second), QByteArray("one two"));

        // Save then writes to the new name, without a dialog.
        f.type(QStringLiteral(" three"));
        f.window.document().SaveDocument();
        // Still the two dialogs from before, so this Save wrote to the second file without asking.
        // The first file keeps the text it had before Save As.
        QCOMPARE(f.platform.fileDialogs.size(), 2);
        QCOMPARE(readBytes(second), QByteArray("one two three"));
        QCOMPARE(readBytes(first), QByteArray("one"));

        // A cancelled Save As changes nothing.
        f.type(QStringLiteral("!"));
        f.platform.cancelFile();
        f.window.document().saveAs();
        QCOMPARE(f.name(), second);
        QVERIFY(f.modified());
        QCOMPARE(f.platform.fileDialogs.last().request.initialName, second);
    }

    // Open, Save and Save As open in the document's folder, else in the one last used in
    // this run, else at home; never in the program folder, which stays the current one.
    void fileDialogsStartWhereTheUserWorks()
    {
        Fixture f;
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME");
        // On Unix, QDir::homePath() follows this variable, so an empty temporary folder stands in
        // for the user's home during the test.
        qputenv("HOME", QFile::encodeName(home.path()));
        // A scope guard runs even when a failing QCOMPARE returns early, so later tests do not
        // inherit the changed home folder.
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
        f.map.enterProgramFolder();
        const QString program = QDir::currentPath();
        // Evaluated anew at each call, so it tells the start folder of the latest dialog at that
        // moment.
        const auto startedIn = [&f] {
            return f.platform.fileDialogs.constLast().startFolder;
        };

        f.type(QStringLiteral("first page"));
        // The cancelled Save shows its dialog at home, as there is neither a document folder nor
        // one used earlier. Being cancelled, it must not count as a use of a folder either, which
        // the next Open confirms.
        f.platform.cancelFile();
        f.window.document().SaveDocument();
        QCOMPARE(startedIn(), home.path());

        QTemporaryDir site;
        const QString page = site.filePath(QStringLiteral("index.htm"));
        QVERIFY(writeBytes(page, "<HTML></HTML>"));
        // The text typed above is still unsaved, so open() meets the prompt first. Its answer has
        // to be queued before open() queues the file.
        f.platform.answerMessage(vbNo);
        f.open(page);
        // The dialog that picked the page still started at home, since its start folder was
        // settled before a file was chosen. The next dialog starts beside that page.
        QCOMPARE(startedIn(), home.path());
        f.platform.cancelFile();
        f.window.document().OpenDocument();
        QCOMPARE(startedIn(), site.path());
        f.platform.cancelFile();
        f.window.document().saveAs();
        QCOMPARE(startedIn(), site.path());

        // A new document: the folder last used.
        f.window.document().NewDocument();
        f.platform.cancelFile();
        f.window.document().OpenDocument();
        QCOMPARE(startedIn(), site.path());
        // Picking files elsewhere has not moved the process's current directory, which is still
        // the program folder.
        QCOMPARE(QDir::currentPath(), program);
    }

    // The menu shortcuts belong to the whole window: a text control with the focus does
    // not keep one for itself (under X11 the URL box would take Ctrl+E to its line end).
    void menuShortcutsWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("item");
        // Each shortcut is tried once from the URL box and once from the document pane, 14 rows in
        // all, named for example "txtCTags Ctrl+N".
        for (const char *focus : {"txtCTags", "MapsText1"}) {
            const auto row = [focus](const char *name, QKeyCombination key, const char *item) {
                QTest::addRow("%s %s", focus, name)
                        << QString::fromLatin1(focus) << key << QString::fromLatin1(item);
            };
            row("Ctrl+N", Qt::CTRL | Qt::Key_N, "mnuNew");
            row("Ctrl+O", Qt::CTRL | Qt::Key_O, "mnuOpen");
            row("Ctrl+S", Qt::CTRL | Qt::Key_S, "mnuSave");
            row("Ctrl+E", Qt::CTRL | Qt::Key_E, "mnuExit");
            row("Ctrl+P", Qt::CTRL | Qt::Key_P, "mnuPreferences");
            row("Ctrl+D", Qt::CTRL | Qt::Key_D, "mnuPreview");
            row("F1", QKeyCombination(Qt::Key_F1), "mnuContents");
        }
    }
    void menuShortcutsWhateverHasTheFocus()
    {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, key);
        QFETCH(QString, item);
        Fixture f;
        f.window.show();
        f.window.activateWindow();
        // Keyboard focus and window shortcuts depend on the window being active, and activation
        // comes from the window system with a delay, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto *url = f.window.ui.txtCTags;
        // A control on a hidden tab page cannot take the focus, so the page that holds it is
        // brought to the front first.
        f.window.ui.SSTab1->setCurrentIndex(focus == QStringLiteral("txtCTags") ? 1 : 0);
        url->setText(QStringLiteral("http://kelvra.example/"));
        // A caret in the middle, behind "http", makes both kinds of interference visible: a jump
        // to the line end changes the position, and a deleted character changes the text.
        url->setCursorPosition(4);
        auto *focused = f.window.findChild<QWidget *>(focus);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);

        // The spy must exist before the key is pressed. A count of exactly one also rules out a
        // shortcut that fires twice.
        QSignalSpy triggered(f.window.findChild<QAction *>(item), &QAction::triggered);
        QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(url->text(), QStringLiteral("http://kelvra.example/"));
        QCOMPARE(url->cursorPosition(), 4);
        QCOMPARE(f.text(), QString());
        // The Exit row closes the window without a prompt, because the document is still new and
        // clean.
        QCOMPARE(f.window.isVisible(), item != QStringLiteral("mnuExit"));
        // The Preferences row leaves its window open behind the test, so it is deleted here.
        // Deleting a null pointer does nothing, so a row without such a window needs no special
        // case.
        delete frmMapOptions::openInstance();
    }

    void failedSaveKeepsTextAndStopsTheOperation_data()
    {
        QTest::addColumn<QString>("operation");
        // else: the folder is a regular file. A writable file in a read-only folder is
        // written in place, so the file is read-only too.
        QTest::addColumn<bool>("readOnlyFolder");

        QTest::newRow("Save, read-only folder and file") << QStringLiteral("save") << true;
        QTest::newRow("Save As, folder is a file") << QStringLiteral("saveAs") << false;
        QTest::newRow("prompt in New, read-only folder and file") << QStringLiteral("new") << true;
        QTest::newRow("prompt in New, folder is a file") << QStringLiteral("new") << false;
        QTest::newRow("prompt in Open, folder is a file") << QStringLiteral("open") << false;
        QTest::newRow("prompt in closing, read-only folder and file")
                << QStringLiteral("close") << true;
        QTest::newRow("prompt in closing, folder is a file") << QStringLiteral("close") << false;
    }
    void failedSaveKeepsTextAndStopsTheOperation()
    {
        QFETCH(QString, operation);
        QFETCH(bool, readOnlyFolder);
        if (readOnlyFolder && runningAsRoot())
            QSKIP("Permissions do not stop root from writing");

        Fixture f;
        f.window.show();
        const QString folder = f.file(QStringLiteral("locked"));
        QString path;
        QByteArray oldBytes;
        // The file is opened while it can still be reached normally and locked afterwards, so the
        // document has this path as its name and Save goes there without a dialog.
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(folder));
            path = folder + QStringLiteral("/page.htm");
            oldBytes = "<P>old</P>\r\n";
            QVERIFY(writeBytes(path, oldBytes));
            f.open(path);
            QVERIFY(QFile::setPermissions(path,
                                          QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
            // Without write permission on the folder, no new file can be created beside page.htm
            // or renamed over it. The execute bits stay so that the file in it can still be read
            // for the comparison below.
            QVERIFY(QFile::setPermissions(folder,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                  | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther));
        } else {
            // A regular file stands where the path needs a folder, so nothing can be created under
            // "locked/page.htm". This holds for root too, so these rows are not skipped.
            QVERIFY(writeBytes(folder, "a regular file"));
            path = folder + QStringLiteral("/page.htm");
        }
        // Gives the owner write access back on every way out of the test, including a failed
        // check, as the temporary folder could not be cleared of its contents otherwise.
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        });
        f.type(QStringLiteral("new text"));
        // Taken from the document and not from the typed string, since in the read-only rows it
        // also holds the text loaded from the file.
        const QString typed = f.text();
        const QString nameBefore = f.name();

        // A document without a file is given the unwritable name in the Save dialog.
        const bool needsName = !readOnlyFolder;
        bool closed = false;
        if (operation == QStringLiteral("save")) {
            f.window.document().SaveDocument();
        } else if (operation == QStringLiteral("saveAs")) {
            f.platform.answerFile(path);
            f.window.document().saveAs();
        } else {
            f.platform.answerMessage(vbYes);
            // Only a document without a file brings up the Save dialog after Yes; in the read-only
            // rows the name is already known.
            if (needsName)
                f.platform.answerFile(path);
            // Gives Open something to load in case it went on after the failed save, so that the
            // check of the dialogs below would notice it. Otherwise the answer is not used.
            f.platform.answerFile(f.file(QStringLiteral("other.htm"))); // Open, if it came
            if (operation == QStringLiteral("new"))
                f.window.document().NewDocument();
            else if (operation == QStringLiteral("open"))
                f.window.document().OpenDocument();
            else
                closed = f.window.close();
        }

        const ScriptedPlatform::Message error = f.platform.lastMessage();
        // The last message must be the report of the failure and not the prompt itself. Its
        // wording is not compared, only that there is some; it is printed if the check fails.
        QVERIFY2(!error.text.isEmpty() && !error.text.startsWith(QStringLiteral("The text in")),
                 qPrintable(error.text));
        QCOMPARE(error.buttons(), vbOKOnly);
        QCOMPARE(error.icon(), vbExclamation);
        QCOMPARE(error.title, Title);

        QCOMPARE(f.text(), typed);
        QVERIFY(f.modified());
        QCOMPARE(f.name(), nameBefore);
        if (readOnlyFolder)
            QCOMPARE(readBytes(path), oldBytes);
        else
            QVERIFY(!QFile::exists(path));
        // The operation that asked stops: no Open dialog, no closing.
        QCOMPARE(f.map.closeProceed(), False);
        // In the Open rows each dialog recorded must be a Save one. std::as_const keeps the
        // range-for from detaching the shared list.
        for (const ScriptedPlatform::FileDialog &dialog : std::as_const(f.platform.fileDialogs))
            QVERIFY(dialog.save || operation != QStringLiteral("open"));
        QVERIFY(!closed);
        QVERIFY(f.window.isVisible());
    }

    void saveCutShortLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("Save") << QStringLiteral("save");
        QTest::newRow("prompt in closing") << QStringLiteral("close");
    }
    void saveCutShortLeavesTheOldFileWhole()
    {
        // The write fails half-way (as on a full disk), for root as for anyone.
        QFETCH(QString, operation);
        Fixture f;
        f.window.show();
        const QString path = f.file(QStringLiteral("page.htm"));
        const QByteArray oldBytes = "<P>old</P>\r\n";
        QVERIFY(writeBytes(path, oldBytes));
        f.open(path);
        // The text is put in at one stroke instead of key by key. With the 12 bytes of the old
        // file it comes to 4108 characters, far beyond the 64 given to FileSizeLimit below.
        f.window.pane().setSelText(QString(4096, QLatin1Char('x')));
        const QString typed = f.text();

        bool closed = false;
        {
            // The limit lives as long as this block, so just the save runs under it and the checks
            // afterwards do not.
            FileSizeLimit limit(64);
            // Without a working limit the save would succeed and the test would say nothing about
            // a write that breaks off.
            QVERIFY(limit.isActive());
            if (operation == QStringLiteral("save")) {
                f.window.document().SaveDocument();
            } else {
                f.platform.answerMessage(vbYes);
                closed = f.window.close();
            }
        }
        QCOMPARE(f.platform.lastMessage().icon(), vbExclamation);
        QCOMPARE(readBytes(path), oldBytes);
        // The pattern also matches names that merely begin with "page.htm", as a temporary file
        // written beside the document might have. Exactly one match means no half-written file was
        // left behind.
        QCOMPARE(QDir(f.folder.path()).entryList({QStringLiteral("page.htm*")}, QDir::Files).size(),
                 1);
        QCOMPARE(f.text(), typed);
        QVERIFY(f.modified());
        QVERIFY(!closed);
    }

    void closeProceedAfterOpenAndDuringClosing()
    {
        Fixture f;
        f.window.show();
        f.platform.cancelFile();
        f.window.document().OpenDocument();
        // False again after a cancelled Open, and below after a successful one, so that neither
        // leaves the windows free to close without asking.
        QCOMPARE(f.map.closeProceed(), False);

        const QString path = f.file(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, "x"));
        f.open(path);
        QCOMPARE(f.map.closeProceed(), False);

        // Closing keeps it True for the windows it closes.
        QVERIFY(f.window.close());
        QCOMPARE(f.map.closeProceed(), True);
    }

    void editorAsksAgainAfterOpenAndIsClosedWithTheMainWindow()
    {
        Fixture f;
        f.window.show();
        f.window.OpenImageMapEditor();
        // value(0) gives a default value when the history is empty, so a pointer that did not
        // change fails the comparison instead of stopping the program with an index error.
        QCOMPARE(f.platform.pointerHistory.value(0), vbHourglass);
        // A QPointer turns null when its window is deleted, so the check after closing works
        // whether the editor was hidden or destroyed.
        QPointer<frmImageMap> editor = frmImageMap::openWindow();
        QVERIFY(editor);

        // After Open has ended, closing the editor with a figure asks before it is lost.
        f.platform.cancelFile();
        f.window.document().OpenDocument();
        // The editor has something to lose only when the map holds a figure.
        fillFigures(f.map, 1);
        f.platform.answerMessage(vbNo);
        QVERIFY(!editor->close());
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("Do you want to delete your Image Map?"));
        QVERIFY(editor->isVisible());

        // Closing the main window closes the editor without asking.
        const qsizetype asked = f.platform.messages.size();
        // This time there is just a notice that the map must be deleted, with no choice offered,
        // and the figure is gone afterwards.
        QVERIFY(f.window.close());
        // Repeats the check while events are processed, so an editor that closes or is deleted a
        // little later still passes.
        QTRY_VERIFY(!editor || !editor->isVisible());
        QCOMPARE(f.platform.messages.size(), asked + 1);
        QCOMPARE(f.platform.lastMessage().text, QStringLiteral("Your Image Map must be deleted"));
        // QCOMPARE needs both sides to be of the same type, hence the cast of the zero.
        QCOMPARE(f.map.figureCount(), qint16(0));
    }

    void closingUnloadsTheOtherWindowsInOrder()
    {
        Fixture f;
        f.window.show();
        f.window.OpenImageMapEditor();
        frmImageMap *editor = frmImageMap::openWindow();
        QVERIFY(editor);
        f.window.findChild<QAction *>(QStringLiteral("mnuPreferences"))->trigger();
        auto *splash = new frmSplash(f.map);
        f.window.setSplashWindow(splash);
        // The windows stand in the order in which they are expected to be closed. The QPointers
        // turn null for windows that delete themselves on the way, and the names serve the
        // messages and the recorded order. The link and options windows have the editor as their
        // parent.
        const std::pair<QPointer<QWidget>, QString> windows[] = {
                {editor, QStringLiteral("frmImageMap")},
                {frmMapOptions::openInstance(), QStringLiteral("frmMapOptions")},
                {new frmIMLink(f.map, *editor, editor), QStringLiteral("frmIMLink")},
                {new frmJSOptions(f.map, *editor, editor), QStringLiteral("frmJSOptions")},
                {splash, QStringLiteral("frmSplash")},
        };
        // They are made visible first, since the check after closing that none is visible would
        // otherwise prove little.
        for (const auto &[window, className] : windows) {
            QVERIFY2(window, qPrintable(className));
            window->show();
        }

        // Records the order in which the windows are asked to close, by their classes.
        struct CloseOrder : QObject
        {
            // Looked up by address, so a window that is not in the table is recorded as "<unknown
            // window>" and upsets the comparison instead of going unnoticed.
            QHash<const QObject *, QString> names;
            QStringList classes;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // Close events also reach objects that are not widgets, such as QWindow, so the
                // type is checked before the cast; isWindow() leaves out child widgets. Returning
                // false below lets the event go on to its window.
                if (event->type() == QEvent::Close && watched->isWidgetType()
                    && static_cast<QWidget *>(watched)->isWindow())
                    classes << names.value(watched, QStringLiteral("<unknown window>"));
                return false;
            }
        } order;
        order.names.insert(&f.window, QStringLiteral("frmIMmain"));
        for (const auto &[window, className] : windows)
            order.names.insert(window.data(), className);
        // Installed on the application, the filter sees events for the objects of the whole GUI
        // thread before they do. It is in place just around close(), so nothing from the set-up is
        // recorded.
        qApp->installEventFilter(&order);
        QVERIFY(f.window.close());
        qApp->removeEventFilter(&order);

        // The main window is asked first and closes the others while it closes.
        QCOMPARE(order.classes,
                 QStringList({QStringLiteral("frmIMmain"), QStringLiteral("frmImageMap"),
                              QStringLiteral("frmMapOptions"), QStringLiteral("frmIMLink"),
                              QStringLiteral("frmJSOptions"), QStringLiteral("frmSplash")}));
        for (const auto &[window, className] : windows)
            QVERIFY(!window || !window->isVisible());
        // Carries out the deletions that closing has merely scheduled, so the QPointers are null
        // for windows already destroyed and the splash cannot be deleted twice on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete windows[4].first; // the splash has no owner
    }

    void customHtmlSkeletonAndCaret()
    {
        Fixture f;
        f.window.InsertHTMLSkeleton();
        QCOMPARE(f.text(),
                 QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Your Title</TITLE>\r\n"
                                "</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"));
        // Positions count CR LF as two characters: the lines up to "<BODY>" take 8, 8, 27, 9 and
        // 8, together 60. The caret thus lands on the empty line inside the body, ready for
        // typing.
        QCOMPARE(f.window.pane().selStart(), 60);
        QCOMPARE(f.window.pane().selLength(), 0);
        QCOMPARE(f.pane()->textCursor().block().text(), QString());
        QCOMPARE(f.pane()->textCursor().block().previous().text(), QStringLiteral("<BODY>"));
        QVERIFY(f.modified());

        // Over a selection it replaces it; the caret still goes to position 60 of the
        // document, here the end of the line "<BODY>".
        f.window.pane().setText(QStringLiteral("ab\r\ncd"));
        // Selects the CR LF and the "c", so "ab" stays in front and "d" behind. The skeleton
        // starts at 2 instead of 0, so "<BODY>" runs from 54 to 60 and the same caret position now
        // falls at its end.
        f.window.pane().select(2, 3);
        f.window.InsertHTMLSkeleton();
        QVERIFY(f.text().startsWith(QStringLiteral("ab<HTML>\r\n")));
        QVERIFY(f.text().endsWith(QStringLiteral("</HTML>d")));
        QCOMPARE(f.window.pane().selStart(), 60);
        QCOMPARE(f.pane()->textCursor().block().text(), QStringLiteral("<BODY>"));
        QVERIFY(f.pane()->textCursor().atBlockEnd());
    }

    void generatedTextReplacesTheSelection()
    {
        Fixture f;
        const QString path = f.file(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, "<BODY>\r\nXX\r\n</BODY>"));
        f.open(path);
        // "<BODY>" and its CR LF take positions 0 to 7, so the selection covers exactly the two
        // characters "XX".
        f.window.pane().select(8, 2);
        // Goes through the interface that frmIMmain implements, which offers the insertion without
        // the rest of the window.
        DocumentInsertTarget &target = f.window;
        target.insertGeneratedText(QStringLiteral("<MAP>\r\n</MAP>"));
        QCOMPARE(f.text(), QStringLiteral("<BODY>\r\n<MAP>\r\n</MAP>\r\n</BODY>"));
        // The inserted text is 5 + 2 + 6 = 13 characters long with its CR LF, so the caret stands
        // right behind it and nothing remains selected.
        QCOMPARE(f.window.pane().selStart(), 8 + 13);
        QCOMPARE(f.window.pane().selLength(), 0);
        QVERIFY(f.modified());
    }

    void filesAreSavedBackInTheirOwnFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("typed"); // typed at the very end, then saved
        QTest::addColumn<QByteArray>("expected"); // the file afterwards (empty: unchanged)

        // Ends in a no-break space, C2 A0. QTextDocument::toPlainText() would turn it into an
        // ordinary space, so the row also shows that it comes through unchanged.
        QTest::newRow("UTF-8") << QByteArray("<P>K\xC3\xA9lvra \xE2\x82\xAC \xC2\xA0</P>\r\n")
                               << QByteArray() << QByteArray();
        QTest::newRow("UTF-8 with BOM")
                << QByteArray("\xEF\xBB\xBF<P>\xC3\xA9</P>") << QByteArray() << QByteArray();
        // A lone E9 followed by a space is not valid UTF-8, so the file has to be read as a
        // single-byte text. 81 and 8D have no character assigned in Windows-1252 and must still
        // come back as the same bytes.
        QTest::newRow("Windows-1252")
                << QByteArray("<P>caf\xE9 \x80 \x93quoted\x94 \xA0 \x81\x8D</P>\r\n<P>\xFF</P>")
                << QByteArray() << QByteArray();
        QTest::newRow("LF line ends")
                << QByteArray("<HTML>\n<BODY>\n</BODY>\n</HTML>\n") << QByteArray() << QByteArray();
        QTest::newRow("CR line ends") << QByteArray("a\rb\r") << QByteArray() << QByteArray();
        // Four lines parted by CR LF, LF and CR: each break must keep its own form, so one line
        // end for the whole file would not do.
        QTest::newRow("mixed line ends")
                << QByteArray("a\r\nb\nc\rd") << QByteArray() << QByteArray();
        // The break is typed with the Return key and must come out as LF like the others in this
        // file, while a new document gets CR LF.
        QTest::newRow("LF kept after an edit")
                << QByteArray("<HTML>\n<BODY>\n") << QByteArray("</BODY>\n</HTML>")
                << QByteArray("<HTML>\n<BODY>\n</BODY>\n</HTML>");
        // The typed column is UTF-8 whatever the file's encoding is. The euro sign exists in
        // Windows-1252 and is written there as the single byte 80, so the file keeps its encoding.
        QTest::newRow("Windows-1252 kept after an edit")
                << QByteArray("caf\xE9\r\n") << QByteArray("\xE2\x82\xAC") // a typed euro sign
                << QByteArray("caf\xE9\r\n\x80");
        // The arrow has no place in Windows-1252, so the whole file changes to UTF-8: the old é
        // grows from the byte E9 to C3 A9, and the line end stays CR LF.
        QTest::newRow("UTF-8 when a character does not fit")
                << QByteArray("caf\xE9\r\n") << QByteArray("\xE2\x86\x92") // an arrow
                << QByteArray("caf\xC3\xA9\r\n\xE2\x86\x92");
    }
    void filesAreSavedBackInTheirOwnFormat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, expected);

        Fixture f;
        const QString path = f.file(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, bytes));
        f.open(path);
        if (!typed.isEmpty()) {
            // The expected bytes have the typed text behind the loaded one, so the caret is moved
            // to the end first.
            f.pane()->moveCursor(QTextCursor::End);
            f.type(QString::fromUtf8(typed));
            QVERIFY(f.modified());
        }
        // A second file is written so that the bytes compared must come from this save; the
        // untouched original could not pass for the result.
        const QString copy = f.file(QStringLiteral("copy.htm"));
        f.platform.answerFile(copy);
        f.window.document().saveAs();
        QCOMPARE(readBytes(copy), expected.isEmpty() ? bytes : expected);
        QCOMPARE(f.name(), copy);
        QVERIFY(!f.modified());
    }

    void newDocumentsUseCrLf()
    {
        Fixture f;
        f.type(QStringLiteral("a"));
        QTest::keyClick(f.pane(), Qt::Key_Return);
        f.type(QStringLiteral("b"));
        const QString path = f.file(QStringLiteral("new.htm"));
        f.platform.answerFile(path);
        f.window.document().SaveDocument();
        // One press of Return gives the two bytes 0D 0A, though the document was never loaded from
        // a file that could have set the line end.
        QCOMPARE(readBytes(path), QByteArray("a\r\nb"));
        QCOMPARE(f.window.document().format().lineBreak, QStringLiteral("\r\n"));
    }
};

// Supplies main() with a QApplication, as widgets are linked in. The .moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
