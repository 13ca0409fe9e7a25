#include "codegen/blockwriter.h"
#include "codegen/keptmarkup.h"
#include "codegen/mapgenerator.h"
#include "codegen/outputmode.h"
#include "codegen/outputmodes.h"
#include "codegen/picturestyle.h"
#include "codegen/quoting.h"
#include "model/areatexts.h"
#include "model/areatextproperty.h"

#include <QRegularExpression>

// The modern block. Its layout follows the specified blocks line for line where it can
// (the same comments open and close each part, so a reader finds them the same way);
// what changes is the markup: lower case, quoted values, CSS for the picture's spacing
// and alignment, an alt on every area, and the mouse-over effects in one script that
// attaches its handlers from outside the markup. That script holds nothing the user typed
// but the map's name, and needs no global name of its own.

namespace MapGenerator {

namespace {

bool hasScript(const OutputMode &mode, const Map &map)
{
    return !mode.scriptName().isEmpty() || map.scaleMap;
}

// The picture's border, spacing and alignment, and the scaling, as one style value.
QString pictureStyle(const Map &map)
{
    return PictureStyle {map.border, map.hSpace, map.vSpace, map.align, map.scaleMap}.toStyle();
}

// The shape value of the modern blocks.
QStringView modernShape(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return u"rect";
    case Shape::Circle:
        return u"circle";
    case Shape::Polygon:
        break;
    }
    return u"poly";
}

// The first kept attribute of that name, in any case.
const KeptAttribute *keptNamed(const KeptAttributes &attributes, QStringView name)
{
    for (const KeptAttribute &attribute : attributes) {
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    }
    return nullptr;
}

// An area's link (the default area's with its line breaks as "&#10;") and its alt text:
// its own, else the one the mode makes of it.
void appendArea(Block &block, const MapArea &area, const QString &alt, bool lines = false)
{
    const auto text = [lines](const QString &value) {
        return lines ? OutputMode::attributeLines(value) : Quoting::attribute(value);
    };
    if (area.noHref)
        block << u" nohref";
    else
        block << u" href=\"" << text(area.link) << u"\"";
    if (!area.target.isEmpty())
        block << u" target=\"" << text(area.target) << u"\"";
    block << u" alt=\"" << OutputMode::attributeLines(area.alt.isEmpty() ? alt : area.alt) << u"\"";
}

// Its texts (model/areatextproperty.h) but the alt text, written already, where the tag
// holds none of their names yet (a mode may have written one as its message), what it
// keeps, and the tag's end.
void appendAreaEnd(Block &block, qsizetype tagStart, const MapArea &area)
{
    for (const AreaTextProperty &text : AreaTextProperties) {
        const QString &value = area.*text.member;
        if (text.member != &MapArea::alt && !value.isEmpty()
            && !KeptMarkup::holds(block, tagStart, text.name))
            block << u" " << text.name << u"=\"" << OutputMode::attributeLines(value) << u"\"";
    }
    KeptMarkup::append(block, tagStart, area.attributes);
    block << u">" << CrLf;
}

// The map's areas, a tag a line.
void appendAreaTags(Block &block, const OutputMode &mode, const Map &map)
{
    // Where the mode keeps its messages in one of the area's texts (the titles of the
    // status-bar and tool-tip modes), that text alone is the message.
    const AreaTextProperty *messageText = areaTextNamed(mode.modernMessageAttribute());
    for (MapArea area : map.areas) {
        if (messageText && area.message.isEmpty())
            std::swap(area.message, area.*messageText->member);
        const qsizetype tagStart = block.size();
        block << u"<area shape=\"" << modernShape(area.shape) << u"\" coords=\""
              << Quoting::attribute(AreaTexts::areaCoords(area).replace(QStringLiteral(", "),
                                                                        QStringLiteral(",")))
              << u"\"";
        appendArea(block, area, mode.modernAlt(area));
        mode.appendModernAreaAttributes(block, area, map);
        appendAreaEnd(block, tagStart, area);
    }
}

void appendImageAndMap(Block &block, const OutputMode &mode, const Map &map)
{
    qsizetype tagStart = block.size();
    block << u"<img src=\"" << Quoting::attribute(pictureSource(map)) << u"\" usemap=\"#"
          << Quoting::attribute(map.name) << u"\" width=\"" << Quoting::attribute(shownWidth(map))
          << u"\" height=\"" << Quoting::attribute(shownHeight(map)) << u"\" alt=\""
          << Quoting::attribute(map.altText) << u"\"";
    // Kelvra's rules stand right after the alt text, a style of the picture's own after
    // them in the one attribute; alone, that one stays in its place among the kept.
    QString style = pictureStyle(map);
    const KeptAttribute *keptStyle = keptNamed(map.imageAttributes, u"style");
    if (!style.isEmpty() && keptStyle)
        style += u';' + keptStyle->value;
    if (!style.isEmpty())
        block << u" style=\"" << Quoting::attribute(style) << u"\"";
    KeptMarkup::append(block, tagStart, map.imageAttributes);
    block << u">" << CrLf;
    tagStart = block.size();
    block << u"<map name=\"" << Quoting::attribute(map.name) << u"\"";
    KeptMarkup::append(block, tagStart, map.mapAttributes);
    block << u">" << CrLf;
    appendAreaTags(block, mode, map);
    if (const std::optional<MapArea> &area = map.defaultArea) {
        tagStart = block.size();
        block << u"<area shape=\"default\"";
        appendArea(block, *area, area->link, true);
        mode.appendModernDefaultAttributes(block, map);
        appendAreaEnd(block, tagStart, *area);
    }
    block.line(u"</map>");
}

void appendScript(Block &block, const OutputMode &mode, const Map &map)
{
    block.line(u"<script>");
    if (mode.scriptName().isEmpty())
        block.line(u"// Scale the Image Map with the picture");
    else
        block.line(mode.functionsLine());
    block.lines({
            u"(() => {",
    });
    block << u"  const mapName = \"" << Quoting::scriptString(map.name) << u"\";" << CrLf;
    block.lines({
            u"  const start = () => {",
            u"    const map = Array.from(document.getElementsByName(mapName))",
            u"        .find((element) => element.localName === \"map\");",
            u"    const picture = Array.from(document.images)",
            u"        .find((image) => image.useMap === \"#\" + mapName);",
            u"    if (!map || !picture) return;",
            u"    const areas = Array.from(map.areas);",
    });
    const bool tips = mode.showsTitles();
    if (tips || map.scaleMap)
        block.lines({
                u"    const numbers = (area) => area.coords.split(/[\\s,]+/)",
                u"        .filter((number) => number !== \"\").map(Number);",
                u"    const isCircle = (area) => /^circ/i.test(area.shape);",
        });
    if (!mode.scriptName().isEmpty())
        block.lines({
                u"    // The mouse and the keyboard focus have the same effect; show learns",
                u"    // whether the focus came from the keyboard.",
                u"    const hover = (area, show, hide) => {",
                u"      area.addEventListener(\"mouseover\", () => show(false));",
                u"      area.addEventListener(\"focus\", () => "
                u"show(area.matches(\":focus-visible\")));",
                u"      area.addEventListener(\"mouseout\", hide);",
                u"      area.addEventListener(\"blur\", hide);",
                u"    };",
        });
    if (tips)
        block.lines({
                u"    // The mouse shows an area's title as the browser's tool tip; the keyboard",
                u"    // focus shows it in a box below the area.",
                u"    const tip = document.createElement(\"div\");",
                u"    tip.style.cssText = \"position:absolute;display:none;z-index:1000;"
                u"padding:2px 4px;background:lightyellow;color:black;border:1px solid black;"
                u"font:12px sans-serif;white-space:pre-line;width:max-content;max-width:30em\";",
                u"    const showTip = (area) => {",
                u"      const n = numbers(area);",
                u"      const xs = isCircle(area) ? [n[0] - n[2]] : n.filter((v, k) => k % 2 === "
                u"0);",
                u"      const ys = isCircle(area) ? [n[1] + n[2]] : n.filter((v, k) => k % 2 === "
                u"1);",
                u"      const box = picture.getBoundingClientRect();",
                u"      tip.textContent = area.title;",
                u"      tip.style.left = window.scrollX + box.left + picture.clientLeft"
                u" + Math.min(...xs) + \"px\";",
                u"      tip.style.top = window.scrollY + box.top + picture.clientTop"
                u" + Math.max(...ys) + 4 + \"px\";",
                u"      tip.style.display = \"block\";",
                u"      if (!tip.isConnected) document.body.append(tip);",
                u"      // Kept inside the window's width where the area is near its edge.",
                u"      const room = window.scrollX + document.documentElement.clientWidth - "
                u"tip.offsetWidth;",
                u"      tip.style.left = Math.max(window.scrollX, "
                u"Math.min(parseFloat(tip.style.left), room)) + \"px\";",
                u"    };",
                u"    const hideTip = () => { tip.style.display = \"none\"; };",
        });
    mode.appendModernEffect(block);
    if (map.scaleMap)
        block.lines({
                u"    // Scale with the picture: the coordinates are the picture's own pixels;",
                u"    // while CSS or the window shows it at another size the areas follow.",
                u"    const drawn = areas.map(numbers);",
                u"    const scale = () => {",
                u"      if (!picture.naturalWidth || !picture.naturalHeight) return;",
                u"      const sx = picture.width / picture.naturalWidth;",
                u"      const sy = picture.height / picture.naturalHeight;",
                u"      areas.forEach((area, k) => {",
                u"        const circle = isCircle(area);",
                u"        area.coords = drawn[k].map((v, i) =>",
                u"            Math.round(v * (circle && i === 2 ? Math.min(sx, sy) : i % 2 ? sy : "
                u"sx)))",
                u"            .join(\",\");",
                u"      });",
                u"    };",
                u"    picture.addEventListener(\"load\", scale);",
                u"    if (window.ResizeObserver) new ResizeObserver(scale).observe(picture);",
                u"    else window.addEventListener(\"resize\", scale);",
                u"    scale();",
        });
    block.lines({
            u"  };",
            u"  if (document.readyState === \"loading\") "
            u"document.addEventListener(\"DOMContentLoaded\", start);",
            u"  else start();",
            u"})();",
            u"</script>",
    });
}

} // namespace

QString modernAreaTags(const Map &map)
{
    Block block(capacityFor(map, 0, 200));
    appendAreaTags(block, OutputModes::of(map.mode), map);
    return block.take();
}

QString InsertModernMap(const Map &map)
{
    const OutputMode &mode = OutputModes::of(map.mode);
    Block block(capacityFor(map, 5000, 300));
    appendOpening(block, map);
    if (hasScript(mode, map)) {
        block.line(u"");
        appendScript(block, mode, map);
        block.lines({u"", u"<!-- Begin Image Map -->"});
    }
    appendImageAndMap(block, mode, map);
    mode.appendModernEnding(block, map);
    return block.take();
}

} // namespace MapGenerator
