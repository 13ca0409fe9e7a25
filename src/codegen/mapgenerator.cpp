#include "codegen/mapgenerator.h"

#include "codegen/blockwriter.h"
#include "codegen/quoting.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"

namespace MapGenerator {

namespace {

void appendImageAndMapLines(Block &block, const MapDescription &map)
{
    block.line(imageLine(map));
    block << u"<MAP NAME=\"" << Quoting::attribute(map.name) << u"\">" << CrLf;
}

// One area line per area, its coordinates as its row in the area list shows them;
// mouseAttrs(block, area, position) writes the generator's own attributes between the
// target and the closing ">".
template<typename MouseAttrs>
void appendAreaLines(Block &block, const MapDescription &map, MouseAttrs mouseAttrs)
{
    qsizetype position = 0;
    for (const MapArea &area : map.areas) {
        ++position;
        block << u"<AREA SHAPE=" << areaShape(area.shape()) << u" COORDS=\""
              << Quoting::attribute(AreaTexts::areaCoords(area)) << u"\" HREF=\""
              << Quoting::attribute(area.link) << u"\"";
        if (!area.target.isEmpty())
            block << u" TARGET=\"" << Quoting::attribute(area.target) << u"\"";
        mouseAttrs(block, area, position);
        block << u">" << CrLf;
    }
}

void appendMapClose(Block &block)
{
    block.line(u"</MAP>");
}

} // namespace

QString imageLine(const MapDescription &map)
{
    const QString &width = shownWidth(map);
    const QString &height = shownHeight(map);
    const QString &source = pictureSource(map);
    Block block(128 + source.size() + map.name.size() + width.size() + height.size()
                + map.altText.size() + map.border.size() + map.hSpace.size() + map.vSpace.size()
                + map.align.size());
    block << u"<IMG SRC=\"" << Quoting::attribute(source) << u"\" USEMAP=\"#"
          << Quoting::attribute(map.name) << u"\" WIDTH=" << Quoting::bareAttribute(width)
          << u" HEIGHT=" << Quoting::bareAttribute(height);
    if (!map.altText.isEmpty())
        block << u" ALT=\"" << Quoting::attribute(map.altText) << u"\"";
    if (map.border.isEmpty())
        block << u" BORDER=0";
    else
        block << u" BORDER=" << Quoting::bareAttribute(map.border);
    if (!map.hSpace.isEmpty())
        block << u" HSPACE=" << Quoting::bareAttribute(map.hSpace);
    if (!map.vSpace.isEmpty())
        block << u" VSPACE=" << Quoting::bareAttribute(map.vSpace);
    if (!map.align.isEmpty())
        block << u" ALIGN=" << Quoting::bareAttribute(map.align);
    block << u">";
    return block.take();
}

QStringView areaShape(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return u"RECT";
    case Shape::Circle:
        return u"CIRCLE";
    case Shape::Polygon:
        break;
    }
    return u"POLYGON";
}

QString imageSource(const QString &path, bool fileNameOnly)
{
    return fileNameOnly ? ImagePaths::ImageFileName(path) : ImagePaths::ImageFileURL(path);
}

QString generate(const MapDescription &map)
{
    if (map.modernHtml)
        return InsertModernMap(map);
    switch (map.mode) {
    case JSMode::SwitchImages:
        return InsertSwitchingImagesMap(map);
    case JSMode::TextArea:
        return InsertTextAreaMap(map);
    case JSMode::ToolTips:
        return InsertToolTipMap(map);
    case JSMode::Disabled:
    case JSMode::StatusBar:
        break;
    }
    return InsertStandardMap(map);
}

QString InsertStandardMap(const MapDescription &map)
{
    Block block(capacityFor(map, 400, 200));
    appendOpening(block, map);
    appendImageAndMapLines(block, map);
    appendAreaLines(block, map, [](Block &b, const MapArea &area, qsizetype) {
        if (area.message.isEmpty())
            return;
        b << u" onMouseOver=\"window.status='" << Quoting::handlerString(area.message)
          << u"';return true\" onMouseOut=\"window.status='';return true\" ALT=\""
          << Quoting::attribute(area.message) << u"\"";
    });
    appendMapClose(block);
    block << u"<!-- End Image Map-->";
    return block.take();
}

QString InsertSwitchingImagesMap(const MapDescription &map)
{
    const QString defaultSource = imageSource(map.defaultContent, map.fileNameOnly);
    Block block(capacityFor(map, 1200, 300) + map.defaultContent.size() * 2);
    appendOpening(block, map);
    block.lines({
            u"",
            u"<script language=\"JavaScript\">",
            u"<!-- Hide from old browsers",
            u"// Functions onMouseOver - Switching Images",
            u"",
            u"origimage = new Image();",
    });
    block << u"origimage.src = \"" << Quoting::scriptString(defaultSource) << u"\";" << CrLf;
    qsizetype position = 0;
    for (const MapArea &area : map.areas) {
        ++position;
        block << u"image" << position << u"on = new Image();" << CrLf;
        block << u"image" << position << u"on.src = \""
              << Quoting::scriptString(imageSource(area.message, map.fileNameOnly)) << u"\";"
              << CrLf;
    }
    block.lines({
            u"",
            u" function imageon(name)    {",
            u"        document.altimg.src = eval(name + \"on.src\");",
            u" }",
            u"",
            u" function imageoff(name)   {",
            u"        document.altimg.src = eval(name + \".src\");",
            u" }",
            u"",
            u" function on(name)    {",
            u"        imageon(name);",
            u" }",
            u"",
            u" function off(name)   {",
            u"        imageoff(name);",
            u" }",
            u"",
            u"// End Functions onMouseOver - Switching Images",
            u"// -->",
            u"</script>",
            u"",
            u"<!-- Begin Image Map -->",
    });
    appendImageAndMapLines(block, map);
    appendAreaLines(block, map, [](Block &b, const MapArea &, qsizetype index) {
        b << u" onMouseOver=\"on('image" << index << u"');\"  onmouseout=\"off('origimage')\"";
    });
    appendMapClose(block);
    block.lines({
            u"<!-- End Image Map-->",
            u"",
            u"<P>",
            u"<!-- Default Image -->",
    });
    block << u"<IMG SRC=\"" << Quoting::attribute(defaultSource) << u"\" name=\"altimg\">" << CrLf;
    block.line(u"<!-- End Default Image -->");
    return block.take();
}

QString InsertTextAreaMap(const MapDescription &map)
{
    Block block(capacityFor(map, 1400, 250));
    appendOpening(block, map);
    block.lines({
            u"",
            u"<script language=\"JavaScript\">",
            u"<!-- Hide from old browsers",
            u"// Functions onMouseOver - TextArea Messages",
            u"",
            u" function MakeArray(n) {",
            u"",
            u"   this.length = n;",
            u"   for (var i = 1; i <= n; i++) {",
            u"       this[i] = 0",
            u"   }",
            u"       return this;",
            u" }",
            u"",
            u"  var TAreaTips = new MakeArray(1);",
    });
    block << u"  TAreaTips[1] = \"" << Quoting::scriptString(map.defaultContent) << u"\";" << CrLf;
    // TAreaTips[1] is the default; row k's message is TAreaTips[k + 1].
    qsizetype messageIndex = 1;
    for (const MapArea &area : map.areas)
        block << u"  TAreaTips[" << ++messageIndex << u"] = \""
              << Quoting::scriptString(area.message) << u"\";" << CrLf;
    block.lines({
            u"",
            u" function writeTip(imgIndex ){",
            u"      document.TAreaTipsForm.Tips.value=(TAreaTips[imgIndex]);",
            u"  }",
            u"",
            u"// End Functions onMouseOver - TextArea Messages",
            u"// -->",
            u"</script>",
            u"",
            u"<!-- Begin Image Map -->",
    });
    appendImageAndMapLines(block, map);
    appendAreaLines(block, map, [](Block &b, const MapArea &, qsizetype position) {
        b << u" onMouseOver=\"writeTip(" << position + 1
          << u");return true\"  onmouseout=\"writeTip(1)\"";
    });
    appendMapClose(block);
    block.lines({
            u"<!-- End Image Map-->",
            u"",
            u"<P>",
            u"<!-- Textarea: -->",
    });
    block << u"<FORM NAME=\"TAreaTipsForm\"><TEXTAREA NAME=\"Tips\" ROWS=5 COLS=55 value=\"\" "
             u"wrap=virtual scroll=0 scrollbars=0>"
          << Quoting::textAreaText(map.defaultContent) << u"</TEXTAREA>" << CrLf;
    block.line(u"</FORM>");
    block << u"<!-- End Textarea -->";
    return block.take();
}

QString InsertToolTipMap(const MapDescription &map)
{
    Block block(capacityFor(map, 2000, 200));
    appendOpening(block, map);
    block.lines({
            u"",
            u"<script language=\"JavaScript\">",
            u"<!-- Hide from old browsers",
            u"// Functions onMouseOver - Tool Tip Messages",
            u"",
            u"if (!document.layers&&!document.all) event=\"test\"",
            u"",
            u" function showtip(current,e,text) {",
            u"",
            u"      if (document.all) {",
            u"           thetitle=text.split('<br>')",
            u"         if (thetitle.length>1) {",
            u"             thetitles=''",
            u"        for (i=0;i<thetitle.length;i++)",
            u"             thetitles+=thetitle[i]",
            u"             current.title=thetitles",
            u"      }",
            u"       else",
            u"             current.title=text",
            u"    }",
            u"  else if (document.layers) {",
            u"           document.tooltip.document.write('<layer bgColor=lightyellow "
            u"style=\"border:1px solid black; font-size:12px;\">'+text+'</layer>')",
            u"           document.tooltip.document.close()",
            u"           document.tooltip.left=e.pageX+5",
            u"           document.tooltip.top=e.pageY+5",
            u"           document.tooltip.visibility = \"show\"",
            u"      }",
            u"    }",
            u"",
            u" function hidetip() {",
            u"",
            u"      if (document.layers)",
            u"          document.tooltip.visibility = \"hidden\"",
            u"     }",
            u"",
            u"// End Functions onMouseOver - Tool Tip Messages",
            u"// -->",
            u"</script>",
            u"",
            u"<!-- Begin Image Map -->",
            u"<DIV ID=\"tooltip\" style=\"position:absolute; visibility:hidden\"></DIV>",
    });
    appendImageAndMapLines(block, map);
    appendAreaLines(block, map, [](Block &b, const MapArea &area, qsizetype) {
        b << u" onMouseOver=\"showtip(this,event,'" << Quoting::handlerString(area.message)
          << u"')\" onmouseout=\"hidetip()\"";
    });
    appendMapClose(block);
    block.lines({u"<!-- End Image Map-->", u""});
    return block.take();
}

} // namespace MapGenerator
