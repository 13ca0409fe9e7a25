/*
 * Tests the Area Properties and Default Area dialogs through a live editor window. Fixture lists a
 * rectangle and a circle with an empty undo history; a test then selects an area by clicking the
 * picture or its list row, opens a dialog, edits its controls by object name and presses a button.
 * Results are read from the map's areas, the undo history, the list rows, the scripted messages
 * and the drawn surface. The dialogs don't block, so a test goes on working with them after the
 * call that opened them, and each must be looked up anew once closed.
 */
#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "editor_support.h"
#include "model/areaediting.h"
#include "model/areatexts.h"
#include "model/areatextproperty.h"
#include "platform/toolkit.h"
#include "support/mapfixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QUndoStack>

#include <functional>

using namespace Toolkit;

namespace {

// A rectangle with every property an area has, and a circle as the page gave it.
MapArea fullRectangle()
{
    MapArea area;
    area.shape = Shape::Rectangle;
    // Both corners lie well inside the 300 by 200 picture, and (50, 50), the point the tests click
    // to select this area, lies between them.
    area.points = {QPoint(10, 20), QPoint(110, 80)};
    area.link = QStringLiteral("rect.htm");
    area.target = QStringLiteral("_top");
    area.message = QStringLiteral("Over the rectangle");
    area.alt = QStringLiteral("A rectangle");
    area.title = QStringLiteral("The rectangle's tip");
    // Each attribute holds a name, a value and the form it had on the page. The two forms are
    // quoted differently, so comparing whole areas also notices when an untouched attribute loses
    // its form.
    area.attributes
            = {{QStringLiteral("class"), QStringLiteral("hot"), QStringLiteral("class='hot'")},
               {QStringLiteral("id"), QStringLiteral("r1"), QStringLiteral("id=r1")}};
    return area;
}

MapArea circle()
{
    MapArea area;
    area.shape = Shape::Circle;
    // The centre and a point on the rim, 30 pixels to the right, which agrees with the radius. The
    // dialog shows this area as "200, 100, 30".
    area.points = {QPoint(200, 100), QPoint(230, 100)};
    area.radius = 30;
    area.link = QStringLiteral("circle.htm");
    return area;
}

// The editor with the picture open, the cursor tool checked, the status-bar mode and the
// two areas listed.
struct Fixture : EditorFixture
{
    explicit Fixture(JSMode mode = JSMode::StatusBar)
    {
        // The mode is set before any dialog opens, because it decides whether the message box is
        // shown and which caption it has.
        map.document().setMode(mode);
        openWithTool(0);
        window->areaEditing().apply(MapState {{fullRectangle(), circle()}, QString()}, -1);
        // Drops the step that listing the two areas made, so that history().count() and canUndo()
        // report only what the test itself does.
        window->areaEditing().startFreshHistory();
    }

    QAction *action(const char *name) const { return child<QAction>(name); }
    QDialog *dialog() const
    {
        // Default Area uses the same object name, so this finds both dialogs and tests tell them
        // apart by window title. A hidden dialog or a Link Properties dialog gives null.
        QDialog *open = scripted.lastModal();
        return open && open->isVisible()
                        && open->objectName() == QLatin1String("AreaPropertiesDialog")
                ? open
                : nullptr;
    }
    template<typename T>
    T *field(const char *name) const
    {
        // Null when no dialog is open or when it has no such child, which tests use to check that
        // a control is absent. A test that dereferences the result must have checked the dialog
        // first.
        return dialog() ? dialog()->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    void doubleClick(QPoint at)
    {
        // A real double click arrives as press, release, double click, release. The first click
        // also selects what lies under the point, so the double-click event meets a selection
        // already made.
        click(at);
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at),
                          display()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(display(), &event);
        release(at);
    }
    void pressButton(const char *name)
    {
        QPushButton *button = field<QPushButton>(name);
        // A missing button ends only this helper, with the button's name as the message; the test
        // itself continues.
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        // Deletes a dialog the button closed at once, so the next dialog() call can't find it.
        // Pointers to the dialog's controls taken before an accepted OK, Cancel or Remove must not
        // be used afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList attributeRows() const
    {
        QStringList rows;
        const auto *table = field<QTableWidget>("tblAreaAttributes");
        // The table test in the condition makes a missing table give an empty list. Rows come out
        // as "class=hot", name first, in the table's order.
        for (int row = 0; table && row < table->rowCount(); ++row)
            rows << table->item(row, 0)->text() + QLatin1Char('=') + table->item(row, 1)->text();
        return rows;
    }
    QTreeView *list() const { return child<QTreeView>("ListView1"); }
    void clickRow(int row)
    {
        // Rows count from 0 here, but areaList().row() counts from 1: clickRow(2) hits what
        // areaList().row(3) returns. visualRect() gives viewport coordinates, so the click must go
        // to the viewport and not to the view.
        const QRect cell = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    void doubleClickRow(int row)
    {
        // The same count from 0 as in clickRow().
        const QRect cell = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
};

using Way = std::function<void(Fixture &)>;

MapArea fallback()
{
    // Sets just the four properties the Default Area dialog offers and leaves the others at their
    // defaults, so it can be compared whole with the area that dialog produces.
    MapArea area;
    area.link = QStringLiteral("elsewhere.htm");
    area.target = QStringLiteral("_blank");
    area.alt = QStringLiteral("the rest");
    area.title = QStringLiteral("Anywhere else");
    return area;
}

} // namespace

// Lets a test table carry a function as a column value. The macro must stand at global scope, so
// it comes after the unnamed namespace closes.
Q_DECLARE_METATYPE(Way)

class tst_AreaProperties : public QObject
{
    Q_OBJECT

private slots:
    // The menu item, Alt+Enter and a double click into an area open the dialog with every
    // property of the area.
    void opensWithTheAreasProperties_data()
    {
        // Each way starts from the freshly listed areas and has to select the rectangle itself;
        // the double click does so with its first click.
        QTest::addColumn<Way>("open");
        QTest::newRow("menu") << Way([](Fixture &f) {
            f.click({50, 50});
            f.child<QAction>("mnuAreaProperties")->trigger();
        });
        QTest::newRow("Alt+Enter") << Way([](Fixture &f) {
            f.click({50, 50});
            // Shortcuts are only matched in the active window, so the key must wait until the
            // window has become active.
            f.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.window));
            QTest::keyClick(f.display(), Qt::Key_Return, Qt::AltModifier);
        });
        QTest::newRow("double click") << Way([](Fixture &f) { f.doubleClick({50, 50}); });
    }
    void opensWithTheAreasProperties()
    {
        QFETCH(Way, open);
        Fixture f;
        open(f);
        QVERIFY(f.dialog());
        // Exactly one dialog: the clicks that make up a double click must not open a second.
        QCOMPARE(f.scripted.modalDialogs.size(), 1);
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("Area Properties"));
        QCOMPARE(f.field<QComboBox>("txtAreaLink")->currentText(), QStringLiteral("rect.htm"));
        QCOMPARE(f.field<QComboBox>("cmbAreaTarget")->currentText(), QStringLiteral("_top"));
        QCOMPARE(f.field<QLineEdit>("txtAreaAlt")->text(), QStringLiteral("A rectangle"));
        QCOMPARE(f.field<QLineEdit>("txtAreaTitle")->text(), QStringLiteral("The rectangle's tip"));
        QVERIFY(!f.field<QCheckBox>("chkAreaNoHref")->isChecked());
        QCOMPARE(f.field<QLineEdit>("txtAreaMessage")->text(),
                 QStringLiteral("Over the rectangle"));
        // Left, top, right and bottom, taken from the two corner points in their stored order.
        QCOMPARE(f.field<QLineEdit>("txtAreaCoords")->text(), QStringLiteral("10, 20, 110, 80"));
        QCOMPARE(f.attributeRows(),
                 QStringList({QStringLiteral("class=hot"), QStringLiteral("id=r1")}));
        // Collects the items offered in the target list, which are the four reserved frame names;
        // the box stays editable for others.
        QStringList targets;
        for (int i = 0; i < f.field<QComboBox>("cmbAreaTarget")->count(); ++i)
            targets << f.field<QComboBox>("cmbAreaTarget")->itemText(i);
        QCOMPARE(targets,
                 QStringList({QStringLiteral("_blank"), QStringLiteral("_parent"),
                              QStringLiteral("_self"), QStringLiteral("_top")}));
        // Remove belongs to the default area alone, so the button must not exist here, not merely
        // be hidden.
        QVERIFY(!f.field<QPushButton>("cmdAreaRemove"));
    }

    // The saved URLs are offered, and Browse puts the chosen file into the link.
    void linkOffersTheSavedUrlsAndBrowses()
    {
        Fixture f;
        // The links are saved before the dialog opens, and the order of their numbers is the order
        // expected in the list.
        f.map.setSavedLink(1, QStringLiteral("http://one.example/"), {});
        f.map.setSavedLink(2, QStringLiteral("two.htm"), {});
        f.click({50, 50});
        f.window->AreaProperties();
        auto *link = f.field<QComboBox>("txtAreaLink");
        QCOMPARE(link->count(), 2);
        QCOMPARE(link->itemText(0), QStringLiteral("http://one.example/"));
        QCOMPARE(link->itemText(1), QStringLiteral("two.htm"));
        // The area's own link is shown although it isn't among the saved ones; filling the list
        // must not replace it.
        QCOMPARE(link->currentText(), QStringLiteral("rect.htm"));

        // The fixture opened its picture through a file dialog too, so the test counts from here
        // and expects one more.
        const qsizetype asked = f.scripted.fileDialogs.size();
        f.scripted.answerFile(QStringLiteral("/home/ann/pages/next.html"));
        f.pressButton("cmdAreaBrowse");
        QCOMPARE(f.scripted.fileDialogs.size(), asked + 1);
        QVERIFY(f.scripted.fileDialogs.last().request.filter.startsWith(
                QStringLiteral("HTML Files(*.htm;*.html)|*.htm;*.html|")));
        QCOMPARE(link->currentText(), QStringLiteral("/home/ann/pages/next.html"));
        // A cancelled file dialog must leave the earlier choice in the box and not clear it.
        f.scripted.cancelFile();
        f.pressButton("cmdAreaBrowse");
        QCOMPARE(link->currentText(), QStringLiteral("/home/ann/pages/next.html"));
    }

    // The mode's mouse-over box carries the caption the Link Properties dialog gives it;
    // a mode without messages shows none.
    void messageFollowsTheMode_data()
    {
        // The mode travels as an int and is cast back to JSMode when the fixture is made.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption"); // empty: no message box
        QTest::addColumn<bool>("browses");
        QTest::newRow("disabled") << int(JSMode::Disabled) << QString() << false;
        QTest::newRow("status bar")
                << int(JSMode::StatusBar)
                << "Status Bar Message (N.N), Tool Tip Message (MSIE):" << false;
        QTest::newRow("switching images")
                << int(JSMode::SwitchImages) << "Image to switch to On Mouse Over :" << true;
        QTest::newRow("text area")
                << int(JSMode::TextArea) << "Message to switch to On Mouse Over :" << false;
        QTest::newRow("tool tips") << int(JSMode::ToolTips) << "Tool Tip Message :" << false;
    }
    void messageFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(bool, browses);
        Fixture f {JSMode(mode)};
        f.click({50, 50});
        f.window->AreaProperties();
        QVERIFY(f.dialog());
        auto *message = f.field<QLineEdit>("txtAreaMessage");
        // The message box and its label exist in every mode and are only hidden where the mode has
        // no messages. That is why the pointer can be used below even in the disabled mode.
        QCOMPARE(message->isVisible(), !caption.isEmpty());
        QCOMPARE(f.field<QLabel>("lblAreaMessage")->isVisible(), !caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(f.field<QLabel>("lblAreaMessage")->text(), caption);
        // Unlike the message box, the Browse button is created only for the mode whose message is
        // a picture's path.
        QCOMPARE(f.field<QPushButton>("cmdAreaMessageBrowse") != nullptr, browses);
        if (browses) {
            f.scripted.answerFile(QStringLiteral("/pics/over.gif"));
            f.pressButton("cmdAreaMessageBrowse");
            // The kind tells this request apart from the link's Browse, which asks for HTML files.
            QCOMPARE(f.scripted.fileDialogs.last().request.kind, FileKind::Picture);
            QCOMPARE(message->text(), QStringLiteral("/pics/over.gif"));
        }

        // A mode without messages keeps the area's message as it was.
        message->setText(QStringLiteral("typed"));
        f.field<QLineEdit>("txtAreaAlt")->setText(QStringLiteral("new alt"));
        f.pressButton("cmdAreaOK");
        // The new alt shows that OK did take the dialog's values, so the old message kept in the
        // disabled mode is a choice and not the result of a refused OK.
        QCOMPARE(f.map.areas().at(0).alt, QStringLiteral("new alt"));
        QCOMPARE(f.map.areas().at(0).message,
                 caption.isEmpty() ? QStringLiteral("Over the rectangle")
                                   : QStringLiteral("typed"));
    }

    // OK takes every change as one step, named in Undo; Undo gives every property back.
    void okIsOneStepThatUndoGivesBack()
    {
        Fixture f;
        f.click({50, 50});
        f.window->AreaProperties();
        // Every property is changed before OK, so one history step has to cover them all.
        f.field<QComboBox>("txtAreaLink")->setEditText(QStringLiteral("new.htm"));
        f.field<QComboBox>("cmbAreaTarget")->setEditText(QStringLiteral("_blank"));
        f.field<QLineEdit>("txtAreaAlt")->setText(QStringLiteral("New alt"));
        f.field<QLineEdit>("txtAreaTitle")->setText(QStringLiteral("New title"));
        QTest::mouseClick(f.field<QCheckBox>("chkAreaNoHref"), Qt::LeftButton);
        // Ticking the box disables the link but doesn't clear it: the expected area below has
        // noHref set and still carries "new.htm".
        QVERIFY(!f.field<QComboBox>("txtAreaLink")->isEnabled());
        f.field<QLineEdit>("txtAreaMessage")->setText(QStringLiteral("New message"));
        // The corners are given in reverse order on purpose. The points are expected back as
        // typed, (110, 80) then (10, 20), so the dialog must not sort them.
        f.field<QLineEdit>("txtAreaCoords")->setText(QStringLiteral("110, 80, 10, 20"));
        auto *table = f.field<QTableWidget>("tblAreaAttributes");
        table->item(0, 1)->setText(QStringLiteral("cold"));
        // Remove acts on the current row, so this picks the id attribute and leaves class as the
        // one row.
        table->setCurrentCell(1, 0);
        f.pressButton("cmdAreaRemoveAttribute");
        // The added row is typed into; OK clicked as its shortcut clicks it, leaving the focus
        // in the cell, takes the cell's text too.
        f.pressButton("cmdAreaAddAttribute");
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->currentRow(), 1);
        // Looks up the editor of the current cell on each call, because Tab closes the name's
        // editor and opens another for the value. A pointer kept from before the Tab would be
        // stale.
        const auto cellEditor = [table] {
            return qobject_cast<QLineEdit *>(table->indexWidget(table->currentIndex()));
        };
        QVERIFY(cellEditor());
        QTest::keyClicks(cellEditor(), QStringLiteral("data-kind"));
        QTest::keyClick(cellEditor(), Qt::Key_Tab);
        QVERIFY(cellEditor() && table->currentColumn() == 1);
        QTest::keyClicks(cellEditor(), QStringLiteral("box"));
        // click() moves no focus, unlike a mouse click, so "box" is still in an open editor when
        // OK runs. The deferred deletes have to be sent here since pressButton() isn't used.
        f.field<QPushButton>("cmdAreaOK")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.dialog());

        MapArea expected = fullRectangle();
        expected.link = QStringLiteral("new.htm");
        expected.target = QStringLiteral("_blank");
        expected.alt = QStringLiteral("New alt");
        expected.title = QStringLiteral("New title");
        expected.noHref = true;
        expected.message = QStringLiteral("New message");
        expected.points = {QPoint(110, 80), QPoint(10, 20)};
        // The third string is empty for both: class lost its page form when its value changed to
        // "cold", and data-kind never had one. The id row is gone.
        expected.attributes = {{QStringLiteral("class"), QStringLiteral("cold"), QString()},
                               {QStringLiteral("data-kind"), QStringLiteral("box"), QString()}};
        QCOMPARE(f.map.areas(), QList<MapArea>({expected, circle()}));
        // One step for all the changes, counted from the empty history the fixture left.
        QCOMPARE(f.window->areaEditing().history().count(), 1);
        QCOMPARE(f.action("mnuUndo")->text(), QStringLiteral("&Undo Area Properties"));
        QCOMPARE(f.action("mnuUndo")->toolTip(), QStringLiteral(" Undo Area Properties "));
        // The list counts from 1 and the selection from 0, so row 1 and area 0 are both the
        // rectangle. It stays selected after OK.
        QCOMPARE(f.window->areaList().row(1).link, QStringLiteral("new.htm"));
        QCOMPARE(f.window->cursorTool().selectedArea(), 0);

        f.action("mnuUndo")->trigger();
        // Compares whole areas, so the removed id attribute and both page forms must come back as
        // well.
        QCOMPARE(f.map.areas(), QList<MapArea>({fullRectangle(), circle()}));
        QCOMPARE(f.window->areaList().row(1), AreaTexts::areaRow(1, fullRectangle()));
        f.action("mnuRedo")->trigger();
        QCOMPARE(f.map.areas().at(0), expected);

        // OK without a change is no step; an attribute left as it was keeps its form.
        f.window->AreaProperties();
        f.pressButton("cmdAreaOK");
        QCOMPARE(f.window->areaEditing().history().count(), 1);
        // Goes back to the original rectangle, whose attributes still have their page forms.
        // Changing the title alone must then leave those forms untouched, which comparing names
        // and values alone wouldn't show.
        f.action("mnuUndo")->trigger();
        f.window->AreaProperties();
        f.field<QLineEdit>("txtAreaTitle")->setText(QStringLiteral("Only the title"));
        f.pressButton("cmdAreaOK");
        QCOMPARE(f.map.areas().at(0).attributes, fullRectangle().attributes);
    }

    // Cancel, Escape and the close box change nothing.
    void leavingWithoutOkChangesNothing_data()
    {
        // Each way of leaving is run against the same edits, so the three must agree.
        QTest::addColumn<Way>("leave");
        QTest::newRow("Cancel") << Way([](Fixture &f) { f.pressButton("cmdAreaCancel"); });
        QTest::newRow("Escape") << Way([](Fixture &f) {
            // The key goes to a line edit inside the dialog, so it has to pass through that
            // control to the dialog.
            QTest::keyClick(f.field<QLineEdit>("txtAreaAlt"), Qt::Key_Escape);
        });
        QTest::newRow("close box") << Way([](Fixture &f) { f.dialog()->close(); });
    }
    void leavingWithoutOkChangesNothing()
    {
        QFETCH(Way, leave);
        Fixture f;
        f.click({50, 50});
        f.window->AreaProperties();
        f.field<QLineEdit>("txtAreaAlt")->setText(QStringLiteral("changed"));
        // These are four numbers within the picture, so OK would have accepted them. The areas
        // stay as they were because of how the dialog was left, not because the input was refused.
        f.field<QLineEdit>("txtAreaCoords")->setText(QStringLiteral("1, 2, 3, 4"));
        f.field<QTableWidget>("tblAreaAttributes")->removeRow(0);
        leave(f);
        // Escape and the close box don't pass through pressButton(), so the closed dialog is
        // deleted here before the check that none is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.scripted.lastModal());
        QCOMPARE(f.map.areas(), QList<MapArea>({fullRectangle(), circle()}));
        QVERIFY(!f.window->areaEditing().history().canUndo());
        // No message also means that leaving with unsaved edits asks no question.
        QVERIFY(f.scripted.messages.isEmpty());
    }

    // What cannot be taken is named, and the dialog stays open with everything typed.
    void badInputKeepsTheDialogOpen_data()
    {
        // Each row has one thing wrong: bad coordinates come with the attribute's own name
        // "class", and bad names come with the rectangle's own coordinates. So the message
        // expected can't come from another check.
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("name"); // a name given to the first attribute
        QTest::addColumn<QString>("message");
        QTest::newRow("three numbers for a rectangle")
                << "5, 6, 70"
                << "class"
                << "A rectangle takes 4 numbers: left, top, right and bottom.";
        // The right edge, 370, exceeds the width of 300; the other three numbers fit. The limits
        // in the text are the size of the fixture's picture.
        QTest::newRow("off the picture")
                << "5, 6, 370, 80"
                << "class"
                << "The coordinates must lie on the picture: x from 0 to 300, y from 0 to 200.";
        QTest::newRow("not numbers")
                << "5, six, 70, 80"
                << "class"
                << "The coordinates must be whole numbers separated by commas.";
        // Two spaces count as no name, so the name is tested after trimming or as blank, not just
        // for being empty.
        QTest::newRow("an attribute without a name") << "10, 20, 110, 80"
                                                     << "  "
                                                     << "Every attribute needs a name.";
        QTest::newRow("a space in a name")
                << "10, 20, 110, 80"
                << "on click"
                << "\"on click\" cannot be the name of an attribute: a name holds no spaces, "
                   "quotes, \"=\", \">\" or \"/\".";
        // Upper case, while the attributes already there are in lower case; the message repeats
        // the name as typed.
        QTest::newRow("a name Kelvra writes")
                << "10, 20, 110, 80"
                << "HREF"
                << "Kelvra writes HREF from the area's own properties: set it there.";
        // The first attribute is renamed to "ID" while the second is still "id", so names are
        // compared without regard to case. The message uses the spelling of the second.
        QTest::newRow("a name twice") << "10, 20, 110, 80"
                                      << "ID"
                                      << "The attribute id is given twice.";
    }
    void badInputKeepsTheDialogOpen()
    {
        QFETCH(QString, coords);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        f.click({50, 50});
        f.window->AreaProperties();
        f.field<QLineEdit>("txtAreaCoords")->setText(coords);
        // Renames only the first attribute, class; the second stays id, which the duplicate case
        // relies on.
        f.field<QTableWidget>("tblAreaAttributes")->item(0, 0)->setText(name);
        f.field<QLineEdit>("txtAreaTitle")->setText(QStringLiteral("kept while open"));
        f.pressButton("cmdAreaOK");
        // One message per OK: checking stops at the first problem found.
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text, message);
        QCOMPARE(f.scripted.lastMessage().style, vbOKOnly | vbExclamation);
        QCOMPARE(f.scripted.lastMessage().title, QStringLiteral("Kelvra"));
        QVERIFY(f.dialog());
        QCOMPARE(f.field<QLineEdit>("txtAreaTitle")->text(), QStringLiteral("kept while open"));
        // Not even the valid title reaches the map when another field is refused, so OK takes
        // either everything or nothing.
        QCOMPARE(f.map.areas(), QList<MapArea>({fullRectangle(), circle()}));
        QVERIFY(!f.window->areaEditing().history().canUndo());
    }

    // The captions of the boxes, top to bottom, and the order Tab takes through the
    // controls, in the area's dialog (status-bar mode, so with its message box) and in the
    // default area's.
    void captionsAndTabOrder_data()
    {
        // Captions are listed in form order. An empty string stands for a row without a label of
        // its own, and the message caption has no Alt key.
        QTest::addColumn<bool>("defaultArea");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::newRow("an area")
                << false
                << QStringList {QStringLiteral("&Link:"),
                                QStringLiteral("&Target:"),
                                QStringLiteral("&Alternative text:"),
                                QStringLiteral("T&itle:"),
                                QString(),
                                QStringLiteral("Status Bar Message (N.N), Tool Tip Message "
                                               "(MSIE):"),
                                QStringLiteral("&Coordinates:")}
                << QStringList {QStringLiteral("txtAreaLink"),
                                QStringLiteral("cmdAreaBrowse"),
                                QStringLiteral("cmbAreaTarget"),
                                QStringLiteral("txtAreaAlt"),
                                QStringLiteral("txtAreaTitle"),
                                QStringLiteral("cmdAreaOK"),
                                QStringLiteral("cmdAreaCancel"),
                                QStringLiteral("chkAreaNoHref"),
                                QStringLiteral("txtAreaMessage"),
                                QStringLiteral("txtAreaCoords"),
                                QStringLiteral("tblAreaAttributes"),
                                QStringLiteral("cmdAreaAddAttribute"),
                                QStringLiteral("cmdAreaRemoveAttribute")};
        // A shorter form: no message, coordinates or attributes, so Tab passes only seven named
        // controls.
        QTest::newRow("the default area")
                << true
                << QStringList {QStringLiteral("&Link:"), QStringLiteral("&Target:"),
                                QStringLiteral("&Alternative text:"), QStringLiteral("T&itle:")}
                << QStringList {QStringLiteral("txtAreaLink"),   QStringLiteral("cmdAreaBrowse"),
                                QStringLiteral("cmbAreaTarget"), QStringLiteral("txtAreaAlt"),
                                QStringLiteral("txtAreaTitle"),  QStringLiteral("cmdAreaOK"),
                                QStringLiteral("cmdAreaCancel")};
    }
    void captionsAndTabOrder()
    {
        QFETCH(bool, defaultArea);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, tabOrder);
        Fixture f;
        // The default area needs no selection, while Area Properties opens nothing until an area
        // is selected.
        if (defaultArea) {
            f.window->DefaultArea();
        } else {
            f.click({50, 50});
            f.window->AreaProperties();
        }
        QVERIFY(f.dialog());
        const auto *form = f.dialog()->findChild<QFormLayout *>();
        QVERIFY(form);
        QStringList shown;
        for (int row = 0; row < form->rowCount(); ++row) {
            // A row without a label gives null here; it's recorded as an empty caption so that the
            // rows still line up with the expected list.
            const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            const auto *caption = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
            shown << (caption ? caption->text() : QString());
        }
        QCOMPARE(shown, captions);
        // A caption's Alt key leads to a control that takes the focus, not to the row
        // that holds it.
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            const auto *caption = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
            // Captions without an ampersand have no Alt key, so there is no buddy to check.
            if (!caption || !caption->text().contains(u'&'))
                continue;
            QVERIFY2(caption->buddy(), qPrintable(caption->text()));
            QVERIFY2(caption->buddy()->focusPolicy() & Qt::TabFocus, qPrintable(caption->text()));
        }

        // The named controls Tab stops at, from the link on, once round.
        QStringList order;
        QWidget *first = f.field<QComboBox>("txtAreaLink");
        QWidget *w = first;
        // The focus chain is a ring, so the walk ends when it is back at the link. Unnamed widgets
        // and Qt's own inner ones, named "qt_...", are passed over. The size limit ends the walk
        // one name beyond the expected count, at the eighth for seven, so a surplus control fails
        // the comparison with a short list.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()
                && !w->objectName().startsWith(QLatin1String("qt_")))
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != first && order.size() <= tabOrder.size());
        QCOMPARE(order, tabOrder);
    }

    // Each text of the list has its box: it shows the area's text, its caption's Alt key
    // leads there, what is typed is the area's on OK, and the attribute table refuses the
    // text's name.
    void everyTextHasItsBox_data()
    {
        // One row for each entry of AreaTextProperties, named after its box, so a text added to
        // that table is tested without a change here.
        QTest::addColumn<int>("text");
        for (std::size_t i = 0; i < AreaTextCount; ++i)
            QTest::newRow(AreaTextProperties[i].boxName.toLatin1().constData()) << int(i);
    }
    void everyTextHasItsBox()
    {
        QFETCH(int, text);
        const AreaTextProperty &property = AreaTextProperties[text];
        Fixture f;
        f.click({50, 50});
        f.window->AreaProperties();
        QVERIFY(f.dialog());
        auto *box = f.dialog()->findChild<QLineEdit *>(property.boxName.toString());
        QVERIFY(box);
        // The member pointer picks the matching field of the area, so the same code serves every
        // text.
        QCOMPARE(box->text(), fullRectangle().*property.member);

        const auto *form = f.dialog()->findChild<QFormLayout *>();
        const auto *caption = qobject_cast<QLabel *>(form->labelForField(box));
        QVERIFY(caption);
        QCOMPARE(caption->text(), property.label.toString());
        QVERIFY(caption->text().contains(u'&'));
        // The buddy must be this very box, since Alt and the caption's letter send the focus
        // there.
        QCOMPARE(caption->buddy(), box);
        box->setFocus();
        // The keys add to the text already in the box, so the expected value below is the old text
        // with " typed" after it.
        QTest::keyClicks(box, QStringLiteral(" typed"));

        auto *attributes = f.field<QTableWidget>("tblAreaAttributes");
        // The attribute takes the name that the text itself is written under. OK must refuse it,
        // or the tag would hold that attribute twice.
        attributes->item(0, 0)->setText(property.classicName.toString());
        f.pressButton("cmdAreaOK");
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("Kelvra writes %1 from the area's own properties: set it there.")
                         .arg(property.classicName));
        QVERIFY(f.dialog());
        // With the old name back, the second OK succeeds. The attribute again has its first name
        // and value, and the comparison below expects its page form too, so the detour must leave
        // no trace.
        attributes->item(0, 0)->setText(QStringLiteral("class"));
        f.pressButton("cmdAreaOK");
        QVERIFY(!f.dialog());
        MapArea expected = fullRectangle();
        expected.*property.member += QStringLiteral(" typed");
        QCOMPARE(f.map.areas().at(0), expected);
    }

    // Area Properties acts on the one selected area; Default Area needs the picture.
    void commandsAreEnabledByTheSelectionAndThePicture()
    {
        {
            // A window without a picture, in a scope of its own so that it is closed before the
            // next fixture opens.
            EditorFixture bare;
            QVERIFY(!bare.child<QAction>("mnuAreaProperties")->isEnabled());
            QVERIFY(!bare.child<QAction>("mnuDefaultArea")->isEnabled());
        }

        Fixture f;
        QAction *properties = f.action("mnuAreaProperties");
        QVERIFY(!properties->isEnabled());
        QVERIFY(f.action("mnuDefaultArea")->isEnabled());
        // Called directly, past the disabled menu item: the method itself must also do nothing
        // without a selection.
        f.window->AreaProperties();
        QVERIFY(f.scripted.modalDialogs.isEmpty());
        // A double click beside every area opens nothing.
        f.doubleClick({280, 190});
        QVERIFY(f.scripted.modalDialogs.isEmpty());

        // The circle's centre, so the coordinates shown are centre x, centre y and radius.
        f.click({200, 100});
        QVERIFY(properties->isEnabled());
        properties->trigger();
        QCOMPARE(f.field<QLineEdit>("txtAreaCoords")->text(), QStringLiteral("200, 100, 30"));
        f.pressButton("cmdAreaCancel");
        // A click on the empty picture clears the selection, and the menu item has to follow.
        f.click({280, 190});
        QVERIFY(!properties->isEnabled());
    }

    // A double click on the selected polygon's edge still adds a vertex, and opens nothing.
    void doubleClickOnAPolygonEdgeAddsAVertex()
    {
        Fixture f;
        MapArea polygon;
        polygon.shape = Shape::Polygon;
        polygon.points = {QPoint(150, 150), QPoint(250, 150), QPoint(250, 190)};
        // Replaces both listed areas, so the triangle is area 0.
        f.window->areaEditing().apply(MapState {{polygon}, QString()}, -1);
        // Inside the triangle: at x = 240 its slanted edge lies at y = 186, below the 160 clicked.
        // The polygon must be selected before its edge reacts to a double click.
        f.click({240, 160});
        // The middle of the top edge, from (150, 150) to (250, 150). The new vertex goes between
        // those two, as the coordinates checked at the end show.
        f.doubleClick({200, 150});
        QVERIFY(f.scripted.modalDialogs.isEmpty());
        QCOMPARE(f.map.areas().at(0).points.size(), 4);
        // The same double click away from the edges opens the dialog, so only the edge is exempt.
        f.doubleClick({240, 160});
        QVERIFY(f.dialog());
        QCOMPARE(f.field<QLineEdit>("txtAreaCoords")->text(),
                 QStringLiteral("150, 150, 200, 150, 250, 150, 250, 190"));
    }

    // Default Area makes, changes and removes the map's default area, a step each. It is
    // the list's last row and draws nothing; Insert writes it.
    void defaultAreaMadeChangedAndRemoved()
    {
        Fixture f;
        // Taken before there is a default area, for comparison after it's made and again after
        // it's restored.
        const QImage before = f.surface();
        f.action("mnuDefaultArea")->trigger();
        QVERIFY(f.dialog());
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("Default Area"));
        // These controls make no sense for a default area. Remove is missing as well, because
        // there is nothing to remove yet; it appears once a default area exists.
        for (const char *absent : {"txtAreaCoords", "chkAreaNoHref", "txtAreaMessage",
                                   "tblAreaAttributes", "cmdAreaRemove"})
            QVERIFY2(!f.field<QWidget>(absent), absent);
        QCOMPARE(f.field<QComboBox>("txtAreaLink")->currentText(), QString());
        f.field<QComboBox>("txtAreaLink")->setEditText(QStringLiteral("elsewhere.htm"));
        f.field<QComboBox>("cmbAreaTarget")->setEditText(QStringLiteral("_blank"));
        f.field<QLineEdit>("txtAreaAlt")->setText(QStringLiteral("the rest"));
        f.field<QLineEdit>("txtAreaTitle")->setText(QStringLiteral("Anywhere else"));
        f.pressButton("cmdAreaOK");

        QCOMPARE(f.map.document().map().defaultArea, std::optional(fallback()));
        QCOMPARE(f.action("mnuUndo")->text(), QStringLiteral("&Undo Default Area"));
        // Two areas and the default one. Its row is number 3 in areaList() and index 2 in the
        // view's model.
        QCOMPARE(f.window->areaList().rowCount(), 3);
        const AreaRow last = f.window->areaList().row(3);
        QCOMPARE(last.text, QStringLiteral(" Default"));
        QCOMPARE(last.icon, 0);
        QCOMPARE(last.link, QStringLiteral("elsewhere.htm"));
        QCOMPARE(last.target, QStringLiteral("_blank"));
        // A default area has no shape on the picture, so its coordinates stay empty.
        QCOMPARE(last.coords, QString());
        QCOMPARE(f.list()->model()->index(2, 0).data().toString(), QStringLiteral(" Default"));
        QCOMPARE(f.surface(), before);

        // The text goes to the fixture's owner, which collects it in place of a document.
        f.window->InsertImageMap();
        QCOMPARE(f.owner.inserted.size(), 1);
        QVERIFY2(f.owner.inserted.first().contains(QStringLiteral(
                         "<AREA SHAPE=DEFAULT HREF=\"elsewhere.htm\" TARGET=\"_blank\" "
                         "ALT=\"the rest\" TITLE=\"Anywhere else\">")),
                 qPrintable(f.owner.inserted.first()));

        // Opened again, the dialog must be filled from the existing default area instead of
        // starting empty.
        f.window->DefaultArea();
        QCOMPARE(f.field<QComboBox>("txtAreaLink")->currentText(), QStringLiteral("elsewhere.htm"));
        QCOMPARE(f.field<QLineEdit>("txtAreaTitle")->text(), QStringLiteral("Anywhere else"));
        f.field<QLineEdit>("txtAreaTitle")->setText(QStringLiteral("Changed"));
        f.pressButton("cmdAreaOK");
        QCOMPARE(f.window->areaEditing().history().count(), 2);
        QCOMPARE(f.map.document().map().defaultArea->title, QStringLiteral("Changed"));

        f.window->DefaultArea();
        // Removing closes the dialog without OK and is a step under the same name, so Undo brings
        // back the changed default area and not the first one.
        f.pressButton("cmdAreaRemove");
        QVERIFY(!f.dialog());
        QVERIFY(!f.map.document().map().defaultArea);
        QCOMPARE(f.window->areaList().rowCount(), 2);
        QCOMPARE(f.action("mnuUndo")->text(), QStringLiteral("&Undo Default Area"));
        f.action("mnuUndo")->trigger();
        QCOMPARE(f.map.document().map().defaultArea->title, QStringLiteral("Changed"));
        QCOMPARE(f.window->areaList().row(3).text, QStringLiteral(" Default"));
        QCOMPARE(f.surface(), before);
    }

    // The default area's row selects no area; a double click on it or Edit Data opens
    // Default Area, while the areas' rows keep opening the Link Properties dialog.
    void defaultRowIsNoArea()
    {
        Fixture f;
        // Set directly and not through the dialog, as this test is about the list row.
        f.window->areaEditing().setDefaultArea(fallback());
        f.click({50, 50});
        QCOMPARE(f.window->cursorTool().selectedArea(), 0);
        f.clickRow(2);
        // No area is selected although the list still reports row 3: the two answers differ on the
        // default area's row, and the area commands follow the first.
        QCOMPARE(f.window->cursorTool().selectedArea(), -1);
        QCOMPARE(f.window->selectedAreaRow(), 3);
        QVERIFY(!f.action("mnuAreaProperties")->isEnabled());
        QVERIFY(!f.action("mnuDeleteArea")->isEnabled());

        f.doubleClickRow(2);
        QVERIFY(f.dialog());
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("Default Area"));
        f.pressButton("cmdAreaCancel");
        // Selects the row again, so that Edit Data is tried from a plain single click.
        f.clickRow(2);
        f.action("mnuLink")->trigger();
        QVERIFY(f.dialog());
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("Default Area"));
        f.pressButton("cmdAreaCancel");
        QVERIFY(f.scripted.messages.isEmpty());

        // Row index 1 is the circle, which is area 1: only the default area's row has no area of
        // its own.
        f.clickRow(1);
        QCOMPARE(f.window->cursorTool().selectedArea(), 1);
        f.action("mnuLink")->trigger();
        QDialog *link = f.scripted.lastModal();
        QCOMPARE(link->objectName(), QStringLiteral("frmIMLink"));
        QCOMPARE(link->findChild<QComboBox *>(QStringLiteral("cmbLink"))->currentText(),
                 QStringLiteral("circle.htm"));
        link->findChild<QComboBox *>(QStringLiteral("cmbLink"))
                ->setEditText(QStringLiteral("c2.htm"));
        // Replace writes the link into the area already there; the number of areas and the default
        // row after them must not change.
        QTest::mouseClick(link->findChild<QPushButton *>(QStringLiteral("SSCmdReplace")),
                          Qt::LeftButton);
        QCOMPARE(f.map.areas().at(1).link, QStringLiteral("c2.htm"));
        QCOMPARE(f.window->areaList().row(2).link, QStringLiteral("c2.htm"));
        QCOMPARE(f.window->areaList().row(3), AreaTexts::defaultAreaRow(fallback()));
    }

    // A map read back from a page keeps its default area, listed last.
    void aMapReadBackKeepsItsDefaultArea()
    {
        // The plain fixture is used because the map read from the page brings its own mode and
        // areas.
        EditorFixture f;
        Map onPage = MapFixtures::logoMap(JSMode::Disabled, false);
        // Replaces the areas of the ready-made map with one circle, so the default area is
        // expected in row 2.
        onPage.areas = {circle()};
        onPage.defaultArea = fallback();
        const QString block = MapGenerator::generate(onPage);
        // Reads from a position inside the generated block, so the reader has to find the map
        // around it.
        const MapReadResult read = MapReader::readAt(block, 5);
        QVERIFY2(read.map, qPrintable(read.problem));
        // The path names the picture to show with the map; the fixture has written it but not
        // opened it.
        QVERIFY(f.window->takeUpMap(*read.map, block, f.picturePath));
        const std::optional<MapArea> &taken = f.map.document().map().defaultArea;
        QVERIFY(taken);
        QCOMPARE(taken->link, QStringLiteral("elsewhere.htm"));
        QCOMPARE(taken->title, QStringLiteral("Anywhere else"));
        QCOMPARE(f.window->areaList().rowCount(), 2);
        QCOMPARE(f.window->areaList().row(2), AreaTexts::defaultAreaRow(*taken));
        // Taking up a map starts a fresh history: Undo must not lead back to the empty window.
        QVERIFY(!f.window->areaEditing().history().canUndo());
    }

    // A map holding only its default area is still a map: another picture asks first.
    void aDefaultAreaAloneIsAskedFor()
    {
        Fixture f;
        // No areas at all, only the third member, the default area. A check that looked at the
        // areas alone would take this map for empty.
        f.window->areaEditing().apply(MapState {{}, QString(), fallback()}, -1);
        QCOMPARE(f.window->areaList().rowCount(), 1);
        // Answering No ends the command after the question, so no file answer is prepared.
        f.scripted.answerMessage(vbNo);
        f.window->OpenImage();
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("Do you want to delete your Image Map?"));
        QVERIFY(f.map.document().map().defaultArea);
        // The answer is prepared before the picture is opened, since the question comes during
        // that call. Two messages in all then mean one question for each attempt.
        f.scripted.answerMessage(vbYes);
        f.openPicture(f.picturePath);
        QCOMPARE(f.scripted.messages.size(), 2);
        // The default area goes with the old map, so the list is empty for the new picture.
        QVERIFY(!f.map.document().map().defaultArea);
        QCOMPARE(f.window->areaList().rowCount(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_AreaProperties)
#include "tst_areaproperties.moc"
