/*
 * Drives the Java Script options dialog through real clicks and key presses and checks what it
 * does to the map, the area list and the status text. Each test builds its own LinkFixture, opens
 * the dialog on that fixture's map and host, and then compares the checked option with the map's
 * mode flags. Tests on a map with figures also check the Yes/No question and whether the map was
 * kept or deleted. The scripted answer is set before the click or key press, because the question
 * comes up while that input is handled.
 */
#include "codegen/outputmodes.h"
#include "editor/frmjsoptions.h"
#include "links/linkhost_support.h"
#include "model/areatexts.h"
#include "platform/appinfo.h"
#include "platform/toolkit.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace Toolkit;

namespace {

// Compared in full with the message shown, so a change of wording in the dialog has to be made
// here too.
const QString Question = QStringLiteral(
        "In order to switch Java Script options, your current Image Map must be deleted. Do you "
        "want to delete your Image Map?");

// The flags are listed in the order of the dialog's options, 0 to 4, so the result can be compared
// directly with only(index).
QList<Toolkit::Bool16> flags(const ImgMap &map)
{
    return {map.modeFlag(JSMode::Disabled), map.modeFlag(JSMode::StatusBar),
            map.modeFlag(JSMode::SwitchImages), map.modeFlag(JSMode::TextArea),
            map.modeFlag(JSMode::ToolTips)};
}

// The flags expected when one mode is on: only(3) gives False, False, False, True, False. The
// index must lie between 0 and 4.
QList<Toolkit::Bool16> only(int index)
{
    QList<Toolkit::Bool16> result(5, False);
    result[index] = True;
    return result;
}

frmJSOptions *openOptions(LinkFixture &f)
{
    frmJSOptions::LoadJSOptions(f.map, f.host);
    return f.dialog<frmJSOptions>();
}

// Gives -1 when no option is checked, which matches none of the expected modes and so fails the
// comparison.
int checkedOption(const frmJSOptions *dlg)
{
    for (int i = 0; i < 5; ++i) {
        if (dlg->optJSOpt(i)->isChecked())
            return i;
    }
    return -1;
}

// Three linked areas in status-bar mode.
void drawThree(LinkFixture &f)
{
    f.map.document().setMode(JSMode::StatusBar);
    f.linkFigure(FigureKind::Rectangle, QStringLiteral("a.htm"), {}, QStringLiteral("m1"));
    f.linkFigure(FigureKind::Line, QStringLiteral("b.htm"), {}, QStringLiteral("m2"));
    f.linkFigure(FigureKind::Circle, QStringLiteral("c.htm"), {}, QStringLiteral("m3"));
    // Set directly on the document as a marker: it must survive a No and be gone after a Yes.
    f.map.document().setDefaultContent(QStringLiteral("left over"));
    f.host.list.setMessageHeader(OutputModes::of(JSMode::StatusBar).listHeader());
    // Drops what the drawing and linking recorded, so that the later checks on messages and view
    // calls see only what the dialog caused.
    f.platform.messages.clear();
    f.view.calls.clear();
}

// Exactly one message must have been recorded, so a question asked twice for one click fails here.
// A failed check leaves only this helper; the calling test goes on.
void verifyQuestion(const LinkFixture &f)
{
    QCOMPARE(f.platform.messages.size(), 1);
    QCOMPARE(f.platform.lastMessage().text, Question);
    QCOMPARE(f.platform.lastMessage().style, vbYesNo | vbQuestion);
    QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
}

// The rows and the figure count must be taken after drawThree and before the option is pressed.
// The view must have received no call at all, not even while the dialog opened.
void verifyMapKept(const LinkFixture &f, const QList<AreaRow> &rows, qint16 figures)
{
    QCOMPARE(f.host.list.rows(), rows);
    QCOMPARE(f.map.figureCount(), figures);
    QCOMPARE(f.map.document().defaultContent(), QStringLiteral("left over"));
    QVERIFY(f.view.calls.isEmpty());
}

void verifyMapDeleted(const LinkFixture &f)
{
    QCOMPARE(f.host.list.rowCount(), 0);
    QCOMPARE(f.map.figureCount(), qint16(0));
    QCOMPARE(f.map.polyLineCount(), qint16(0));
    // The records are looked at even though the count is already 0, because a link left in one of
    // them would not show in the count.
    for (const FigureRecord &edge : f.map.polyLines())
        QVERIFY(edge.Link.isEmpty());
    QCOMPARE(f.map.document().defaultContent(), QString());
    // Only the presence of the three calls is checked, not their order or number.
    QVERIFY(f.view.calls.contains(QStringLiteral("clear")));
    QVERIFY(f.view.calls.contains(QStringLiteral("disable")));
    QVERIFY(f.view.calls.contains(QStringLiteral("labels")));
}

} // namespace

class tst_JSOptions : public QObject
{
    Q_OBJECT

private slots:
    void controlsAndTexts()
    {
        LinkFixture f;
        frmJSOptions *dlg = openOptions(f);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Java Script Options"));
        QVERIFY(dlg->findChild<QGroupBox *>(QStringLiteral("Frame1")));
        const QStringList captions {
                QStringLiteral("Disable Java Script"),
                QStringLiteral("On Mouse Over - Status Bar Messages, and Tool Tips"),
                QStringLiteral("On Mouse Over - Switching Images"),
                QStringLiteral("On Mouse Over - Text Area Messages"),
                QStringLiteral("On Mouse Over - Tool Tip Messages")};
        // The label names don't follow the option order: option 0 is explained by Label3 and
        // option 4 by Label1. The list is therefore indexed by option, like the captions.
        const QStringList labels {QStringLiteral("Label3"), QStringLiteral("Label2"),
                                  QStringLiteral("Label4"), QStringLiteral("Label5"),
                                  QStringLiteral("Label1")};
        for (int i = 0; i < 5; ++i) {
            auto *option = dlg->findChild<QRadioButton *>(QStringLiteral("optJSOpt%1").arg(i));
            QCOMPARE(option, dlg->optJSOpt(i));
            QCOMPARE(option->text(), captions.at(i));
            auto *label = dlg->findChild<QLabel *>(labels.at(i));
            QVERIFY(label);
            // Each explanation sits below its own option, and the options run from top to bottom
            // in index order.
            QVERIFY(label->y() > option->y());
            if (i > 0)
                QVERIFY(option->y() > dlg->optJSOpt(i - 1)->y());
        }
        QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
                 QStringLiteral("This option uses textarea to show your messages when you move "
                                "mouse over different areas of your Image Map. "));
        QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("This option will generate standard Image Map with URLs shown in "
                                "Browser's Status Bar"));
        for (const char *name : {"cmdOK", "cmdHelp"}) {
            auto *button = dlg->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(button);
            QVERIFY(!button->icon().isNull());
            QVERIFY(!button->accessibleName().isEmpty());
        }

        QTest::mouseClick(dlg->ui.cmdHelp, Qt::LeftButton);
        // The whole list is compared, so the click must make one help request and no other.
        QCOMPARE(f.platform.helpRequests,
                 (QList<HelpRequest> {{AppInfo::helpFile(), HelpCommand::Topic, 2200}}));
        // canonicalPath resolves symbolic links, so the comparison also holds where the temporary
        // folder is reached through one.
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
    }

    void openingAfterStartChangesNothing()
    {
        LinkFixture f;
        f.host.list.setMessageHeader(QStringLiteral("design"));
        frmJSOptions *dlg = openOptions(f);
        QCOMPARE(f.host.status, QStringLiteral("Set Java Script Options!"));
        QCOMPARE(checkedOption(dlg), 0);
        // With no mode set yet, option 0 is checked but its flag is still False. This differs from
        // only(0), which is expected once Disabled has been set.
        QCOMPARE(flags(f.map), QList<Toolkit::Bool16>(5, False));
        QCOMPARE(f.host.list.messageHeader(), QStringLiteral("design"));
    }

    void openingSelectsTheCurrentMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");
        QTest::newRow("disabled: already selected, nothing applied") << 0 << "as it was";
        QTest::newRow("status bar")
                << 1 << " Status Bar Messages (Netscape), and Tool Tips (MSIE):";
        QTest::newRow("switching images") << 2 << " Switching Images:";
        QTest::newRow("text area") << 3 << " Switching Text Area Messages:";
        QTest::newRow("tool tips") << 4 << " Tool Tip Messages:";
    }
    void openingSelectsTheCurrentMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, header);
        LinkFixture f;
        f.map.document().setMode(JSMode(mode));
        f.linkFigure(FigureKind::Rectangle, QStringLiteral("a.htm"), {}, QStringLiteral("m"),
                     QStringLiteral("pic.gif"));
        // In mode 2 linking has already put the default image into the header, and opening must
        // replace that with the plain " Switching Images:". The other modes get a marker text,
        // which shows whether opening writes the header; for mode 0 it must stay.
        if (mode != 2)
            f.host.list.setMessageHeader(QStringLiteral("as it was"));
        else
            QCOMPARE(f.host.list.messageHeader(),
                     QStringLiteral(" Switching Images (Default Image:pic.gif):"));
        f.platform.messages.clear();

        frmJSOptions *dlg = openOptions(f);
        QCOMPARE(checkedOption(dlg), mode);
        QCOMPARE(flags(f.map), only(mode));
        QCOMPARE(f.host.list.messageHeader(), header);
        // Opening asks nothing and keeps the map.
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.host.list.rowCount(), 1);
        // The same "pic.gif" is passed in every row, but only modes 2 and 3 keep it as default
        // content.
        QCOMPARE(f.map.document().defaultContent(),
                 mode == 2 || mode == 3 ? QStringLiteral("pic.gif") : QString());
    }

    void emptyMapSwitchesWithoutQuestion()
    {
        LinkFixture f;
        frmJSOptions *dlg = openOptions(f);
        QTest::mouseClick(dlg->optJSOpt(4), Qt::LeftButton);
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(flags(f.map), only(4));
        QCOMPARE(f.host.list.messageHeader(), QStringLiteral(" Tool Tip Messages:"));

        // The selected option again: nothing happens.
        f.host.list.setMessageHeader(QStringLiteral("kept"));
        // The marker header would be overwritten if pressing the checked option applied its mode
        // again.
        QTest::mouseClick(dlg->optJSOpt(4), Qt::LeftButton);
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.host.list.messageHeader(), QStringLiteral("kept"));
    }

    void switchingWithFiguresAsks_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("mode"); // afterwards
        QTest::addColumn<QString>("header");

        const QString statusHeader = OutputModes::of(JSMode::StatusBar).listHeader();
        QTest::newRow("other option, No") << 3 << vbNo << 1 << statusHeader;
        QTest::newRow("other option, Yes") << 3 << vbYes << 3 << " Switching Text Area Messages:";
        QTest::newRow("selected option, No") << 1 << vbNo << 1 << statusHeader;
        // With figures on the map, even the option already checked asks, and Yes deletes the map
        // while mode 1 stays.
        QTest::newRow("selected option, Yes: the mode stays") << 1 << vbYes << 1 << statusHeader;
    }
    void switchingWithFiguresAsks()
    {
        QFETCH(int, pressed);
        QFETCH(int, answer);
        QFETCH(int, mode);
        QFETCH(QString, header);

        LinkFixture f;
        drawThree(f);
        const QList<AreaRow> rows = f.host.list.rows();
        const qint16 figures = f.map.figureCount();
        frmJSOptions *dlg = openOptions(f);
        QCOMPARE(checkedOption(dlg), 1);

        f.platform.answerMessage(answer);
        QTest::mouseClick(dlg->optJSOpt(pressed), Qt::LeftButton);

        verifyQuestion(f);
        QCOMPARE(checkedOption(dlg), mode);
        QCOMPARE(flags(f.map), only(mode));
        QCOMPARE(f.host.list.messageHeader(), header);
        if (answer == vbNo)
            verifyMapKept(f, rows, figures);
        else
            verifyMapDeleted(f);
        // Neither answer closes the dialog or replaces it with another one.
        QCOMPARE(f.dialog<frmJSOptions>(), dlg);
    }

    void keyboardMovesAsk_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("mode");
        QTest::newRow("No") << vbNo << 1;
        QTest::newRow("Yes") << vbYes << 2;
    }
    void keyboardMovesAsk()
    {
        QFETCH(int, answer);
        QFETCH(int, mode);
        LinkFixture f;
        drawThree(f);
        const QList<AreaRow> rows = f.host.list.rows();
        const qint16 figures = f.map.figureCount();
        frmJSOptions *dlg = openOptions(f);
        // The arrow key acts from the focused option, so Down leads from 1 to 2. After No the
        // check must be back on 1.
        dlg->optJSOpt(1)->setFocus();

        f.platform.answerMessage(answer);
        QTest::keyClick(dlg->optJSOpt(1), Qt::Key_Down);

        verifyQuestion(f);
        QCOMPARE(checkedOption(dlg), mode);
        QCOMPARE(flags(f.map), only(mode));
        if (answer == vbNo) {
            verifyMapKept(f, rows, figures);
        } else {
            verifyMapDeleted(f);
            QCOMPARE(f.host.list.messageHeader(), QStringLiteral(" Switching Images:"));
        }
    }

    // Starting from mode 2, two presses of Up lead through 1 to 0, and each step applies its mode
    // without a question, as there are no figures. The third press must not wrap round to the last
    // option.
    void keyboardOnAnEmptyMap()
    {
        LinkFixture f;
        f.map.document().setMode(JSMode::SwitchImages);
        frmJSOptions *dlg = openOptions(f);
        dlg->optJSOpt(2)->setFocus();
        QTest::keyClick(dlg->optJSOpt(2), Qt::Key_Up);
        QCOMPARE(checkedOption(dlg), 1);
        QCOMPARE(flags(f.map), only(1));
        QTest::keyClick(dlg->optJSOpt(1), Qt::Key_Up);
        QTest::keyClick(dlg->optJSOpt(0), Qt::Key_Up); // nothing above the first option
        QCOMPARE(checkedOption(dlg), 0);
        QCOMPARE(flags(f.map), only(0));
        QCOMPARE(f.host.list.messageHeader(), OutputModes::of(JSMode::Disabled).listHeader());
        QVERIFY(f.platform.messages.isEmpty());
    }

    void closingRestoresTheToolText_data()
    {
        QTest::addColumn<bool>("byOK");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("status");
        QTest::newRow("OK, circle tool") << true << 6 << "Drawing Mode - Circle !";
        QTest::newRow("close box, no tool") << false << 0 << "Creating Mode !";
        QTest::newRow("OK, line tool") << true << 7 << "Drawing Mode - Line, draw Polygons !";
    }
    void closingRestoresTheToolText()
    {
        QFETCH(bool, byOK);
        QFETCH(int, tool);
        QFETCH(QString, status);
        LinkFixture f;
        // The tool checked in the host decides the text that closing puts back: 6 gives the circle
        // text, 0 the text for no tool.
        f.host.checkedTool = qint16(tool);
        frmJSOptions *dlg = openOptions(f);
        // QPointer turns null when the dialog is destroyed, so the test can tell a closed dialog
        // from a deleted one.
        QPointer<frmJSOptions> watch(dlg);
        QCOMPARE(f.host.status, QStringLiteral("Set Java Script Options!"));
        if (byOK)
            QTest::mouseClick(dlg->ui.cmdOK, Qt::LeftButton);
        else
            dlg->close();
        QVERIFY(!f.dialog<frmJSOptions>());
        QCOMPARE(f.host.status, status);
        // Both ways of closing must restore the text exactly once.
        QCOMPARE(f.host.restoreCalls, 1);
        releaseClosedDialogs();
        QVERIFY(watch.isNull());
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc file included after the class.
QTEST_MAIN(tst_JSOptions)
#include "tst_jsoptions.moc"
