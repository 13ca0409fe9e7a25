// The main window's find bar: Find, Find Next and Find Previous with each option, going
// round the ends, nothing found, a regular expression that does not compile, a match over
// a long line's segment break, the highlights of the shown matches, Escape, and the
// window's layout with the bar open; Replace, Replace All with a regular expression's
// captures and its one undo step, in the selection and over segment breaks.

#include "document/documentpane.h"
#include "document/findbar.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A match as the pane shows it: where it starts (CR LF counting two) and its text.
using Found = std::pair<int, QString>;

const QString FromTheTop = QStringLiteral("Continued from the top");
const QString FromTheBottom = QStringLiteral("Continued from the bottom");

// The main window, active, with the document given opened from its file (clean, nothing
// to undo), and the find bar driven as the user drives it.
struct Fixture : MainWindowFixture
{
    explicit Fixture(const QString &text = QString()) { openActive(text); }

    template<typename T>
    T *control(const char *name) const
    {
        return main.findChild<T *>(QLatin1String(name));
    }
    QLineEdit *box() const { return control<QLineEdit>("txtFind"); }
    QLabel *status() const { return control<QLabel>("lblFindStatus"); }
    FindBar *bar() const { return &main.findBar(); }
    QPlainTextEdit *edit() const { return main.ui.MapsText1; }
    DocumentPane pane() { return main.pane(); }
    Found selection() { return {pane().selStart(), pane().selText()}; }
    bool red() const
    {
        return box()->palette().color(QPalette::Base) == FindBar::notFoundColour(bar()->palette());
    }

    // Ctrl+F, then the text typed into the box, the options ticked with the space bar.
    void findText(const QString &text, bool matchCase = false, bool wholeWords = false,
                  bool regex = false)
    {
        QTest::keyClick(edit(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(box(), text);
        const std::pair<const char *, bool> options[]
                = {{"chkMatchCase", matchCase}, {"chkWholeWords", wholeWords}, {"chkRegex", regex}};
        for (const auto &[name, on] : options) {
            if (control<QCheckBox>(name)->isChecked() != on)
                QTest::keyClick(control<QCheckBox>(name), Qt::Key_Space);
        }
    }
    // Ctrl+H with the texts to find and to put in their place.
    void replaceText(const QString &text, const QString &with, bool matchCase = false,
                     bool wholeWords = false, bool regex = false)
    {
        findText(text, matchCase, wholeWords, regex);
        QTest::keyClick(edit(), Qt::Key_H, Qt::ControlModifier);
        QTest::keyClicks(control<QLineEdit>("txtReplace"), with);
    }
    // Ctrl+Z in the pane (in the bar's boxes it undoes what was typed there).
    void undoInThePane()
    {
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    }
    void click(const char *button) { QTest::mouseClick(control<QWidget>(button), Qt::LeftButton); }
    // Which blocks start a segment of a long line, block by block.
    QList<bool> segments() const
    {
        QList<bool> marks;
        for (QTextBlock block = edit()->document()->begin(); block.isValid(); block = block.next())
            marks << DocumentPane::startsSegment(block);
        return marks;
    }
    // The highlighted matches as (pane start, pane end).
    QList<std::pair<int, int>> highlights()
    {
        bar()->refreshHighlights();
        QList<std::pair<int, int>> ranges;
        for (const QTextEdit::ExtraSelection &selection : edit()->extraSelections())
            ranges.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd()});
        return ranges;
    }
};

} // namespace

class tst_FindBar : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the options, and every match in order. Find Next from the start finds each
    // in turn and then the first again, told it went round; Find Previous from the end
    // finds them backwards and then the last again.
    void findForwardAndBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QList<Found>>("matches");

        const QString maps = QStringLiteral("Map map MAP mapping\r\nmap");
        QTest::newRow("any case") << maps << "map" << false << false << false
                                  << QList<Found> {{0, u"Map"_s},
                                                   {4, u"map"_s},
                                                   {8, u"MAP"_s},
                                                   {12, u"map"_s},
                                                   {21, u"map"_s}};
        QTest::newRow("match case") << maps << "map" << true << false << false
                                    << QList<Found> {{4, u"map"_s}, {12, u"map"_s}, {21, u"map"_s}};
        QTest::newRow("whole words")
                << maps << "map" << false << true << false
                << QList<Found> {{0, u"Map"_s}, {4, u"map"_s}, {8, u"MAP"_s}, {21, u"map"_s}};
        QTest::newRow("whole words, match case")
                << maps << "MAP" << true << true << false << QList<Found> {{8, u"MAP"_s}};
        QTest::newRow("a word of the markup")
                << QStringLiteral("<a href=x><area href=y>") << "<a" << false << true << false
                << QList<Found> {{0, u"<a"_s}};
        QTest::newRow("regular expression")
                << maps << "m.p\\b" << false << false << true
                << QList<Found> {{0, u"Map"_s}, {4, u"map"_s}, {8, u"MAP"_s}, {21, u"map"_s}};
        QTest::newRow("regular expression, match case")
                << maps << "[Mm]ap" << true << false << true
                << QList<Found> {{0, u"Map"_s}, {4, u"map"_s}, {12, u"map"_s}, {21, u"map"_s}};
        QTest::newRow("regular expression, whole words")
                << maps << "map(ping)?" << false << true << true
                << QList<Found> {{0, u"Map"_s},
                                 {4, u"map"_s},
                                 {8, u"MAP"_s},
                                 {12, u"mapping"_s},
                                 {21, u"map"_s}};
        QTest::newRow("regular expression over a line break")
                << maps << "ping$\\n^m" << false << false << true
                << QList<Found> {{15, u"ping\r\nm"_s}};
        QTest::newRow("text over a line break is no match")
                << maps << "mapping map" << false << false << false << QList<Found> {};
    }
    void findForwardAndBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(bool, regex);
        QFETCH(QList<Found>, matches);

        Fixture f(text);
        const QTextDocument *document = f.edit()->document();
        f.pane().setSelStart(0);
        f.findText(query, matchCase, wholeWords, regex);
        if (matches.isEmpty()) {
            QTest::keyClick(f.box(), Qt::Key_Return);
            QCOMPARE(f.status()->text(), QStringLiteral("Not found"));
            QVERIFY(f.red());
            QCOMPARE(f.selection(), Found(0, QString()));
            return;
        }
        // Enter in the box, then F3.
        for (int n = 0; n <= matches.size(); ++n) {
            QTest::keyClick(f.box(), n == 0 ? Qt::Key_Return : Qt::Key_F3);
            QCOMPARE(f.selection(), matches.value(n, matches.first()));
            QCOMPARE(f.status()->text(), n == matches.size() ? FromTheTop : QString());
            QVERIFY(!f.red());
        }
        f.pane().setSelStart(f.pane().length());
        for (int n = 0; n <= matches.size(); ++n) {
            QTest::keyClick(f.box(), n == 0 ? Qt::Key_Return : Qt::Key_F3, Qt::ShiftModifier);
            QCOMPARE(f.selection(), matches.value(matches.size() - 1 - n, matches.last()));
            QCOMPARE(f.status()->text(), n == matches.size() ? FromTheBottom : QString());
        }
        // The menu's Find Next goes on from the selection, round the end.
        f.main.ui.mnuFindNext->trigger();
        QCOMPARE(f.selection(), matches.first());
        QVERIFY(!f.main.docModified());
        QVERIFY(!document->isUndoAvailable());
    }

    // The text searched is the document's as it is now: a character typed over another,
    // which keeps the length, is found at once.
    void findsWhatWasJustTyped()
    {
        Fixture f(QStringLiteral("cot dot"));
        f.findText(QStringLiteral("cot"));
        QTest::keyClick(f.box(), Qt::Key_Return);
        QCOMPARE(f.selection(), Found(0, QStringLiteral("cot")));
        f.edit()->setFocus();
        f.pane().select(4, 1);
        QTest::keyClick(f.edit(), Qt::Key_C);
        f.pane().setSelStart(0);
        QTest::keyClick(f.box(), Qt::Key_F3);
        QCOMPARE(f.selection(), Found(0, QStringLiteral("cot")));
        QTest::keyClick(f.box(), Qt::Key_F3);
        QCOMPARE(f.selection(), Found(4, QStringLiteral("cot")));
        QCOMPARE(f.status()->text(), QString());
    }

    // Nothing found turns the box red and says so; the selection stays. The next change of
    // the box clears both. A regular expression that does not compile says why.
    void notFoundAndBadExpressions()
    {
        Fixture f(QStringLiteral("one two three"));
        f.pane().select(4, 3);
        f.findText(QStringLiteral("four"));
        QTest::keyClick(f.box(), Qt::Key_F3);
        QCOMPARE(f.status()->text(), QStringLiteral("Not found"));
        QVERIFY(f.red());
        QCOMPARE(f.selection(), Found(4, QStringLiteral("two")));

        QTest::keyClick(f.box(), Qt::Key_Backspace);
        QCOMPARE(f.status()->text(), QString());
        QVERIFY(!f.red());

        f.box()->clear();
        f.findText(QStringLiteral("(t[wh]"), false, false, true);
        QCOMPARE(f.status()->text(),
                 QStringLiteral("Invalid regular expression: missing closing parenthesis at 7"));
        QVERIFY(f.red());
        QTest::keyClick(f.box(), Qt::Key_Return);
        QCOMPARE(f.selection(), Found(4, QStringLiteral("two")));
        QVERIFY(f.highlights().isEmpty());
        QTest::keyClicks(f.box(), QStringLiteral(")"));
        QVERIFY(!f.red());
        QTest::keyClick(f.box(), Qt::Key_Return);
        QCOMPARE(f.selection(), Found(8, QStringLiteral("th")));
    }

    // A long line is held in segments; the document is searched as the user reads it, so
    // a word over the break between two segments is found, highlighted and selected whole.
    void aMatchOverASegmentBreak_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("regex");
        QTest::newRow("text") << "needle" << false;
        QTest::newRow("regular expression") << "ne+dle" << true;
    }
    void aMatchOverASegmentBreak()
    {
        QFETCH(QString, query);
        QFETCH(bool, regex);
        // No place to break near the segment's end: the cut falls at its full length,
        // inside the word.
        const int at = DocumentPane::SegmentLength - 3;
        const QString line = QString(at, u'x') + QStringLiteral("needle") + QString(2000, u'x');
        Fixture f(QStringLiteral("<P>\r\n") + line + QStringLiteral("\r\n</P>"));
        const QTextDocument *document = f.edit()->document();
        QVERIFY(DocumentPane::hasSegments(document));
        const QTextBlock second = document->findBlockByNumber(2);
        QVERIFY(DocumentPane::startsSegment(second));
        QCOMPARE(second.position() - document->findBlockByNumber(1).position(),
                 DocumentPane::SegmentLength + 1);

        f.pane().setSelStart(0);
        f.findText(query, false, false, regex);
        QTest::keyClick(f.box(), Qt::Key_Return);
        QCOMPARE(f.selection(), Found(5 + at, QStringLiteral("needle")));
        // The selection and the highlight hold the break inside them.
        const int start = document->findBlockByNumber(1).position() + at;
        QCOMPARE(f.edit()->textCursor().selectionStart(), start);
        QCOMPARE(f.edit()->textCursor().selectionEnd(), start + 7);
        QCOMPARE(f.highlights(), (QList<std::pair<int, int>> {{start, start + 7}}));
        QTest::keyClick(f.box(), Qt::Key_F3);
        QCOMPARE(f.status()->text(), FromTheTop);
        QCOMPARE(f.selection(), Found(5 + at, QStringLiteral("needle")));
    }

    // Replace All in one edit: how many, what the document reads after it, and one undo
    // step that gives the text back.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<int>("count");

        const QString maps = QStringLiteral("Map map MAP mapping\r\nmap");
        QTest::newRow("any case") << maps << "map" << false << false << false << "pin"
                                  << "pin pin pin pinping\r\npin" << 5;
        QTest::newRow("match case, whole words") << maps << "map" << true << true << false << "pin"
                                                 << "Map pin MAP mapping\r\npin" << 2;
        QTest::newRow("a text with backslashes stays as typed")
                << maps << "MAP" << true << false << false << "\\1\\n"
                << "Map map \\1\\n mapping\r\nmap" << 1;
        QTest::newRow("captures") << "<a href=\"one.html\">One</a> <area href=\"two.html\">"
                                  << "<(\\w+) href=\"([^\"]*)\"" << false << false << true
                                  << "<\\1 HREF='\\2'"
                                  << "<a HREF='one.html'>One</a> <area HREF='two.html'>" << 2;
        QTest::newRow("the whole match, a backslash, a capture the expression lacks")
                << "abc abc"
                << "(b)(c)" << false << false << true << "[\\0|\\2\\1|\\\\|\\3]"
                << "a[bc|cb|\\|\\3] a[bc|cb|\\|\\3]" << 2;
        QTest::newRow("line breaks from \\n") << "one; two;three\r\nfour"
                                              << ";\\s*" << false << false << true << ";\\n"
                                              << "one;\r\ntwo;\r\nthree\r\nfour" << 2;
        QTest::newRow("empty matches at every line's start")
                << "one\r\n\r\ntwo"
                << "^" << false << false << true << "> "
                << "> one\r\n> \r\n> two" << 3;
        QTest::newRow("matches over lines") << maps << "ping\\s+m" << false << false << true << "-"
                                            << "Map map MAP map-ap" << 1;
        QTest::newRow("nothing found")
                << maps << "chart" << false << false << false << "pin" << maps << 0;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(bool, regex);
        QFETCH(QString, with);
        QFETCH(QString, replaced);
        QFETCH(int, count);

        Fixture f(text);
        f.replaceText(query, with, matchCase, wholeWords, regex);
        QVERIFY(f.control<QLineEdit>("txtReplace")->isVisible());
        f.click("cmdReplaceAll");
        QCOMPARE(f.main.documentText(), replaced);
        const QTextDocument *document = f.edit()->document();
        if (count == 0) {
            QCOMPARE(f.status()->text(), QStringLiteral("Not found"));
            QVERIFY(f.red());
            QVERIFY(!document->isUndoAvailable());
            return;
        }
        QCOMPARE(f.status()->text(),
                 count == 1 ? QStringLiteral("Replaced 1 match")
                            : QStringLiteral("Replaced %1 matches").arg(count));
        QVERIFY(f.main.docModified());
        f.undoInThePane();
        QCOMPARE(f.main.documentText(), text);
        QVERIFY(!document->isUndoAvailable());
    }

    // Replace puts the replacement in place of a selection that is a match, then finds the
    // next one; a selection that is no match is only found past. Each replacement is an
    // undo step of its own.
    void replaceOneAtATime()
    {
        Fixture f(QStringLiteral("cat Cat dog cat"));
        f.pane().setSelStart(0);
        f.replaceText(QStringLiteral("cat"), QStringLiteral("hen"), true);
        // Alt+N and Alt+P go to the boxes.
        QTest::keyClick(f.box(), Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), f.control<QLineEdit>("txtReplace"));
        QTest::keyClick(f.box(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), f.box());
        f.pane().select(4, 3);
        f.click("cmdReplace");
        QCOMPARE(f.main.documentText(), QStringLiteral("cat Cat dog cat"));
        QCOMPARE(f.selection(), Found(12, QStringLiteral("cat")));
        f.click("cmdReplace");
        QCOMPARE(f.main.documentText(), QStringLiteral("cat Cat dog hen"));
        QCOMPARE(f.selection(), Found(0, QStringLiteral("cat")));
        QCOMPARE(f.status()->text(), FromTheTop);
        QTest::keyClick(f.control<QLineEdit>("txtReplace"), Qt::Key_Return);
        QCOMPARE(f.main.documentText(), QStringLiteral("hen Cat dog hen"));
        QCOMPARE(f.status()->text(), QStringLiteral("Not found"));
        QVERIFY(f.red());
        f.main.ui.mnuUndo->trigger();
        QCOMPARE(f.main.documentText(), QStringLiteral("cat Cat dog hen"));
        f.main.ui.mnuUndo->trigger();
        QCOMPARE(f.main.documentText(), QStringLiteral("cat Cat dog cat"));
        QVERIFY(!f.edit()->document()->isUndoAvailable());

        // Ctrl+F leaves the replace row.
        QTest::keyClick(f.box(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!f.control<QLineEdit>("txtReplace")->isVisible());
        QVERIFY(!f.control<QWidget>("cmdReplaceAll")->isVisible());
    }

    // In Selection replaces the matches wholly inside the selection alone, which then
    // holds what replaced them; with nothing selected it replaces nothing.
    void replaceInTheSelection()
    {
        Fixture f(QStringLiteral("a1 a2\r\na3 a4\r\na5"));
        f.replaceText(QStringLiteral("a\\d"), QStringLiteral("[\\0]"), false, false, true);
        QTest::keyClick(f.control<QCheckBox>("chkInSelection"), Qt::Key_Space);
        f.pane().setSelStart(3);
        f.click("cmdReplaceAll");
        QCOMPARE(f.status()->text(), QStringLiteral("Nothing is selected"));
        QVERIFY(!f.red());
        QCOMPARE(f.main.documentText(), QStringLiteral("a1 a2\r\na3 a4\r\na5"));

        f.pane().select(4, 10); // "2", "a3 a4", the line break after it
        f.click("cmdReplaceAll");
        QCOMPARE(f.status()->text(), QStringLiteral("Replaced 2 matches"));
        QCOMPARE(f.main.documentText(), QStringLiteral("a1 a2\r\n[a3] [a4]\r\na5"));
        QCOMPARE(f.selection(), Found(4, QStringLiteral("2\r\n[a3] [a4]\r\n")));
        f.undoInThePane();
        QCOMPARE(f.main.documentText(), QStringLiteral("a1 a2\r\na3 a4\r\na5"));
    }

    // Replace All over a long line: the match over a segment break is replaced like any
    // other (its two segments become one), the line's other breaks stay, a line break of
    // the replacement is a line of its own, and one undo gives back the text and its
    // segments as they were.
    void replaceAllOverSegmentBreaks_data()
    {
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("lineBreak"); // what stands for the new text in the result
        QTest::newRow("a shorter text") << "pin"
                                        << "pin";
        QTest::newRow("a line break") << "p\\nn"
                                      << "p\r\nn";
    }
    void replaceAllOverSegmentBreaks()
    {
        QFETCH(QString, with);
        QFETCH(QString, lineBreak);
        const int at = DocumentPane::SegmentLength - 3;
        QString line = QString(at, u'x') + QStringLiteral("needle");
        line += QStringLiteral("xxx needle ").repeated(2 * DocumentPane::SegmentLength / 11);
        const QString text = QStringLiteral("<P>\r\n") + line + QStringLiteral("\r\n</P>");
        Fixture f(text);
        const QList<bool> before = f.segments();
        QVERIFY(before.count(true) >= 2);

        f.replaceText(QStringLiteral("needle"), with, false, false, true);
        f.click("cmdReplaceAll");
        const int count = int(line.count(QStringLiteral("needle")));
        QCOMPARE(f.status()->text(), QStringLiteral("Replaced %1 matches").arg(count));
        QCOMPARE(f.main.documentText(), QString(text).replace(QStringLiteral("needle"), lineBreak));
        // The segment over whose break the first match ran is joined to the one before.
        const QList<bool> after = f.segments();
        QVERIFY(DocumentPane::hasSegments(f.edit()->document()));
        QCOMPARE(after.count(true), before.count(true) - 1);
        for (QTextBlock block = f.edit()->document()->begin(); block.isValid();
             block = block.next())
            QVERIFY(block.length() <= 2 * DocumentPane::SegmentLength);

        f.undoInThePane();
        QCOMPARE(f.main.documentText(), text);
        QCOMPARE(f.segments(), before);
    }

    // While the bar is open every match the pane shows is highlighted, and no match it
    // does not show: the text, the modified flag and the undo history stay as they were.
    // Scrolling, typing and the options change the highlights; closing the bar takes them
    // away.
    void highlightsOfTheShownMatches()
    {
        QStringList lines;
        for (int n = 1; n <= 2000; ++n)
            lines << QStringLiteral("<TR><TD>Row %1</TD><TD>harbour</TD></TR>").arg(n);
        Fixture f(lines.join(QStringLiteral("\r\n")));
        QVERIFY(!f.edit()->document()->isUndoAvailable());
        f.findText(QStringLiteral("HARBOUR"));
        const QList<std::pair<int, int>> shown = f.highlights();
        QVERIFY(shown.size() > 5);
        QVERIFY(shown.size() < 200);
        const QTextDocument *document = f.edit()->document();
        for (const auto &[start, end] : shown) {
            QTextCursor cursor(f.edit()->document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            QCOMPARE(cursor.selectedText(), QStringLiteral("harbour"));
        }
        QCOMPARE(f.edit()->extraSelections().constFirst().format.background().color(),
                 FindBar::matchColour(f.edit()->palette()));
        QVERIFY(!f.main.docModified());
        QVERIFY(!document->isUndoAvailable());
        QCOMPARE(f.main.documentText(), lines.join(QStringLiteral("\r\n")));

        // To the end: the last rows' matches only.
        f.edit()->verticalScrollBar()->setValue(f.edit()->verticalScrollBar()->maximum());
        const QList<std::pair<int, int>> atTheEnd = f.highlights();
        QVERIFY(atTheEnd.size() > 5);
        QVERIFY(atTheEnd.first().first > document->findBlockByNumber(1900).position());
        QCOMPARE(atTheEnd.last().second, document->lastBlock().position() + 32);

        // Typing in a shown row moves the matches behind it; a match typed away goes.
        f.edit()->setFocus();
        QTextCursor cursor(document->lastBlock());
        cursor.setPosition(document->lastBlock().position() + 25);
        f.edit()->setTextCursor(cursor);
        QTest::keyClick(f.edit(), Qt::Key_Delete);
        QCOMPARE(f.highlights().size(), atTheEnd.size() - 1);
        QVERIFY(f.main.docModified());

        QTest::keyClick(f.control<QCheckBox>("chkMatchCase"), Qt::Key_Space);
        QVERIFY(f.highlights().isEmpty());
        QTest::keyClick(f.control<QCheckBox>("chkMatchCase"), Qt::Key_Space);
        QVERIFY(!f.highlights().isEmpty());
        QTest::keyClick(f.box(), Qt::Key_Escape);
        QVERIFY(f.highlights().isEmpty());
    }

    // A key typed into a shown line makes or breaks matches there: by the time the window
    // paints the key, the highlights are those of every match shown, as the bar finds
    // them looking at the whole view again.
    void highlightsFollowAKey_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<int>("row"); // where the caret goes: the row's start
        QTest::addColumn<int>("column"); // and so far into it
        QTest::addColumn<QString>("typed"); // \b Backspace, \r Return, \x7f Delete

        // Row n reads <TR><TD>Row 00n</TD><TD>harbou</TD></TR>, every other one "harbour"
        // (from column 24).
        QTest::newRow("a match typed") << "harbour" << false << false << 1 << 30 << "r";
        QTest::newRow("a match typed away") << "harbour" << false << false << 2 << 26 << "\x7f";
        QTest::newRow("typed into a match") << "harbour" << false << false << 4 << 27 << "xx\b\b";
        QTest::newRow("a word run on") << "harbour" << true << false << 2 << 31 << "s\b";
        QTest::newRow("a second match in the line")
                << "harbour" << false << false << 3 << 0 << "harbour ";
        QTest::newRow("Return in a match") << "harbour" << false << false << 4 << 27 << "\r";
        QTest::newRow("a regular expression") << "har.?ou" << false << true << 1 << 26 << "xy";
        QTest::newRow("a line grown past the pane's width")
                << "harbour" << false << false << 3 << 0 << QString(300, u'h');
    }
    void highlightsFollowAKey()
    {
        QFETCH(QString, query);
        QFETCH(bool, wholeWords);
        QFETCH(bool, regex);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QStringList lines;
        for (int n = 1; n <= 300; ++n) {
            lines << QStringLiteral("<TR><TD>Row %1</TD><TD>%2</TD></TR>")
                             .arg(n, 3, 10, QLatin1Char('0'))
                             .arg(n % 2 == 0 ? u"harbour"_s : u"harbou"_s);
        }
        Fixture f(lines.join(QStringLiteral("\r\n")));
        f.findText(query, false, wholeWords, regex);
        QVERIFY(!f.highlights().isEmpty());
        const auto shown = [&f] {
            QList<std::pair<int, int>> ranges;
            for (const QTextEdit::ExtraSelection &selection : f.edit()->extraSelections())
                ranges.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd()});
            std::sort(ranges.begin(), ranges.end());
            return ranges;
        };
        struct Paints : QObject
        {
            std::function<QList<std::pair<int, int>>()> shown;
            QList<QList<std::pair<int, int>>> seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::UpdateRequest)
                    seen.append(shown());
                return false;
            }
        } paints;
        paints.shown = shown;
        f.main.installEventFilter(&paints);
        f.edit()->setFocus();
        int caret = column;
        for (int n = 0; n < row - 1; ++n)
            caret += int(lines.at(n).size()) + 2;
        f.pane().setSelStart(caret);
        QCoreApplication::processEvents();
        for (const QChar key : typed) {
            paints.seen.clear();
            if (key == u'\b')
                QTest::keyClick(f.edit(), Qt::Key_Backspace);
            else if (key == u'\r')
                QTest::keyClick(f.edit(), Qt::Key_Return);
            else if (key == u'\x7f')
                QTest::keyClick(f.edit(), Qt::Key_Delete);
            else
                QTest::keyClicks(f.edit(), key);
            QCoreApplication::processEvents();
            const QList<std::pair<int, int>> after = shown();
            QVERIFY(!paints.seen.isEmpty());
            QCOMPARE(paints.seen.first(), after);
            QList<std::pair<int, int>> looked = f.highlights();
            std::sort(looked.begin(), looked.end());
            QCOMPARE(after, looked);
        }
    }

    // Ctrl+F takes a selection within one line as the text to find, never one of several
    // lines; F3 with an empty box opens the bar; Escape closes it and gives the focus back
    // to the pane.
    void openingAndClosing()
    {
        Fixture f(QStringLiteral("first line\r\nsecond line"));
        QVERIFY(f.bar()->isHidden());
        QTest::keyClick(f.edit(), Qt::Key_F3);
        QVERIFY(f.bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.box());
        QTest::keyClick(f.box(), Qt::Key_Escape);
        QVERIFY(f.bar()->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.edit());

        f.pane().select(6, 4);
        QTest::keyClick(f.edit(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(f.box()->text(), QStringLiteral("line"));
        QCOMPARE(f.box()->selectedText(), QStringLiteral("line"));
        QTest::keyClick(f.box(), Qt::Key_F3);
        QCOMPARE(f.selection(), Found(19, QStringLiteral("line")));
        f.main.findChild<QAction *>(QStringLiteral("mnuFindPrevious"))->trigger();
        QCOMPARE(f.selection(), Found(6, QStringLiteral("line")));

        f.pane().select(0, 15);
        f.main.ui.mnuFind->trigger();
        QCOMPARE(f.box()->text(), QStringLiteral("line"));
        // The bar's own close button.
        QTest::mouseClick(f.control<QWidget>("cmdCloseFind"), Qt::LeftButton);
        QVERIFY(f.bar()->isHidden());
    }

    // The open bar takes its height from the pane and the side pane, at the foot of both;
    // closed, the window is laid out as before.
    void theBarAtTheFootOfThePanes()
    {
        Fixture f;
        const QRect pane = f.edit()->geometry();
        const QRect side = f.main.ui.SSTab1->geometry();
        f.main.ui.mnuFind->trigger();
        const QRect bar = f.bar()->geometry();
        QVERIFY(bar.height() > 10);
        QCOMPARE(bar.top(), pane.bottom() - bar.height() + 1);
        QCOMPARE(bar.bottom(), pane.bottom());
        QCOMPARE(bar.width(), f.main.ui.centralArea->width());
        QCOMPARE(f.edit()->geometry(), pane.adjusted(0, 0, 0, -bar.height()));
        QCOMPARE(f.main.ui.SSTab1->geometry(), side.adjusted(0, 0, 0, -bar.height()));

        const QSize size = f.main.size();
        f.main.resize(size + QSize(100, 50));
        QTRY_COMPARE(f.main.size(), size + QSize(100, 50));
        QCOMPARE(f.bar()->geometry().bottom() + 1, f.main.ui.centralArea->height());
        QCOMPARE(f.edit()->geometry().bottom() + 1, f.bar()->geometry().top());
        QCOMPARE(f.bar()->width(), f.main.ui.centralArea->width());
        f.main.resize(size);
        QTRY_COMPARE(f.main.size(), size);
        QTest::keyClick(f.box(), Qt::Key_Escape);
        QCOMPARE(f.edit()->geometry(), pane);
        QCOMPARE(f.main.ui.SSTab1->geometry(), side);
    }
};

QTEST_MAIN(tst_FindBar)
#include "tst_findbar.moc"
