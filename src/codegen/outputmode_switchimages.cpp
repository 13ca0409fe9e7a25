/*
 * Builds and reads blocks in which each area swaps a picture below the map for its own. The
 * classic block preloads the pictures in script variables, origimage for the default and image1on,
 * image2on and so on for the areas, and the handlers pass those names to script functions. The
 * modern block keeps each path in the area's data-image and finds the picture through its
 * data-map. Script entries, handlers and reader share one numbering of the areas, from 1, so it
 * must stay the same in all three.
 */
#include "codegen/outputmode_switchimages.h"

#include "codegen/handlerforms.h"
#include "codegen/mapgenerator.h"
#include "codegen/quoting.h"

using MapGenerator::Block;
using MapGenerator::CrLf;
using MapGenerator::imageSource;

ModeOption SwitchImagesMode::option() const
{
    return {QStringLiteral("On Mouse Over - Switching Images"),
            QStringLiteral("This option will switch other images in your page when you move "
                           "mouse over different areas of your Image Map."),
            QStringLiteral("Label4")};
}

LinkFields SwitchImagesMode::linkFields() const
{
    LinkFields fields;
    fields.caption = QStringLiteral("Image Map - Switching Images");
    fields.newLinkPrompt = QStringLiteral("Link a drawn area and set switching images!");
    fields.replacePrompt = QStringLiteral("Replace an existing link or your images!");
    fields.frameName = QStringLiteral("frmSwitchingImages");
    fields.frameTitle = QStringLiteral("On Mouse Over - Switching Images");
    // Both boxes carry a message for being left empty, and the default is checked before the
    // area's picture.
    fields.fields = {
            {QStringLiteral("Label6"), QStringLiteral("Default Image to be shown On Mouse Out :"),
             QStringLiteral("txtDefaultImage"), QStringLiteral("Command1"),
             QStringLiteral("Please, enter the Default Image File Name !")},
            {QStringLiteral("Label7"), QStringLiteral("Image to switch to On Mouse Over :"),
             QStringLiteral("txtSwitchImage"), QStringLiteral("Command2"),
             QStringLiteral("Please, enter the File Name for Image to switch to !")}};
    fields.messageBox = QStringLiteral("txtSwitchImage");
    fields.defaultBox = QStringLiteral("txtDefaultImage");
    return fields;
}

QString SwitchImagesMode::listHeader() const
{
    return QStringLiteral(" Switching Images:");
}

std::optional<QString> SwitchImagesMode::defaultHeader(const QString &defaultContent) const
{
    // A default of "a.gif" gives " Switching Images (Default Image:a.gif):".
    return QStringLiteral(" Switching Images (Default Image:") + defaultContent + QStringLiteral("):");
}

QString SwitchImagesMode::classicBlock(const Map &map) const
{
    const QString defaultSource = imageSource(map.defaultContent, map.fileNameOnly);
    // The default's path is written twice, as origimage.src and as the SRC of the picture below
    // the map, hence the extra room for two copies.
    Block block(MapGenerator::capacityFor(map, 1200, 300) + map.defaultContent.size() * 2);
    MapGenerator::appendOpening(block, map);
    appendClassicScriptOpening(block);
    block.lines({
            u"origimage = new Image();",
    });
    block << u"origimage.src = \"" << Quoting::scriptString(defaultSource) << u"\";" << CrLf;
    qsizetype position = 0;
    for (const MapArea &area : map.areas) {
        // Counted up before use, so the first area gets image1on. An area with an empty message
        // still gets its entry, which keeps the numbers in step with the handlers.
        ++position;
        block << u"image" << position << u"on = new Image();" << CrLf;
        block << u"image" << position << u"on.src = \""
              << Quoting::scriptString(imageSource(area.message, map.fileNameOnly)) << u"\";"
              << CrLf;
    }
    // The functions build variable names from their argument: on('image2') evaluates image2on.src,
    // while off('origimage') evaluates origimage.src. The "on" suffix in the entries above and the
    // missing one in the handlers belong together.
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
    });
    appendClassicScriptClosing(block);
    appendImageAndMapLines(block, map);
    appendAreaLines(block, map);
    appendMapClose(block);
    block.lines({
            u"<!-- End Image Map-->",
            u"",
            u"<P>",
            u"<!-- Default Image -->",
    });
    // The name altimg is what document.altimg in the script refers to; with another name the
    // handlers would find no picture.
    block << u"<IMG SRC=\"" << Quoting::attribute(defaultSource) << u"\" name=\"altimg\">" << CrLf;
    // The closing line comes from blockEnd, so writer and reader agree on it, and its line break
    // is the one that blockEnd counts.
    block.line(blockEnd().closingLine);
    return block.take();
}

BlockEnd SwitchImagesMode::blockEnd() const
{
    return {QStringLiteral("<!-- End Default Image -->"), 1};
}

void SwitchImagesMode::appendClassicHandlers(Block &block, const MapArea &,
                                             qsizetype position) const
{
    // Depends on the position alone: the second area calls on('image2'), and leaving any area
    // calls off('origimage').
    block << u" onMouseOver=\"on('image" << position << u"');\"  onmouseout=\"off('origimage')\"";
}

void SwitchImagesMode::appendModernAreaAttributes(Block &block, const MapArea &area,
                                                  const Map &map) const
{
    block << u" data-image=\"" << Quoting::attribute(imageSource(area.message, map.fileNameOnly))
          << u"\"";
}

void SwitchImagesMode::appendModernEffect(Block &block) const
{
    // The picture is looked up by the map's name, and without a match no hover effect is attached.
    // Its src is saved before any area can change it, so that leaving an area can restore it.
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
}

void SwitchImagesMode::appendModernEnding(Block &block, const Map &map) const
{
    block.lines({u"<!-- End Image Map-->", u"", u"<p>", u"<!-- Default Image -->"});
    // The data-map value must equal the script's mapName, as it is the only link between the map
    // and this picture.
    block << u"<img src=\"" << Quoting::attribute(imageSource(map.defaultContent, map.fileNameOnly))
          << u"\" alt=\"\" data-map=\"" << Quoting::attribute(map.name) << u"\">" << CrLf;
    block.line(blockEnd().closingLine);
}

void SwitchImagesMode::readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag,
                                       int position, ClassicAreaTexts &area) const
{
    // The position is only the fallback. If the second area's handler names image3, entry 3 is
    // read; without a handler in that form, entry 2 is read.
    int image = position;
    if (const auto match = classicHandler(block, tag, u"onmouseover", HandlerForms::switchOn())) {
        image = match->captured(1).toInt();
        area.kept.append(tag.attribute(u"onmouseover"));
    }
    // The lookup uses value(), so a number without an entry in the script gives an empty one
    // rather than failing.
    area.message = block.scriptString(block.script.images.value(image));
    if (classicHandler(block, tag, u"onmouseout", HandlerForms::switchOff()))
        area.kept.append(tag.attribute(u"onmouseout"));
}

QString SwitchImagesMode::readDefault(const BlockReading &block) const
{
    // Presence decides, not content: an origimage that is there but empty still wins over the
    // default picture. Each source has its own decoding, script string or attribute value.
    const BlockScript &script = block.script;
    return script.originalImage ? block.scriptString(*script.originalImage)
            : script.defaultImage ? block.value(*script.defaultImage)
                                  : QString();
}
