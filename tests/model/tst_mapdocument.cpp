#include "model/imgmap.h"
#include "model/mapdocument.h"
#include "support/mapfixtures.h"

#include <QTest>

#include <functional>

using MapChange = std::function<void(Map &)>;
Q_DECLARE_METATYPE(MapState)
Q_DECLARE_METATYPE(MapChange)

namespace {

using MapFixtures::area;

MapArea a()
{
    return area(Shape::Rectangle, QStringLiteral("10, 10, 60, 40"), QStringLiteral("a.htm"));
}

MapArea b()
{
    return area(Shape::Circle, QStringLiteral("200, 150, 30"), QStringLiteral("b.htm"));
}

MapArea c()
{
    return area(Shape::Polygon, QStringLiteral("100, 200, 160, 200, 160, 260, 100, 260"),
                QStringLiteral("c.htm"));
}

// The rectangle a() moved right by dx pixels.
MapArea aMoved(int dx)
{
    MapArea moved = a();
    for (QPoint &point : moved.points)
        point.rx() += dx;
    return moved;
}

// What the document tells its views, in order.
struct Heard
{
    struct AreasChange
    {
        QList<MapArea> before;
        int select;
    };
    QList<AreasChange> areas;
    int attributes = 0;
    QList<JSMode> modes;

    explicit Heard(MapDocument &document)
    {
        connections = {QObject::connect(&document, &MapDocument::areasChanged,
                                        [this](const QList<MapArea> &before, int select) {
                                            areas.append({before, select});
                                        }),
                       QObject::connect(&document, &MapDocument::attributesChanged,
                                        [this] { ++attributes; }),
                       QObject::connect(&document, &MapDocument::modeChanged,
                                        [this](JSMode mode) { modes.append(mode); })};
    }
    ~Heard()
    {
        for (const QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
    }
    Heard(const Heard &) = delete;
    Heard &operator=(const Heard &) = delete;
    bool none() const { return areas.isEmpty() && attributes == 0 && modes.isEmpty(); }
    void clear()
    {
        areas.clear();
        attributes = 0;
        modes.clear();
    }

private:
    QList<QMetaObject::Connection> connections;
};

// The areas and the default content of a state, the rest as a new map has it.
MapState mapState(const QList<MapArea> &areas, const QString &defaultContent = QString())
{
    MapState state;
    state.areas = areas;
    state.defaultContent = defaultContent;
    return state;
}

// A document whose history starts at state: the map as read from a page, or as a
// window found it.
void startAt(MapDocument &document, const MapState &state)
{
    document.restore(state, -1);
    document.startFreshHistory();
}

// A map whose every attribute differs from a new one's.
Map typedMap()
{
    Map map = MapFixtures::logoMap(JSMode::Disabled, true);
    map.altText = QStringLiteral("The logo");
    map.border = QStringLiteral("2");
    map.hSpace = QStringLiteral("3");
    map.vSpace = QStringLiteral("4");
    map.align = QStringLiteral("ABSMIDDLE");
    map.modernHtml = true;
    map.scaleMap = true;
    return map;
}

} // namespace

class tst_MapDocument : public QObject
{
    Q_OBJECT

private slots:
    // A step takes the map from the state the last one left to its own, selecting the area
    // it names; undo takes it back with the area selected before, redo forward again. The
    // views hear each change once, with the areas as they were.
    void stepsUndoAndRedoWithTheirSelection_data()
    {
        QTest::addColumn<MapState>("before");
        QTest::addColumn<MapState>("after");
        QTest::addColumn<int>("selectBefore");
        QTest::addColumn<int>("selectAfter");
        QTest::newRow("the first area, linked with the default")
                << MapState {} << mapState({a()}, QStringLiteral("off.gif")) << -1 << -1;
        QTest::newRow("two areas swapped, the moved one selected")
                << mapState({a(), b()}) << mapState({b(), a()}) << 0 << 1;
        QTest::newRow("an area deleted, none selected after")
                << mapState({a(), b(), c()}, QStringLiteral("hello"))
                << mapState({a(), c()}, QStringLiteral("hello")) << 1 << -1;
        QTest::newRow("the default alone")
                << mapState({a()}, QStringLiteral("old")) << mapState({a()}, QStringLiteral("new"))
                << 0 << 0;
    }
    void stepsUndoAndRedoWithTheirSelection()
    {
        QFETCH(MapState, before);
        QFETCH(MapState, after);
        QFETCH(int, selectBefore);
        QFETCH(int, selectAfter);
        MapDocument document;
        startAt(document, before);
        Heard heard(document);

        QVERIFY(document.commit(QStringLiteral("Step"), after, selectBefore, selectAfter));
        QCOMPARE(document.state(), after);
        QCOMPARE(document.history().count(), 1);
        QCOMPARE(document.history().undoText(), QStringLiteral("Step"));
        QCOMPARE(heard.areas.size(), 1);
        QCOMPARE(heard.areas.at(0).before, before.areas);
        QCOMPARE(heard.areas.at(0).select, selectAfter);

        document.history().undo();
        QCOMPARE(document.state(), before);
        QVERIFY(document.history().canRedo());
        QCOMPARE(heard.areas.size(), 2);
        QCOMPARE(heard.areas.at(1).before, after.areas);
        QCOMPARE(heard.areas.at(1).select, selectBefore);

        document.history().redo();
        QCOMPARE(document.state(), after);
        QCOMPARE(heard.areas.size(), 3);
        QCOMPARE(heard.areas.at(2).before, before.areas);
        QCOMPARE(heard.areas.at(2).select, selectAfter);
        // Steps are about the areas and the default: nothing else is told.
        QCOMPARE(heard.attributes, 0);
        QVERIFY(heard.modes.isEmpty());
    }

    // The arrow keys move an area in runs: a step of the run's id that joins it and
    // starts where the last one left the selection becomes part of that step, so one undo
    // takes the whole run back. Anything else is a step of its own.
    void runsMerge_data()
    {
        QTest::addColumn<int>("mergeId");
        QTest::addColumn<bool>("joinsRun");
        QTest::addColumn<int>("selectBefore");
        QTest::addColumn<int>("selectAfter");
        QTest::addColumn<bool>("merged");
        QTest::newRow("the run goes on") << 1 << true << 0 << 0 << true;
        QTest::newRow("the run goes on, selecting another area") << 1 << true << 0 << 1 << true;
        QTest::newRow("another area selected: a step of its own") << 1 << true << 1 << 1 << false;
        QTest::newRow("the run was ended") << 1 << false << 0 << 0 << false;
        QTest::newRow("another kind of step") << 2 << true << 0 << 0 << false;
        QTest::newRow("a step that never merges") << -1 << true << 0 << 0 << false;
    }
    void runsMerge()
    {
        QFETCH(int, mergeId);
        QFETCH(bool, joinsRun);
        QFETCH(int, selectBefore);
        QFETCH(int, selectAfter);
        QFETCH(bool, merged);
        MapDocument document;
        const MapState start = mapState({a(), b()});
        startAt(document, start);
        const MapState once = mapState({aMoved(1), b()});
        const MapState twice = mapState({aMoved(2), b()});
        // The first key of a run starts it; it joins nothing before it.
        QVERIFY(document.commit(QStringLiteral("Move Area"), once, 0, 0, 1, false));
        QVERIFY(document.commit(QStringLiteral("Move Area"), twice, selectBefore, selectAfter,
                                mergeId, joinsRun));
        QCOMPARE(document.state(), twice);
        QCOMPARE(document.history().count(), merged ? 1 : 2);

        Heard heard(document);
        document.history().undo();
        QCOMPARE(document.state(), merged ? start : once);
        QCOMPARE(heard.areas.constLast().select, merged ? 0 : selectBefore);
        document.history().redo();
        QCOMPARE(document.state(), twice);
        QCOMPARE(heard.areas.constLast().select, selectAfter);
    }

    // A step that would leave the map as it is is refused: no step, nothing told. The
    // state compared with is the one the history is at now, after an undo too.
    void stepsThatChangeNothingAreRefused()
    {
        MapDocument document;
        const MapState start = mapState({a()}, QStringLiteral("off.gif"));
        startAt(document, start);
        Heard heard(document);
        QVERIFY(!document.commit(QStringLiteral("Nothing"), start, 0, 0));
        QCOMPARE(document.history().count(), 0);
        QVERIFY(heard.none());

        const MapState two = mapState({a(), b()}, QStringLiteral("off.gif"));
        QVERIFY(document.commit(QStringLiteral("Draw Circle"), two, -1, -1));
        QVERIFY(!document.commit(QStringLiteral("Draw Circle"), two, -1, -1));
        document.history().undo();
        QVERIFY(!document.commit(QStringLiteral("Nothing"), start, 0, 0));
        QVERIFY(document.history().canRedo());
        // The state undone is a change again: the new step takes the redo's place.
        QVERIFY(document.commit(QStringLiteral("Draw Circle Again"), two, -1, -1));
        QCOMPARE(document.history().count(), 1);
        QCOMPARE(document.history().undoText(), QStringLiteral("Draw Circle Again"));
        QVERIFY(!document.history().canRedo());
    }

    // An empty map has no default content, as after Delete Last Figure of its last area;
    // undoing that step brings the area back with its default.
    void restoreEmptiesTheDefaultWithTheLastArea()
    {
        MapDocument document;
        document.restore(mapState({}, QStringLiteral("off.gif")), -1);
        QCOMPARE(document.defaultContent(), QString());

        const MapState one = mapState({a()}, QStringLiteral("off.gif"));
        startAt(document, one);
        QCOMPARE(document.defaultContent(), QStringLiteral("off.gif"));
        QVERIFY(document.commit(QStringLiteral("Delete Last Figure"),
                                mapState({}, QStringLiteral("off.gif")), 0, -1));
        QCOMPARE(document.state(), MapState {});
        QCOMPARE(document.map().defaultContent, QString());
        document.history().undo();
        QCOMPARE(document.state(), one);
        document.history().redo();
        QCOMPARE(document.state(), MapState {});
    }

    // Discarding the map with its tables takes the areas only: the default content, the
    // mode and the attributes stay, and no view is told (each clears its own). The next
    // step starts from the empty map, not from the areas discarded.
    void discardAreasKeepsTheDefaultAndTheMode()
    {
        MapDocument document;
        document.setMode(JSMode::TextArea);
        Map read = typedMap();
        read.imageAttributes = {{QStringLiteral("class"), QStringLiteral("wide"),
                                 QStringLiteral("class=\"wide\"")}};
        read.mapAttributes = {{QStringLiteral("id"), QStringLiteral("port"),
                               QStringLiteral("id=port")}};
        document.setAttributes(read);
        startAt(document, mapState({a(), b()}, QStringLiteral("Point at the picture")));
        Heard heard(document);

        document.discardAreas();
        // What a page's picture and map tags held goes with the map read from it.
        QVERIFY(document.map().imageAttributes.isEmpty());
        QVERIFY(document.map().mapAttributes.isEmpty());
        QVERIFY(heard.none());
        QVERIFY(document.areas().isEmpty());
        QCOMPARE(document.defaultContent(), QStringLiteral("Point at the picture"));
        QCOMPARE(document.chosenMode(), JSMode::TextArea);
        QCOMPARE(document.mode(), JSMode::TextArea);
        QCOMPARE(document.map().name, typedMap().name);
        QCOMPARE(document.map().pictureFileUrl, typedMap().pictureFileUrl);

        const MapState empty = mapState({}, QStringLiteral("Point at the picture"));
        QVERIFY(!document.commit(QStringLiteral("Nothing"), empty, -1, -1));
        document.startFreshHistory();
        const MapState drawn = mapState({c()}, QStringLiteral("Point at the picture"));
        QVERIFY(document.commit(QStringLiteral("Draw Polygon"), drawn, -1, -1));
        heard.clear();
        document.history().undo();
        QVERIFY(document.areas().isEmpty());
        QCOMPARE(heard.areas.size(), 1);
        QCOMPARE(heard.areas.at(0).before, drawn.areas);
    }

    // The fields give the document the picture, the attributes and the output options;
    // the areas, the mode and the default are the steps' and the Java Script Options',
    // whatever the map handed in holds. Only a real change is told.
    void setAttributesTakesTheAttributesAlone_data()
    {
        QTest::addColumn<MapChange>("change");
        QTest::addColumn<bool>("told");
        QTest::newRow("the same attributes") << MapChange([](Map &) {}) << false;
        QTest::newRow("other areas only")
                << MapChange([](Map &m) { m.areas = {c()}; }) << false;
        QTest::newRow("another mode only")
                << MapChange([](Map &m) { m.mode = JSMode::ToolTips; }) << false;
        QTest::newRow("another default content only")
                << MapChange([](Map &m) { m.defaultContent = QStringLiteral("other"); }) << false;
        QTest::newRow("another default area only")
                << MapChange([](Map &m) { m.defaultArea = b(); }) << false;
        QTest::newRow("the name")
                << MapChange([](Map &m) { m.name = QStringLiteral("Harbour"); }) << true;
        QTest::newRow("the alignment")
                << MapChange([](Map &m) { m.align = QStringLiteral("LEFT"); }) << true;
        QTest::newRow("scaling off")
                << MapChange([](Map &m) { m.scaleMap = false; }) << true;
        QTest::newRow("the picture's file URL, which no field shows")
                << MapChange([](Map &m) { m.pictureFileUrl = QStringLiteral("file:///x.gif"); })
                << true;
        QTest::newRow("an attribute of the picture kept from a page")
                << MapChange([](Map &m) {
                       m.imageAttributes = {{QStringLiteral("class"), QStringLiteral("wide"),
                                             QStringLiteral("class=\"wide\"")}};
                   })
                << true;
        QTest::newRow("a new name with other areas, mode and default")
                << MapChange([](Map &m) {
                       m.name = QStringLiteral("Harbour");
                       m.areas.clear();
                       m.mode = JSMode::StatusBar;
                       m.defaultContent.clear();
                   })
                << true;
    }
    void setAttributesTakesTheAttributesAlone()
    {
        QFETCH(MapChange, change);
        QFETCH(bool, told);
        MapDocument document;
        document.setMode(JSMode::SwitchImages);
        document.setAttributes(typedMap());
        startAt(document, mapState({a(), b()}, QStringLiteral("off.gif")));
        const Map start = document.map();
        Heard heard(document);

        Map from = start;
        change(from);
        document.setAttributes(from);

        Map expected = from;
        expected.areas = start.areas;
        expected.mode = start.mode;
        expected.defaultContent = start.defaultContent;
        expected.defaultArea = start.defaultArea;
        QCOMPARE(document.map(), expected);
        QCOMPARE(document.chosenMode(), JSMode::SwitchImages);
        QCOMPARE(heard.attributes, told ? 1 : 0);
        QVERIFY(heard.areas.isEmpty());
        QVERIFY(heard.modes.isEmpty());
        // The attributes are no step.
        QCOMPARE(document.history().count(), 0);
    }

    // Java Script Options tells the views of a new mode only: choosing the mode already
    // chosen changes nothing, but the first choice is one even of Disabled (the flags
    // were all False). A mode is no step: undo leaves it.
    void setModeTellsOnlyAChange_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QList<int>>("told");
        QTest::newRow("the first choice, disabled")
                << QList<int> {int(JSMode::Disabled)} << QList<int> {int(JSMode::Disabled)};
        QTest::newRow("the same mode twice")
                << QList<int> {int(JSMode::StatusBar), int(JSMode::StatusBar)}
                << QList<int> {int(JSMode::StatusBar)};
        QTest::newRow("away and back")
                << QList<int> {int(JSMode::StatusBar), int(JSMode::ToolTips), int(JSMode::StatusBar)}
                << QList<int> {int(JSMode::StatusBar), int(JSMode::ToolTips),
                               int(JSMode::StatusBar)};
    }
    void setModeTellsOnlyAChange()
    {
        QFETCH(QList<int>, choices);
        QFETCH(QList<int>, told);
        MapDocument document;
        startAt(document, mapState({a()}));
        QVERIFY(document.commit(QStringLiteral("Draw Circle"), mapState({a(), b()}), -1, -1));
        Heard heard(document);
        for (int mode : choices)
            document.setMode(JSMode(mode));
        QList<int> modes;
        for (JSMode mode : heard.modes)
            modes << int(mode);
        QCOMPARE(modes, told);
        QCOMPARE(int(document.map().mode), choices.constLast());
        QCOMPARE(heard.attributes, 0);
        QVERIFY(heard.areas.isEmpty());

        document.history().undo();
        QCOMPARE(int(document.mode()), choices.constLast());
        QCOMPARE(document.history().count(), 1);
    }

    // The figure tables of the shared state are the document's view: a map restored, a
    // step and its undo and redo all leave them holding exactly the document's areas, the
    // polygon's end marker on its last kept edge and no stale one behind.
    void figureTablesFollowTheDocument()
    {
        ImgMap map;
        MapDocument &document = map.document();
        document.restore(mapState({a(), c(), b()}), -1);
        const auto verifyAll = [&map] {
            QCOMPARE(map.figureCount(), qint16(4));
            QCOMPARE(map.polyLineCount(), qint16(2));
            const FigureRecord &rect = map.figures()[0];
            QCOMPARE(rect.FigType, FigureKind::Rectangle);
            QCOMPARE(QPoint(rect.X2, rect.Y2), QPoint(60, 40));
            QCOMPARE(rect.Link, QStringLiteral("a.htm"));
            QCOMPARE(map.figures()[2].FigType, FigureKind::Line);
            QCOMPARE(QPoint(map.figures()[2].X2, map.figures()[2].Y2), QPoint(160, 260));
            QVERIFY(map.polyLines()[0].Link.isEmpty());
            QCOMPARE(map.polyLines()[1].Link, QStringLiteral("c.htm"));
            QCOMPARE(map.figures()[3].FigType, FigureKind::Circle);
            QCOMPARE(map.figures()[3].Radius, qint16(30));
            QCOMPARE(map.figures()[3].Link, QStringLiteral("b.htm"));
        };
        verifyAll();
        document.startFreshHistory();

        QVERIFY(document.commit(QStringLiteral("Delete Area"), mapState({a(), b()}), 1, -1));
        QCOMPARE(map.figureCount(), qint16(2));
        QCOMPARE(map.polyLineCount(), qint16(0));
        QCOMPARE(map.figures()[1].FigType, FigureKind::Circle);
        QCOMPARE(map.figures()[1].Link, QStringLiteral("b.htm"));
        QVERIFY(map.polyLines()[1].Link.isEmpty());
        QVERIFY(map.figures()[2].Link.isEmpty());

        document.history().undo();
        verifyAll();
        document.history().redo();
        QCOMPARE(map.figureCount(), qint16(2));
        document.restore(MapState {}, -1);
        QCOMPARE(map.figureCount(), qint16(0));
        QVERIFY(map.figures()[0].Link.isEmpty());
        QVERIFY(map.figures()[1].Link.isEmpty());
    }

    // A map beyond the tables keeps its areas in the document; the tables hold the areas
    // that fit whole, never part of a polygon without its end marker.
    void figureTablesHoldOnlyWholeAreas()
    {
        ImgMap map;
        QList<MapArea> areas(ImgMap::TableSize - 1, a());
        areas << c();
        map.document().restore(mapState(areas), -1);
        QCOMPARE(map.document().areas().size(), qsizetype(ImgMap::TableSize));
        QCOMPARE(map.figureCount(), qint16(ImgMap::TableSize - 1));
        QCOMPARE(map.polyLineCount(), qint16(0));
    }
};

QTEST_GUILESS_MAIN(tst_MapDocument)
#include "tst_mapdocument.moc"
