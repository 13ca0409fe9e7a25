/*
 * Checks the HTML that the map generators write as exact text, down to attribute order, escaping
 * and CR LF line breaks. A test takes a fresh map from logoMap(), changes the fields it is about,
 * and compares the result with a block from a data file through COMPARE_BLOCK or with a literal in
 * the code. Table tests get their rows from the slot of the same name ending in _data. The test
 * class has no fields, so the tests do not depend on the order they run in. Whoever changes the
 * output on purpose has to change the literals here and the data files together.
 */
#include "codegen/mapgenerator.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "model/imgmap.h"
#include "support/expectedblock.h"
#include "support/mapfixtures.h"

#include <QTest>

// The standard map of Insert (modes Disabled and StatusBar), the pieces every generator
// shares, and the choice of the generator by mode.
namespace {

// Expected text is joined and generated blocks are split with this, so a bare LF written by a
// generator fails imageLineAttributes() and areaLine().
const QString CrLf = QStringLiteral("\r\n");

using MapFixtures::area;

// "MyImageMap", file name only, logo.gif of 300 x 200 just opened, no other attributes.
Map logoMap()
{
    // The qualified name is needed: only area is brought in by a using declaration, and a plain
    // logoMap would mean this function. A test that needs another mode sets map.mode afterwards.
    return MapFixtures::logoMap(JSMode::Disabled, true);
}

} // namespace

class tst_StandardMap : public QObject
{
    Q_OBJECT

private slots:
    // Goes through InsertStandardMap() directly, so the result does not rest on the choice of
    // generator that generate() makes.
    void logoExampleByteForByte()
    {
        Map map = logoMap();
        map.mode = JSMode::StatusBar;
        map.areas << area(Shape::Rectangle, QStringLiteral("10, 10, 60, 50"),
                          QStringLiteral("page.html"), QString(), QStringLiteral("Hello"));
        // The last line has no line break: text after the caret continues on it.
        COMPARE_BLOCK(MapGenerator::InsertStandardMap(map),
                      QStringLiteral("standard-one-area-status-bar.html"));
    }

    void homePageLineFollowsTheSetting()
    {
        // A new map must already carry the application's address. The test then sets another one
        // on the map, and the block has to show that one, which proves that the text comes from
        // the map's field. Only the start is compared, up to the image tag, because the attributes
        // after it are tested in imageLineAttributes().
        Map map = logoMap();
        QCOMPARE(map.homePageAddress, AppInfo::homePageAddress());
        map.homePageAddress = QStringLiteral("http://example.org/kelvra");
        QVERIFY(MapGenerator::InsertStandardMap(map).startsWith(
                QStringLiteral("<!-- This Image Map was created by Kelvra -->\r\n"
                               "<!-- http://example.org/kelvra -->\r\n<IMG ")));
    }

    void emptyAreaList()
    {
        // Having no areas is no reason to write nothing: the image line and the map line are still
        // there, as imageLineAttributes() also shows with its maps without areas.
        COMPARE_BLOCK(MapGenerator::InsertStandardMap(logoMap()),
                      QStringLiteral("standard-no-areas.html"));
    }

    // Each attribute piece present and absent; every other field as in logoMap().
    void imageLineAttributes_data()
    {
        // Names the field of Map that the row changes. The test turns this text into an
        // assignment, so a new name here needs a branch there too.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("imageLine");
        // Takes the whole expected line and not just the changed attribute, so a row also fails
        // when its value moves or alters another attribute.
        const auto add = [](const char *name, const char *field, const QString &value,
                            const QString &line) {
            QTest::newRow(name) << QString::fromLatin1(field) << value << line;
        };
        // The empty field name matches no branch in the test, so this row shows the untouched map:
        // BORDER is written, while ALT, HSPACE, VSPACE and ALIGN are left out.
        add("defaults", "", QString(),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 BORDER=0>"));
        // Width and height are settled separately: 250 replaces the picture's 300, and the height
        // still comes from the picture.
        add("typed width wins", "imageWidth", QStringLiteral("250"),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=250 HEIGHT=200 BORDER=0>"));
        add("empty width: picture width", "imageWidth", QString(),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 BORDER=0>"));
        // A space would end the bare value: it is written as a reference.
        add("a space is not empty", "imageWidth", QStringLiteral(" "),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=&#32; HEIGHT=200 "
                           "BORDER=0>"));
        // The typed text is not read as a number, so a percentage reaches the tag as it was typed.
        add("typed height wins", "imageHeight", QStringLiteral("50%"),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=50% BORDER=0>"));
        add("empty height: picture height", "imageHeight", QString(),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 BORDER=0>"));
        // ALT stands in quotes, so a quote inside its value has to become a reference or it would
        // end the attribute early.
        add("alt", "altText", QStringLiteral("Our \"logo\""),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "ALT=\"Our &quot;logo&quot;\" BORDER=0>"));
        add("border", "border", QStringLiteral("2"),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 BORDER=2>"));
        add("border not numeric", "border", QStringLiteral("thin"),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "BORDER=thin>"));
        add("hspace", "hSpace", QStringLiteral("4"),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "BORDER=0 HSPACE=4>"));
        add("vspace", "vSpace", QStringLiteral("6"),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "BORDER=0 VSPACE=6>"));
        add("align", "align", QStringLiteral("ABSMIDDLE"),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "BORDER=0 ALIGN=ABSMIDDLE>"));
        // ALIGN is written without quotes, where a closing angle bracket would end the tag. That
        // character alone is escaped; the opening one stays as typed.
        add("align typed", "align", QStringLiteral("<b>"),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "BORDER=0 ALIGN=<b&gt;>"));
        // The spaces at both ends of the name are kept. A link to the map works only if both sides
        // have the same name, so trimming it in one place would break the pair.
        add("name unchanged", "name", QStringLiteral(" My Map "),
            QStringLiteral(
                    "<IMG SRC=\"logo.gif\" USEMAP=\"# My Map \" WIDTH=300 HEIGHT=200 BORDER=0>"));
        // The value column is not used for this field; the branch in the test sets false itself.
        // The drive is then written as C| and the path with forward slashes.
        add("file URL", "fileNameOnly", QStringLiteral("false"),
            QStringLiteral("<IMG SRC=\"file:///C|/Pics/logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 "
                           "HEIGHT=200 BORDER=0>"));
        // Fixes the order of the optional attributes: ALT stands before BORDER, and HSPACE, VSPACE
        // and ALIGN follow it. The values are set in the test's last branch.
        add("all of them", "all", QString(),
            QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                           "ALT=\"Logo\" BORDER=1 HSPACE=2 VSPACE=3 ALIGN=TOP>"));
    }
    void imageLineAttributes()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, imageLine);
        Map map = logoMap();
        // A field name without a branch leaves the map as logoMap() made it, and the row is then
        // compared with the default line. Rows that expect the default line, such as the one for
        // an empty width, would pass even so.
        if (field == QLatin1String("imageWidth"))
            map.imageWidth = value;
        else if (field == QLatin1String("imageHeight"))
            map.imageHeight = value;
        else if (field == QLatin1String("altText"))
            map.altText = value;
        else if (field == QLatin1String("border"))
            map.border = value;
        else if (field == QLatin1String("hSpace"))
            map.hSpace = value;
        else if (field == QLatin1String("vSpace"))
            map.vSpace = value;
        else if (field == QLatin1String("align"))
            map.align = value;
        else if (field == QLatin1String("name"))
            map.name = value;
        else if (field == QLatin1String("fileNameOnly"))
            map.fileNameOnly = false;
        else if (field == QLatin1String("all")) {
            map.altText = QStringLiteral("Logo");
            map.border = QStringLiteral("1");
            map.hSpace = QStringLiteral("2");
            map.vSpace = QStringLiteral("3");
            map.align = QStringLiteral("TOP");
        }
        // The line is first checked on its own, so a failure here points at imageLine() and one in
        // the loop below at a generator.
        QCOMPARE(MapGenerator::imageLine(map), imageLine);
        // The same line opens the map in every mode.
        for (const JSMode mode :
             {JSMode::Disabled, JSMode::SwitchImages, JSMode::TextArea, JSMode::ToolTips}) {
            // The search includes the line breaks on both sides and the start of the map tag. So
            // the image line must be a whole line with the map line directly after it, whatever a
            // generator writes before it.
            map.mode = mode;
            QVERIFY(MapGenerator::generate(map).contains(CrLf + imageLine + CrLf
                                                         + QStringLiteral("<MAP NAME=\"")));
        }
    }

    // One row between the map line and </MAP>.
    void areaLine_data()
    {
        QTest::addColumn<MapArea>("area");
        QTest::addColumn<QString>("line");
        // An empty target or message leaves out its attributes altogether, where an empty link
        // does not.
        QTest::newRow("no target, no message")
                << area(Shape::Circle, QStringLiteral("100, 80, 25"), QStringLiteral("a.html"))
                << QStringLiteral("<AREA SHAPE=CIRCLE COORDS=\"100, 80, 25\" HREF=\"a.html\">");
        QTest::newRow("target, no message")
                << area(Shape::Polygon, QStringLiteral("0, 0, 40, 0, 20, 30"),
                        QStringLiteral("b.html"), QStringLiteral("_blank"))
                << QStringLiteral("<AREA SHAPE=POLYGON COORDS=\"0, 0, 40, 0, 20, 30\" "
                                  "HREF=\"b.html\" TARGET=\"_blank\">");
        // One message is written in two places: in the handler that sets the status text and in
        // ALT. The second handler clears the status text when the mouse leaves the area.
        QTest::newRow("target and message")
                << area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"), QStringLiteral("c.html"),
                        QStringLiteral("main"), QStringLiteral("Go"))
                << QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"c.html\" "
                                  "TARGET=\"main\" onMouseOver=\"window.status='Go';return true\" "
                                  "onMouseOut=\"window.status='';return true\" ALT=\"Go\">");
        QTest::newRow("empty link still has HREF")
                << area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"), QString())
                << QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"\">");
        // Quotes escaped for where they stand: the handler's script string inside its
        // attribute, the attributes themselves.
        QTest::newRow("quotes and apostrophes escaped")
                << area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"),
                        QStringLiteral("a b\".html"), QString(), QStringLiteral("Ann's \"shop\""))
                << QStringLiteral(
                           "<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"a b&quot;.html\" "
                           "onMouseOver=\"window.status='Ann\\'s &quot;shop&quot;';return true\" "
                           "onMouseOut=\"window.status='';return true\" "
                           "ALT=\"Ann's &quot;shop&quot;\">");
        // The message is tested for being empty without trimming, so a single space still brings
        // both handlers and an ALT.
        QTest::newRow("a message of one space counts")
                << area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"), QStringLiteral("d.html"),
                        QString(), QStringLiteral(" "))
                << QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"d.html\" "
                                  "onMouseOver=\"window.status=' ';return true\" "
                                  "onMouseOut=\"window.status='';return true\" ALT=\" \">");
    }
    void areaLine()
    {
        // This variable hides the helper function area() for the rest of the method.
        QFETCH(MapArea, area);
        QFETCH(QString, line);
        // The mode stays Disabled, yet rows with a message expect the status handlers:
        // InsertStandardMap() goes by the message and not by the mode.
        Map map = logoMap();
        map.areas << area;
        const QStringList block = MapGenerator::InsertStandardMap(map).split(CrLf);
        // Two comment lines, the image line, the map line, one area and the closing tag make six
        // pieces; the seventh is what follows the line break after the closing tag. One more area
        // would make eight and move the closing tag to index 6.
        QCOMPARE(block.size(), 7);
        QCOMPARE(block.at(3), QStringLiteral("<MAP NAME=\"MyImageMap\">"));
        QCOMPARE(block.at(4), line);
        QCOMPARE(block.at(5), QStringLiteral("</MAP>"));
    }

    void statusBarRowsWithAndWithoutMessage()
    {
        Map map = logoMap();
        map.mode = JSMode::StatusBar;
        // The area without a message stands between two that have one, so handlers carried over
        // from the area before it would show.
        map.areas << area(Shape::Rectangle, QStringLiteral("50, 20, 200, 150"),
                          QStringLiteral("one.html"), QString(), QStringLiteral("First"))
                  << area(Shape::Circle, QStringLiteral("100, 80, 25"), QStringLiteral("two.html"),
                          QStringLiteral("_blank"))
                  << area(Shape::Polygon, QStringLiteral("10, 10, 60, 10, 60, 50, 10, 50"),
                          QStringLiteral("three.html"), QString(), QStringLiteral("Third"));
        COMPARE_BLOCK(MapGenerator::generate(map),
                      QStringLiteral("standard-three-areas-status-bar.html"));
    }

    void generatorChosenByMode_data()
    {
        QTest::addColumn<QList<int>>("trueFlags"); // indexes of the True flags, test order
        QTest::addColumn<QString>("generator");
        // With no call to setMode() the document keeps its starting mode, which has to lead to the
        // standard map.
        QTest::newRow("no flag") << QList<int> {} << QStringLiteral("standard");
        QTest::newRow("disabled") << QList<int> {0} << QStringLiteral("standard");
        QTest::newRow("status bar") << QList<int> {1} << QStringLiteral("standard");
        QTest::newRow("switching images") << QList<int> {2} << QStringLiteral("switching");
        QTest::newRow("text area") << QList<int> {3} << QStringLiteral("text area");
        QTest::newRow("tool tips") << QList<int> {4} << QStringLiteral("tool tips");
        // The test calls setMode() with 3 and then with 4, so mode() must give the later choice
        // and not the first.
        QTest::newRow("the last choice decides") << QList<int> {3, 4} << QStringLiteral("tool tips");
    }
    void generatorChosenByMode()
    {
        QFETCH(QList<int>, trueFlags);
        QFETCH(QString, generator);
        // Only the mode is taken from this object; the map's contents come from logoMap() and the
        // lines below it.
        ImgMap state;
        for (const int mode : trueFlags)
            state.document().setMode(JSMode(mode));

        Map map = logoMap();
        map.defaultContent = QStringLiteral("C:\\Pics\\off.gif");
        map.areas << area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"), QStringLiteral("a.html"),
                          QString(), QStringLiteral("Tip"));
        // Has to be set before the expected block is made, so that both sides of the comparison
        // are generated from the same map.
        map.mode = state.document().mode();

        QString expected;
        if (generator == QLatin1String("standard"))
            expected = MapGenerator::InsertStandardMap(map);
        else if (generator == QLatin1String("switching"))
            expected = MapGenerator::InsertSwitchingImagesMap(map);
        else if (generator == QLatin1String("text area"))
            expected = MapGenerator::InsertTextAreaMap(map);
        else
            expected = MapGenerator::InsertToolTipMap(map);
        QCOMPARE(MapGenerator::generate(map), expected);
        // The four blocks differ, so the comparison names the generator.
        QCOMPARE(MapGenerator::InsertStandardMap(map) == expected,
                 generator == QLatin1String("standard"));
    }
};

// Runs without an application object, so a test added here must not need widgets or an event loop.
QTEST_APPLESS_MAIN(tst_StandardMap)
#include "tst_standardmap.moc"
