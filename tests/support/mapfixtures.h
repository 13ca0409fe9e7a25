#pragma once

#include "model/map.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "model/maparea.h"

#include <QRegularExpression>
#include <QStringList>

// The small maps the generator and reader tests build their blocks from.
namespace MapFixtures {

// One linked area given by the coordinates its row in the area list shows ("1, 2, 3, 4"):
// a rectangle's corners, a circle's centre and radius (its drag point radius pixels to
// the right), a polygon's vertices.
inline MapArea area(Shape shape, const QString &coords, const QString &link,
                    const QString &target = QString(), const QString &message = QString())
{
    QList<int> v;
    for (const QString &n : coords.split(QStringLiteral(", ")))
        v << n.toInt();
    MapArea a;
    a.shape = shape;
    if (shape == Shape::Circle) {
        a.radius = qint16(v.value(2));
        a.points = {QPoint(v.value(0), v.value(1)), QPoint(v.value(0) + v.value(2), v.value(1))};
    } else {
        for (int i = 0; i + 1 < v.size(); i += 2)
            a.points << QPoint(v.at(i), v.at(i + 1));
    }
    a.link = link;
    a.target = target;
    a.message = message;
    return a;
}

// The area list's rows of the areas, numbered from 1 in list order.
inline QList<AreaRow> listedRows(const QList<MapArea> &areas)
{
    QList<AreaRow> rows;
    for (qsizetype i = 0; i < areas.size(); ++i)
        rows << AreaTexts::areaRow(int(i) + 1, areas.at(i));
    return rows;
}

// The picture C:\Pics\logo.gif, 300 x 200, just opened (so the width and height boxes hold
// its size), the name "MyImageMap" and no other attributes.
inline Map logoMap(JSMode mode, bool fileNameOnly)
{
    Map map;
    map.name = QStringLiteral("MyImageMap");
    map.imageWidth = QStringLiteral("300");
    map.imageHeight = QStringLiteral("200");
    map.pictureWidth = QStringLiteral("300");
    map.pictureHeight = QStringLiteral("200");
    map.fileNameOnly = fileNameOnly;
    map.pictureFileName = ImagePaths::ImageFileName(QStringLiteral("C:\\Pics\\logo.gif"));
    map.pictureFileUrl = ImagePaths::ImageFileURL(QStringLiteral("C:\\Pics\\logo.gif"));
    map.mode = mode;
    return map;
}

// A page of a reader's test with its markers taken out: the caret and, where the test
// checks it, the range the reading should have.
inline constexpr QChar CaretMark = u'\u2038'; // ‸
inline constexpr QChar BeginMark = u'\u00AB'; // «
inline constexpr QChar EndMark = u'\u00BB'; // »

struct MarkedPage
{
    QString text;
    qsizetype caret = -1;
    qsizetype begin = -1;
    qsizetype end = -1;
};

inline MarkedPage markedPage(const QString &marked)
{
    MarkedPage p;
    for (const QChar c : marked) {
        if (c == CaretMark)
            p.caret = p.text.size();
        else if (c == BeginMark)
            p.begin = p.text.size();
        else if (c == EndMark)
            p.end = p.text.size();
        else
            p.text.append(c);
    }
    return p;
}

// Kept attributes as name="value" (the value as read), after a space each.
inline QString keptText(const KeptAttributes &attributes)
{
    QString text;
    for (const KeptAttribute &a : attributes)
        text += u' ' + a.name + QStringLiteral("=\"") + a.value + u'"';
    return text;
}

// An area's properties beyond its outline, link, target and message: alt="..",
// title="..", nohref and what it keeps; empty for an area with none.
inline QString areaProperties(const MapArea &area)
{
    QString text;
    if (!area.alt.isEmpty())
        text += QStringLiteral(" alt=\"") + area.alt + u'"';
    if (!area.title.isEmpty())
        text += QStringLiteral(" title=\"") + area.title + u'"';
    if (area.noHref)
        text += QStringLiteral(" nohref");
    return text + keptText(area.attributes);
}

// The properties of a map the reader keeps beyond the editor's fields, one line each and
// only where there are some: "img: ...", "map: ...", "area N: ...", "default: href=..".
inline QStringList mapProperties(const Map &map)
{
    QStringList lines;
    if (!map.imageAttributes.isEmpty())
        lines << QStringLiteral("img:") + keptText(map.imageAttributes);
    if (!map.mapAttributes.isEmpty())
        lines << QStringLiteral("map:") + keptText(map.mapAttributes);
    for (qsizetype i = 0; i < map.areas.size(); ++i) {
        const QString properties = areaProperties(map.areas.at(i));
        if (!properties.isEmpty())
            lines << QStringLiteral("area %1:").arg(i + 1) + properties;
    }
    if (const std::optional<MapArea> &area = map.defaultArea) {
        QString line = QStringLiteral("default:");
        if (!area->noHref)
            line += QStringLiteral(" href=\"") + area->link + u'"';
        if (!area->target.isEmpty())
            line += QStringLiteral(" target=\"") + area->target + u'"';
        lines << line + areaProperties(*area);
    }
    return lines;
}

// Every field of an area in one line: shape, points, radius, link, target, message and
// its properties (kept attributes by name and value).
inline QString describeArea(const MapArea &a)
{
    QStringList points;
    for (const QPoint &p : a.points)
        points << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return QStringList {QString::number(int(a.shape)),
                        points.join(u' '),
                        QString::number(a.radius),
                        a.link,
                        a.target,
                        a.message}
                   .join(u'|')
            + areaProperties(a);
}

// Every field of a map, one line each, so a difference names its field.
inline QStringList describeMap(const Map &map)
{
    QStringList lines {
            QStringLiteral("name=") + map.name,
            QStringLiteral("size=") + map.imageWidth + u'x' + map.imageHeight,
            QStringLiteral("picture size=") + map.pictureWidth + u'x' + map.pictureHeight,
            QStringLiteral("alt=") + map.altText,
            QStringLiteral("border|hspace|vspace|align=")
                    + QStringList {map.border, map.hSpace, map.vSpace, map.align}.join(u'|'),
            QStringLiteral("file name only=") + QString::number(map.fileNameOnly),
            QStringLiteral("file name=") + map.pictureFileName,
            QStringLiteral("file url=") + map.pictureFileUrl,
            QStringLiteral("mode=") + QString::number(int(map.mode)),
            QStringLiteral("modern=") + QString::number(map.modernHtml),
            QStringLiteral("scaled=") + QString::number(map.scaleMap),
            QStringLiteral("default content=") + map.defaultContent,
            QStringLiteral("home page=") + map.homePageAddress,
    };
    for (const MapArea &a : map.areas)
        lines << describeArea(a);
    return lines + mapProperties(map).filter(QStringLiteral("default:"))
            + mapProperties(map).filter(QRegularExpression(QStringLiteral("^(img|map):")));
}

} // namespace MapFixtures
