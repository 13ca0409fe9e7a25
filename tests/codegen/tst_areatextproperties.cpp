#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "model/areajson.h"
#include "model/areatextproperty.h"
#include "support/mapfixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Each text of an area's list (model/areatextproperty.h) on its way through Kelvra: written
// by Insert under its attribute, for a listed area and for the default area, in the classic
// and the modern output, and read back by the map reader into the same member and nowhere
// else; onto the clipboard under its key and back. A text added to the list is checked
// here with no new row.
namespace {

using MapFixtures::area;

// A text that needs its place's escapes: a quote, and a line break kept as "&#10;".
const QString Typed = QStringLiteral("Say \"hi\"\nthere");
const QString Written = QStringLiteral("=\"Say &quot;hi&quot;&#10;there\"");

Map mapWith(const AreaTextProperty &text, bool defaultArea, JSMode mode, bool modern)
{
    Map map = MapFixtures::logoMap(mode, true);
    map.modernHtml = modern;
    map.areas << area(Shape::Rectangle, QStringLiteral("10, 10, 60, 50"),
                      QStringLiteral("page.html"));
    MapArea &carrier = defaultArea ? map.defaultArea.emplace() : map.areas.first();
    if (defaultArea)
        carrier.link = QStringLiteral("rest.html");
    carrier.*text.member = Typed;
    return map;
}

} // namespace

class tst_AreaTextProperties : public QObject
{
    Q_OBJECT

private slots:
    void writtenAndReadBack_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<bool>("defaultArea");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("modern");
        for (std::size_t i = 0; i < AreaTextCount; ++i) {
            const QByteArray name = AreaTextProperties[i].name.toLatin1();
            // A standard map, and a mode with a script whose messages are none of the texts.
            for (const JSMode mode : {JSMode::Disabled, JSMode::SwitchImages}) {
                for (const bool defaultArea : {false, true}) {
                    for (const bool modern : {false, true})
                        QTest::addRow("%s of %s, %s, %s", name.constData(),
                                      defaultArea ? "the default area" : "an area",
                                      mode == JSMode::Disabled ? "disabled" : "switching images",
                                      modern ? "modern" : "classic")
                                << int(i) << defaultArea << int(mode) << modern;
                }
            }
        }
    }
    void writtenAndReadBack()
    {
        QFETCH(int, text);
        QFETCH(bool, defaultArea);
        QFETCH(int, mode);
        QFETCH(bool, modern);
        const AreaTextProperty &property = AreaTextProperties[text];
        const Map map = mapWith(property, defaultArea, JSMode(mode), modern);
        const QString block = MapGenerator::generate(map);

        // Once, under its name, in the line of the area that has it.
        const QString attribute = u' '
                + (modern ? property.name : property.classicName).toString() + Written;
        QCOMPARE(block.count(attribute), 1);
        const qsizetype line = block.lastIndexOf(u'\n', block.indexOf(attribute));
        const QString shape = modern ? QStringLiteral("<area shape=\"%1\"")
                                     : QStringLiteral("<AREA SHAPE=%1");
        const QString kind = defaultArea ? QStringLiteral("default") : QStringLiteral("rect");
        QVERIFY2(QStringView(block).sliced(line + 1).startsWith(
                         shape.arg(modern ? kind : kind.toUpper())),
                 qPrintable(block));

        const MapReadResult read = MapReader::readAt(block, 0);
        QVERIFY2(read.map, qPrintable(read.problem));
        QCOMPARE(read.map->notes, QStringList());
        const Map &back = read.map->description;
        QCOMPARE(back.areas, map.areas);
        QCOMPARE(back.defaultArea, map.defaultArea);
    }

    // The clipboard's own type holds each text under its key, and gives it back.
    void clipboardKeepsEveryText_data()
    {
        QTest::addColumn<int>("text");
        for (std::size_t i = 0; i < AreaTextCount; ++i)
            QTest::newRow(AreaTextProperties[i].key.toLatin1().constData()) << int(i);
    }
    void clipboardKeepsEveryText()
    {
        QFETCH(int, text);
        const AreaTextProperty &property = AreaTextProperties[text];
        const QList<MapArea> areas = mapWith(property, false, JSMode::Disabled, false).areas;
        const QByteArray json = AreaJson::write(areas);
        const QJsonObject written = QJsonDocument::fromJson(json)
                                            .object()
                                            .value(QStringLiteral("areas"))
                                            .toArray()
                                            .at(0)
                                            .toObject();
        QCOMPARE(written.value(property.key).toString(), Typed);
        QCOMPARE(AreaJson::read(json), std::optional(areas));
    }
};

QTEST_APPLESS_MAIN(tst_AreaTextProperties)
#include "tst_areatextproperties.moc"
