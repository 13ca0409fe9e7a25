// The main window's controls and commands: menus, toolbar, status bar, resize rules,
// the logos, help, About and activation.

#include "document/frmimmain.h"
#include "document/mainwindowui.h"
#include "editor/frmimagemap.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/commandtable.h"
#include "support/programfolder.h"

#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace Toolkit;

namespace {

// Counts the paint events of some widgets.
class PaintCounter : public QObject
{
public:
    // Taking the array by reference lets the compiler deduce N, so the loop below covers the whole
    // array without a separate length. The int belongs to the caller and has to outlive this
    // object.
    template<std::size_t N>
    PaintCounter(QWidget *(&widgets)[N], int *count)
        : count(count)
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }

protected:
    // Runs before the watched widget handles the event, so a paint is counted as it arrives.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*count;
        // False passes the event on, so the widgets still draw as usual while they are counted.
        return false;
    }

private:
    // Not owned: it points at a local variable of the test that made the counter.
    int *count;
};

// The menu item rows, the menu order test and the toolbar rows are read from this table, so an
// edit there changes what they expect.
const QString table = QStringLiteral("main-menus.tsv");

// One window with the surroundings it needs. Members are built from top to bottom and destroyed in
// reverse: the map comes first because the folder and the window take it, and the window comes
// last so that it is gone before the platform, the folder and the map. Keep that order when adding
// a member.
struct Fixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    frmIMmain window {map};

    // Waits for the window to be active, because activateWindow() is a request that takes effect
    // later through the event loop. A failed QVERIFY records the failure and leaves this helper,
    // not the test that called it.
    void showActive()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot X from the slot X_data,
// so the two names have to change together. Each test builds its own Fixture and shares no window
// with another.
class tst_MainWindowUi : public QObject
{
    Q_OBJECT

private slots:
    // Another window becomes active and then the main window again: the tag tree and the
    // saved URL list look the same either way and are not repainted.
    void changingTheActiveWindowLeavesTheSideLists()
    {
        Fixture f;
        f.showActive();
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Showing the two windows queues paints of its own. They are worked off here, before the
        // counter is installed, so that the count covers the activation changes alone.
        QCoreApplication::processEvents();

        // Item views draw on their viewport, so the paint events arrive there and not at the view
        // itself.
        QWidget *watched[] = {f.window.ui.TreeView1->viewport(), f.window.ui.ListView1->viewport()};
        int paints = 0;
        PaintCounter counter(watched, &paints);
        // The cast gives both entries the type QWidget *, which the braced list needs. The order
        // matters: the main window first loses the activation to the other window and then gets it
        // back.
        for (QWidget *window : {&other, static_cast<QWidget *>(&f.window)}) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // Repaints asked for by update() arrive as posted events, so both calls run before the
            // next switch and before the count is read.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QCOMPARE(paints, 0);
    }

    // Every menu item and toolbar button as data/main-menus.tsv lists it.
    void menuItems_data() { QVERIFY2(addMenuItemRows(table), qPrintable(TestData::path(table))); }
    // Runs once for each row of the table, with a fresh window each time, so a failure names the
    // one command that differs.
    void menuItems()
    {
        QFETCH(CommandRow, row);
        Fixture f;
        const auto *parent = f.window.findChild<QMenu *>(row.menu);
        QVERIFY(parent);
        auto *action = f.window.findChild<QAction *>(row.name);
        QVERIFY(action);
        // findChild() searches the whole window, so this line is what proves that the action sits
        // in the menu the row names.
        QVERIFY(parent->actions().contains(action));
        QCOMPARE(action->text(), row.caption);
        QCOMPARE(shortcutText(action), row.shortcuts);
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
        QCOMPARE(action->isEnabled(), row.enabled);
        QCOMPARE(action->isCheckable(), row.checkable());
        // A command's toolbar button is its menu item; the icon is the button's alone.
        QAction *button = row.buttonIndex() ? f.window.toolbarButton(row.buttonIndex()) : nullptr;
        // This button is listed by name and has no number, so it is taken by its position.
        // Positions count from 0: button 15 is at 14 and this one follows at 15. value() gives
        // null when the toolbar is shorter, and the comparison below then fails.
        if (row.button == QLatin1String("Toolbar1EditMap"))
            button = f.window.ui.Toolbar1->actions().value(15);
        // A dash in the table marks a command without a toolbar button; such a command must carry
        // no icon either.
        if (row.button == QLatin1String("-")) {
            QVERIFY(!f.window.ui.Toolbar1->actions().contains(action));
            QVERIFY(action->icon().isNull());
        } else {
            // The same QAction object serves the menu and the toolbar, so enabling, checking or
            // triggering it acts on both.
            QCOMPARE(button, action);
            // The object name belongs to the widget the toolbar made for the action, not to the
            // action. A row with button 19 expects Toolbar1Button19, while an entry without a
            // number is the full name already.
            QCOMPARE(f.window.ui.Toolbar1->widgetForAction(action)->objectName(),
                     row.buttonIndex() ? QStringLiteral("Toolbar1Button%1").arg(row.button)
                                       : row.button);
            QCOMPARE(action->toolTip(), row.toolTip);
            // The shared action carries the icon, so it has to be told to keep the icon out of the
            // menu.
            QVERIFY(!action->isIconVisibleInMenu());
        }
    }

    void menuBarOrderAndSeparators()
    {
        Fixture f;
        // Reads the table directly instead of through data rows, because whole lists are compared
        // here and the order of the rows is part of the expectation. Without a value the test
        // stops and prints the path it tried.
        const std::optional<QList<CommandRow>> rows = readCommandTable(table);
        QVERIFY2(rows, qPrintable(TestData::path(table)));
        QStringList menus;
        for (const QAction *action : f.window.menuBar()->actions())
            menus << action->text();
        QStringList expectedMenus;
        // Rows whose menu is "menuBar" describe the menus themselves; their order in the table is
        // the order on the bar.
        for (const CommandRow &row : *rows) {
            if (row.menu == QLatin1String("menuBar"))
                expectedMenus << row.caption;
        }
        QCOMPARE(menus, expectedMenus);

        // Turns a menu into the list of its captions, with a dash for each separator, which is how
        // a separator has to stand in the table's caption column to match.
        const auto layout = [&](const QString &name) {
            QStringList items;
            for (const QAction *action : f.window.findChild<QMenu *>(name)->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            return items;
        };
        QStringList named;
        for (const CommandRow &row : *rows) {
            if (row.menu == QLatin1String("menuBar")) {
                named << row.name;
                QVERIFY2(f.window.findChild<QMenu *>(row.name), qPrintable(row.name));
                QCOMPARE(f.window.findChild<QMenu *>(row.name)->title(), row.caption);
            }
        }
        // These two menus are not rows of the menu bar, so the loop above does not collect them
        // and they are added by name.
        named << QStringLiteral("mnuEditCase") << QStringLiteral("mnuOpenRecent");
        for (const QString &menu : named) {
            QStringList expected;
            // Picking the rows of one menu keeps their table order, so a command moved, added or
            // missing on either side makes the lists differ.
            for (const CommandRow &row : *rows) {
                if (row.menu == menu)
                    expected << row.caption;
            }
            QCOMPARE(layout(menu), expected);
        }
    }

    void toolbarButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("toolTip"); // empty: a separator
        const std::optional<QList<CommandRow>> rows = readCommandTable(table);
        QVERIFY2(rows, qPrintable(TestData::path(table)));
        for (int index = 1; index <= 21; ++index) {
            // Stays empty when no table row has this index, and an empty tool tip is what tells
            // the test to expect a separator.
            QString toolTip;
            for (const CommandRow &row : *rows) {
                if (row.buttonIndex() == index)
                    toolTip = row.toolTip;
            }
            QTest::addRow("%d", index) << index << toolTip;
        }
    }
    void toolbarButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, toolTip);
        Fixture f;
        const QAction *button = f.window.toolbarButton(index);
        QVERIFY(button);
        QCOMPARE(button->isSeparator(), toolTip.isEmpty());
        // Edit Image Map stands right after the Image Map button and takes no index.
        QCOMPARE(f.window.ui.Toolbar1->actions().indexOf(button), index <= 15 ? index - 1 : index);
        QCOMPARE(f.window.ui.Toolbar1->actions().at(15), f.window.ui.mnuEditMap);
        if (!toolTip.isEmpty()) {
            QCOMPARE(button->toolTip(), toolTip);
            const QPixmap icon = button->icon().pixmap(QSize(28, 26));
            QVERIFY(!icon.isNull());
            // What the button says to assistive tools is its tool tip, not the menu caption.
            QCOMPARE(button->iconText(), toolTip);
        } else {
            // A separator has no command to share, so its action bears the button name itself.
            QCOMPARE(button->objectName(), QStringLiteral("Toolbar1Button%1").arg(index));
        }
    }

    // Of the 21 indexed places, 1, 5, 7, 12, 14, 16, 18 and 20 are separators, which leaves 21 - 8
    // = 13 buttons with icons. The extra image map button has no index and is not counted.
    void toolbarHasThirteenIconsOfItsSize()
    {
        Fixture f;
        // Indexes run from 1 to 21; the values just outside give null instead of a neighbouring
        // button.
        QCOMPARE(f.window.toolbarButton(0), nullptr);
        QCOMPARE(f.window.toolbarButton(22), nullptr);
        QCOMPARE(f.window.ui.Toolbar1->iconSize(), QSize(28, 26));
        int icons = 0;
        for (int index = 1; index <= 21; ++index) {
            const QAction *button = f.window.toolbarButton(index);
            if (button->isSeparator())
                continue;
            // Asks for the size the icon really holds, since pixmap() may scale a larger picture
            // down. An icon without sizes gives an invalid QSize here and fails.
            QCOMPARE(button->icon().availableSizes().value(0), QSize(28, 26));
            ++icons;
        }
        QCOMPARE(icons, 13);
    }

    // The steps share one window and build on each other: the lists of the platform keep growing,
    // so each expected size includes the steps before it.
    void toolbarClicksRunTheirCommands()
    {
        Fixture f;
        f.window.show();
        f.window.toolbarButton(19)->trigger();
        QCOMPARE(f.platform.helpRequests.size(), 1);
        QCOMPARE(f.platform.helpRequests.constFirst().command, HelpCommand::Contents);

        f.window.toolbarButton(13)->trigger();
        QVERIFY(f.window.documentText().startsWith(QStringLiteral("<HTML>\r\n")));

        // Answers are queued before the command runs, because the command asks its question while
        // trigger() is still on the stack. With No, the skeleton inserted by button 13 is gone and
        // the document is empty.
        f.platform.answerMessage(vbNo);
        f.window.toolbarButton(2)->trigger(); // New asks about the skeleton
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.window.documentText(), QString());

        // Queues a cancelled file dialog; what counts is that Open asked for a file to read, not
        // one to save.
        f.platform.cancelFile();
        f.window.toolbarButton(3)->trigger();
        QCOMPARE(f.platform.fileDialogs.size(), 1);
        QVERIFY(!f.platform.fileDialogs.constFirst().save);

        // The separators do nothing.
        for (const int index : {1, 5, 7, 12, 14, 16, 18, 20})
            f.window.toolbarButton(index)->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.fileDialogs.size(), 1);

        // Comes last because this button closes the window.
        f.window.toolbarButton(21)->trigger();
        QVERIFY(!f.window.isVisible());
    }

    void toolbarEditSaveAndImageMapButtons()
    {
        Fixture f;
        f.window.show();
        f.window.pane().setText(QStringLiteral("abc"));
        f.window.pane().select(0, 1);
        // Buttons 9 and 8 act on the selected "a": "abc" becomes "bc" and "a" is on the clipboard.
        // With the caret at 2, the end of the text, button 10 pastes it to give "bca", and button
        // 11 takes the paste back.
        f.window.toolbarButton(9)->trigger();
        f.window.toolbarButton(8)->trigger();
        QCOMPARE(f.window.documentText(), QStringLiteral("bc"));
        f.window.pane().setSelStart(2);
        f.window.toolbarButton(10)->trigger();
        QCOMPARE(f.window.documentText(), QStringLiteral("bca"));
        f.window.toolbarButton(11)->trigger();
        QCOMPARE(f.window.documentText(), QStringLiteral("bc"));

        f.platform.cancelFile();
        f.window.toolbarButton(4)->trigger();
        QCOMPARE(f.platform.fileDialogs.size(), 1);
        QVERIFY(f.platform.fileDialogs.constFirst().save);

        // Shows that no editor is open beforehand, so the window found after the click is the one
        // this button opened.
        QVERIFY(!frmImageMap::openWindow());
        f.window.toolbarButton(15)->trigger();
        // A QPointer turns null if the window deletes itself, so the delete at the end holds in
        // either case.
        QPointer<frmImageMap> editor = frmImageMap::openWindow();
        QVERIFY(editor);
        // The first pointer change recorded in this test is the hourglass set while the editor
        // opens.
        QCOMPARE(f.platform.pointerHistory.value(0), vbHourglass);
        // openWindow() is asked of the class and not of this fixture, so the editor is removed
        // here before another test can find it.
        delete editor;
    }

    void menuShortcutsWorkAnywhereInTheWindow()
    {
        Fixture f;
        // Window shortcuts are matched only while their window is active, so plain show() would
        // not do.
        f.showActive();
        f.window.ui.txtCTags->setFocus();
        QTest::keyClick(f.window.ui.txtCTags, Qt::Key_F1);
        QCOMPARE(f.platform.helpRequests.size(), 1);

        // The spy counts the signal itself, so the test needs neither selected text nor the
        // clipboard.
        QSignalSpy copy(f.window.findChild<QAction *>(QStringLiteral("mnuCopy")),
                        &QAction::triggered);
        QTest::keyClick(f.window.ui.TreeView1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.size(), 1);

        f.window.ui.MapsText1->setFocus();
        // Each key goes to a different control, to show that the focus does not matter. Ctrl+E
        // stands last because it closes the window.
        QTest::keyClick(f.window.ui.MapsText1, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!f.window.isVisible());
    }

    void controlsAreNamedAndLaidOut()
    {
        Fixture f;
        const MainWindowUi &c = f.window.ui;
        QCOMPARE(f.window.findChild<QFrame *>(QStringLiteral("Frame1")), c.Frame1);
        QCOMPARE(f.window.findChild<QToolBar *>(QStringLiteral("Toolbar1")), c.Toolbar1);
        QCOMPARE(c.Toolbar1->parentWidget(), c.Frame1);
        QCOMPARE(c.Toolbar1->height(), 36);
        QCOMPARE(f.window.findChild<QTabWidget *>(QStringLiteral("SSTab1")), c.SSTab1);
        QCOMPARE(c.SSTab1->count(), 2);
        QCOMPARE(c.SSTab1->tabText(0), QStringLiteral(" Tags "));
        QCOMPARE(c.SSTab1->tabText(1), QStringLiteral(" Links "));

        // The searches below start at the tab page and not at the window, so they also prove on
        // which page each control lies.
        const QWidget *tags = c.SSTab1->widget(0);
        QCOMPARE(tags->findChild<QTreeWidget *>(QStringLiteral("TreeView1")), c.TreeView1);
        QVERIFY(c.TreeView1->isHeaderHidden());
        QCOMPARE(c.TreeView1->topLevelItemCount(), 1);
        QCOMPARE(c.TreeView1->topLevelItem(0)->text(0), QStringLiteral("HTML Tags"));
        QCOMPARE(tags->findChild<QGroupBox *>(QStringLiteral("Frame3"))->title(),
                 QStringLiteral("Preview :"));
        for (const char *name : {"lblQTagsO", "lblQTagsC"}) {
            const auto *label = c.Frame3->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label, name);
            QCOMPARE(label->text(), QString());
        }
        QVERIFY(tags->findChild<QLabel *>(QStringLiteral("Picture1")));

        const QWidget *links = c.SSTab1->widget(1);
        QCOMPARE(links->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("URL :"));
        QVERIFY(links->findChild<QLineEdit *>(QStringLiteral("txtCTags")));
        for (const char *name : {"btnAdd", "btnDelete", "btnSave"})
            QVERIFY2(links->findChild<QPushButton *>(QLatin1String(name)), name);
        QCOMPARE(links->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Add"));
        QCOMPARE(links->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Delete"));
        QCOMPARE(links->findChild<QLabel *>(QStringLiteral("Label4"))->text(),
                 QStringLiteral("Save"));
        QVERIFY(links->findChild<QListWidget *>(QStringLiteral("ListView1")));
        QVERIFY(links->findChild<QLabel *>(QStringLiteral("Picture2")));

        // The design layout in twips, 15 to a pixel.
        QCOMPARE(c.SSTab1->geometry(), QRect(0, 56, 153, 345));
        // The side tabs end at x = 153 and the pane begins at 160, which leaves a gap of 7 pixels;
        // both start at y = 56.
        QCOMPARE(c.MapsText1->geometry(), QRect(160, 56, 465, 345));
        QCOMPARE(f.window.findChild<QPlainTextEdit *>(QStringLiteral("MapsText1")), c.MapsText1);
        QVERIFY(!c.MapsText1->acceptDrops());
        QCOMPARE(f.window.pane().edit(), c.MapsText1);

        // Courier New 9.75 pt, or the system's fixed font at that size.
        const QFont font = c.MapsText1->font();
        QCOMPARE(font.pointSizeF(), 9.75);
        // QFontInfo tells which font is really used after matching, QFont which one was asked for.
        // When they show that the first choice is not installed, the pane must have asked for the
        // system's fixed font.
        if (QFontInfo(font).family() != QStringLiteral("Courier New"))
            QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }

    void statusBarPanelsAndCapsLock()
    {
        Fixture f;
        f.showActive();
        QCOMPARE(f.window.findChild<QStatusBar *>(QStringLiteral("StatusBar1")),
                 f.window.ui.StatusBar1);
        // Panels count from 1 to 5, and the numbers on either side give null.
        for (int panel = 1; panel <= 5; ++panel)
            QVERIFY(f.window.statusPanel(panel));
        QCOMPARE(f.window.statusPanel(0), nullptr);
        QCOMPARE(f.window.statusPanel(6), nullptr);
        QCOMPARE(f.window.statusPanel(3)->text(), QStringLiteral("New Document"));
        for (const int panel : {1, 2, 4, 5})
            QCOMPARE(f.window.statusPanel(panel)->text(), QString());

        // Sent to the QWindow, the key takes the path of real keyboard input through the window
        // system layer instead of going straight to one widget.
        QTest::keyClick(f.window.windowHandle(), Qt::Key_CapsLock);
        QCOMPARE(f.window.statusPanel(5)->text(), QStringLiteral("CAPS"));
        // An ordinary key must leave the panel alone; the second Caps Lock press below clears it.
        QTest::keyClick(f.window.windowHandle(), Qt::Key_A);
        QCOMPARE(f.window.statusPanel(5)->text(), QStringLiteral("CAPS"));
        QTest::keyClick(f.window.windowHandle(), Qt::Key_CapsLock);
        QCOMPARE(f.window.statusPanel(5)->text(), QString());
    }

    // The row "large" worked through: 1000 - 9.33 = 990.67, rounded to 991 for the frame, and 1000
    // - 153 - 16 = 831 for the pane. In "low" the pane gets 160 - 56 - 16 = 88 pixels less the
    // menu bar, which falls below 1150 / 15 = 76.67, so the side pane keeps its design height of
    // 345.
    void resizeRules_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("paneWidth");
        QTest::addColumn<int>("paneHeight"); // below the menu bar: inner height - 56 - 16
        QTest::addColumn<int>("sideHeight"); // -1: the pane's height

        // Frame1: inner width - 140 twips (9.33 pixels, rounded); the pane: inner width -
        // 2295 - 240 twips; its height: inner height - 840 - 240 twips.
        QTest::newRow("large") << QSize(1000, 700) << 991 << 831 << -1 << -1;
        // 801 - 9.33 = 791.67 rounds up to 792, and 801 - 169 = 632.
        QTest::newRow("odd width") << QSize(801, 600) << 792 << 632 << -1 << -1;
        // A pane lower than 1150 twips leaves the side pane as it was.
        QTest::newRow("low") << QSize(700, 160) << 691 << 531 << -1 << 345;
    }
    void resizeRules()
    {
        QFETCH(QSize, size);
        QFETCH(int, frameWidth);
        QFETCH(int, paneWidth);
        QFETCH(int, sideHeight);

        Fixture f;
        f.window.show();
        f.window.resize(size);
        // The window system may apply a new size later, so this retries until it is in force; the
        // layout is checked after that.
        QTRY_COMPARE(f.window.size(), size);
        const MainWindowUi &c = f.window.ui;
        // The y of the central area is the height taken above it, so the rest is the inner height
        // the rules speak of.
        const int innerHeight = size.height() - c.centralArea->y();
        QCOMPARE(c.Frame1->width(), frameWidth);
        QCOMPARE(c.MapsText1->width(), paneWidth);
        QCOMPARE(c.MapsText1->height(), innerHeight - 56 - 16);
        QCOMPARE(c.MapsText1->pos(), QPoint(160, 56));
        QCOMPARE(c.SSTab1->width(), 153);
        QCOMPARE(c.SSTab1->height(), sideHeight < 0 ? c.MapsText1->height() : sideHeight);
        // The pane ends where the status bar begins.
        QCOMPARE(c.centralArea->mapTo(&f.window, c.MapsText1->geometry().bottomLeft()).y() + 1,
                 c.StatusBar1->y());
    }

    void windowIsCentredOnTheScreen()
    {
        Fixture f;
        const QRect screen = f.window.screen()->geometry();
        // The window is never shown here, so the position must be set while it is constructed. The
        // division drops half a pixel when the difference is odd.
        QCOMPARE(f.window.x(), (screen.width() - f.window.width()) / 2);
        QCOMPARE(f.window.y(), (screen.height() - f.window.height()) / 2);
    }

    void activationRestoresTheDefaultPointer()
    {
        Fixture f;
        // Set before the window is shown, so the default pointer recorded last can only come from
        // showing and activating it.
        f.platform.setMousePointer(vbHourglass);
        f.showActive();
        QCOMPARE(f.platform.pointerHistory.last(), vbDefault);
        QCOMPARE(f.platform.mousePointer(), vbDefault);
    }

    void logosOpenTheHomePage_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message"); // empty: none
        // Results above 32 mean success, as with ShellExecute. So 42 brings no message, while 32
        // is the highest value that still counts as a failure.
        QTest::newRow("Picture1") << "Picture1" << 42 << "";
        QTest::newRow("Picture2, no association")
                << "Picture2" << 31 << "No association for this file";
        QTest::newRow("Picture1, result 32")
                << "Picture1" << 32 << "Unknown Error!, Please try again...";
    }
    void logosOpenTheHomePage()
    {
        QFETCH(QString, logo);
        QFETCH(int, result);
        QFETCH(QString, message);

        Fixture f;
        f.window.show();
        auto *picture = f.window.findChild<QLabel *>(logo);
        QVERIFY(picture);
        QCOMPARE(picture->cursor().shape(), Qt::WhatsThisCursor);
        // Queued before the click, because the handler asks the shell and reads the result within
        // the click.
        f.platform.shellResults.push_back(result);
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(f.platform.shellRequests.size(), 1);
        QCOMPARE(f.platform.shellRequests.constFirst().verb, QStringLiteral("Open"));
        QCOMPARE(f.platform.shellRequests.constFirst().target, AppInfo::homePageAddress());
        if (message.isEmpty()) {
            QVERIFY(f.platform.messages.isEmpty());
        } else {
            QCOMPARE(f.platform.messages.size(), 1);
            QCOMPARE(f.platform.lastMessage().text, message);
            QCOMPARE(f.platform.lastMessage().style, vbOKOnly + vbCritical);
            QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        }
        // The right button is no click.
        QTest::mouseClick(picture, Qt::RightButton);
        // Still one request, the one from the left click.
        QCOMPARE(f.platform.shellRequests.size(), 1);
    }

    void homePageMenuItem()
    {
        Fixture f;
        // An action can be triggered without showing the window, and the menu item must reach the
        // same address as the logos.
        f.window.findChild<QAction *>(QStringLiteral("mnuHomePage"))->trigger();
        QCOMPARE(f.platform.shellRequests.size(), 1);
        QCOMPARE(f.platform.shellRequests.constFirst().target, AppInfo::homePageAddress());
    }

    void helpContentsAndSearch()
    {
        Fixture f;
        // The current folder is moved away before each command, so each one has to switch to the
        // program folder by itself.
        QDir::setCurrent(QDir::tempPath());
        f.window.findChild<QAction *>(QStringLiteral("mnuContents"))->trigger();
        // currentPath() reports the folder with symbolic links resolved, so the expected path is
        // made canonical as well.
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
        QDir::setCurrent(QDir::tempPath());
        f.window.findChild<QAction *>(QStringLiteral("mnuSearch"))->trigger();
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
        QCOMPARE(f.platform.helpRequests,
                 QList<HelpRequest>({{QStringLiteral("DodavEdaz.hlp"), HelpCommand::Contents, 0},
                                     {QStringLiteral("DodavEdaz.hlp"), HelpCommand::Search, 0}}));
    }

    void aboutBox()
    {
        Fixture f;
        QVERIFY(!f.window.windowIcon().isNull());
        f.window.findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
        QCOMPARE(f.platform.aboutRequests, QList<QString>({QStringLiteral("Kelvra V4.0")}));
        QVERIFY(f.platform.messages.isEmpty());

        // When the platform cannot show its About box, the command falls back to a message box.
        // The two texts differ: the message has a comma after the name, the request above has
        // none.
        f.platform.aboutSucceeds = false;
        f.window.findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text, QStringLiteral("Kelvra, V4.0"));
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly + vbInformation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("About"));
    }
};

// Provides main() with the application object that widgets need. The .moc include must follow,
// since a class with Q_OBJECT is defined in a .cpp file here.
QTEST_MAIN(tst_MainWindowUi)
#include "tst_mainwindowui.moc"
