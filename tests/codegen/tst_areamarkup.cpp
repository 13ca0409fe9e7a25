/*
 * Generates the HTML block of small image maps and looks for expected lines in it. A row of
 * lines_data() holds a Map with the lines wanted in the classic and in the modern output; lines()
 * generates both blocks from that one map and searches them. The rows share one local map, which
 * is either made anew by oneArea() or changed further from the row before, and a row stores a copy
 * of its state at that moment. The order of the statements therefore matters: moving or removing a
 * row can change what the next one tests.
 */
#include "codegen/mapgenerator.h"
#include "support/mapfixtures.h"

#include <QTest>

// What Insert writes of an area's alt text, title and no link, of the default area and of
// the attributes a map keeps, in the classic output (upper case, ALT= and TITLE= only
// where there are some) and in the modern one (an alt on every area), each text quoted as
// every value is, the new texts' line breaks as "&#10;" so the block keeps its lines;
// what the mode writes itself comes first, and a kept attribute of the same name gives
// way.
namespace {

using MapFixtures::area;

// The generated block ends its lines with this pair, and the search in lines() relies on it to
// find where a line starts and ends.
const QString CrLf = QStringLiteral("\r\n");

// The picture logo.gif, 300 x 200, by its file name, with one rectangle linked to
// page.html.
Map oneArea(JSMode mode = JSMode::Disabled)
{
    Map map = MapFixtures::logoMap(mode, true);
    map.areas << area(Shape::Rectangle, QStringLiteral("10, 10, 60, 50"),
                      QStringLiteral("page.html"));
    return map;
}

// Without the written argument the attribute has no source text, and the output has to be built
// from name and value. A null value beside a written text stands for a bare attribute such as
// download.
KeptAttribute kept(const char *name, const QString &value, const QString &written = QString())
{
    return {QString::fromLatin1(name), value, written};
}

// Sets no shape and no points: it is the place in Map::defaultArea, apart from the list of areas,
// that makes the output say SHAPE=DEFAULT.
MapArea defaultArea(const QString &link, bool noHref = false)
{
    MapArea area;
    area.link = link;
    area.noHref = noHref;
    return area;
}

} // namespace

// Lets a Map be a column of the test table and be fetched from it. The macro has to stand outside
// any namespace and before the first use of the type in addColumn().
Q_DECLARE_METATYPE(Map)

class tst_AreaMarkup : public QObject
{
    Q_OBJECT

private slots:
    // Each map written in both outputs: the lines that must stand in each block, whole.
    void lines_data()
    {
        QTest::addColumn<Map>("map");
        QTest::addColumn<QStringList>("classic");
        QTest::addColumn<QStringList>("modern");
        // Both prefixes end in a space, ready for the first attribute a row adds. The classic
        // output keeps the spaces between the coordinates and leaves RECT unquoted; the modern one
        // drops the spaces and quotes the shape.
        const QString classicArea = QStringLiteral("<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" ");
        const QString modernArea = QStringLiteral("<area shape=\"rect\" coords=\"10,10,60,50\" ");

        // The area has no alt text, so the modern output falls back on the link, while the classic
        // one writes no ALT at all.
        QTest::newRow("no new property")
                << oneArea() << QStringList {classicArea + QStringLiteral("HREF=\"page.html\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"page.html\">")};
        Map map = oneArea();
        map.areas[0].alt = QStringLiteral("Our page");
        QTest::newRow("an alt text")
                << map
                << QStringList {classicArea
                                + QStringLiteral("HREF=\"page.html\" ALT=\"Our page\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"Our page\">")};
        // With scripting disabled a title does not stand in for the alt text: the modern alt is
        // still the link. Compare the row with a title alone in a status-bar map, where it does.
        map = oneArea();
        map.areas[0].title = QStringLiteral("A tip");
        map.areas[0].target = QStringLiteral("_blank");
        QTest::newRow("a title and a target")
                << map
                << QStringList {classicArea
                                + QStringLiteral(
                                        "HREF=\"page.html\" TARGET=\"_blank\" TITLE=\"A tip\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" target=\"_blank\" "
                                                 "alt=\"page.html\" title=\"A tip\">")};
        // With the link cleared there is nothing for the modern alt to fall back on, so it is
        // written empty.
        map = oneArea();
        map.areas[0].noHref = true;
        map.areas[0].link.clear();
        QTest::newRow("no link") << map << QStringList {classicArea + QStringLiteral("NOHREF>")}
                                 << QStringList {modernArea + QStringLiteral("nohref alt=\"\">")};
        // Goes on from the row before, so the area still has no link. The message becomes a pair
        // of handlers in the classic output and the title in the modern one.
        map.areas[0].alt = QStringLiteral("Nothing");
        map.areas[0].message = QStringLiteral("Not a link");
        map.mode = JSMode::StatusBar;
        QTest::newRow("no link, an alt text and a status-bar message")
                << map
                << QStringList {classicArea
                                + QStringLiteral(
                                        "NOHREF onMouseOver=\"window.status='Not a link';return "
                                        "true\" onMouseOut=\"window.status='';return true\" "
                                        "ALT=\"Nothing\">")}
                << QStringList {modernArea
                                + QStringLiteral("nohref alt=\"Nothing\" title=\"Not a link\">")};

        // Awkward texts: quotes, &, <, line breaks and characters beyond ASCII.
        const QString awkward = QStringLiteral("He said \"hi\" & <b>left</b> \u2014 \u00e9 \u6d77");
        // Inside a quoted value only the double quote is replaced; &, < and the characters beyond
        // ASCII are expected as they are.
        const QString awkwardWritten
                = QStringLiteral("He said &quot;hi&quot; & <b>left</b> \u2014 \u00e9 \u6d77");
        map = oneArea();
        map.areas[0].alt = awkward;
        // A raw line feed here would split the tag over two lines, and the expected text is
        // matched as one line.
        map.areas[0].title = QStringLiteral("Two\nlines");
        QTest::newRow("texts with quotes, &, <, non-ASCII and a line break")
                << map
                << QStringList {classicArea + QStringLiteral("HREF=\"page.html\" ALT=\"")
                                + awkwardWritten + QStringLiteral("\" TITLE=\"Two&#10;lines\">")}
                << QStringList {modernArea + QStringLiteral("href=\"page.html\" alt=\"")
                                + awkwardWritten + QStringLiteral("\" title=\"Two&#10;lines\">")};

        // Kept attributes as written while their value is the one written, else quoted.
        map = oneArea();
        // Four ways of writing: single quotes, no quotes, no value, and double quotes around
        // single ones. Their values agree with the written texts, so these are copied unchanged,
        // after whatever the output writes itself.
        map.areas[0].attributes = {
                kept("class", QStringLiteral("x"), QStringLiteral("class='x'")),
                kept("data-n", QStringLiteral("1"), QStringLiteral("data-n=1")),
                kept("download", QString(), QStringLiteral("download")),
                kept("onclick", QStringLiteral("go('a')"), QStringLiteral("onclick=\"go('a')\""))};
        QTest::newRow("kept attributes as written")
                << map
                << QStringList {classicArea
                                + QStringLiteral("HREF=\"page.html\" class='x' data-n=1 download "
                                                 "onclick=\"go('a')\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"page.html\" class='x' "
                                                 "data-n=1 download onclick=\"go('a')\">")};
        map = oneArea();
        // The new value of class no longer matches the written 'x', so it is quoted afresh. The
        // value a&b is what "a&amp;b" decodes to, so data-ref counts as unchanged and keeps its
        // entity, where a fresh writing would leave a bare &. The third has no written text and is
        // built from name and value.
        map.areas[0].attributes
                = {kept("class", awkward, QStringLiteral("class='x'")),
                   kept("data-ref", QStringLiteral("a&b"), QStringLiteral("data-ref=\"a&amp;b\"")),
                   kept("data-new", QStringLiteral("new"))};
        QTest::newRow("kept attributes with new values, quoted")
                << map
                << QStringList {classicArea + QStringLiteral("HREF=\"page.html\" class=\"")
                                + awkwardWritten
                                + QStringLiteral("\" data-ref=\"a&amp;b\" data-new=\"new\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"page.html\" "
                                                 "class=\"")
                                + awkwardWritten
                                + QStringLiteral("\" data-ref=\"a&amp;b\" data-new=\"new\">")};

        // The default area, after the others.
        map = oneArea();
        // Assigned before its members are set through the arrow, which needs a default area to be
        // there.
        map.defaultArea = defaultArea(QStringLiteral("rest.html"));
        map.defaultArea->target = QStringLiteral("_top");
        map.defaultArea->alt = QStringLiteral("Rest");
        map.defaultArea->title = QStringLiteral("All the rest");
        map.defaultArea->attributes
                = {kept("class", QStringLiteral("bg"), QStringLiteral("class=\"bg\""))};
        // The lines must follow one another directly, so listing the closing tag proves that the
        // default area is the last thing in the map.
        QTest::newRow("the default area")
                << map
                << QStringList {classicArea + QStringLiteral("HREF=\"page.html\">"),
                                QStringLiteral(
                                        "<AREA SHAPE=DEFAULT HREF=\"rest.html\" TARGET=\"_top\" "
                                        "ALT=\"Rest\" TITLE=\"All the rest\" class=\"bg\">"),
                                QStringLiteral("</MAP>")}
                << QStringList {
                           modernArea + QStringLiteral("href=\"page.html\" alt=\"page.html\">"),
                           QStringLiteral("<area shape=\"default\" href=\"rest.html\" "
                                          "target=\"_top\" alt=\"Rest\" title=\"All the rest\" "
                                          "class=\"bg\">"),
                           QStringLiteral("</map>")};
        // The message belongs to the rectangle, whose line is left out of the expected ones. The
        // default area has to come out without handlers although the map's mode writes them.
        map = oneArea(JSMode::StatusBar);
        map.areas[0].message = QStringLiteral("Go");
        map.defaultArea = defaultArea(QStringLiteral("rest.html"));
        QTest::newRow("the default area takes no handlers; its alt text is its link")
                << map
                << QStringList {QStringLiteral("<AREA SHAPE=DEFAULT HREF=\"rest.html\">"),
                                QStringLiteral("</MAP>")}
                << QStringList {QStringLiteral("<area shape=\"default\" href=\"rest.html\" "
                                               "alt=\"rest.html\">"),
                                QStringLiteral("</map>")};
        // The text area's default content reaches the default area as data-message in the modern
        // output only, with its quotes escaped; the classic tag carries nothing of it.
        map = oneArea(JSMode::TextArea);
        map.defaultContent = QStringLiteral("Point \"here\"");
        map.defaultArea = defaultArea(QString(), true);
        QTest::newRow("a default area without a link shows the text area's default")
                << map
                << QStringList {QStringLiteral("<AREA SHAPE=DEFAULT NOHREF>"),
                                QStringLiteral("</MAP>")}
                << QStringList {QStringLiteral("<area shape=\"default\" nohref alt=\"\" "
                                               "data-message=\"Point &quot;here&quot;\">"),
                                QStringLiteral("</map>")};

        // What the mode writes itself: the status-bar ALT takes the area's own alt text,
        // its handlers and today's title stand before a kept attribute of the name.
        map = oneArea(JSMode::StatusBar);
        map.areas[0].message = QStringLiteral("Go");
        map.areas[0].alt = QStringLiteral("Own");
        map.areas[0].title = QStringLiteral("Tip");
        // Names are matched without regard to case: the classic output writes onMouseOver itself,
        // so the kept onmouseover is dropped there and onclick stays. The modern output writes no
        // handlers, so both stay, but its title comes from the message "Go" and not from the
        // area's own "Tip".
        map.areas[0].attributes = {
                kept("onmouseover", QStringLiteral("x()"), QStringLiteral("onmouseover=\"x()\"")),
                kept("onclick", QStringLiteral("y()"), QStringLiteral("onclick=\"y()\""))};
        QTest::newRow("a status-bar message beside an alt text, a title and handlers")
                << map
                << QStringList {classicArea
                                + QStringLiteral(
                                        "HREF=\"page.html\" "
                                        "onMouseOver=\"window.status='Go';return "
                                        "true\" onMouseOut=\"window.status='';return true\" "
                                        "ALT=\"Own\" TITLE=\"Tip\" onclick=\"y()\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"Own\" title=\"Go\" "
                                                 "onmouseover=\"x()\" onclick=\"y()\">")};
        // The same map with its message gone. The mode now writes no handlers for this area, so
        // the kept onmouseover returns to the classic output, and the modern title is the area's
        // own "Tip".
        map.areas[0].message.clear();
        QTest::newRow("a status-bar map's area without a message keeps its handlers")
                << map
                << QStringList {classicArea
                                + QStringLiteral("HREF=\"page.html\" ALT=\"Own\" TITLE=\"Tip\" "
                                                 "onmouseover=\"x()\" onclick=\"y()\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"Own\" title=\"Tip\" "
                                                 "onmouseover=\"x()\" onclick=\"y()\">")};
        // In this mode the modern output uses the title for the alt text too, ahead of the link;
        // the classic one writes it as TITLE and adds no handlers.
        map = oneArea(JSMode::StatusBar);
        map.areas[0].title = QStringLiteral("Alone");
        QTest::newRow("a title alone in a status-bar map is today's message")
                << map
                << QStringList {classicArea + QStringLiteral("HREF=\"page.html\" TITLE=\"Alone\">")}
                << QStringList {
                           modernArea
                           + QStringLiteral("href=\"page.html\" alt=\"Alone\" title=\"Alone\">")};
        map = oneArea(JSMode::ToolTips);
        map.areas[0].message = QStringLiteral("Tip");
        // The classic tool-tip code needs its own onmouseout to hide the tip, so z() gives way to
        // hidetip(). The modern output shows the message as title and alt and writes no handlers,
        // so z() stays, in its single quotes.
        map.areas[0].attributes
                = {kept("onmouseout", QStringLiteral("z()"), QStringLiteral("onmouseout='z()'"))};
        QTest::newRow("a kept handler of a name the tool-tip block writes")
                << map
                << QStringList {classicArea
                                + QStringLiteral("HREF=\"page.html\" onMouseOver=\"showtip(this,"
                                                 "event,'Tip')\" onmouseout=\"hidetip()\">")}
                << QStringList {modernArea
                                + QStringLiteral("href=\"page.html\" alt=\"Tip\" title=\"Tip\" "
                                                 "onmouseout='z()'>")};

        // The picture's and the map's attributes; a style of the picture's own follows
        // the modern block's rules in one attribute.
        map = oneArea();
        // In this row neither output writes a style of its own for the picture, so the kept one is
        // copied in its single quotes, in its place after class.
        map.imageAttributes = {kept("class", QStringLiteral("pic"), QStringLiteral("class=pic")),
                               kept("style", QStringLiteral("display:block"),
                                    QStringLiteral("style='display:block'"))};
        map.mapAttributes = {kept("id", QStringLiteral("nav"), QStringLiteral("id=\"nav\""))};
        QTest::newRow("the picture's and the map's attributes")
                << map
                << QStringList {QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" "
                                               "WIDTH=300 HEIGHT=200 BORDER=0 class=pic "
                                               "style='display:block'>"),
                                QStringLiteral("<MAP NAME=\"MyImageMap\" id=\"nav\">")}
                << QStringList {QStringLiteral("<img src=\"logo.gif\" usemap=\"#MyImageMap\" "
                                               "width=\"300\" height=\"200\" alt=\"\" class=pic "
                                               "style='display:block'>"),
                                QStringLiteral("<map name=\"MyImageMap\" id=\"nav\">")};
        // Changes the map of the row before. The classic output has BORDER=2 for the width, but
        // the modern one needs a style for it, so the picture's own style is joined on after a
        // semicolon and the single attribute moves ahead of class.
        map.border = QStringLiteral("2");
        // Index 1 is the style. Its value no longer matches the written text, so it is quoted
        // afresh, with its inner quotes as "&quot;".
        map.imageAttributes[1].value = QStringLiteral("display:\"block\"");
        QTest::newRow("a style of the picture's own beside Kelvra's")
                << map
                << QStringList {QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" "
                                               "WIDTH=300 HEIGHT=200 BORDER=2 class=pic "
                                               "style=\"display:&quot;block&quot;\">")}
                << QStringList {
                           QStringLiteral("<img src=\"logo.gif\" usemap=\"#MyImageMap\" "
                                          "width=\"300\" height=\"200\" alt=\"\" "
                                          "style=\"border:2px solid;display:&quot;block&quot;\" "
                                          "class=pic>")};
    }
    void lines()
    {
        // QFETCH makes a local copy, so switching modernHtml below does not alter the row.
        QFETCH(Map, map);
        QFETCH(QStringList, classic);
        QFETCH(QStringList, modern);
        // Classic comes first. QVERIFY2 returns on failure, so the modern block of a row is not
        // looked at once its classic one has failed.
        for (const bool modernHtml : {false, true}) {
            map.modernHtml = modernHtml;
            const QString block = MapGenerator::generate(map);
            const QStringList &lines = modernHtml ? modern : classic;
            // The line ends around the joined text make the match whole: an extra attribute at the
            // end of a tag, or another line between two expected ones, fails the row. Both texts
            // go into one arg() call, so a percent sign in them is not taken for a place marker.
            QVERIFY2(block.contains(CrLf + lines.join(CrLf) + CrLf),
                     qPrintable(QStringLiteral("%1\nnot in\n%2").arg(lines.join(u'\n'), block)));
        }
    }
};

QTEST_APPLESS_MAIN(tst_AreaMarkup)
#include "tst_areamarkup.moc"
