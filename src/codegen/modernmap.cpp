#include "codegen/blockwriter.h"
#include "codegen/mapgenerator.h"
#include "codegen/quoting.h"
#include "model/areatexts.h"

#include <QRegularExpression>

// The modern block. Its layout follows the specified blocks line for line where it can
// (the same comments open and close each part, so a reader finds them the same way);
// what changes is the markup: lower case, quoted values, CSS for the picture's spacing
// and alignment, an alt on every area, and the mouse-over effects in one script that
// attaches its handlers from outside the markup. That script holds nothing the user typed
// but the map's name, and needs no global name of its own.

namespace MapGenerator {

namespace {

// The script comment that names a mode, as in the specified blocks.
QStringView modeLine(JSMode mode)
{
    switch (mode) {
    case JSMode::StatusBar:
        return u"// Functions onMouseOver - Status Bar Messages";
    case JSMode::SwitchImages:
        return u"// Functions onMouseOver - Switching Images";
    case JSMode::TextArea:
        return u"// Functions onMouseOver - TextArea Messages";
    case JSMode::ToolTips:
        return u"// Functions onMouseOver - Tool Tip Messages";
    case JSMode::Disabled:
        break;
    }
    return {};
}

bool hasScript(const MapDescription &map)
{
    return map.mode != JSMode::Disabled || map.scaleMap;
}

bool showsTitles(JSMode mode)
{
    return mode == JSMode::StatusBar || mode == JSMode::ToolTips;
}

// A typed size as a CSS length: a whole number counts in pixels, anything else is
// written as typed.
QString cssLength(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number.match(typed).hasMatch() ? typed + QStringLiteral("px") : typed;
}

// The old ALIGN values as CSS: LEFT and RIGHT float the picture, the others align it
// in its line.
QString cssAlign(const QString &align)
{
    const QString value = align.toLower();
    if (value == u"left" || value == u"right")
        return QStringLiteral("float:") + value;
    if (value == u"absmiddle")
        return QStringLiteral("vertical-align:middle");
    if (value == u"absbottom")
        return QStringLiteral("vertical-align:bottom");
    if (value == u"texttop")
        return QStringLiteral("vertical-align:text-top");
    return QStringLiteral("vertical-align:") + value;
}

// The picture's border, spacing and alignment, and the scaling, as one style value.
QString pictureStyle(const MapDescription &map)
{
    QStringList rules;
    if (!map.border.isEmpty())
        rules << QStringLiteral("border:") + cssLength(map.border) + QStringLiteral(" solid");
    if (!map.hSpace.isEmpty()) {
        const QString space = cssLength(map.hSpace);
        rules << QStringLiteral("margin-left:") + space << QStringLiteral("margin-right:") + space;
    }
    if (!map.vSpace.isEmpty()) {
        const QString space = cssLength(map.vSpace);
        rules << QStringLiteral("margin-top:") + space << QStringLiteral("margin-bottom:") + space;
    }
    if (!map.align.isEmpty())
        rules << cssAlign(map.align);
    if (map.scaleMap)
        rules << QStringLiteral("max-width:100%") << QStringLiteral("height:auto");
    return rules.join(u';');
}

const QRegularExpression &lineBreakTag()
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return br;
}

// A tool-tip message as the title shows it: every <br> a line break.
QString titleText(const MapArea &area, JSMode mode)
{
    if (mode != JSMode::ToolTips)
        return area.message;
    return QString(area.message).replace(lineBreakTag(), QStringLiteral("\n"));
}

// The area's alternative text: its message, else its link. A switching image's message
// is a picture's path, so those areas take their link.
QString altText(const MapArea &area, JSMode mode)
{
    if (mode == JSMode::Disabled || mode == JSMode::SwitchImages || area.message.isEmpty())
        return area.link;
    if (mode == JSMode::ToolTips)
        return QString(area.message).replace(lineBreakTag(), QStringLiteral(" "));
    return area.message;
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

// An attribute value with its line breaks as references, so the block keeps its lines.
QString attributeLines(const QString &text)
{
    return Quoting::attribute(text).replace(u'\n', QStringLiteral("&#10;"));
}

void appendImageAndMap(Block &block, const MapDescription &map)
{
    block << u"<img src=\"" << Quoting::attribute(pictureSource(map)) << u"\" usemap=\"#"
          << Quoting::attribute(map.name) << u"\" width=\"" << Quoting::attribute(shownWidth(map))
          << u"\" height=\"" << Quoting::attribute(shownHeight(map)) << u"\" alt=\""
          << Quoting::attribute(map.altText) << u"\"";
    const QString style = pictureStyle(map);
    if (!style.isEmpty())
        block << u" style=\"" << Quoting::attribute(style) << u"\"";
    block << u">" << CrLf;
    block << u"<map name=\"" << Quoting::attribute(map.name) << u"\">" << CrLf;
    for (const MapArea &area : map.areas) {
        block << u"<area shape=\"" << modernShape(area.shape()) << u"\" coords=\""
              << Quoting::attribute(AreaTexts::areaCoords(area).replace(QStringLiteral(", "),
                                                                        QStringLiteral(",")))
              << u"\" href=\"" << Quoting::attribute(area.link) << u"\"";
        if (!area.target.isEmpty())
            block << u" target=\"" << Quoting::attribute(area.target) << u"\"";
        block << u" alt=\"" << attributeLines(altText(area, map.mode)) << u"\"";
        if (showsTitles(map.mode) && !area.message.isEmpty())
            block << u" title=\"" << attributeLines(titleText(area, map.mode)) << u"\"";
        if (map.mode == JSMode::SwitchImages)
            block << u" data-image=\""
                  << Quoting::attribute(imageSource(area.message, map.fileNameOnly)) << u"\"";
        if (map.mode == JSMode::TextArea)
            block << u" data-message=\"" << attributeLines(area.message) << u"\"";
        block << u">" << CrLf;
    }
    block.line(u"</map>");
}

void appendScript(Block &block, const MapDescription &map)
{
    block.line(u"<script>");
    const QStringView mode = modeLine(map.mode);
    block.line(mode.isEmpty() ? u"// Scale the Image Map with the picture" : mode);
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
    const bool tips = showsTitles(map.mode);
    if (tips || map.scaleMap)
        block.lines({
                u"    const numbers = (area) => area.coords.split(/[\\s,]+/)",
                u"        .filter((number) => number !== \"\").map(Number);",
                u"    const isCircle = (area) => /^circ/i.test(area.shape);",
        });
    if (map.mode != JSMode::Disabled)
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
    switch (map.mode) {
    case JSMode::StatusBar:
        block.lines({
                u"    for (const area of areas) {",
                u"      if (!area.title) continue;",
                u"      hover(area, (byKeyboard) => {",
                u"        window.status = area.title;",
                u"        if (byKeyboard) showTip(area);",
                u"      }, () => {",
                u"        window.status = \"\";",
                u"        hideTip();",
                u"      });",
                u"    }",
        });
        break;
    case JSMode::ToolTips:
        block.lines({
                u"    for (const area of areas) {",
                u"      if (area.title) hover(area, (byKeyboard) => { if (byKeyboard) "
                u"showTip(area); }, hideTip);",
                u"    }",
        });
        break;
    case JSMode::SwitchImages:
        block.lines({
                u"    const shown = Array.from(document.images)",
                u"        .find((image) => image.dataset.map === mapName);",
                u"    if (shown) {",
                u"      const original = shown.getAttribute(\"src\");",
                u"      for (const area of areas) {",
                u"        // Each picture is loaded now, so that it shows at once; an area",
                u"        // without a picture leaves the default shown.",
                u"        const image = area.dataset.image",
                u"            ? Object.assign(new Image(), { src: area.dataset.image }) : null;",
                u"        hover(area, () => { shown.src = image ? image.src : original; },",
                u"            () => { shown.src = original; });",
                u"      }",
                u"    }",
        });
        break;
    case JSMode::TextArea:
        block.lines({
                u"    const box = Array.from(document.getElementsByTagName(\"textarea\"))",
                u"        .find((element) => element.dataset.map === mapName);",
                u"    if (box) {",
                u"      const original = box.defaultValue;",
                u"      for (const area of areas) {",
                u"        hover(area, () => { box.value = area.dataset.message ?? \"\"; },",
                u"            () => { box.value = original; });",
                u"      }",
                u"    }",
        });
        break;
    case JSMode::Disabled:
        break;
    }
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

QString InsertModernMap(const MapDescription &map)
{
    Block block(capacityFor(map, 5000, 300));
    appendOpening(block, map);
    if (hasScript(map)) {
        block.line(u"");
        appendScript(block, map);
        block.lines({u"", u"<!-- Begin Image Map -->"});
    }
    appendImageAndMap(block, map);
    switch (map.mode) {
    case JSMode::SwitchImages: {
        block.lines({u"<!-- End Image Map-->", u"", u"<p>", u"<!-- Default Image -->"});
        block << u"<img src=\""
              << Quoting::attribute(imageSource(map.defaultContent, map.fileNameOnly))
              << u"\" alt=\"\" data-map=\"" << Quoting::attribute(map.name) << u"\">" << CrLf;
        block.line(u"<!-- End Default Image -->");
        break;
    }
    case JSMode::TextArea:
        block.lines({u"<!-- End Image Map-->", u"", u"<p>", u"<!-- Textarea: -->"});
        block << u"<textarea name=\"Tips\" rows=\"5\" cols=\"55\" data-map=\""
              << Quoting::attribute(map.name) << u"\">" << Quoting::textAreaText(map.defaultContent)
              << u"</textarea>" << CrLf;
        block << u"<!-- End Textarea -->";
        break;
    case JSMode::ToolTips:
        block.lines({u"<!-- End Image Map-->", u""});
        break;
    case JSMode::Disabled:
    case JSMode::StatusBar:
        block << u"<!-- End Image Map-->";
        break;
    }
    return block.take();
}

} // namespace MapGenerator
