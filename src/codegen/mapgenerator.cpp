/*
 * Turns a map description into the HTML text of its block and fits that text into a page. The
 * entry point sends a modern map to one generator and any other to the classic writer registered
 * for its mode. The picture line, shape names and picture paths are built by small helpers shared
 * between blocks. Indentation is a separate last step on finished text, which it tokenizes again
 * to find the line starts it may move. Nothing here holds state between calls.
 */
#include "codegen/mapgenerator.h"

#include "codegen/blockwriter.h"
#include "codegen/htmlsyntax.h"
#include "codegen/htmltokenizer.h"
#include "codegen/keptmarkup.h"
#include "codegen/outputmodes.h"
#include "codegen/quoting.h"
#include "model/imagepaths.h"

namespace MapGenerator {

// WIDTH, HEIGHT and BORDER are written whatever their fields hold, an empty border as 0; ALT,
// HSPACE, VSPACE and ALIGN are left out when empty.
QString imageLine(const Map &map)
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
    // Kept attributes come last: browsers take the first of two attributes of one name, so the
    // modelled ones win.
    KeptMarkup::append(block, 0, map.imageAttributes);
    block << u">";
    return block.take();
}

QStringView areaShape(Shape shape)
{
    // Without a default label the compiler can warn of a shape added later.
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

QString indentLines(const QString &block, const QString &indent)
{
    if (indent.isEmpty() || block.isEmpty())
        return block;
    // The line starts inside a tag (a value's own line breaks) or inside the text of a
    // text area, a title or an xmp element are the text's own and stay as they are.
    QList<std::pair<qsizetype, qsizetype>> untouched;
    HtmlTokenizer tokenizer(block, 0, block.size(), HtmlTokenizer::Quotes::Strict, {});
    while (const std::optional<HtmlTokenizer::Token> token = tokenizer.next()) {
        using Kind = HtmlTokenizer::Token::Kind;
        // Script and style content is not protected, so its lines are indented like the markup.
        const bool text = token->kind == Kind::RawText
                && HtmlSyntax::rawTextElement(token->name) != HtmlSyntax::RawTextElement::Script
                && HtmlSyntax::rawTextElement(token->name) != HtmlSyntax::RawTextElement::Style;
        if (token->kind == Kind::StartTag || token->kind == Kind::EndTag || text)
            untouched.append({token->begin, token->end});
    }
    // The ranges come in order and do not overlap, as the line starts do.
    qsizetype range = 0;
    // The range index only moves forward, so calls must come with rising positions. Both ends
    // count as outside: for a tag at 10 to 20, position 10 is indented, 15 is not, 20 is.
    const auto inside = [&](qsizetype at) {
        while (range < untouched.size() && untouched.at(range).second <= at)
            ++range;
        return range < untouched.size() && untouched.at(range).first < at;
    };
    QString out;
    out.reserve(block.size() + block.size() / 16 * indent.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block[i] != u'\r' && block[i] != u'\n')
            continue;
        // CR LF is one break; stopping between the two would take the LF for an empty line.
        if (block[i] == u'\r' && i + 1 < block.size() && block[i + 1] == u'\n')
            ++i;
        const qsizetype lineStart = i + 1;
        // An empty line, or the end, takes no indentation.
        if (lineStart >= block.size() || block[lineStart] == u'\r' || block[lineStart] == u'\n'
            || inside(lineStart))
            continue;
        // Lines passed over stay uncopied until the next append. With a two-space indent,
        // "a\r\nb\r\n" copies 0 to 3, adds the indent, and the tail after the loop brings "b\r\n".
        out.append(QStringView(block).sliced(copied, lineStart - copied));
        out.append(indent);
        copied = lineStart;
    }
    out.append(QStringView(block).sliced(copied));
    return out;
}

QString generate(const Map &map)
{
    if (map.modernHtml)
        return InsertModernMap(map);
    return OutputModes::of(map.mode).classicBlock(map);
}

// The mode is fixed here and in the three functions below: map.mode and map.modernHtml are not
// consulted, and the map is handed on unchanged.
QString InsertStandardMap(const Map &map)
{
    return OutputModes::of(JSMode::StatusBar).classicBlock(map);
}

QString InsertSwitchingImagesMap(const Map &map)
{
    return OutputModes::of(JSMode::SwitchImages).classicBlock(map);
}

QString InsertTextAreaMap(const Map &map)
{
    return OutputModes::of(JSMode::TextArea).classicBlock(map);
}

QString InsertToolTipMap(const Map &map)
{
    return OutputModes::of(JSMode::ToolTips).classicBlock(map);
}

} // namespace MapGenerator
