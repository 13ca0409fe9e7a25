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

Q_DECLARE_METATYPE(Map)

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
        QTest::newRow("attributes of script frameworks, names without a value")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\" ismap><map name=\"m\"><area shape=\"rect\" "
                                  "coords=\"0,0,5,5\" href=\"a.html\" alt=\"A\" "
                                  "@click=\"open('a')\" :class=\"{on: a}\" x-on:focus=\"f()\" "
                                  "(keyup)=\"k()\" download></map>»‸")
                << true << true
                << QStringList {QStringLiteral("img: ismap=\"\""),
                                QStringLiteral("area 1: alt=\"A\" @click=\"open('a')\" "
                                               ":class=\"{on: a}\" x-on:focus=\"f()\" "
                                               "(keyup)=\"k()\" download=\"\"")}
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
        QTest::newRow("an attribute written twice, a name holding a quote")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\" class=\"a\" class=\"b\"><map name=\"m\">"
                                  "<area shape=\"rect\" coords=\"0,0,5,5\" href=\"a.html\" "
                                  "href=\"b.html\" alt=\"A\" a\"b=\"x\" =c=\"y\" data-x=\"\n<!-- End Image "
                                  "Map-->\" data-x=\"1\"></map>»‸")
                << true << true
                << QStringList {QStringLiteral("img: class=\"a\""),
                                QStringLiteral("area 1: alt=\"A\"")}
                << QStringList {QStringLiteral("Kelvra does not keep the attributes class, href, "
                                               "a\"b, =c, data-x; Insert writes the map without "
                                               "them.")};
        QTest::newRow("a value that would cut Kelvra's block; handlers of the default area")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"50\" height=\"50\" "
                                  "alt=\"\" data-note=\"one\n<!-- End Image Map-->\">"
                                  "<map name=\"m\" data-note=\"<!-- This Image Map was created by "
                                  "Kelvra -->\"><area shape=\"rect\" coords=\"0,0,5,5\" "
                                  "href=\"a.html\" onclick=\"go();\n  done()\" alt=\"x <!-- This "
                                  "Image Map was created by Kelvra --> y\">"
                                  "<area shape=\"default\" href=\"b.html\" onmouseover=\"window."
                                  "status='Elsewhere';return true\"></map>»‸")
                << true << true
                << QStringList {QStringLiteral("area 1: onclick=\"go();\n  done()\""),
                                QStringLiteral("default: href=\"b.html\" onmouseover=\"window."
                                               "status='Elsewhere';return true\"")}
                << QStringList {QStringLiteral("Kelvra does not keep the attributes data-note, "
                                               "alt; Insert writes the map without them.")};
        // An option of the picture written without a value is kept as written, in either
        // style: it is none of the options Kelvra writes.
        QTest::newRow("a picture's option without a value")
                << QStringLiteral("«<img src=\"logo.gif\" HSPACE usemap=\"#m\" width=\"60\" "
                                  "height=\"20\" alt=\"\"><map name=\"m\"><area shape=\"rect\" "
                                  "coords=\"0,0,5,5\" href=\"a.html\" alt=\"A\"></map>»‸")
                << true << true
                << QStringList {QStringLiteral("img: HSPACE=\"\""),
                                QStringLiteral("area 1: alt=\"A\"")}
                << QStringList();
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

        const QList<bool> styles
                = bothStyles ? QList<bool> {modern, !modern} : QList<bool> {modern};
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
            area.attributes.append(
                    {QStringLiteral("data-changed"), QStringLiteral("yes \"really\""), {}});
            const QString changedBlock = MapGenerator::generate(changed);
            const MapReadResult third
                    = MapReader::readAt(replaced(page.text, read, changedBlock), read.begin + 1);
            QVERIFY2(third.map, qPrintable(third.problem));
            const QList<MapArea> &areas = third.map->description.areas;
            QCOMPARE(areas.size(), changed.areas.size());
            for (qsizetype i = 0; i < areas.size(); ++i) {
                const MapArea expected = i == k ? changed.areas.at(i) : asWritten(map).areas.at(i);
                QCOMPARE(MapFixtures::describeArea(areas.at(i)),
                         MapFixtures::describeArea(expected));
            }
        }
    }

    // A map no picture's USEMAP names: read with the picture right beside it that names
    // none (Insert adds the USEMAP), else alone for a picture to be chosen; refused where
    // a picture elsewhere or beside it names another map.
    void unnamedMaps_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("needsPicture");
        QTest::addColumn<QStringList>("notes");
        const QString map = QStringLiteral("<map name=\"m\"><area shape=\"rect\" "
                                           "coords=\"0,0,5,5\" href=\"a.html\"></map>");
        const QString picture = QStringLiteral("<img src=\"p.gif\" width=\"9\" height=\"9\">");
        const auto caretIn = [](QString text, const QString &before) {
            return text.insert(text.indexOf(before), MapFixtures::CaretMark);
        };
        QTest::newRow("the picture before, caret in the map")
                << QStringLiteral("<p>x</p>\n«") + picture + QStringLiteral("\n")
                        + caretIn(map, QStringLiteral("<area")) + QStringLiteral("»\n<p>y</p>")
                << QString() << QStringLiteral("p.gif") << false << QStringList {PictureNote};
        QTest::newRow("the picture before, caret in the picture")
                << QStringLiteral("«") + caretIn(picture, QStringLiteral("width"))
                        + QStringLiteral("  ") + map + QStringLiteral("»")
                << QString() << QStringLiteral("p.gif") << false << QStringList {PictureNote};
        QTest::newRow("the picture after the map")
                << QStringLiteral("<p>x</p>«") + caretIn(map, QStringLiteral("</map>"))
                        + QStringLiteral("\r\n") + picture + QStringLiteral("»<p>y</p>")
                << QString() << QStringLiteral("p.gif") << false << QStringList {PictureNote};
        QTest::newRow("the picture before and after: the one before")
                << QStringLiteral("«<img src=\"before.gif\"> ")
                        + caretIn(map, QStringLiteral("href"))
                        + QStringLiteral("» <img src=\"after.gif\">")
                << QString() << QStringLiteral("before.gif") << false << QStringList {PictureNote};
        QTest::newRow("a picture after a map that takes the one before")
                << QStringLiteral("<img src=\"before.gif\"> ") + map + QStringLiteral(" ")
                        + caretIn(picture, QStringLiteral("width"))
                << QStringLiteral("There is no image map at the cursor.") << QString() << false
                << QStringList();
        QTest::newRow("alone") << QStringLiteral("<p>x</p>\n«")
                        + caretIn(map, QStringLiteral("<area")) + QStringLiteral("»\n<p>y</p>")
                               << QString() << QString() << true << QStringList();
        QTest::newRow("a comment between the picture and the map: alone")
                << picture + QStringLiteral("<!-- map -->«") + caretIn(map, QStringLiteral("href"))
                        + QStringLiteral("»")
                << QString() << QString() << true << QStringList();
        QTest::newRow("a picture elsewhere names it")
                << caretIn(map, QStringLiteral("href")) + QStringLiteral("<p>text</p>")
                        + QStringLiteral("<img src=\"p.gif\" usemap=\"#m\">")
                << QStringLiteral("The map \"m\" is not next to the picture that uses it; Kelvra "
                                  "reads a picture and its map only together.")
                << QString() << false << QStringList();
        QTest::newRow("a picture of another map beside it")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#other\">")
                        + caretIn(map, QStringLiteral("href"))
                << QStringLiteral("No picture in the document uses the map \"m\".") << QString()
                << false << QStringList();
        QTest::newRow("a picture beside a map that has its own")
                << QStringLiteral("<img src=\"a.gif\" usemap=\"#m\">") + map
                        + caretIn(picture, QStringLiteral("width"))
                << QStringLiteral("There is no image map at the cursor.") << QString() << false
                << QStringList();
        QTest::newRow("a map without its end tag")
                << picture + caretIn(map, QStringLiteral("href")).remove(QStringLiteral("</map>"))
                << QStringLiteral("The map \"m\" has no end tag </MAP>.") << QString() << false
                << QStringList();
    }
    void unnamedMaps()
    {
        QFETCH(QString, marked);
        QFETCH(QString, problem);
        QFETCH(QString, source);
        QFETCH(bool, needsPicture);
        QFETCH(QStringList, notes);
        const MapFixtures::MarkedPage page = markedPage(marked);
        const MapReadResult result = MapReader::readAt(page.text, page.caret);
        QCOMPARE(result.problem, problem);
        QCOMPARE(result.map.has_value(), problem.isEmpty());
        if (!result.map)
            return;
        const MapReading &read = *result.map;
        QCOMPARE(read.begin, page.begin);
        QCOMPARE(read.end, page.end);
        QCOMPARE(read.pictureSource, source);
        QCOMPARE(read.needsPicture, needsPicture);
        QCOMPARE(read.notes, notes);
        QCOMPARE(read.description.name, QStringLiteral("m"));
        QCOMPARE(read.description.areas.size(), 1);
        // Insert writes the picture with its USEMAP.
        Map map = read.description;
        if (needsPicture)
            map.pictureFileName = QStringLiteral("chosen.gif");
        map.fileNameOnly = true;
        const QString block = MapGenerator::generate(map);
        QVERIFY(block.contains(QStringLiteral("usemap=\"#m\"")));
        const MapReadResult again = MapReader::readAt(replaced(page.text, read, block), read.begin);
        QVERIFY2(again.map, qPrintable(again.problem));
        QCOMPARE(again.map->notes, QStringList());
        QVERIFY(!again.map->needsPicture);
    }

    // The style a foreign map is written back in: today's HTML where its picture's and
    // map's tags are in lower case or the page declares HTML5; Kelvra's blocks keep
    // theirs.
    void writtenStyle_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("modern");
        const QString lower = QStringLiteral("<img src=\"p.gif\" usemap=\"#m\"><map name=\"m\">"
                                             "</map>");
        const QString upper = QStringLiteral("<IMG SRC=\"p.gif\" USEMAP=\"#m\"><MAP NAME=\"m\">"
                                             "</MAP>");
        QTest::newRow("lower case") << lower << true;
        QTest::newRow("upper case") << upper << false;
        QTest::newRow("the picture in upper case")
                << QStringLiteral("<IMG SRC=\"p.gif\" USEMAP=\"#m\"><map name=\"m\"></map>")
                << false;
        QTest::newRow("the map in upper case")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#m\"><MAP name=\"m\"></MAP>")
                << false;
        QTest::newRow("upper case in an HTML5 page")
                << QStringLiteral("<!DOCTYPE html>\n<HTML><BODY>") + upper << true;
        QTest::newRow("a doctype in lower case, after a byte order mark and white space")
                << QStringLiteral("\ufeff\n  <!doctype html >") + upper << true;
        QTest::newRow("the legacy doctype of HTML5")
                << QStringLiteral("<!DOCTYPE html SYSTEM \"about:legacy-compat\">") + upper << true;
        QTest::newRow("an HTML 4 doctype")
                << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">") + upper
                << false;
        QTest::newRow("a doctype that does not begin the page")
                << QStringLiteral("<p>x</p><!DOCTYPE html>") + upper << false;
        QTest::newRow("a map alone in lower case")
                << QStringLiteral("<map name=\"m\"></map>") << true;
        QTest::newRow("a map alone in upper case")
                << QStringLiteral("<MAP NAME=\"m\"></MAP>") << false;
        Map classic = MapFixtures::logoMap(JSMode::StatusBar, true);
        QTest::newRow("Kelvra's classic block in an HTML5 page")
                << QStringLiteral("<!DOCTYPE html>\n") + MapGenerator::generate(classic) << false;
        classic.modernHtml = true;
        QTest::newRow("Kelvra's modern block in an old page")
                << QStringLiteral("<HTML>\n") + MapGenerator::generate(classic) << true;
    }
    void writtenStyle()
    {
        QFETCH(QString, page);
        QFETCH(bool, modern);
        const MapReadResult result = MapReader::readAt(
                page, page.lastIndexOf(QStringLiteral("<map"), -1, Qt::CaseInsensitive) + 1);
        QVERIFY2(result.map, qPrintable(result.problem));
        QCOMPARE(result.map->description.modernHtml, modern);
    }

    // The indentation of the line the map begins on, and a block put back with it: every
    // line but the first indented, but for empty lines and lines inside a value or a text
    // area's text; read again, it is the same block with the same indentation.
    void indentation_data()
    {
        QTest::addColumn<Map>("map");
        for (const JSMode mode : {JSMode::Disabled, JSMode::StatusBar, JSMode::SwitchImages,
                                  JSMode::TextArea, JSMode::ToolTips}) {
            for (const bool modern : {false, true}) {
                Map map = MapFixtures::logoMap(mode, true);
                map.pictureWidth.clear();
                map.pictureHeight.clear();
                map.pictureFileUrl.clear();
                map.modernHtml = modern;
                map.defaultContent = mode == JSMode::SwitchImages
                        ? QStringLiteral("off.gif")
                        : QStringLiteral("Two\nlines <b>here</b>");
                if (mode != JSMode::SwitchImages && mode != JSMode::TextArea)
                    map.defaultContent.clear();
                MapArea area = MapFixtures::area(Shape::Rectangle, QStringLiteral("1, 2, 30, 40"),
                                                 QStringLiteral("a.html"), QString(),
                                                 mode == JSMode::SwitchImages
                                                         ? QStringLiteral("on.gif")
                                                         : QStringLiteral("Say \"hi\""));
                if (mode == JSMode::Disabled)
                    area.message.clear();
                area.alt = QStringLiteral("First\nsecond line");
                // Today's status-bar messages and tool tips are the titles.
                if (!modern || (mode != JSMode::StatusBar && mode != JSMode::ToolTips))
                    area.title = QStringLiteral("A\r\n  tip");
                area.attributes = {
                        {QStringLiteral("class"), QStringLiteral("x"), QStringLiteral("class=x")},
                        {QStringLiteral("onclick"), QStringLiteral("a();\n  b()"),
                         QStringLiteral("onclick=\"a();\n  b()\"")}};
                map.areas = {area,
                             MapFixtures::area(Shape::Circle, QStringLiteral("50, 50, 9"),
                                               QStringLiteral("b.html"))};
                map.defaultArea = MapArea();
                map.defaultArea->link = QStringLiteral("rest.html");
                QTest::newRow(
                        qPrintable(QStringLiteral("mode %1%2")
                                           .arg(int(mode))
                                           .arg(modern ? QStringLiteral(", modern") : QString())))
                        << map;
            }
        }
    }
    void indentation()
    {
        QFETCH(Map, map);
        const QString indent = QStringLiteral("  \t  ");
        const QString block = MapGenerator::generate(map);
        const QString indented = MapGenerator::indentLines(block, indent);
        QVERIFY(indented.contains(QStringLiteral("\r\n") + indent + QStringLiteral("<")));
        QVERIFY(!indented.contains(QStringLiteral("\r\n") + indent + QStringLiteral("\r\n")));
        // A kept value's line breaks are as written; an alt text's and a title's are
        // "&#10;".
        QVERIFY(indented.contains(QStringLiteral("onclick=\"a();\n  b()\"")));
        QVERIFY(indented.contains(QStringLiteral("=\"First&#10;second line\"")));
        if (map.mode == JSMode::TextArea)
            QVERIFY(indented.contains(QStringLiteral("Two\nlines <b>here</b></")));
        const QString before = QStringLiteral("<body>\r\n<div>\r\n") + indent;
        const QString text = before + indented + QStringLiteral("\r\n</div>\r\n</body>");
        for (const qsizetype caret : {before.size(), before.size() + indented.size() - 1}) {
            const MapReadResult read = MapReader::readAt(text, caret);
            QVERIFY2(read.map, qPrintable(read.problem));
            QVERIFY(read.map->kelvraBlock);
            QCOMPARE(read.map->begin, before.size());
            QCOMPARE(read.map->end, before.size() + indented.size());
            QCOMPARE(read.map->indent, indent);
            QCOMPARE(read.map->notes, QStringList());
            QCOMPARE(describeMap(read.map->description), describeMap(asWritten(map)));
            QCOMPARE(MapGenerator::indentLines(MapGenerator::generate(read.map->description),
                                               read.map->indent),
                     indented);
        }
    }

    // The indentation is the line's leading white space, up to the map.
    void indentationOfTheLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("indent");
        QTest::newRow("at the start") << QString() << QString();
        QTest::newRow("spaces and a tab")
                << QStringLiteral("<p>\r\n  \t ") << QStringLiteral("  \t ");
        QTest::newRow("after text on its line")
                << QStringLiteral("\n    <p>See ") << QStringLiteral("    ");
        QTest::newRow("after a lone CR") << QStringLiteral("x\r\t") << QStringLiteral("\t");
    }
    void indentationOfTheLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, indent);
        const QString text = before + QStringLiteral("<img src=p.gif usemap=#m><map name=m></map>");
        const MapReadResult read = MapReader::readAt(text, before.size());
        QVERIFY2(read.map, qPrintable(read.problem));
        QCOMPARE(read.map->indent, indent);
    }
};

QTEST_APPLESS_MAIN(tst_ForeignMaps)
#include "tst_foreignmaps.moc"
