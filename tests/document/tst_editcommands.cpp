/*
 * Drives the editing commands of a shown window by menu action and by key press, and checks the
 * pane, the URL box, the clipboard and the caret afterwards. A new window is made before each test
 * and each data row, and the clipboard is given a known text, so no row depends on the one before.
 * The rows name controls and actions as strings, which are looked up among the window's children.
 * Much of the checking is about where a key goes: to a command of the window, or to the control
 * that has the focus. Signal spies on the actions tell the two apart.
 */
#include "tagharness_support.h"

#include "platform/scriptedplatform.h"

#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

// The character format of the character at a position of a pane without line breaks.
QTextCharFormat formatAt(QPlainTextEdit *edit, int position)
{
    // With the cursor behind a character, charFormat() gives that character's format, hence
    // position + 1. At the start of a block it would give the format of the character after it
    // instead.
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

class tst_EditCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TagHarness> window;

    // Finds a child by its object name; the result is null if no child has that name and type, so
    // the names in the data rows must match exactly.
    QWidget *control(const QString &name) const { return window->findChild<QWidget *>(name); }
    QAction *action(const QString &name) const { return window->findChild<QAction *>(name); }

private slots:
    void init()
    {
        window = std::make_unique<TagHarness>();
        // Focus and key presses need an active window, so a test does not go on without one.
        QVERIFY(window->showActive());
        // A text that no test copies. Finding it later shows that a command left the clipboard
        // alone.
        setClipboardText(u"stale"_s);
    }
    void cleanup() { window.reset(); }

    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << u"hello WORLD"_s << u"Hello World"_s;
        QTest::newRow("apostrophe and hyphen") << u"o'neil x-ray"_s << u"O'Neil X-Ray"_s;
        // A word starts at any letter from a to z that follows something else. The digit 3 is no
        // such letter, so the r after it becomes a capital.
        QTest::newRow("digit starts a word") << u"3rd street"_s << u"3Rd Street"_s;
        // The é does not count as a letter here: it stays small, and the l after it starts a new
        // word.
        QTest::newRow("accent is no a-to-z letter") << u"élan vital"_s << u"éLan Vital"_s;
        // The whole text is made lower case first, which turns É into é; no capital is then given
        // back to it.
        QTest::newRow("accent lowered first") << u"ÉLAN"_s << u"éLan"_s;
        QTest::newRow("line break") << u"one\r\ntwo"_s << u"One\r\nTwo"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(EditCommands::ProperCase(text), expected);
    }

    // The case commands work on the pane's selection wherever the focus is; with nothing
    // selected they change nothing.
    void caseCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        const QString text = u"say hELLO\r\nto o'neil"_s;
        // The 15 characters from 4 end at 18, so the last l, at 19, stays small and the caret goes
        // to 4 + 15 = 19.
        QTest::newRow("upper") << u"mnuUpperCase"_s << 4 << 15 << u"say HELLO\r\nTO O'NEIl"_s << 19;
        QTest::newRow("lower") << u"mnuLowerCase"_s << 0 << 9 << u"say hello\r\nto o'neil"_s << 9;
        // The text is 20 characters long with CR LF counted as two, so this selects all of it.
        QTest::newRow("proper") << u"mnuProperCase"_s << 0 << 20 << u"Say Hello\r\nTo O'Neil"_s
                                << 20;
        QTest::newRow("upper, nothing selected") << u"mnuUpperCase"_s << 4 << 0 << text << 4;
        QTest::newRow("lower, nothing selected") << u"mnuLowerCase"_s << 6 << 0 << text << 6;
        QTest::newRow("proper, nothing selected") << u"mnuProperCase"_s << 0 << 0 << text << 0;
    }

    void caseCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        // The pane object is held by value but works on the window's editor, so it shows what the
        // commands do there.
        DocumentPane pane = window->pane();
        pane.setText(u"say hELLO\r\nto o'neil"_s);
        pane.select(selStart, selLength);
        window->focus(window->txtCTags);

        // Made after the text is set, so that it counts the command's own changes and not the
        // preparation.
        QSignalSpy changes(window->MapsText1, &QPlainTextEdit::textChanged);
        action(command)->trigger();
        QCOMPARE(pane.text(), expected);
        QCOMPARE(pane.selStart(), caret);
        // A command that changed the case leaves no selection behind; the caret stands at the end
        // of what was selected.
        QCOMPARE(pane.selLength(), 0);
        // With nothing selected the text must not even be replaced by itself, which would count as
        // a change.
        QCOMPARE(changes.isEmpty(), selLength == 0);
    }

    // The Del key runs the Delete command, which works on the focused control.
    void deleteKey_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expectedPane");
        QTest::addColumn<QString>("expectedUrl");
        const QString text = u"ab\r\ncd"_s;
        const QString url = u"http://x"_s;
        QTest::newRow("pane, one character") << u"MapsText1"_s << 1 << 0 << u"a\r\ncd"_s << url;
        // The caret stands before CR LF, and one key press takes both characters.
        QTest::newRow("pane, line break") << u"MapsText1"_s << 2 << 0 << u"abcd"_s << url;
        // The four characters from 1 are b, CR, LF and c.
        QTest::newRow("pane, selection over a break") << u"MapsText1"_s << 1 << 4 << u"ad"_s << url;
        QTest::newRow("pane, very end") << u"MapsText1"_s << 6 << 0 << text << url;
        QTest::newRow("URL box, one character") << u"txtCTags"_s << 0 << 0 << text << u"ttp://x"_s;
        // Takes out the three characters of ://, from position 4.
        QTest::newRow("URL box, selection") << u"txtCTags"_s << 4 << 3 << text << u"httpx"_s;
        QTest::newRow("URL box, very end") << u"txtCTags"_s << 8 << 0 << text << url;
        // With the focus on the tree or the list the command runs, but the pane and the URL box
        // keep their text.
        QTest::newRow("tag tree") << u"TreeView1"_s << 1 << 0 << text << url;
        QTest::newRow("URL list") << u"ListView1"_s << 1 << 0 << text << url;
    }

    void deleteKey()
    {
        QFETCH(QString, focus);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expectedPane);
        QFETCH(QString, expectedUrl);
        DocumentPane pane = window->pane();
        pane.setText(u"ab\r\ncd"_s);
        window->txtCTags->setText(u"http://x"_s);
        // Gives the list a current entry, so that a Delete acting on the list would have something
        // to remove.
        window->ListView1->addItem(u"http://y"_s);
        window->ListView1->setCurrentRow(0);
        if (focus == u"txtCTags"_s) {
            // A length of 0 merely places the caret. The pane's caret goes to 1, where a Delete
            // sent to the wrong control would take the b and be noticed.
            window->txtCTags->setSelection(selStart, selLength);
            pane.setSelStart(1);
        } else {
            pane.select(selStart, selLength);
        }
        QWidget *focused = control(focus);
        window->focus(focused);
        // Without this check, a focus that failed to move could make a row pass or fail for the
        // wrong reason.
        QCOMPARE(QApplication::focusWidget(), focused);

        QSignalSpy deletes(window->mnuDelete, &QAction::triggered);
        QTest::keyClick(focused, Qt::Key_Delete);
        // One press must run the command once; the expected texts then show that the control did
        // not delete a second character itself.
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(pane.text(), expectedPane);
        QCOMPARE(window->txtCTags->text(), expectedUrl);
        QCOMPARE(window->ListView1->count(), 1);
        // Applies to the rows that change the pane: deleting forwards, or deleting a selection,
        // leaves the caret where the deleted part began.
        if (focus == u"MapsText1"_s && expectedPane != u"ab\r\ncd"_s)
            QCOMPARE(pane.selStart(), selStart);
    }

    // In a line long enough to be held in segments, Del at a segment's end deletes the
    // character after the break, as anywhere else in the line.
    void deleteKeyAcrossASegmentBreak()
    {
        DocumentPane pane = window->pane();
        // Repeated 3 * SegmentLength times, the three characters make a line nine times the
        // segment length.
        const QString text = u"ab "_s.repeated(3 * DocumentPane::SegmentLength);
        pane.setText(text);
        QPlainTextEdit *edit = window->MapsText1;
        const QTextBlock second = edit->document()->findBlockByNumber(1);
        QVERIFY(DocumentPane::startsSegment(second));
        // The text position shared by the end of the first segment and the start of the second.
        const int cut = DocumentPane::fromPanePosition(edit->document(), second.position());
        // Places the caret at the end of the first segment itself, as the text position alone does
        // not say which side of the break is meant.
        QTextCursor atEnd(second.previous());
        atEnd.movePosition(QTextCursor::EndOfBlock);
        edit->setTextCursor(atEnd);
        window->focus(edit);
        QTest::keyClick(edit, Qt::Key_Delete);
        QString expected = text;
        // The character at the cut is the first one of the second segment. Joining the two blocks
        // alone would leave the text as it was.
        expected.remove(cut, 1);
        QCOMPARE(pane.text(), expected);
        QCOMPARE(pane.selStart(), cut);
    }

    // Ctrl+X, Ctrl+C and Ctrl+Z go to the Edit menu and act on the pane, also while the
    // URL box or the tree has the focus.
    void menuShortcuts_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expectedPane");
        QTest::addColumn<QString>("expectedClipboard");
        const QString text = u"Say Hello now!"_s;
        for (const QString &focus : {u"MapsText1"_s, u"txtCTags"_s, u"TreeView1"_s}) {
            QTest::addRow("%s Ctrl+C", qPrintable(focus))
                    << focus << int(Qt::Key_C) << u"mnuCopy"_s << text << u"Hello"_s;
            // Cutting Hello leaves the spaces on both sides of it, hence two in the expected text.
            QTest::addRow("%s Ctrl+X", qPrintable(focus))
                    << focus << int(Qt::Key_X) << u"mnuCut"_s << u"Say  now!"_s << u"Hello"_s;
            // Undo takes back the exclamation mark and must not touch the clipboard, so the text
            // set in init is still there.
            QTest::addRow("%s Ctrl+Z", qPrintable(focus))
                    << focus << int(Qt::Key_Z) << u"mnuUndo"_s << u"Say Hello now"_s << u"stale"_s;
        }
    }

    void menuShortcuts()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, command);
        QFETCH(QString, expectedPane);
        QFETCH(QString, expectedClipboard);
        DocumentPane pane = window->pane();
        pane.setText(u"Say Hello now"_s);
        // The text has 13 characters, so this is its end.
        pane.setSelStart(13);
        pane.setSelText(u"!"_s); // something for Undo to take back
        // Selects Hello, for Copy and Cut to work on.
        pane.select(4, 5);
        // The URL box has a selection and an edit of its own to undo.
        window->focus(window->txtCTags);
        window->txtCTags->setText(u"http://kelvra"_s);
        // Typed by key, so the box has an undo step of its own. If Ctrl+Z went to the box, /x
        // would disappear; if Ctrl+X did, the selected address would.
        QTest::keyClicks(window->txtCTags, u"/x"_s);
        window->txtCTags->selectAll();

        QWidget *focused = control(focus);
        window->focus(focused);
        QSignalSpy triggered(action(command), &QAction::triggered);
        QTest::keyClick(focused, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(pane.text(), expectedPane);
        QCOMPARE(clipboardText(), expectedClipboard);
        QCOMPARE(window->txtCTags->text(), u"http://kelvra/x"_s);
        // A command that acts on the pane must not move the focus there.
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // Any shortcut of the window wins over a text control's own use of the key, whatever
    // the desktop's key scheme gives the controls: Ctrl+Left moves a caret by a word in
    // both, Ctrl+Home to the start in the URL box.
    void windowShortcutsWinOverTextControls_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("key");
        // The window's shortcut is added by the test itself, so the rows do not depend on the keys
        // its own menus use.
        QTest::addRow("URL box, Ctrl+Left") << u"txtCTags"_s << (Qt::CTRL | Qt::Key_Left);
        QTest::addRow("pane, Ctrl+Left") << u"MapsText1"_s << (Qt::CTRL | Qt::Key_Left);
        QTest::addRow("URL box, Ctrl+Home") << u"txtCTags"_s << (Qt::CTRL | Qt::Key_Home);
    }
    void windowShortcutsWinOverTextControls()
    {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, key);
        QAction *command = window->menuBar()->addMenu(u"&Go"_s)->addAction(u"&Somewhere"_s);
        command->setShortcut(key);
        window->pane().setText(u"one two three"_s);
        // Position 9 is inside the word three. If the pane handled Ctrl+Left itself, the caret
        // would go to 8, the start of the word.
        window->pane().setSelStart(9);
        window->txtCTags->setText(u"http://one/two"_s);
        // Position 9 is inside the address, so either key would move the caret if the box handled
        // it.
        window->txtCTags->setCursorPosition(9);
        QWidget *focused = control(focus);
        window->focus(focused);

        QSignalSpy triggered(command, &QAction::triggered);
        QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        // The command must run, and the two carets below must stay: a key that did both would be
        // handled twice.
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(window->pane().selStart(), 9);
        QCOMPARE(window->txtCTags->cursorPosition(), 9);
    }

    // The window's shortcuts are known once and followed as its actions change: a key
    // pressed before and after each change goes where the actions are then.
    void windowShortcutsFollowTheActions_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("a menu added") << u"add menu"_s << false << true;
        QTest::newRow("an action added to the window") << u"add to window"_s << false << true;
        QTest::newRow("an action given the key") << u"set key"_s << false << true;
        QTest::newRow("the key taken from an action") << u"clear key"_s << true << false;
        QTest::newRow("an action deleted") << u"delete"_s << true << false;
        QTest::newRow("an action's context narrowed to its widget")
                << u"widget context"_s << true << false;
        QTest::newRow("an action's context widened to the application")
                << u"application context"_s << false << true;
    }
    void windowShortcutsFollowTheActions()
    {
        QFETCH(QString, change);
        QFETCH(bool, before);
        QFETCH(bool, after);
        // A key the pane uses itself when the window does not claim it, so the caret shows where
        // it went.
        const QKeySequence key(Qt::CTRL | Qt::Key_Left);
        QMenu *menu = window->menuBar()->addMenu(u"&Go"_s);
        QAction *command = menu->addAction(u"&Somewhere"_s);
        // These rows start with a working shortcut and lose it through the change.
        if (change == u"clear key" || change == u"delete" || change == u"widget context")
            command->setShortcut(key);
        if (change == u"application context") {
            command->setShortcut(key);
            // The action has the key from the start, but with this context the window does not
            // respond to it while the pane has the focus.
            command->setShortcutContext(Qt::WidgetShortcut);
        }
        window->pane().setText(u"one two three"_s);
        window->focus(window->MapsText1);
        // Whether the key went to the window: the pane's caret stays where it was.
        const auto wentToWindow = [this] {
            // Set anew on each call, because a key that stays with the pane moves the caret from 9
            // to 8.
            window->pane().setSelStart(9);
            QTest::keyClick(window->MapsText1, Qt::Key_Left, Qt::ControlModifier);
            return window->pane().selStart() == 9;
        };
        // The press before the change matters even where nothing is expected of it: the window has
        // then dealt with the key once, and has to notice the change afterwards.
        QCOMPARE(wentToWindow(), before);

        if (change == u"add menu") {
            // The shortcut is set after the action is in the menu, so a new menu, a new action and
            // a new key all have to be noticed.
            window->menuBar()->addMenu(u"&More"_s)->addAction(u"&Elsewhere"_s)->setShortcut(key);
        } else if (change == u"add to window") {
            auto *added = new QAction(u"Elsewhere"_s, window.get());
            added->setShortcut(key);
            // Adds the action to the window itself, with no menu between them. Being the window's
            // child alone would not make its shortcut work.
            window->addAction(added);
        } else if (change == u"set key") {
            command->setShortcut(key);
        } else if (change == u"clear key") {
            command->setShortcut(QKeySequence());
        } else if (change == u"delete") {
            // Deleting an action also takes it out of its menu. The pointer is not used after
            // this.
            delete command;
        } else if (change == u"widget context") {
            // The key itself stays the same; the change of context alone has to take it away from
            // the window.
            command->setShortcutContext(Qt::WidgetShortcut);
        } else if (change == u"application context") {
            command->setShortcutContext(Qt::ApplicationShortcut);
        }
        QCOMPARE(wentToWindow(), after);
    }

    // Keys that are not the menu's stay with the focused control.
    void otherKeysStayWithTheControl()
    {
        DocumentPane pane = window->pane();
        pane.setText(u"abc"_s);
        pane.setSelStart(1);
        window->focus(window->MapsText1);
        // Deletes the a before the caret, so XY is then typed at the start, in front of bc.
        QTest::keyClick(window->MapsText1, Qt::Key_Backspace);
        QTest::keyClicks(window->MapsText1, u"XY"_s);
        QCOMPARE(pane.text(), u"XYbc"_s);

        window->focus(window->txtCTags);
        window->txtCTags->setText(u"http"_s);
        // Ctrl+V has to replace this selection, which shows that the box did the pasting. Unlike
        // Ctrl+X, Ctrl+C and Ctrl+Z, the key is not taken to the pane.
        window->txtCTags->selectAll();
        setClipboardText(u"ftp"_s);
        QTest::keyClick(window->txtCTags, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->txtCTags->text(), u"ftp"_s);
        QCOMPARE(pane.text(), u"XYbc"_s);
    }

    void cut_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expectedPane");
        QTest::addColumn<QString>("expectedClipboard");
        // Cut with nothing selected still sets the clipboard: its former text gives way to an
        // empty one.
        QTest::newRow("nothing selected") << 1 << 0 << u"ab\r\ncd"_s << QString();
        // The four characters from 1 include CR LF, which reaches the clipboard as a single LF.
        QTest::newRow("over a line break") << 1 << 4 << u"ad"_s << u"b\nc"_s;
        QTest::newRow("everything") << 0 << 6 << QString() << u"ab\ncd"_s;
    }

    void cut()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expectedPane);
        QFETCH(QString, expectedClipboard);
        DocumentPane pane = window->pane();
        pane.setText(u"ab\r\ncd"_s);
        pane.select(selStart, selLength);

        window->mnuCut->trigger();
        QCOMPARE(clipboardText(), expectedClipboard);
        QCOMPARE(pane.text(), expectedPane);
        // What follows the cut moves up to where the selection began, and the caret stays there.
        QCOMPARE(pane.selStart(), selStart);
        QCOMPARE(pane.selLength(), 0);
    }

    void selectAllThenCopy()
    {
        DocumentPane pane = window->pane();
        pane.setText(u"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>"_s);
        // A caret in the middle shows that Select All starts from 0 and not from where the caret
        // was.
        pane.setSelStart(3);
        window->focus(window->TreeView1);
        window->mnuSelectAll->trigger();
        QCOMPARE(pane.selStart(), 0);
        // Both sides count a line break as two characters, so the lengths can be compared
        // directly.
        QCOMPARE(pane.selLength(), pane.length());
        window->mnuCopy->trigger();
        QCOMPARE(clipboardText(), u"<HTML>\n<BODY>\n</BODY>\n</HTML>"_s);
        QCOMPARE(pane.text(), u"<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>"_s);
    }

    // A line break typed with Shift+Enter reaches the clipboard as an ordinary one.
    void copyTypedLineBreak()
    {
        window->focus(window->MapsText1);
        QTest::keyClicks(window->MapsText1, u"ab"_s);
        // Shift+Enter puts a line separator character, U+2028, into the block instead of starting
        // a new one. Copying has to turn it into a line feed.
        QTest::keyClick(window->MapsText1, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(window->MapsText1, u"cd"_s);
        window->mnuSelectAll->trigger();
        window->mnuCopy->trigger();
        QCOMPARE(clipboardText(), u"ab\ncd"_s);
    }

    void paste_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expectedPane");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // The pasted text replaces the b and c selected below. Its LF becomes CR LF, so four
        // characters go in and the caret ends at 1 + 4 = 5.
        QTest::newRow("Linux lines") << u"x\ny"_s << u"ax\r\nyd"_s << 5 << 0;
        QTest::newRow("CR LF lines") << u"x\r\ny"_s << u"ax\r\nyd"_s << 5 << 0;
        // With nothing to paste, the selection is neither deleted nor dropped.
        QTest::newRow("empty clipboard") << QString() << u"abcd"_s << 1 << 2;
    }

    void paste()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, expectedPane);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        DocumentPane pane = window->pane();
        pane.setText(u"abcd"_s);
        pane.select(1, 2);
        // clear() leaves the clipboard without any content, which is not the same as holding an
        // empty text.
        if (clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            setClipboardText(clipboard);

        window->mnuPaste->trigger();
        QCOMPARE(pane.text(), expectedPane);
        QCOMPARE(pane.selStart(), selStart);
        QCOMPARE(pane.selLength(), selLength);
    }

    // The font dialog opens with the values of its last accepted use, the pane's own font
    // at first; cancelling changes nothing; a choice formats the selection only.
    void font()
    {
        // Takes the place of the font dialog: it gives the answers queued here and records the
        // values each dialog was opened with. It must exist before the command runs.
        ScriptedPlatform platform;
        DocumentPane pane = window->pane();
        pane.setText(u"Hello world"_s);
        pane.select(0, 5);
        // Kept to show that a cancelled dialog leaves the format as it was.
        const QTextCharFormat original = formatAt(window->MapsText1, 1);
        window->focus(window->txtCTags);

        // An answer without a value stands for Cancel.
        platform.fontAnswers.push_back(std::nullopt);
        window->mnuFont->trigger();
        QCOMPARE(platform.fontRequests.size(), 1);
        const FontChoice first = platform.fontRequests.at(0);
        QCOMPARE(first.family, window->MapsText1->font().family());
        QCOMPARE(first.pointSize, 9.75);
        QVERIFY(!first.bold && !first.italic && !first.strikeOut && !first.underline);
        QCOMPARE(formatAt(window->MapsText1, 1), original);
        QCOMPARE(pane.selLength(), 5);

        const FontChoice chosen {u"DejaVu Serif"_s, 14, true, true, true, true, QColor(Qt::red)};
        platform.fontAnswers.push_back(chosen);
        window->mnuFont->trigger();
        // The cancelled dialog counts for nothing: the second one opens with the same values as
        // the first.
        QCOMPARE(platform.fontRequests.at(1), first);
        // The first and the last character of the selection, to catch a format that stops short at
        // either end.
        for (int position : {0, 4}) {
            const QTextCharFormat format = formatAt(window->MapsText1, position);
            QCOMPARE(format.fontFamilies().toStringList(), QStringList {u"DejaVu Serif"_s});
            QCOMPARE(format.fontPointSize(), 14.0);
            QCOMPARE(format.fontWeight(), int(QFont::Bold));
            QVERIFY(format.fontItalic());
            QVERIFY(format.fontStrikeOut());
            QVERIFY(format.fontUnderline());
            QCOMPARE(format.foreground().color(), QColor(Qt::red));
        }
        // Both characters lie outside the selection, so they must still be alike and without the
        // underline.
        QCOMPARE(formatAt(window->MapsText1, 7), formatAt(window->MapsText1, 8));
        QVERIFY(!formatAt(window->MapsText1, 7).fontUnderline());
        QCOMPARE(pane.text(), u"Hello world"_s);

        // Values the pane cannot take are left as they were; the others still apply.
        pane.select(0, 5);
        // An empty family, a size of 0 and an invalid colour cannot be applied. The four style
        // flags can, and three of them switch a style off again.
        const FontChoice partial {QString(), 0, false, false, false, true, QColor()};
        platform.fontAnswers.push_back(partial);
        window->mnuFont->trigger();
        QCOMPARE(platform.fontRequests.at(2), chosen);
        const QTextCharFormat mixed = formatAt(window->MapsText1, 2);
        // Family, size and colour still come from the choice before, while weight, italics and
        // strikeout have changed.
        QCOMPARE(mixed.fontFamilies().toStringList(), QStringList {u"DejaVu Serif"_s});
        QCOMPARE(mixed.fontPointSize(), 14.0);
        QCOMPARE(mixed.fontWeight(), int(QFont::Normal));
        QVERIFY(!mixed.fontItalic());
        QVERIFY(!mixed.fontStrikeOut());
        QVERIFY(mixed.fontUnderline());
        QCOMPARE(mixed.foreground().color(), QColor(Qt::red));

        // Nothing selected: what is typed at the insertion point takes the format.
        pane.setSelStart(11);
        platform.fontAnswers.push_back(chosen);
        window->mnuFont->trigger();
        // The dialog opens with the last accepted values as they were given, the empty family and
        // the size of 0 included, and not with the format the text ended up with.
        QCOMPARE(platform.fontRequests.at(3), partial);
        // The format chosen for the insertion point has to survive the focus moving from the URL
        // box to the pane.
        window->focus(window->MapsText1);
        QTest::keyClicks(window->MapsText1, u"X"_s);
        const QTextCharFormat typed = formatAt(window->MapsText1, 11);
        QCOMPARE(typed.fontFamilies().toStringList(), QStringList {u"DejaVu Serif"_s});
        QCOMPARE(typed.fontPointSize(), 14.0);
        QCOMPARE(typed.fontWeight(), int(QFont::Bold));
        QVERIFY(typed.fontStrikeOut());
        QCOMPARE(typed.foreground().color(), QColor(Qt::red));
        // The d before the caret keeps its own format; the choice applies from the insertion point
        // on.
        QVERIFY(!formatAt(window->MapsText1, 10).fontStrikeOut());
        QCOMPARE(pane.text(), u"Hello worldX"_s);
    }
};

QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"
