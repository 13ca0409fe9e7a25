/*
 * Builds the map's description from the tokens of its picture, map and area tags and the values
 * found in its script. The picture and the map's name are read first, then each area is checked
 * and taken or left out with a note. Only when the areas are taken can a standard map's mode be
 * settled, as it depends on their handlers; the picture paths and the final areas in turn depend
 * on the mode. Notes, the names of dropped attributes and the default area's tag gather in the
 * builder along the way. An out-of-range coordinate or too many figures refuses the whole map.
 */
#include "codegen/mapbuilder.h"

#include "codegen/htmlsyntax.h"
#include "codegen/keptmarkup.h"
#include "codegen/outputmodes.h"
#include "codegen/picturestyle.h"
#include "codegen/quoting.h"
#include "model/areatextproperty.h"
#include "model/figurerecord.h"
#include "model/imagepaths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using HtmlSyntax::isSpace;
using HtmlSyntax::named;
using Attribute = HtmlTokenizer::Attribute;
using Token = HtmlTokenizer::Token;

QString rangeProblem(int area)
{
    return QStringLiteral(
                   "Area %1 has a coordinate outside -32768 to 32767; Kelvra cannot hold it.")
            .arg(area);
}
QString figuresProblem(qsizetype figures)
{
    return QStringLiteral("The map needs %1 figures; Kelvra holds at most %2.")
            .arg(figures)
            .arg(MapReader::MaxFigures);
}

QString noUsemapNote()
{
    return QStringLiteral("The picture had no usemap; Insert adds it.");
}
QString leftOut(int area, const QString &why)
{
    return QStringLiteral("Area %1 %2; Kelvra leaves it out.").arg(area).arg(why);
}
QString droppedAttributesNote(const QStringList &names)
{
    return QStringLiteral("Kelvra does not keep the attributes %1; Insert writes the map without "
                          "them.")
            .arg(names.join(QStringLiteral(", ")));
}

// An empty source is not a bare name, so a picture without src does not count as one.
bool isBareFileName(const QString &source)
{
    return !source.isEmpty() && !source.contains(u'/') && !source.contains(u'\\');
}

struct Coordinates
{
    QList<int> values;
    bool numbers = true;
    bool inRange = true;
};

// Reads the list up to the first item that is no number, and gives up there. An item out of range
// is passed over but marks the list, so a later item that is no number is still found.
Coordinates parseCoordinates(QStringView text)
{
    Coordinates coordinates;
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size;) {
        // Commas and white space separate alike and may run together: "10, ,20" gives 10 and 20.
        while (p < size && (isSpace(text[p]) || text[p] == u','))
            ++p;
        if (p >= size)
            break;
        const qsizetype start = p;
        while (p < size && !isSpace(text[p]) && text[p] != u',')
            ++p;
        const QStringView number = text.sliced(start, p - start);
        // A sign, digits and at most one decimal point, with a digit somewhere.
        qsizetype i = (number[0] == u'+' || number[0] == u'-') ? 1 : 0;
        bool digit = false;
        bool point = false;
        for (; i < number.size(); ++i) {
            const QChar c = number[i];
            if (c.unicode() >= u'0' && c.unicode() <= u'9')
                digit = true;
            else if (c == u'.' && !point)
                point = true;
            else
                break;
        }
        // "-5", "+.5" and "7." pass; "1e3", "5px", "1.2.3" and a lone "." do not.
        if (i < number.size() || !digit) {
            coordinates.numbers = false;
            return coordinates;
        }
        // Fractions round to the nearest whole number, in the default rounding mode with halves
        // going to the even one: 12.6 gives 13, 2.5 gives 2.
        const double value = std::nearbyint(number.toString().toDouble());
        // Written as what must hold, so that the infinity a very long row of digits may give is
        // out of range too. The int conversion below relies on it.
        if (!(value >= std::numeric_limits<qint16>::min()
              && value <= std::numeric_limits<qint16>::max())) {
            coordinates.inRange = false;
            continue;
        }
        coordinates.values.append(int(value));
    }
    return coordinates;
}

// The area's shape; none for a default area.
std::optional<Shape> shapeOf(const Token &area)
{
    const Attribute *shape = area.attribute(u"shape");
    if (!shape)
        return Shape::Rectangle;
    const QString keyword = shape->value.trimmed().toString().toLower();
    if (keyword == u"circ" || keyword == u"circle")
        return Shape::Circle;
    if (keyword == u"poly" || keyword == u"polygon")
        return Shape::Polygon;
    if (keyword == u"default")
        return std::nullopt;
    // "rect", an empty value and an unknown keyword all end here, as a missing shape does above.
    return Shape::Rectangle;
}

} // namespace

// One area as the map holds it, before its texts are settled.
struct MapBuilder::TakenArea
{
    // Points into the source's list of areas, which must stay unchanged while the map is built.
    const Token *tag = nullptr;
    Shape shape = Shape::Rectangle;
    QList<int> values;
    QString link;
    QString target;
    bool noHref = false;
    ClassicAreaTexts texts; // as the map's mode reads the area
    // A standard map's area as each mode of the registry reads it, in the registry's
    // order, until the map's mode is settled.
    QList<ClassicAreaTexts> readings;
};

namespace {

// A classic block's mode as its end tells it; a modern block's the first of the registry
// that claims it, else the registry's first.
JSMode modeOfBlock(const MapSource &source)
{
    if (!source.modern)
        return source.scriptMode;
    const QList<const OutputMode *> &modes = OutputModes::all();
    const auto claiming = std::find_if(modes.begin(), modes.end(), [&](const OutputMode *mode) {
        return mode->claimsModernBlock(source.scriptMode, source.map->areas);
    });
    return (claiming != modes.end() ? *claiming : modes.constFirst())->mode();
}

} // namespace

MapBuilder::MapBuilder(const MapSource &source)
    : source(source)
    , texts {source.script, source.kelvra, source.escaped}
    , blockMode(modeOfBlock(source))
{ }

MapReadResult MapBuilder::build(qsizetype begin, qsizetype end)
{
    MapReading reading;
    reading.begin = begin;
    reading.end = end;
    reading.kelvraBlock = source.kelvra;
    Map &d = reading.description;
    if (source.script.homePage)
        d.homePageAddress = *source.script.homePage;
    // Set before readImage, which reads it to decide whether the style may hold the picture's
    // options.
    d.modernHtml = modernOutput();

    readImage(reading);
    const Token &open = source.map->open;
    const Attribute *name = open.attribute(u"name");
    // An id that serves as the name below is not listed as modelled, so it also stays among the
    // map's own attributes.
    d.mapAttributes = keptOf(open, {name});
    if (!name)
        name = open.attribute(u"id");
    d.name = name ? texts.value(*name) : QString();
    // A modern script holds the name too, in a string whose escapes leave no doubt
    // (the attribute writes a typed "&quot;" and a quote alike).
    if (source.modern && source.escaped && source.script.mapName && name
        && Quoting::attribute(Quoting::fromScriptString(*source.script.mapName)) == name->value)
        d.name = Quoting::fromScriptString(*source.script.mapName);

    // The numbers in notes and problems count the page's areas from 1, including default areas and
    // those left out.
    QList<TakenArea> taken;
    for (int i = 0; i < source.map->areas.size(); ++i) {
        if (std::optional<QString> problem = takeArea(source.map->areas.at(i), i + 1, taken))
            return {std::nullopt, *problem};
    }

    // A polygon needs its corners less two: 10 values are 5 corners and make 3 figures. takeArea
    // lets no polygon with fewer than 3 corners through, so none counts less than one.
    qsizetype figures = 0;
    for (const TakenArea &area : taken)
        figures += area.shape == Shape::Polygon ? area.values.size() / 2 - 2 : 1;
    if (figures > MapReader::MaxFigures)
        return {std::nullopt, figuresProblem(figures)};

    settleMode(d, taken);
    settleSources(reading, taken);
    for (int i = 0; i < taken.size(); ++i)
        addArea(reading, taken.at(i));
    if (defaultTag)
        addDefaultArea(reading);

    // This note goes before those the areas left. The note on dropped attributes comes last, since
    // names are still added while the areas and the default area are built.
    if (source.noUsemap)
        notes.prepend(noUsemapNote());
    if (!dropped.isEmpty())
        notes.append(droppedAttributesNote(dropped));
    reading.notes = notes;
    return {std::move(reading), QString()};
}

// A missing attribute reads as an empty string. Where it must be told from an empty value, callers
// ask the tag itself, as takeArea does for href.
QString MapBuilder::value(const Token &tag, QStringView name) const
{
    const Attribute *attribute = tag.attribute(name);
    return attribute ? texts.value(*attribute) : QString();
}

QString MapBuilder::areaText(const Token &tag, QStringView name)
{
    QString text = value(tag, name);
    if (source.kelvra)
        text.replace(QStringLiteral("&#10;"), QStringLiteral("\n"));
    // A text that would cut the block is given up whole: its attribute's name goes to the dropped
    // ones, and the caller gets an empty text as if there were none.
    if (BlockFinder::breaksBlock(text)) {
        drop(name);
        return QString();
    }
    return text;
}

bool MapBuilder::standardMap() const
{
    // A classic map whose block mode has no script of its own: the mode must be found from the
    // areas' handlers.
    return !source.modern && !OutputModes::of(blockMode).classicScript();
}

bool MapBuilder::modernOutput() const
{
    if (source.kelvra)
        return source.modern;
    // Names are compared as written, case included. Outside an HTML5 page, "<img" with "<map"
    // gives today's HTML, while "<IMG" or "<MAP" gives the classic form; without a picture the map
    // tag alone decides.
    const bool pictureLower = !source.image || source.image->name == u"img";
    return source.html5Page || (pictureLower && source.map->open.name == u"map");
}

void MapBuilder::drop(QStringView name)
{
    // Held in lower case, so that onClick and ONCLICK are named once in the note.
    const QString lower = name.toString().toLower();
    if (!dropped.contains(lower))
        dropped.append(lower);
}

namespace {

// A name holding a quote or "<", or beginning with "=", is a fault of the page that
// Kelvra's own block could not be read back with, and so is a value that would cut the
// block.
bool faulty(const HtmlTokenizer::Attribute &attribute, const KeptAttribute &kept)
{
    // In alt="a"b" the value ends at the second quote, and the rest is read as an attribute named
    // b", which is such a name.
    return attribute.name.startsWith(u'=')
            || std::any_of(attribute.name.begin(), attribute.name.end(),
                           [](QChar c) { return c == u'"' || c == u'\'' || c == u'<'; })
            || BlockFinder::breaksBlock(kept.written) || BlockFinder::breaksBlock(kept.value);
}

} // namespace

// The attributes of a tag that go back as the page wrote them. The modelled ones are told by
// address, so they must be pointers into this same tag; null pointers for attributes the tag lacks
// do no harm.
KeptAttributes MapBuilder::keptOf(const Token &tag, const QList<const Attribute *> &modelled)
{
    KeptAttributes kept;
    QStringList seen;
    for (const Attribute &attribute : tag.attributes) {
        const QString lower = attribute.name.toString().toLower();
        // Browsers take the first attribute of a name, also where Kelvra drops it.
        const bool again = seen.contains(lower);
        seen.append(lower);
        // With alt="a" ALT="b" and alt modelled, the first is passed over here, but its name has
        // been seen, so the second is dropped below and not kept beside it.
        if (modelled.contains(&attribute))
            continue;
        KeptAttribute own = KeptMarkup::kept(attribute);
        if (again || faulty(attribute, own))
            drop(attribute.name);
        else
            kept.append(std::move(own));
    }
    return kept;
}

void MapBuilder::readImage(MapReading &reading)
{
    // The picture's values stay empty, and the reading tells that a picture must still be found.
    if (!source.image) {
        reading.needsPicture = true;
        return;
    }
    const Token &image = *source.image;
    Map &d = reading.description;
    reading.pictureSource = value(image, u"src");
    d.imageWidth = value(image, u"width");
    d.imageHeight = value(image, u"height");
    d.altText = value(image, u"alt");
    QList<const Attribute *> modelled;
    for (const QStringView name : {u"src", u"usemap", u"width", u"height", u"alt"})
        modelled << image.attribute(name);
    // In a modern block, border, hspace, vspace and align written as attributes are not options:
    // they stay among the picture's own attributes.
    if (source.modern) {
        d.scaleMap = source.script.scales;
    } else {
        d.border = value(image, u"border");
        d.hSpace = value(image, u"hspace");
        d.vSpace = value(image, u"vspace");
        d.align = value(image, u"align");
        // An option without a value is no option Kelvra writes: it stays as written.
        for (const QStringView name : {u"border", u"hspace", u"vspace", u"align"}) {
            if (!value(image, name).isEmpty())
                modelled << image.attribute(name);
        }
    }
    d.imageAttributes = keptOf(image, modelled);
    // In today's HTML the picture's options are its style's rules of Kelvra's form, where
    // its attributes gave none; the rest of the style is its own.
    const Attribute *style = image.attribute(u"style");
    const bool options = !d.border.isEmpty() || !d.hSpace.isEmpty() || !d.vSpace.isEmpty()
            || !d.align.isEmpty();
    // One option given as an attribute is enough to leave the whole style untouched among the kept
    // attributes; the two sources are not mixed.
    if (!style || !d.modernHtml || options)
        return;
    // A modern block writes its rules right after the alt text; a style elsewhere is the
    // picture's own.
    if (source.modern
        && (style == image.attributes.constData() || !named((style - 1)->name, u"alt")))
        return;
    // A modern block writes the scaling rules with its script's, never alone.
    const std::optional<PictureStyle::Leading> read
            = PictureStyle::leading(texts.value(*style), !source.modern || source.script.scales);
    if (!read)
        return;
    d.border = read->options.border;
    d.hSpace = read->options.hSpace;
    d.vSpace = read->options.vSpace;
    d.align = read->options.align;
    d.scaleMap = d.scaleMap || read->options.scales;
    for (qsizetype i = 0; i < d.imageAttributes.size(); ++i) {
        KeptAttribute &kept = d.imageAttributes[i];
        if (kept.name.compare(u"style", Qt::CaseInsensitive) != 0)
            continue;
        // The rules now held as options must leave the kept style, or they would be written twice.
        // The written text is built anew along with the value, because a kept attribute goes back
        // as written only while the two agree.
        if (read->rest.isEmpty()) {
            d.imageAttributes.removeAt(i);
        } else {
            kept.value = read->rest;
            kept.written = kept.name + QStringLiteral("=\"") + Quoting::attribute(read->rest)
                    + QStringLiteral("\"");
        }
        // keptOf keeps a name once, so there is no second style to look for, and after the removal
        // the index no longer fits.
        break;
    }
}

// Checks one area tag and adds it to those taken. No value comes back both for an area taken and
// for one left out with a note; a text is a problem that ends the reading of the map.
std::optional<QString> MapBuilder::takeArea(const Token &tag, int number, QList<TakenArea> &taken)
{
    TakenArea area;
    area.tag = &tag;
    const std::optional<Shape> shape = shapeOf(tag);
    // A default area has no coordinates to check. Its tag is remembered and built after the
    // others; the first one counts.
    if (!shape) {
        if (defaultTag)
            notes.append(leftOut(number, QStringLiteral("is a second default area")));
        else
            defaultTag = &tag;
        return std::nullopt;
    }
    area.shape = *shape;
    const Attribute *coords = tag.attribute(u"coords");
    const Coordinates c = coords ? parseCoordinates(coords->value) : Coordinates {};
    // coords="" or coords=" , " holds no coordinates. A lone "99999" leaves the values empty too,
    // but it is out of range and must reach the range problem below.
    if (!coords || (c.numbers && c.values.isEmpty() && c.inRange)) {
        notes.append(leftOut(number, QStringLiteral("has no coordinates")));
        return std::nullopt;
    }
    // Tested before the range: "99999,x" costs the map this one area, while "99999,0,5" refuses
    // the map.
    if (!c.numbers) {
        notes.append(leftOut(number, QStringLiteral("has coordinates that are not numbers")));
        return std::nullopt;
    }
    if (!c.inRange)
        return rangeProblem(number);
    area.values = c.values;
    const qsizetype count = c.values.size();
    // addArea takes the values by index without looking at their number, so a wrong count must end
    // here.
    switch (area.shape) {
    case Shape::Rectangle:
        if (count != 4) {
            notes.append(leftOut(
                    number,
                    QStringLiteral("is a rectangle with %1 coordinates instead of 4").arg(count)));
            return std::nullopt;
        }
        break;
    case Shape::Circle:
        if (count != 3) {
            notes.append(leftOut(
                    number,
                    QStringLiteral("is a circle with %1 coordinates instead of 3").arg(count)));
            return std::nullopt;
        }
        // A radius of zero is let through.
        if (c.values.at(2) < 0) {
            notes.append(leftOut(number, QStringLiteral("is a circle with a negative radius")));
            return std::nullopt;
        }
        break;
    case Shape::Polygon:
        if (count % 2 != 0) {
            notes.append(leftOut(number,
                                 QStringLiteral("is a polygon with an odd number of coordinates")));
            return std::nullopt;
        }
        if (count < 6) {
            notes.append(leftOut(number, QStringLiteral("is a polygon with fewer than 3 corners")));
            return std::nullopt;
        }
        break;
    }
    const Attribute *href = tag.attribute(u"href");
    area.link = href ? texts.value(*href) : QString();
    // An empty href is still a link attribute: href="" gives an empty link with noHref false.
    area.noHref = !href;
    area.target = value(tag, u"target");
    // The position counts the areas taken, this one included. If the second of three areas is left
    // out, the third is read at position 2, though notes call it area 3.
    readMouseOver(tag, area, int(taken.size()) + 1);
    taken.append(area);
    return std::nullopt;
}

void MapBuilder::readMouseOver(const Token &tag, TakenArea &area, int position)
{
    if (source.modern) {
        readModernTexts(tag, area);
        return;
    }
    if (standardMap()) {
        for (const OutputMode *mode : OutputModes::all()) {
            ClassicAreaTexts read;
            if (!mode->classicScript())
                mode->readClassicArea(texts, tag, position, read);
            // A mode with a classic script adds an empty reading, so that the list keeps the
            // registry's order and settleMode can use one index for both.
            area.readings.append(read);
        }
    } else {
        OutputModes::of(blockMode).readClassicArea(texts, tag, position, area.texts);
    }
}

void MapBuilder::readModernTexts(const Token &tag, TakenArea &area)
{
    const OutputMode &mode = OutputModes::of(blockMode);
    // The attribute the modern block keeps the mode's messages in.
    const QStringView kept = mode.modernMessageAttribute();
    if (const Attribute *message = kept.isEmpty() ? nullptr : tag.attribute(kept)) {
        const Attribute *alt = tag.attribute(u"alt");
        area.texts.message = mode.modernMessage(texts.value(*message),
                                                alt ? texts.value(*alt) : QString());
        // Marks the attribute as read by the mode, so that addArea takes it neither as a text of
        // the area nor as a kept attribute.
        area.texts.kept.append(message);
    }
}

void MapBuilder::settleMode(Map &d, QList<TakenArea> &taken)
{
    if (!standardMap()) {
        d.mode = blockMode;
        return;
    }
    const QList<const OutputMode *> &modes = OutputModes::all();
    // Stays at the registry's first mode when no mode owns a handler of the areas.
    qsizetype owner = 0;
    for (qsizetype i = 0; i < modes.size(); ++i) {
        // One area with a mode's handlers is enough to give the whole map that mode; where several
        // modes qualify, the registry's order decides.
        if (!modes.at(i)->classicScript()
            && std::any_of(taken.begin(), taken.end(), [&](const TakenArea &area) {
                   return modes.at(i)->ownsHandlers(area.readings.at(i));
               })) {
            owner = i;
            break;
        }
    }
    d.mode = modes.at(owner)->mode();
    // The owner's reading carries the messages; what it took for an area of no message is
    // the area's own.
    for (TakenArea &area : taken) {
        area.texts = area.readings.at(owner);
        if (area.texts.message.isEmpty())
            area.texts.kept.clear();
    }
}

void MapBuilder::settleSources(MapReading &reading, const QList<TakenArea> &taken)
{
    Map &d = reading.description;
    const OutputMode &mode = OutputModes::of(d.mode);
    d.defaultContent = mode.readDefault(texts);

    // In a mode that shows pictures one path is enough to clear the flag: "map.gif" with a message
    // "img/on.gif" does not count as file names only, and then the picture's source is kept whole
    // as well. Empty messages and an empty default are no pictures and do not count.
    bool bare = isBareFileName(reading.pictureSource);
    if (mode.picturePaths()) {
        bare = bare && (d.defaultContent.isEmpty() || isBareFileName(d.defaultContent));
        for (const TakenArea &area : taken)
            bare = bare && (area.texts.message.isEmpty() || isBareFileName(area.texts.message));
    }
    d.fileNameOnly = bare;
    d.pictureFileName = ImagePaths::ImageFileName(reading.pictureSource);
    if (!bare)
        d.pictureFileUrl = reading.pictureSource;
}

void MapBuilder::addArea(MapReading &reading, const TakenArea &taken)
{
    Map &d = reading.description;
    const OutputMode &mode = OutputModes::of(d.mode);
    MapArea area;
    area.shape = taken.shape;
    const QList<int> &v = taken.values;
    switch (taken.shape) {
    case Shape::Rectangle:
        area.points = {QPoint(v.at(0), v.at(1)), QPoint(v.at(2), v.at(3))};
        break;
    case Shape::Circle: {
        area.radius = qint16(v.at(2));
        const int right = v.at(0) + v.at(2);
        // The circle's second point lies on its right edge, or on the left where the right is past
        // the range. Centre 100 and radius 20 give 120; centre 32760 and radius 20 would give
        // 32780, so it is 32740. The left edge then fits, since such a centre is above zero.
        const int dragX = right <= std::numeric_limits<qint16>::max() ? right : v.at(0) - v.at(2);
        area.points = {QPoint(v.at(0), v.at(1)), QPoint(dragX, v.at(1))};
        break;
    }
    case Shape::Polygon:
        for (int i = 0; i + 1 < v.size(); i += 2)
            area.points.append(QPoint(v.at(i), v.at(i + 1)));
        break;
    }
    area.link = taken.link;
    area.target = taken.target;
    area.noHref = taken.noHref;
    area.message = taken.texts.message;

    const Token &tag = *taken.tag;
    const QList<const Attribute *> &read = taken.texts.kept;
    // Gathers the attributes that get a field of their own; keptOf below keeps or drops whatever
    // is not listed, so the list must be complete before that call.
    QList<const Attribute *> modelled = read;
    for (const QStringView name : {u"shape", u"coords", u"href", u"target"})
        modelled << tag.attribute(name);
    // Beside an href, nohref is not modelled and stays with the page's own attributes.
    if (area.noHref)
        modelled << tag.attribute(u"nohref");
    // Today's HTML keeps the message of some modes in an attribute (the status-bar and
    // tool-tip modes' title). Where the mode did not read it (a page Kelvra did not write),
    // the page's attribute of that name is the message of an area that has none, and
    // cannot go back beside one.
    const QStringView messageName = d.modernHtml ? mode.modernMessageAttribute() : QStringView();
    const Attribute *pageMessage = messageName.isEmpty() ? nullptr : tag.attribute(messageName);
    // A message the mode has already read must not be taken from the page a second time.
    if (read.contains(pageMessage))
        pageMessage = nullptr;
    for (const AreaTextProperty &text : AreaTextProperties) {
        const Attribute *attribute = tag.attribute(text.name);
        // Listed even when its text is not taken here, as it is then the mode's message and must
        // not be kept as well.
        modelled << attribute;
        // A text the mode read (a modern block's message in its title) is not the area's own.
        if (attribute && attribute != pageMessage && !read.contains(attribute))
            area.*text.member = areaText(tag, text.name);
    }
    const QString pageMessageText = pageMessage ? areaText(tag, messageName) : QString();
    modelled << pageMessage;
    area.attributes = keptOf(tag, modelled);
    // The message the mode read goes before the page's attribute, which is then dropped and named
    // in the note.
    if (!pageMessageText.isEmpty()) {
        if (area.message.isEmpty())
            area.message = pageMessageText;
        else
            drop(messageName);
    }
    const bool handlersKept = std::any_of(area.attributes.begin(), area.attributes.end(),
                                          [](const KeptAttribute &kept) {
                                              return named(kept.name, u"onmouseover")
                                                      || named(kept.name, u"onmouseout");
                                          });
    // The classic form writes its mouse handlers itself, so a page's handler of the same name has
    // to go, or the tag would hold it twice. The names are asked for once the message is settled,
    // because the mode derives them from the area.
    if (!d.modernHtml && handlersKept) {
        for (const QString &handler : mode.classicHandlerNames(area)) {
            const qsizetype before = area.attributes.size();
            area.attributes.removeIf([&](const KeptAttribute &kept) {
                return kept.name.compare(handler, Qt::CaseInsensitive) == 0;
            });
            // Noted only if something was removed, so the note names just what the page had.
            if (area.attributes.size() != before)
                drop(handler);
        }
    }
    // Comes last because the mode's own alt text is worked out from the area, whose link and
    // message must stand by then.
    area.alt = ownAlt(d, area, area.alt);
    d.areas.append(area);
}

void MapBuilder::addDefaultArea(MapReading &reading)
{
    Map &d = reading.description;
    const Token &tag = *defaultTag;
    MapArea area;
    // Unlike the links of other areas, this one goes through areaText: a link that would cut the
    // block is dropped. noHref still goes by the attribute, so it is false then.
    area.link = areaText(tag, u"href");
    area.noHref = !tag.attribute(u"href");
    area.target = areaText(tag, u"target");
    QList<const Attribute *> modelled;
    // coords is not listed, so one written on a default area goes back with its own attributes.
    for (const QStringView name : {u"shape", u"href", u"target"})
        modelled << tag.attribute(name);
    if (area.noHref)
        modelled << tag.attribute(u"nohref");
    for (const AreaTextProperty &text : AreaTextProperties) {
        area.*text.member = areaText(tag, text.name);
        modelled << tag.attribute(text.name);
    }
    // The modern block writes the mode's attribute of the default area itself.
    const QStringView modeAttribute = OutputModes::of(d.mode).modernDefaultAttribute();
    if (source.modern && !modeAttribute.isEmpty())
        modelled << tag.attribute(modeAttribute);
    area.attributes = keptOf(tag, modelled);
    // Today's HTML gives the default area its link as the alt text where it has none.
    if (d.modernHtml && area.alt == area.link)
        area.alt.clear();
    d.defaultArea = area;
}

QString MapBuilder::ownAlt(const Map &d, const MapArea &area, const QString &alt) const
{
    const OutputMode &mode = OutputModes::of(d.mode);
    // A text equal to the one the mode gives such an area is returned empty, so a non-empty alt is
    // one that differs from the mode's. The comparison follows the form the map is written in, as
    // the two forms ask the mode separately.
    return alt == (d.modernHtml ? mode.modernAlt(area) : mode.classicAlt(area)) ? QString() : alt;
}
