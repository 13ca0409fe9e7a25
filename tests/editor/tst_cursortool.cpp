#include "editor/cursortool.h"
#include "editor_support.h"
#include "links/frmimlink.h"
#include "model/areaediting.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

QAction *action(const EditorFixture &f, const char *name)
{
    return f.child<QAction>(name);
}

// Mouse events on the surface at picture positions, whatever the zoom: the position is
// the centre of the screen pixels that show the picture pixel.
struct Pointer
{
    EditorFixture &f;

    QPointF widgetPos(QPoint at) const { return f.display()->toWidget(QPointF(at)); }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget *widget = f.display();
        const QPointF pos = widgetPos(at);
        QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, modifiers);
        QApplication::sendEvent(widget, &event);
        // A move the surface holds for the frame's end reaches the tool now.
        if (type == QEvent::MouseMove)
            f.display()->handOnHeldMove();
    }
    void press(QPoint at) const
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void moveHeld(QPoint at) const { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint at) const
    {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void click(QPoint at) const
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        press(at);
        release(at);
    }
    void drag(QPoint from, QPoint to) const
    {
        press(from);
        moveHeld((from + to) / 2);
        moveHeld(to);
        release(to);
    }
    void doubleClick(QPoint at) const
    {
        click(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }
};

// The editor with three linked areas drawn the usual way, then the cursor tool at a zoom.
struct EditingFixture : EditorFixture
{
    Pointer pointer {*this};

    explicit EditingFixture(double zoom)
        : EditorFixture(QSize(300, 200))
    {
        openWithTool(5);
        drag({20, 20}, {80, 60});
        linkLastFigure(QStringLiteral("a.htm"));
        window->SelectCircleTool();
        drag({150, 40}, {180, 40});
        linkLastFigure(QStringLiteral("b.htm"));
        window->SelectLineTool();
        polygon({{100, 120}, {160, 120}, {160, 180}, {100, 180}});
        linkLastFigure(QStringLiteral("c.htm"));
        window->SelectCursorTool();
        window->setZoom(zoom);
    }

    QString coords(int row) const { return window->areaList().row(row).coords; }
    int selected() const { return window->cursorTool().selectedArea(); }
    int currentRow() const
    {
        const QModelIndex current = child<QTreeView>("ListView1")->currentIndex();
        return current.isValid() ? current.row() : -1;
    }
    QUndoStack &history() { return window->areaEditing().history(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(display(), Qt::Key(key), modifiers);
    }
};

void addZooms()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 2") << 2.0;
    QTest::newRow("zoom 1/2") << 0.5;
}

} // namespace

class tst_CursorTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // A click selects the area a browser would pick, with its row; a click outside and
    // Escape let it go.
    void clicksSelect_data() { addZooms(); }
    void clicksSelect()
    {
        QFETCH(double, zoom);
        EditingFixture f(zoom);
        QCOMPARE(f.display()->zoom(), zoom);
        f.pointer.click({50, 40});
        QCOMPARE(f.selected(), 0);
        QCOMPARE(f.currentRow(), 0);
        QCOMPARE(f.display()->selectionOverlay().handles.size(), 8);
        QVERIFY(action(f, "mnuDeleteArea")->isEnabled());
        QVERIFY(!action(f, "mnuAreaUp")->isEnabled());
        QVERIFY(action(f, "mnuAreaDown")->isEnabled());

        f.pointer.click({130, 150});
        QCOMPARE(f.selected(), 2);
        QCOMPARE(f.display()->selectionOverlay().handles.size(), 4);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.selected(), -1);
        QCOMPARE(f.currentRow(), -1);
        QVERIFY(f.display()->selectionOverlay().handles.isEmpty());

        f.pointer.click({160, 40});
        QCOMPARE(f.selected(), 1);
        f.pointer.click({290, 10});
        QCOMPARE(f.selected(), -1);
        QVERIFY(!action(f, "mnuDeleteArea")->isEnabled());

        // Choosing a row selects its area.
        auto *list = f.child<QTreeView>("ListView1");
        list->selectionModel()->setCurrentIndex(f.window->areaList().index(1, 0),
                                                QItemSelectionModel::ClearAndSelect);
        QCOMPARE(f.selected(), 1);
        QCOMPARE(f.display()->selectionOverlay().handles.size(), 4);
    }

    // Dragging moves the area, a handle reshapes it; each drag is one step to undo.
    void dragsMoveAndReshape_data() { addZooms(); }
    void dragsMoveAndReshape()
    {
        QFETCH(double, zoom);
        EditingFixture f(zoom);
        f.pointer.drag({50, 40}, {70, 50});
        QCOMPARE(f.coords(1), QStringLiteral("40, 30, 100, 70"));
        QCOMPARE(f.selected(), 0);
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Move Area"));
        QCOMPARE(f.child<QToolButton>("Toolbar1Undo")->toolTip(),
                 QStringLiteral(" Undo Move Area "));

        // The bottom-right handle, dragged across the top-left corner.
        f.pointer.drag({100, 70}, {30, 10});
        QCOMPARE(f.coords(1), QStringLiteral("30, 10, 40, 30"));
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Resize Area"));

        // The circle's radius by its right handle.
        f.pointer.click({150, 40});
        f.pointer.drag({180, 40}, {190, 40});
        QCOMPARE(f.coords(2), QStringLiteral("150, 40, 40"));

        // A polygon vertex, held on the picture.
        f.pointer.click({130, 150});
        f.pointer.drag({160, 180}, {320, 190});
        QCOMPARE(f.coords(3), QStringLiteral("100, 120, 160, 120, 300, 190, 100, 180"));
        QCOMPARE(f.window->cursorTool().selectedVertex(), 2);
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Move Vertex"));

        for (int i = 0; i < 4; ++i)
            action(f, "mnuUndo")->trigger();
        QCOMPARE(f.coords(1), QStringLiteral("20, 20, 80, 60"));
        QCOMPARE(f.coords(2), QStringLiteral("150, 40, 30"));
        QCOMPARE(f.coords(3), QStringLiteral("100, 120, 160, 120, 160, 180, 100, 180"));
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Draw Polygon"));
        QCOMPARE(action(f, "mnuRedo")->text(), QStringLiteral("&Redo Move Area"));
        action(f, "mnuRedo")->trigger();
        QCOMPARE(f.coords(1), QStringLiteral("40, 30, 100, 70"));
        QCOMPARE(f.map.figureCount(), qint16(4));
    }

    // Steps that only reshape areas repaint just those; the picture is then exactly what
    // drawing every figure again gives.
    void reshapingRepaintsAsAFullRedraw()
    {
        EditingFixture f(1.0);
        const auto fullRedraw = [&f] {
            f.window->clearPicture();
            f.window->RedrawFigures();
            return f.surface();
        };
        f.pointer.drag({50, 40}, {70, 50});
        f.pointer.click({290, 10});
        QImage partial = f.surface();
        QCOMPARE(partial, fullRedraw());
        action(f, "mnuUndo")->trigger();
        partial = f.surface();
        QCOMPARE(partial, fullRedraw());
        f.pointer.click({130, 150});
        f.pointer.drag({160, 180}, {200, 190});
        f.key(Qt::Key_Escape);
        partial = f.surface();
        QCOMPARE(partial, fullRedraw());
    }

    // The pointer tells what a press would take: an area to move, a handle, nothing.
    void pointerShapes_data() { addZooms(); }
    void pointerShapes()
    {
        QFETCH(double, zoom);
        EditingFixture f(zoom);
        const auto shapeAt = [&f](QPoint at) {
            f.pointer.send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            return f.display()->cursor().shape();
        };
        QCOMPARE(shapeAt({50, 40}), Qt::SizeAllCursor);
        QCOMPARE(shapeAt({80, 60}), Qt::SizeAllCursor); // not selected: no handles yet
        QCOMPARE(shapeAt({290, 10}), Qt::ArrowCursor);
        f.pointer.click({50, 40});
        QCOMPARE(shapeAt({80, 60}), Qt::CrossCursor);
        QCOMPARE(shapeAt({50, 20}), Qt::CrossCursor);
        QCOMPARE(shapeAt({50, 40}), Qt::SizeAllCursor);
        f.window->SelectRectangleTool();
        QCOMPARE(shapeAt({50, 40}), Qt::CrossCursor);
        f.window->SelectCursorTool();
        QCOMPARE(shapeAt({290, 10}), Qt::ArrowCursor);
    }

    // A press without a move changes nothing and makes no step.
    void clickIsNoStep()
    {
        EditingFixture f(1.0);
        const int steps = f.history().count();
        f.pointer.click({50, 40});
        f.pointer.click({50, 40});
        QCOMPARE(f.history().count(), steps);
        QCOMPARE(f.coords(1), QStringLiteral("20, 20, 80, 60"));
    }

    // Arrow keys move the selected area by a pixel, with Shift by ten; a run is one step.
    void arrowKeys_data() { addZooms(); }
    void arrowKeys()
    {
        QFETCH(double, zoom);
        EditingFixture f(zoom);
        f.pointer.click({50, 40});
        const int steps = f.history().count();
        for (int i = 0; i < 3; ++i)
            f.key(Qt::Key_Right);
        f.key(Qt::Key_Down, Qt::ShiftModifier);
        f.key(Qt::Key_Up);
        QCOMPARE(f.coords(1), QStringLiteral("23, 29, 83, 69"));
        QCOMPARE(f.history().count(), steps + 1);
        for (int i = 0; i < 5; ++i)
            f.key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(f.coords(1), QStringLiteral("0, 29, 60, 69"));
        action(f, "mnuUndo")->trigger();
        QCOMPARE(f.coords(1), QStringLiteral("20, 20, 80, 60"));
        QCOMPARE(f.selected(), 0);
    }

    // Polygons: a double click on an edge adds a vertex; Del removes the selected vertex,
    // down to three, and otherwise the area.
    void polygonVertices_data() { addZooms(); }
    void polygonVertices()
    {
        QFETCH(double, zoom);
        EditingFixture f(zoom);
        f.pointer.click({130, 150});
        f.pointer.doubleClick({130, 120});
        QCOMPARE(f.coords(3), QStringLiteral("100, 120, 130, 120, 160, 120, 160, 180, 100, 180"));
        QCOMPARE(f.window->cursorTool().selectedVertex(), 1);
        QCOMPARE(f.map.figureCount(), qint16(5));
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Add Vertex"));

        f.key(Qt::Key_Delete);
        QCOMPARE(f.coords(3), QStringLiteral("100, 120, 160, 120, 160, 180, 100, 180"));
        f.pointer.click({100, 180});
        QCOMPARE(f.window->cursorTool().selectedVertex(), 3);
        f.key(Qt::Key_Delete);
        QCOMPARE(f.coords(3), QStringLiteral("100, 120, 160, 120, 160, 180"));
        f.pointer.click({100, 120});
        f.key(Qt::Key_Delete);
        QCOMPARE(f.coords(3), QStringLiteral("100, 120, 160, 120, 160, 180"));
        QCOMPARE(f.window->areaList().rowCount(), 3);

        // Inside the area, away from the vertices, Del deletes the area.
        f.pointer.click({150, 140});
        QCOMPARE(f.window->cursorTool().selectedVertex(), -1);
        f.key(Qt::Key_Delete);
        QCOMPARE(f.window->areaList().rowCount(), 2);
    }

    // Delete Area takes any area; the rows are numbered anew and the code follows.
    void deleteAndReorder()
    {
        EditingFixture f(1.0);
        f.pointer.click({160, 40});
        action(f, "mnuDeleteArea")->trigger();
        QCOMPARE(f.window->areaList().rowCount(), 2);
        QCOMPARE(f.window->areaList().row(2).text, QStringLiteral(" No: 2 Polygon"));
        QCOMPARE(f.map.figureCount(), qint16(3));
        QCOMPARE(f.selected(), -1);

        f.pointer.click({130, 150});
        action(f, "mnuAreaUp")->trigger();
        QCOMPARE(f.window->areaList().row(1).text, QStringLiteral(" No: 1 Polygon"));
        QCOMPARE(f.window->areaList().row(2).link, QStringLiteral("a.htm"));
        QCOMPARE(f.selected(), 0);
        QCOMPARE(f.currentRow(), 0);
        QVERIFY(!action(f, "mnuAreaUp")->isEnabled());

        f.child<QLineEdit>("txtName")->setText(QStringLiteral("map"));
        f.window->InsertImageMap();
        QCOMPARE(f.owner.inserted.size(), 1);
        const QString code = f.owner.inserted.first();
        QVERIFY(code.indexOf(QStringLiteral("c.htm")) < code.indexOf(QStringLiteral("a.htm")));
        QVERIFY(!code.contains(QStringLiteral("b.htm")));

        // Delete Last Figure still takes the last area in the list.
        action(f, "mnuDeleteLast")->trigger();
        QCOMPARE(f.window->areaList().rowCount(), 1);
        QCOMPARE(f.window->areaList().row(1).link, QStringLiteral("c.htm"));
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Delete Last Figure"));
        action(f, "mnuUndo")->trigger();
        action(f, "mnuUndo")->trigger();
        action(f, "mnuUndo")->trigger();
        QCOMPARE(f.window->areaList().rowCount(), 3);
        QCOMPARE(f.window->areaList().row(2).link, QStringLiteral("b.htm"));
    }

    // Edit Data lets the coordinates be typed; ones that do not fit are refused.
    void typedCoordinates()
    {
        EditingFixture f(1.0);
        f.pointer.click({50, 40});
        f.window->EditAreaData();
        auto *dialog = qobject_cast<frmIMLink *>(f.scripted.lastModal());
        QVERIFY(dialog);
        QVERIFY(dialog->ui.txtCoords->isVisibleTo(dialog));
        QCOMPARE(dialog->ui.txtCoords->text(), QStringLiteral("20, 20, 80, 60"));
        dialog->ui.txtCoords->setText(QStringLiteral("20, 20, 80"));
        dialog->ui.SSCmdReplace->click();
        QCOMPARE(f.scripted.lastMessage().text,
                 QStringLiteral("A rectangle takes 4 numbers: left, top, right and bottom."));
        QCOMPARE(f.scripted.lastMessage().style, int(Toolkit::vbOKOnly | Toolkit::vbExclamation));
        QVERIFY(dialog->isVisible());
        dialog->ui.txtCoords->setText(QStringLiteral("5, 6, 50, 60"));
        dialog->ui.SSCmdReplace->click();
        QCOMPARE(f.coords(1), QStringLiteral("5, 6, 50, 60"));
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo Replace Area Data"));
        QCOMPARE(f.map.figures()[0].X2, qint16(50));

        // A new figure's dialog has no coordinates box.
        f.window->SelectRectangleTool();
        f.drag({200, 100}, {250, 150});
        auto *fresh = qobject_cast<frmIMLink *>(f.scripted.lastModal());
        QVERIFY(fresh && fresh != dialog);
        QVERIFY(!fresh->ui.txtCoords->isVisibleTo(fresh));
        f.linkLastFigure(QStringLiteral("d.htm"));
    }

    // Drawing works at every zoom; the tables and rows keep picture pixels.
    void drawingWhenZoomed_data() { addZooms(); }
    void drawingWhenZoomed()
    {
        QFETCH(double, zoom);
        EditingFixture f(zoom);
        f.window->SelectRectangleTool();
        f.pointer.send(QEvent::MouseMove, {200, 100}, Qt::NoButton, Qt::NoButton);
        f.pointer.drag({200, 100}, {260, 150});
        f.linkLastFigure(QStringLiteral("d.htm"));
        QCOMPARE(f.coords(4), QStringLiteral("200, 100, 260, 150"));
        QCOMPARE(f.labelText("lblCursor1"), QStringLiteral("260,"));
    }

    // The zoom steps through the View menu, fits the window and follows Ctrl and the
    // wheel about the pointer; the status bar shows it.
    void zoomCommands()
    {
        EditingFixture f(1.0);
        auto *zoomLabel = f.child<QLabel>("lblZoom");
        QCOMPARE(zoomLabel->text(), QStringLiteral("100%"));
        action(f, "mnuZoomIn")->trigger();
        QCOMPARE(f.display()->zoom(), 1.5);
        QCOMPARE(zoomLabel->text(), QStringLiteral("150%"));
        QCOMPARE(f.display()->size(), QSize(450, 300));
        action(f, "mnuZoomOut")->trigger();
        action(f, "mnuZoomOut")->trigger();
        QCOMPARE(zoomLabel->text(), QStringLiteral("67%"));
        action(f, "mnuZoom100")->trigger();
        QCOMPARE(f.display()->zoom(), 1.0);
        action(f, "mnuZoomFit")->trigger();
        const QSize frame = f.child<QWidget>("PicNosac")->size();
        QVERIFY(f.display()->width() <= frame.width() && f.display()->height() <= frame.height());
        QVERIFY(f.display()->width() >= frame.width() - 1
                || f.display()->height() >= frame.height() - 1);

        // Ctrl and the wheel keep the picture point under the pointer, where the picture
        // is larger than its frame.
        f.window->setZoom(4.0);
        QWidget *frameWidget = f.child<QWidget>("PicNosac");
        const QPointF at(100, 80);
        const QPointF before = f.display()->toPicture(at - QPointF(f.display()->pos()));
        QWheelEvent wheel(at, frameWidget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(frameWidget, &wheel);
        QCOMPARE(f.display()->zoom(), 6.0);
        const QPointF after = f.display()->toPicture(at - QPointF(f.display()->pos()));
        QVERIFY2(std::abs(after.x() - before.x()) <= 1 && std::abs(after.y() - before.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                    .arg(before.x())
                                    .arg(before.y())
                                    .arg(after.x())
                                    .arg(after.y())));
    }

    // Open an Image, New Image Map and a change of mode start a fresh history.
    void freshHistory()
    {
        EditingFixture f(1.0);
        QVERIFY(action(f, "mnuUndo")->isEnabled());
        f.scripted.answerMessage(Toolkit::vbYes);
        f.window->NewImageMap();
        QVERIFY(!action(f, "mnuUndo")->isEnabled());
        QCOMPARE(action(f, "mnuUndo")->text(), QStringLiteral("&Undo"));
        QVERIFY(!f.window->toolbarButton(14)->isEnabled());
    }
};

QTEST_MAIN(tst_CursorTool)
#include "tst_cursortool.moc"
