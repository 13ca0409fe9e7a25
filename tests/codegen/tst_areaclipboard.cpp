/*
 * Checks AreaClipboard in both directions on QMimeData objects built in memory, so the system
 * clipboard is not touched. The copying tests start from the three areas of everyProperty(): one
 * reads the whole data back, the other takes out the plain text and reads that alone. The reading
 * tests feed hand-written markup or JSON and compare the areas, the problem and the notes that
 * come back. The data-driven tests come in pairs: a _data() slot fills a table and the slot of the
 * same name runs once for each row, so the names and types of the columns must match its QFETCH
 * lines.
 */
#include "codegen/areaclipboard.h"
#include "model/areajson.h"
#include "support/mapfixtures.h"

#include <QMimeData>
#include <QTest>

#include <memory>

// Copied areas on the clipboard and back: exactly as they were through Kelvra's own type,
// as <area> markup for a text editor or a page, and <area> markup of any page read back as
// areas; what holds no areas pastes nothing and says why.
namespace {

using MapFixtures::area;

// hasFormat() and setData() take the type as a QString, so the constant is converted once here.
const QString Mime = QString::fromLatin1(AreaClipboard::MimeType);

// Areas with every property set, texts that need escaping in markup among them.
QList<MapArea> everyProperty()
{
    // The corners are given as 60,40 and then 10,10. The own type must bring them back in that
    // order, while the markup writes them as 10,10,60,40, so this area tells the two paths apart.
    MapArea rectangle = area(Shape::Rectangle, QStringLiteral("60, 40, 10, 10"),
                             QStringLiteral("a b.htm?x=1&y=2"), QStringLiteral("_top"),
                             QStringLiteral("Say \"hi\"\nthere"));
    rectangle.alt = QStringLiteral("Ä <door>");
    rectangle.title = QStringLiteral("Two\nlines");
    // The first attribute carries the text it was written as, which differs from its name in case
    // and uses single quotes. The second has none, so the markup has to build data-x="1" from name
    // and value.
    rectangle.attributes
            = {{QStringLiteral("class"), QStringLiteral("hot"), QStringLiteral("CLASS='hot'")},
               {QStringLiteral("data-x"), QStringLiteral("1"), QString()}};
    MapArea round = area(Shape::Circle, QStringLiteral("200, 150, 30"), QString());
    round.noHref = true;
    // A negative coordinate and 32767, the largest a signed 16-bit number holds, must both pass
    // unchanged.
    MapArea polygon = area(Shape::Polygon, QStringLiteral("-5, 200, 160, 200, 160, 32767"),
                           QStringLiteral("p.htm"));
    return {rectangle, round, polygon};
}

// A null string leaves its format out of the data altogether; an empty string that is not null
// would still be set.
AreaClipboard::Reading readText(const QString &text, const QString &html = QString())
{
    QMimeData data;
    if (!text.isNull())
        data.setText(text);
    if (!html.isNull())
        data.setHtml(html);
    return AreaClipboard::read(data);
}

QList<QList<QPoint>> pointsOf(const QList<MapArea> &areas)
{
    QList<QList<QPoint>> points;
    for (const MapArea &a : areas)
        points << a.points;
    return points;
}

} // namespace

class tst_AreaClipboard : public QObject
{
    Q_OBJECT

private slots:
    // Copy, then paste: the same areas with every property, the corners as they were drawn
    // and the attributes as the page wrote them.
    void roundTripKeepsEverything_data()
    {
        // The mode travels as an int and is cast back in the test, so the column needs no metatype
        // for JSMode.
        QTest::addColumn<int>("mode");
        QTest::newRow("disabled") << int(JSMode::Disabled);
        QTest::newRow("tool tips") << int(JSMode::ToolTips);
        QTest::newRow("switching images") << int(JSMode::SwitchImages);
    }
    void roundTripKeepsEverything()
    {
        QFETCH(int, mode);
        // The test owns the returned data. A failing QVERIFY or QCOMPARE returns from the function
        // at once, and the unique_ptr still deletes it then.
        const std::unique_ptr<QMimeData> data(
                AreaClipboard::mimeData(everyProperty(), JSMode(mode)));
        // Checked before reading: without the own type the markup beside it would be read, and the
        // comparison below would fail for a less obvious reason.
        QVERIFY(data->hasFormat(Mime));
        const AreaClipboard::Reading pasted = AreaClipboard::read(*data);
        QCOMPARE(pasted.problem, QString());
        QCOMPARE(pasted.areas, everyProperty());
        QVERIFY(pasted.notes.isEmpty());
    }

    // The markup is the modern block's area tags, one a line, as plain text and as HTML;
    // without Kelvra's type it still pastes the areas' places, links and texts.
    void markupForTextEditors()
    {
        const QList<MapArea> areas = everyProperty();
        const std::unique_ptr<QMimeData> data(AreaClipboard::mimeData(areas, JSMode::Disabled));
        const QString text = data->text();
        QCOMPARE(data->html(), text);
        QVERIFY(!text.contains(u'\r'));
        // A line break after the last tag gives an empty part, which is skipped and not counted as
        // a fourth line.
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // The line feed in the title becomes "&#10;", which keeps the tag on one line, while & and
        // < stand as they are inside the quotes. CLASS='hot' is copied as it was written.
        QCOMPARE(lines.at(0),
                 QStringLiteral("<area shape=\"rect\" coords=\"10,10,60,40\" href=\"a "
                                "b.htm?x=1&y=2\" target=\"_top\" alt=\"Ä <door>\" "
                                "title=\"Two&#10;lines\" CLASS='hot' data-x=\"1\">"));
        QCOMPARE(lines.at(1),
                 QStringLiteral("<area shape=\"circle\" coords=\"200,150,30\" nohref alt=\"\">"));

        // Only the plain text is handed on, so neither the own type nor the HTML can help the
        // reader.
        const AreaClipboard::Reading pasted = readText(text);
        QCOMPARE(pasted.problem, QString());
        QCOMPARE(pasted.areas.size(), 3);
        QCOMPARE(pasted.areas.at(0).points, (QList<QPoint> {{10, 10}, {60, 40}}));
        QCOMPARE(pasted.areas.at(0).link, areas.at(0).link);
        QCOMPARE(pasted.areas.at(0).target, QStringLiteral("_top"));
        QCOMPARE(pasted.areas.at(0).alt, areas.at(0).alt);
        QCOMPARE(pasted.areas.at(0).title, areas.at(0).title);
        // QCOMPARE wants the same type on both sides, hence the qint16.
        QCOMPARE(pasted.areas.at(1).radius, qint16(30));
        QVERIFY(pasted.areas.at(1).noHref);
        QCOMPARE(pasted.areas.at(2).points, areas.at(2).points);
    }

    // <area> tags copied from a page's source, from Kelvra's main window or from a
    // browser's HTML, in or out of a map, in any case and quoting, become areas; what the
    // reader leaves out is named.
    void foreignMarkupPastesAsAreas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QList<QList<QPoint>>>("points");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("notes");
        const QString page = QStringLiteral(
                "<p>Our shop</p>\r\n<MAP NAME=\"shop\">\r\n"
                "  <AREA SHAPE=RECT COORDS=\"1,2,30,40\" HREF=\"door.htm\" ALT=\"Door\" "
                "class=\"hot\">\r\n"
                "  <area shape='circle' coords='50 , 60 , 10' href='bell.htm' target=_top>\r\n"
                "  <area shape=\"poly\" coords=\"0,0,10,0,5,8.5\" href=\"roof&amp;top.htm\">\r\n"
                "</MAP>");
        // A circle is held as its centre and a point one radius to the right: 50,60 with radius 10
        // gives 50,60 and 60,60. The polygon's 8.5 is cut to 8, and no note is expected for that.
        const QList<QList<QPoint>> three
                = {{{1, 2}, {30, 40}}, {{50, 60}, {60, 60}}, {{0, 0}, {10, 0}, {5, 8}}};
        // The entity in the third link is decoded on reading, so "roof&amp;top.htm" arrives with a
        // bare &.
        const QStringList links = {QStringLiteral("door.htm"), QStringLiteral("bell.htm"),
                                   QStringLiteral("roof&top.htm")};
        QTest::newRow("a page's source as plain text")
                << page << QString() << three << links << QStringList();
        QTest::newRow("a browser's HTML, its plain text without tags")
                << QStringLiteral("Our shop") << page << three << links << QStringList();
        // The second tag has three numbers where a rectangle needs four. It is dropped with a note
        // that counts areas from 1, and the first is pasted all the same.
        QTest::newRow("tags without a map")
                << QStringLiteral("<area shape=rect coords=5,5,9,9 href=x.htm>\n<area "
                                  "shape=rect coords=1,2,3 href=y.htm>")
                << QString() << QList<QList<QPoint>> {{{5, 5}, {9, 9}}}
                << QStringList {QStringLiteral("x.htm")}
                << QStringList {QStringLiteral("Area 2 is a rectangle with 3 coordinates "
                                               "instead of 4; Kelvra leaves it out.")};
    }
    void foreignMarkupPastesAsAreas()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(QList<QList<QPoint>>, points);
        QFETCH(QStringList, links);
        QFETCH(QStringList, notes);
        const AreaClipboard::Reading pasted = readText(text, html);
        // Leaving an area out is a note and not a problem as long as another area remains.
        QCOMPARE(pasted.problem, QString());
        QCOMPARE(pointsOf(pasted.areas), points);
        QStringList read;
        for (const MapArea &a : pasted.areas)
            read << a.link;
        QCOMPARE(read, links);
        QCOMPARE(pasted.notes, notes);
    }

    // What holds no area pastes nothing and says why.
    void badMarkupPastesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("notes");
        const QString none = AreaClipboard::noAreasProblem();
        // With a null text readText() sets no format, so this row reads empty data.
        QTest::newRow("nothing") << QString() << none << QStringList();
        QTest::newRow("plain words") << QStringLiteral("hello") << none << QStringList();
        QTest::newRow("a picture tag")
                << QStringLiteral("<img src=a.gif usemap=#m>") << none << QStringList();
        // Both areas are left out with a note of their own, and as none remains the general
        // problem is reported as well.
        QTest::newRow("areas without their coordinates")
                << QStringLiteral("<area shape=rect href=a.htm><area shape=circle "
                                  "coords=\"a,b,c\">")
                << none
                << QStringList {QStringLiteral("Area 1 has no coordinates; Kelvra leaves it out."),
                                QStringLiteral("Area 2 has coordinates that are not numbers; "
                                               "Kelvra leaves it out.")};
        QTest::newRow("a default area alone")
                << QStringLiteral("<area shape=default href=a.htm>") << none << QStringList();
        // Unlike a wrong number of coordinates, one out of range refuses the whole reading: it is
        // the problem, and the notes stay empty.
        QTest::newRow("a coordinate beyond 16 bits")
                << QStringLiteral("<area shape=rect coords=\"0,0,40000,10\">")
                << QStringLiteral("Area 1 has a coordinate outside -32768 to 32767; Kelvra cannot "
                                  "hold it.")
                << QStringList();
        // One tag more than the limit of 500. The tags name no shape and still count as figures.
        QString many;
        for (int i = 0; i < 501; ++i)
            many += QStringLiteral("<area coords=\"0,0,5,5\">");
        QTest::newRow("more figures than the tables hold")
                << many << QStringLiteral("The map needs 501 figures; Kelvra holds at most 500.")
                << QStringList();
        // The tag is 23 characters long, so the text ends 11 beyond MaxText and the tag lies
        // across the limit.
        QTest::newRow("more text than Kelvra reads")
                << QString(AreaClipboard::MaxText - 12, u' ')
                        + QStringLiteral("<area coords=\"0,0,5,5\">")
                << QStringLiteral("The clipboard holds more text than Kelvra reads areas from (32 "
                                  "million characters).")
                << QStringList();
    }
    void badMarkupPastesNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QFETCH(QStringList, notes);
        // The same string goes in as text and as HTML, so neither format may yield an area.
        const AreaClipboard::Reading pasted = readText(text, text);
        QVERIFY(pasted.areas.isEmpty());
        QCOMPARE(pasted.problem, problem);
        QCOMPARE(pasted.notes, notes);
    }

    // Kelvra's own type is read only as Kelvra writes it; anything else is refused whole,
    // and the markup beside it is read instead.
    void ownTypeRefusesWhatKelvraNeverWrote_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A row puts its one area between start and end, so the envelope is sound and the area
        // alone is at fault.
        const QByteArray start = R"({"format":"kelvra-areas","version":1,"areas":[)";
        const QByteArray end = "]}";
        // Wrapped in QByteArray because QTest would store a bare literal as a QString, which does
        // not fit the column.
        QTest::newRow("not JSON") << QByteArray("{\"format\":");
        QTest::newRow("another format")
                << QByteArray(R"({"format":"other","version":1,"areas":[]})");
        QTest::newRow("a later version")
                << QByteArray(R"({"format":"kelvra-areas","version":2,"areas":[]})");
        QTest::newRow("an unknown shape")
                << start + R"({"shape":"star","points":[[1,1],[5,5]],"radius":0})" + end;
        QTest::newRow("a rectangle of one corner")
                << start + R"({"shape":"rect","points":[[1,1]],"radius":0})" + end;
        // The points lie 4 apart, yet the radius is not worked out from them: a stored 0 is
        // refused.
        QTest::newRow("a circle without a radius")
                << start + R"({"shape":"circle","points":[[1,1],[5,1]],"radius":0})" + end;
        QTest::newRow("a polygon of two vertices")
                << start + R"({"shape":"poly","points":[[1,1],[5,1]],"radius":0})" + end;
        QTest::newRow("a coordinate beyond 16 bits")
                << start + R"({"shape":"rect","points":[[1,1],[40000,5]],"radius":0})" + end;
        // Stricter than the markup path, where 8.5 is cut to 8.
        QTest::newRow("a coordinate with a fraction")
                << start + R"({"shape":"rect","points":[[1,1],[4.5,5]],"radius":0})" + end;
        QTest::newRow("a link that is no text")
                << start + R"({"shape":"rect","points":[[1,1],[4,5]],"radius":0,"link":7})" + end;
        QTest::newRow("an attribute without a name") << start
                        + R"({"shape":"rect","points":[[1,1],[4,5]],"radius":0,"attributes":[{"value":"x"}]})"
                        + end;
        // JSON allows spaces between the brackets, so the length is what stands out here: MaxBytes
        // plus start and end.
        QTest::newRow("more than Kelvra reads")
                << start + QByteArray(AreaJson::MaxBytes, ' ') + end;
    }
    void ownTypeRefusesWhatKelvraNeverWrote()
    {
        QFETCH(QByteArray, json);
        // Asked directly first, so a row whose JSON is accepted fails here and not in the fallback
        // below.
        QVERIFY(!AreaJson::read(json));
        QMimeData data;
        data.setData(Mime, json);
        // No row's JSON holds this link, so finding it proves that the area came from the markup.
        data.setText(QStringLiteral("<area shape=rect coords=1,1,4,5 href=beside.htm>"));
        const AreaClipboard::Reading pasted = AreaClipboard::read(data);
        QCOMPARE(pasted.areas.size(), 1);
        QCOMPARE(pasted.areas.at(0).link, QStringLiteral("beside.htm"));
    }
};

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_AreaClipboard)
#include "tst_areaclipboard.moc"
