/*
 * Times how long MapGenerator takes to turn a map into a block of markup. Each benchmark slot
 * builds its Map with fullMap before QBENCHMARK, so only the generator call is measured. The
 * measured body may run many times and assigns the block anew, so the check after it sees the
 * result of the last run. Those checks look for text that belongs to the end of the block or the
 * last areas, so a generator that stops early fails instead of looking fast.
 */
#include "codegen/mapgenerator.h"

#include <QTest>

// The four generators on a map of 500 areas (the size of the figure tables): one block
// per iteration.
class bench_Generators : public QObject
{
    Q_OBJECT

private:
    static Map fullMap(JSMode mode)
    {
        Map map;
        map.name = QStringLiteral("MyImageMap");
        map.imageWidth = QStringLiteral("640");
        map.imageHeight = QStringLiteral("480");
        map.pictureWidth = QStringLiteral("640");
        map.pictureHeight = QStringLiteral("480");
        map.altText = QStringLiteral("Site map");
        map.align = QStringLiteral("ABSMIDDLE");
        map.pictureFileName = QStringLiteral("site-map.gif");
        map.pictureFileUrl = QStringLiteral("file:///home/ann/Pictures/site-map.gif");
        map.defaultContent = mode == JSMode::SwitchImages
                ? QStringLiteral("/home/ann/Pictures/off.gif")
                : QStringLiteral("Point at a part of the picture");
        map.mode = mode;
        for (int n = 1; n <= 500; ++n) {
            MapArea area;
            // Cycles through three shapes by value: n = 498 gives 0, 499 gives 1 and 500 gives 2.
            // The check in modernMap relies on 0 being the rectangle.
            area.shape = Shape(n % 3);
            area.link = QStringLiteral("https://www.example.org/pages/page%1.html").arg(n);
            // Odd areas open in a new window and even ones carry a null target, so both cases are
            // timed.
            area.target = n % 2 ? QStringLiteral("_blank") : QString();
            if (area.shape == Shape::Polygon)
                area.points = {{10, 10}, {60, 10}, {60, 50}, {35, 70}, {10, 50}};
            else
                area.points = {{n, n + 1}, {n + 40, n + 30}};
            area.radius = area.shape == Shape::Circle ? qint16(40) : qint16(0);
            // The message has to suit the mode: a picture path when images are switched, otherwise
            // plain text.
            area.message = mode == JSMode::SwitchImages
                    ? QStringLiteral("/home/ann/Pictures/area%1.gif").arg(n)
                    : QStringLiteral("Area number %1 of the site map").arg(n);
            map.areas << area;
        }
        return map;
    }

private slots:
    void standardMap()
    {
        const Map map = fullMap(JSMode::StatusBar);
        QString block;
        QBENCHMARK
        {
            block = MapGenerator::InsertStandardMap(map);
        }
        QVERIFY(block.endsWith(QStringLiteral("<!-- End Image Map-->")));
    }
    void switchingImagesMap()
    {
        const Map map = fullMap(JSMode::SwitchImages);
        QString block;
        QBENCHMARK
        {
            block = MapGenerator::InsertSwitchingImagesMap(map);
        }
        QVERIFY(block.contains(
                QStringLiteral("image500on.src = \"file:///home/ann/Pictures/area500.gif\";")));
    }
    void switchingImagesFileNamesOnly()
    {
        Map map = fullMap(JSMode::SwitchImages);
        map.fileNameOnly = true;
        QString block;
        QBENCHMARK
        {
            block = MapGenerator::InsertSwitchingImagesMap(map);
        }
        // With fileNameOnly set, the folder of the message path must be gone from the block.
        QVERIFY(block.contains(QStringLiteral("image500on.src = \"area500.gif\";")));
    }
    void textAreaMap()
    {
        const Map map = fullMap(JSMode::TextArea);
        QString block;
        QBENCHMARK
        {
            block = MapGenerator::InsertTextAreaMap(map);
        }
        // The number is one more than the 500 areas.
        QVERIFY(block.contains(QStringLiteral("writeTip(501)")));
    }
    void toolTipMap()
    {
        const Map map = fullMap(JSMode::ToolTips);
        QString block;
        QBENCHMARK
        {
            block = MapGenerator::InsertToolTipMap(map);
        }
        QVERIFY(block.contains(QStringLiteral("'Area number 500 of the site map'")));
    }
    // The modern block of each mode, scaled with the picture.
    void modernMap_data()
    {
        // The mode is stored as an int and cast back to JSMode in modernMap.
        QTest::addColumn<int>("mode");
        QTest::newRow("disabled") << int(JSMode::Disabled);
        QTest::newRow("status bar") << int(JSMode::StatusBar);
        QTest::newRow("switching images") << int(JSMode::SwitchImages);
        QTest::newRow("text area") << int(JSMode::TextArea);
        QTest::newRow("tool tips") << int(JSMode::ToolTips);
    }
    void modernMap()
    {
        QFETCH(int, mode);
        Map map = fullMap(JSMode(mode));
        map.modernHtml = true;
        map.scaleMap = true;
        QString block;
        QBENCHMARK
        {
            block = MapGenerator::InsertModernMap(map);
        }
        // Area 498 is the last rectangle: its points (498, 499) and (538, 528) come from n, n + 1,
        // n + 40 and n + 30. Scaling leaves these written coordinates as they are.
        QVERIFY(block.contains(QStringLiteral("<area shape=\"rect\" coords=\"498,499,538,528\"")));
    }
};

QTEST_APPLESS_MAIN(bench_Generators)
#include "bench_generators.moc"
