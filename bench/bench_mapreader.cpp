#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"

#include <QTest>

// The map reader on a 50 MB document of ordinary markup with the map at its end, the
// caret in the map: Kelvra's block of 500 areas, a hand-written map of 500 areas, no map
// at all (the whole text read for nothing), and a hand-written map after a million block
// headers whose blocks lost their ends. Beside them one block of 500 areas alone, the
// cost of the map itself.
class bench_MapReader : public QObject
{
    Q_OBJECT

private:
    static constexpr qsizetype DocumentSize = 50 * 1000 * 1000;

    // Paragraphs, links, pictures without maps, a comment and a script, over and over.
    static QString page(qsizetype size)
    {
        const QString piece = QStringLiteral(
                "<p class=\"text\">Kelvra makes <a href=\"maps.html#intro\">image maps</a> and "
                "edits the pages they go into; this is line %1 of a long page.</p>\r\n"
                "<img src=\"pictures/photo%1.jpg\" width=640 height=480 alt=\"Photo %1\">\r\n"
                "<!-- section %1 -->\r\n"
                "<script>var n = %1; if (n < 2 && n > 0) { document.title = '<b>'; }</script>\r\n");
        QString text;
        text.reserve(size + piece.size() * 2);
        for (int n = 0; text.size() < size; ++n)
            text += piece.arg(n);
        return text;
    }

    // 500 areas, one figure each: rectangles, circles and triangles.
    static Map fullMap(JSMode mode)
    {
        Map map;
        map.name = QStringLiteral("MyImageMap");
        map.imageWidth = QStringLiteral("640");
        map.imageHeight = QStringLiteral("480");
        map.altText = QStringLiteral("Site map");
        map.border = QStringLiteral("0");
        map.pictureFileName = QStringLiteral("site-map.gif");
        map.pictureFileUrl = QStringLiteral("file:///home/ann/Pictures/site-map.gif");
        map.defaultContent = QStringLiteral("file:///home/ann/Pictures/off.gif");
        map.mode = mode;
        for (int n = 1; n <= MapReader::MaxFigures; ++n) {
            MapArea area;
            area.shape = Shape(n % 3);
            area.link = QStringLiteral("https://www.example.org/pages/page%1.html").arg(n);
            area.target = n % 2 ? QStringLiteral("_blank") : QString();
            if (area.shape == Shape::Polygon)
                area.points = {{10, 10}, {60, 10}, {35, 70}};
            else
                area.points = {{n, n + 1}, {n + 40, n + 30}};
            area.radius = area.shape == Shape::Circle ? qint16(20) : qint16(0);
            area.message = QStringLiteral("file:///home/ann/Pictures/area%1.gif").arg(n);
            map.areas << area;
        }
        return map;
    }

    static QString handWrittenMap()
    {
        QString map = QStringLiteral("<img src=\"site-map.gif\" usemap=\"#site\" alt=\"Site\">\n"
                                     "<map name=\"site\">\n");
        for (int n = 1; n <= MapReader::MaxFigures; ++n)
            map += QStringLiteral("  <area shape=\"rect\" coords=\"%1,%2,%3,%4\" "
                                  "href=\"page%1.html\" alt=\"Page %1\" title=\"Page %1\" />\n")
                           .arg(n)
                           .arg(n + 1)
                           .arg(n + 40)
                           .arg(n + 30);
        return map + QStringLiteral("</map>\n");
    }

    static void read(const QString &text, qsizetype caret, qsizetype areas)
    {
        MapReadResult result;
        QBENCHMARK
        {
            result = MapReader::readAt(text, caret);
        }
        QVERIFY2(result.map || areas == 0, qPrintable(result.problem));
        QCOMPARE(result.map ? result.map->description.areas.size() : 0, areas);
    }

private slots:
    void kelvraBlockAtTheEnd()
    {
        const QString block = MapGenerator::generate(fullMap(JSMode::SwitchImages));
        const QString text = page(DocumentSize) + block + QStringLiteral("</body></html>\r\n");
        read(text, text.size() - 40, MapReader::MaxFigures);
    }
    void handWrittenMapAtTheEnd()
    {
        const QString text = page(DocumentSize) + handWrittenMap();
        read(text, text.size() - 20, MapReader::MaxFigures);
    }
    // The same document with the map at its start: the text after the map is not read.
    void handWrittenMapAtTheStart()
    {
        const QString text = handWrittenMap() + page(DocumentSize);
        read(text, 100, MapReader::MaxFigures);
    }
    void noMap() { read(page(DocumentSize), 0, 0); }
    // Headers of Kelvra's blocks whose ends were deleted, all through the document: each
    // one looks for its end, and together they still read the text once.
    void unfinishedBlocksAllThrough()
    {
        const QString unfinished = QStringLiteral("<!-- This Image Map was created by Kelvra -->"
                                                  "\r\n<p>The rest of this block is gone.</p>\r\n");
        QString text;
        text.reserve(DocumentSize + 40000);
        while (text.size() < DocumentSize)
            text += unfinished;
        text += handWrittenMap();
        read(text, text.size() - 20, MapReader::MaxFigures);
    }
    void kelvraBlockAlone()
    {
        read(MapGenerator::generate(fullMap(JSMode::SwitchImages)), 0, MapReader::MaxFigures);
    }
};

QTEST_APPLESS_MAIN(bench_MapReader)
#include "bench_mapreader.moc"
