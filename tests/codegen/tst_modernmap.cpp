/*
 * Builds one map with three areas and checks what MapGenerator::generate() makes of it. Qt Test
 * calls a slot ending in _data first and then the slot of the same name once per row, so the
 * tables hold the cases and the test bodies hold the checks. The local logoMap() supplies a fresh
 * map to the tests, and a test that needs other settings changes its own copy before it generates.
 * No row depends on what another row did.
 */
#include "codegen/mapgenerator.h"
#include "support/expectedblock.h"
#include "support/mapfixtures.h"

#include <QTest>

// The modern output of each mode, with and without scaling, as whole blocks compared with
// the expected blocks in data/; the picture's attributes as CSS; and that the classic
// output does not change with the scaling box alone.
namespace {

using MapFixtures::area;

// The picture logo.gif, 300 x 200, written by its file name; a rectangle with a message
// holding quotes and a break, a circle with a target and no message, a polygon.
Map logoMap(JSMode mode, bool scale)
{
    // The qualifier is needed: without it the call would find this function itself and recurse
    // without end.
    Map map = MapFixtures::logoMap(mode, true);
    map.modernHtml = true;
    map.scaleMap = scale;
    const bool images = mode == JSMode::SwitchImages;
    // The default follows what the mode shows: a picture path when images switch, a text
    // otherwise. Disabled mode gets the text as well.
    map.defaultContent
            = images ? QStringLiteral("/home/ann/off.gif") : QStringLiteral("Point at a part");
    const bool messages = mode != JSMode::Disabled;
    // The blocks are compared whole, so adding, dropping or reordering an area here changes what
    // the files in data/ must hold. Disabled mode gets null messages throughout; the circle has
    // none in any mode, so an area without a message stands between two that have one.
    map.areas << area(Shape::Rectangle, QStringLiteral("10, 10, 60, 50"),
                      QStringLiteral("page.html"), QString(),
                      !messages        ? QString()
                              : images ? QStringLiteral("/home/ann/a.gif")
                                       : QStringLiteral("Ann's \"box\"<br>two"))
              << area(Shape::Circle, QStringLiteral("100, 100, 20"), QStringLiteral("two.html"),
                      QStringLiteral("_blank"), QString())
              << area(Shape::Polygon, QStringLiteral("200, 10, 250, 10, 250, 60"),
                      QStringLiteral("three.html"), QString(),
                      !messages        ? QString()
                              : images ? QStringLiteral("/home/ann/c.gif")
                                       : QStringLiteral("Third"));
    return map;
}

} // namespace

class tst_ModernMap : public QObject
{
    Q_OBJECT

private slots:
    void blocks_data()
    {
        // The mode crosses the table as an int and is cast back to JSMode in blocks(). Names and
        // types must match the QFETCH calls there.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("scale");
        QTest::addColumn<QString>("file");
        // The file name is the row's name too, so a failing row tells which expected block
        // differs. The values are streamed in the order of the columns.
        const auto add = [](JSMode mode, bool scale, const char *file) {
            QTest::newRow(file) << int(mode) << scale << QString::fromLatin1(file);
        };
        add(JSMode::Disabled, false, "modern-disabled.html");
        add(JSMode::StatusBar, false, "modern-status-bar.html");
        add(JSMode::SwitchImages, false, "modern-switching.html");
        add(JSMode::TextArea, false, "modern-textarea.html");
        add(JSMode::ToolTips, false, "modern-tooltips.html");
        // Only these two modes are compared whole with scaling; the other three are covered by
        // scalingJoinsEveryModesScript().
        add(JSMode::Disabled, true, "modern-disabled-scaled.html");
        add(JSMode::ToolTips, true, "modern-tooltips-scaled.html");
    }

    void blocks()
    {
        QFETCH(int, mode);
        QFETCH(bool, scale);
        QFETCH(QString, file);
        COMPARE_BLOCK(MapGenerator::generate(logoMap(JSMode(mode), scale)), file);
    }

    // Each mode's script scales the areas when asked to, in the one script of the block.
    void scalingJoinsEveryModesScript_data()
    {
        QTest::addColumn<int>("mode");
        for (JSMode mode : {JSMode::StatusBar, JSMode::SwitchImages, JSMode::TextArea})
            QTest::newRow(qPrintable(QString::number(int(mode)))) << int(mode);
    }

    void scalingJoinsEveryModesScript()
    {
        QFETCH(int, mode);
        // The two maps differ in scaleMap alone, so a difference between the blocks comes from the
        // scaling.
        const QString plain = MapGenerator::generate(logoMap(JSMode(mode), false));
        const QString scaled = MapGenerator::generate(logoMap(JSMode(mode), true));
        // A scaling script added beside the mode's own would make this two.
        QCOMPARE(scaled.count(QStringLiteral("<script>")), 1);
        QVERIFY(scaled.contains(QStringLiteral("    // Scale with the picture:")));
        QVERIFY(!plain.contains(QStringLiteral("Scale with the picture")));
        QVERIFY(scaled.contains(QStringLiteral(
                "<img src=\"logo.gif\" usemap=\"#MyImageMap\" width=\"300\" height=\"200\" "
                "alt=\"\" style=\"max-width:100%;height:auto\">")));
    }

    // Border, spacing and alignment as CSS on the picture; a bare number counts in pixels.
    void pictureAttributesAsCss_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("style");
        const auto add = [](const char *field, const QString &value, const char *style) {
            QTest::newRow(qPrintable(QLatin1String(field) + u' ' + value))
                    << QString::fromLatin1(field) << value << QString::fromLatin1(style);
        };
        // A plain number gets px, zero included: 2 becomes 2px and 0 becomes 0px. A value such as
        // thin or 1em is written as typed.
        add("border", QStringLiteral("2"), " style=\"border:2px solid\"");
        add("border", QStringLiteral("0"), " style=\"border:0px solid\"");
        add("border", QStringLiteral("thin"), " style=\"border:thin solid\"");
        add("hSpace", QStringLiteral("5"), " style=\"margin-left:5px;margin-right:5px\"");
        add("vSpace", QStringLiteral("1em"), " style=\"margin-top:1em;margin-bottom:1em\"");
        // LEFT and RIGHT turn into a float, the other values into a vertical-align. Some pairs
        // share a result: MIDDLE and ABSMIDDLE both give middle, BOTTOM and ABSBOTTOM both give
        // bottom.
        add("align", QStringLiteral("LEFT"), " style=\"float:left\"");
        add("align", QStringLiteral("RIGHT"), " style=\"float:right\"");
        add("align", QStringLiteral("TOP"), " style=\"vertical-align:top\"");
        add("align", QStringLiteral("TEXTTOP"), " style=\"vertical-align:text-top\"");
        add("align", QStringLiteral("MIDDLE"), " style=\"vertical-align:middle\"");
        add("align", QStringLiteral("ABSMIDDLE"), " style=\"vertical-align:middle\"");
        add("align", QStringLiteral("BASELINE"), " style=\"vertical-align:baseline\"");
        add("align", QStringLiteral("BOTTOM"), " style=\"vertical-align:bottom\"");
        add("align", QStringLiteral("ABSBOTTOM"), " style=\"vertical-align:bottom\"");
        // A value outside the known names is passed on, with its quote written as a reference so
        // that it cannot close the style attribute.
        add("align", QStringLiteral("sub\""), " style=\"vertical-align:sub&quot;\"");
        // With no border, spacing or alignment set, the tag must carry no style attribute at all,
        // so the expected style is empty.
        add("alt", QStringLiteral("Our \"map\""), "");
    }

    void pictureAttributesAsCss()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, style);
        // All five fields are assigned in every row, the one under test from the row and the rest
        // as null, so nothing the fixture sets can add to the style.
        Map map = logoMap(JSMode::Disabled, false);
        map.border = field == u"border" ? value : QString();
        map.hSpace = field == u"hSpace" ? value : QString();
        map.vSpace = field == u"vSpace" ? value : QString();
        map.align = field == u"align" ? value : QString();
        map.altText = field == u"alt" ? value : QString();
        const QString alt = map.altText.replace(u'"', QStringLiteral("&quot;"));
        // The line breaks on both sides make this a match of the whole line: an extra attribute,
        // or a style where none is expected, fails. The two-argument arg() fills both places in
        // one pass, so a percent sign in the first text is not taken for a place marker.
        QVERIFY(MapGenerator::generate(map).contains(
                QStringLiteral("\r\n<img src=\"logo.gif\" usemap=\"#MyImageMap\" width=\"300\" "
                               "height=\"200\" alt=\"%1\"%2>\r\n")
                        .arg(alt, style)));
    }

    // Without Modern HTML the scaling box changes nothing.
    void classicOutputIgnoresScaling()
    {
        for (JSMode mode : {JSMode::Disabled, JSMode::StatusBar, JSMode::SwitchImages,
                            JSMode::TextArea, JSMode::ToolTips}) {
            Map map = logoMap(mode, true);
            map.modernHtml = false;
            const QString scaled = MapGenerator::generate(map);
            map.scaleMap = false;
            QCOMPARE(scaled, MapGenerator::generate(map));
            // Two equal modern blocks would pass the comparison above; the upper-case tag shows
            // that the classic writer ran.
            QVERIFY(scaled.contains(QStringLiteral("<IMG SRC=\"logo.gif\" USEMAP=")));
        }
    }
};

// The tests need no application object, so none is created. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_ModernMap)
#include "tst_modernmap.moc"
