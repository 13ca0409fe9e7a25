/*
 * Tests the dialog that gives a newly drawn map area its link, target and message, from opening
 * through typing to OK, Close or Replace. A test builds a LinkFixture, stores a figure or polygon,
 * opens the dialog on it, and then compares the map, the area list, the status text and the
 * recorded messages with what it expects. The mode must be set and the link file written before
 * the dialog opens, because loading picks the visible boxes and fills the link list. Closed
 * dialogs are deleted later, so tests that check their release call releaseClosedDialogs first.
 */
#include "linkhost_support.h"

#include "formats/linkfile.h"
#include "model/areatexts.h"
#include "platform/toolkit.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QtEndian>

using namespace Toolkit;

namespace {

// Compared character by character with the message the dialog shows, so the spelling here and in
// the dialog can only change together.
const QString LinkMessage = QStringLiteral("Please, enter the Link to get conected to !");

// A negative mode leaves the document untouched, which lets a data row test a map on which no mode
// was ever set.
void setMode(ImgMap &map, int mode)
{
    if (mode >= 0)
        map.document().setMode(JSMode(mode));
}

// A file of used records u1.htm, u2.htm ... with record `freeAt` (1-based) free.
QByteArray linkFile(int records, int freeAt = 0)
{
    // The default freeAt of 0 matches no record, since n starts at 1. linkFile(6, 3) gives two
    // used records, a free one and three more used ones, so a reader that skipped the gap instead
    // of stopping would be noticed.
    QByteArray bytes;
    for (int n = 1; n <= records; ++n) {
        // A free record keeps its link text and differs only in the number part, which holds a
        // string instead of an integer; a reader has to judge by that part and not by the text.
        // The text starts with a blank that the expected combo entries lack, so loading has to
        // drop it.
        bytes += LinkFile::encodeRecord(
                {QStringLiteral(" u%1.htm").arg(n),
                 n == freeAt ? LinkNumValue::string(QString()) : LinkNumValue::integer(qint16(n))});
    }
    return bytes;
}

// Keeps the order of the combo box, so comparing the result checks the sequence of the entries as
// well as their presence.
QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests share no members: each one builds its own fixture, so they can run alone
// or in another order.
class tst_frmIMLink : public QObject
{
    Q_OBJECT

private slots:
    // Object names are part of the dialog's contract here: later tests fetch boxes and buttons by
    // these strings through findChild, so renaming a control breaks them at run time and not at
    // compile time.
    void controlsKeepTheirNames()
    {
        LinkFixture f;
        f.storeFigure(FigureKind::Rectangle, 0, 0, 10, 10);
        frmIMLink *dlg = f.openNewLink();
        QVERIFY(dlg);
        const QStringList names {QStringLiteral("Frame1"),
                                 QStringLiteral("Label1"),
                                 QStringLiteral("cmbLink"),
                                 QStringLiteral("Label2"),
                                 QStringLiteral("cmbTarget"),
                                 QStringLiteral("frmStatusBarMessage"),
                                 QStringLiteral("Label8"),
                                 QStringLiteral("txtStatusBarMessage"),
                                 QStringLiteral("frmSwitchingImages"),
                                 QStringLiteral("Label6"),
                                 QStringLiteral("txtDefaultImage"),
                                 QStringLiteral("Command1"),
                                 QStringLiteral("Label7"),
                                 QStringLiteral("txtSwitchImage"),
                                 QStringLiteral("Command2"),
                                 QStringLiteral("frmTextArea"),
                                 QStringLiteral("Label5"),
                                 QStringLiteral("txtDefaultTAreaMessage"),
                                 QStringLiteral("Label4"),
                                 QStringLiteral("txtSwitchingTAreaMessage"),
                                 QStringLiteral("frmToolTip"),
                                 QStringLiteral("Label3"),
                                 QStringLiteral("txtToolTipMessage"),
                                 QStringLiteral("SSCmdOK"),
                                 QStringLiteral("SSCmdReplace"),
                                 QStringLiteral("SSCmdClose")};
        // findChild searches the whole tree below the dialog, so controls nested in the group
        // boxes are found too. QVERIFY2 prints the name that is missing, which a plain check in a
        // loop would not tell.
        for (const QString &name : names)
            QVERIFY2(dlg->findChild<QWidget *>(name), qPrintable(name));

        const auto *target = dlg->findChild<QComboBox *>(QStringLiteral("cmbTarget"));
        QCOMPARE(comboItems(target),
                 (QStringList {QStringLiteral("_blank"), QStringLiteral("_parent"),
                               QStringLiteral("_self"), QStringLiteral("_top")}));
        // The target starts blank although the list has entries, so the user gets no target
        // without choosing one.
        QCOMPARE(target->currentText(), QString());
        QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Link to get conected to :"));
        // These buttons carry a picture and no caption, so the accessible name is the text a
        // screen reader has to go by.
        for (QPushButton *button : {dlg->ui.SSCmdOK, dlg->ui.SSCmdReplace, dlg->ui.SSCmdClose}) {
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
            QVERIFY(!button->accessibleName().isEmpty());
        }
        // The dialog frees itself once closed. Code that keeps a pointer to it past that point
        // needs a QPointer, as the tests that close it and check its release do.
        QVERIFY(dlg->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(dlg->isModal());
        QCOMPARE(dlg->parentWidget(), &f.host.window);
    }

    // Rows pair a mode with the look it must produce. A missing mode and mode 0 expect the same
    // look; modes 1 to 4 each add one group box, which makes the dialog 147 pixels taller (224 to
    // 371) and moves the buttons down by 144 (168 to 312).
    void openingFollowsTheMode_data()
    {
        QTest::addColumn<int>("mode"); // -1: no flag set
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("buttonTop");

        QTest::newRow("no flag") << -1 << "Standard Image Map"
                                 << "Link a drawn area !"
                                 << "" << 224 << 168;
        QTest::newRow("disabled") << 0 << "Standard Image Map"
                                  << "Link a drawn area !"
                                  << "" << 224 << 168;
        QTest::newRow("status bar") << 1 << "Image Map - Status Bar Message"
                                    << "Link a drawn area and enter your message!"
                                    << "frmStatusBarMessage" << 371 << 312;
        QTest::newRow("switching images") << 2 << "Image Map - Switching Images"
                                          << "Link a drawn area and set switching images!"
                                          << "frmSwitchingImages" << 371 << 312;
        QTest::newRow("text area") << 3 << "Image Map - Text Area Messages"
                                   << "Link a drawn area and set text area messages!"
                                   << "frmTextArea" << 371 << 312;
        QTest::newRow("tool tips") << 4 << "Image Map - Tool Tip Messages"
                                   << "Link a drawn area and enter tool tip message!"
                                   << "frmToolTip" << 371 << 312;
    }
    void openingFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, status);
        QFETCH(QString, frame);
        QFETCH(int, height);
        QFETCH(int, buttonTop);

        // The fixture is made anew inside the loop, so a shape never meets the figure or dialog of
        // the previous pass.
        for (const qint16 type : {FigureKind::Rectangle, FigureKind::Circle, FigureKind::Line}) {
            LinkFixture f;
            setMode(f.map, mode);
            // FigureKind::Line stands for a polygon in these tests. It is stored as a list of
            // points, while the other two kinds go in as one figure with two points and a radius.
            if (type == FigureKind::Line)
                f.storePolygon({QPoint(0, 0), QPoint(10, 0), QPoint(5, 8)});
            else
                f.storeFigure(type, 1, 2, 30, 40, 29);
            frmIMLink *dlg = f.openNewLink();
            QVERIFY(dlg);
            // Only the window title and the status text ignore the mode for a polygon. The checks
            // after this branch, on height, button position and visible box, apply to all three
            // shapes.
            if (type == FigureKind::Line) {
                // A polygon keeps the design captions.
                QCOMPARE(dlg->windowTitle(), QStringLiteral("Image Map"));
                QCOMPARE(f.host.status, QStringLiteral("Link a drawn area !"));
            } else {
                QCOMPARE(dlg->windowTitle(), caption);
                QCOMPARE(f.host.status, status);
            }
            QCOMPARE(dlg->ui.Frame1->title(), QStringLiteral("Link Properties"));
            // A new link may only be confirmed, not replaced, because the area has no list row yet
            // that Replace could change.
            QVERIFY(dlg->ui.SSCmdOK->isEnabled());
            QVERIFY(!dlg->ui.SSCmdReplace->isEnabled());
            QCOMPARE(dlg->height(), height);
            for (QPushButton *button : {dlg->ui.SSCmdOK, dlg->ui.SSCmdReplace, dlg->ui.SSCmdClose})
                QCOMPARE(button->y(), buttonTop);
            // A row names at most one box, so this checks that the right one shows and that the
            // others stay hidden. isVisible is true only if the parents are shown as well, so the
            // rows that name a box also prove that the dialog itself is on screen.
            for (QGroupBox *box : {dlg->ui.frmStatusBarMessage, dlg->ui.frmSwitchingImages,
                                   dlg->ui.frmTextArea, dlg->ui.frmToolTip})
                QCOMPARE(box->isVisible(), box->objectName() == frame);
            QVERIFY(f.platform.messages.isEmpty());
        }
    }

    // The map holds one default text, and the mode decides which box shows it: the image box in
    // mode 2, the text area box in mode 3. The other modes have no box for it.
    void loadingShowsTheDefault_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::newRow("switching images") << 2 << "txtDefaultImage";
        QTest::newRow("text area") << 3 << "txtDefaultTAreaMessage";
    }
    void loadingShowsTheDefault()
    {
        QFETCH(int, mode);
        QFETCH(QString, field);
        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        f.map.document().setDefaultContent(QStringLiteral("pic.gif"));
        f.storeFigure(FigureKind::Rectangle, 0, 0, 5, 5);
        frmIMLink *dlg = f.openNewLink();
        QCOMPARE(dlg->findChild<QLineEdit *>(field)->text(), QStringLiteral("pic.gif"));
    }

    // Each row leaves one or more boxes blank and names the single complaint expected. Together
    // they fix the order link, then default, then message: a row with all three blank must
    // complain about the link, and one with only the link filled about the default.
    void validationOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("title");

        const QString kelvra = QStringLiteral("Kelvra");
        QTest::newRow("standard: link") << 0 << ""
                                        << ""
                                        << "" << LinkMessage << kelvra;
        QTest::newRow("status bar: link") << 1 << ""
                                          << ""
                                          << "hello" << LinkMessage << kelvra;
        QTest::newRow("switching: link first") << 2 << ""
                                               << ""
                                               << "" << LinkMessage << kelvra;
        QTest::newRow("switching: default before image")
                << 2 << "a.htm"
                << ""
                << ""
                << "Please, enter the Default Image File Name !" << kelvra;
        QTest::newRow("switching: image")
                << 2 << "a.htm"
                << "d.gif"
                << ""
                << "Please, enter the File Name for Image to switch to !" << kelvra;
        QTest::newRow("text area: link first") << 3 << ""
                                               << ""
                                               << "msg" << LinkMessage << kelvra;
        QTest::newRow("text area: default whatever the message holds")
                << 3 << "a.htm"
                << ""
                << "msg"
                << "Please, enter the Default Message !" << kelvra;
        QTest::newRow("text area: message") << 3 << "a.htm"
                                            << "def"
                                            << ""
                                            << "Please, enter the Message to switch to !" << kelvra;
        // The text is the same as in the other modes but the box title differs, so the title needs
        // a column of its own.
        QTest::newRow("tool tips: link has its own title") << 4 << ""
                                                           << ""
                                                           << "" << LinkMessage << "Image Map Link";
        QTest::newRow("tool tips: message") << 4 << "a.htm"
                                            << ""
                                            << ""
                                            << "Please, enter the Tool Tip Message !" << kelvra;
    }
    void validationOrder()
    {
        QFETCH(int, mode);
        QFETCH(QString, link);
        QFETCH(QString, defaultText);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QFETCH(QString, title);

        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        // This default differs from the texts in the rows, so a default written too early would
        // show up in the checks below.
        f.map.document().setDefaultContent(QStringLiteral("old.gif"));
        f.storeFigure(FigureKind::Rectangle, 0, 0, 5, 5);
        const QString header = f.host.list.messageHeader();
        frmIMLink *dlg = f.openNewLink();
        f.confirm(dlg, link, QString(), message, defaultText);

        // Exactly one message means that checking stops at the first blank box and does not report
        // the later ones too.
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text, expected);
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly | vbInformation);
        QCOMPARE(f.platform.lastMessage().title, title);
        // Nothing stored, and the dialog stays open with what was typed.
        QCOMPARE(f.host.list.rowCount(), 0);
        // The map's figures count from 0, while the rows of the area list count from 1, as the
        // row(1) calls in other tests show.
        QCOMPARE(f.map.figures()[0].Link, QString());
        // The row with "d.gif" and a blank image matters most here: its default is valid, yet it
        // must not reach the map, because the input as a whole was refused. Checks come first,
        // storing after.
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("old.gif"));
        QCOMPARE(f.host.list.messageHeader(), header);
        QCOMPARE(f.map.figureCount(), qint16(1));
        QCOMPARE(f.dialog(), dlg);
        QCOMPARE(dlg->ui.cmbLink->currentText(), link);
        // The editor gets its tool text back when the dialog goes away, so a refused OK must not
        // trigger it.
        QCOMPARE(f.host.restoreCalls, 0);
    }

    // The type numbers 5, 6 and 7 stand for rectangle, circle and polygon, and the icons 1, 2 and
    // 3 follow in the same order. The number 3 in each label comes from the two areas the test
    // links beforehand.
    void confirmListsTheArea_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("message");

        QTest::newRow("rectangle, standard: message stays empty")
                << 0 << 5 << " No: 3 Rectangle" << 1 << "10, 20, 110, 80"
                << "";
        QTest::newRow("circle, status bar") << 1 << 6 << " No: 3 Circle" << 2 << "100, 80, 25"
                                            << "on the bar";
        QTest::newRow("polygon, tool tips")
                << 4 << 7 << " No: 3 Polygon" << 3 << "0, 0, 40, 0, 20, 30, 0, 0"
                << "tip";
        QTest::newRow("rectangle, text area")
                << 3 << 5 << " No: 3 Rectangle" << 1 << "10, 20, 110, 80"
                << "hover text";
    }
    void confirmListsTheArea()
    {
        QFETCH(int, mode);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, coords);
        QFETCH(QString, message);

        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        // The tool has to be set before the dialogs run, because the status text restored on
        // closing depends on it.
        f.host.checkedTool = qint16(type);
        // Two areas are linked first, the second a polygon, so that the new area is number 3 and
        // the test can tell whether linking it disturbs an earlier polygon.
        f.linkFigure(FigureKind::Rectangle, QStringLiteral("one.htm"), {}, QStringLiteral("m"),
                     QStringLiteral("d"));
        f.linkFigure(FigureKind::Line, QStringLiteral("two.htm"), {}, QStringLiteral("m"),
                     QStringLiteral("d"));
        QCOMPARE(f.host.list.rowCount(), 2);
        // The count is also the position just after the last edge of the earlier polygon, so
        // markerBefore - 1 is the index of the edge that carries its link.
        const qint16 markerBefore = f.map.polyLineCount();

        // The rectangle is stored from its bottom right corner to its top left one, 110, 80 to 10,
        // 20, and must be listed as 10, 20, 110, 80. For the circle only the centre and the radius
        // count: 100, 80, 25, without the second point 125, 90.
        if (type == FigureKind::Rectangle)
            f.storeFigure(FigureKind::Rectangle, 110, 80, 10, 20);
        else if (type == FigureKind::Circle)
            f.storeFigure(FigureKind::Circle, 100, 80, 125, 90, 25);
        else
            f.storePolygon({QPoint(0, 0), QPoint(40, 0), QPoint(20, 30), QPoint(0, 0)});
        frmIMLink *dlg = f.openNewLink();
        // QPointer turns null when the dialog is destroyed, which a raw pointer could not show.
        QPointer<frmIMLink> watch(dlg);
        // The blanks around the link are deliberate input: the list row and the map must both hold
        // the text as typed, not trimmed.
        f.confirm(dlg, QStringLiteral("  spaced link  "), QStringLiteral("_top"), message,
                  QStringLiteral("default"));

        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.host.list.rowCount(), 3);
        const AreaRow expected {text,
                                icon,
                                QStringLiteral("  spaced link  "),
                                QStringLiteral("_top"),
                                coords,
                                mode == 0 ? QString() : message};
        QCOMPARE(f.host.list.row(3), expected);

        // A polygon keeps its link and target on its last stored edge, which thereby marks where
        // the polygon ends. Linking a new one must leave the marker of the earlier polygon in
        // place, or the two would run together.
        if (type == FigureKind::Line) {
            QCOMPARE(f.map.polyLines()[f.map.polyLineCount() - 1].Link,
                     QStringLiteral("  spaced link  "));
            QCOMPARE(f.map.polyLines()[f.map.polyLineCount() - 1].Target, QStringLiteral("_top"));
            QCOMPARE(f.map.polyLines()[markerBefore - 1].Link, QStringLiteral("two.htm"));
            // The working polygon is finished by setting its count to 0, yet its entries can still
            // be read. Entry 2 holds the message but no link, so the link is to be looked up in
            // polyLines and not here.
            QCOMPARE(f.map.curPolygonCount(), qint16(0));
            QCOMPARE(f.map.curPolygon()[2].Link, QString());
            QCOMPARE(f.map.curPolygon()[2].Message, expected.message);
        } else {
            const FigureRecord &figure = f.map.figures()[f.map.figureCount() - 1];
            QCOMPARE(figure.Link, expected.link);
            QCOMPARE(figure.Target, expected.target);
            QCOMPARE(figure.Message, expected.message);
        }

        // The dialog unloaded, gave the editor its tool text back and was released.
        QVERIFY(!f.dialog());
        // One call for each of the two areas linked in preparation and one for this dialog.
        QCOMPARE(f.host.restoreCalls, 3);
        QCOMPARE(f.host.status,
                 type == 5           ? QStringLiteral("Drawing Mode - Rectangle !")
                         : type == 6 ? QStringLiteral("Drawing Mode - Circle !")
                                     : QStringLiteral("Drawing Mode - Line, draw Polygons !"));
        // Closing only schedules the deletion, so the pointer can be tested for null only after
        // this call has carried it out.
        releaseClosedDialogs();
        QVERIFY(watch.isNull());
    }

    // The default belongs to the map and not to an area. After "pic.gif" with the first area and
    // "pic2.gif" with the second, the map and the list header must hold only the latter.
    void defaultIsMapWide_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");
        QTest::newRow("switching images") << 2 << " Switching Images (Default Image:pic2.gif):";
        QTest::newRow("text area") << 3 << " Text Area Messages (Default Message:pic2.gif):";
    }
    void defaultIsMapWide()
    {
        QFETCH(int, mode);
        QFETCH(QString, header);
        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        f.linkFigure(FigureKind::Circle, QStringLiteral("a.htm"), {}, QStringLiteral("over1"),
                     QStringLiteral("pic.gif"));
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("pic.gif"));
        f.linkFigure(FigureKind::Rectangle, QStringLiteral("b.htm"), {}, QStringLiteral("over2"),
                     QStringLiteral("pic2.gif"));
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("pic2.gif"));
        QCOMPARE(f.host.list.messageHeader(), header);
        // Changing the default must leave the messages of the areas already listed as they were.
        QCOMPARE(f.host.list.row(1).message, QStringLiteral("over1"));
        QCOMPARE(f.host.list.row(2).message, QStringLiteral("over2"));
    }

    // These are the modes without a default box. Linking an area in them must write neither the
    // header nor the stored default, even if the map still holds one from another mode.
    void headerUntouchedWithoutDefault_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("standard") << 0;
        QTest::newRow("status bar") << 1;
        QTest::newRow("tool tips") << 4;
    }
    void headerUntouchedWithoutDefault()
    {
        QFETCH(int, mode);
        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        f.map.document().setDefaultContent(QStringLiteral("kept"));
        f.host.list.setMessageHeader(QStringLiteral("as it was"));
        f.linkFigure(FigureKind::Rectangle, QStringLiteral("a.htm"), {}, QStringLiteral("m"));
        QCOMPARE(f.host.list.rowCount(), 1);
        QCOMPARE(f.host.list.messageHeader(), QStringLiteral("as it was"));
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("kept"));
    }

    // The circle is linked and the rectangle is not, so Close has to take the figure count from 2
    // back to 1 and leave the one list row alone.
    void closeDiscardsTheRectangle()
    {
        LinkFixture f;
        f.host.checkedTool = FigureKind::Rectangle;
        f.linkFigure(FigureKind::Circle, QStringLiteral("a.htm"));
        f.storeFigure(FigureKind::Rectangle, 5, 5, 50, 50);
        QCOMPARE(f.map.figureCount(), qint16(2));
        // Drops the calls recorded while the figures were prepared, so that the comparison below
        // sees only what Close causes.
        f.view.calls.clear();

        frmIMLink *dlg = f.openNewLink();
        QTest::mouseClick(dlg->ui.SSCmdClose, Qt::LeftButton);

        QCOMPARE(f.map.figureCount(), qint16(1));
        QCOMPARE(f.host.list.rowCount(), 1);
        // The order matters: the picture is cleared first to remove the discarded shape, then the
        // remaining areas are drawn again.
        QCOMPARE(f.view.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("redraw")}));
        QVERIFY(!f.dialog());
        QCOMPARE(f.host.status, QStringLiteral("Drawing Mode - Rectangle !"));
    }

    // A polygon takes up several edges, so discarding it means removing all of them and stopping
    // at the end marker of the polygon before it.
    void closeDiscardsThePolygonOnly()
    {
        LinkFixture f;
        f.linkFigure(FigureKind::Line, QStringLiteral("first.htm"));
        const qint16 figures = f.map.figureCount();
        const qint16 edges = f.map.polyLineCount();
        QCOMPARE(f.map.polyLines()[edges - 1].Link, QStringLiteral("first.htm"));

        f.storePolygon({QPoint(100, 100), QPoint(140, 100), QPoint(140, 130), QPoint(100, 130)});
        frmIMLink *dlg = f.openNewLink();
        QTest::mouseClick(dlg->ui.SSCmdClose, Qt::LeftButton);

        QCOMPARE(f.map.figureCount(), figures);
        QCOMPARE(f.map.polyLineCount(), edges);
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        QCOMPARE(f.map.polyLines()[edges - 1].Link, QStringLiteral("first.htm"));
        QCOMPARE(f.host.list.rowCount(), 1);
        // No tool was checked in this test, so the restored status is the general one and not that
        // of a drawing mode.
        QCOMPARE(f.host.status, QStringLiteral("Creating Mode !"));
    }

    // Close, the close box and Escape all leave the figure unlinked: whatever its shape
    // and the mode, it is discarded, so the picture never shows an area the map lacks.
    void leavingWithoutOkDiscardsTheFigure_data()
    {
        QTest::addColumn<int>("way"); // 0 Close, 1 the close box, 2 Escape
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("mode");
        const char *ways[] = {"Close", "close box", "Escape"};
        const char *modes[]
                = {"standard", "status bar", "switching images", "text area", "tool tips"};
        // Three ways, three shapes and five modes give 45 rows, each with a readable name, so a
        // failure tells at once which combination broke.
        for (int way = 0; way < 3; ++way) {
            for (const qint16 shape :
                 {FigureKind::Rectangle, FigureKind::Circle, FigureKind::Line}) {
                for (int mode = 0; mode < 5; ++mode)
                    QTest::addRow("%s, %s, %s", ways[way],
                                  shape == FigureKind::Rectangle        ? "rectangle"
                                          : shape == FigureKind::Circle ? "circle"
                                                                        : "polygon",
                                  modes[mode])
                            << way << int(shape) << mode;
            }
        }
    }
    void leavingWithoutOkDiscardsTheFigure()
    {
        QFETCH(int, way);
        QFETCH(int, shape);
        QFETCH(int, mode);
        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        f.host.checkedTool = qint16(shape);
        // A linked polygon comes first, so a removal that goes too far would damage its edges or
        // its link.
        f.linkFigure(FigureKind::Line, QStringLiteral("first.htm"), QString(), QStringLiteral("m"),
                     QStringLiteral("d"));
        const qint16 figuresBefore = f.map.figureCount();
        const qint16 polyLinesBefore = f.map.polyLineCount();
        if (shape == FigureKind::Line)
            f.storePolygon({QPoint(100, 100), QPoint(140, 100), QPoint(140, 130)});
        else
            f.storeFigure(qint16(shape), 5, 5, 50, 50, 45);
        frmIMLink *dlg = f.openNewLink();
        QPointer<frmIMLink> watch(dlg);
        // Leaves typed text in the box, to show that it is thrown away and not stored with the
        // figure.
        QTest::keyClicks(dlg->ui.cmbLink->lineEdit(), QStringLiteral("typed.htm"));
        f.view.calls.clear();
        if (way == 0)
            QTest::mouseClick(dlg->ui.SSCmdClose, Qt::LeftButton);
        else if (way == 1)
            dlg->close();
        else
            QTest::keyClick(dlg->ui.cmbLink->lineEdit(), Qt::Key_Escape);
        releaseClosedDialogs();

        QVERIFY(watch.isNull());
        QCOMPARE(f.map.figureCount(), figuresBefore);
        QCOMPARE(f.map.polyLineCount(), polyLinesBefore);
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        QCOMPARE(f.map.polyLines()[polyLinesBefore - 1].Link, QStringLiteral("first.htm"));
        // Looks at the slot just past the counted figures: the typed link must not have been
        // written there before the count went back.
        QCOMPARE(f.map.figures()[figuresBefore].Link, QString());
        QCOMPARE(f.host.list.rowCount(), 1);
        // The list must match exactly, so a button click that discarded once itself and again
        // through the close event would fail here.
        QCOMPARE(f.view.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("redraw")}));
        // One call comes from linking the first polygon and one from leaving this dialog.
        QCOMPARE(f.host.restoreCalls, 2);
    }

    // Enter in any box of the dialog presses its default button: OK for a new link,
    // Replace for a listed area.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("replace");
        // Two boxes for each mode, and each box once for a new link and once for a replacement,
        // make 20 rows. The boxes chosen are ones the mode shows.
        const QList<QPair<int, QStringList>> boxes {
                {0, {QStringLiteral("cmbLink"), QStringLiteral("cmbTarget")}},
                {1, {QStringLiteral("cmbLink"), QStringLiteral("txtStatusBarMessage")}},
                {2, {QStringLiteral("txtDefaultImage"), QStringLiteral("txtSwitchImage")}},
                {3,
                 {QStringLiteral("txtDefaultTAreaMessage"),
                  QStringLiteral("txtSwitchingTAreaMessage")}},
                {4, {QStringLiteral("cmbTarget"), QStringLiteral("txtToolTipMessage")}}};
        for (const auto &[mode, names] : boxes) {
            for (const QString &name : names) {
                for (const bool replace : {false, true})
                    QTest::addRow("mode %d, %s, %s", mode, qPrintable(name),
                                  replace ? "replace" : "new link")
                            << mode << name << replace;
            }
        }
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(int, mode);
        QFETCH(QString, box);
        QFETCH(bool, replace);
        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        f.host.checkedTool = FigureKind::Rectangle;
        frmIMLink *dlg = nullptr;
        // To replace, an area must already be listed and selected. Row 1 is the first one, and
        // EditAreaData then opens the dialog on it, so the pointer is fetched from the fixture
        // afterwards.
        if (replace) {
            f.linkFigure(FigureKind::Rectangle, QStringLiteral("old.htm"), QString(),
                         QStringLiteral("old"), QStringLiteral("default"));
            f.host.selected = 1;
            LinkDialogs::EditAreaData(f.map, f.host);
            dlg = f.dialog();
        } else {
            f.storeFigure(FigureKind::Rectangle, 5, 5, 50, 50);
            dlg = f.openNewLink();
        }
        QVERIFY(dlg);
        QVERIFY((replace ? dlg->ui.SSCmdReplace : dlg->ui.SSCmdOK)->isDefault());
        const JSMode jsMode = JSMode(mode);
        // All boxes the mode asks for are filled, otherwise Enter would bring up a complaint and
        // leave the dialog open.
        dlg->ui.cmbLink->setEditText(QStringLiteral("new.htm"));
        // The disabled mode has no message box, so the field is asked for only in the other modes.
        // The default field may be null, which the next test allows for.
        if (jsMode != JSMode::Disabled)
            dlg->mouseOverField(jsMode)->setText(QStringLiteral("over"));
        if (QLineEdit *defaultBox = dlg->defaultField(jsMode))
            defaultBox->setText(QStringLiteral("default"));

        auto *target = dlg->findChild<QWidget *>(box);
        QVERIFY(target);
        // Keys typed into an editable combo box are handled by the line edit inside it, so the key
        // is sent there.
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        QTest::keyClick(target, Qt::Key_Return);
        releaseClosedDialogs();

        QVERIFY(!f.dialog());
        // One row is right in both cases: a new link adds the first, and a replacement changes row
        // 1 instead of adding a second.
        QCOMPARE(f.host.list.rowCount(), 1);
        QCOMPARE(f.host.list.row(1).link, QStringLiteral("new.htm"));
        QCOMPARE(f.map.figureCount(), qint16(1));
    }

    // No box cuts a long text: Qt's line edits stop at 32767 characters by default.
    void longTextsAreKept()
    {
        LinkFixture f;
        f.map.document().setMode(JSMode::SwitchImages);
        f.storeFigure(FigureKind::Rectangle, 5, 5, 50, 50);
        frmIMLink *dlg = f.openNewLink();
        // With 40000 characters the text is longer than Qt's limit, and setText would silently cut
        // it to 32767 if a box kept the default.
        const QString longText(40000, u'x');
        // The search also finds the line edits inside the editable combo boxes, so the link box is
        // covered without being named.
        for (QLineEdit *box : dlg->findChildren<QLineEdit *>()) {
            box->setText(longText);
            QCOMPARE(box->text().size(), longText.size());
        }
    }

    void closeBoxDiscardsAPolygon()
    {
        // An unlinked polygon has no end marker: kept, its edges would run into the next
        // polygon's coordinates and removals. The close box discards it like Close.
        LinkFixture f;
        f.linkFigure(FigureKind::Line, QStringLiteral("first.htm"));
        const qint16 figures = f.map.figureCount();
        const qint16 edges = f.map.polyLineCount();

        f.storePolygon({QPoint(100, 100), QPoint(140, 100), QPoint(140, 130), QPoint(100, 130)});
        f.openNewLink()->close();
        releaseClosedDialogs();
        QCOMPARE(f.map.figureCount(), figures);
        QCOMPARE(f.map.polyLineCount(), edges);
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        QCOMPARE(f.map.polyLines()[edges - 1].Link, QStringLiteral("first.htm"));
        QCOMPARE(f.host.restoreCalls, 2);

        f.storePolygon({QPoint(10, 10), QPoint(60, 10), QPoint(60, 50), QPoint(10, 50)});
        frmIMLink *dlg = f.openNewLink();
        QTest::keyClicks(dlg->ui.cmbLink->lineEdit(), QStringLiteral("second.htm"));
        QTest::mouseClick(dlg->ui.SSCmdOK, Qt::LeftButton);
        QCOMPARE(f.host.list.rowCount(), 2);
        // Eight numbers for four points, and no 100 among them: the edges of the discarded polygon
        // are gone. The list does not repeat the first point at the end when the stored polygon
        // does not.
        QCOMPARE(f.host.list.row(2).coords, QStringLiteral("10, 10, 60, 10, 60, 50, 10, 50"));
    }

    // At most 15 links are offered, and reading ends at the first free record: with record 3 of 6
    // free, only u1.htm and u2.htm appear although three more used records follow.
    void savedLinksAreOffered_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QStringList fifteen;
        for (int n = 1; n <= 15; ++n)
            fifteen << QStringLiteral("u%1.htm").arg(n);
        QTest::newRow("first 15 of 20") << linkFile(20) << fifteen;
        QTest::newRow("stops at a free record")
                << linkFile(6, 3)
                << QStringList {QStringLiteral("u1.htm"), QStringLiteral("u2.htm")};
        QTest::newRow("empty file") << QByteArray() << QStringList {};
    }
    void savedLinksAreOffered()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        LinkFixture f;
        QFile file(f.folder.file(QStringLiteral("Data/Links.dra")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes the buffered bytes out before the dialog reads the file. It also lets the
        // same object be opened again for reading below.
        file.close();

        f.storeFigure(FigureKind::Rectangle, 0, 0, 5, 5);
        frmIMLink *dlg = f.openNewLink();
        QCOMPARE(comboItems(dlg->ui.cmbLink), items);
        QCOMPARE(dlg->ui.cmbLink->currentText(), QString());
        QVERIFY(f.platform.messages.isEmpty());

        // Picking from the list fills the link; the file is left as it was.
        if (!items.isEmpty()) {
            // Picks the second entry, or the only one if the list has just one (1 % 1 is 0). The
            // check for an empty list above is needed, as the remainder by 0 is undefined.
            dlg->ui.cmbLink->setCurrentIndex(1 % items.size());
            QTest::mouseClick(dlg->ui.SSCmdOK, Qt::LeftButton);
            QCOMPARE(f.host.list.row(1).link, items.at(1 % items.size()));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // A missing file in an existing folder is a normal first start: it is created and the list
    // stays empty. Only a missing folder, tested further down, leads to a message.
    void missingLinkFileIsCreatedQuietly()
    {
        LinkFixture f;
        const QString path = f.folder.file(QStringLiteral("Data/Links.dra"));
        QVERIFY(!QFile::exists(path));
        f.storeFigure(FigureKind::Rectangle, 0, 0, 5, 5);
        frmIMLink *dlg = f.openNewLink();
        QVERIFY(dlg);
        QCOMPARE(dlg->ui.cmbLink->count(), 0);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(QFile::exists(path));
    }

    void damagedLinkFileIsReported_data()
    {
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        // Starts from a well-formed record and overwrites just the two bytes at offset 260, so the
        // record keeps its full length and only its marker is wrong.
        QByteArray badType
                = LinkFile::encodeRecord({QStringLiteral("bad"), LinkNumValue::integer(3)});
        qToLittleEndian<quint16>(17, badType.data() + 260);
        // The 50 extra bytes cannot make a whole record, since a record reaches beyond offset 260.
        // The two whole records before them must still be offered.
        QTest::newRow("short record")
                << false << linkFile(2) + QByteArray(50, ' ')
                << QStringList {QStringLiteral("u1.htm"), QStringLiteral("u2.htm")};
        QTest::newRow("unknown marker")
                << false << linkFile(1) + badType << QStringList {QStringLiteral("u1.htm")};
        QTest::newRow("no Data folder") << true << QByteArray() << QStringList {};
    }
    void damagedLinkFileIsReported()
    {
        QFETCH(bool, removeFolder);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        LinkFixture f;
        if (removeFolder) {
            // rmdir removes only an empty folder, so this works because nothing has been written
            // to Data yet.
            QVERIFY(QDir(f.folder.path()).rmdir(QStringLiteral("Data")));
        } else {
            // The file object ends with this block, which closes it and writes its bytes out
            // before the dialog reads them.
            QFile file(f.folder.file(QStringLiteral("Data/Links.dra")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        f.map.document().setMode(JSMode::StatusBar);
        f.storeFigure(FigureKind::Rectangle, 0, 0, 5, 5);
        frmIMLink *dlg = f.openNewLink();
        QVERIFY(dlg);
        // One message in total, however many records were read before the bad one.
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("File Links.dra is either damaged or missing !"));
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly | vbExclamation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCOMPARE(comboItems(dlg->ui.cmbLink), items);
        // The dialog works all the same.
        QVERIFY(dlg->ui.frmStatusBarMessage->isVisible());
        // An unreadable link list must not block the work: the link is typed by hand and the area
        // is still listed.
        f.confirm(dlg, QStringLiteral("x.htm"), {}, QStringLiteral("m"));
        QCOMPARE(f.host.list.rowCount(), 1);
    }

    void browsingForImages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("default image") << "Command1"
                                       << "txtDefaultImage";
        QTest::newRow("image to switch to") << "Command2"
                                            << "txtSwitchImage";
    }
    void browsingForImages()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        LinkFixture f;
        f.map.document().setMode(JSMode::SwitchImages);
        f.storeFigure(FigureKind::Rectangle, 0, 0, 5, 5);
        frmIMLink *dlg = f.openNewLink();
        auto *browse = dlg->findChild<QPushButton *>(button);
        auto *field = dlg->findChild<QLineEdit *>(box);
        QCOMPARE(browse->text(), QStringLiteral("..."));
        QTest::keyClicks(field, QStringLiteral("typed.gif"));

        // The answer has to be set before the click, because the file dialog is asked for while
        // the click is handled. After a cancel the typed name must remain.
        f.platform.cancelFile();
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("typed.gif"));

        f.platform.answerFile(QStringLiteral("/home/ann/pictures/over.gif"));
        QTest::mouseClick(browse, Qt::LeftButton);
        // The chosen path replaces the typed text as a whole and is stored with its folders.
        QCOMPARE(field->text(), QStringLiteral("/home/ann/pictures/over.gif"));

        // Both clicks are recorded, the cancelled one included, and entry 0 is that first request.
        QCOMPARE(f.platform.fileDialogs.size(), 2);
        QVERIFY(!f.platform.fileDialogs.at(0).save);
        // The filter is a chain of description and pattern pairs separated by bars, with a bar at
        // the end. The whole string is compared, so adding a picture type means changing it here
        // too.
        QCOMPARE(f.platform.fileDialogs.at(0).request.filter,
                 QStringLiteral(
                         "All Pictures(*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg)|"
                         "*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg|"
                         "JPG and GIF Files(*.jpg;*.gif)|*.jpg;*.gif|JPG Files(*.jpg)|*.jpg|"
                         "GIF Files(*.Gif)|*.Gif|PNG Files(*.png)|*.png|WebP Files(*.webp)|"
                         "*.webp|BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff|"
                         "SVG Files(*.svg)|*.svg|All Files(*.*)|*.*|"));
        // The request carries no suggested name, even though the box already held "typed.gif".
        QCOMPARE(f.platform.fileDialogs.at(0).request.initialName, QString());
        QVERIFY(f.platform.fileDialogs.at(0).request.kind == FileKind::Picture);
        // Picking a file in another folder must not move the working directory. The canonical path
        // is used because the fixture folder may be reached through a symbolic link, which
        // currentPath may have resolved.
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
    }
};

// Creates the main function with a QApplication, which the widgets need. The class is declared in
// a source file, so its moc output has to be included after it.
QTEST_MAIN(tst_frmIMLink)
#include "tst_frmimlink.moc"
