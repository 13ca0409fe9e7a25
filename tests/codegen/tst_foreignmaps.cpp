#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "support/mapfixtures.h"

#include <QTest>

// Maps other editors and hand writers make, read with Edit Image Map and written back by
// Insert: every property of every area, the default area and the picture's and the map's
// attributes come back, the map keeps its style, and the notes name only what cannot come
// back. Maps no picture names are read with the picture beside them or alone; the block
// goes back with the indentation the map had.
namespace {

using MapFixtures::describeMap;
using MapFixtures::mapProperties;
using MapFixtures::markedPage;

// What a Kelvra block gives back of the map it was written from: a classic block writes
// BORDER=0 for an empty border, and a status-bar map without messages as a plain one.
Map asWritten(Map map)
{
    if (map.modernHtml)
        return map;
    if (map.border.isEmpty())
        map.border = QStringLiteral("0");
    const bool messages = std::any_of(map.areas.begin(), map.areas.end(),
                                      [](const MapArea &area) { return !area.message.isEmpty(); });
    if (map.mode == JSMode::StatusBar && !messages)
        map.mode = JSMode::Disabled;
    return map;
}

// The text with the reading's range replaced by the block.
QString replaced(const QString &text, const MapReading &reading, const QString &block)
{
    return text.left(reading.begin) + block + text.mid(reading.end);
}

const QString PictureNote = QStringLiteral("The picture had no usemap; Insert adds it.");

} // namespace

class tst_ForeignMaps : public QObject
{
    Q_OBJECT

private slots:
    // Each page read, checked for what it keeps, then written back in its own style (and
    // in the other one where both hold every property) and read again: the same map. With
    // one area changed, only that area reads back changed.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("modern"); // the style the map is written back in
        QTest::addColumn<bool>("bothStyles");
        QTest::addColumn<QStringList>("properties");
        QTest::addColumn<QStringList>("notes");

        QTest::newRow("lower case, alt texts and a title")
                << QStringLiteral(
                           "<p>Top</p>\n«<img src=\"images/nav.gif\" width=\"400\" height=\"60\" "
                           "usemap=\"#nav\" alt=\"Navigation\">\n<map name=\"nav\">\n"
                           "  <area shape=\"rect\" coords=\"0,0,100,60\" href=\"index.html\" "
                           "alt=\"Home\" title=\"Back to the start\">‸\n"
                           "  <area shape=\"circle\" coords=\"150,30,25\" href=\"contact.html\" "
                           "target=\"_blank\" alt=\"Contact\">\n</map>»\n<p>Bottom</p>")
                << true << true
                << QStringList {QStringLiteral("area 1: alt=\"Home\" title=\"Back to the start\""),
                                QStringLiteral("area 2: alt=\"Contact\"")}
                << QStringList();
        QTest::newRow("upper case, bare values")
                << QStringLiteral("«<IMG SRC=plan.png USEMAP=#Plan WIDTH=99 HEIGHT=50 BORDER=1 "
                                  "HSPACE=3 ALT=\"Floor plan\"><MAP NAME=Plan><AREA SHAPE=RECT "
                                  "COORDS=1,2,30,40 HREF=a.html ALT=\"Room A\" TITLE=\"Room A, "
                                  "first floor\"><AREA SHAPE=POLY COORDS=0,0,10,0,5,8 HREF=b.html "
                                  "TARGET=_top></MAP>»‸<P>")
                << false << true
                << QStringList {QStringLiteral(
                           "area 1: alt=\"Room A\" title=\"Room A, first floor\"")}
                << QStringList();
        QTest::newRow("single quotes, references, quotes, & and < in values, non-ASCII")
                << QStringLiteral("«<img src='a.gif' usemap='#m' width='10' height='10' "
                                  "alt='It&#39;s \"here\"'>\n<map name='m'><area shape='rect' "
                                  "coords='0,0,5,5' href='x.html?a=1&amp;b=2' alt='Say \"hi\" "
                                  "&amp; go' title='Ann&apos;s <b>room</b> \u00e9 \u6d77'>"
                                  "<area shape='circle' coords='9,9,3' href='y.html' "
                                  "data-note='a \"b\" &lt;c&gt;'></map>»‸")
                << true << true
                << QStringList {QStringLiteral("area 1: alt=\"Say \"hi\" & go\" title=\"Ann's "
                                               "<b>room</b> \u00e9 \u6d77\""),
                                QStringLiteral("area 2: data-note=\"a \"b\" <c>\"")}
                << QStringList();
        QTest::newRow("bare values in lower case")
                << QStringLiteral("«<img src=a.gif usemap=#m width=10 height=10 alt=pic>"
                                  "<map name=m><area shape=rect coords=0,0,5,5 href=a.html alt=A "
                                  "title=T class=hot data-n=1><area shape=rect coords=5,5,9,9 "
                                  "href=b.html></map>»‸")
                << true << true
                << QStringList {QStringLiteral(
                           "area 1: alt=\"A\" title=\"T\" class=\"hot\" data-n=\"1\"")}
                << QStringList();
        QTest::newRow("areas without a link")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\"><map name=\"m\">\n<area shape=\"rect\" "
                                  "coords=\"0,0,5,5\" nohref alt=\"Nothing here\">\n"
                                  "<area shape=\"circle\" coords=\"9,9,3\" title=\"Just a tip\">\n"
                                  "<area shape=\"rect\" coords=\"20,20,30,30\" href=\"a.html\" "
                                  "nohref>\n</map>»‸")
                << true << true
                << QStringList {QStringLiteral("area 1: alt=\"Nothing here\" nohref"),
                                QStringLiteral("area 2: title=\"Just a tip\" nohref"),
                                QStringLiteral("area 3: nohref=\"\"")}
                << QStringList();
        QTest::newRow("a default area with every property")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\"><map name=\"m\">\n<area shape=\"default\" "
                                  "href=\"rest.html\" target=\"_top\" alt=\"Elsewhere\" "
                                  "title=\"The rest\" class=\"bg\">\n<area shape=\"rect\" "
                                  "coords=\"0,0,5,5\" href=\"a.html\">\n<area shape=\"rect\" "
                                  "coords=\"5,5,9,9\" href=\"b.html\">\n</map>»‸")
                << true << true
                << QStringList {QStringLiteral("default: href=\"rest.html\" target=\"_top\" "
                                               "alt=\"Elsewhere\" title=\"The rest\" class=\"bg\"")}
                << QStringList();
        QTest::newRow("a default area without a link, a second one left out")
                << QStringLiteral("«<IMG SRC=\"p.gif\" USEMAP=\"#m\" WIDTH=50 HEIGHT=50>"
                                  "<MAP NAME=\"m\"><AREA SHAPE=DEFAULT NOHREF TITLE=\"Nowhere\">"
                                  "<AREA SHAPE=RECT COORDS=\"0,0,5,5\" HREF=\"a.html\">"
                                  "<AREA SHAPE=DEFAULT HREF=\"other.html\"></MAP>»‸")
                << false << true
                << QStringList {QStringLiteral("default: title=\"Nowhere\" nohref")}
                << QStringList {QStringLiteral(
                           "Area 3 is a second default area; Kelvra leaves it out.")};
        QTest::newRow("handlers of the page's own")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\"><map name=\"m\">\n<area shape=\"rect\" "
                                  "coords=\"0,0,5,5\" href=\"a.html\" onclick=\"track('a'); "
                                  "return true\" onmouseover=\"highlight(this)\" "
                                  "onmouseout=\"highlight()\">\n<area shape=\"rect\" "
                                  "coords=\"5,5,9,9\" href=\"b.html\" onmouseover=\"window.status="
                                  "'';return true\">\n</map>»‸")
                << true << true
                << QStringList {QStringLiteral("area 1: onclick=\"track('a'); return true\" "
                                               "onmouseover=\"highlight(this)\" "
                                               "onmouseout=\"highlight()\""),
                                QStringLiteral(
                                        "area 2: onmouseover=\"window.status='';return true\"")}
                << QStringList();
        QTest::newRow("class, id and data-* on every tag, a style of the picture's own")
                << QStringLiteral("«<img class=\"map\" id=\"pic\" src=\"p.gif\" usemap=\"#nav\" "
                                  "width=\"50\" height=\"50\" alt=\"\" loading=\"lazy\" "
                                  "decoding=\"async\" srcset=\"p2.gif 2x\" sizes=\"50px\" "
                                  "style=\"display:block\" data-zoom=\"2\">\n"
                                  "<map name=\"nav\" id=\"nav\" class=\"site\">\n"
                                  "<area shape=\"rect\" coords=\"0,0,5,5\" href=\"a.html\" "
                                  "id=\"a1\" class=\"hot\" data-track=\"one\">\n</map>»‸")
                << true << true
                << QStringList {QStringLiteral(
                                        "img: class=\"map\" id=\"pic\" loading=\"lazy\" "
                                        "decoding=\"async\" srcset=\"p2.gif 2x\" sizes=\"50px\" "
                                        "style=\"display:block\" data-zoom=\"2\""),
                                QStringLiteral("map: id=\"nav\" class=\"site\""),
                                QStringLiteral(
                                        "area 1: id=\"a1\" class=\"hot\" data-track=\"one\"")}
                << QStringList();
        QTest::newRow("a picture's border beside a style of its own")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\" border=\"0\" style=\"display:block\">"
                                  "<map name=\"m\"><area shape=\"rect\" coords=\"0,0,5,5\" "
                                  "href=\"a.html\"></map>»‸")
                << true << true << QStringList {QStringLiteral("img: style=\"display:block\"")}
                << QStringList();
        QTest::newRow("as another image map editor saves it: no usemap")
                << QStringLiteral("<p>Harbour</p>\n«<img src=\"harbour.png\" width=\"240\" "
                                  "height=\"160\" border=\"0\" alt=\"The harbour\">\n"
                                  "<map name=\"port\">\n<area shape=\"rect\" "
                                  "coords=\"20,20,100,70\" href=\"pier.html\" alt=\"Pier\" "
                                  "title=\"The pier\">\n<area shape=\"circle\" "
                                  "coords=\"170,50,30\" href=\"sun.html\" alt=\"Sun\" "
                                  "title=\"The sun\">\n</map>»‸\n<p>End</p>")
                << true << true
                << QStringList {QStringLiteral("area 1: alt=\"Pier\" title=\"The pier\""),
                                QStringLiteral("area 2: alt=\"Sun\" title=\"The sun\"")}
                << QStringList {PictureNote};
        QTest::newRow("as GIMP's image map plug-in writes it")
                << QStringLiteral(
                           "«<img src=\"harbour.png\" width=\"240\" height=\"160\" border=\"0\" "
                           "usemap=\"#map\" />\n\n<map name=\"map\">\n"
                           "<!-- #$-:Image map file created by GIMP Image Map plug-in -->\n"
                           "<!-- #$-:Please do not edit lines starting with \"#$\" -->\n"
                           "<!-- #$VERSION:2.3 -->\n"
                           "<area shape=\"rect\" coords=\"20,20,100,70\" alt=\"Pier\" "
                           "title=\"The pier\" href=\"pier.html\" />\n"
                           "<area shape=\"circle\" coords=\"170,50,30\" alt=\"Sun\" "
                           "href=\"sun.html\" target=\"_blank\" />\n"
                           "<area shape=\"poly\" coords=\"30,100,110,100,70,150\" alt=\"Beach\" "
                           "nohref=\"nohref\" />\n"
                           "<area shape=\"default\" href=\"harbour.html\" />\n</map>»‸\n")
                << true << true
                << QStringList {QStringLiteral("area 1: alt=\"Pier\" title=\"The pier\""),
                                QStringLiteral("area 2: alt=\"Sun\""),
                                QStringLiteral("area 3: alt=\"Beach\" nohref"),
                                QStringLiteral("default: href=\"harbour.html\"")}
                << QStringList();
        const QString twoMaps = QStringLiteral(
                "<p>One</p>\n%1<img src=\"a.gif\" usemap=\"#a\" width=\"9\" height=\"9\" "
                "alt=\"A\">\n<map name=\"a\"><area shape=\"rect\" coords=\"0,0,5,5\" "
                "href=\"a.html\" title=\"First\"></map>%2\n<p>Two</p>\n%3<img src=\"b.gif\" "
                "usemap=\"#b\" width=\"9\" height=\"9\" alt=\"B\">\n<map name=\"b\"><area "
                "shape=\"circle\" coords=\"4,4,4\" href=\"b.html\" class=\"second\"></map>%4\n");
        QTest::newRow("two maps on one page, the first")
                << twoMaps.arg(QStringLiteral("«"), QStringLiteral("‸»"), QString(), QString())
                << true << true << QStringList {QStringLiteral("area 1: title=\"First\"")}
                << QStringList();
        QTest::newRow("two maps on one page, the second")
                << twoMaps.arg(QString(), QString(), QStringLiteral("«‸"), QStringLiteral("»"))
                << true << true << QStringList {QStringLiteral("area 1: class=\"second\"")}
                << QStringList();
        // The status-bar handlers are the mode's: the message comes back in either style;
        // today's HTML shows it as the title, so a title alone is a message there.
        QTest::newRow("status-bar messages of another page")
                << QStringLiteral("«<img src=\"m.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\"><map name=\"m\">\n<area shape=\"rect\" "
                                  "coords=\"0,0,9,9\" href=\"a.html\" onmouseover=\"window.status="
                                  "'Go home'; return true\" onmouseout=\"window.status=''; "
                                  "return true\" alt=\"Go home\">\n<area shape=\"rect\" "
                                  "coords=\"9,9,19,19\" href=\"b.html\" alt=\"Shop\" "
                                  "title=\"The shop\">\n</map>»‸")
                << true << true << QStringList {QStringLiteral("area 2: alt=\"Shop\"")}
                << QStringList();
        // What the mode writes itself cannot stand beside it: the classic status-bar
        // handlers, and today's title of a message.
        QTest::newRow("a handler beside the status-bar message of a classic map")
                << QStringLiteral("«<IMG SRC=\"m.gif\" USEMAP=\"#m\" WIDTH=50 HEIGHT=50>"
                                  "<MAP NAME=\"m\"><AREA SHAPE=RECT COORDS=\"0,0,9,9\" "
                                  "HREF=\"a.html\" onMouseOver=\"window.status='Go home';return "
                                  "true\" onMouseOut=\"reset()\" onClick=\"go()\" "
                                  "TITLE=\"Home\"></MAP>»‸")
                << false << false
                << QStringList {QStringLiteral("area 1: title=\"Home\" onClick=\"go()\"")}
                << QStringList {QStringLiteral("Kelvra does not keep the attributes onmouseout; "
                                               "Insert writes the map without them.")};
        QTest::newRow("a title beside the status-bar message in today's HTML")
                << QStringLiteral("«<img src=\"m.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\"><map name=\"m\"><area shape=\"rect\" "
                                  "coords=\"0,0,9,9\" href=\"a.html\" onmouseover=\"window.status="
                                  "'Go home';return true\" onmouseout=\"reset()\" title=\"Home\">"
                                  "</map>»‸")
                << true << false << QStringList {QStringLiteral("area 1: onmouseout=\"reset()\"")}
                << QStringList {QStringLiteral("Kelvra does not keep the attributes title; "
                                               "Insert writes the map without them.")};
        QTest::newRow("an attribute written twice")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\" class=\"a\" class=\"b\"><map name=\"m\">"
                                  "<area shape=\"rect\" coords=\"0,0,5,5\" href=\"a.html\" "
                                  "href=\"b.html\" alt=\"A\"></map>»‸")
                << true << true
                << QStringList {QStringLiteral("img: class=\"a\""),
                                QStringLiteral("area 1: alt=\"A\"")}
                << QStringList {QStringLiteral("Kelvra does not keep the attributes class, href; "
                                               "Insert writes the map without them.")};
        QTest::newRow("upper case in an HTML5 page")
                << QStringLiteral("<!DOCTYPE html>\n<html><body>\n«<IMG SRC=\"p.gif\" "
                                  "USEMAP=\"#m\" WIDTH=10 HEIGHT=10 ALT=\"\"><MAP NAME=\"m\">"
                                  "<AREA SHAPE=RECT COORDS=\"0,0,5,5\" HREF=\"a.html\" "
                                  "ALT=\"A\"></MAP>»‸\n</body></html>")
                << true << true << QStringList {QStringLiteral("area 1: alt=\"A\"")}
                << QStringList();
    }
    void roundTrips()
    {
        QFETCH(QString, marked);
        QFETCH(bool, modern);
        QFETCH(bool, bothStyles);
        QFETCH(QStringList, properties);
        QFETCH(QStringList, notes);
        const MapFixtures::MarkedPage page = markedPage(marked);
        const MapReadResult first = MapReader::readAt(page.text, page.caret);
        QVERIFY2(first.map, qPrintable(first.problem));
        const MapReading &read = *first.map;
        QCOMPARE(read.begin, page.begin);
        QCOMPARE(read.end, page.end);
        QVERIFY(!read.kelvraBlock);
        QCOMPARE(read.description.modernHtml, modern);
        QCOMPARE(mapProperties(read.description), properties);
        QCOMPARE(read.notes, notes);

        const QList<bool> styles = bothStyles ? QList<bool> {modern, !modern} : QList<bool> {modern};
        for (const bool style : styles) {
            Map map = read.description;
            map.modernHtml = style;
            const QString block = MapGenerator::generate(map);
            const QString text = replaced(page.text, read, block);
            const MapReadResult again = MapReader::readAt(text, read.begin + 1);
            QVERIFY2(again.map, qPrintable(again.problem));
            QVERIFY(again.map->kelvraBlock);
            QCOMPARE(again.map->begin, read.begin);
            QCOMPARE(again.map->end, read.begin + block.size());
            QCOMPARE(again.map->notes, QStringList());
            QCOMPARE(again.map->pictureSource, read.pictureSource);
            QCOMPARE(describeMap(again.map->description), describeMap(asWritten(map)));
            QCOMPARE(MapGenerator::generate(again.map->description), block);

            // One area changed: its link, alt text and a new attribute; the others read back as
            // they were.
            Map changed = asWritten(map);
            const qsizetype k = changed.areas.size() > 1 ? 1 : 0;
            MapArea &area = changed.areas[k];
            area.noHref = false;
            area.link = QStringLiteral("changed.html?x=\"1\"");
            area.alt = QStringLiteral("Changed & <new>");
            area.attributes.append({QStringLiteral("data-changed"), QStringLiteral("yes \"really\""), {}});
            const QString changedBlock = MapGenerator::generate(changed);
            const MapReadResult third = MapReader::readAt(replaced(page.text, read, changedBlock),
                                                          read.begin + 1);
            QVERIFY2(third.map, qPrintable(third.problem));
            const QList<MapArea> &areas = third.map->description.areas;
            QCOMPARE(areas.size(), changed.areas.size());
            for (qsizetype i = 0; i < areas.size(); ++i) {
                const MapArea expected = i == k ? changed.areas.at(i) : asWritten(map).areas.at(i);
                QCOMPARE(describeMap(Map {.areas = {areas.at(i)}}),
                         describeMap(Map {.areas = {expected}}));
            }
        }
    }
};

QTEST_APPLESS_MAIN(tst_ForeignMaps)
#include "tst_foreignmaps.moc"
