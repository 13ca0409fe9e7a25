/*
 * Builds and reads blocks in which the areas change the text of a text area below the map. The
 * classic block stores the default and the messages in the script array TAreaTips, and the
 * handlers pass an index to writeTip. The modern block keeps each message in data-message and
 * finds its text area through data-map. The default holds index 1, so an area's index is its
 * position plus one; the script entries, the handlers and readClassicArea all depend on that
 * shift.
 */
#include "codegen/outputmode_textarea.h"

#include "codegen/handlerforms.h"
#include "codegen/quoting.h"

using MapGenerator::Block;
using MapGenerator::CrLf;

ModeOption TextAreaMode::option() const
{
    return {QStringLiteral("On Mouse Over - Text Area Messages"),
            QStringLiteral("This option uses textarea to show your messages when you move mouse "
                           "over different areas of your Image Map. "),
            QStringLiteral("Label5")};
}

LinkFields TextAreaMode::linkFields() const
{
    LinkFields fields;
    fields.caption = QStringLiteral("Image Map - Text Area Messages");
    fields.newLinkPrompt = QStringLiteral("Link a drawn area and set text area messages!");
    fields.replacePrompt = QStringLiteral("Replace an existing link or your text area messages!");
    fields.frameName = QStringLiteral("frmTextArea");
    fields.frameTitle = QStringLiteral("On Mouse Over - Text Area Message");
    // Both boxes must be filled, the default message first; neither has a browse button, since
    // they hold text.
    fields.fields = {
            {QStringLiteral("Label5"), QStringLiteral("Default Message to be shown On Mouse Out :"),
             QStringLiteral("txtDefaultTAreaMessage"), QString(),
             QStringLiteral("Please, enter the Default Message !")},
            {QStringLiteral("Label4"), QStringLiteral("Message to switch to On Mouse Over :"),
             QStringLiteral("txtSwitchingTAreaMessage"), QString(),
             QStringLiteral("Please, enter the Message to switch to !")}};
    fields.messageBox = QStringLiteral("txtSwitchingTAreaMessage");
    fields.defaultBox = QStringLiteral("txtDefaultTAreaMessage");
    return fields;
}

QString TextAreaMode::listHeader() const
{
    return QStringLiteral(" Switching Text Area Messages:");
}

std::optional<QString> TextAreaMode::defaultHeader(const QString &defaultContent) const
{
    return QStringLiteral(" Text Area Messages (Default Message:") + defaultContent + QStringLiteral("):");
}

QString TextAreaMode::classicBlock(const Map &map) const
{
    Block block(MapGenerator::capacityFor(map, 1400, 250));
    MapGenerator::appendOpening(block, map);
    appendClassicScriptOpening(block);
    // MakeArray fills slots from 1, not 0, to suit the indexes used here. It is called with 1
    // whatever the number of areas, because a script object takes further indexes when they are
    // assigned.
    block.lines({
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
    // TAreaTips[1] is the default; area k's message is TAreaTips[k + 1].
    qsizetype messageIndex = 1;
    for (const MapArea &area : map.areas)
        block << u"  TAreaTips[" << ++messageIndex << u"] = \""
              << Quoting::scriptString(area.message) << u"\";" << CrLf;
    // writeTip reaches the box through the names TAreaTipsForm and Tips, so the form and text area
    // written after the map must keep them.
    block.lines({
            u"",
            u" function writeTip(imgIndex ){",
            u"      document.TAreaTipsForm.Tips.value=(TAreaTips[imgIndex]);",
            u"  }",
            u"",
    });
    appendClassicScriptClosing(block);
    appendImageAndMapLines(block, map);
    appendAreaLines(block, map);
    appendMapClose(block);
    block.lines({
            u"<!-- End Image Map-->",
            u"",
            u"<P>",
            u"<!-- Textarea: -->",
    });
    // The default message is also the element's content, so it shows before the mouse has touched
    // an area. It is quoted as text area content here but as a script string in TAreaTips[1].
    block << u"<FORM NAME=\"TAreaTipsForm\"><TEXTAREA NAME=\"Tips\" ROWS=5 COLS=55 value=\"\" "
             u"wrap=virtual scroll=0 scrollbars=0>"
          << Quoting::textAreaText(map.defaultContent) << u"</TEXTAREA>" << CrLf;
    block.line(u"</FORM>");
    // Written without a line break after it, to match the count of 0 in blockEnd.
    block << blockEnd().closingLine;
    return block.take();
}

BlockEnd TextAreaMode::blockEnd() const
{
    return {QStringLiteral("<!-- End Textarea -->"), 0};
}

void TextAreaMode::appendClassicHandlers(Block &block, const MapArea &, qsizetype position) const
{
    // The first area calls writeTip(2), the second writeTip(3); leaving any area calls
    // writeTip(1), which puts the default back.
    block << u" onMouseOver=\"writeTip(" << position + 1
          << u");return true\"  onmouseout=\"writeTip(1)\"";
}

void TextAreaMode::appendModernAreaAttributes(Block &block, const MapArea &area,
                                              const Map &) const
{
    // Written for an empty message too; such an area clears the box while the mouse is over it.
    block << u" data-message=\"" << attributeLines(area.message) << u"\"";
}

void TextAreaMode::appendModernDefaultAttributes(Block &block, const Map &map) const
{
    // Without this attribute the script would fall back to an empty string and blank the box over
    // the default area.
    block << u" data-message=\"" << attributeLines(map.defaultContent) << u"\"";
}

void TextAreaMode::appendModernEffect(Block &block) const
{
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
}

void TextAreaMode::appendModernEnding(Block &block, const Map &map) const
{
    block.lines({u"<!-- End Image Map-->", u"", u"<p>", u"<!-- Textarea: -->"});
    // No form is needed here, as the script finds the text area by its data-map, which must equal
    // mapName.
    block << u"<textarea name=\"Tips\" rows=\"5\" cols=\"55\" data-map=\""
          << Quoting::attribute(map.name) << u"\">" << Quoting::textAreaText(map.defaultContent)
          << u"</textarea>" << CrLf;
    block << blockEnd().closingLine;
}

// The leave handler is added to the kept attributes only if it calls writeTip(1). One that calls
// writeTip(4) matches the form but is passed over, because the writer has no way to produce it.
void TextAreaMode::readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag,
                                   int position, ClassicAreaTexts &area) const
{
    // Without a matching handler the second area reads entry 3; a handler with writeTip(5) makes
    // it read entry 5.
    int tip = position + 1;
    if (const auto match = classicHandler(block, tag, u"onmouseover", HandlerForms::writeTip())) {
        tip = match->captured(1).toInt();
        area.kept.append(tag.attribute(u"onmouseover"));
    }
    area.message = block.scriptString(block.script.tips.value(tip));
    // The mouse leaving writes the default back: TAreaTips[1].
    if (const auto back = classicHandler(block, tag, u"onmouseout", HandlerForms::writeTip());
        back && back->captured(1).toInt() == 1)
        area.kept.append(tag.attribute(u"onmouseout"));
}

QString TextAreaMode::readDefault(const BlockReading &block) const
{
    // As contains(1) tests for the entry and not its text, an empty default in the script wins
    // over the content of the text area, which is used only when the script has no entry 1.
    const BlockScript &script = block.script;
    return script.tips.contains(1)  ? block.scriptString(script.tips.value(1))
            : script.textAreaContent ? block.textAreaText(*script.textAreaContent)
                                     : QString();
}
