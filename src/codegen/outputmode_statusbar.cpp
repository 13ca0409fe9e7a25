/*
 * Puts an area's message into the block in two forms and reads the classic one back. In a classic
 * block the message sits in the area's own window.status handlers and, where the area has no alt
 * text, in ALT; in a modern block it is the area's title, which the script lines copy to the
 * status bar. There is no classic script to hold the messages, so readClassicArea has only the tag
 * to work from. The handler text written here and HandlerForms::status() must therefore change
 * together.
 */
#include "codegen/outputmode_statusbar.h"

#include "codegen/handlerforms.h"
#include "codegen/quoting.h"

using MapGenerator::Block;

ModeOption StatusBarMode::option() const
{
    return {QStringLiteral("On Mouse Over - Status Bar Messages, and Tool Tips"),
            QStringLiteral("Use this option to display your custom messages in the Netscape's "
                           "Status Bar. For MSIE, same message will be shown as a Tool Tip."),
            QStringLiteral("Label2")};
}

LinkFields StatusBarMode::linkFields() const
{
    LinkFields fields;
    fields.caption = QStringLiteral("Image Map - Status Bar Message");
    fields.newLinkPrompt = QStringLiteral("Link a drawn area and enter your message!");
    fields.replacePrompt = QStringLiteral("Replace an existing link or your status bar message!");
    fields.frameName = QStringLiteral("frmStatusBarMessage");
    fields.frameTitle = QStringLiteral("On Mouse Over - Status Bar Message");
    // The two empty strings mean no browse button and no message for an empty box: an area without
    // a message just gets no handlers.
    fields.fields = {{QStringLiteral("Label8"),
                      QStringLiteral("Status Bar Message (N.N), Tool Tip Message (MSIE):"),
                      QStringLiteral("txtStatusBarMessage"), QString(), QString()}};
    fields.messageBox = QStringLiteral("txtStatusBarMessage");
    return fields;
}

QString StatusBarMode::listHeader() const
{
    return QStringLiteral(" Status Bar Messages (Netscape), and Tool Tips (MSIE):");
}

QString StatusBarMode::classicBlock(const Map &map) const
{
    return standardBlock(map);
}

QString StatusBarMode::standardBlock(const Map &map)
{
    // appendAreaLines reaches the handlers through a virtual call, so this static method needs a
    // StatusBarMode object, also when the disabled mode calls it.
    static const StatusBarMode writer;
    Block block(MapGenerator::capacityFor(map, 400, 200));
    MapGenerator::appendOpening(block, map);
    appendImageAndMapLines(block, map);
    writer.appendAreaLines(block, map);
    appendMapClose(block);
    block << u"<!-- End Image Map-->";
    return block.take();
}

void StatusBarMode::appendClassicHandlers(Block &block, const MapArea &area, qsizetype) const
{
    // ALT is left out here as well, so that appendClassicTexts can still add the area's own alt
    // text.
    if (area.message.isEmpty())
        return;
    // Returning true keeps older browsers from putting the link's address over the message. With
    // message "Home" and no alt text, both the status text and ALT are "Home"; with alt text
    // "Start", ALT is "Start" and the status text stays "Home".
    block << u" onMouseOver=\"window.status='" << Quoting::handlerString(area.message)
          << u"';return true\" onMouseOut=\"window.status='';return true\" ALT=\""
          << (area.alt.isEmpty() ? Quoting::attribute(classicAlt(area)) : attributeLines(area.alt))
          << u"\"";
}

void StatusBarMode::appendModernAreaAttributes(Block &block, const MapArea &area,
                                               const Map &) const
{
    if (!area.message.isEmpty())
        block << u" title=\"" << attributeLines(area.message) << u"\"";
}

void StatusBarMode::appendModernEffect(Block &block) const
{
    // Areas without a title are skipped. Browsers show a title as a tool tip for the mouse but not
    // on keyboard focus, so showTip is called only for the keyboard.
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
}

void StatusBarMode::readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag,
                                    int, ClassicAreaTexts &area) const
{
    if (const auto match = classicHandler(block, tag, u"onmouseover", HandlerForms::status())) {
        const QString written = match->captured(1);
        // Kelvra writes the message into ALT too, where a reference the user typed for an
        // apostrophe stays as typed: ALT gives it back when it fits.
        const HtmlTokenizer::Attribute *alt = tag.attribute(u"alt");
        const QString altText = alt ? block.value(*alt) : QString();
        // ALT is taken only if quoting it again gives exactly the handler's text. An area with its
        // own ALT "Start" and the message "Home" fails that test, and the message is decoded from
        // the handler instead.
        area.message
                = block.kelvra && block.escaped && alt && Quoting::handlerString(altText) == written
                ? altText
                : block.handlerString(written);
        area.kept.append(tag.attribute(u"onmouseover"));
    }
    // Checked apart from onmouseover, so either handler can be taken without the other.
    if (classicHandler(block, tag, u"onmouseout", HandlerForms::status()))
        area.kept.append(tag.attribute(u"onmouseout"));
}
