/*
 * Drives the image map editor window with simulated mouse, key, menu and drop input, then checks
 * its widgets, the map's tables and the drawn picture. A test starts from a fresh EditorFixture,
 * or sets up an ImgMap, a ScriptedPlatform and an owner widget by hand. Answers to message boxes
 * and file dialogs are queued on the scripted platform before the command that asks for them, and
 * the messages and dialogs it recorded are read afterwards. A modal dialog is still open when the
 * command that showed it returns, so a test can fill it in and press its buttons. Closed windows
 * are deleted late, so checks on their release first flush the pending deletes.
 */
#include "codegen/mapgenerator.h"
#include "editor_support.h"
#include "model/areaediting.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "platform/appinfo.h"
#include "support/commandtable.h"
#include "support/mapfixtures.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QWidgetAction>

using namespace Toolkit;

namespace {

// New, Open an Image, Exit and the close box ask with this same text. The title differs: the close
// box uses its own, while the commands use AppInfo::title(), so tests check text and title
// separately.
const QString DeleteQuestion = QStringLiteral("Do you want to delete your Image Map?");

// Builds an expected list from plain literals, read as Latin-1, for comparison with texts
// collected from widgets.
QStringList strings(std::initializer_list<const char *> texts)
{
    // The order of the arguments is kept, and it matters: the lists are compared element by
    // element with header columns and combo box entries.
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

// Carries out pending deleteLater() calls now. A test function does not return to the event loop
// between its steps, so without this a closed window or dialog would still exist when the next
// check looks for it.
void processDeletes()
{
    // The event type has to be named: an ordinary processEvents() call made from here would leave
    // these deferred deletes waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Draws a rectangle and links it through the dialog's OK.
void linkedRectangle(EditorFixture &f, QPoint from, QPoint to)
{
    // The tool is chosen here, so the helper works whatever tool was active before. The rectangle
    // tool is still active when it returns, and a test that goes on with another shape must select
    // that one itself.
    f.window->SelectRectangleTool();
    f.drag(from, to);
    f.linkLastFigure(QStringLiteral("rect.htm"));
}

// An action by its name, or the action a toolbar button shows, by the button's name.
QAction *action(const EditorFixture &f, const QString &name)
{
    // Menu items are found directly by their object name. Toolbar buttons for the drawing tools
    // have an action of their own, so for a name such as Toolbar1Button5 the widget is found first
    // and then the action it shows.
    if (QAction *item = f.window->findChild<QAction *>(name))
        return item;
    // The result is null when neither an action nor a button has the name. Tests that trigger the
    // result at once rely on the name being right.
    const auto *button = f.window->findChild<QToolButton *>(name);
    return button ? button->defaultAction() : nullptr;
}

// The table is the expected value for three tests: the toolbar positions, the menu items one by
// one, and the order of the menus. A change to a command in the editor needs the same change
// there.
const QString table = QStringLiteral("editor-menus.tsv");

// Finds a named child of a dialog. A null dialog gives a null result, so a missing dialog does not
// crash inside this lookup.
template<typename T>
T *control(QDialog *dialog, const char *name)
{
    return dialog ? dialog->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Java Script Options, the option at index clicked unless it is -1, then OK.
void chooseJavaScriptOption(EditorFixture &f, int index)
{
    // The index is the number in the option's object name, and callers pass a JSMode value for it.
    // With -1 the dialog is confirmed with the option it already shows, which still writes the
    // header of the message column again.
    action(f, QStringLiteral("mnuJSOptions"))->trigger();
    QDialog *options = f.scripted.lastModal();
    // A failed QVERIFY returns from this helper and not from the test that called it. The test is
    // marked as failed but its remaining lines still run.
    QVERIFY(options && options->objectName() == QLatin1String("frmJSOptions"));
    if (index >= 0)
        QTest::mouseClick(
                control<QRadioButton>(options, qPrintable(QStringLiteral("optJSOpt%1").arg(index))),
                Qt::LeftButton);
    // OK closes the dialog, but the object lives until its deferred delete is carried out. Only
    // then can the check below tell that no modal dialog is left.
    QTest::mouseClick(control<QPushButton>(options, "cmdOK"), Qt::LeftButton);
    processDeletes();
    QVERIFY(!f.scripted.lastModal());
}

// Draws a rectangle in switching-images mode and links it with its default and its image.
void switchingRectangle(EditorFixture &f, QPoint from, QPoint to, const QString &image)
{
    // The image argument names both files of the area: "a" gives the link a.htm and the switched
    // image a.gif. The default image is d.gif for each area, because the map has a single default,
    // which the header of the message column then shows.
    f.window->SelectRectangleTool();
    f.drag(from, to);
    QDialog *link = f.scripted.lastModal();
    // This also makes sure that the drag really ended in a link dialog. The controls below are
    // used without a null check of their own.
    QVERIFY(link && link->objectName() == QLatin1String("frmIMLink"));
    control<QComboBox>(link, "cmbLink")->setEditText(image + QStringLiteral(".htm"));
    control<QLineEdit>(link, "txtDefaultImage")->setText(QStringLiteral("d.gif"));
    control<QLineEdit>(link, "txtSwitchImage")->setText(image + QStringLiteral(".gif"));
    // OK stores the area and its default. The flush afterwards removes the dialog, so the next
    // drawn figure's dialog is the one lastModal() returns.
    QTest::mouseClick(control<QPushButton>(link, "SSCmdOK"), Qt::LeftButton);
    processDeletes();
}

} // namespace

// Qt Test calls the private slots, and runs a slot once for each row its partner ending in _data
// adds. A failed QVERIFY or QCOMPARE leaves the slot at once, so a pointer checked by one may be
// used in the lines after it. No slot relies on another having run first.
class tst_frmImageMap : public QObject
{
    Q_OBJECT

private slots:
    // ---- The window as it loads ----

    void windowIsAnOwnedTopLevel()
    {
        // The window has a parent, which owns it, and is still a window of its own on the screen.
        // Both have to hold, since a child widget would otherwise be embedded in its parent.
        EditorFixture f;
        QVERIFY(f.window->isWindow());
        QCOMPARE(f.window->parentWidget(), &f.owner);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Kelvra"));
        QVERIFY(f.window->testAttribute(Qt::WA_DeleteOnClose));
        // The map knows the window through the EditorView interface, and the cast gives both sides
        // of the comparison the same type.
        QCOMPARE(f.map.editorView(), static_cast<EditorView *>(f.window));
        QCOMPARE(frmImageMap::openWindow(), f.window);
        // Loading while a window is open returns that window instead of making a second one. The
        // third argument is the receiver of inserted code and may be left out.
        QCOMPARE(frmImageMap::LoadImageMap(&f.owner, f.map, &f.owner), f.window);

        // The whole screen is used, not the part left free by panels. On a screen 1920 wide that
        // starts at 0, a window 1024 wide stands at (1920 - 1024) / 2 = 448.
        const QRect screen = f.window->screen()->geometry();
        QVERIFY(f.window->width() <= 1024 && f.window->height() <= 768);
        QCOMPARE(f.window->x(), screen.x() + (screen.width() - f.window->width()) / 2);
        QCOMPARE(f.window->y(), screen.y() + (screen.height() - f.window->height()) / 2);
    }

    // Every toolbar position and menu item as data/editor-menus.tsv lists it.
    void toolbarButtons_data()
    {
        // Builds one row for each of the 18 numbered toolbar positions, including those that no
        // line of the table mentions.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("toolTip"); // empty: the position carries no command
        QTest::addColumn<bool>("enabled");
        const std::optional<QList<CommandRow>> rows = readCommandTable(table);
        QVERIFY2(rows, qPrintable(TestData::path(table)));
        // The defaults stay when no table row has this index, so the position is then expected to
        // hold a separator or a placeholder. If several rows had the same index, the last one
        // would count, as the loop does not stop at a match.
        for (int index = 1; index <= 18; ++index) {
            QString toolTip;
            bool enabled = false;
            for (const CommandRow &row : *rows) {
                if (row.buttonIndex() == index) {
                    toolTip = row.toolTip;
                    enabled = row.enabled;
                }
            }
            QTest::addRow("%d", index) << index << toolTip << enabled;
        }
    }
    void toolbarButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, toolTip);
        QFETCH(bool, enabled);
        EditorFixture f;
        // The 23 actions are the 18 numbered positions and five added ones that have no number.
        auto *toolbar = f.child<QToolBar>("Toolbar1");
        // Undo and Redo, after a separator, stand between Insert and the space before Exit,
        // and Trace Area after another one.
        QCOMPARE(toolbar->actions().size(), 23);
        // Taking five actions from index 16 gives the indexes 16 to 20: separator, Undo, Redo,
        // separator, Trace Area. The lines below check them in this order.
        const QList<QAction *> extra = toolbar->actions().mid(16, 5);
        QVERIFY(extra.at(0)->isSeparator());
        QCOMPARE(toolbar->widgetForAction(extra.at(1))->objectName(),
                 QStringLiteral("Toolbar1Undo"));
        QCOMPARE(toolbar->widgetForAction(extra.at(2))->objectName(),
                 QStringLiteral("Toolbar1Redo"));
        QVERIFY(extra.at(3)->isSeparator());
        QCOMPARE(toolbar->widgetForAction(extra.at(4))->objectName(),
                 QStringLiteral("Toolbar1Trace"));
        QAction *button = f.window->toolbarButton(index);
        // Positions up to 16 stand before the added actions, at index - 1. The two after them are
        // moved by five, so position 17 is action 21 and position 18 is action 22.
        QCOMPARE(toolbar->actions().at(index <= 16 ? index - 1 : index + 4), button);
        // A position without a command is either a separator or a widget that only takes up room.
        // It has the name on the action itself, while for a real button the name is on the button
        // widget the toolbar made for the action.
        if (toolTip.isEmpty()) {
            QCOMPARE(button->objectName(), QStringLiteral("Toolbar1Button%1").arg(index));
            QVERIFY(button->isSeparator() || qobject_cast<QWidgetAction *>(button));
        } else {
            QCOMPARE(toolbar->widgetForAction(button)->objectName(),
                     QStringLiteral("Toolbar1Button%1").arg(index));
            QCOMPARE(button->toolTip(), toolTip);
            QCOMPARE(button->isEnabled(), enabled);
            QVERIFY(!button->icon().isNull());
            // A button never looks pressed: only the tools' menu items carry a check.
            QVERIFY(!button->isCheckable());
        }
    }

    // A table that cannot be read fails the test with its path, so that a missing file is not
    // mistaken for a test without rows.
    void menuItems_data() { QVERIFY2(addMenuItemRows(table), qPrintable(TestData::path(table))); }
    void menuItems()
    {
        // The whole table row is fetched as one value. It describes the item as it is right after
        // loading, before a picture is open, and this explains why many commands are expected to
        // be disabled.
        QFETCH(CommandRow, row);
        EditorFixture f;
        QAction *item = action(f, row.name);
        QVERIFY(item);
        QVERIFY(f.child<QMenu>(qPrintable(row.menu))->actions().contains(item));
        QCOMPARE(item->text(), row.caption);
        QCOMPARE(item->isEnabled(), row.enabled);
        QCOMPARE(item->isCheckable(), row.checkable());
        // The check column is compared with "on", so any other entry there means unchecked, for
        // checkable and plain items alike.
        QCOMPARE(item->isChecked(), row.check == QLatin1String("on"));
        QCOMPARE(shortcutText(item), row.shortcuts);
        // A command's button is its menu item, but for the tools, whose items alone carry
        // the check; the icon shows on the button only.
        auto *toolbar = f.child<QToolBar>("Toolbar1");
        // A numbered button is fetched by its position. For a button without a number, such as
        // Undo, buttonIndex() is 0 and the button is looked up by the name the table gives.
        QAction *button = row.buttonIndex() ? f.window->toolbarButton(row.buttonIndex())
                                            : action(f, row.button);
        // A dash in the button column means that the command exists in the menu only, and then its
        // action must not be in the toolbar at all.
        if (row.button == QLatin1String("-")) {
            QVERIFY(!toolbar->actions().contains(item));
        } else {
            QVERIFY(button);
            // One shared action keeps item and button in step by itself. The tools have two
            // actions, so their enabled state and tool tip have to be kept equal by the editor,
            // which the next lines check.
            QCOMPARE(button == item, !row.checkable());
            QCOMPARE(button->toolTip(), row.toolTip);
            QCOMPARE(button->isEnabled(), item->isEnabled());
            QVERIFY(!item->isIconVisibleInMenu() || item->icon().isNull());
        }
    }

    // Reads the table as a description of order: the sequence of its rows must be the sequence of
    // the menus in the bar and of the items in each menu, with nothing extra and nothing left out.
    void menusInOrder()
    {
        EditorFixture f;
        const std::optional<QList<CommandRow>> rows = readCommandTable(table);
        QVERIFY2(rows, qPrintable(TestData::path(table)));
        QStringList titles;
        for (QAction *menu : f.window->menuBar()->actions())
            titles << menu->text();
        QStringList menus, expectedTitles;
        // A row whose menu is "menuBar" describes a top-level menu, with its name and title. A
        // menu name seen for the first time on another row belongs to a submenu, which has no
        // title in the bar, so it joins the menus to check but not the expected titles.
        for (const CommandRow &row : *rows) {
            if (row.menu == QLatin1String("menuBar")) {
                menus << row.name;
                expectedTitles << row.caption;
            } else if (!menus.contains(row.menu)) {
                menus << row.menu; // a submenu, in its own order too
            }
        }
        QCOMPARE(titles, expectedTitles);
        // Object names are compared and not captions.
        const auto names = [](QMenu *menu) {
            QStringList list;
            for (QAction *a : menu->actions())
                list << a->objectName();
            return list;
        };
        for (const QString &menu : menus) {
            QStringList expected;
            for (const CommandRow &row : *rows) {
                if (row.menu == menu)
                    expected << row.name;
            }
            // Whole lists are compared, so an item that the editor has but the table lacks fails
            // here, which the test of single rows would not notice.
            QCOMPARE(names(f.child<QMenu>(qPrintable(menu))), expected);
        }
        // The numbered accessor and the object name must lead to the same action, because other
        // tests use them side by side.
        QCOMPARE(f.window->mnuFigNum(6), action(f, QStringLiteral("mnuFigNum6")));
    }

    // Checks the window before a picture is opened. The readouts are empty and the controls that
    // need a picture are off; opening a picture later fills and enables them.
    void controlsInTheirDesignState()
    {
        EditorFixture f;
        // Pairs of object name and expected text. An empty text marks a readout that has nothing
        // to show yet.
        const QList<QPair<const char *, const char *>> labels
                = {{"Label1", "Width :"},
                   {"Label2", "Height :"},
                   {"Label5", "Image Map Preview :"},
                   {"Label6", "Image Map Name :"},
                   {"Label16", "Total No. of Lines :"},
                   {"lblWidthPic", ""},
                   {"lblHeightPic", ""},
                   {"lblFigures", ""},
                   {"lblCursor1", ""}};
        for (const auto &[name, text] : labels)
            QCOMPARE(f.labelText(name), QString::fromLatin1(text));
        const QList<QPair<const char *, const char *>> frames = {{"Frame2", ""},
                                                                 {"Frame3", ""},
                                                                 {"Frame4", "Starting Position"},
                                                                 {"Frame5", "Ending Position :"},
                                                                 {"Frame6", "Original"},
                                                                 {"Frame7", "Size - Radius"},
                                                                 {"Frame8", "Cursor Position"},
                                                                 {"Frame9", ""}};
        for (const auto &[name, title] : frames)
            QCOMPARE(f.child<QGroupBox>(name)->title(), QString::fromLatin1(title));

        // The tab order matters to the insert test, which goes from tab 1 back to tab 0 to reach
        // the map name.
        auto *tabs = f.child<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Creating"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Options"));
        QCOMPARE(f.child<QLineEdit>("txtName")->text(), QStringLiteral("MyImageMap"));
        for (const char *name : {"txtAltDescript", "txtImgWidth", "txtImgHeight", "txtBorder",
                                 "txtHorSp", "txtVertSp"})
            QCOMPARE(f.child<QLineEdit>(name)->text(), QString());
        // The list offers nine alignments but starts with none chosen, and being editable it
        // accepts other text as well. The empty current text has to be checked separately from the
        // entries.
        auto *align = f.child<QComboBox>("cmbAlign");
        QVERIFY(align->isEditable());
        QCOMPARE(align->currentText(), QString());
        QStringList entries;
        for (int i = 0; i < align->count(); ++i)
            entries << align->itemText(i);
        QCOMPARE(entries,
                 (strings({"TOP", "LEFT", "RIGHT", "TEXTTOP", "MIDDLE", "ABSMIDDLE", "BASELINE",
                           "BOTTOM", "ABSBOTTOM"})));
        auto *check = f.child<QCheckBox>("Check1");
        QCOMPARE(check->text(), QStringLiteral("Insert Image File Name Only"));
        QVERIFY(!check->isChecked());
        // The box stays disabled until a picture is open, as there is no image file name to insert
        // before that.
        QVERIFY(!check->isEnabled());

        // Status panels are numbered from 1: the first shows the mode or the next step, the second
        // the file name of the picture.
        QCOMPARE(f.window->statusPanel(1)->text(), QStringLiteral("Open an Image !"));
        QCOMPARE(f.window->statusPanel(2)->text(), QString());
        // The picture widget is a child of the frame. Scrolling moves it inside the frame, so its
        // parent must be this widget for the frame to cut off the part outside.
        QCOMPARE(f.display()->parentWidget(), f.child<QWidget>("PicNosac"));
        QVERIFY(!f.child<QScrollBar>("HScroll1")->isEnabled());
        QVERIFY(!f.child<QScrollBar>("VScroll1")->isEnabled());
    }

    void areaListHeaderByMode_data()
    {
        // The mode is stored as an int so that -1 can stand for a map on which no mode was set at
        // all.
        QTest::addColumn<int>("mode"); // -1: no flag set
        QTest::addColumn<QString>("header");
        QTest::newRow("no flag") << -1 << " Java Script Disabled - No Messages will be inserted!";
        QTest::newRow("tool tips") << int(JSMode::ToolTips) << " Tool Tip Messages:";
    }
    void areaListHeaderByMode()
    {
        // The map and window are put together by hand, because the mode has to be set before the
        // window loads and the fixture loads it at once.
        QFETCH(int, mode);
        QFETCH(QString, header);
        ImgMap map;
        ScriptedPlatform scripted;
        TestProgramFolder folder(map);
        if (mode >= 0)
            map.document().setMode(JSMode(mode));
        // A state left over from an earlier drawing. Loading the window must put it back to 0, or
        // the first mouse movement could be taken as part of a figure.
        map.setDrawState(2);
        QWidget owner;
        QPointer<frmImageMap> window = frmImageMap::LoadImageMap(&owner, map);
        QCOMPARE(map.drawing().drawState, qint16(0));
        auto *list = window->findChild<QTreeView *>(QStringLiteral("ListView1"));
        QCOMPARE(list->model(), &window->areaList());
        QStringList headers;
        for (int column = 0; column < 5; ++column)
            headers << list->model()->headerData(column, Qt::Horizontal).toString();
        // The first four headers are the same in both rows; the fifth one tells what the mode
        // writes into the message column.
        QCOMPARE(headers,
                 strings({"Figure :", "Link to get conected to :", "Target :", "Coordinates :"})
                         << header);
        QVERIFY(!list->header()->isHidden());
        // Closing only schedules the deletion. After the flush the QPointer has become null, and
        // the map must have let go of its view, since the map outlives the window here.
        window->close();
        processDeletes();
        QVERIFY(!window);
        QCOMPARE(map.editorView(), nullptr);
    }

    // Closing and opening again may overlap: the second window is made while the first still waits
    // for its deletion. The late end of the first must not disturb the second.
    void closedWindowIsReleasedAndTheNextIsFresh()
    {
        ImgMap map;
        ScriptedPlatform scripted;
        TestProgramFolder folder(map);
        QWidget owner;
        QPointer<frmImageMap> first = frmImageMap::LoadImageMap(&owner, map);
        // A changed name in the first window shows later whether the second one starts with its
        // own default or takes something over.
        first->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("x"));
        QVERIFY(first->close());
        // The window stops being the open one as soon as it is closed, before it is deleted.
        // Otherwise the next load would return a window that is about to vanish.
        QCOMPARE(frmImageMap::openWindow(), nullptr);
        frmImageMap *second = frmImageMap::LoadImageMap(&owner, map);
        processDeletes();
        QVERIFY(!first);
        // The first window is destroyed after the second has registered with the map. If its end
        // cleared the map's view without looking whose it was, this would be null.
        QCOMPARE(map.editorView(), static_cast<EditorView *>(second));
        QCOMPARE(second->findChild<QLineEdit *>(QStringLiteral("txtName"))->text(),
                 QStringLiteral("MyImageMap"));
        second->close();
        processDeletes();
    }

    // The hourglass is set by hand and an activation event is sent directly, so the test does not
    // depend on a window system that really activates the window.
    void activationGivesTheNormalPointer()
    {
        EditorFixture f;
        f.scripted.setMousePointer(vbHourglass);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(f.window, &activate);
        QCOMPARE(f.scripted.pointerHistory.constLast(), vbDefault);
    }

    // ---- Tools ----

    void toolSwitches_data()
    {
        // The starting tool is the line, type 7. Rows for 5 and 6 therefore show a real change,
        // and the row for 7 shows that choosing the active tool again does not uncheck it, as a
        // plain checkable action would.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("figureType");
        QTest::addColumn<int>("checked"); // 5, 6, 7, or 0 for mnuCursor
        QTest::addColumn<QString>("status");
        QTest::newRow("button 5") << "Toolbar1Button5" << 5 << 5 << "Drawing Mode - Rectangle !";
        QTest::newRow("button 6") << "Toolbar1Button6" << 6 << 6 << "Drawing Mode - Circle !";
        QTest::newRow("button 7") << "Toolbar1Button7" << 7 << 7
                                  << "Drawing Mode - Line, draw Polygons !";
        QTest::newRow("menu 5") << "mnuFigNum5" << 5 << 5 << "Drawing Mode - Rectangle !";
        QTest::newRow("menu 6") << "mnuFigNum6" << 6 << 6 << "Drawing Mode - Circle !";
        QTest::newRow("menu 7 again stays checked")
                << "mnuFigNum7" << 7 << 7 << "Drawing Mode - Line, draw Polygons !";
        // The cursor keeps the last figure type: 7 stays 7, but no tool is checked and mnuCursor
        // is. The type alone does not tell whether the editor is drawing.
        QTest::newRow("button 9 keeps FigureType")
                << "Toolbar1Button9" << 7 << 0 << "Creating Mode !";
        QTest::newRow("mnuCursor") << "mnuCursor" << 7 << 0 << "Creating Mode !";
    }
    void toolSwitches()
    {
        QFETCH(QString, command);
        QFETCH(int, figureType);
        QFETCH(int, checked);
        QFETCH(QString, status);
        EditorFixture f;
        f.openWithTool(7);
        action(f, command)->trigger();
        QCOMPARE(f.map.drawing().figureType, qint16(figureType));
        // Walking over all three tools makes sure that exactly the expected one is checked. With 0
        // as the expected value none of them may be, and the cursor item takes the check instead.
        for (int index = 5; index <= 7; ++index)
            QCOMPARE(f.window->mnuFigNum(index)->isChecked(), index == checked);
        QCOMPARE(action(f, QStringLiteral("mnuCursor"))->isChecked(), checked == 0);
        QCOMPARE(f.status(), status);
    }

    // ---- New, Exit, Delete Last Figure, closing ----

    void newImageMapWithoutFiguresDoesNothing()
    {
        // With no figures there is nothing to lose, so no question is asked. The default content
        // serves as a marker: had the map been reset all the same, it would be gone.
        EditorFixture f;
        f.openWithTool(5);
        f.map.document().setDefaultContent(QStringLiteral("kept"));
        f.window->NewImageMap();
        QVERIFY(f.scripted.messages.isEmpty());
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("kept"));
    }

    // Both answers to the question run through the same setup, and the body splits only after the
    // message has been checked.
    void newImageMapDiscardsTheMapKeepingThePicture_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << vbYes;
        QTest::newRow("no") << vbNo;
    }
    void newImageMapDiscardsTheMapKeepingThePicture()
    {
        QFETCH(int, answer);
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        // The mode is changed after the rectangle was linked, so the link dialog still appeared in
        // the starting mode and needed no image names.
        f.map.document().setMode(JSMode::SwitchImages);
        f.map.document().setDefaultContent(QStringLiteral("default.gif"));
        f.window->areaList().setMessageHeader(QStringLiteral(" Switching Images (Default "
                                                             "Image:default.gif):"));
        // Kept for the answer No, after which the surface must be the same picture with the
        // rectangle still on it.
        const QImage drawn = f.surface();
        f.scripted.answerMessage(answer);
        f.window->NewImageMap();

        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text, DeleteQuestion);
        QCOMPARE(f.scripted.lastMessage().style, vbYesNo | vbQuestion);
        QCOMPARE(f.scripted.lastMessage().title, AppInfo::title());
        if (answer == vbNo) {
            QCOMPARE(f.map.figureCount(), qint16(1));
            QCOMPARE(f.window->areaList().rowCount(), 1);
            QCOMPARE(f.surface(), drawn);
            return;
        }
        QCOMPARE(f.map.figureCount(), qint16(0));
        QCOMPARE(f.window->areaList().rowCount(), 0);
        // The mode outlives the map, the default does not, so the header falls back to the mode's
        // text without the part in brackets.
        QCOMPARE(f.window->areaList().messageHeader(), QStringLiteral(" Switching Images:"));
        QCOMPARE(f.map.document().defaultContent(), QString());
        QCOMPARE(f.labelText("lblFigures"), QString());
        QCOMPARE(f.labelText("lblStartPosition1"), QString());
        // The surface is the picture with the figures drawn over it. With no figures left the two
        // must be equal, which proves that the rectangle was wiped out as well as forgotten.
        QCOMPARE(f.surface(), f.display()->picture());
        QVERIFY(!f.window->toolbarButton(2)->isEnabled());
        QVERIFY(!action(f, QStringLiteral("mnuInsert"))->isEnabled());
        QVERIFY(!f.child<QCheckBox>("Check1")->isEnabled());
    }

    // Two things decide how the window closes: whether the owner is already closing, and whether
    // there are figures. Only a map with figures and a close of its own leaves the user a choice.
    void closeRules_data()
    {
        QTest::addColumn<bool>("closeProceed");
        QTest::addColumn<bool>("figures");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("closes");
        const QString tool = QStringLiteral("Client Side Image Map !");
        // Once the owner goes, the loss cannot be refused, so the message offers just OK and
        // carries another title.
        QTest::newRow("after the owner's close, with figures")
                << true << true << 0 << "Your Image Map must be deleted" << vbOKOnly << "Kelvra"
                << true;
        QTest::newRow("after the owner's close, empty")
                << true << false << 0 << QString() << 0 << QString() << true;
        QTest::newRow("asked, yes") << false << true << vbYes << DeleteQuestion
                                    << (vbYesNo | vbQuestion) << tool << true;
        QTest::newRow("asked, no") << false << true << vbNo << DeleteQuestion
                                   << (vbYesNo | vbQuestion) << tool << false;
        QTest::newRow("empty map closes unasked")
                << false << false << 0 << QString() << 0 << QString() << true;
    }
    void closeRules()
    {
        QFETCH(bool, closeProceed);
        QFETCH(bool, figures);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(bool, closes);
        EditorFixture f;
        f.openWithTool(5);
        if (figures)
            linkedRectangle(f, {20, 20}, {80, 60});
        // This is the flag by which the window learns that its owner is closing, and it has to be
        // set before close() is called.
        f.map.setCloseProceed(closeProceed ? True : False);
        // An answer of 0 means that the row expects no yes-or-no question, and then none is
        // queued.
        if (answer)
            f.scripted.answerMessage(answer);

        // The raw pointer in the fixture would not show the deletion; the QPointer becomes null
        // with it.
        QPointer<frmImageMap> window = f.window;
        QCOMPARE(window->close(), closes);
        processDeletes();
        if (message.isEmpty()) {
            QVERIFY(f.scripted.messages.isEmpty());
        } else {
            QCOMPARE(f.scripted.messages.size(), 1);
            QCOMPARE(f.scripted.lastMessage().text, message);
            QCOMPARE(f.scripted.lastMessage().style, style);
            QCOMPARE(f.scripted.lastMessage().title, title);
        }
        QCOMPARE(window.isNull(), closes);
        if (closes) {
            // The window no longer exists, so the fixture must not keep its address.
            f.window = nullptr;
            QCOMPARE(f.map.figureCount(), qint16(0));
            QCOMPARE(f.map.editorView(), nullptr);
        } else {
            QCOMPARE(f.map.figureCount(), qint16(1));
            QCOMPARE(f.window->areaList().rowCount(), 1);
        }
    }

    // Exit asks the question itself and then closes the window. By that time the map is empty, so
    // the close must not ask a second time with its own title.
    void exitAsksOnceInTheApplicationsName_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << vbYes;
        QTest::newRow("no") << vbNo;
    }
    void exitAsksOnceInTheApplicationsName()
    {
        QFETCH(int, answer);
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        f.scripted.answerMessage(answer);
        QPointer<frmImageMap> window = f.window;
        // Position 18 is the Exit button, the last one of the toolbar.
        f.window->toolbarButton(18)->trigger();
        processDeletes();
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text, DeleteQuestion);
        QCOMPARE(f.scripted.lastMessage().title, AppInfo::title());
        QCOMPARE(window.isNull(), answer == vbYes);
        if (window.isNull())
            f.window = nullptr;
        QCOMPARE(f.map.figureCount(), qint16(answer == vbYes ? 0 : 1));
    }

    // While a polygon is being drawn, Delete Last Figure takes the unfinished polygon away and not
    // the last finished area. One rectangle before it shows that the finished area stays.
    void deleteLastFigureDuringAPolygonKeepsTheLinkedAreas()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        const QImage withRectangle = f.surface();
        f.window->SelectLineTool();
        f.click({100, 100});
        f.click({150, 100});
        f.move({150, 150});
        // The first click only sets the starting vertex and the second stores the edge between
        // them, so two clicks give a count of 1.
        QCOMPARE(f.map.curPolygonCount(), qint16(1));

        f.window->DeleteLastFigure();
        QCOMPARE(f.map.figureCount(), qint16(1));
        // The vertices are dropped too. If they stayed in the table, the next polygon would begin
        // with them.
        QCOMPARE(f.map.polyLineCount(), qint16(0));
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        QCOMPARE(f.window->areaList().rowCount(), 1);
        // The remaining figure is drawn in its colour, not inverted by the polygon's
        // rubber-band mode.
        QCOMPARE(f.surface(), withRectangle);
    }

    // Every command that changes the tool or the map first abandons the polygon under
    // way: the tables are as before its first click, the picture shows no trace of it,
    // and the next polygon's coordinates hold only its own vertices.
    void commandsAbandonTheUnfinishedPolygon_data()
    {
        QTest::addColumn<QString>("command"); // an action's objectName, or a step below
        QTest::addColumn<int>("answer"); // to the question the command asks, if any
        QTest::addColumn<bool>("discards"); // the command empties the map
        QTest::addColumn<int>("clicks"); // vertices clicked before the command
        // One click leaves a start with a rubber band but no stored edge, two leave one edge and
        // three leave two. With 15 commands this makes 45 rows.
        for (const int clicks : {1, 2, 3}) {
            // The lambda adds the number of clicks to the row's name and values, so a failure
            // shows which stage of the polygon it happened in.
            const auto row
                    = [clicks](const char *name, const char *command, int answer, bool discards) {
                          QTest::addRow("%s, %d click(s)", name, clicks)
                                  << QString::fromLatin1(command) << answer << discards << clicks;
                      };
            row("Tools > Rectangle", "mnuFigNum5", 0, false);
            row("Rectangle button", "Toolbar1Button5", 0, false);
            row("Tools > Circle", "mnuFigNum6", 0, false);
            row("Circle button", "Toolbar1Button6", 0, false);
            row("Tools > Cursor", "mnuCursor", 0, false);
            row("Cursor button", "Toolbar1Button9", 0, false);
            row("Delete Last Figure", "mnuDeleteLast", 0, false);
            row("Delete Last Figure button", "Toolbar1Button14", 0, false);
            row("New Image Map, No", "mnuNew", vbNo, false);
            row("New Image Map, Yes", "mnuNew", vbYes, true);
            row("Open an Image, No", "mnuOpenImage", vbNo, false);
            row("Open an Image, Yes", "mnuOpenImage", vbYes, true);
            row("Java Script Options, Yes", "javaScriptYes", vbYes, true);
            row("Exit, No", "mnuExit", vbNo, false);
            row("close box, No", "closeBox", vbNo, false);
        }
    }
    void commandsAbandonTheUnfinishedPolygon()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, discards);
        QFETCH(int, clicks);
        EditorFixture f;
        f.openWithTool(5);
        // The map gets a rectangle and a finished polygon first. The finished polygon matters:
        // cleaning up the vertices of the unfinished one must not touch those already stored.
        linkedRectangle(f, {20, 120}, {80, 180});
        f.window->SelectLineTool();
        f.polygon({{200, 20}, {260, 20}, {260, 80}});
        f.linkLastFigure(QStringLiteral("first.htm"));
        const qint16 figuresBefore = f.map.figureCount();
        const qint16 polyLinesBefore = f.map.polyLineCount();
        const QImage picture = f.surface();

        const QList<QPoint> vertices {{10, 10}, {60, 10}, {60, 50}};
        for (int i = 0; i < clicks; ++i)
            f.click(vertices.at(i));
        f.move({40, 70}); // the rubber band follows the pointer
        // The number of edges is one less than the number of clicks: after three clicks there are
        // two, and after one click there is none.
        QCOMPARE(f.map.curPolygonCount(), qint16(clicks - 1));
        // Makes sure that the unfinished polygon can be seen at all. Without this the later
        // comparison with the old picture would prove nothing.
        QVERIFY(f.surface() != picture);

        // The answer has to be queued before the command runs. The value 0 belongs to the rows
        // whose command asks nothing.
        f.scripted.answerMessage(answer);
        if (command == QLatin1String("javaScriptYes")) {
            // The handler works on the dialog while it is being shown. Clicking the option brings
            // up the question about the map, which is answered with Yes, and the dialog is then
            // closed without OK.
            f.scripted.modalHandlers.push_back([](QDialog *dialog) {
                QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("optJSOpt1")),
                                  Qt::LeftButton);
                dialog->close();
            });
            f.window->openJavaScriptOptions();
        } else if (command == QLatin1String("closeBox")) {
            QVERIFY(!f.window->close());
        } else {
            // Open an Image with Yes goes on to the file dialog. Cancelling there keeps the old
            // picture, so the surface can be compared with it below.
            f.scripted.cancelFile();
            action(f, command)->trigger();
        }

        // The drawing state is checked apart from the counters: after a single click the counters
        // are already 0, and only the state and the band show that a polygon was begun.
        QCOMPARE(f.map.drawing().drawState, qint16(0));
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        // After Yes the finished areas are gone as well; otherwise the counts, the list and the
        // picture must be what they were before the first click.
        if (discards) {
            QCOMPARE(f.map.figureCount(), qint16(0));
            QCOMPARE(f.map.polyLineCount(), qint16(0));
            QCOMPARE(f.window->areaList().rowCount(), 0);
            QCOMPARE(f.surface(), f.display()->picture());
        } else {
            QCOMPARE(f.map.figureCount(), figuresBefore);
            QCOMPARE(f.map.polyLineCount(), polyLinesBefore);
            QCOMPARE(f.window->areaList().rowCount(), 2);
            QCOMPARE(f.surface(), picture);
        }
        QVERIFY(f.window->isVisible());

        // The next polygon is a polygon of its own.
        f.window->SelectLineTool();
        f.polygon({{100, 100}, {150, 100}, {150, 150}});
        f.linkLastFigure(QStringLiteral("next.htm"));
        const int rows = f.window->areaList().rowCount();
        QCOMPARE(rows, discards ? 1 : 3);
        // Rows are numbered from 1, so the row count names the last row. A vertex left over from
        // the abandoned polygon would show here as a pair such as 10, 10 in front.
        QCOMPARE(f.window->areaList().row(rows).coords,
                 QStringLiteral("100, 100, 150, 100, 150, 150"));
        // However many edges it has, a finished polygon counts as one figure.
        QCOMPARE(f.map.figureCount(), qint16((discards ? 0 : figuresBefore) + 1));

        // And Delete Last Figure takes exactly that polygon, then the areas before it.
        f.window->DeleteLastFigure();
        QCOMPARE(f.map.figureCount(), discards ? qint16(0) : figuresBefore);
        QCOMPARE(f.window->areaList().rowCount(), rows - 1);
    }

    // The faults of the unfinished polygon as a user met them, end to end in the code.
    void aPolygonLeftForARectangleDoesNotJoinTheNextOne()
    {
        // Two clicks store the edge from 10, 10 to 60, 10 and then the tool is changed. Neither
        // point may turn up in the inserted code.
        EditorFixture f;
        f.openWithTool(7);
        f.click({10, 10});
        f.click({60, 10});
        action(f, QStringLiteral("mnuFigNum5"))->trigger();
        f.drag({120, 60}, {200, 140});
        f.linkLastFigure(QStringLiteral("rect.htm"));
        f.window->SelectLineTool();
        f.polygon({{100, 20}, {200, 20}, {200, 100}});
        f.linkLastFigure(QStringLiteral("poly.htm"));

        f.child<QLineEdit>("txtName")->setText(QStringLiteral("M"));
        f.window->InsertImageMap();
        QCOMPARE(f.owner.inserted.size(), 1);
        const QString code = f.owner.inserted.constFirst();
        // The expected text holds the closing quote, so further coordinates after the last vertex
        // would fail the check too. The quote before the first one does the same for leading ones.
        QVERIFY2(code.contains(QLatin1String("RECT COORDS=\"120, 60, 200, 140\"")),
                 qPrintable(code));
        QVERIFY2(code.contains(QLatin1String("POLYGON COORDS=\"100, 20, 200, 20, 200, 100\"")),
                 qPrintable(code));

        // Two areas are left, so two calls must empty the map. A forgotten edge would need a third
        // one.
        f.window->DeleteLastFigure();
        f.window->DeleteLastFigure();
        QCOMPARE(f.map.figureCount(), qint16(0));
        QCOMPARE(f.window->areaList().rowCount(), 0);
        // With nothing to delete, button 14, Delete Last Figure, is disabled again.
        QVERIFY(!f.window->toolbarButton(14)->isEnabled());
    }

    // Insert and Edit Data leave a polygon under way alone: the code holds the listed
    // areas only, and the polygon goes on to be finished as one.
    void insertAndEditDataKeepThePolygonUnderWay()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 120}, {80, 180});
        f.window->SelectLineTool();
        // Two clicks leave one stored edge and a waiting polygon, and neither command below may
        // change that.
        f.click({10, 10});
        f.click({60, 10});
        f.child<QLineEdit>("txtName")->setText(QStringLiteral("M"));
        f.window->InsertImageMap();
        QCOMPARE(f.owner.inserted.size(), 1);
        QVERIFY(!f.owner.inserted.constFirst().contains(QLatin1String("POLYGON")));
        auto *list = f.child<QTreeView>("ListView1");
        // Edit Data works on the selected row, so the rectangle is selected first; otherwise it
        // would only show a message.
        list->setCurrentIndex(list->model()->index(0, 0));
        f.window->EditAreaData();
        f.closeLinkDialogs();
        // Edges take figure slots while the polygon is being drawn: the rectangle and one edge
        // make 2. Closing the dialog of an area that was already listed does not delete the area.
        QCOMPARE(f.map.figureCount(), qint16(2));
        QCOMPARE(f.map.curPolygonCount(), qint16(1));

        f.move({60, 50});
        // The right click adds its own point as the last vertex and ends the polygon. The vertices
        // 10, 10 and 60, 10 from before the two commands are followed by 60, 50.
        f.click({60, 50}, Qt::RightButton);
        f.linkLastFigure(QStringLiteral("poly.htm"));
        QCOMPARE(f.window->areaList().row(2).coords, QStringLiteral("10, 10, 60, 10, 60, 50"));
    }

    // Open an Image while the first edge is dragged: the band does not come along.
    void openingAPictureDropsTheBand()
    {
        EditorFixture f;
        // One click starts the line without storing an edge. The map has no figures, so opening
        // another picture asks no question, and the empty message list at the end confirms this.
        f.openWithTool(7);
        f.click({10, 10});
        f.move({200, 150});
        QCOMPARE(f.map.drawing().drawState, qint16(1));
        const QString second
                = writePicture(f.pictures.path(), QStringLiteral("second.png"), QSize(280, 180));
        f.openPicture(second);
        QCOMPARE(f.map.drawing().drawState, qint16(0));
        QCOMPARE(f.display()->size(), QSize(280, 180));
        // A band redrawn from its old start would put pixels of the first picture's drawing onto
        // the second one.
        QCOMPARE(f.surface(), f.display()->picture());
        // The pointer moves once more over the new picture. If the old start were still
        // remembered, the band would appear again now.
        f.move({100, 100});
        QCOMPARE(f.surface(), f.display()->picture());
        QVERIFY(f.scripted.messages.isEmpty());
    }

    // When an edge takes the last free slot in the middle of a polygon, the right button
    // still finishes it with the edges it has; only a new left click is refused.
    void fullTablesStillFinishThePolygon_data()
    {
        QTest::addColumn<bool>("clickFirst"); // a left click before the right one
        QTest::newRow("right button at once") << false;
        QTest::newRow("left click refused, then the right button") << true;
    }
    void fullTablesStillFinishThePolygon()
    {
        QFETCH(bool, clickFirst);
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 120}, {80, 180});
        // Filling the table by drawing would take very long, so the one linked rectangle is copied
        // until three slots are free, and the result is applied as a single editing step.
        MapState full = f.window->areaEditing().state();
        while (full.areas.size() < ImgMap::TableSize - 3)
            full.areas.append(full.areas.first());
        f.window->areaEditing().apply(full, -1);
        QCOMPARE(f.map.figureCount(), qint16(ImgMap::TableSize - 3));

        f.window->SelectLineTool();
        // The first click takes no slot and each further one stores an edge, so four clicks use up
        // exactly the three free slots.
        for (const QPoint &at : {QPoint(10, 10), QPoint(60, 10), QPoint(60, 50), QPoint(10, 50)})
            f.click(at);
        QCOMPARE(f.map.figureCount(), qint16(ImgMap::TableSize));
        // Taking the last slot is no error in itself: no message appears and the polygon remains
        // open.
        QVERIFY(f.scripted.messages.isEmpty());
        QCOMPARE(f.openLinkDialogs(), 0);

        if (clickFirst) {
            // A fourth edge would need a slot that does not exist. The click is refused with a
            // message, and the polygon keeps its three edges.
            f.click({100, 100});
            QCOMPARE(f.scripted.messages.size(), 1);
            QCOMPARE(f.scripted.lastMessage().text,
                     QStringLiteral("         The array is full.\n      You have entered the\n"
                                    "maximum number of figures."));
            QCOMPARE(f.map.figureCount(), qint16(ImgMap::TableSize));
        }
        // The table has no room for an edge to this point, so the right click ends the polygon
        // without adding it.
        f.click({120, 120}, Qt::RightButton);
        QCOMPARE(f.openLinkDialogs(), 1);
        f.linkLastFigure(QStringLiteral("last.htm"));
        // The polygon becomes one row after the copied rectangles: TableSize - 3 rows and one more
        // make TableSize - 2.
        QCOMPARE(f.window->areaList().rowCount(), ImgMap::TableSize - 2);
        // The coordinates hold the four clicked vertices. Neither the refused point 100, 100 nor
        // the point of the right click, 120, 120, is among them.
        QCOMPARE(f.window->areaList().row(ImgMap::TableSize - 2).coords,
                 QStringLiteral("10, 10, 60, 10, 60, 50, 10, 50"));
        QCOMPARE(f.map.figureCount(), qint16(ImgMap::TableSize - 1));
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
    }

    // Leaving the Link dialog without OK, by its close box or Escape, discards the
    // figure, whatever its shape and the mode: the picture and the map agree.
    void linkDialogLeftWithoutOkDiscardsTheFigure_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("escape");
        // Three tools, five modes and two ways of leaving make 30 rows. The modes are included
        // because the link dialog asks for different things in them.
        for (const int tool : {5, 6, 7}) {
            for (int mode = 0; mode < 5; ++mode) {
                for (const bool escape : {false, true})
                    QTest::addRow("tool %d, mode %d, %s", tool, mode,
                                  escape ? "Escape" : "close box")
                            << tool << mode << escape;
            }
        }
    }
    void linkDialogLeftWithoutOkDiscardsTheFigure()
    {
        QFETCH(int, tool);
        QFETCH(int, mode);
        QFETCH(bool, escape);
        EditorFixture f;
        // The mode is set before the drawing, since the link dialog opens at the end of it.
        f.map.document().setMode(JSMode(mode));
        f.openWithTool(tool);
        const QImage empty = f.surface();
        if (tool == 7)
            f.polygon({{40, 40}, {120, 40}, {120, 100}});
        else
            f.drag({40, 40}, {120, 100});
        // The figure is already in the map and on the picture while its dialog is open. Leaving
        // the dialog therefore has to take it back, not merely skip storing it.
        QCOMPARE(f.openLinkDialogs(), 1);
        QDialog *dialog = f.scripted.lastModal();
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        // The dialog has to be gone before the open link dialogs are counted, and the deferred
        // delete is what removes it.
        processDeletes();

        QCOMPARE(f.openLinkDialogs(), 0);
        QCOMPARE(f.map.figureCount(), qint16(0));
        QCOMPARE(f.map.polyLineCount(), qint16(0));
        QCOMPARE(f.map.curPolygonCount(), qint16(0));
        QCOMPARE(f.window->areaList().rowCount(), 0);
        QCOMPARE(f.surface(), empty);
        const char *statuses[] = {"Drawing Mode - Rectangle !", "Drawing Mode - Circle !",
                                  "Drawing Mode - Line, draw Polygons !"};
        // The tool stays chosen, so drawing can go on at once. The tools are numbered from 5, so
        // the circle, 6, uses entry 1 of the table.
        QCOMPARE(f.status(), QString::fromLatin1(statuses[tool - 5]));
        QVERIFY(!f.window->toolbarButton(16)->isEnabled());
    }

    // A press and release at one point draws a figure of no size: nothing to link.
    void figuresOfNoSizeAreNotStored_data()
    {
        // The line tool has no row, because a single click there is a proper first vertex.
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << 5;
        QTest::newRow("circle") << 6;
    }
    void figuresOfNoSizeAreNotStored()
    {
        QFETCH(int, tool);
        EditorFixture f;
        f.openWithTool(tool);
        // The press and release happen at 60, 120. The drag further down starts from the same
        // point, so the two cases differ by a single pixel.
        f.click({60, 240 / 2});
        QCOMPARE(f.map.figureCount(), qint16(0));
        QCOMPARE(f.map.drawing().drawState, qint16(0));
        // A link dialog for such a figure would let the user store an area that nobody could point
        // at.
        QCOMPARE(f.openLinkDialogs(), 0);
        QCOMPARE(f.surface(), f.display()->picture());
        QVERIFY(!f.window->toolbarButton(14)->isEnabled());
        QVERIFY(!action(f, QStringLiteral("mnuInsert"))->isEnabled());

        // A figure of one pixel is a figure.
        f.drag({60, 120}, {61, 120});
        QCOMPARE(f.map.figureCount(), qint16(1));
        QCOMPARE(f.openLinkDialogs(), 1);
    }

    // Qt also reports double clicks of the other buttons, so the list has to look at which button
    // it was.
    void rightDoubleClickOnARowOpensNothing()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        auto *list = f.child<QTreeView>("ListView1");
        list->setCurrentIndex(list->model()->index(0, 0));
        // Linking the rectangle has already recorded a dialog. For this reason the test compares
        // with the number so far and not with 0 or 1.
        const qsizetype dialogs = f.scripted.modalDialogs.size();
        const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseDClick(list->viewport(), Qt::RightButton, Qt::NoModifier, row);
        QCOMPARE(f.scripted.modalDialogs.size(), dialogs);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(f.scripted.modalDialogs.size(), dialogs + 1);
    }

    // The row text carries the figure's number. It has to follow the position in the list, so that
    // a number set free by deleting is used again without a gap.
    void deletedRowsAreNumberedAgain()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        f.window->SelectCircleTool();
        f.drag({150, 100}, {170, 100});
        f.linkLastFigure(QStringLiteral("circle.htm"));
        f.window->SelectLineTool();
        f.polygon({{200, 20}, {260, 20}, {260, 80}});
        f.linkLastFigure(QStringLiteral("poly.htm"));
        QCOMPARE(f.window->areaList().rowCount(), 3);

        // The polygon was made of several edges but goes in one step, as it is a single area.
        f.window->toolbarButton(14)->trigger();
        QCOMPARE(f.window->areaList().rowCount(), 2);
        QCOMPARE(f.map.figureCount(), qint16(2));
        QCOMPARE(f.window->areaList().row(2).text, QStringLiteral(" No: 2 Circle"));

        f.window->SelectRectangleTool();
        f.drag({30, 120}, {90, 180});
        f.linkLastFigure(QStringLiteral("again.htm"));
        // The new rectangle takes number 3, which the deleted polygon had before.
        QCOMPARE(f.window->areaList().row(3).text, QStringLiteral(" No: 3 Rectangle"));
        QCOMPARE(f.window->areaList().row(3).coords, QStringLiteral("30, 120, 90, 180"));
    }

    // Deleting the only area leaves an empty map, and this must reset the same things as New Image
    // Map does: readouts, default content, header and commands.
    void removingTheLastFigureEmptiesTheReadouts()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        // Moving the pointer fills the cursor readout. Otherwise the check that it was emptied
        // would hold from the start.
        f.move({30, 30});
        f.map.document().setMode(JSMode::TextArea);
        f.map.document().setDefaultContent(QStringLiteral("gone"));
        f.window->areaList().setMessageHeader(
                QStringLiteral(" Text Area Messages (Default Message:gone):"));
        action(f, QStringLiteral("mnuDeleteLast"))->trigger();
        QCOMPARE(f.window->areaList().messageHeader(),
                 QStringLiteral(" Switching Text Area Messages:"));
        // All groups of readouts are sampled: cursor, start, end, dimensions and the number of
        // figures.
        for (const char *name : {"lblCursor1", "lblCursor2", "lblStartPosition1", "lblEndPosition2",
                                 "lblDimensions1", "lblFigures"})
            QCOMPARE(f.labelText(name), QString());
        QVERIFY(!f.window->toolbarButton(14)->isEnabled());
        QVERIFY(!action(f, QStringLiteral("mnuNew"))->isEnabled());
        QCOMPARE(f.map.document().defaultContent(), QString());
        QCOMPARE(f.window->areaList().rowCount(), 0);
    }

    // A picture dropped on the editor opens as Open an Image opens it, after the question
    // about the map there is; other files are not taken.
    // The column-5 header is written by choosing a mode, by Java Script Options > OK and by
    // the link dialog that sets the default; an editing step, its undo and its redo leave
    // it as it was.
    void editingStepsKeepTheMessageHeader_data()
    {
        // Three of the steps are menu commands. The fourth, "Right", is a key pressed on the
        // picture, which moves the selected area.
        QTest::addColumn<QString>("step");
        QTest::newRow("Delete Last Figure") << "mnuDeleteLast";
        QTest::newRow("Delete Area") << "mnuDeleteArea";
        QTest::newRow("Move Area Down") << "mnuAreaDown";
        QTest::newRow("arrow key") << "Right";
    }
    void editingStepsKeepTheMessageHeader()
    {
        QFETCH(QString, step);
        EditorFixture f;
        f.openWithTool(5);
        // The mode is set through the dialog and not on the document, because it is the dialog's
        // OK that writes the header.
        chooseJavaScriptOption(f, int(JSMode::SwitchImages));
        const QString header = QStringLiteral(" Switching Images:");
        QCOMPARE(f.window->areaList().messageHeader(), header);
        // Two areas are needed so that the first one has a place to move down to.
        switchingRectangle(f, {20, 20}, {80, 60}, QStringLiteral("a"));
        switchingRectangle(f, {120, 20}, {180, 60}, QStringLiteral("b"));
        QCOMPARE(f.window->areaList().rowCount(), 2);
        QCOMPARE(f.window->areaList().messageHeader(),
                 QStringLiteral(" Switching Images (Default Image:d.gif):"));
        // OK without a new choice writes the plain header, although d.gif is still the default.
        // Header and default now differ, so a step that built the header anew from the map would
        // be noticed.
        chooseJavaScriptOption(f, -1);
        QCOMPARE(f.window->areaList().messageHeader(), header);

        f.window->SelectCursorTool();
        auto *list = f.child<QTreeView>("ListView1");
        // The first row is selected, as the steps for a single area work on the selection.
        list->setCurrentIndex(list->model()->index(0, 0));
        const MapState before = f.window->areaEditing().state();
        if (step == QLatin1String("Right"))
            QTest::keyClick(f.display(), Qt::Key_Right);
        else
            action(f, step)->trigger();
        // Makes sure that the step really changed the map. A step that did nothing would leave the
        // header alone too.
        QVERIFY(f.window->areaEditing().state() != before);
        QCOMPARE(f.window->areaList().messageHeader(), header);
        action(f, QStringLiteral("mnuUndo"))->trigger();
        // The state must be equal as a whole after undo, while the header is checked on its own
        // because it must not be restored to some older text.
        QCOMPARE(f.window->areaEditing().state(), before);
        QCOMPARE(f.window->areaList().messageHeader(), header);
        action(f, QStringLiteral("mnuRedo"))->trigger();
        QVERIFY(f.window->areaEditing().state() != before);
        QCOMPARE(f.window->areaList().messageHeader(), header);
        QCOMPARE(f.map.document().defaultContent(), QStringLiteral("d.gif"));
    }

    void droppedPictureOpens()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        const QString second
                = writePicture(f.pictures.path(), QStringLiteral("second.png"), QSize(120, 90));
        QFile page(f.pictures.filePath(QStringLiteral("page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<HTML></HTML>");
        page.close();

        // Plays a drag onto the picture: first the enter event, then the drop only if the enter
        // was accepted, as a window system would do. The result tells whether the file was taken.
        const auto drop = [&f](const QString &path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint at(10, 10);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.display(), &enter);
            if (!enter.isAccepted())
                return false;
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.display(), &dropped);
            // Lets work that the drop has put off run. The mime data is a local object, so all of
            // this happens before the lambda returns.
            QCoreApplication::processEvents();
            return true;
        };
        // The page is turned away when the drag enters, before a drop could happen, and no
        // question about the map may come of it.
        QVERIFY(!drop(page.fileName()));
        QCOMPARE(f.display()->picture().size(), QSize(300, 200));

        f.scripted.answerMessage(vbNo);
        QVERIFY(drop(second));
        // The opening may happen after the drop event has returned, so the check is repeated until
        // it holds or times out.
        QTRY_COMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("Do you want to delete your Image Map?"));
        QCOMPARE(f.display()->picture().size(), QSize(300, 200));
        QCOMPARE(f.window->areaList().rowCount(), 1);

        f.scripted.answerMessage(vbYes);
        QVERIFY(drop(second));
        // This time the question is answered with Yes: the new picture opens and the rectangle is
        // discarded. The size is waited for first, since the file name and the list change along
        // with it.
        QTRY_COMPARE(f.display()->picture().size(), QSize(120, 90));
        QCOMPARE(f.window->statusPanel(2)->text(), QStringLiteral("second.png"));
        QCOMPARE(f.window->areaList().rowCount(), 0);
    }

    // ---- Open an Image ----

    void openingFillsTheSizesAndEnablesTheTools()
    {
        // Follows one successful opening through everything it changes: the dialog's request, the
        // picture and its sizes, the status, the pointer and the commands.
        EditorFixture f;
        f.openPicture(f.picturePath);
        QCOMPARE(f.scripted.fileDialogs.size(), 1);
        // The filter is a chain of pairs separated by bars, a label and then its patterns, and is
        // compared as a whole. The first pair covers all kinds, so it is the one offered at the
        // start.
        QCOMPARE(f.scripted.fileDialogs.at(0).request.filter,
                 QStringLiteral(
                         "All Pictures(*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg)|"
                         "*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg|"
                         "JPG and GIF Files(*.jpg;*.gif)|*.jpg;*.gif|JPG Files(*.jpg)|*.jpg|"
                         "GIF Files(*.Gif)|*.Gif|PNG Files(*.png)|*.png|WebP Files(*.webp)|"
                         "*.webp|BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff|"
                         "SVG Files(*.svg)|*.svg|All Files(*.*)|*.*|"));
        QVERIFY(f.scripted.fileDialogs.at(0).request.kind == FileKind::Picture);
        QCOMPARE(f.display()->size(), QSize(300, 200));
        QCOMPARE(f.display()->pos(), QPoint(0, 0));
        QCOMPARE(f.labelText("lblWidthPic"), QStringLiteral("300"));
        QCOMPARE(f.labelText("lblHeightPic"), QStringLiteral("200"));
        QCOMPARE(f.child<QLineEdit>("txtImgWidth")->text(), QStringLiteral("300"));
        QCOMPARE(f.child<QLineEdit>("txtImgHeight")->text(), QStringLiteral("200"));
        QCOMPARE(f.window->statusPanel(2)->text(), QStringLiteral("map.png"));
        QCOMPARE(f.window->pictureUrl(), ImagePaths::ImageFileURL(f.picturePath));
        QVERIFY(f.window->pictureUrl().startsWith(QStringLiteral("file:///")));
        QCOMPARE(f.status(), QStringLiteral("Creating Mode !"));
        QVERIFY(action(f, QStringLiteral("mnuCursor"))->isChecked());
        QCOMPARE(f.display()->backgroundColor(), f.window->palette().color(QPalette::Dark));
        // Loading shows the hourglass for a while, and the last pointer set must be the normal one
        // again.
        QVERIFY(f.scripted.pointerHistory.contains(vbHourglass));
        QCOMPARE(f.scripted.pointerHistory.constLast(), vbDefault);

        // The commands that need just a picture come on now.
        for (int index : {5, 6, 7, 9, 11})
            QVERIFY(f.window->toolbarButton(index)->isEnabled());
        for (const char *name :
             {"mnuFigNum5", "mnuFigNum6", "mnuFigNum7", "mnuCursor", "mnuFigureColors"})
            QVERIFY(action(f, QLatin1String(name))->isEnabled());
        QVERIFY(f.child<QCheckBox>("Check1")->isEnabled());
        // These four need an area: New, Edit Data, Delete Last Figure and Insert. An open picture
        // alone must not enable them.
        for (int index : {2, 12, 14, 16})
            QVERIFY(!f.window->toolbarButton(index)->isEnabled());
    }

    // Cancelling the file dialog enables the tools even though no picture is open, while the
    // status still asks for one. A first picture that cannot be read leaves them off instead.
    void cancelledFirstOpenStillEnablesTheTools()
    {
        EditorFixture f;
        f.scripted.cancelFile();
        f.window->OpenImage();
        QVERIFY(!f.display()->hasPicture());
        QCOMPARE(f.labelText("lblWidthPic"), QString());
        QCOMPARE(f.status(), QStringLiteral("Open an Image !"));
        QVERIFY(f.window->toolbarButton(5)->isEnabled());
        QVERIFY(action(f, QStringLiteral("mnuFigureColors"))->isEnabled());
    }

    void openingWithFiguresAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no keeps everything, no file dialog") << vbNo;
        QTest::newRow("yes then cancel: old picture, empty map") << vbYes;
    }
    void openingWithFiguresAsksFirst()
    {
        QFETCH(int, answer);
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        const QImage drawn = f.surface();
        const QImage picture = f.display()->picture();
        // The fixture has already opened its picture through a file dialog. Clearing the record
        // makes the counts below stand for this command alone.
        f.scripted.fileDialogs.clear();
        f.scripted.answerMessage(answer);
        f.scripted.cancelFile();
        f.window->OpenImage();

        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text, DeleteQuestion);
        QCOMPARE(f.scripted.lastMessage().style, vbYesNo | vbQuestion);
        QCOMPARE(f.scripted.lastMessage().title, AppInfo::title());
        if (answer == vbNo) {
            // After No the command ends before the file dialog, so the queued cancel is not used.
            QVERIFY(f.scripted.fileDialogs.isEmpty());
            QCOMPARE(f.map.figureCount(), qint16(1));
            QCOMPARE(f.window->areaList().rowCount(), 1);
            QCOMPARE(f.surface(), drawn);
        } else {
            QCOMPARE(f.scripted.fileDialogs.size(), 1);
            // The map is deleted as soon as Yes is given, before a new picture is chosen.
            // Cancelling afterwards does not bring it back, and the old picture remains without
            // figures.
            QCOMPARE(f.map.figureCount(), qint16(0));
            QCOMPARE(f.window->areaList().rowCount(), 0);
            QCOMPARE(f.display()->picture(), picture);
            QCOMPARE(f.surface(), picture);
            QCOMPARE(f.labelText("lblWidthPic"), QStringLiteral("300"));
        }
    }

    // The first picture puts the editor into cursor mode. A later one leaves the chosen tool as it
    // is, here the circle with its menu check and status text.
    void secondPictureKeepsTheTool()
    {
        EditorFixture f;
        f.openWithTool(6);
        const QString other
                = writePicture(f.pictures.path(), QStringLiteral("other.png"), QSize(120, 90));
        f.openPicture(other);
        QCOMPARE(f.display()->size(), QSize(120, 90));
        QVERIFY(f.window->mnuFigNum(6)->isChecked());
        QVERIFY(!action(f, QStringLiteral("mnuCursor"))->isChecked());
        QCOMPARE(f.status(), QStringLiteral("Drawing Mode - Circle !"));
        QCOMPARE(f.window->statusPanel(2)->text(), QStringLiteral("other.png"));
    }

    void picturesOfOtherKinds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // The GIF comes from the test data, because Qt reads this format but does not write it.
        // The other pictures are made when the test runs.
        QTest::newRow("GIF") << QStringLiteral(KELVRA_TEST_DATA "/small.gif") << QSize(40, 30);
        QTest::newRow("JPEG") << QStringLiteral("photo.jpg") << QSize(64, 48);
        // The content is PNG in spite of the name, so the kind has to be taken from the bytes of
        // the file and not from its ending.
        QTest::newRow("PNG named .jpg") << QStringLiteral("named.jpg") << QSize(33, 22);
    }
    void picturesOfOtherKinds()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        EditorFixture f;
        QString path = file;
        // Only the GIF row holds a path that exists already; the other names are written into the
        // fixture's folder first.
        if (!QFile::exists(path))
            path = writePicture(f.pictures.path(), file, size,
                                file == QStringLiteral("photo.jpg") ? "JPG" : "PNG");
        f.openPicture(path);
        QCOMPARE(f.display()->size(), size);
        QCOMPARE(f.labelText("lblWidthPic"), QString::number(size.width()));
    }

    // A file that cannot be read as a picture is refused with the reason, and the editor
    // stays as it was: its picture, sizes, map and commands.
    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty name: a folder
        QTest::addColumn<QString>("reason");
        // Makes the bytes of a valid picture in memory. The rows then cut or overwrite them, so
        // each file differs from a readable one in one known way.
        const auto encoded = [](QSize size, const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            patternPicture(size).save(&buffer, format);
            return bytes;
        };
        const QString damaged = QStringLiteral("The picture is damaged or incomplete.");
        const QByteArray png = encoded(QSize(300, 200), "PNG");
        const QByteArray jpeg = encoded(QSize(300, 200), "JPG");
        // The beginning is whole, so the size can be read and the fault appears only while the
        // pixels are decoded. The file must not open as a partly filled picture.
        QTest::newRow("truncated PNG") << "cut.png" << png.left(png.size() / 3) << damaged;
        QTest::newRow("truncated JPEG") << "cut.jpg" << jpeg.left(jpeg.size() / 2) << damaged;
        const QByteArray gif
                = QByteArray::fromBase64("R0lGODlhEAAQAPMAAAgGByAdFyJSGUBPSZRjXGuRZTGJVKmXblhnjqB3m"
                                         "pyZm+Pco+ir4Ovb3sO4tFuFiCH5"
                                         "BAAAAAAALAAAAAAQABAAAAR+sDnXqm0sX1nXqplWTZPXfCE2Us/"
                                         "heaRIKo7yLk6SZGStJLbFYfhLTFyKX3J4"
                                         "ICgewOUhQSgkCtisAlFoEr4IAuKaLTwMBsF3QBgguAW0XCAYBOoDN+"
                                         "KBGKDpdHcBAXZ7b32BAgEAg4R5boR1"
                                         "jYuMg3Z5k5SalZmNAJ+goQARADs=");
        QTest::newRow("truncated GIF") << "cut.gif" << gif.left(gif.size() - 6) << damaged;
        // The first 60 bytes keep the PNG signature and the header, and the rest is overwritten at
        // the same length. The file is therefore complete in size but damaged in content.
        QTest::newRow("damaged PNG")
                << "damaged.png" << png.left(60) + QByteArray(png.size() - 60, 'x') << damaged;
        // Coordinates are stored as qint16, which ends at 32767. A width of 32768 is one too many,
        // and the height of 2 keeps the picture small in memory.
        QTest::newRow("wider than 16-bit coordinates")
                << "wide.png" << encoded(QSize(32768, 2), "PNG")
                << QStringLiteral("The picture is 32768 x 2 pixels; Kelvra opens pictures of "
                                  "up to 32767 pixels in width and height.");
        QTest::newRow("empty file")
                << "empty.gif" << QByteArray() << QStringLiteral("The file is empty.");
        QTest::newRow("not a picture")
                << "page.gif" << QByteArray("<HTML>not a picture</HTML>\r\n")
                << QStringLiteral("It is not a picture, or not of a kind Kelvra can read.");
        // The length 12 is given because the bytes contain zeros; without it the array would end
        // at the first of them, after four characters.
        QTest::newRow("a kind Qt has no reader for")
                << "drawing.psd" << QByteArray("8BPS\x00\x01\x00\x00\x00\x00\x00\x00", 12)
                << QStringLiteral("It is not a picture, or not of a kind Kelvra can read.");
        QTest::newRow("folder") << "folder.gif" << QByteArray("<folder>")
                                << QStringLiteral("It is a folder, not a picture.");
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        EditorFixture f;
        // A tool other than the cursor and one linked figure are set up, so the test can see which
        // parts of the editor's state a refusal keeps.
        f.openWithTool(6);
        f.drag({100, 100}, {130, 110});
        f.confirmLinkDialogs();
        const QString path = f.pictures.filePath(name);
        // The content "<folder>" is a marker and is not written anywhere: a folder gets the name
        // instead of a file. In the other case the file is closed at the end of the block, so its
        // content is on disk before it is opened.
        if (content == "<folder>") {
            QVERIFY(QDir(f.pictures.path()).mkdir(name));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        f.openPicture(path); // a figure exists: Yes deletes the map first
        // The question about the map comes first and the refusal second. The new file is read only
        // after the map has been given up.
        QCOMPARE(f.scripted.messages.size(), 2);
        QCOMPARE(f.scripted.messages.at(0).text, DeleteQuestion);
        const auto &refusal = f.scripted.lastMessage();
        // Both parts are filled in by one call to arg(), so a percent sign in the path is not
        // taken for a place to fill.
        QCOMPARE(refusal.text,
                 QStringLiteral("Cannot open the picture\n%1\n\n%2").arg(path, reason));
        QCOMPARE(refusal.style, vbOKOnly | vbExclamation);
        QCOMPARE(refusal.title, QStringLiteral("Kelvra"));

        QVERIFY(f.display()->hasPicture());
        QCOMPARE(f.display()->size(), QSize(300, 200));
        QCOMPARE(f.labelText("lblWidthPic"), QStringLiteral("300"));
        QCOMPARE(f.child<QLineEdit>("txtImgWidth")->text(), QStringLiteral("300"));
        QCOMPARE(f.window->statusPanel(2)->text(), QStringLiteral("map.png"));
        QCOMPARE(f.window->pictureUrl(), ImagePaths::ImageFileURL(f.picturePath));
        QCOMPARE(f.surface(), f.display()->picture()); // the map was deleted by Yes
        // The circle is still the tool, and the tools remain enabled, because the earlier picture
        // is still open.
        QVERIFY(f.window->mnuFigNum(6)->isChecked());
        QVERIFY(f.window->toolbarButton(5)->isEnabled());
        QCOMPARE(f.scripted.pointerHistory.constLast(), vbDefault);
    }

    // The first picture failing leaves the tools as they were: not yet available.
    void unreadableFirstPictureKeepsTheToolsOff()
    {
        // No picture was open before and there are no figures, so the refusal is the single
        // message.
        EditorFixture f;
        const QString path = f.pictures.filePath(QStringLiteral("page.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<HTML>");
        file.close();
        f.openPicture(path);
        QCOMPARE(f.scripted.messages.size(), 1);
        QVERIFY(!f.display()->hasPicture());
        QCOMPARE(f.labelText("lblWidthPic"), QString());
        QVERIFY(!f.window->toolbarButton(5)->isEnabled());
        QVERIFY(!f.window->mnuFigNum(5)->isEnabled());
        QVERIFY(!f.child<QCheckBox>("Check1")->isEnabled());
    }

    // A picture whose pixels would pass the memory limit is refused from its header,
    // before anything is decoded: some 600 bytes of JPEG claiming 23000 x 23000 pixels.
    void hugePictureIsRefusedBeforeDecoding()
    {
        EditorFixture f;
        f.openPicture(f.picturePath);
        QByteArray jpeg;
        {
            // The buffer ends with this block, before the bytes it wrote are changed below.
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            patternPicture(QSize(16, 16)).save(&buffer, "JPG");
        }
        // The frame header (SOF0) holds the height and width after its length and precision.
        const qsizetype sof = jpeg.indexOf("\xFF\xC0");
        // The marker cannot stand at the start of the file, so a position of 0 is as wrong as -1
        // for not found.
        QVERIFY(sof > 0);
        // JPEG stores numbers with the high byte first: 23000 is 0x59D8, written as 0x59 and then
        // 0xD8.
        const auto put16 = [&jpeg](qsizetype at, int value) {
            jpeg[at] = char(value >> 8);
            jpeg[at + 1] = char(value & 0xFF);
        };
        // The marker, the length and the precision take 2 + 2 + 1 bytes, so the height begins at 5
        // and the width two bytes later.
        put16(sof + 5, 23000);
        put16(sof + 7, 23000);
        const QString path = f.pictures.filePath(QStringLiteral("huge.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        file.close();

        f.openPicture(path);
        // At four bytes a pixel, 23000 x 23000 needs 2116000000 bytes, which is 2018 MB rounded.
        // Each side is below 32767, so it is the memory limit that refuses the picture and not the
        // limit on the size.
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("Cannot open the picture\n%1\n\nThe picture is 23000 x 23000 "
                                "pixels and would take 2018 MB of memory; Kelvra opens pictures "
                                "of up to 1024 MB.")
                         .arg(path));
        QCOMPARE(f.display()->size(), QSize(300, 200));
    }

    void scrollBarsFollowThePictureSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        // The four rows cover each combination of the two bars, which are enabled independently of
        // each other.
        QTest::newRow("smaller than the frame") << QSize(300, 200) << false << false;
        QTest::newRow("wider only") << QSize(2500, 100) << true << false;
        QTest::newRow("taller only") << QSize(100, 2500) << false << true;
        QTest::newRow("both") << QSize(2500, 2000) << true << true;
    }
    void scrollBarsFollowThePictureSize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        EditorFixture f(size);
        f.openPicture(f.picturePath);
        const QSize frame = f.child<QWidget>("PicNosac")->size();
        // The rows count on 2500 being larger than the frame. Should the layout ever grow beyond
        // that, this line fails and names the cause.
        QVERIFY(frame.width() < 2500 && frame.height() < 2500);
        auto *h = f.child<QScrollBar>("HScroll1");
        auto *v = f.child<QScrollBar>("VScroll1");
        QCOMPARE(h->isEnabled(), horizontal);
        QCOMPARE(v->isEnabled(), vertical);
        // The range is the part that does not fit: with a frame 700 wide, a picture of 2500 could
        // be moved by 1800. At the maximum the right edge of the picture meets that of the frame.
        if (horizontal)
            QCOMPARE(h->maximum(), size.width() - frame.width());
        if (vertical)
            QCOMPARE(v->maximum(), size.height() - frame.height());
        QCOMPARE(h->value(), 0);
        QCOMPARE(v->value(), 0);
    }

    void scrollingKeepsTheCoordinates()
    {
        EditorFixture f(QSize(2500, 300));
        f.openWithTool(5);
        auto *h = f.child<QScrollBar>("HScroll1");
        // Scrolling by 400 moves the picture widget 400 to the left inside its frame. Mouse
        // positions are relative to this widget, so they are picture coordinates already.
        h->setValue(400);
        QCOMPARE(f.display()->x(), -400);
        f.drag({500, 50}, {600, 80});
        // The readouts show 600, the place in the picture, and not 200, the place in the frame.
        QCOMPARE(f.labelText("lblCursor1"), QStringLiteral("600,"));
        QCOMPARE(f.labelText("lblEndPosition1"), QStringLiteral("600,"));
        QCOMPARE(f.map.figures()[0].X1, qint16(500));
        QCOMPARE(f.map.figures()[0].X2, qint16(600));
        f.confirmLinkDialogs();
        h->setValue(0);
        QCOMPARE(f.display()->x(), 0);
        QCOMPARE(f.map.figures()[0].X1, qint16(500));
        // The rectangle from 500, 50 to 600, 80 has its left side at x = 500. Finding the line
        // colour there after scrolling back shows that it was also drawn at the unscrolled place.
        QCOMPARE(f.surface().pixel(500, 60), qRgb(255, 0, 0));
    }

    // ---- Insert, help, dialogs ----

    void insertNeedsAMapName()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        auto *name = f.child<QLineEdit>("txtName");
        // The default name is removed, since with it the insertion would go through.
        name->clear();
        f.window->toolbarButton(16)->trigger();
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("Please, enter the Image Map Name !"));
        QCOMPARE(f.scripted.lastMessage().style, vbOKOnly | vbInformation);
        QCOMPARE(f.scripted.lastMessage().title, AppInfo::title());
        // The focus within the window is asked for, which does not need the window to be the
        // active one on the screen.
        QCOMPARE(f.window->focusWidget(), name);
        QVERIFY(f.owner.inserted.isEmpty());

        // From the Options tab the focus still reaches the name, which comes into view.
        auto *tabs = f.child<QTabWidget>("SSTab1");
        auto *border = f.child<QLineEdit>("txtBorder");
        // A field on the hidden tab cannot take the focus, so the command has to change the tab
        // before it sets the focus.
        tabs->setCurrentIndex(1);
        border->setFocus();
        QCOMPARE(f.window->focusWidget(), border);
        action(f, QStringLiteral("mnuInsert"))->trigger();
        QCOMPARE(f.scripted.messages.size(), 2);
        QCOMPARE(f.window->focusWidget(), name);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(name->isVisible());
        QVERIFY(f.owner.inserted.isEmpty());

        // A single space is a name: nothing is trimmed.
        name->setText(QStringLiteral(" "));
        action(f, QStringLiteral("mnuInsert"))->trigger();
        QCOMPARE(f.owner.inserted.size(), 1);
    }

    void insertHandsTheGeneratedBlockToTheOwner()
    {
        EditorFixture f;
        f.map.document().setMode(JSMode::StatusBar);
        f.openWithTool(5);
        // The drag goes from the lower right to the upper left. The area still comes out as 50,
        // 20, 200, 150, with the smaller values first.
        linkedRectangle(f, {200, 150}, {50, 20});
        f.map.document().setDefaultContent(QStringLiteral("def"));
        f.child<QLineEdit>("txtName")->setText(QStringLiteral("Map \"1\""));
        // The emptied width must reach the generator as empty. The real width of the picture, 300,
        // is passed on separately and does not fill the gap.
        f.child<QLineEdit>("txtImgWidth")->clear();
        f.child<QLineEdit>("txtAltDescript")->setText(QStringLiteral("<alt>"));
        f.child<QLineEdit>("txtBorder")->setText(QStringLiteral("2"));
        f.child<QLineEdit>("txtHorSp")->setText(QStringLiteral("3"));
        f.child<QLineEdit>("txtVertSp")->setText(QStringLiteral("4"));
        // The space at the end shows that the text is taken as typed. The quotes in the name and
        // the angle brackets in the description do the same for special characters.
        f.child<QComboBox>("cmbAlign")->setEditText(QStringLiteral("MIDDLE "));
        f.child<QCheckBox>("Check1")->setChecked(true);

        f.window->InsertImageMap();

        // The expected map is filled in by hand, so each field of the window is checked for
        // arriving in the right member. A swap of two of them would change the text, as border and
        // spacings have different values.
        Map expected;
        expected.name = QStringLiteral("Map \"1\"");
        expected.imageHeight = QStringLiteral("200");
        expected.pictureWidth = QStringLiteral("300");
        expected.pictureHeight = QStringLiteral("200");
        expected.altText = QStringLiteral("<alt>");
        expected.border = QStringLiteral("2");
        expected.hSpace = QStringLiteral("3");
        expected.vSpace = QStringLiteral("4");
        expected.align = QStringLiteral("MIDDLE ");
        expected.fileNameOnly = true;
        expected.pictureFileName = QStringLiteral("map.png");
        expected.pictureFileUrl = ImagePaths::ImageFileURL(f.picturePath);
        expected.areas = f.map.areas();
        expected.mode = JSMode::StatusBar;
        expected.defaultContent = QStringLiteral("def");
        // Insert writes the areas the list shows.
        QCOMPARE(MapFixtures::listedRows(expected.areas), f.window->areaList().rows());
        QCOMPARE(expected.areas.size(), 1);
        QCOMPARE(AreaTexts::areaCoords(expected.areas.at(0)), QStringLiteral("50, 20, 200, 150"));
        // The whole list is compared: exactly one insertion, equal to what the generator makes of
        // the expected map.
        QCOMPARE(f.owner.inserted, QStringList {MapGenerator::generate(expected)});
        // The editor keeps its map.
        QCOMPARE(f.map.figureCount(), qint16(1));
        QCOMPARE(f.window->areaList().rowCount(), 1);
    }

    void insertWithoutADocumentDoesNothing()
    {
        ImgMap map;
        ScriptedPlatform scripted;
        TestProgramFolder folder(map);
        QWidget owner;
        // The third argument is left out, so nobody can receive the code. Insert then ends without
        // a message.
        QPointer<frmImageMap> window = frmImageMap::LoadImageMap(&owner, map);
        window->InsertImageMap();
        QVERIFY(scripted.messages.isEmpty());
        window->close();
        processDeletes();
    }

    void helpOpensTheEditorsTopic()
    {
        EditorFixture f;
        // The current folder is changed first, so that the check below can tell whether the help
        // command really set it to the program's folder.
        QDir::setCurrent(QDir::tempPath());
        action(f, QStringLiteral("mnuContents"))->trigger();
        QCOMPARE(
                f.scripted.helpRequests,
                (QList<HelpRequest> {{QStringLiteral("DodavEdaz.hlp"), HelpCommand::Topic, 1300}}));
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir::current().canonicalPath(), QDir(f.folder.path()).canonicalPath());
    }

    void javaScriptOptionsOpenModally()
    {
        EditorFixture f;
        action(f, QStringLiteral("mnuJSOptions"))->trigger();
        // The dialog is recorded and still visible after the command has returned, and the status
        // already describes it.
        QCOMPARE(f.scripted.modalDialogs.size(), 1);
        QVERIFY(f.scripted.lastModal());
        QVERIFY(f.scripted.lastModal()->isVisible());
        QCOMPARE(f.status(), QStringLiteral("Set Java Script Options!"));
    }

    void editDataWorksOnTheSelectedRow()
    {
        EditorFixture f;
        f.openWithTool(5);
        linkedRectangle(f, {20, 20}, {80, 60});
        auto *list = f.child<QTreeView>("ListView1");
        list->clearSelection();
        // Row numbers start at 1, and 0 means that no row is selected.
        QCOMPARE(f.window->selectedAreaRow(), 0);
        f.window->toolbarButton(12)->trigger();
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("To edit already set data, select an Item in the Image Map "
                                "Preview Box !"));

        list->setCurrentIndex(list->model()->index(0, 0));
        QCOMPARE(f.window->selectedAreaRow(), 1);
        const qsizetype dialogs = f.scripted.modalDialogs.size();
        action(f, QStringLiteral("mnuLink"))->trigger();
        QCOMPARE(f.scripted.modalDialogs.size(), dialogs + 1);
        // The dialog is closed before the next one is opened, so the double click below meets no
        // other open dialog.
        f.closeLinkDialogs();

        // The double-click on the list opens the row as well.
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        // The recorded list also keeps dialogs that have been closed, so the second opening makes
        // it two more than before.
        QCOMPARE(f.scripted.modalDialogs.size(), dialogs + 2);
    }

    void doubleClickOnAnEmptyListDoesNothing()
    {
        // The Edit Data button explains itself when no row is selected. A double click beside the
        // rows stays silent, with neither message nor dialog.
        EditorFixture f;
        auto *list = f.child<QTreeView>("ListView1");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(f.scripted.messages.isEmpty());
        QVERIFY(f.scripted.modalDialogs.isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code, as the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_frmImageMap)
#include "tst_frmimagemap.moc"
