#include "codegen/areaclipboard.h"
#include "editor/cursortool.h"
#include "editor/drawingtool.h"
#include "editor_support.h"
#include "links/sharedareaproperties.h"
#include "model/areaediting.h"
#include "platform/appinfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QUndoStack>

// Several areas at once in the real editor: selected by Shift+click, by a rectangle and by
// Select All Areas, moved, deleted, reordered, aligned and given what they share together,
// each one step; through the clipboard as areas and as <area> markup; the read-outs showing
// where the selection lies; and the keys of a text box left to it.
namespace {

using namespace Toolkit;

MapArea rect(int left, int top, int right, int bottom, const char *link)
{
    MapArea area;
    area.shape = Shape::Rectangle;
    area.points = {QPoint(left, top), QPoint(right, bottom)};
    area.link = QString::fromLatin1(link);
    return area;
}

MapArea circle(QPoint centre, int radius, const char *link)
{
    MapArea area;
    area.shape = Shape::Circle;
    area.points = {centre, centre + QPoint(radius, 0)};
    area.radius = qint16(radius);
    area.link = QString::fromLatin1(link);
    return area;
}

MapArea polygon(QList<QPoint> points, const char *link)
{
    MapArea area;
    area.shape = Shape::Polygon;
    area.points = std::move(points);
    area.link = QString::fromLatin1(link);
    return area;
}

// The five areas every test starts from, on a picture of 300 x 200.
QList<MapArea> fiveAreas()
{
    return {rect(20, 20, 80, 60, "a.htm"), rect(120, 30, 170, 70, "b.htm"),
            circle({230, 50}, 20, "c.htm"), polygon({{40, 120}, {100, 120}, {70, 170}}, "d.htm"),
            rect(150, 120, 200, 160, "e.htm")};
}

// The editor with the five areas, the cursor tool and the picture focused, its window
// active so that the keys reach their shortcuts as the user's would.
struct SelectionFixture : EditorFixture
{
    SelectionFixture()
    {
        openWithTool(0);
        window->areaEditing().apply({fiveAreas(), QString()}, -1);
        window->areaEditing().startFreshHistory();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        display()->setFocus();
    }

    const AreaSelection &selection() const { return window->cursorTool().selection(); }
    QList<MapArea> areas() const { return map.areas(); }
    QUndoStack &history() { return window->areaEditing().history(); }
    QAction *action(const char *name) const { return child<QAction>(name); }

    void shiftClick(QPoint at)
    {
        QTest::mouseMove(display(), at);
        QTest::mouseClick(display(), Qt::LeftButton, Qt::ShiftModifier, at);
    }
    void shiftDrag(QPoint from, QPoint to)
    {
        QTest::mouseMove(display(), from);
        QTest::mousePress(display(), Qt::LeftButton, Qt::ShiftModifier, from);
        QTest::mouseMove(display(), (from + to) / 2);
        QTest::mouseMove(display(), to);
        QTest::mouseRelease(display(), Qt::LeftButton, Qt::ShiftModifier, to);
    }
    void key(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(to, Qt::Key(key), modifiers);
    }
    // The rows the area list shows selected, top to bottom.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &row :
             child<QTreeView>("ListView1")->selectionModel()->selectedRows())
            rows << row.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QString readouts() const
    {
        return QStringList {labelText("lblStartPosition1"), labelText("lblStartPosition2"),
                            labelText("lblEndPosition1"),   labelText("lblEndPosition2"),
                            labelText("lblDimensions1"),    labelText("lblDimensions2")}
                .join(QLatin1Char(' '));
    }
    // The areas as their outlines: shape and points.
    QList<QList<QPoint>> places() const
    {
        QList<QList<QPoint>> result;
        for (const MapArea &area : map.areas())
            result << area.points;
        return result;
    }
};

QList<QPoint> moved(const QList<QPoint> &points, QPoint by)
{
    QList<QPoint> result = points;
    for (QPoint &p : result)
        p += by;
    return result;
}

} // namespace

class tst_AreaSelection : public QObject
{
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Shift+click adds an area or takes it out; handles show while one area is selected
    // alone; the area list shows every selected row.
    void shiftClickAddsAndTakesOut()
    {
        SelectionFixture f;
        f.click({50, 40});
        QCOMPARE(f.selection(), AreaSelection {0});
        QCOMPARE(f.display()->selectionOverlay().handles.size(), 8);
        f.shiftClick({230, 50});
        f.shiftClick({60, 150});
        QCOMPARE(f.selection(), (AreaSelection {0, 2, 3}));
        QCOMPARE(f.selectedRows(), (QList<int> {0, 2, 3}));
        QVERIFY(f.display()->selectionOverlay().handles.isEmpty());
        QVERIFY(!f.display()->selectionOverlay().outlines.empty());
        QCOMPARE(f.window->cursorTool().selectedArea(), -1);
        f.shiftClick({230, 50});
        QCOMPARE(f.selection(), (AreaSelection {0, 3}));
        // A click into one of several selected areas leaves it alone selected.
        f.click({60, 150});
        QCOMPARE(f.selection(), AreaSelection {3});
        QCOMPARE(f.display()->selectionOverlay().handles.size(), 3);
        // Shift+click outside every area leaves the selection as it is.
        f.shiftClick({290, 190});
        QCOMPARE(f.selection(), AreaSelection {3});

        // A click on the list's current row, among several selected, selects its area alone.
        f.shiftClick({50, 40});
        f.shiftClick({175, 140});
        QCOMPARE(f.selection(), (AreaSelection {3, 0, 4}));
        auto *list = f.child<QTreeView>("ListView1");
        QCOMPARE(list->currentIndex().row(), 3);
        const QRect row = list->visualRect(f.window->areaList().index(3, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(f.selection(), AreaSelection {3});
        QCOMPARE(f.selectedRows(), QList<int> {3});
        QCOMPARE(f.history().count(), 0);
    }

    // A drag from outside every area selects the areas the rectangle wholly holds; with
    // Shift it adds them; a click outside lets everything go.
    void selectionRectangle()
    {
        SelectionFixture f;
        f.drag({10, 10}, {180, 80});
        QCOMPARE(f.selection(), (AreaSelection {0, 1}));
        QVERIFY(f.display()->selectionOverlay().handles.isEmpty());
        // The circle's box reaches to 250 and the rectangle below to 200: only the
        // circle lies wholly in this one.
        f.shiftDrag({205, 10}, {260, 100});
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 2}));
        f.drag({10, 110}, {160, 180});
        QCOMPARE(f.selection(), AreaSelection {3});
        f.click({290, 190});
        QVERIFY(f.selection().isEmpty());
        QVERIFY(f.selectedRows().isEmpty());
        QCOMPARE(f.history().count(), 0);
    }

    // Ctrl+A selects every area from the picture and from the area list; Escape clears.
    void selectAllAndEscape()
    {
        SelectionFixture f;
        QVERIFY(f.action("mnuSelectAllAreas")->isEnabled());
        f.key(f.display(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 2, 3, 4}));
        QCOMPARE(f.selectedRows(), (QList<int> {0, 1, 2, 3, 4}));
        f.key(f.display(), Qt::Key_Escape);
        QVERIFY(f.selection().isEmpty());
        auto *list = f.child<QTreeView>("ListView1");
        list->setFocus();
        f.key(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 2, 3, 4}));
        // With a drawing tool checked, Select All Areas takes the cursor tool.
        f.window->SelectRectangleTool();
        QVERIFY(f.selection().isEmpty());
        f.action("mnuSelectAllAreas")->trigger();
        QVERIFY(f.action("mnuCursor")->isChecked());
        QCOMPARE(f.selection().size(), 5);
    }

    // Three selected areas dragged together are one step; the read-outs follow the
    // selection while it moves; undo brings all three back.
    void dragOfThreeAreas()
    {
        SelectionFixture f;
        f.click({50, 40});
        f.shiftClick({140, 50});
        f.shiftClick({230, 50});
        QCOMPARE(f.readouts(), QStringLiteral("20, 20 250, 70 230, 50"));
        const QList<QList<QPoint>> before = f.places();
        f.move({140, 50});
        f.press({140, 50});
        f.move({150, 60});
        QCOMPARE(f.readouts(), QStringLiteral("30, 30 260, 80 230, 50"));
        f.move({160, 75});
        f.release({160, 75});
        QCOMPARE(f.history().count(), 1);
        QCOMPARE(f.history().undoText(), QStringLiteral("Move Area"));
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 2}));
        QCOMPARE(f.readouts(), QStringLiteral("40, 45 270, 95 230, 50"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.places().at(i), moved(before.at(i), {20, 25}));
        QCOMPARE(f.places().at(3), before.at(3));
        QCOMPARE(f.window->areaList().row(2).coords, QStringLiteral("140, 55, 190, 95"));

        // The group stops where the first of them meets the picture's edge.
        f.move({140, 80});
        f.press({140, 80});
        f.move({240, 80});
        f.release({240, 80});
        QCOMPARE(f.places().at(2).at(0), QPoint(280, 75)); // the circle's centre, r 20
        QCOMPARE(f.places().at(0), moved(before.at(0), {50, 25}));

        f.action("mnuUndo")->trigger();
        f.action("mnuUndo")->trigger();
        QCOMPARE(f.places(), before);
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 2}));
    }

    // With Snap to Grid a move puts the first selected area's top-left corner on the grid
    // and moves every selected area by as much; a handle lands on the grid.
    void movesAndHandlesSnap()
    {
        SelectionFixture f;
        for (const char *name : {"mnuSnapToGrid", "mnuSnapToAreas"}) {
            QAction *rule = f.action(name);
            if (rule->isChecked() != (QLatin1String(name) == QLatin1String("mnuSnapToGrid")))
                rule->trigger();
        }
        QVERIFY(f.action("mnuSnapToGrid")->isChecked());
        f.click({140, 50});
        // The corner would land at 133, 37: the grid takes it to 130, 40.
        f.drag({140, 50}, {153, 57});
        QCOMPARE(f.window->areaList().row(2).coords, QStringLiteral("130, 40, 180, 80"));
        f.drag({180, 80}, {193, 86});
        QCOMPARE(f.window->areaList().row(2).coords, QStringLiteral("130, 40, 190, 90"));
        QCOMPARE(f.history().undoText(), QStringLiteral("Resize Area"));

        f.click({50, 40});
        f.shiftClick({150, 60});
        // 20, 20 and 16, 4 on: the corner lands at 40, 20, both areas move 20 across.
        f.drag({50, 40}, {66, 44});
        QCOMPARE(f.window->areaList().row(1).coords, QStringLiteral("40, 20, 100, 60"));
        QCOMPARE(f.window->areaList().row(2).coords, QStringLiteral("150, 40, 210, 90"));
        QCOMPARE(f.history().count(), 3);
    }

    // The arrow keys, Delete Area and Move Area Up and Down act on every selected area,
    // each command one step.
    void commandsOnSeveralAreas()
    {
        SelectionFixture f;
        f.drag({10, 10}, {180, 80}); // areas 0 and 1
        const QList<QList<QPoint>> before = f.places();
        f.key(f.display(), Qt::Key_Right, Qt::ShiftModifier);
        f.key(f.display(), Qt::Key_Down);
        QCOMPARE(f.places().at(0), moved(before.at(0), {10, 1}));
        QCOMPARE(f.places().at(1), moved(before.at(1), {10, 1}));
        QCOMPARE(f.history().count(), 1);

        f.shiftClick({175, 140}); // area 4 as well
        QVERIFY(f.action("mnuAreaUp")->isEnabled());
        f.action("mnuAreaUp")->trigger();
        QCOMPARE(f.window->areaList().row(4).link, QStringLiteral("e.htm"));
        QCOMPARE(f.window->areaList().row(5).link, QStringLiteral("d.htm"));
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 3}));
        QCOMPARE(f.history().undoText(), QStringLiteral("Move Area Up"));
        QVERIFY(f.action("mnuAreaDown")->isEnabled());

        f.key(f.display(), Qt::Key_Delete);
        QCOMPARE(f.window->areaList().rowCount(), 2);
        QCOMPARE(f.window->areaList().row(1).link, QStringLiteral("c.htm"));
        QCOMPARE(f.map.figureCount(), qint16(2));
        QCOMPARE(f.history().undoText(), QStringLiteral("Delete Area"));
        QCOMPARE(f.history().count(), 3);
        f.action("mnuUndo")->trigger();
        QCOMPARE(f.window->areaList().rowCount(), 5);
        QCOMPARE(f.selection(), (AreaSelection {0, 1, 3}));
    }

    // Align and Make Same Size take two rectangles or more; a circle among them leaves the
    // commands off.
    void alignAndSameSize()
    {
        SelectionFixture f;
        QVERIFY(!f.action("mnuAlignLeft")->isEnabled());
        f.click({50, 40});
        QVERIFY(!f.action("mnuSameSize")->isEnabled());
        f.shiftClick({175, 140});
        QVERIFY(f.action("mnuAlign")->isEnabled());
        f.action("mnuAlignLeft")->trigger();
        QCOMPARE(f.window->areaList().row(5).coords, QStringLiteral("20, 120, 70, 160"));
        QCOMPARE(f.history().undoText(), QStringLiteral("Align Areas"));
        f.action("mnuAlignBottom")->trigger();
        QCOMPARE(f.window->areaList().row(1).coords, QStringLiteral("20, 120, 80, 160"));
        f.action("mnuSameSize")->trigger();
        QCOMPARE(f.window->areaList().row(5).coords, QStringLiteral("20, 120, 80, 160"));
        QCOMPARE(f.history().undoText(), QStringLiteral("Make Same Size"));
        QCOMPARE(f.history().count(), 3);
        f.shiftClick({230, 50});
        QVERIFY(!f.action("mnuAlign")->isEnabled());
        QVERIFY(!f.action("mnuAlignCentre")->isEnabled());
        QVERIFY(!f.action("mnuSameSize")->isEnabled());
    }

    // Copy and Paste with the picture focused: the copies land 10 pixels on from their
    // originals, then 10 more, selected; Duplicate does the same without the clipboard,
    // and Cut takes the areas away in one step.
    void pasteAtTheOffset()
    {
        SelectionFixture f;
        QVERIFY(f.action("mnuPasteArea")->isEnabled());
        QVERIFY(!f.action("mnuCopyArea")->isEnabled());
        f.click({50, 40});
        f.shiftClick({230, 50});
        f.key(f.display(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied->hasFormat(QString::fromLatin1(AreaClipboard::MimeType)));
        QVERIFY(copied->text().startsWith(
                QStringLiteral("<area shape=\"rect\" coords=\"20,20,80,60\" href=\"a.htm\"")));

        f.key(f.display(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.areas().size(), 7);
        QCOMPARE(f.places().at(5), moved(fiveAreas().at(0).points, {10, 10}));
        QCOMPARE(f.places().at(6), moved(fiveAreas().at(2).points, {10, 10}));
        QCOMPARE(f.areas().at(6).link, QStringLiteral("c.htm"));
        QCOMPARE(f.areas().at(6).radius, qint16(20));
        QCOMPARE(f.selection(), (AreaSelection {5, 6}));
        QCOMPARE(f.history().undoText(), QStringLiteral("Paste Area"));
        f.key(f.display(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.places().at(7), moved(fiveAreas().at(0).points, {20, 20}));

        f.key(f.display(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f.areas().size(), 11);
        QCOMPARE(f.places().at(9), moved(fiveAreas().at(0).points, {30, 30}));
        QCOMPARE(f.history().undoText(), QStringLiteral("Duplicate Area"));

        f.key(f.display(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.areas().size(), 9);
        QCOMPARE(f.history().undoText(), QStringLiteral("Cut Area"));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text().count(u'\n'), 2);
        QCOMPARE(f.history().count(), 4);
        QVERIFY(f.scripted.messages.isEmpty());

        // The copies go onto another picture where they were, into the same places.
        f.scripted.answerMessage(vbYes);
        f.window->NewImageMap();
        f.key(f.display(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.places(),
                 (QList<QList<QPoint>> {moved(fiveAreas().at(0).points, {30, 30}),
                                        moved(fiveAreas().at(2).points, {30, 30})}));
    }

    // <area> markup copied from a page pastes as areas, with what was left out named; a
    // clipboard without areas pastes nothing and says why; a paste the tables have no room
    // for adds nothing and gives the tables' message.
    void pastingMarkup()
    {
        SelectionFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral(
                "<map name=shop><AREA SHAPE=CIRCLE COORDS=\"100,100,15\" HREF=\"bell.htm\">\n"
                "<area shape=rect coords=\"1,2,3\"></map>"));
        f.key(f.display(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.areas().size(), 6);
        QCOMPARE(f.areas().at(5).link, QStringLiteral("bell.htm"));
        QCOMPARE(f.places().at(5), (QList<QPoint> {{100, 100}, {115, 100}}));
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("Area 2 is a rectangle with 3 coordinates instead of 4; Kelvra "
                                "leaves it out."));
        QCOMPARE(f.scripted.lastMessage().style, int(vbOKOnly | vbInformation));
        QCOMPARE(f.scripted.lastMessage().title, AppInfo::title());

        QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
        f.key(f.display(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.areas().size(), 6);
        QCOMPARE(f.scripted.lastMessage().text, AreaClipboard::noAreasProblem());
        QCOMPARE(f.scripted.lastMessage().style, int(vbOKOnly | vbExclamation));
        QCOMPARE(f.scripted.lastMessage().title, AppInfo::title());

        // The map holds 6 figures: 495 more are one too many.
        QString many;
        for (int i = 0; i < 495; ++i)
            many += QStringLiteral("<area coords=\"5,5,9,9\">");
        QGuiApplication::clipboard()->setText(many);
        f.key(f.display(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.areas().size(), 6);
        QCOMPARE(f.scripted.lastMessage().text, DrawingTool::tableFullMessage(true));
        QCOMPARE(f.scripted.lastMessage().style, int(vbOKOnly | vbExclamation));
        QCOMPARE(f.history().count(), 1);
    }

    // In a text box Ctrl+X, C, V, A and D are the box's: its text goes to the clipboard and
    // comes back, and no area is touched.
    void keysInATextBoxAreLeftAlone()
    {
        SelectionFixture f;
        f.click({50, 40});
        auto *name = f.child<QLineEdit>("txtName");
        name->setFocus();
        name->selectAll();
        f.key(name, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("MyImageMap"));
        f.key(name, Qt::Key_End);
        f.key(name, Qt::Key_V, Qt::ControlModifier);
        f.key(name, Qt::Key_D, Qt::ControlModifier);
        f.key(name, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(name->selectedText(), QStringLiteral("MyImageMapMyImageMap"));
        f.key(name, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(name->text(), QString());
        QCOMPARE(f.areas(), fiveAreas());
        QCOMPARE(f.selection(), AreaSelection {0});
        QCOMPARE(f.history().count(), 0);
    }

    // The read-outs show the selected area's place: a rectangle's corners and size, a
    // circle's centre, drag point and radius, a polygon's box.
    void readoutsOfTheSelection_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("readouts");
        QTest::newRow("rectangle") << QPoint(140, 50) << QStringLiteral("120, 30 170, 70 50, 40");
        QTest::newRow("circle") << QPoint(230, 50) << QStringLiteral("230, 50 250, 50 20 ");
        QTest::newRow("polygon") << QPoint(70, 130) << QStringLiteral("40, 120 100, 170 60, 50");
    }
    void readoutsOfTheSelection()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, readouts);
        SelectionFixture f;
        f.click(at);
        QCOMPARE(f.readouts(), readouts);
        // The arrow keys move them along.
        f.key(f.display(), Qt::Key_Left);
        f.key(f.display(), Qt::Key_Left);
        QStringList fields = readouts.split(u' ');
        fields[0] = QString::number(fields[0].chopped(1).toInt() - 2) + u',';
        fields[2] = QString::number(fields[2].chopped(1).toInt() - 2) + u',';
        QCOMPARE(f.readouts(), fields.join(u' '));
    }

    // Area Properties of several areas opens for what they share: a target they all have
    // shows, a no link they differ in is neither; OK gives each what was changed, as one
    // step, and leaves the rest.
    void sharedAreaProperties()
    {
        SelectionFixture f;
        MapState start = f.window->areaEditing().state();
        start.areas[0].target = QStringLiteral("_top");
        start.areas[1].target = QStringLiteral("_top");
        start.areas[1].noHref = true;
        f.window->areaEditing().apply(start, -1);
        f.window->areaEditing().startFreshHistory();
        f.click({50, 40});
        f.shiftClick({140, 50});
        f.action("mnuAreaProperties")->trigger();
        auto *dialog = dynamic_cast<SharedAreaPropertiesDialog *>(f.scripted.lastModal());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Area Properties"));
        QCOMPARE(dialog->lblAreaCount->text(),
                 QStringLiteral("2 areas are selected: a change made here goes to each of them."));
        QCOMPARE(dialog->cmbAreaTarget->currentText(), QStringLiteral("_top"));
        QCOMPARE(dialog->chkAreaNoHref->checkState(), Qt::PartiallyChecked);
        dialog->cmbAreaTarget->setEditText(QStringLiteral("_blank"));
        QTest::mouseClick(dialog->cmdAreaOK, Qt::LeftButton);
        QCOMPARE(f.areas().at(0).target, QStringLiteral("_blank"));
        QCOMPARE(f.areas().at(1).target, QStringLiteral("_blank"));
        QCOMPARE(f.areas().at(0).noHref, false);
        QCOMPARE(f.areas().at(1).noHref, true);
        QCOMPARE(f.areas().at(1).link, QStringLiteral("b.htm"));
        QCOMPARE(f.history().count(), 1);
        QCOMPARE(f.history().undoText(), QStringLiteral("Area Properties"));

        f.action("mnuAreaProperties")->trigger();
        dialog = dynamic_cast<SharedAreaPropertiesDialog *>(f.scripted.lastModal());
        QVERIFY(dialog);
        QCOMPARE(dialog->chkAreaNoHref->checkState(), Qt::PartiallyChecked);
        QTest::mouseClick(dialog->chkAreaNoHref, Qt::LeftButton);
        QCOMPARE(dialog->chkAreaNoHref->checkState(), Qt::Checked);
        QTest::mouseClick(dialog->cmdAreaOK, Qt::LeftButton);
        QVERIFY(f.areas().at(0).noHref && f.areas().at(1).noHref);
        QCOMPARE(f.areas().at(0).target, QStringLiteral("_blank"));
        QCOMPARE(f.history().count(), 2);
    }
};

QTEST_MAIN(tst_AreaSelection)
#include "tst_areaselection.moc"
