#pragma once

#include "model/map.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "model/maparea.h"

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

} // namespace MapFixtures
