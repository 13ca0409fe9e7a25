#include "editor/positionreadouts.h"
#include "editor_support.h"
#include "model/areaediting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProxyStyle>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

const char *const ReadoutNames[] = {"lblCursor1",        "lblCursor2",      "lblStartPosition1",
                                    "lblStartPosition2", "lblEndPosition1", "lblEndPosition2",
                                    "lblDimensions1",    "lblDimensions2",  "lblFigures"};

// Which widgets of a window paint, and whether any of them is laid out again, while it
// is installed on the application.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window)
        : window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    QSet<QString> painted;
    int layouts = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != window)
            return false;
        if (event->type() == QEvent::Paint)
            painted << (watched->objectName().isEmpty()
                                ? QString::fromLatin1(watched->metaObject()->className())
                                : watched->objectName());
        else if (event->type() == QEvent::LayoutRequest)
            ++layouts;
        return false;
    }

private:
    QWidget *window;
};

// How often one widget paints while it is installed on the application.
class PaintWatchCount : public QObject
{
public:
    explicit PaintWatchCount(QWidget *widget)
        : widget(widget)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatchCount() override { qApp->removeEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *widget;
};

// The longest cell text the style was given to measure and to paint while it was the
// style of a view.
class CellTextLengths : public QProxyStyle
{
public:
    mutable qsizetype measured = 0;
    mutable qsizetype painted = 0;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (const auto *cell = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            cell && type == CT_ItemViewItem)
            measured = std::max(measured, cell->text.size());
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *cell = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            cell && element == CE_ItemViewItem)
            painted = std::max(painted, cell->text.size());
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Everything queued, and what handling it queues in turn.
void processEvents()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

// What a drag costs the editor's window: the picture and the read-outs whose text
// changed are painted, nothing else, and nothing is laid out again.
class tst_EditorPaints : public QObject
{
    Q_OBJECT

private slots:
    void dragPaintsOnlyThePictureAndChangedReadouts_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<double>("zoom");
        QTest::newRow("rectangle") << 5 << 1.0;
        QTest::newRow("circle") << 6 << 1.0;
        QTest::newRow("polygon edge") << 7 << 1.0;
        QTest::newRow("rectangle at 200%") << 5 << 2.0;
        QTest::newRow("circle at 150%") << 6 << 1.5;
        QTest::newRow("polygon edge at 50%") << 7 << 0.5;
    }
    void dragPaintsOnlyThePictureAndChangedReadouts()
    {
        QFETCH(int, tool);
        QFETCH(double, zoom);
        EditorFixture f(QSize(900, 700));
        f.openWithTool(tool);
        f.display()->setZoom(zoom);
        const QPoint start(60, 50);
        if (tool == 7)
            f.click(start);
        else {
            f.move(start);
            f.press(start);
        }
        processEvents();

        QMap<QString, QString> texts;
        const auto readoutTexts = [&f] {
            QMap<QString, QString> now;
            for (const char *name : ReadoutNames)
                now.insert(QLatin1String(name), f.labelText(name));
            return now;
        };
        texts = readoutTexts();
        // Moves that change both coordinates, one only, and none (back to the same point).
        const QPoint path[]
                = {{120, 90}, {180, 90}, {180, 140}, {181, 141}, {181, 141}, {90, 300}, {400, 120}};
        for (const QPoint &at : path) {
            PaintWatch watch(f.window);
            f.move(at);
            processEvents();
            const QMap<QString, QString> after = readoutTexts();
            QSet<QString> changed;
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                if (texts.value(it.key()) != it.value())
                    changed << it.key();
            texts = after;

            QSet<QString> expected = changed;
            if (!changed.isEmpty())
                expected << QStringLiteral("PictureDisplay");
            // The picture paints what the band changed; a move to the same point may
            // change nothing at all.
            QSet<QString> painted = watch.painted;
            if (changed.isEmpty())
                painted.remove(QStringLiteral("PictureDisplay"));
            QCOMPARE(painted, expected);
            QCOMPARE(watch.layouts, 0);
        }
        if (tool == 7)
            f.click(path[6], Qt::RightButton);
        else
            f.release(path[6]);
    }

    // A pointer reporting far faster than the screen shows frames: the picture is painted
    // a few times at most, not once a move, and the release stores the figure the last
    // move drew, read-outs and all.
    void movesFasterThanTheFramesPaintOnceAFrame()
    {
        EditorFixture f(QSize(900, 700));
        f.openWithTool(5);
        const QPoint start(20, 20);
        f.move(start);
        f.press(start);
        processEvents();
        QPoint at = start;
        {
            PaintWatchCount watch(f.display());
            for (int i = 1; i <= 30; ++i) {
                at = start + QPoint(5 * i, 3 * i);
                QTest::mouseMove(f.display(), at);
                processEvents();
            }
            QVERIFY2(watch.paints < 5, qPrintable(QString::number(watch.paints)));
        }
        f.release(at);
        QCOMPARE(f.labelText("lblEndPosition1"), QStringLiteral("170,"));
        QCOMPARE(f.labelText("lblEndPosition2"), QStringLiteral("110"));
        f.linkLastFigure(QStringLiteral("area.htm"));
        QCOMPARE(f.map.areas().size(), 1);
        QCOMPARE(f.map.areas().constFirst().points, QList<QPoint>({start, at}));
    }

    // Another window becomes active and then the editor again: the area list and the
    // picture look the same either way and are not repainted, the picture with the focus
    // (it shows none) as well.
    void changingTheActiveWindowLeavesTheAreaListAndThePicture()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.drag({20, 20}, {120, 90});
        f.linkLastFigure(QStringLiteral("area.htm"));
        QWidget *focused = f.display();
        focused->setFocus();
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        processEvents();

        PaintWatch watch(f.window);
        for (QWidget *window : {static_cast<QWidget *>(&other), static_cast<QWidget *>(f.window)}) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            processEvents();
        }
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(!watch.painted.contains(QStringLiteral("qt_scrollarea_viewport")));
        QVERIFY(!watch.painted.contains(QStringLiteral("PictureDisplay")));
        QCOMPARE(watch.layouts, 0);
    }

    // A polygon's row with thousands of characters of coordinates looks as it would if the
    // whole text went to the style: cut off and elided alike.
    void longCellsPaintAsTheyWouldWhole()
    {
        EditorFixture f(QSize(900, 700));
        f.openWithTool(7);
        QList<QPoint> corners;
        for (int i = 0; i < 300; ++i)
            corners << QPoint(10 + (i * 37) % 800, 10 + (i * 23) % 600);
        f.polygon(corners);
        f.linkLastFigure(QStringLiteral("area.htm"));
        auto *list = f.child<QTreeView>("ListView1");
        QVERIFY(list->model()->rowCount() == 1);
        QVERIFY(list->model()->index(0, 3).data().toString().size() > 2000);
        processEvents();
        const QImage ours = list->viewport()->grab().toImage();
        QStyledItemDelegate whole;
        QAbstractItemDelegate *own = list->itemDelegate();
        list->setItemDelegate(&whole);
        const QImage theirs = list->viewport()->grab().toImage();
        list->setItemDelegate(own);
        QCOMPARE(ours, theirs);
    }

    // A link and a message of millions of characters: the list lays out and measures only
    // the part of them that could be seen, so it answers at once, while the area keeps the
    // whole text for the tool tip and the generated code.
    void longCellsAreMeasuredByWhatCanBeShown()
    {
        EditorFixture f;
        f.openWithTool(0);
        f.map.document().setMode(JSMode::StatusBar);
        auto *list = f.child<QTreeView>("ListView1");
        CellTextLengths lengths;
        list->setStyle(&lengths);
        MapArea area;
        area.shape = Shape::Rectangle;
        area.points = {QPoint(20, 20), QPoint(120, 90)};
        area.link = QStringLiteral("http://example.com/") + QString(1 << 21, QLatin1Char('l'));
        area.message = QStringLiteral("over ") + QString(1 << 21, QLatin1Char('m'));
        f.window->areaEditing().apply(MapState {{area}, QString()}, 0);
        processEvents();
        list->viewport()->grab();
        QVERIFY(list->sizeHintForRow(0) > 0);
        list->resizeColumnToContents(1);
        list->resizeColumnToContents(4);

        // Far more than fits on any screen, far less than the texts.
        const qsizetype shownAtMost = 20000;
        QVERIFY2(lengths.measured > 0 && lengths.measured <= shownAtMost,
                 qPrintable(QString::number(lengths.measured)));
        QVERIFY2(lengths.painted > 0 && lengths.painted <= shownAtMost,
                 qPrintable(QString::number(lengths.painted)));
        // The long link still measures wider than the list can show.
        QVERIFY(list->columnWidth(1) > list->viewport()->width());
        list->setStyle(nullptr);

        const QAbstractItemModel *rows = list->model();
        QCOMPARE(rows->index(0, 1).data(Qt::ToolTipRole).toString(), area.link);
        QCOMPARE(rows->index(0, 4).data(Qt::ToolTipRole).toString(), area.message);
        f.child<QLineEdit>("txtName")->setText(QStringLiteral("M"));
        f.window->InsertImageMap();
        QCOMPARE(f.owner.inserted.size(), 1);
        const QString code = f.owner.inserted.constFirst();
        // Found by their short starts: a search for the whole texts would take minutes.
        const qsizetype link = code.indexOf(QLatin1String("HREF=\"http://example.com/"));
        QVERIFY(link >= 0);
        QCOMPARE(code.mid(link + 6, area.link.size() + 1), area.link + QLatin1Char('"'));
        const qsizetype message = code.indexOf(QLatin1String("over "));
        QVERIFY(message >= 0);
        QCOMPARE(code.mid(message, area.message.size()), area.message);
    }

    void readoutsHaveAFixedSizeForTheWidestCoordinate_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : ReadoutNames)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void readoutsHaveAFixedSizeForTheWidestCoordinate()
    {
        QFETCH(QString, name);
        EditorFixture f;
        auto *readout = f.window->findChild<QLabel *>(name);
        QVERIFY(readout);
        QCOMPARE(readout->minimumSize(), readout->maximumSize());
        const QSize size = readout->size();
        readout->setText(ReadoutLabel::widestText());
        QVERIFY2(readout->sizeHint().width() <= size.width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                    .arg(name)
                                    .arg(readout->sizeHint().width())
                                    .arg(size.width())));
        QVERIFY(readout->sizeHint().height() <= size.height());
        processEvents();
        QCOMPARE(readout->size(), size);

        // A font of its own makes room again.
        QFont larger = readout->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        readout->setFont(larger);
        QVERIFY(readout->width() > size.width());
        QVERIFY(readout->sizeHint().width() <= readout->width());
    }

    void readoutsAreOpaqueInTheirFramesColour_data()
    {
        readoutsHaveAFixedSizeForTheWidestCoordinate_data();
    }
    void readoutsAreOpaqueInTheirFramesColour()
    {
        QFETCH(QString, name);
        EditorFixture f;
        auto *readout = f.window->findChild<QLabel *>(name);
        QVERIFY(readout);
        readout->clear();
        processEvents();
        QVERIFY(readout->autoFillBackground());
        QWidget *frame = readout->parentWidget();
        // The window as it is shown: inside the empty read-out and beside it in its
        // frame, the same colour.
        const QImage shown = f.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint inside = readout->mapTo(f.window, QPoint(2, readout->height() / 2));
        const QRect box = readout->geometry();
        QPoint spot;
        for (const QPoint candidate : {QPoint(box.left() - 2, box.center().y()),
                                       QPoint(box.right() + 2, box.center().y())}) {
            if (frame->contentsRect().contains(candidate) && !frame->childAt(candidate)) {
                spot = candidate;
                break;
            }
        }
        QVERIFY(!spot.isNull());
        const QPoint beside = frame->mapTo(f.window, spot);
        QCOMPARE(QColor(shown.pixel(inside)).name(), QColor(shown.pixel(beside)).name());
        QCOMPARE(readout->palette().color(QPalette::Window).name(),
                 QColor(shown.pixel(beside)).name());
    }
};

QTEST_MAIN(tst_EditorPaints)
#include "tst_editorpaints.moc"
