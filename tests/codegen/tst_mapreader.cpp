/*
 * Drives MapReader::readAt with pages of HTML and compares the reading with what is expected, in
 * data-driven Qt tests where each _data function fills the table its test slot runs over. Blocks
 * come from MapGenerator::generate, from stored test data or from marked text in the tables, and
 * the caret offset decides which map is read. For generated and stored blocks the reading is fed
 * back to the generator, which must give the same block again. The helpers build areas as they
 * should read back and flatten maps into lines of text that can be compared. The tables share
 * these helpers but no mutable state, so the slots do not depend on one another.
 */
#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "support/mapfixtures.h"
#include "support/testdata.h"

#include <QDir>
#include <QTest>

// The map reader: every block Kelvra writes comes back as the map it was made from and
// generates the same bytes again; maps written by other tools and by hand are read as
// browsers read them; the caret picks the map; damaged maps are refused or lose only the
// damaged areas, with the reason given.
namespace {

// Splits the stored and the regenerated block into lines, so that a failed comparison points to
// the line that differs instead of printing two whole blocks.
const QString CrLf = QStringLiteral("\r\n");
// The length of this text is the offset at which a block placed after it must be found. It holds
// no picture with a map, so a caret in it, even one character before the block, must give no map.
const QString Before = QStringLiteral("<html>\r\n<head><title>Maps &amp; more</title></head>\r\n"
                                      "<body>\r\n<p>Before the map</p>\r\n");
// Starts with a tag right after the block, so a reading whose range runs one character too far
// shows up as a wrong end. It also keeps the offset just past the block's end inside the text.
const QString After = QStringLiteral("<p>After the map</p>\r\n</body>\r\n</html>\r\n");

// Markers in the pages of the tables, taken out before reading: the caret and, where a
// row checks it, the range the reading should have.
using MapFixtures::BeginMark;
using MapFixtures::CaretMark;
using MapFixtures::EndMark;
using Page = MapFixtures::MarkedPage;

Page page(const QString &marked)
{
    // The caret, begin and end it returns are compared directly with the reader's offsets, so they
    // have to count positions in the text without the marks.
    return MapFixtures::markedPage(marked);
}

// One area of a test map: its type and coordinates as the figure tables hold them.
struct Figure
{
    qint16 type = FigureKind::Rectangle;
    // The number of values is not checked. The row helper indexes four for a rectangle and three
    // for a circle, so a shorter list would be read past its end. A polygon needs at least two
    // vertices, four values, to give an edge.
    QList<qint16> values; // rectangle X1 Y1 X2 Y2 as drawn; circle X Y radius; polygon vertices
    QString link;
    QString target;
    // What the text means depends on the map's mode: a status-bar line, the address of the picture
    // to switch to, a text for the text area, or a tool tip.
    QString message;
};

// Wraps loose numbers in the record type that the coordinate texts are built from. Rectangles and
// polygon edges leave the radius at 0; circles pass 0 for the second point, since their size
// travels in the radius.
FigureRecord record(qint16 type, qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 radius = 0)
{
    FigureRecord r;
    r.FigType = type;
    r.X1 = x1;
    r.Y1 = y1;
    r.X2 = x2;
    r.Y2 = y2;
    r.Radius = radius;
    return r;
}

// The row the editor lists for the figure.
AreaRow row(int position, const Figure &figure)
{
    AreaRow r;
    // The position counts from 1 and becomes part of the text, as in " No: 1 Rectangle", so
    // callers pass the loop index plus one.
    r.text = AreaTexts::rowText(position, figure.type);
    r.icon = AreaTexts::iconIndex(figure.type);
    r.link = figure.link;
    r.target = figure.target;
    r.message = figure.message;
    const QList<qint16> &v = figure.values;
    // The corners go in as drawn; putting them in the order left, top, right, bottom is left to
    // AreaTexts. A figure drawn from 200, 150 to 50, 20 is therefore listed as 50, 20, 200, 150.
    if (figure.type == FigureKind::Rectangle) {
        r.coords = AreaTexts::rectCoords(record(figure.type, v[0], v[1], v[2], v[3]));
    } else if (figure.type == FigureKind::Circle) {
        r.coords = AreaTexts::circleCoords(record(figure.type, v[0], v[1], 0, 0, v[2]));
    } else {
        QList<FigureRecord> edges;
        // Turns the vertex list into edges that each start where the one before ended. The six
        // values 10, 10, 60, 10, 35, 40 give the edges 10,10 to 60,10 and 60,10 to 35,40; at i = 4
        // the bound i + 3 is 7 and the loop stops. No edge back to the first vertex is added.
        for (int i = 0; i + 3 < v.size(); i += 2)
            edges << record(figure.type, v[i], v[i + 1], v[i + 2], v[i + 3]);
        r.coords = AreaTexts::polygonCoords(edges.constData(), int(edges.size()));
    }
    return r;
}

// The area read back from the row: its corners as written (left, top, right, bottom), a
// circle's drag point radius pixels right of the centre (left where that leaves 16 bits),
// a polygon's vertices.
MapArea readArea(const Figure &figure, const AreaRow &r)
{
    QList<int> v;
    // The expected points are taken from the listed text and not from the figure, so they already
    // have the order of corners the block is written with. The separator must match the one
    // AreaTexts writes, comma and space, or toInt would meet text it cannot convert and give 0.
    for (const QString &n : r.coords.split(QStringLiteral(", ")))
        v << n.toInt();
    MapArea area;
    // The optional is dereferenced without a check, so a figure's type has to be one that has a
    // shape: rectangle, circle or the polygon's line.
    area.shape = *Shapes::fromFigureKind(figure.type);
    area.link = figure.link;
    area.target = figure.target;
    area.message = figure.message;
    if (figure.type == FigureKind::Circle) {
        area.radius = qint16(v[2]);
        // The sum is made in int, so it can pass 32767 without wrapping before it is compared.
        // Centre 100 with radius 25 gives 125; centre 32760 with radius 20 would give 32780, so
        // the point goes left to 32740.
        const int x = v[0] + v[2] <= 32767 ? v[0] + v[2] : v[0] - v[2];
        area.points = {QPoint(v[0], v[1]), QPoint(x, v[1])};
    } else {
        // Takes the numbers in pairs: two points for a rectangle, one for each vertex of a
        // polygon.
        for (int i = 0; i + 1 < v.size(); i += 2)
            area.points << QPoint(v[i], v[i + 1]);
    }
    return area;
}

// The figure as an area of the map, as it reads back from its row.
MapArea area(int position, const Figure &figure)
{
    return readArea(figure, row(position, figure));
}

// The picture C:\Pics\logo.gif, 300 x 200, with the name MyImageMap and BORDER=0 as
// it reads back.
Map logoMap(JSMode mode, bool fileNameOnly)
{
    // The qualified name is needed: a plain logoMap here would name this function itself and
    // recurse without end. The border is set because a classic block writes an empty one as 0,
    // which would then differ from the description it came from.
    Map map = MapFixtures::logoMap(mode, fileNameOnly);
    map.border = QStringLiteral("0");
    return map;
}

// What a reading can give back of a description: the written width and height, not the
// picture's own; no file URL where only the name was written. A classic block writes
// BORDER=0 for an empty border, and a status-bar map without messages as a plain one; a
// modern block writes the alignments CSS has no name for by the ones it has.
Map asRead(Map map)
{
    // The picture's own size has to be copied before it is cleared below. With an empty width and
    // a picture 300 wide the expected width is 300; a width given by the row, such as 250, stays.
    if (map.imageWidth.isEmpty())
        map.imageWidth = map.pictureWidth;
    if (map.imageHeight.isEmpty())
        map.imageHeight = map.pictureHeight;
    map.pictureWidth.clear();
    map.pictureHeight.clear();
    if (map.fileNameOnly)
        map.pictureFileUrl.clear();
    if (map.modernHtml) {
        // Two alignments lose their ABS prefix because the modern block writes them with the same
        // CSS value as their plain forms. The others are expected back unchanged.
        if (map.align == u"ABSMIDDLE")
            map.align = QStringLiteral("MIDDLE");
        if (map.align == u"ABSBOTTOM")
            map.align = QStringLiteral("BOTTOM");
        // Leaves before the classic rules: in a modern block an empty border stays empty, and a
        // status-bar map keeps its mode even when no area has a message.
        return map;
    }
    if (map.border.isEmpty())
        map.border = QStringLiteral("0");
    // Looks through the areas, so they have to be in the map before it is passed in; with an empty
    // list every status-bar map would be expected back as a plain one.
    bool messages = false;
    for (const MapArea &a : std::as_const(map.areas))
        messages = messages || !a.message.isEmpty();
    if (map.mode == JSMode::StatusBar && !messages)
        map.mode = JSMode::Disabled;
    return map;
}

// Works on its own copy, so one classic description can serve several modern rows with different
// scaling while the classic rows keep the original.
Map modern(Map map, bool scaled)
{
    map.modernHtml = true;
    map.scaleMap = scaled;
    return map;
}

// A description as lines of text, so a difference names its field.
QStringList describe(const Map &map)
{
    // Each line starts with the field's name, and flags and the mode are written as numbers, so
    // two descriptions compare as string lists and the first unequal entry says what differs. A
    // new field of the map is only checked once it has a line here or among the map properties.
    QStringList lines {
            QStringLiteral("name=") + map.name,
            QStringLiteral("width=") + map.imageWidth,
            QStringLiteral("height=") + map.imageHeight,
            QStringLiteral("pictureWidth=") + map.pictureWidth,
            QStringLiteral("pictureHeight=") + map.pictureHeight,
            QStringLiteral("alt=") + map.altText,
            QStringLiteral("border=") + map.border,
            QStringLiteral("hspace=") + map.hSpace,
            QStringLiteral("vspace=") + map.vSpace,
            QStringLiteral("align=") + map.align,
            QStringLiteral("fileNameOnly=") + QString::number(map.fileNameOnly),
            QStringLiteral("fileName=") + map.pictureFileName,
            QStringLiteral("fileUrl=") + map.pictureFileUrl,
            QStringLiteral("mode=") + QString::number(int(map.mode)),
            QStringLiteral("modern=") + QString::number(map.modernHtml),
            QStringLiteral("scaled=") + QString::number(map.scaleMap),
            QStringLiteral("default=") + map.defaultContent,
            QStringLiteral("homePage=") + map.homePageAddress,
    };
    // Lists the areas the way the editor does, with coordinates in their written order. A
    // rectangle's corners given in reverse therefore look the same here; the overload for areas
    // shows the points themselves.
    for (const AreaRow &r : MapFixtures::listedRows(map.areas))
        lines << QStringList {r.text,   QString::number(r.icon), r.link, r.target, r.coords,
                              r.message}
                         .join(u'|');
    return lines + MapFixtures::mapProperties(map);
}

// Shows the geometry the editor draws from: figure kind, points in their stored order, radius,
// link, target and message. A circle at 100,80 with radius 25 begins "6|(100,80) (125,80)|25";
// rectangles have kind 5 and polygons kind 7.
QStringList describe(const QList<MapArea> &areas)
{
    QStringList lines;
    for (const MapArea &a : areas) {
        QStringList points;
        for (const QPoint &p : a.points)
            points << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
        lines << QStringList {QString::number(Shapes::figureKind(a.shape)),
                              points.join(u' '),
                              QString::number(a.radius),
                              a.link,
                              a.target,
                              a.message}
                         .join(u'|');
    }
    return lines;
}

// The rows of a reading, compactly: " No: 1 Rectangle|0, 0, 10, 10|a.html|_top|message".
QStringList rowsOf(const Map &map)
{
    // Leaves out the icon, which the full description includes, so the expected rows in the tables
    // stay readable as text.
    QStringList lines;
    for (const AreaRow &r : MapFixtures::listedRows(map.areas))
        lines << QStringList {r.text, r.coords, r.link, r.target, r.message}.join(u'|');
    return lines;
}

// The picture's fields of a reading: src|width|height|alt|border|hspace|vspace|align|
// file name only|file name|file URL.
QString pictureOf(const MapReading &reading)
{
    // Empty fields keep their place between the bars, so every line has eleven fields. In
    // "plan.png|99|50|||3|4|left|name only|plan.png|" the alt text, the border and the file URL
    // are empty.
    const Map &d = reading.description;
    return QStringList {reading.pictureSource,
                        d.imageWidth,
                        d.imageHeight,
                        d.altText,
                        d.border,
                        d.hSpace,
                        d.vSpace,
                        d.align,
                        d.fileNameOnly ? QStringLiteral("name only") : QStringLiteral("url"),
                        d.pictureFileName,
                        d.pictureFileUrl}
            .join(u'|');
}

// The parameters put the message before the target, while the struct holds the target first; the
// return line swaps them. The corners are kept as drawn, not sorted, so rows can test figures
// drawn in any direction.
Figure rect(qint16 x1, qint16 y1, qint16 x2, qint16 y2, const QString &link,
            const QString &message = QString(), const QString &target = QString())
{
    return {FigureKind::Rectangle, {x1, y1, x2, y2}, link, target, message};
}
// A radius of 0 is allowed and puts the drag point on the centre. The numbers are 16 bits wide,
// like the figure tables; the point at the circle's edge is worked out when the expected area is
// built.
Figure circle(qint16 x, qint16 y, qint16 radius, const QString &link,
              const QString &message = QString(), const QString &target = QString())
{
    return {FigureKind::Circle, {x, y, radius}, link, target, message};
}
// Polygons carry the line type because the figure tables hold them as edges. The list must be x
// and y in turn, without the first vertex repeated at the end unless the row wants it written.
Figure polygon(const QList<qint16> &vertices, const QString &link,
               const QString &message = QString(), const QString &target = QString())
{
    return {FigureKind::Line, vertices, link, target, message};
}

// Makes a star around 150,100 whose points lie 90 and 40 pixels out in turn, for long coordinate
// lists. The conversion drops the fraction: with 40 vertices the first is 240,100 and the second,
// from about 189.5 and 106.3, is 189,106. The full circle is not completed, so the last vertex
// does not repeat the first.
QList<qint16> manyVertices(int count)
{
    QList<qint16> v;
    for (int i = 0; i < count; ++i)
        v << qint16(150 + (i % 2 ? 40 : 90) * std::cos(i * 6.283 / count))
          << qint16(100 + (i % 2 ? 40 : 90) * std::sin(i * 6.283 / count));
    return v;
}

// A foreign map of n rectangles, one per line.
QString rectangles(int count)
{
    // Each area is one pixel wide and has its own link: the first covers 0,0 to 1,10 and leads to
    // p0.html. The marker %1 occurs twice and one arg call fills both places.
    QString areas;
    for (int i = 0; i < count; ++i)
        areas += QStringLiteral("<area shape=rect coords=\"%1,0,%2,10\" href=\"p%1.html\">\n")
                         .arg(i)
                         .arg(i + 1);
    return areas;
}

// The corners zigzag: 0,0 then 1,10 then 2,0 and so on, so neighbouring vertices differ and the x
// values stay far inside 16 bits at the 502 corners the tests use.
QString polygonArea(int vertices)
{
    QStringList v;
    for (int i = 0; i < vertices; ++i)
        v << QString::number(i) << QString::number(i % 2 * 10);
    return QStringLiteral("<area shape=poly coords=\"%1\" href=\"poly.html\">\n").arg(v.join(u','));
}

// The first line of a block Kelvra writes. The tests take it as the sign of such a block: the
// reading must be flagged as Kelvra's when the expected range starts with this text, and not
// otherwise.
const QString Header = QStringLiteral("<!-- This Image Map was created by Kelvra -->");

} // namespace

// Qt Test keeps table cells as variants, so both types need to be known to the meta-type system
// before addColumn and QFETCH use them. The macro has to stand at global scope, which is why it
// follows the unnamed namespace.
Q_DECLARE_METATYPE(Map)
Q_DECLARE_METATYPE(QList<Figure>)

class tst_MapReader : public QObject
{
    Q_OBJECT

private slots:
    // Each mode's block, in a page with text before and after, read with the caret at its
    // first character, inside it and just after it: the description and areas it was
    // made from, the block's exact range, and the same block when generated again.
    void roundTrip_data()
    {
        // Each row must stream its cells in the order and with the exact types of these columns;
        // QFETCH finds them again by name.
        QTest::addColumn<Map>("map");
        QTest::addColumn<QList<Figure>>("figures");

        // The set is shared by the classic and modern rows without scripts. It mixes figures drawn
        // in different directions, targets on some areas but not on others, and a polygon with 80
        // numbers in its coordinate list.
        const QList<Figure> shapes {
                rect(10, 10, 60, 50, QStringLiteral("one.html")),
                // Dragged up and to the left: listed left, top, right, bottom.
                rect(200, 150, 50, 20, QStringLiteral("two.html"), {}, QStringLiteral("_blank")),
                // Dragged straight up: equal x values keep the drawing order.
                rect(70, 90, 70, 40, QStringLiteral("three.html")),
                circle(100, 80, 25, QStringLiteral("four.html"), {}, QStringLiteral("main")),
                polygon({10, 10, 60, 10, 35, 40}, QStringLiteral("five.html")),
                polygon(manyVertices(40), QStringLiteral("six.html")),
        };
        // With the file URL written, the reading must give the URL as the picture's source; the
        // next row writes the name alone, and the source must then be the name and the URL empty.
        QTest::newRow("disabled, every shape, file URL")
                << logoMap(JSMode::Disabled, false) << shapes;
        QTest::newRow("disabled, every shape, file name only")
                << logoMap(JSMode::Disabled, true) << shapes;
        QTest::newRow("disabled, no areas") << logoMap(JSMode::Disabled, true) << QList<Figure>();

        // Sets a width other than the picture's own, so a reader that took the picture's size
        // instead of the written one would fail. The home page address is set too, because it is
        // part of the compared description and has to be read from the block.
        Map options = logoMap(JSMode::StatusBar, false);
        options.name = QStringLiteral("Site map");
        options.imageWidth = QStringLiteral("250");
        options.altText = QStringLiteral("The site, floor by floor");
        options.border = QStringLiteral("2");
        options.hSpace = QStringLiteral("5");
        options.vSpace = QStringLiteral("6");
        options.align = QStringLiteral("ABSMIDDLE");
        options.homePageAddress = QStringLiteral("https://maps.example.org/");
        // The circle has no message although its neighbours have one; a single message is enough
        // for the map to stay a status-bar map.
        QTest::newRow("status bar, every option, messages with spaces and quotes")
                << options
                << QList<Figure> {
                           rect(0, 0, 40, 30, QStringLiteral("index.html"),
                                QStringLiteral("Back to the home page")),
                           circle(60, 60, 10, QStringLiteral("shop.html")),
                           polygon({0, 0, 9, 0, 9, 9, 0, 9}, QStringLiteral("new.html"),
                                   QStringLiteral("It's \"new\" > old")),
                   };

        // Runs into the fallbacks for classic blocks: the size comes back as 300 x 200, the border
        // as 0 and the mode as disabled. The block generated from that plain reading must still
        // equal the one generated from this status-bar map.
        Map bare = logoMap(JSMode::StatusBar, true);
        bare.imageWidth.clear();
        bare.imageHeight.clear();
        bare.border.clear();
        bare.homePageAddress.clear();
        QTest::newRow("status bar, empty fields and no messages")
                << bare
                << QList<Figure> {rect(1, 2, 3, 4, QStringLiteral("a.html")),
                                  circle(5, 5, 0, QStringLiteral("b.html"))};

        // In this mode the messages and the default content are addresses of pictures. The row
        // mixes a file URL, one with a drive letter, a bar and spaces, and a relative path, and
        // each must come back as it was typed.
        Map urls = logoMap(JSMode::SwitchImages, false);
        urls.defaultContent = QStringLiteral("file:///home/ann/Pictures/off.gif");
        QTest::newRow("switching images, file URLs")
                << urls
                << QList<Figure> {
                           rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                QStringLiteral("file:///home/ann/Pictures/one.gif")),
                           circle(100, 80, 25, QStringLiteral("two.html"),
                                  QStringLiteral("file:///C|/My Pictures/two on.gif"),
                                  QStringLiteral("_blank")),
                           polygon({0, 0, 40, 0, 20, 30}, QStringLiteral("three.html"),
                                   QStringLiteral("pictures/three.gif")),
                   };
        // The same mode with names instead of URLs; the space in one name must survive the way
        // through the script.
        Map names = logoMap(JSMode::SwitchImages, true);
        names.defaultContent = QStringLiteral("off.gif");
        QTest::newRow("switching images, file names only")
                << names
                << QList<Figure> {rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                       QStringLiteral("one.gif")),
                                  polygon(manyVertices(12), QStringLiteral("two.html"),
                                          QStringLiteral("two on.gif"))};
        // The mode has to be recognized from the block's frame alone, as there is neither an area
        // nor a default picture. It is not turned into a plain map, as a status-bar map without
        // messages is.
        QTest::newRow("switching images, no areas and no default")
                << logoMap(JSMode::SwitchImages, true) << QList<Figure>();

        // The default content appears when no area is pointed at. The circle has no message, which
        // must come back as empty and not as the default content or a neighbour's text.
        Map tips = logoMap(JSMode::TextArea, true);
        tips.defaultContent = QStringLiteral("Point at a part of the picture");
        QTest::newRow("text area, messages with quotes and tags")
                << tips
                << QList<Figure> {
                           rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                QStringLiteral("Ann's \"shop\"")),
                           circle(100, 80, 25, QStringLiteral("two.html"), QString()),
                           polygon({0, 0, 40, 0, 20, 30}, QStringLiteral("three.html"),
                                   QStringLiteral("<b>Bold</b> & plain")),
                   };
        // Without areas the default content has no message beside it, and has to be found in the
        // block by itself.
        Map tipsEmpty = logoMap(JSMode::TextArea, false);
        tipsEmpty.defaultContent = QStringLiteral("Hello");
        QTest::newRow("text area, no areas") << tipsEmpty << QList<Figure>();

        // Holds spaces, a break and apostrophes inside the string that the handler passes to its
        // function, on all three shapes.
        QTest::newRow("tool tips, messages with spaces, quotes and breaks")
                << logoMap(JSMode::ToolTips, false)
                << QList<Figure> {
                           rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                QStringLiteral("Next page")),
                           circle(100, 80, 25, QStringLiteral("two.html"),
                                  QStringLiteral("Line<br>break"), QStringLiteral("_top")),
                           polygon(manyVertices(30), QStringLiteral("three.html"),
                                   QStringLiteral("a 'quoted' word")),
                   };
        QTest::newRow("tool tips, no areas") << logoMap(JSMode::ToolTips, true) << QList<Figure>();

        // In a Kelvra block the link is given back with its written reference, not turned into a
        // bare ampersand, or the next generation would write other bytes. Foreign maps go the
        // other way and have their links decoded. The second area checks that an empty link is
        // kept.
        QTest::newRow("links as typed, references not decoded")
                << logoMap(JSMode::Disabled, false)
                << QList<Figure> {rect(0, 0, 5, 5, QStringLiteral("shop.php?a=1&amp;b=\"2\"")),
                                  rect(0, 0, 5, 5, QString())};
        // Texts that would end their places in the classic blocks: the handlers' strings,
        // the script strings, the text area and the bare values.
        Map typed = logoMap(JSMode::StatusBar, false);
        // Each value would break out of its place if written bare: the quotes in the name end its
        // attribute, the space in the width starts a new attribute, and the angle bracket in the
        // alignment closes the tag.
        typed.name = QStringLiteral("Ann's \"map\"");
        typed.imageWidth = QStringLiteral("50 %");
        typed.altText = QStringLiteral("\"Quoted\" & <b>bold</b>");
        typed.border = QStringLiteral("'1'");
        typed.align = QStringLiteral("a>b");
        // The backslash before "new" must not come back as a line break, the escaped apostrophes
        // must keep their backslashes, and the script end tag in the second message must not end
        // the script it is written in.
        const QList<Figure> escaped {
                rect(0, 0, 40, 30, QStringLiteral("a.php?x=\"1\"&amp;y=2"),
                     QStringLiteral("C:\\new\\ 'one' \"two\" \\'three\\' &#39;four&#39;"),
                     QStringLiteral("\"top\"")),
                circle(60, 60, 10, QStringLiteral("b.html"), QStringLiteral("x</script>y")),
        };
        QTest::newRow("status bar, texts needing escapes") << typed << escaped;
        // A classic tool tip is only in its handler, where a typed &#39; is the apostrophe
        // it stands for.
        QList<Figure> escapedTip = escaped;
        // Changes a copy; the full message with its references is still needed by the text-area
        // row and by the modern rows below.
        escapedTip[0].message.remove(QStringLiteral(" &#39;four&#39;"));
        // The same map is changed from row to row. That is allowed because a row stores its own
        // copy when the map is streamed in, so earlier rows keep the mode they were given.
        typed.mode = JSMode::ToolTips;
        QTest::newRow("tool tips, texts needing escapes") << typed << escapedTip;
        typed.mode = JSMode::TextArea;
        // Stays in the map after this row, and the modern loop below reuses it, so that loop has
        // to clear it again for the modes that give no default content back.
        typed.defaultContent = QStringLiteral("Point \"here\"</textarea><script>C:\\");
        QTest::newRow("text area, texts needing escapes") << typed << escaped;
        // Switched pictures need addresses as their texts, so they get a map and figures of their
        // own: a quote and a script end tag in the default, and both kinds of quote in the area's
        // path.
        Map paths = logoMap(JSMode::SwitchImages, false);
        paths.defaultContent = QStringLiteral("file:///home/ann/\"off\" </script>.gif");
        const QList<Figure> pathFigures {rect(1, 1, 9, 9, QStringLiteral("a.html"),
                                              QStringLiteral("file:///home/ann/Ann's \"on\".gif"))};
        QTest::newRow("switching images, paths needing escapes") << paths << pathFigures;

        // The modern blocks of every mode, with and without scaling.
        QTest::newRow("modern, disabled, every shape")
                << modern(logoMap(JSMode::Disabled, true), false) << shapes;
        QTest::newRow("modern, disabled, scaled, no areas")
                << modern(logoMap(JSMode::Disabled, false), true) << QList<Figure>();
        // The border is cleared because a modern block does not turn an empty one into 0: it must
        // read back empty. The alignment is still ABSMIDDLE and comes back as MIDDLE.
        Map modernOptions = modern(options, true);
        modernOptions.border.clear();
        QTest::newRow("modern, status bar, scaled, every option but the border")
                << modernOptions
                << QList<Figure> {rect(0, 0, 40, 30, QStringLiteral("index.html"),
                                       QStringLiteral("Back to the home page")),
                                  circle(60, 60, 10, QStringLiteral("shop.html"))};
        // Differs from the classic row without messages: here the mode is expected to be read back
        // as status bar.
        QTest::newRow("modern, status bar, no messages")
                << modern(logoMap(JSMode::StatusBar, true), false)
                << QList<Figure> {rect(1, 2, 3, 4, QStringLiteral("a.html"))};
        QTest::newRow("modern, switching images, file URLs")
                << modern(urls, false)
                << QList<Figure> {rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                       QStringLiteral("file:///home/ann/Pictures/one.gif")),
                                  circle(100, 80, 25, QStringLiteral("two.html"))};
        QTest::newRow("modern, switching images, file names only, scaled")
                << modern(names, true)
                << QList<Figure> {rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                       QStringLiteral("one.gif"))};
        QTest::newRow("modern, text area")
                << modern(tips, false)
                << QList<Figure> {rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                       QStringLiteral("<b>Bold</b> & plain")),
                                  circle(100, 80, 25, QStringLiteral("two.html"))};
        // The message ends with a break, so a reader that trims the end of the title loses it.
        QTest::newRow("modern, tool tips, scaled, breaks")
                << modern(logoMap(JSMode::ToolTips, false), true)
                << QList<Figure> {rect(10, 10, 60, 50, QStringLiteral("one.html"),
                                       QStringLiteral("Line<br>break<br>")),
                                  circle(100, 80, 25, QStringLiteral("two.html"))};
        // Lengths that are not plain whole numbers have to be given back as typed, without a unit
        // added or taken away, and 0 must not be taken for an empty field.
        Map spaced = modern(logoMap(JSMode::ToolTips, true), false);
        spaced.border = QStringLiteral("thin");
        spaced.hSpace = QStringLiteral("1em");
        spaced.vSpace = QStringLiteral("0");
        spaced.align = QStringLiteral("LEFT");
        QTest::newRow("modern, lengths as typed, floated")
                << spaced << QList<Figure> {rect(1, 2, 3, 4, QStringLiteral("a.html"))};
        // Covers the alignments besides LEFT, which the row above has. The two ABS forms come back
        // without their prefix; the lower-case word at the end is no name Kelvra knows a CSS form
        // for in upper case, and must come back exactly as typed.
        for (const char *align : {"TOP", "TEXTTOP", "MIDDLE", "ABSMIDDLE", "BASELINE", "BOTTOM",
                                  "ABSBOTTOM", "RIGHT", "center"}) {
            Map aligned = modern(logoMap(JSMode::Disabled, true), false);
            aligned.align = QString::fromLatin1(align);
            QTest::newRow(qPrintable(QStringLiteral("modern, aligned %1").arg(aligned.align)))
                    << aligned << QList<Figure>();
        }
        // One row for each mode that writes texts, all scaled, so the scaling style and script
        // stand beside the escaped texts.
        for (const JSMode mode :
             {JSMode::StatusBar, JSMode::SwitchImages, JSMode::TextArea, JSMode::ToolTips}) {
            // Switching images is the odd one out: its messages are picture paths, so it takes the
            // map and figures with paths instead of the typed texts.
            const bool switching = mode == JSMode::SwitchImages;
            Map escapedModern = modern(switching ? paths : typed, true);
            escapedModern.mode = mode;
            escapedModern.border = QStringLiteral("2");
            // The script's string tells a typed "&quot;" from a quote.
            escapedModern.name = QStringLiteral("Ann's \"map\" &quot;one&quot;");
            // The map still holds the default content set for the text area. Status-bar and
            // tool-tip blocks are not expected to give it back, so leaving it in would make the
            // descriptions differ.
            if (mode != JSMode::TextArea && !switching)
                escapedModern.defaultContent.clear();
            QTest::newRow(qPrintable(
                    QStringLiteral("modern, texts needing escapes, mode %1").arg(int(mode))))
                    << escapedModern << (switching ? pathFigures : escaped);
        }

        // The circle at 32760 with radius 20 has no room on its right, so its drag point is
        // expected at 32740. The rectangle spans the full range of x, which catches sums or
        // differences made in 16 bits.
        QTest::newRow("coordinates at the ends of 16 bits")
                << logoMap(JSMode::Disabled, true)
                << QList<Figure> {
                           rect(-32768, -5, 32767, 20, QStringLiteral("wide.html")),
                           circle(32760, -32768, 20, QStringLiteral("edge.html")),
                           polygon({-10, -10, 32767, 0, 0, 32767}, QStringLiteral("far.html"))};
    }
    void roundTrip()
    {
        QFETCH(Map, map);
        QFETCH(QList<Figure>, figures);
        QList<MapArea> areas;
        for (int i = 0; i < figures.size(); ++i) {
            // The areas go into the map, for the generator, and into a list of their own, for the
            // comparison of outlines. They are built in the form a reading returns, so no
            // correction is needed later.
            areas << area(i + 1, figures.at(i));
            map.areas << areas.last();
        }
        const QString block = MapGenerator::generate(map);
        const QString text = Before + block + After;
        // Both are offsets into the whole page. The end is one past the block's last character,
        // which is also a caret position that still belongs to the block.
        const qsizetype begin = Before.size();
        const qsizetype end = begin + block.size();

        // The first and last entries are the two borders of the block, both inclusive: with a
        // block of 200 characters at offset 100 the carets are 100, 101, 200, 299 and 300. The
        // reading must not depend on which is used.
        for (const qsizetype caret : {begin, begin + 1, begin + block.size() / 2, end - 1, end}) {
            const MapReadResult result = MapReader::readAt(text, caret);
            // Leaves the test on failure with the reader's own reason as the message, so the
            // dereference below meets a map.
            QVERIFY2(result.map, qPrintable(result.problem));
            QCOMPARE(result.problem, QString());
            const MapReading &reading = *result.map;
            QCOMPARE(reading.begin, begin);
            QCOMPARE(reading.end, end);
            QVERIFY(reading.kelvraBlock);
            // The expected side goes through asRead because some fields cannot be read from the
            // block; comparing with the map itself would fail on the picture's own size alone.
            QCOMPARE(describe(reading.description), describe(asRead(map)));
            // Checks the points, which the description above shows only as listed coordinates: the
            // circle's drag point does not appear there.
            QCOMPARE(describe(reading.description.areas), describe(areas));
            QCOMPARE(reading.pictureSource,
                     map.fileNameOnly ? map.pictureFileName : map.pictureFileUrl);
            QCOMPARE(reading.notes, QStringList());
            // The reading is used as it is, with nothing filled in by the test. A field read
            // wrongly but missed by the description would still change the generated text here.
            QCOMPARE(MapGenerator::generate(reading.description), block);
        }
        // The text around the block is no map.
        QVERIFY(!MapReader::readAt(text, begin - 1).map);
        // Text on both sides keeps these two offsets within the page. Past the end of the text the
        // caret would be moved back to the nearest end, and would then touch the block again.
        QVERIFY(!MapReader::readAt(text, end + 1).map);
    }

    // Every expected block of the generators' own tests, in a page: read and generated
    // again, byte for byte, whatever paths and quotes their texts hold.
    void generatorBlocksComeBack_data()
    {
        QTest::addColumn<QString>("file");
        // The macro must expand to a string literal, because QStringLiteral accepts nothing else.
        // Files are taken from this directory alone, without its subdirectories.
        const QDir data(QStringLiteral(KELVRA_TEST_DATA));
        const QStringList files = data.entryList({QStringLiteral("*.html")}, QDir::Files);
        // Without this an empty or wrong directory would leave the table without rows, and nothing
        // would be compared.
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }
    void generatorBlocksComeBack()
    {
        QFETCH(QString, file);
        const std::optional<QByteArray> bytes = TestData::read(file);
        QVERIFY2(bytes, qPrintable(TestData::path(file)));
        // The stored files hold a placeholder where the address of the home page belongs. It has
        // to be filled in before the block is put into the page, since the expected end offset is
        // counted from the finished block.
        const QString block = QString::fromUtf8(*bytes).replace(QStringLiteral("%HOME_PAGE%"),
                                                                AppInfo::homePageAddress());
        const QString text = Before + block + After;
        // Puts the caret a little way into the block. This relies on every stored block being at
        // least 60 characters long; in a shorter one the caret would stand in the text after it.
        const MapReadResult result = MapReader::readAt(text, Before.size() + 60);
        QVERIFY2(result.map, qPrintable(result.problem));
        QCOMPARE(result.map->begin, Before.size());
        QCOMPARE(result.map->end, Before.size() + block.size());
        // Splitting both sides at the same separator keeps the comparison exact, since the lists
        // are equal only when the texts are.
        QCOMPARE(MapGenerator::generate(result.map->description).split(CrLf), block.split(CrLf));
    }

    // Maps as other tools and hand writers write them, read as a browser reads them.
    void foreignMaps_data()
    {
        // Holds the page with its marks: the angle quotes enclose the range the reading must
        // report, and the caret sign shows where it is read. The picture column has the field
        // order of pictureOf, and the rows column has the form of rowsOf.
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("notes");
        // For foreign maps the rows expect true when the tags are in lower case, even with a
        // status-bar handler, and false when the picture's tag is in upper case. After Kelvra's
        // header, lower-case tags with handlers still count as classic.
        QTest::addColumn<bool>("modern"); // written back in today's HTML

        // The areas' alt texts are not taken as messages, so the map stays plain and the last
        // field of each row is empty. The picture's address has a folder, so it counts as a URL
        // while the file name is its last part.
        QTest::newRow("lower case, double quotes, alt texts")
                << QStringLiteral(
                           "<p>Top</p>\n«<img src=\"images/nav.gif\" width=\"400\" "
                           "height=\"60\" border=\"0\" usemap=\"#nav\" alt=\"Navigation\">\n"
                           "<map name=\"nav\">\n"
                           "  <area shape=\"rect\" coords=\"0,0,100,60\" href=\"index.html\" "
                           "alt=\"Home\">‸\n"
                           "  <area shape=\"circle\" coords=\"150,30,25\" "
                           "href=\"contact.html\" target=\"_blank\" alt=\"Contact\">\n"
                           "</map>»\n<p>Bottom</p>")
                << QStringLiteral("nav") << int(JSMode::Disabled)
                << QStringLiteral(
                           "images/nav.gif|400|60|Navigation|0||||url|nav.gif|images/nav.gif")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 100, 60|index.html||"),
                                QStringLiteral(" No: 2 Circle|150, 30, 25|contact.html|_blank|")}
                << QStringList() << true;
        // The range runs from the map to the end of the picture after it, the space between them
        // included. The address has no folder, which is read as a file name only, so the last
        // field stays empty.
        QTest::newRow("upper case, unquoted, map first")
                << QStringLiteral("«<MAP NAME=Plan><AREA SHAPE=RECT COORDS=1,2,30,40 HREF=a.html>"
                                  "<AREA SHAPE=POLY COORDS=0,0,10,0,5,8 HREF=b.html "
                                  "TARGET=_top></MAP> <IMG SRC=plan.png USEMAP=#Plan ‸WIDTH=99 "
                                  "HEIGHT=50 HSPACE=3 VSPACE=4 ALIGN=left>»<P>")
                << QStringLiteral("Plan") << int(JSMode::Disabled)
                << QStringLiteral("plan.png|99|50|||3|4|left|name only|plan.png|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|1, 2, 30, 40|a.html||"),
                                QStringLiteral(" No: 2 Polygon|0, 0, 10, 0, 5, 8|b.html|_top|")}
                << QStringList() << false;
        // Numbers may be separated by commas, spaces or both, as in " 10 , 20,30   40 ". The short
        // and long names of the shapes are accepted in either case, an area without a shape is a
        // rectangle, and a space before the end of the closing tag does no harm.
        QTest::newRow("single quotes, self-closing areas, new lines and spaces in tags")
                << QStringLiteral("«<img\n   src='/pics/floor.jpg'\n   usemap='#floor' />\n"
                                  "<map\n name='floor'\n>\n"
                                  "<area shape='rectangle' coords=' 10 , 20,30   40 ' "
                                  "href='a.html' />\n"
                                  "<area\tshape = 'circ'\tcoords = '5 5 5'\thref = 'b.html'/>\n"
                                  "<area shape='polygon' coords='0,0, 10,0, 10,10, 0,10' "
                                  "href='c.html'/>\n"
                                  "<area coords='1,1,2,2' href='d.html'/>\n"
                                  "<area shape='CIRCLE' coords='7,7,1' href='e.html'/>\n"
                                  "</map‸ >»")
                << QStringLiteral("floor") << int(JSMode::Disabled)
                << QStringLiteral("/pics/floor.jpg||||||||url|floor.jpg|/pics/floor.jpg")
                << QStringList {QStringLiteral(" No: 1 Rectangle|10, 20, 30, 40|a.html||"),
                                QStringLiteral(" No: 2 Circle|5, 5, 5|b.html||"),
                                QStringLiteral(
                                        " No: 3 Polygon|0, 0, 10, 0, 10, 10, 0, 10|c.html||"),
                                QStringLiteral(" No: 4 Rectangle|1, 1, 2, 2|d.html||"),
                                QStringLiteral(" No: 5 Circle|7, 7, 1|e.html||")}
                << QStringList() << true;
        // An unknown reference stays as written, and a known one is decoded even without its
        // semicolon at the end of the value. In the link, "&copy=3" is left alone because an
        // equals sign follows it, the rule HTML has for attributes. The reversed corners are
        // listed as 10, 10, 60, 50.
        QTest::newRow("extra attributes, references decoded, corners reversed")
                << QStringLiteral("«<img id=\"m\" class=\"map\" src=\"a&amp;b.gif\" "
                                  "usemap=\"#shop\" alt=\"Fish &amp; chips &#39;n&#x27; &quot;peas"
                                  "&quot; &copy; &bogus; &amp\" style=\"border:0\">"
                                  "<map name=\"shop\" id=\"shop\" class=\"x\">"
                                  "<area shape=\"rect\" coords=\"60,50,10,10\" "
                                  "href=\"buy.php?id=1&amp;qty=2&copy=3\" title=\"Buy\" "
                                  "onclick=\"track()\" id=\"a1\">"
                                  "</map>»‸")
                << QStringLiteral("shop") << int(JSMode::Disabled)
                << QStringLiteral("a&b.gif|||Fish & chips 'n' \"peas\" \u00A9 &bogus; &|||||"
                                  "name only|a&b.gif|")
                << QStringList {QStringLiteral(
                           " No: 1 Rectangle|10, 10, 60, 50|buy.php?id=1&qty=2&copy=3||")}
                << QStringList() << true;
        // One area with such a handler gives the whole map the mode; the others then have empty
        // messages, and an alt text alone does not become one. Spaces around the equals sign and
        // the semicolon in the handler are accepted.
        QTest::newRow("status-bar handlers make a status-bar map")
                << QStringLiteral("«<img src=\"m.gif\" usemap=\"#m\">\r\n<map name=\"m\">\r\n"
                                  "<area shape=\"rect\" coords=\"0,0,9,9\" href=\"a.html\" "
                                  "onmouseover=\"window.status = 'Go home' ; return true;\" "
                                  "onmouseout=\"window.status='';return true\" alt=\"Go home\">"
                                  "\r\n<area shape=\"rect\" coords=\"9,9,19,19\" href=\"b.html\" "
                                  "alt=\"Shop\">\r\n"
                                  "<area shape=\"rect\" coords=\"1,1,2,2\" href=\"c.html\">\r\n"
                                  "</map>»‸")
                << QStringLiteral("m") << int(JSMode::StatusBar)
                << QStringLiteral("m.gif||||||||name only|m.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 9, 9|a.html||Go home"),
                                QStringLiteral(" No: 2 Rectangle|9, 9, 19, 19|b.html||"),
                                QStringLiteral(" No: 3 Rectangle|1, 1, 2, 2|c.html||")}
                << QStringList() << true;
        // Setting the status bar to an empty text does not count as a message, and a handler
        // calling some other function is not taken for one of Kelvra's modes. The title is not
        // read as a message either.
        QTest::newRow("other handlers are not a mode")
                << QStringLiteral("«<img src=\"m.gif\" usemap=\"#m\"><map name=\"m\">"
                                  "<area shape=\"rect\" coords=\"0,0,9,9\" href=\"a.html\" "
                                  "onMouseOver=\"on('image1');\" onmouseout=\"off('origimage')\">"
                                  "<area shape=\"rect\" coords=\"0,0,9,9\" href=\"b.html\" "
                                  "onmouseover=\"window.status='';return true\" "
                                  "onmouseout=\"window.status='';return true\" title=\"B\">"
                                  "</map>»‸")
                << QStringLiteral("m") << int(JSMode::Disabled)
                << QStringLiteral("m.gif||||||||name only|m.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 9, 9|a.html||"),
                                QStringLiteral(" No: 2 Rectangle|0, 0, 9, 9|b.html||")}
                << QStringList() << true;
        // The same picture tag stands in a script's string and in a comment before the real one,
        // so the expected start proves that neither was taken. Areas inside a comment or a text
        // area of the map must not be listed.
        QTest::newRow("comments, scripts and raw text skipped")
                << QStringLiteral("<script>var s = '<img src=x usemap=#m>';</script>\n"
                                  "<!-- <img src=\"old.gif\" usemap=\"#m\"> -->\n"
                                  "«<img src=\"m.gif\" usemap=\"#m\"><map name=\"m\">"
                                  "<!-- <area coords=\"1,1,2,2\" href=\"x\"> -->"
                                  "<area shape=\"rect\" coords=\"0,0,9,9\" href=\"a.html\">‸"
                                  "<textarea><area coords=\"3,3,4,4\" href=\"y\"></textarea>"
                                  "</map>»")
                << QStringLiteral("m") << int(JSMode::Disabled)
                << QStringLiteral("m.gif||||||||name only|m.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 9, 9|a.html||")}
                << QStringList() << true;
        // The picture asks for NAV and the map is called nav by its id only; the two still belong
        // together, and the name reported is the map's own spelling.
        QTest::newRow("usemap without #, in another case, map by id")
                << QStringLiteral("«<IMG SRC=\"p.gif\" USEMAP=\"NAV\">  <map id=\"nav\">"
                                  "<area coords=\"0,0,1,1\" href=\"a.html\"></map>»‸")
                << QStringLiteral("nav") << int(JSMode::Disabled)
                << QStringLiteral("p.gif||||||||name only|p.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 1, 1|a.html||")}
                << QStringList() << false;
        // Halves go to the even neighbour: 10.5 becomes 10, 11.5 becomes 12 and -2.5 becomes -2,
        // while 40.6 becomes 41. Sorted, the corners are -2, 12, 10, 41. A number may lack the
        // digits before or after its point, so -.4 gives 0 and "3." gives 3.
        QTest::newRow("decimals rounded to even, negative and signed coordinates")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\"><map name=\"m\">"
                                  "<area coords=\"10.5,11.5,-2.5,+40.6\" href=\"a.html\">"
                                  "<area shape=circle coords=\"-5,-.4,3.\" href=\"b.html\">"
                                  "</map>»‸")
                << QStringLiteral("m") << int(JSMode::Disabled)
                << QStringLiteral("p.gif||||||||name only|p.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|-2, 12, 10, 41|a.html||"),
                                QStringLiteral(" No: 2 Circle|-5, 0, 3|b.html||")}
                << QStringList() << true;
        // The default area has no coordinates and gets no row, and the numbering skips it: the
        // fourth tag is listed as number 3. Areas with no link, or an empty one, are listed with
        // the link field empty, and no note is expected.
        QTest::newRow("the default area and areas without a link are kept")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\"><map name=\"m\">"
                                  "<area shape=\"rect\" coords=\"0,0,5,5\" nohref>"
                                  "<area shape=\"rect\" coords=\"0,0,10,10\" href=\"\">"
                                  "<area shape=\"default\" href=\"rest.html\">"
                                  "<area shape=\"rect\" coords=\"0,0,20,20\" alt=\"no link\">"
                                  "</map>»‸")
                << QStringLiteral("m") << int(JSMode::Disabled)
                << QStringLiteral("p.gif||||||||name only|p.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 5, 5|||"),
                                QStringLiteral(" No: 2 Rectangle|0, 0, 10, 10|||"),
                                QStringLiteral(" No: 3 Rectangle|0, 0, 20, 20|||")}
                << QStringList() << true;
        // Line ends and changed tags do not stop the block from being recognized: the range still
        // runs from the header to the closing comment. The handler added to one area by hand makes
        // it a status-bar map.
        QTest::newRow("a Kelvra block edited by hand and saved with LF line ends")
                << QStringLiteral("«") + Header
                        + QStringLiteral("\n<!-- https://www.kelvra.example/ -->\n"
                                         "<img src=\"logo.gif\" usemap=\"#MyImageMap\" "
                                         "width=300 height=200 border=0>\n"
                                         "<MAP NAME=\"MyImageMap\">\n"
                                         "<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" "
                                         "HREF=\"new.html\" class=\"k\">\n"
                                         "<area shape=circle coords=\"1,2,3\" href=\"c.html\" "
                                         "onMouseOver=\"window.status='Hi';return true\">\n"
                                         "</MAP>\n<!-- End Image Map-->‸»\n")
                << QStringLiteral("MyImageMap") << int(JSMode::StatusBar)
                << QStringLiteral("logo.gif|300|200||0||||name only|logo.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|10, 10, 60, 50|new.html||"),
                                QStringLiteral(" No: 2 Circle|1, 2, 3|c.html||Hi")}
                << QStringList() << false;
        // Blocks of older Kelvra wrote the texts as typed: a quote in a value, a handler's
        // string or a script string, or a backslash in a status-bar message, is taken as
        // written, as these blocks were always read.
        const QString opening = QStringLiteral("«") + Header
                + QStringLiteral("\r\n<!-- https://www.kelvra.example/ -->\r\n");
        // Ends inside the open map, so each row adds its areas and the closing tags. It has no alt
        // text, as the expected picture line shows.
        const QString picture = QStringLiteral(
                "<IMG SRC=\"logo.gif\" USEMAP=\"#M\" WIDTH=300 HEIGHT=200 BORDER=0>\r\n"
                "<MAP NAME=\"M\">\r\n");
        // The two texts are filled in by a single arg call, which replaces both markers in one
        // pass. With two calls in a row, a percent sign and digit within the lines could be taken
        // for a marker.
        const auto script = [](const char *mode, const QString &lines) {
            return QStringLiteral("\r\n<script language=\"JavaScript\">\r\n<!-- Hide from old "
                                  "browsers\r\n// Functions onMouseOver - %1\r\n%2// -->\r\n"
                                  "</script>\r\n\r\n<!-- Begin Image Map -->\r\n")
                    .arg(QLatin1String(mode), lines);
        };
        const QString logo = QStringLiteral("logo.gif|300|200||0||||name only|logo.gif|");
        // The message must run to the apostrophe that is followed by the end of the handler, not
        // to the one in "It's", and the double quotes must not end the attribute. The single
        // backslash stays, since the text was never escaped.
        QTest::newRow("an older Kelvra's status-bar block, its quotes unescaped")
                << opening + picture
                        + QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"a.html\" "
                                         "onMouseOver=\"window.status='It's \"new\" C:\\new';"
                                         "return true\" onMouseOut=\"window.status='';return "
                                         "true\" ALT=\"It's \"new\" C:\\new\">\r\n"
                                         "</MAP>\r\n<!-- End Image Map-->‸»\r\n")
                << QStringLiteral("M") << int(JSMode::StatusBar) << logo
                << QStringList {QStringLiteral(
                           " No: 1 Rectangle|1, 2, 3, 4|a.html||It's \"new\" C:\\new")}
                << QStringList() << false;
        // The two backslashes in a row come back as two. Taking them as an escaped pair would
        // shorten the message to one.
        QTest::newRow("an older Kelvra's status-bar block, a backslash in its message")
                << opening + picture
                        + QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"a.html\" "
                                         "onMouseOver=\"window.status='C:\\new\\\\x';return "
                                         "true\" onMouseOut=\"window.status='';return true\" "
                                         "ALT=\"C:\\new\\\\x\">\r\n"
                                         "</MAP>\r\n<!-- End Image Map-->‸»\r\n")
                << QStringLiteral("M") << int(JSMode::StatusBar) << logo
                << QStringList {QStringLiteral(" No: 1 Rectangle|1, 2, 3, 4|a.html||C:\\new\\\\x")}
                << QStringList() << false;
        // Entry 1 of the script's list is the default content and entry 2 belongs to the area,
        // tied to it by the number its handler passes. The backslash and n at the end of the
        // second text stay two characters. The range reaches past the map to the comment that
        // closes the text area.
        QTest::newRow("an older Kelvra's text-area block, its quotes unescaped")
                << opening
                        + script("TextArea Messages",
                                 QStringLiteral("  TAreaTips[1] = \"Say \"hi\"\";\r\n"
                                                "  TAreaTips[2] = \"Ann's \"shop\" \\n\";\r\n"))
                        + picture
                        + QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"a.html\" "
                                         "onMouseOver=\"writeTip(2);return true\"  "
                                         "onmouseout=\"writeTip(1)\">\r\n</MAP>\r\n"
                                         "<!-- End Image Map-->\r\n\r\n<P>\r\n<!-- Textarea: "
                                         "-->\r\n<FORM NAME=\"TAreaTipsForm\"><TEXTAREA "
                                         "NAME=\"Tips\">Say \"hi\"</TEXTAREA>\r\n</FORM>\r\n"
                                         "<!-- End Textarea -->‸»")
                << QStringLiteral("M") << int(JSMode::TextArea) << logo
                << QStringList {QStringLiteral(
                           " No: 1 Rectangle|1, 2, 3, 4|a.html||Ann's \"shop\" \\n")}
                << QStringList() << false;
        // The tool tip is the third argument of the call and ends at the apostrophe before the
        // closing bracket, not at the one before "quoted". The range includes the empty line after
        // the closing comment, and the caret in it still belongs to the block.
        QTest::newRow("an older Kelvra's tool-tip block, its apostrophes unescaped")
                << opening + script("Tool Tip Messages", QString()) + picture
                        + QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"a.html\" "
                                         "onMouseOver=\"showtip(this,event,'a 'quoted' \\\\ "
                                         "word')\" onmouseout=\"hidetip()\">\r\n</MAP>\r\n"
                                         "<!-- End Image Map-->\r\n‸\r\n»")
                << QStringLiteral("M") << int(JSMode::ToolTips) << logo
                << QStringList {QStringLiteral(
                           " No: 1 Rectangle|1, 2, 3, 4|a.html||a 'quoted' \\\\ word")}
                << QStringList() << false;

        // The modern form is Kelvra's only after its header, and only with its tags in
        // lower case and no handlers; a foreign map so written goes back in today's HTML.
        QTest::newRow("a foreign map in today's HTML, with a style and titles")
                << QStringLiteral("«<img src=\"p.gif\" usemap=\"#m\" width=\"10\" height=\"10\" "
                                  "alt=\"\" style=\"border:2px solid\">\r\n<map name=\"m\">\r\n"
                                  "<area shape=\"rect\" coords=\"0,0,9,9\" href=\"a.html\" "
                                  "alt=\"A\" title=\"Tip &amp; more\">\r\n</map>»‸\r\n")
                << QStringLiteral("m") << int(JSMode::Disabled)
                << QStringLiteral("p.gif|10|10||2||||name only|p.gif|")
                << QStringList {QStringLiteral(" No: 1 Rectangle|0, 0, 9, 9|a.html||")}
                << QStringList() << true;
        // After the header the handlers decide, not the case of the tags: the block is read as
        // classic, with its message taken from the handler.
        QTest::newRow("a classic block with its tags in lower case")
                << opening
                        + QStringLiteral("<img src=\"logo.gif\" usemap=\"#M\" width=300 "
                                         "height=200 border=0>\r\n<map name=\"M\">\r\n"
                                         "<area shape=rect coords=\"1, 2, 3, 4\" href=\"a.html\" "
                                         "onmouseover=\"window.status='Hi';return true\" "
                                         "onmouseout=\"window.status='';return true\" "
                                         "alt=\"Hi\">\r\n</map>\r\n<!-- End Image Map-->‸»")
                << QStringLiteral("M") << int(JSMode::StatusBar) << logo
                << QStringList {QStringLiteral(" No: 1 Rectangle|1, 2, 3, 4|a.html||Hi")}
                << QStringList() << false;
    }
    void foreignMaps()
    {
        QFETCH(QString, marked);
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, picture);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, notes);
        QFETCH(bool, modern);
        // The marks are removed first, so the offsets compared below are those of the text handed
        // to the reader.
        const Page p = page(marked);
        const MapReadResult result = MapReader::readAt(p.text, p.caret);
        QVERIFY2(result.map, qPrintable(result.problem));
        const MapReading &reading = *result.map;
        QCOMPARE(reading.begin, p.begin);
        QCOMPARE(reading.end, p.end);
        // The expected flag is worked out from the page itself: the marked range has to begin with
        // the header. That spares the table a column for it.
        QCOMPARE(reading.kelvraBlock, p.text.mid(p.begin).startsWith(Header));
        QCOMPARE(reading.description.modernHtml, modern);
        QCOMPARE(reading.description.name, name);
        QCOMPARE(int(reading.description.mode), mode);
        QCOMPARE(pictureOf(reading), picture);
        // The rows carry their numbers, so this also checks the order of the areas and that none
        // was dropped or listed twice.
        QCOMPARE(rowsOf(reading.description), rows);
        QCOMPARE(reading.notes, notes);
    }

    // Modern blocks changed by hand: the picture's style is read where it is the one
    // Kelvra writes, else kept as the picture's own; attributes Kelvra does not write are
    // kept; a title's line breaks come back as the mode wrote them.
    void modernBlocksEdited_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written"); // a piece of the generated block ...
        QTest::addColumn<QString>("edited"); // ... and what it is changed into
        QTest::addColumn<QString>("options"); // border|hspace|vspace|align|scaled
        QTest::addColumn<QString>("read"); // the area's message read
        QTest::addColumn<QStringList>("kept"); // the picture's and the area's, "img name=value"
        // The end of the picture's tag with the start of the map after it, a piece that occurs
        // once in the block. It relies on the empty alt text being the tag's last attribute, which
        // holds only while no style is written; the test clears the border for that reason.
        const QString picture = QStringLiteral("alt=\"\">\r\n<map");
        // The last parameter tells null from empty: left out, it is null and no attribute is
        // expected to be kept; an empty but not null string expects the picture to keep a style
        // with no value.
        const auto styled = [&](const char *name, const QString &style, const QString &options,
                                const QString &kept = QString()) {
            QTest::newRow(name) << int(JSMode::Disabled) << QString() << picture
                                << QStringLiteral("alt=\"\" style=\"%1\">\r\n<map").arg(style)
                                << options << QString()
                                << (kept.isNull()
                                            ? QStringList()
                                            : QStringList {QStringLiteral("img style=") + kept});
        };
        // Equal left and right margins give one horizontal space of 5, equal top and bottom
        // margins a vertical space of 6, and the float gives the alignment in upper case. All
        // rules are used up, so nothing is kept.
        styled("every rule",
               QStringLiteral("border:2px solid;margin-left:5px;margin-right:5px;margin-top:6px;"
                              "margin-bottom:6px;float:left"),
               QStringLiteral("2|5|6|LEFT|0"));
        // The CSS name has a hyphen that the alignment lacks: text-top is read as TEXTTOP.
        styled("alignment by its CSS name", QStringLiteral("vertical-align:text-top"),
               QStringLiteral("|||TEXTTOP|0"));
        // The value runs to " solid", not to the first semicolon, so the border is "1;2".
        // Splitting the style at each semicolon would give a border of 1 and a stray rule.
        styled("a length holding a semicolon", QStringLiteral("border:1;2 solid;float:right"),
               QStringLiteral("1;2|||RIGHT|0"));
        // The scaling rules are Kelvra's only with the script that scales.
        styled("the scaling without its script", QStringLiteral("max-width:100%;height:auto"),
               QStringLiteral("||||0"), QStringLiteral("max-width:100%;height:auto"));
        // The rules before the scaling are read into their fields and the rest of the style is
        // kept as one piece, so a style can be part Kelvra's and part the picture's own.
        styled("every rule but the scaling, the scaling without its script",
               QStringLiteral("border:2px solid;float:left;max-width:100%;height:auto"),
               QStringLiteral("2|||LEFT|0"), QStringLiteral("max-width:100%;height:auto"));
        // A style Kelvra does not write is the picture's own, kept; one that begins with
        // Kelvra's rules gives them and keeps the rest.
        styled("margins that differ", QStringLiteral("margin-left:5px;margin-right:6px"),
               QStringLiteral("||||0"), QStringLiteral("margin-left:5px;margin-right:6px"));
        // Reading stops at the first unknown rule. What was read up to there counts, and the kept
        // style starts at the unknown rule without the semicolon before it.
        styled("a rule Kelvra does not write after Kelvra's",
               QStringLiteral("border:2px solid;color:red"), QStringLiteral("2||||0"),
               QStringLiteral("color:red"));
        styled("a float Kelvra does not write", QStringLiteral("float:none"),
               QStringLiteral("||||0"), QStringLiteral("float:none"));
        // The rules are read in one fixed order, in which the border comes before the float. After
        // the float has been read the border is out of its place, so it is kept as text and the
        // border field stays empty.
        styled("rules out of order", QStringLiteral("float:left;border:2px solid"),
               QStringLiteral("|||LEFT|0"), QStringLiteral("border:2px solid"));
        // The semicolon at the end is accepted and leaves no empty style behind to be kept.
        styled("a trailing semicolon", QStringLiteral("border:2px solid;"),
               QStringLiteral("2||||0"));
        // A style attribute that is there but empty is kept as such. The literal matters: it is
        // empty but not null, so the helper expects the attribute; with a default QString it would
        // expect none.
        styled("empty", QString(), QStringLiteral("||||0"), QStringLiteral(""));
        // Only the form Kelvra writes, in its place, is Kelvra's.
        styled("a whole number without its px", QStringLiteral("border:5 solid"),
               QStringLiteral("||||0"), QStringLiteral("border:5 solid"));
        // CSS itself ignores case here, but the reader takes only the spelling Kelvra writes, so
        // the rule is kept as text and no alignment is set.
        styled("an alignment in upper case", QStringLiteral("vertical-align:TOP"),
               QStringLiteral("||||0"), QStringLiteral("vertical-align:TOP"));
        // Another attribute stands between the alt text and the style, so even a rule Kelvra could
        // have written is kept whole, and the border stays empty. Both attributes are expected in
        // the order they were written.
        QTest::newRow("a style not right after the alt text")
                << int(JSMode::Disabled) << QString() << picture
                << QStringLiteral("alt=\"\" class=\"x\" style=\"border:2px solid\">\r\n<map")
                << QStringLiteral("||||0") << QString()
                << QStringList {QStringLiteral("img class=x"),
                                QStringLiteral("img style=border:2px solid")};

        // In this mode a line break in the title is read as a br tag, and the quote reference is
        // decoded.
        QTest::newRow("a tool tip's line breaks")
                << int(JSMode::ToolTips) << QStringLiteral("x") << QStringLiteral("title=\"x\"")
                << QStringLiteral("title=\"a&#10;b&quot;\"") << QStringLiteral("||||0")
                << QStringLiteral("a<br>b\"") << QStringList();
        // The alt text settles what each line break in the title was. Where the alt text has a
        // space, after "a" and at the end, the break was a br tag; where it has a line break too,
        // after "b", it was typed as a line break. Both texts have to be walked together for this.
        QTest::newRow("a tool tip's line breaks and <br>, told apart by its alt text")
                << int(JSMode::ToolTips) << QStringLiteral("x")
                << QStringLiteral("alt=\"x\" title=\"x\"")
                << QStringLiteral("alt=\"a b&#10;c \" title=\"a&#10;b&#10;c&#10;\"")
                << QStringLiteral("||||0") << QStringLiteral("a<br>b\nc<br>") << QStringList();
        // The status-bar mode has no br tags to restore, so the line break stays a line break.
        QTest::newRow("a status-bar message's line breaks")
                << int(JSMode::StatusBar) << QStringLiteral("x") << QStringLiteral("title=\"x\"")
                << QStringLiteral("title=\"a&#10;b\"") << QStringLiteral("||||0")
                << QStringLiteral("a\nb") << QStringList();
        // The named references come back as they are written, while the reference for a line break
        // becomes a real one. Decoding them all would turn the doubled ampersand into a different
        // text.
        QTest::newRow("a text-area message's references other than quotes kept")
                << int(JSMode::TextArea) << QStringLiteral("x")
                << QStringLiteral("data-message=\"x\"")
                << QStringLiteral("data-message=\"&lt;b&gt; &amp;amp; &#10;\"")
                << QStringLiteral("||||0") << QStringLiteral("&lt;b&gt; &amp;amp; \n")
                << QStringList();
        // The id and the handler are kept on the area, but the title is not in the list of kept
        // attributes although it was added by hand. The changed message shows that the value next
        // to them is still read.
        QTest::newRow("attributes Kelvra does not write")
                << int(JSMode::TextArea) << QStringLiteral("x")
                << QStringLiteral("data-message=\"x\"")
                << QStringLiteral("data-message=\"y\" id=\"one\" title=\"t\" onclick=\"go()\"")
                << QStringLiteral("||||0") << QStringLiteral("y")
                << QStringList {QStringLiteral("area id=one"), QStringLiteral("area onclick=go()")};
    }
    void modernBlocksEdited()
    {
        QFETCH(int, mode);
        QFETCH(QString, message);
        QFETCH(QString, written);
        QFETCH(QString, edited);
        QFETCH(QString, options);
        QFETCH(QString, read);
        QFETCH(QStringList, kept);
        Map map = modern(logoMap(JSMode(mode), true), false);
        // Without a border, spaces or alignment the block has no style of its own, so the style
        // put in by a row is the only one on the picture.
        map.border.clear();
        map.areas << area(1, rect(1, 2, 3, 4, QStringLiteral("a.html"), message));
        QString block = MapGenerator::generate(map);
        // Makes sure the edit does what the row says: a piece that no longer occurs would leave
        // the block unchanged, and one that occurs twice would be changed in both places.
        QCOMPARE(block.count(written), 1);
        block.replace(written, edited);
        const MapReadResult result = MapReader::readAt(Before + block + After, Before.size());
        QVERIFY2(result.map, qPrintable(result.problem));
        const MapReading &reading = *result.map;
        // The end is counted with the edited block, whose length differs from the generated one.
        QCOMPARE(reading.end, Before.size() + block.size());
        const Map &d = reading.description;
        QVERIFY(d.modernHtml);
        QCOMPARE(int(d.mode), mode);
        // Five fields in one string, with the scaling as 0 or 1 at the end; "2|5|6|LEFT|0" is a
        // border of 2, spaces of 5 and 6, floated left and not scaled.
        QCOMPARE(QStringList({d.border, d.hSpace, d.vSpace, d.align, QString::number(d.scaleMap)})
                         .join(u'|'),
                 options);
        QCOMPARE(d.areas.size(), 1);
        QCOMPARE(d.areas.at(0).message, read);
        // The picture's attributes come first and then the area's, each in the order the reading
        // holds them, so the expected lists depend on that order too.
        QStringList keptRead;
        for (const KeptAttribute &a : d.imageAttributes)
            keptRead << QStringLiteral("img ") + a.name + u'=' + a.value;
        for (const KeptAttribute &a : d.areas.at(0).attributes)
            keptRead << QStringLiteral("area ") + a.name + u'=' + a.value;
        QCOMPARE(keptRead, kept);
        QCOMPARE(reading.notes, QStringList());
    }

    // The outlines the editor draws: a rectangle's corners and a polygon's vertices as
    // written, a circle's centre and radius with its drag point radius pixels to the
    // right, or to the left where the right would leave 16 bits.
    void areaOutlines_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("outline");
        // The points keep the order they are written in, 60,50 before 10,10. Only the listed
        // coordinates are sorted, which the foreign maps check on the same numbers.
        QTest::newRow("rectangle, corners reversed")
                << QStringLiteral("shape=rect coords=\"60,50,10,10\"")
                << QStringLiteral("5|(60,50) (10,10)|0");
        QTest::newRow("circle") << QStringLiteral("shape=circle coords=\"100,80,25\"")
                                << QStringLiteral("6|(100,80) (125,80)|25");
        // 32767 plus 5 does not fit in 16 bits, so the drag point lies on the left at 32762.
        QTest::newRow("circle at the right end")
                << QStringLiteral("shape=circle coords=\"32767,0,5\"")
                << QStringLiteral("6|(32767,0) (32762,0)|5");
        // The repeated first vertex stays in the outline and is not dropped as a duplicate;
        // without it the drawn outline would lose its closing edge.
        QTest::newRow("polygon closed by its first vertex")
                << QStringLiteral("shape=poly coords=\"0,0 40,0 20,30 0,0\"")
                << QStringLiteral("7|(0,0) (40,0) (20,30) (0,0)|0");
    }
    void areaOutlines()
    {
        QFETCH(QString, area);
        QFETCH(QString, outline);
        // Everything is unquoted apart from the coordinates, and the caret stands on the picture's
        // first character. The fixed link after the area's text is why each expected line ends
        // with the same link and an empty target and message.
        const QString text = QStringLiteral("<img src=p.gif usemap=#m><map name=m><area ") + area
                + QStringLiteral(" href=a.html></map>");
        const MapReadResult result = MapReader::readAt(text, 0);
        QVERIFY2(result.map, qPrintable(result.problem));
        QCOMPARE(describe(result.map->description.areas), QStringList {outline + QStringLiteral("|a.html||")});
    }

    // Which map the caret takes, in one page holding several.
    void caretRules_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("name"); // empty: no map
        QTest::addColumn<QString>("problem");

        // The range marks are part of each piece, so the expected range moves along with the text
        // around it. The line break between picture and map gives a caret position that lies in
        // neither tag.
        const QString first = QStringLiteral("«<img src=\"a.gif\" usemap=\"#first\">\r\n"
                                             "<map name=\"first\"><area shape=\"rect\" "
                                             "coords=\"0,0,10,10\" href=\"a.html\"></map>»");
        const QString second = QStringLiteral("«<map name=\"second\"><area shape=\"circle\" "
                                              "coords=\"5,5,5\" href=\"b.html\"></map>\r\n"
                                              "<img src=\"b.gif\" usemap=\"#second\">»");
        // Generated instead of written out, so the block has its script and closing comment, and
        // the caret can be put into parts that belong to neither the picture nor the map.
        Map third = logoMap(JSMode::ToolTips, true);
        third.name = QStringLiteral("third");
        third.areas << area(1, rect(0, 0, 9, 9, QStringLiteral("c.html"), QStringLiteral("C")));
        const QString block
                = QStringLiteral("«") + MapGenerator::generate(third) + QStringLiteral("»");
        const QString fourth = QStringLiteral("«<img src=\"d.gif\" usemap=\"#fourth\">"
                                              "<map name=\"fourth\"></map>»");
        // The third and fourth places follow each other with nothing between, so the end of the
        // block and the start of the next picture are the same offset. The other maps have text
        // between them.
        const QString layout = QStringLiteral("<p>Intro</p>\r\n%1\r\n<p>Between</p>\r\n%2\r\n"
                                              "<p>Between again</p>\r\n%3%4\r\n<p>End</p>\r\n");
        const QString noMap = QStringLiteral("There is no image map at the cursor.");
        // The page with the caret put into one part (at its first "‸" mark there).
        const auto with = [&](int part, const QString &before, const QString &caretBefore) {
            QStringList parts {first, second, block, fourth};
            if (part >= 0) {
                QString &p = parts[part];
                // Finds the first text, then the second text from there on, and puts the caret
                // right before it. Both must occur in the part, in this order.
                p.insert(p.indexOf(caretBefore, p.indexOf(before)), CaretMark);
            }
            for (QString &p : parts) {
                // Only the part with the caret keeps its range marks, so the finished page has one
                // range, that of the map expected. With part -1 every part loses them.
                if (!p.contains(CaretMark))
                    p.remove(BeginMark).remove(EndMark);
            }
            // All four parts are filled in by one call, in a single pass, so a percent sign in the
            // generated block cannot be mistaken for a place of the layout.
            return layout.arg(parts[0], parts[1], parts[2], parts[3]);
        };
        QTest::newRow("on the picture's <")
                << with(0, QStringLiteral("<img"), QStringLiteral("<img"))
                << QStringLiteral("first") << QString();
        QTest::newRow("inside the picture's tag")
                << with(0, QStringLiteral("usemap"), QStringLiteral("#first"))
                << QStringLiteral("first") << QString();
        QTest::newRow("between the picture and its map")
                << with(0, QStringLiteral("\r\n"), QStringLiteral("\n")) << QStringLiteral("first")
                << QString();
        QTest::newRow("inside the map's area")
                << with(0, QStringLiteral("<area"), QStringLiteral("coords"))
                << QStringLiteral("first") << QString();
        // The caret goes before the end mark, which leaves it at the offset just past the map's
        // end tag. That offset still belongs to the map.
        QTest::newRow("just after </map>") << with(0, QStringLiteral("</map>"), QStringLiteral("»"))
                                           << QStringLiteral("first") << QString();
        QTest::newRow("in the map before its picture")
                << with(1, QStringLiteral("<map"), QStringLiteral("name"))
                << QStringLiteral("second") << QString();
        QTest::newRow("in the picture after its map")
                << with(1, QStringLiteral("<img"), QStringLiteral(">")) << QStringLiteral("second")
                << QString();
        // The word is looked for after the first mention of the tool-tip function, which lies in
        // the block's script. The script is part of the block, so the caret there takes the map
        // that follows it.
        QTest::newRow("in a Kelvra block's script")
                << with(2, QStringLiteral("showtip"), QStringLiteral("current"))
                << QStringLiteral("third") << QString();
        QTest::newRow("in a Kelvra block's last line")
                << with(2, QStringLiteral("<!-- End Image Map"), QStringLiteral("End"))
                << QStringLiteral("third") << QString();
        // The tool-tip block ends with an empty line; the next picture begins there.
        QTest::newRow("where a block and the next picture touch")
                << with(3, QStringLiteral("«"), QStringLiteral("«")) << QStringLiteral("fourth")
                << QString();
        const QString plain = with(-1, {}, {});
        // Inserts into a copy, as the plain page is used again below. The search text includes the
        // end tag, so it does not match the later paragraph that also starts with this word.
        QTest::newRow("between two maps")
                << QString(plain).insert(plain.indexOf(QStringLiteral("Between</p>")), CaretMark)
                << QString() << noMap;
        QTest::newRow("at the start") << QString(CaretMark) + plain << QString() << noMap;
        QTest::newRow("at the end") << plain + CaretMark << QString() << noMap;
        QTest::newRow("empty text") << QString(CaretMark) << QString() << noMap;
    }
    void caretRules()
    {
        QFETCH(QString, marked);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const Page p = page(marked);
        const MapReadResult result = MapReader::readAt(p.text, p.caret);
        QCOMPARE(result.problem, problem);
        // Checked before the early return, so a row that expects a map cannot pass by getting
        // none.
        QCOMPARE(result.map.has_value(), !name.isEmpty());
        if (!result.map)
            return;
        QCOMPARE(result.map->description.name, name);
        QCOMPARE(result.map->begin, p.begin);
        QCOMPARE(result.map->end, p.end);
    }

    // A caret outside the text is taken at its nearest end.
    void caretOutsideTheText_data()
    {
        QTest::addColumn<qsizetype>("caret");
        QTest::newRow("before the start") << qsizetype(-5);
        QTest::newRow("past the end") << qsizetype(1000);
    }
    void caretOutsideTheText()
    {
        QFETCH(qsizetype, caret);
        // The text begins with the picture and ends with the map, so both ends of the text touch
        // the map. With anything around it, a caret moved to the nearest end would find no map.
        const QString text = QStringLiteral("<img src=a usemap=#m><map name=m>"
                                            "<area coords=0,0,1,1 href=a></map>");
        const MapReadResult result = MapReader::readAt(text, caret);
        QVERIFY2(result.map, qPrintable(result.problem));
        QCOMPARE(result.map->end, text.size());
    }

    // Damaged markup: the whole map refused with its reason, or the damaged areas left
    // out with theirs, never half a map without a word.
    void damagedMarkup_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("areas");

        // The caret stands between the picture and the map, so the pair itself is found and the
        // outcome depends on the areas put in.
        const auto map = [](const QString &areas) {
            return QStringLiteral("<p>x</p><img src=\"p.gif\" usemap=\"#m\">‸<map name=\"m\">")
                    + areas + QStringLiteral("</map><p>y</p>");
        };
        // Gives the note as a list, so two of them can be joined with a plus sign. The number
        // counts area tags from 1 and includes the damaged ones.
        const auto leftOut = [](int area, const QString &why) {
            return QStringList {
                    QStringLiteral("Area %1 %2; Kelvra leaves it out.").arg(area).arg(why)};
        };
        const QString valid = QStringLiteral("<area coords=\"0,0,5,5\" href=\"ok.html\">");

        QTest::newRow("500 rectangles")
                << map(rectangles(500)) << QString() << QStringList() << 500;
        // One figure over the limit refuses the whole map; it is not cut down to the first 500.
        QTest::newRow("501 rectangles")
                << map(rectangles(501))
                << QStringLiteral("The map needs 501 figures; Kelvra holds at most 500.")
                << QStringList() << 0;
        // The limit counts figures, not areas: a polygon takes two fewer than it has corners, so
        // 502 corners make 500 and just fit.
        QTest::newRow("a polygon of 502 corners is 500 figures")
                << map(polygonArea(502)) << QString() << QStringList() << 1;
        // Only two areas, but 500 figures and one more make 501, so the map is refused.
        QTest::newRow("a polygon of 502 corners and a rectangle")
                << map(polygonArea(502) + valid)
                << QStringLiteral("The map needs 501 figures; Kelvra holds at most 500.")
                << QStringList() << 0;
        // A number that is well formed but too large refuses the map, even though another area
        // could be read. Coordinates that are malformed cost only their own area, as the rows
        // further down show.
        QTest::newRow("a coordinate over 32767")
                << map(valid + QStringLiteral("<area coords=\"0,0,32768,5\" href=\"a.html\">"))
                << QStringLiteral("Area 2 has a coordinate outside -32768 to 32767; Kelvra cannot "
                                  "hold it.")
                << QStringList() << 0;
        QTest::newRow("a coordinate under -32768")
                << map(QStringLiteral("<area shape=poly coords=\"0,0,-32769,5,9,9\" href=\"a\">"))
                << QStringLiteral("Area 1 has a coordinate outside -32768 to 32767; Kelvra cannot "
                                  "hold it.")
                << QStringList() << 0;
        // The value does not fit in 64 bits either. It still has to be reported as out of range,
        // not wrapped into a small number or called no number.
        QTest::newRow("a coordinate of twenty digits")
                << map(QStringLiteral("<area coords=\"0,0,5,99999999999999999999\" href=\"a\">"))
                << QStringLiteral("Area 1 has a coordinate outside -32768 to 32767; Kelvra cannot "
                                  "hold it.")
                << QStringList() << 0;
        // The form with an exponent is not accepted as a number at all, so the area is left out;
        // otherwise its size would refuse the whole map.
        QTest::newRow("a radius in exponent notation")
                << map(QStringLiteral("<area shape=circle coords=\"0,0,1e99\" href=\"a\">"))
                << QString() << leftOut(1, QStringLiteral("has coordinates that are not numbers"))
                << 0;
        // The damaged area is dropped and the one after it is still read, leaving one area and one
        // note.
        QTest::newRow("a polygon of 2 corners")
                << map(QStringLiteral("<area shape=poly coords=\"0,0,10,10\" href=\"a\">") + valid)
                << QString() << leftOut(1, QStringLiteral("is a polygon with fewer than 3 corners"))
                << 1;
        QTest::newRow("a polygon with an odd count")
                << map(QStringLiteral("<area shape=poly coords=\"0,0,10,10,5\" href=\"a\">"))
                << QString()
                << leftOut(1, QStringLiteral("is a polygon with an odd number of coordinates"))
                << 0;
        // The note names area 2, the position of its tag in the map, and the valid area before it
        // stays.
        QTest::newRow("a rectangle of 3")
                << map(valid + QStringLiteral("<area shape=rect coords=\"0,0,10\" href=\"a\">"))
                << QString()
                << leftOut(2, QStringLiteral("is a rectangle with 3 coordinates instead of 4"))
                << 1;
        // The surplus number is not cut off to rescue the rectangle; the count has to be exact.
        QTest::newRow("a rectangle of 5")
                << map(QStringLiteral("<area coords=\"0,0,10,10,10\" href=\"a\">")) << QString()
                << leftOut(1, QStringLiteral("is a rectangle with 5 coordinates instead of 4"))
                << 0;
        QTest::newRow("a circle of 4")
                << map(QStringLiteral("<area shape=circle coords=\"1,2,3,4\" href=\"a\">"))
                << QString()
                << leftOut(1, QStringLiteral("is a circle with 4 coordinates instead of 3")) << 0;
        QTest::newRow("a negative radius")
                << map(QStringLiteral("<area shape=circle coords=\"1,2,-3\" href=\"a\">"))
                << QString() << leftOut(1, QStringLiteral("is a circle with a negative radius"))
                << 0;
        // A unit after the digits makes the value invalid: the 10 in "10px" is not used.
        QTest::newRow("coordinates that are not numbers")
                << map(QStringLiteral("<area coords=\"10px,0,5,5\" href=\"a\">") + valid)
                << QString() << leftOut(1, QStringLiteral("has coordinates that are not numbers"))
                << 1;
        // A list made up of separators alone is treated like an absent one. Both areas give a note
        // of their own, in the order of their tags.
        QTest::newRow("missing and empty coordinates")
                << map(QStringLiteral("<area href=\"a\"><area coords=\" , \" href=\"b\">"))
                << QString()
                << leftOut(1, QStringLiteral("has no coordinates"))
                        + leftOut(2, QStringLiteral("has no coordinates"))
                << 0;
        // The map next to the picture has another name and is not used in place of the one asked
        // for.
        QTest::newRow("a usemap naming no map")
                << QStringLiteral("<img src=\"p.gif\" ‸usemap=\"#gone\"><map name=\"here\"></map>")
                << QStringLiteral("The picture at the cursor uses the map \"gone\", which is not "
                                  "in the document.")
                << QStringList() << 0;
        // The caret is in the map, so the reason is given from the map's side: no picture uses it.
        // The neighbouring picture does not count, because it names a different map.
        QTest::newRow("a map no picture names, a picture of another map beside it")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#n\"><map name=\"m\">‸</map>")
                << QStringLiteral("No picture in the document uses the map \"m\".") << QStringList()
                << 0;
        // A paragraph between the two is enough to refuse them, while spaces and line ends are
        // accepted elsewhere. The next row has the caret in the map and the picture last, and
        // expects the same reason.
        QTest::newRow("a picture and its map apart, caret in the picture")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#m\"‸><p>text</p><map name=\"m\">"
                                  "</map>")
                << QStringLiteral("The map \"m\" is not next to the picture that uses it; Kelvra "
                                  "reads a picture and its map only together.")
                << QStringList() << 0;
        QTest::newRow("a picture and its map apart, caret in the map")
                << QStringLiteral("<map name=\"m\"></map‸><br><img src=\"p.gif\" usemap=\"#m\">")
                << QStringLiteral("The map \"m\" is not next to the picture that uses it; Kelvra "
                                  "reads a picture and its map only together.")
                << QStringList() << 0;
        // Without an end tag there is no telling where the map stops, so it is refused although
        // its area is complete.
        QTest::newRow("a map without its end tag")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#m\">‸<map name=\"m\">"
                                  "<area coords=\"0,0,5,5\" href=\"a\"><p>more</p>")
                << QStringLiteral("The map \"m\" has no end tag </MAP>.") << QStringList() << 0;
        // An opening bracket does not end a tag, so the area's tag runs on to the bracket that
        // closes the map's end tag. That end tag is thereby part of the area, and the map has
        // none.
        QTest::newRow("an area tag without its >")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#m\"><map name=\"m\">‸"
                                  "<area coords=\"0,0,5,5\" href=\"a\"</map>")
                << QStringLiteral("The map \"m\" has no end tag </MAP>.") << QStringList() << 0;
        // The quote stays open to the end of the text, and the end tag inside it is only part of
        // the link's value.
        QTest::newRow("an unclosed quote swallowing the end tag")
                << QStringLiteral("<img src=\"p.gif\" usemap=\"#m\"><map name=\"m\">‸"
                                  "<area coords=\"0,0,5,5\" href=\"a></map>")
                << QStringLiteral("The map \"m\" has no end tag </MAP>.") << QStringList() << 0;
        QTest::newRow("a picture tag without its >")
                << QStringLiteral("<p>x</p><img src=\"p.gif\" usemap=\"#m\"‸ ")
                << QStringLiteral("The IMG tag at the cursor is not closed with \">\".")
                << QStringList() << 0;
        // Header and closing comment mark the block, so the reason speaks of the block having lost
        // a tag and not of a map name that is absent from the document.
        QTest::newRow("a Kelvra block without its map")
                << Header
                        + QStringLiteral("\r\n<!-- https://www.kelvra.example/ -->\r\n"
                                         "<IMG SRC=\"a.gif\" USEMAP=\"#m\" WIDTH=1 HEIGHT=1>‸"
                                         "\r\n<!-- End Image Map-->")
                << QStringLiteral("The image map at the cursor has lost its IMG or MAP tag.")
                << QStringList() << 0;
        // The closing comment is what ends a Kelvra block. Without it the picture and its map are
        // still together, so they are read in the way foreign maps are, with no note.
        QTest::newRow("a Kelvra block without its end is read as a map")
                << Header
                        + QStringLiteral("\r\n<!-- https://www.kelvra.example/ -->\r\n"
                                         "<IMG SRC=\"a.gif\" USEMAP=\"#m\" WIDTH=1 HEIGHT=1>\r\n"
                                         "<MAP NAME=\"m\">\r\n<AREA SHAPE=RECT "
                                         "COORDS=\"0, 0, 1, 1\" HREF=\"x\">‸\r\n</MAP>\r\n")
                << QString() << QStringList() << 1;
    }
    void damagedMarkup()
    {
        QFETCH(QString, marked);
        QFETCH(QString, problem);
        QFETCH(QStringList, notes);
        QFETCH(int, areas);
        const Page p = page(marked);
        const MapReadResult result = MapReader::readAt(p.text, p.caret);
        QCOMPARE(result.problem, problem);
        // A reading is given exactly when there is no problem. Areas left out are not a problem in
        // this sense: they appear in the notes of a reading that succeeded.
        QCOMPARE(result.map.has_value(), problem.isEmpty());
        if (!result.map)
            return;
        QCOMPARE(result.map->notes, notes);
        QCOMPARE(result.map->description.areas.size(), areas);
    }
};

// Gives a main function without an application object, which is enough here because the tests use
// no event loop or windows. The test class is declared in this source file, so the moc output has
// to be included after it for the slots to be found and linked.
QTEST_APPLESS_MAIN(tst_MapReader)

#include "tst_mapreader.moc"
