/*
 * Builds the strings and icon numbers of the area list, from figure records or from areas. areaRow
 * puts a row together from rowText, iconIndex and areaCoords. areaCoords passes rectangles and
 * circles through the functions that serve figure records, so those two shapes read the same from
 * either source.
 */
#include "model/areatexts.h"

#include <charconv>

namespace AreaTexts {

namespace {

// Appends a number to a coordinate text, after ", " unless it is the first; written in
// place, as the generators write the text of every area of a map.
void appendNumber(QString &text, int number)
{
    if (!text.isEmpty())
        text.append(QLatin1StringView(", "));
    // Holds the longest int, -2147483648 at 11 characters. to_chars writes no terminating zero,
    // hence the explicit end pointer below.
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    text.append(QLatin1StringView(digits, written.ptr));
}

QString joined(std::initializer_list<int> numbers)
{
    QString text;
    text.reserve(qsizetype(numbers.size()) * 8);
    for (const int n : numbers)
        appendNumber(text, n);
    return text;
}

} // namespace

QString rowText(int rowNumber, qint16 figType)
{
    QString shape;
    switch (figType) {
    case FigureKind::Rectangle:
        shape = QStringLiteral(" Rectangle");
        break;
    case FigureKind::Circle:
        shape = QStringLiteral(" Circle");
        break;
    case FigureKind::Line:
        shape = QStringLiteral(" Polygon");
        break;
    default:
        break;
    }
    return QStringLiteral(" No: ") + QString::number(rowNumber) + shape;
}

int iconIndex(qint16 figType)
{
    switch (figType) {
    case FigureKind::Rectangle:
        return 1;
    case FigureKind::Circle:
        return 2;
    case FigureKind::Line:
        return 3;
    default:
        return 0;
    }
}

QString rectCoords(const FigureRecord &r)
{
    // The branches swap just the reversed axes: a drag from (50, 20) to (10, 80) gives 10, 20, 50,
    // 80. The tests are strict, so with X1 equal to X2 nothing is swapped, even when Y1 is the
    // larger.
    if (r.X1 > r.X2 && r.Y1 < r.Y2)
        return joined({r.X2, r.Y1, r.X1, r.Y2});
    if (r.X1 < r.X2 && r.Y1 > r.Y2)
        return joined({r.X1, r.Y2, r.X2, r.Y1});
    if (r.X1 > r.X2 && r.Y1 > r.Y2)
        return joined({r.X2, r.Y2, r.X1, r.Y1});
    return joined({r.X1, r.Y1, r.X2, r.Y2});
}

QString circleCoords(const FigureRecord &c)
{
    return joined({c.X1, c.Y1, c.Radius});
}

QString polygonCoords(const FigureRecord *edges, int count)
{
    if (count <= 0)
        return QString();
    // Later edges give their end point alone, so each must start where the one before ended. A
    // closed triangle (0, 0), (9, 0), (9, 9) repeats its first vertex: 0, 0, 9, 0, 9, 9, 0, 0.
    QString text = joined({edges[0].X1, edges[0].Y1});
    text.reserve((count + 1) * 16);
    for (int i = 0; i < count; ++i) {
        appendNumber(text, edges[i].X2);
        appendNumber(text, edges[i].Y2);
    }
    return text;
}

QString areaCoords(const MapArea &area)
{
    FigureRecord corners;
    // value() gives (0, 0) for a missing point, so a short list yields zeros and not an
    // out-of-range access. A circle's second point is copied here but not written.
    corners.X1 = qint16(area.points.value(0).x());
    corners.Y1 = qint16(area.points.value(0).y());
    corners.X2 = qint16(area.points.value(1).x());
    corners.Y2 = qint16(area.points.value(1).y());
    corners.Radius = area.radius;
    switch (area.shape) {
    case Shape::Rectangle:
        return rectCoords(corners);
    case Shape::Circle:
        return circleCoords(corners);
    case Shape::Polygon:
        break;
    }
    // Each vertex is written once; unlike a closed figure in polygonCoords, the first is not
    // repeated at the end.
    QString text;
    text.reserve(area.points.size() * 16);
    for (const QPoint &p : area.points) {
        appendNumber(text, p.x());
        appendNumber(text, p.y());
    }
    return text;
}

AreaRow areaRow(int rowNumber, const MapArea &area)
{
    return AreaRow {rowText(rowNumber, Shapes::figureKind(area.shape)),
                    iconIndex(Shapes::figureKind(area.shape)),
                    area.link,
                    area.target,
                    areaCoords(area),
                    area.message};
}

AreaRow defaultAreaRow(const MapArea &defaultArea)
{
    return AreaRow {QStringLiteral(" Default"), 0, defaultArea.link, defaultArea.target, QString(),
                    QString()};
}

QString columnHeader(int column)
{
    // Columns count from 1, so the list model passes its section plus 1. The fifth text is what
    // that model starts with until setMessageHeader replaces it.
    switch (column) {
    case 1:
        return QStringLiteral("Figure :");
    case 2:
        return QStringLiteral("Link to get conected to :");
    case 3:
        return QStringLiteral("Target :");
    case 4:
        return QStringLiteral("Coordinates :");
    case 5:
        return QStringLiteral("Java Script Disabled - No Messages will be inserted!");
    default:
        return QString();
    }
}

} // namespace AreaTexts
