// The main window's Go to Line bar, Redo, and the caret's line and column in the status
// bar; lines counted as the user reads them, a long line held in segments being one.

#include "document/documentedit.h"
#include "document/documentpane.h"
#include "document/findbar.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

namespace {

// A long line of the given length, cut into segments at full length (nowhere to break).
QString longLine(int length)
{
    QString line;
    for (int n = 0; line.size() < length; ++n)
        line += QStringLiteral("abcdefghij");
    line.truncate(length);
    return line;
}

// The main window, active, its document opened from a file.
struct Fixture : MainWindowFixture
{
    explicit Fixture(const QString &text = QString()) { openActive(text); }

    QPlainTextEdit *edit() const { return main.ui.MapsText1; }
    QLineEdit *lineBox() const
    {
        return main.findChild<QLineEdit *>(QStringLiteral("txtGoToLine"));
    }
    QWidget *lineBar() const { return main.findChild<QWidget *>(QStringLiteral("GoToLineBar")); }
    QString lineCount() const
    {
        return main.findChild<QLabel *>(QStringLiteral("lblLineCount"))->text();
    }
    // The caret's place as the status bar shows it once the events waiting are handled.
    QString place() const
    {
        QCoreApplication::processEvents();
        return main.ui.StatusBar1Position->text();
    }
    bool caretShown() const
    {
        const auto [first, last] = static_cast<DocumentEdit *>(edit())->shownBlocks();
        const int block = edit()->textCursor().blockNumber();
        return block >= first.blockNumber() && block <= last.blockNumber();
    }
    void goToLine(const QString &typed)
    {
        QTest::keyClick(edit(), Qt::Key_G, Qt::ControlModifier);
        QTest::keyClicks(lineBox(), typed);
        QTest::keyClick(lineBox(), Qt::Key_Return);
    }
};

// A page whose second line is long enough for three segments.
QString pageWithALongLine()
{
    return QStringLiteral("<P>\r\n") + longLine(3 * DocumentPane::SegmentLength - 100)
            + QStringLiteral("\r\nlast\r\n</P>");
}

} // namespace

class tst_LinesAndRedo : public QObject
{
    Q_OBJECT

private slots:
    // Ctrl+G, a line number, Enter: the caret at the start of that line, in view; the bar
    // tells how many lines there are and closes.
    void goToLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret"); // CR LF counting two
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("place");

        const QString three = QStringLiteral("one\r\ntwo\r\nthree");
        QTest::newRow("a line") << three << "3" << 10 << "of 3"
                                << "Ln 3, Col 1";
        QTest::newRow("the first line") << three << "1" << 0 << "of 3"
                                        << "Ln 1, Col 1";
        QTest::newRow("past the last line") << three << "99" << 10 << "of 3"
                                            << "Ln 3, Col 1";
        const QString page = pageWithALongLine();
        const int afterTheLongLine = 5 + 3 * DocumentPane::SegmentLength - 100 + 2;
        QTest::newRow("the long line") << page << "2" << 5 << "of 4"
                                       << "Ln 2, Col 1";
        QTest::newRow("the line after the long one") << page << "3" << afterTheLongLine << "of 4"
                                                     << "Ln 3, Col 1";
        QTest::newRow("the last line after the long one")
                << page << "4" << afterTheLongLine + 6 << "of 4"
                << "Ln 4, Col 1";
        QStringList rows;
        for (int n = 1; n <= 3000; ++n)
            rows << QStringLiteral("<TR><TD>%1</TD></TR>").arg(n);
        const QString table = rows.join(QStringLiteral("\r\n"));
        QTest::newRow("far down") << table << "2500"
                                  << int(table.indexOf(QStringLiteral("<TR><TD>2500<")))
                                  << "of 3000"
                                  << "Ln 2500, Col 1";
    }
    void goToLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, count);
        QFETCH(QString, place);

        Fixture f(text);
        QTest::keyClick(f.edit(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(f.lineBar()->isVisible());
        QCOMPARE(f.lineCount(), count);
        // The caret's line, ready to be typed over.
        QCOMPARE(f.lineBox()->text(), QStringLiteral("1"));
        QCOMPARE(f.lineBox()->selectedText(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), f.lineBox());
        QTest::keyClicks(f.lineBox(), typed);
        QTest::keyClick(f.lineBox(), Qt::Key_Return);
        QVERIFY(f.lineBar()->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.edit());
        QCOMPARE(f.main.pane().selStart(), caret);
        QCOMPARE(f.main.pane().selLength(), 0);
        QVERIFY(f.caretShown());
        QCOMPARE(f.place(), place);
    }

    // What the box takes: digits only; Enter on an empty box turns it red and leaves the
    // bar open; Escape closes it without moving the caret. The bar stands at the foot of
    // the pane, above the find bar when both are open.
    void goToLineBar()
    {
        Fixture f(QStringLiteral("one\r\ntwo\r\nthree"));
        f.main.pane().setSelStart(6);
        f.main.ui.mnuGoToLine->trigger();
        QCOMPARE(f.lineBox()->text(), QStringLiteral("2"));
        QTest::keyClicks(f.lineBox(), QStringLiteral("x-"));
        QCOMPARE(f.lineBox()->text(), QStringLiteral("2"));
        QTest::keyClick(f.lineBox(), Qt::Key_Backspace);
        QCOMPARE(f.lineBox()->text(), QString());
        QTest::keyClick(f.lineBox(), Qt::Key_Return);
        QVERIFY(f.lineBar()->isVisible());
        QCOMPARE(f.lineBox()->palette().color(QPalette::Base),
                 FindBar::notFoundColour(f.lineBar()->palette()));
        QTest::keyClicks(f.lineBox(), QStringLiteral("3"));
        QVERIFY(f.lineBox()->palette().color(QPalette::Base)
                != FindBar::notFoundColour(f.lineBar()->palette()));

        const QRect pane = f.edit()->geometry();
        f.main.ui.mnuFind->trigger();
        const QRect find = f.main.findBar().geometry();
        QCOMPARE(f.lineBar()->geometry().bottom() + 1, find.top());
        QCOMPARE(find.bottom() + 1, f.main.ui.centralArea->height());
        QCOMPARE(f.edit()->geometry().bottom() + 1, f.lineBar()->geometry().top());
        QVERIFY(f.edit()->height() < pane.height());

        QTest::keyClick(f.lineBox(), Qt::Key_Escape);
        QVERIFY(f.lineBar()->isHidden());
        QCOMPARE(f.main.pane().selStart(), 6);
        QCOMPARE(f.edit()->geometry().bottom() + 1, find.top());
    }

    // Edit > Redo, right after Undo: enabled while the pane has an edit to redo, run by
    // Ctrl+Y and Ctrl+Shift+Z wherever the focus is in the window.
    void redo()
    {
        Fixture f(QStringLiteral("page"));
        QAction *redo = f.main.ui.mnuRedo;
        const QList<QAction *> edit = f.main.ui.mnuEdit->actions();
        QCOMPARE(edit.indexOf(redo), edit.indexOf(f.main.ui.mnuUndo) + 1);
        QVERIFY(!redo->isEnabled());

        f.edit()->setFocus();
        f.main.pane().setSelStart(4);
        QTest::keyClicks(f.edit(), QStringLiteral("s"));
        QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.main.documentText(), QStringLiteral("page"));
        QVERIFY(redo->isEnabled());
        QTest::keyClick(f.edit(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.main.documentText(), QStringLiteral("pages"));
        QVERIFY(!redo->isEnabled());

        f.main.ui.mnuUndo->trigger();
        f.main.ui.txtCTags->setFocus();
        QTest::keyClicks(f.main.ui.txtCTags, QStringLiteral("url"));
        QTest::keyClick(f.main.ui.txtCTags, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.main.documentText(), QStringLiteral("pages"));
        QCOMPARE(f.main.ui.txtCTags->text(), QStringLiteral("url"));
        QVERIFY(!redo->isEnabled());

        // Replace All is redone whole, as it is undone.
        f.main.ui.mnuReplace->trigger();
        QTest::keyClicks(f.main.findChild<QLineEdit *>(QStringLiteral("txtFind")),
                         QStringLiteral("a"));
        QTest::keyClicks(f.main.findChild<QLineEdit *>(QStringLiteral("txtReplace")),
                         QStringLiteral("u"));
        f.main.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"))->click();
        QCOMPARE(f.main.documentText(), QStringLiteral("puges"));
        f.main.ui.mnuUndo->trigger();
        QCOMPARE(f.main.documentText(), QStringLiteral("pages"));
        redo->trigger();
        QCOMPARE(f.main.documentText(), QStringLiteral("puges"));

        // Opening a file leaves nothing to redo.
        f.main.ui.mnuUndo->trigger();
        QVERIFY(redo->isEnabled());
        f.platform.answerMessage(Toolkit::vbNo);
        f.platform.answerFile(f.pages.filePath(QStringLiteral("page.htm")));
        f.main.ui.mnuOpen->trigger();
        QVERIFY(!redo->isEnabled());
    }

    // The caret's line and column, after the status bar's five panels; a long line's
    // columns run on over its segments.
    void caretPlace()
    {
        Fixture f(pageWithALongLine());
        QLabel *place = f.main.ui.StatusBar1Position;
        QCOMPARE(f.main.findChild<QLabel *>(QStringLiteral("StatusBar1Position")), place);
        QVERIFY(place->x() > f.main.statusPanel(5)->x());
        QCOMPARE(f.place(), QStringLiteral("Ln 1, Col 1"));

        f.main.pane().setSelStart(5 + DocumentPane::SegmentLength + 10);
        QCOMPARE(f.place(), QStringLiteral("Ln 2, Col %1").arg(DocumentPane::SegmentLength + 11));
        const QTextCursor caret = f.edit()->textCursor();
        QVERIFY(DocumentPane::startsSegment(caret.block()));

        const int length = 3 * DocumentPane::SegmentLength - 100;
        f.main.pane().setSelStart(5 + length);
        QCOMPARE(f.place(), QStringLiteral("Ln 2, Col %1").arg(length + 1));
        f.main.pane().setSelStart(5 + length + 2 + 4);
        QCOMPARE(f.place(), QStringLiteral("Ln 3, Col 5"));
        f.edit()->setFocus();
        QTest::keyClicks(f.edit(), QStringLiteral("ing"));
        QTest::keyClick(f.edit(), Qt::Key_Return);
        QTest::keyClicks(f.edit(), QStringLiteral("<BR>"));
        QCOMPARE(f.place(), QStringLiteral("Ln 4, Col 5"));
        // A line break typed into the long line makes a line of its own.
        f.main.pane().setSelStart(5 + 100);
        QTest::keyClick(f.edit(), Qt::Key_Return);
        QCOMPARE(f.place(), QStringLiteral("Ln 3, Col 1"));
        f.main.pane().setSelStart(5 + 102 + 2 * DocumentPane::SegmentLength - 100);
        QCOMPARE(f.place(),
                 QStringLiteral("Ln 3, Col %1").arg(2 * DocumentPane::SegmentLength - 100 + 1));
    }

    // The place panel sits in the status bar as a label of its own size would: as wide
    // as its text or its design width, whichever is wider, as high as the other panels.
    // Typing moves it without the bar laying itself out (which repaints every panel), and
    // the place is shown by the time the window paints the key.
    void caretPanelAtEachKey()
    {
        // Line 100001 is long enough for a column of four digits: wider than the design.
        QString page = QStringLiteral("<P>\r\n").repeated(100000);
        page += QString(1200, u'a') + QStringLiteral("\r\n</P>");
        Fixture f(page);
        QLabel *place = f.main.ui.StatusBar1Position;
        QLabel *beside = f.main.statusPanel(5);
        const auto sameRow = [&] {
            return place->y() == beside->y() && place->height() == beside->height()
                    && place->x() > beside->x() + beside->width();
        };
        f.edit()->setFocus();
        QTest::keyClick(f.edit(), Qt::Key_A);
        QCOMPARE(f.place(), QStringLiteral("Ln 1, Col 2"));
        QVERIFY(sameRow());
        QCoreApplication::processEvents(); // what the first place shown left for the bar
        const int designWidth = place->width();
        QCOMPARE(designWidth, place->minimumWidth());

        struct Watch : QObject
        {
            QLabel *place = nullptr;
            int layouts = 0;
            QStringList painted; // the place as each repaint of the window found it
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::LayoutRequest)
                    ++layouts;
                else if (event->type() == QEvent::UpdateRequest)
                    painted << place->text();
                return false;
            }
        } watch;
        watch.place = place;
        f.main.ui.StatusBar1->installEventFilter(&watch);
        f.main.installEventFilter(&watch);
        for (const Qt::Key key : {Qt::Key_B, Qt::Key_C, Qt::Key_Return, Qt::Key_D}) {
            watch.painted.clear();
            QTest::keyClick(f.edit(), key);
            QCoreApplication::processEvents();
            QVERIFY(!watch.painted.isEmpty());
            QCOMPARE(watch.painted.first(), f.place());
        }
        QCOMPARE(f.place(), QStringLiteral("Ln 2, Col 2"));
        QCOMPARE(watch.layouts, 0);
        QCOMPARE(place->width(), designWidth);

        const int longLine = int(f.main.documentText().indexOf(QStringLiteral("aaaa")));
        f.main.pane().setSelStart(longLine + 1100);
        QCOMPARE(f.place(), QStringLiteral("Ln 100002, Col 1101"));
        QVERIFY(place->width() > designWidth);
        QVERIFY(place->contentsRect().width() >= place->fontMetrics().horizontalAdvance(f.place()));
        QVERIFY(sameRow());
        f.main.pane().setSelStart(0);
        QCOMPARE(f.place(), QStringLiteral("Ln 1, Col 1"));
        QCOMPARE(place->width(), designWidth);
        QVERIFY(sameRow());
    }
};

QTEST_MAIN(tst_LinesAndRedo)
#include "tst_linesandredo.moc"
