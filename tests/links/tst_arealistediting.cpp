/*
 * Drives the link dialog in its Replace use, from the opener that finds the selected area to the
 * list row, the document's default text and the status panel it leaves behind. Each test draws
 * three linked areas through the dialog's ordinary use, sets the host's selected row, opens the
 * dialog by double click or EditAreaData(), and ends with Replace or Close. LinkFixture holds the
 * map, list and scripted platform they share, so messages are recorded instead of shown. Counts
 * and copies must be taken after drawThree(), which itself opens dialogs and fills the list.
 */
#include "linkhost_support.h"

#include "platform/toolkit.h"

#include <QGroupBox>

#include <tuple>

using namespace Toolkit;

namespace {

// The two openers word their hint differently: this one belongs to the double click on the list,
// the next to EditAreaData().
const QString DoubleClickHint
        = QStringLiteral("To edit already set data, double click on an Item !");
const QString EditDataHint
        = QStringLiteral("To edit already set data, select an Item in the Image Map Preview Box !");

// A map of three linked areas in a mode: rectangle, polygon, circle.
void drawThree(LinkFixture &f, JSMode mode)
{
    // Has to come before the first figure, because confirm() asks the document's mode which
    // message and default fields to type into. In Disabled mode the "over" texts are not typed at
    // all.
    f.map.document().setMode(mode);
    f.linkFigure(FigureKind::Rectangle, QStringLiteral("r.htm"), QStringLiteral("_self"),
                 QStringLiteral("over r"), QStringLiteral("def"));
    f.linkFigure(FigureKind::Line, QStringLiteral("p.htm"), QStringLiteral("_parent"),
                 QStringLiteral("over p"), QStringLiteral("def"));
    f.linkFigure(FigureKind::Circle, QStringLiteral("c.htm"), QStringLiteral("_top"),
                 QStringLiteral("over c"), QStringLiteral("def"));
    // Lets the tests count messages and status restores from zero. The dialogs recorded in
    // platform.modalDialogs are not cleared, so tests compare their number with an earlier one.
    f.platform.messages.clear();
    f.host.restoreCalls = 0;
}

} // namespace

class tst_AreaListEditing : public QObject
{
    Q_OBJECT

private slots:
    void openersCheckTheSelection()
    {
        LinkFixture f;
        // On an empty list a double click is ignored without a hint, whereas EditAreaData()
        // explains itself even then.
        LinkDialogs::areaListDoubleClicked(f.map, f.host);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(f.platform.modalDialogs.isEmpty());

        LinkDialogs::EditAreaData(f.map, f.host);
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text, EditDataHint);
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly | vbInformation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));

        drawThree(f, JSMode::Disabled);
        // Drawing has already opened dialogs of its own, so the test looks for no increase rather
        // than for none.
        const qsizetype dialogs = f.platform.modalDialogs.size();
        // With three rows, 4 is the first position past the end and must be refused like 0, before
        // a row is read with it.
        for (const int selected : {0, 4}) { // nothing selected; a position past the list
            f.host.selected = selected;
            LinkDialogs::areaListDoubleClicked(f.map, f.host);
            QCOMPARE(f.platform.lastMessage().text, DoubleClickHint);
            QCOMPARE(f.platform.lastMessage().style, vbOKOnly | vbInformation);
            LinkDialogs::EditAreaData(f.map, f.host);
            QCOMPARE(f.platform.lastMessage().text, EditDataHint);
        }
        // drawThree() emptied the list of messages, so two selections times two openers make four.
        QCOMPARE(f.platform.messages.size(), 4);
        QCOMPARE(f.platform.modalDialogs.size(), dialogs);
    }

    // The mode column is the number cast to JSMode. An empty field name marks the standard map,
    // which has no message field of its own.
    void replaceUseIsPrefilled_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("field");

        QTest::newRow("standard") << 0 << "Standard Image Map"
                                  << "Replace an existing link !"
                                  << "";
        QTest::newRow("status bar") << 1 << "Image Map - Status Bar Message"
                                    << "Replace an existing link or your status bar message!"
                                    << "txtStatusBarMessage";
        QTest::newRow("switching images") << 2 << "Image Map - Switching Images"
                                          << "Replace an existing link or your images!"
                                          << "txtSwitchImage";
        QTest::newRow("text area") << 3 << "Image Map - Text Area Messages"
                                   << "Replace an existing link or your text area messages!"
                                   << "txtSwitchingTAreaMessage";
        QTest::newRow("tool tips") << 4 << "Image Map - Tool Tip Messages"
                                   << "Replace an existing link or your tool tip messages!"
                                   << "txtToolTipMessage";
    }
    void replaceUseIsPrefilled()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(QString, field);

        // Both openers must lead to the same dialog. Each pass gets a new fixture, so the first
        // dialog and its status text cannot satisfy the checks of the second.
        for (const bool byDoubleClick : {true, false}) {
            LinkFixture f;
            drawThree(f, JSMode(mode));
            f.host.selected = 2;
            if (byDoubleClick)
                LinkDialogs::areaListDoubleClicked(f.map, f.host);
            else
                LinkDialogs::EditAreaData(f.map, f.host);
            frmIMLink *dlg = f.dialog();
            QVERIFY(dlg);
            QVERIFY(f.platform.messages.isEmpty());
            QCOMPARE(dlg->windowTitle(), caption);
            QCOMPARE(f.host.status, prompt);
            // Number and shape come from the selected row: position 2 is the polygon drawn second.
            QCOMPARE(dlg->ui.Frame1->title(), QStringLiteral(" No: 2 Polygon"));
            QCOMPARE(dlg->ui.cmbLink->currentText(), QStringLiteral("p.htm"));
            // The row's target is "_parent", but the field starts out empty. Replace does not
            // write the target, as replaceWritesLinkAndMessageOnly() shows.
            QCOMPARE(dlg->ui.cmbTarget->currentText(), QString());
            // The two buttons tell the uses of the dialog apart: OK, which confirm() clicks for a
            // new area, is off while an existing one is edited.
            QVERIFY(!dlg->ui.SSCmdOK->isEnabled());
            QVERIFY(dlg->ui.SSCmdReplace->isEnabled());
            if (!field.isEmpty())
                QCOMPARE(dlg->findChild<QLineEdit *>(field)->text(), QStringLiteral("over p"));
            else
                QCOMPARE(dlg->ui.txtStatusBarMessage->text(), QString());
            // defaultField() gives null in modes without a map-wide default, so the check runs
            // only where there is a box.
            if (QLineEdit *box = dlg->defaultField(JSMode(mode)))
                QCOMPARE(box->text(), QStringLiteral("def"));
        }
    }

    void replaceWritesLinkAndMessageOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard empties the message") << 0 << "";
        QTest::newRow("status bar") << 1 << "over c new";
        QTest::newRow("tool tips") << 4 << "over c new";
        QTest::newRow("switching images") << 2 << "over c new";
    }
    void replaceWritesLinkAndMessageOnly()
    {
        QFETCH(int, mode);
        QFETCH(QString, message);
        LinkFixture f;
        // For standard mode the rows carry status-bar messages, so that emptying shows.
        drawThree(f, mode == 0 ? JSMode::StatusBar : JSMode(mode));
        // Matters for the standard row only, where it switches a map drawn with status bar
        // messages. In the other rows the mode is already this one.
        f.map.document().setMode(JSMode(mode));
        // A copy, not a reference, so that it keeps the old values while Replace changes the row.
        const AreaRow before = f.host.list.row(3);
        QCOMPARE(before.message, QStringLiteral("over c"));
        // Copies just the first figureCount() records, the ones in use, and does so before the
        // dialog can touch them.
        const QList<FigureRecord> figures(f.map.figures().begin(),
                                          f.map.figures().begin() + f.map.figureCount());
        const QString header = f.host.list.messageHeader();
        // Set after the drawing and different from the cursor, so the status text at the end shows
        // that the checked tool was asked for.
        f.host.checkedTool = FigureKind::Circle;

        f.host.selected = 3;
        LinkDialogs::areaListDoubleClicked(f.map, f.host);
        frmIMLink *dlg = f.dialog();
        // The link is selected first, so typing replaces "c.htm" as a whole. The message below is
        // not selected, so " new" is added to "over c" and gives "over c new".
        dlg->ui.cmbLink->lineEdit()->selectAll();
        QTest::keyClicks(dlg->ui.cmbLink->lineEdit(), QStringLiteral("new.htm"));
        // Typed on purpose to be ignored: the row must still say "_top" afterwards.
        QTest::keyClicks(dlg->ui.cmbTarget->lineEdit(), QStringLiteral("_blank"));
        if (mode != 0)
            QTest::keyClicks(dlg->mouseOverField(JSMode(mode)), QStringLiteral(" new"));
        QTest::mouseClick(dlg->ui.SSCmdReplace, Qt::LeftButton);

        QVERIFY(f.platform.messages.isEmpty());
        // Starting from the old row and changing two fields makes the comparison cover the
        // untouched ones as well.
        AreaRow expected = before;
        expected.link = QStringLiteral("new.htm");
        expected.message = message;
        QCOMPARE(f.host.list.row(3), expected);
        QCOMPARE(f.host.list.row(3).target, QStringLiteral("_top"));
        QCOMPARE(f.host.list.row(3).icon, 2);
        QCOMPARE(f.host.list.row(1).link, QStringLiteral("r.htm"));
        // The shapes stay as they were.
        QCOMPARE(f.map.figureCount(), qint16(figures.size()));
        for (int i = 0; i < f.map.figureCount(); ++i) {
            const FigureRecord &now = f.map.figures()[i];
            // Compares type and corner coordinates as one value. A Replace that stored a new
            // figure, as OK does for a drawn one, would already fail on the count above.
            QCOMPARE(std::tuple(now.FigType, now.X1, now.Y1, now.X2, now.Y2),
                     std::tuple(figures[i].FigType, figures[i].X1, figures[i].Y1, figures[i].X2,
                                figures[i].Y2));
        }
        QCOMPARE(f.host.list.messageHeader(), header);
        // dialog() gives null once the window is no longer visible, so this checks that Replace
        // closed it.
        QVERIFY(!f.dialog());
        QCOMPARE(f.host.status, QStringLiteral("Drawing Mode - Circle !"));
    }

    // Only these two modes are tried. The header column shows where the default appears, in the
    // heading of the message column, with wording that depends on the mode.
    void changedDefaultIsMapWide_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");
        QTest::newRow("switching images") << 2 << " Switching Images (Default Image:other.gif):";
        QTest::newRow("text area") << 3 << " Text Area Messages (Default Message:other.gif):";
    }
    void changedDefaultIsMapWide()
    {
        QFETCH(int, mode);
        QFETCH(QString, header);
        LinkFixture f;
        drawThree(f, JSMode(mode));
        f.host.selected = 1;
        LinkDialogs::EditAreaData(f.map, f.host);
        frmIMLink *dlg = f.dialog();
        QLineEdit *box = dlg->defaultField(JSMode(mode));
        // The box comes filled with "def", so without clearing it the typed text would be joined
        // to the old one.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("other.gif"));
        QTest::mouseClick(dlg->ui.SSCmdReplace, Qt::LeftButton);

        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("other.gif"));
        QCOMPARE(f.host.list.messageHeader(), header);
        // Neither the edited row nor its neighbour takes up the new default. It is kept once, in
        // the document, and the rows hold their own messages only.
        QCOMPARE(f.host.list.row(1).message, QStringLiteral("over r"));
        QCOMPARE(f.host.list.row(2).message, QStringLiteral("over p"));
    }

    // Each row empties one required field and leaves the others as they were filled in, so the
    // hint can only be about that field.
    void replaceValidation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("emptied"); // the field cleared before Replace
        QTest::addColumn<QString>("expected");

        const QString link = QStringLiteral("Please, enter the Link to get conected to !");
        QTest::newRow("standard link") << 0 << "cmbLink" << link;
        QTest::newRow("status bar link") << 1 << "cmbLink" << link;
        QTest::newRow("switching link") << 2 << "cmbLink" << link;
        QTest::newRow("switching default") << 2 << "txtDefaultImage"
                                           << "Please, enter the Default Image File Name !";
        QTest::newRow("switching image") << 2 << "txtSwitchImage"
                                         << "Please, enter the File Name for Image to switch to !";
        QTest::newRow("text area default") << 3 << "txtDefaultTAreaMessage"
                                           << "Please, enter the Default Message !";
        QTest::newRow("text area message") << 3 << "txtSwitchingTAreaMessage"
                                           << "Please, enter the Message to switch to !";
        QTest::newRow("tool tip link is titled like the rest") << 4 << "cmbLink" << link;
        QTest::newRow("tool tip message") << 4 << "txtToolTipMessage"
                                          << "Please, enter the Tool Tip Message !";
    }
    void replaceValidation()
    {
        QFETCH(int, mode);
        QFETCH(QString, emptied);
        QFETCH(QString, expected);
        LinkFixture f;
        drawThree(f, JSMode(mode));
        // Rows and header are copied before the dialog opens, to show that a refused Replace
        // writes nothing, not even the fields that were valid.
        const QList<AreaRow> rows = f.host.list.rows();
        const QString header = f.host.list.messageHeader();
        f.host.selected = 2;
        LinkDialogs::areaListDoubleClicked(f.map, f.host);
        frmIMLink *dlg = f.dialog();
        // The link field is a combo box, so a search for a QLineEdit of that name would not find
        // it. Its inner line edit is cleared instead.
        if (emptied == QLatin1String("cmbLink"))
            dlg->ui.cmbLink->lineEdit()->clear();
        else
            dlg->findChild<QLineEdit *>(emptied)->clear();
        QTest::mouseClick(dlg->ui.SSCmdReplace, Qt::LeftButton);

        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text, expected);
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly | vbInformation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCOMPARE(f.host.list.rows(), rows);
        QCOMPARE(f.host.list.messageHeader(), header);
        // In modes 2 and 3 the document keeps "def", even in the rows where the default box was
        // the one emptied. The other modes never set a default.
        QCOMPARE(f.map.document().defaultContent(),
                 mode == 2 || mode == 3 ? QStringLiteral("def") : QString());
        // The same dialog stays open so that the user can correct the entry, and the status panel
        // therefore keeps its Replace prompt.
        QCOMPARE(f.dialog(), dlg);
        QCOMPARE(f.host.restoreCalls, 0);
    }

    void closeInReplaceUseChangesNothing()
    {
        LinkFixture f;
        drawThree(f, JSMode::SwitchImages);
        const QList<AreaRow> rows = f.host.list.rows();
        const qint16 figures = f.map.figureCount();
        // Drops what the editor view recorded during drawing, so the empty list at the end speaks
        // for the dialog alone.
        f.view.calls.clear();
        f.host.selected = 3;
        LinkDialogs::EditAreaData(f.map, f.host);
        frmIMLink *dlg = f.dialog();
        QTest::keyClicks(dlg->ui.cmbLink->lineEdit(), QStringLiteral("changed"));
        // Changes the map-wide default along with the link, since both would be lost edits: Close
        // must pass neither on to the list or the document.
        dlg->defaultField(JSMode::SwitchImages)->setText(QStringLiteral("changed.gif"));
        QTest::mouseClick(dlg->ui.SSCmdClose, Qt::LeftButton);

        QVERIFY(!f.dialog());
        QCOMPARE(f.host.list.rows(), rows);
        QCOMPARE(f.map.figureCount(), figures);
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("def"));
        QVERIFY(f.view.calls.isEmpty());
        // checkedTool is still 0, the cursor, so closing brings back the text for no drawing tool.
        QCOMPARE(f.host.status, QStringLiteral("Creating Mode !"));
    }
};

// Creates a full QApplication, which the dialogs and the host window need before any widget is
// built.
QTEST_MAIN(tst_AreaListEditing)
#include "tst_arealistediting.moc"
