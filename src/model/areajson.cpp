/*
 * Turns a list of areas into compact JSON and back. write wraps one object per area in an outer
 * object with a format name and a version, and read checks that wrapper before it looks at an
 * area. Both directions take the shape names from shapeName and the extra texts from
 * AreaTextProperties, so they stay in step. Reading is all or nothing: the first area that fails a
 * check makes read return no list.
 */
#include "model/areajson.h"

#include "model/areatextproperty.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <limits>

namespace AreaJson {

namespace {

// read compares this and Version for equality, so changing either makes data written before the
// change unreadable.
const QString Format = QStringLiteral("kelvra-areas");
constexpr int Version = 1;

QString shapeName(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return QStringLiteral("rect");
    case Shape::Circle:
        return QStringLiteral("circle");
    case Shape::Polygon:
        break;
    }
    return QStringLiteral("poly");
}

// Searches by comparing with shapeName, so the two directions cannot drift apart. The match is
// case-sensitive, and an empty or unknown name gives nothing.
std::optional<Shape> shapeNamed(const QString &name)
{
    for (const Shape shape : {Shape::Rectangle, Shape::Circle, Shape::Polygon}) {
        if (name == shapeName(shape))
            return shape;
    }
    return std::nullopt;
}

QJsonObject areaObject(const MapArea &area)
{
    QJsonArray points;
    for (const QPoint &p : area.points)
        points.append(QJsonArray {p.x(), p.y()});
    QJsonArray attributes;
    for (const KeptAttribute &kept : area.attributes)
        attributes.append(QJsonObject {{QStringLiteral("name"), kept.name},
                                       {QStringLiteral("value"), kept.value},
                                       {QStringLiteral("written"), kept.written}});
    QJsonObject object {{QStringLiteral("shape"), shapeName(area.shape)},
                        {QStringLiteral("points"), points},
                        {QStringLiteral("radius"), area.radius},
                        {QStringLiteral("link"), area.link},
                        {QStringLiteral("target"), area.target},
                        {QStringLiteral("message"), area.message},
                        {QStringLiteral("noHref"), area.noHref},
                        {QStringLiteral("attributes"), attributes}};
    for (const AreaTextProperty &text : AreaTextProperties)
        object.insert(text.key, area.*text.member);
    return object;
}

// A coordinate of the figure tables.
std::optional<int> coordinate(const QJsonValue &value)
{
    // JSON numbers are doubles, so wholeness and the 16-bit range are checked by hand: 12.0 passes
    // as 12, while 12.5 and 40000 give nothing.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != double(qint64(number)) || number < std::numeric_limits<qint16>::min()
        || number > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(number);
}

// Tells a missing key from a wrong type: missing gives an empty string, while a present value that
// is not a string, null included, gives nothing.
std::optional<QString> text(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<MapArea> readArea(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    MapArea area;
    const std::optional<Shape> shape = shapeNamed(object.value(QStringLiteral("shape")).toString());
    if (!shape)
        return std::nullopt;
    area.shape = *shape;
    for (const QJsonValue &point : object.value(QStringLiteral("points")).toArray()) {
        const QJsonArray xy = point.toArray();
        // at() past the end of a QJsonArray yields an undefined value, which coordinate refuses;
        // the size test below catches three or more entries.
        const std::optional<int> x = coordinate(xy.at(0)), y = coordinate(xy.at(1));
        if (xy.size() != 2 || !x || !y)
            return std::nullopt;
        area.points.append(QPoint(*x, *y));
    }
    // Required for each shape, not just circles; the range check in coordinate keeps the narrowing
    // to qint16 below lossless.
    const std::optional<int> radius = coordinate(object.value(QStringLiteral("radius")));
    if (!radius)
        return std::nullopt;
    area.radius = qint16(*radius);
    // A missing or non-array points value reads as an empty array and ends here. A rectangle with
    // 2 points passes with radius 0, a circle with 2 points needs radius 1 or more, and a polygon
    // with 2 points is refused.
    const bool whole = area.shape == Shape::Polygon
            ? area.points.size() >= 3
            : area.points.size() == 2 && (area.shape == Shape::Rectangle || area.radius >= 1);
    if (!whole)
        return std::nullopt;

    // Pairs each key with the field of the local area it fills, so one loop applies the same rule
    // to all texts.
    QList<std::pair<QStringView, QString *>> texts {{u"link", &area.link},
                                                    {u"target", &area.target},
                                                    {u"message", &area.message}};
    for (const AreaTextProperty &property : AreaTextProperties)
        texts.append({property.key, &(area.*property.member)});
    for (const auto &[key, into] : texts) {
        const std::optional<QString> read = text(object, key);
        if (!read)
            return std::nullopt;
        *into = *read;
    }
    const QJsonValue noHref = object.value(QStringLiteral("noHref"));
    // Left out, it means false through toBool's default; a value such as 1 is refused, not
    // converted.
    if (!noHref.isUndefined() && !noHref.isBool())
        return std::nullopt;
    area.noHref = noHref.toBool();
    for (const QJsonValue &kept : object.value(QStringLiteral("attributes")).toArray()) {
        const QJsonObject attribute = kept.toObject();
        const std::optional<QString> name = text(attribute, QStringLiteral("name"));
        const std::optional<QString> value = text(attribute, QStringLiteral("value"));
        const std::optional<QString> written = text(attribute, QStringLiteral("written"));
        // text reads a missing name as empty, so the isEmpty test is what makes the name required;
        // value and written may be absent.
        if (!kept.isObject() || !name || name->isEmpty() || !value || !written)
            return std::nullopt;
        area.attributes.append({*name, *value, *written});
    }
    return area;
}

} // namespace

QByteArray write(const QList<MapArea> &areas)
{
    QJsonArray list;
    for (const MapArea &area : areas)
        list.append(areaObject(area));
    return QJsonDocument(QJsonObject {{QStringLiteral("format"), Format},
                                      {QStringLiteral("version"), Version},
                                      {QStringLiteral("areas"), list}})
            .toJson(QJsonDocument::Compact);
}

std::optional<QList<MapArea>> read(const QByteArray &bytes)
{
    if (bytes.size() > MaxBytes)
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != Format
        || object.value(QStringLiteral("version")).toInt() != Version
        || !object.value(QStringLiteral("areas")).isArray())
        return std::nullopt;
    // An empty areas array gives an empty list, which differs from the nullopt of refused input.
    QList<MapArea> areas;
    for (const QJsonValue &value : object.value(QStringLiteral("areas")).toArray()) {
        std::optional<MapArea> area = readArea(value);
        if (!area)
            return std::nullopt;
        areas.append(std::move(*area));
    }
    return areas;
}

} // namespace AreaJson
