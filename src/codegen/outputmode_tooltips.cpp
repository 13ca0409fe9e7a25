/*
 * Writes the image map block whose areas show their message as a tool tip, and reads messages back
 * from such blocks. The classic block gives the areas handlers that call showtip and hidetip,
 * which its own script defines. The modern one puts the message into title and alt, and its script
 * adds a tip for the keyboard. Title and alt write a <br> differently, and modernMessage compares
 * the two to restore the message. A change to one side's writing therefore needs the same change
 * in its reading.
 */
#include "codegen/outputmode_tooltips.h"

#include "codegen/handlerforms.h"
#include "codegen/quoting.h"

#include <QRegularExpression>

#include <algorithm>

using MapGenerator::Block;

namespace {

const QRegularExpression &lineBreakTag()
{
    // Matches "<br>", "<BR/>" and "<br />", but not a tag with attributes, which stays in the text
    // as it is.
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
    // Repeats the box name of the field row above, so the two have to be renamed together.
    fields.messageBox = QStringLiteral("txtToolTipMessage");
    fields.newLinkTitle = QStringLiteral("Image Map Link");
    return fields;
}

QString ToolTipsMode::listHeader() const
{
    return QStringLiteral(" Tool Tip Messages:");
}

QString ToolTipsMode::classicBlock(const Map &map) const
{
    Block block(MapGenerator::capacityFor(map, 2000, 200));
    MapGenerator::appendOpening(block, map);
    appendClassicScriptOpening(block);
    // With document.all the message becomes the area's title; with document.layers it is written
    // into the tooltip layer, 5 pixels right of and below the pointer. The first line gives event
    // a value where neither exists, since the handlers pass it to showtip.
    block.lines({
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
    });
    appendClassicScriptClosing(block);
    // The script reaches this element as document.tooltip, so its ID must stay the same as the
    // name used there.
    block.lines({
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
    // The message stands in a script string inside a double-quoted attribute, so it is escaped for
    // both: It's "new" becomes It\'s &quot;new&quot;.
    block << u" onMouseOver=\"showtip(this,event,'" << Quoting::handlerString(area.message)
          << u"')\" onmouseout=\"hidetip()\"";
}

QString ToolTipsMode::modernAlt(const MapArea &area) const
{
    // Without a message the alt text falls back to the link, so an alt text need not hold a
    // message.
    if (area.message.isEmpty())
        return area.link;
    return QString(area.message).replace(lineBreakTag(), QStringLiteral(" "));
}

void ToolTipsMode::appendModernAreaAttributes(Block &block, const MapArea &area,
                                              const Map &) const
{
    // An area without a message gets no title, and the script's test of area.title then passes
    // over it.
    if (!area.message.isEmpty())
        block << u" title=\""
              << attributeLines(QString(area.message).replace(lineBreakTag(), QStringLiteral("\n")))
              << u"\"";
}

void ToolTipsMode::appendModernEffect(Block &block) const
{
    // The browser shows a title by itself under the mouse, so showTip runs only when the area is
    // reached by keyboard.
    block.lines({
            u"    for (const area of areas) {",
            u"      if (area.title) hover(area, (byKeyboard) => { if (byKeyboard) "
            u"showTip(area); }, hideTip);",
            u"    }",
    });
}

void ToolTipsMode::appendModernEnding(Block &block, const Map &) const
{
    block.lines({u"<!-- End Image Map-->", u""});
}

// A tool tip from its title, where every <br> became a line break, written "&#10;",
// and its alt text, where it became a space: a "&#10;" the alt text holds as well was
// a line break of the message. Without such an alt text every one was a <br>.
QString ToolTipsMode::modernMessage(const QString &title, const QString &alt) const
{
    const QString lineBreak = QStringLiteral("&#10;");
    QString message;
    // Walks title and alt in step: title "a&#10;b&#10;c" with alt "a b&#10;c" gives "a<br>b", a
    // line break, then "c".
    qsizetype inAlt = 0;
    for (qsizetype at = 0; at < title.size();) {
        const bool titleBreak = QStringView(title).sliced(at).startsWith(lineBreak);
        const QStringView altRest = QStringView(alt).sliced(std::min(inAlt, alt.size()));
        if (titleBreak && altRest.startsWith(u' ')) {
            message += QStringLiteral("<br>");
            at += lineBreak.size();
            inAlt += 1;
        } else if (titleBreak && altRest.startsWith(lineBreak)) {
            message += u'\n';
            at += lineBreak.size();
            inAlt += lineBreak.size();
        } else if (!altRest.isEmpty() && altRest.front() == title[at]) {
            message += title[at++];
            ++inAlt;
        } else {
            // The alt text differs, as when it was edited, so what was built so far is dropped and
            // the title alone decides.
            return QString(title).replace(lineBreak, QStringLiteral("<br>"));
        }
    }
    // Alt text left over after the title ends also means that the two don't belong together: title
    // "a", alt "a b".
    if (inAlt != alt.size())
        return QString(title).replace(lineBreak, QStringLiteral("<br>"));
    return message;
}

void ToolTipsMode::readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag, int,
                                   ClassicAreaTexts &area) const
{
    // Without a showtip handler the message stays as the caller passed it.
    if (const auto match = classicHandler(block, tag, u"onmouseover", HandlerForms::showTip())) {
        area.message = block.handlerString(match->captured(1));
        area.kept.append(tag.attribute(u"onmouseover"));
    }
    // Tested apart from onmouseover, so either handler is kept without the other.
    if (classicHandler(block, tag, u"onmouseout", HandlerForms::hideTip()))
        area.kept.append(tag.attribute(u"onmouseout"));
}
