#include "codegen/mapgenerator.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "support/expectedblock.h"
#include "support/mapfixtures.h"

#include <QTest>

// The three script generators: switching images, text area messages and tool tips,
// each as whole blocks for a small map and for an empty one, compared with the expected
// blocks in data/.
namespace {

using MapFixtures::area;
using MapFixtures::logoMap;

// A rectangle, a circle with a target and a polygon; the circle's datum is empty.
void addThreeAreas(Map &map, const QString &first, const QString &third)
{
    map.areas << area(Shape::Rectangle, QStringLiteral("10, 10, 60, 50"),
                      QStringLiteral("one.html"), QString(), first)
              << area(Shape::Circle, QStringLiteral("100, 80, 25"), QStringLiteral("two.html"),
                      QStringLiteral("_blank"), QString())
              << area(Shape::Polygon, QStringLiteral("0, 0, 40, 0, 20, 30, 0, 0"),
                      QStringLiteral("three.html"), QString(), third);
}

} // namespace

class tst_ScriptMaps : public QObject
{
    Q_OBJECT

private slots:
    // The default and row images are written as the picture is: name only or file URL.
    void switchingImagesBlock_data()
    {
        QTest::addColumn<bool>("fileNameOnly");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file URL") << false << QStringLiteral("switching-three-areas-file-url.html");
        QTest::newRow("file name only")
                << true << QStringLiteral("switching-three-areas-file-name.html");
    }
    void switchingImagesBlock()
    {
        QFETCH(bool, fileNameOnly);
        QFETCH(QString, expected);
        Map map = logoMap(JSMode::SwitchImages, fileNameOnly);
        map.defaultContent = QStringLiteral("C:\\Pics\\off.gif");
        addThreeAreas(map, QStringLiteral("C:\\Pics\\one.gif"),
                      QStringLiteral("/home/ann/three.gif"));
        // The block ends with CR LF.
        COMPARE_BLOCK(MapGenerator::InsertSwitchingImagesMap(map), expected);
        // The conversion works on copies.
        QCOMPARE(map.defaultContent, QStringLiteral("C:\\Pics\\off.gif"));
        QCOMPARE(map.areas.at(0).message, QStringLiteral("C:\\Pics\\one.gif"));
    }

    void switchingImagesWithoutAreas()
    {
        Map map = logoMap(JSMode::SwitchImages, true);
        // No default yet: the sources are written empty.
        COMPARE_BLOCK(MapGenerator::InsertSwitchingImagesMap(map),
                      QStringLiteral("switching-no-areas.html"));
    }

    void textAreaBlock()
    {
        Map map = logoMap(JSMode::TextArea, true);
        map.defaultContent = QStringLiteral("Point at a part of the picture");
        addThreeAreas(map, QStringLiteral("Our home page"), QStringLiteral("Ann's \"shop\""));
        // No line break after the last line.
        COMPARE_BLOCK(MapGenerator::InsertTextAreaMap(map),
                      QStringLiteral("textarea-three-areas.html"));
    }

    void textAreaWithoutAreas()
    {
        Map map = logoMap(JSMode::TextArea, false);
        map.defaultContent = QStringLiteral("Hello");
        COMPARE_BLOCK(MapGenerator::InsertTextAreaMap(map),
                      QStringLiteral("textarea-no-areas-file-url.html"));
    }

    void toolTipBlock()
    {
        Map map = logoMap(JSMode::ToolTips, false);
        addThreeAreas(map, QStringLiteral("Next page"), QStringLiteral("Line<br>break"));
        // An empty line ends the block: CR LF twice.
        COMPARE_BLOCK(MapGenerator::InsertToolTipMap(map),
                      QStringLiteral("tooltips-three-areas-file-url.html"));
    }

    void toolTipWithoutAreas()
    {
        Map map = logoMap(JSMode::ToolTips, true);
        COMPARE_BLOCK(MapGenerator::InsertToolTipMap(map),
                      QStringLiteral("tooltips-no-areas.html"));
    }

    // Every area line calls its script, whatever its datum; the standard map's ALT is
    // never written by a script generator.
    void scriptAreaLinesAlwaysCarryTheirCalls_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mouseAttrs");
        QTest::newRow("switching images")
                << int(JSMode::SwitchImages)
                << QStringLiteral(
                           " onMouseOver=\"on('image2');\"  onmouseout=\"off('origimage')\"");
        QTest::newRow("text area")
                << int(JSMode::TextArea)
                << QStringLiteral(
                           " onMouseOver=\"writeTip(3);return true\"  onmouseout=\"writeTip(1)\"");
        QTest::newRow("tool tips")
                << int(JSMode::ToolTips)
                << QStringLiteral(
                           " onMouseOver=\"showtip(this,event,'')\" onmouseout=\"hidetip()\"");
    }
    void scriptAreaLinesAlwaysCarryTheirCalls()
    {
        QFETCH(int, mode);
        QFETCH(QString, mouseAttrs);
        Map map = logoMap(JSMode(mode), true);
        map.areas << area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"), QStringLiteral("a.html"),
                          QString(), QStringLiteral("x"))
                  << area(Shape::Circle, QStringLiteral("5, 6, 7"), QString(), QString(),
                          QString());
        const QString block = MapGenerator::generate(map);
        QVERIFY(block.contains(QStringLiteral("\r\n<AREA SHAPE=CIRCLE COORDS=\"5, 6, 7\" HREF=\"\"")
                               + mouseAttrs + QStringLiteral(">\r\n</MAP>\r\n")));
        QVERIFY(!block.contains(QStringLiteral(" ALT=")));
    }
};

QTEST_APPLESS_MAIN(tst_ScriptMaps)
#include "tst_scriptmaps.moc"
