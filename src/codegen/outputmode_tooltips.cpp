#include "codegen/outputmode_tooltips.h"

#include "codegen/quoting.h"
#include "model/areatexts.h"

#include <QRegularExpression>

using MapGenerator::Block;

namespace {

const QRegularExpression &lineBreakTag()
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return br;
}

} // namespace

ModeOption ToolTipsMode::option() const
{
    return {QStringLiteral("On Mouse Over - Tool Tip Messages"),
            QStringLiteral("Use this option to display your messages in the form of Tool Tips "
                           "for both, Netscape and MSIE."),
            QStringLiteral("Label1")};
}

LinkFields ToolTipsMode::linkFields() const
{
    LinkFields fields;
    fields.caption = QStringLiteral("Image Map - Tool Tip Messages");
    fields.newLinkPrompt = QStringLiteral("Link a drawn area and enter tool tip message!");
    fields.replacePrompt = QStringLiteral("Replace an existing link or your tool tip messages!");
    fields.frameName = QStringLiteral("frmToolTip");
    fields.frameTitle = QStringLiteral("On Mouse Over - Tool Tip Message");
    fields.fields = {{QStringLiteral("Label3"), QStringLiteral("Tool Tip Message :"),
                      QStringLiteral("txtToolTipMessage"), QString(),
                      QStringLiteral("Please, enter the Tool Tip Message !")}};
    fields.messageBox = QStringLiteral("txtToolTipMessage");
    fields.newLinkTitle = QStringLiteral("Image Map Link");
    return fields;
}

QString ToolTipsMode::listHeader() const
{
    return AreaTexts::modeHeader(JSMode::ToolTips);
}

QString ToolTipsMode::classicBlock(const MapDescription &map) const
{
    Block block(MapGenerator::capacityFor(map, 2000, 200));
    MapGenerator::appendOpening(block, map);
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
    appendAreaLines(block, map);
    appendMapClose(block);
    block.lines({u"<!-- End Image Map-->", u""});
    return block.take();
}

void ToolTipsMode::appendClassicHandlers(Block &block, const MapArea &area, qsizetype) const
{
    block << u" onMouseOver=\"showtip(this,event,'" << Quoting::handlerString(area.message)
          << u"')\" onmouseout=\"hidetip()\"";
}

QString ToolTipsMode::modernAlt(const MapArea &area) const
{
    if (area.message.isEmpty())
        return area.link;
    return QString(area.message).replace(lineBreakTag(), QStringLiteral(" "));
}

void ToolTipsMode::appendModernAreaAttributes(Block &block, const MapArea &area,
                                              const MapDescription &) const
{
    if (!area.message.isEmpty())
        block << u" title=\""
              << attributeLines(QString(area.message).replace(lineBreakTag(), QStringLiteral("\n")))
              << u"\"";
}

void ToolTipsMode::appendModernEffect(Block &block) const
{
    block.lines({
            u"    for (const area of areas) {",
            u"      if (area.title) hover(area, (byKeyboard) => { if (byKeyboard) "
            u"showTip(area); }, hideTip);",
            u"    }",
    });
}

void ToolTipsMode::appendModernEnding(Block &block, const MapDescription &) const
{
    block.lines({u"<!-- End Image Map-->", u""});
}
