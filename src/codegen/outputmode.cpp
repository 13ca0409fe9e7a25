/*
 * Supplies the behaviour an output mode falls back on where it has none of its own, and writes the
 * classic upper-case markup. A classic map is built by appending to one Block in document order:
 * picture and map opening, areas, map close, with the script opening and closing around a mode's
 * functions. Within a tag, the start position is noted first, so that later steps can ask what the
 * tag already holds and leave that out. The reading defaults recognise nothing of their own beyond
 * a plain message or a matching script mode.
 */
#include "codegen/outputmode.h"

#include "codegen/handlerforms.h"
#include "codegen/keptmarkup.h"
#include "codegen/mapgenerator.h"
#include "codegen/quoting.h"
#include "model/areatexts.h"
#include "model/areatextproperty.h"

using MapGenerator::Block;
using MapGenerator::CrLf;

std::optional<QString> OutputMode::defaultHeader(const QString &) const
{
    return std::nullopt;
}

// Replacements must keep a prefix of three characters, because appendClassicScriptClosing cuts
// that many off.
QString OutputMode::functionsLine() const
{
    return QStringLiteral("// Functions onMouseOver - ") + scriptName().toString();
}

QString OutputMode::modernAlt(const MapArea &area) const
{
    // The message wins over the link; appendArea in the modern writer uses this only when the area
    // has no alt text of its own.
    return area.message.isEmpty() ? area.link : area.message;
}

void OutputMode::appendModernAreaAttributes(Block &, const MapArea &, const Map &) const
{ }

void OutputMode::appendModernDefaultAttributes(Block &, const Map &) const { }

void OutputMode::appendModernEffect(Block &) const { }

void OutputMode::appendModernEnding(Block &block, const Map &) const
{
    // No CrLf follows, so the text ends with this comment.
    block << u"<!-- End Image Map-->";
}

QString OutputMode::modernMessage(const QString &written, const QString &) const
{
    // Undoes the line breaks of attributeLines; other character references stay as written. The
    // copy is needed because replace changes its string in place.
    return QString(written).replace(QStringLiteral("&#10;"), QStringLiteral("\n"));
}

void OutputMode::appendImageAndMapLines(Block &block, const Map &map)
{
    block.line(MapGenerator::imageLine(map));
    const qsizetype tagStart = block.size();
    block << u"<MAP NAME=\"" << Quoting::attribute(map.name) << u"\"";
    KeptMarkup::append(block, tagStart, map.mapAttributes);
    block << u">" << CrLf;
}

void OutputMode::appendAreaLines(Block &block, const Map &map) const
{
    // Raised before use, so the first area has position 1. The default area has no position and
    // gets no handlers.
    qsizetype position = 0;
    for (const MapArea &area : map.areas) {
        ++position;
        const qsizetype tagStart = block.size();
        block << u"<AREA SHAPE=" << MapGenerator::areaShape(area.shape) << u" COORDS=\""
              << Quoting::attribute(AreaTexts::areaCoords(area)) << u"\"";
        appendClassicLink(block, area);
        appendClassicHandlers(block, area, position);
        // Must follow the handlers: a text whose name they already wrote is then skipped instead
        // of appearing twice in the tag.
        appendClassicTexts(block, tagStart, area);
        block << u">" << CrLf;
    }
    if (map.defaultArea) {
        const qsizetype tagStart = block.size();
        block << u"<AREA SHAPE=DEFAULT";
        appendClassicLink(block, *map.defaultArea, true);
        appendClassicTexts(block, tagStart, *map.defaultArea);
        block << u">" << CrLf;
    }
}

void OutputMode::appendClassicLink(Block &block, const MapArea &area, bool lines)
{
    const auto text = [lines](const QString &value) {
        return lines ? attributeLines(value) : Quoting::attribute(value);
    };
    // An area without a link still gets its target.
    if (area.noHref)
        block << u" NOHREF";
    else
        block << u" HREF=\"" << text(area.link) << u"\"";
    if (!area.target.isEmpty())
        block << u" TARGET=\"" << text(area.target) << u"\"";
}

void OutputMode::appendClassicTexts(Block &block, qsizetype tagStart, const MapArea &area)
{
    for (const AreaTextProperty &text : AreaTextProperties) {
        const QString &value = area.*text.member;
        if (!value.isEmpty() && !KeptMarkup::holds(block, tagStart, text.name))
            block << u" " << text.classicName << u"=\"" << attributeLines(value) << u"\"";
    }
    KeptMarkup::append(block, tagStart, area.attributes);
}

QStringList OutputMode::classicHandlerNames(const MapArea &area) const
{
    // A trial run: the handlers are written into a scratch tag and looked up there, so the names
    // agree with what appendClassicHandlers really writes. The list is empty when it writes
    // neither.
    Block handlers(64);
    handlers << u"<t";
    appendClassicHandlers(handlers, area, 1);
    QStringList names;
    for (const QStringView name : {QStringView(u"onmouseover"), QStringView(u"onmouseout")}) {
        if (KeptMarkup::holds(handlers, 0, name))
            names << name.toString();
    }
    return names;
}

void OutputMode::appendMapClose(Block &block)
{
    block.line(u"</MAP>");
}

void OutputMode::appendClassicScriptOpening(Block &block) const
{
    block.lines({
            u"",
            u"<script language=\"JavaScript\">",
            u"<!-- Hide from old browsers",
    });
    block.line(functionsLine());
    block.line(u"");
}

void OutputMode::appendClassicScriptClosing(Block &block) const
{
    // Drops the leading "// ", giving "// End Functions onMouseOver - " and the script name by
    // default. The view points into a temporary that lives only until this statement ends, so it
    // must not be stored.
    block << u"// End " << QStringView(functionsLine()).sliced(3) << CrLf;
    block.lines({
            u"// -->",
            u"</script>",
            u"",
            u"<!-- Begin Image Map -->",
    });
}

void OutputMode::appendClassicHandlers(Block &, const MapArea &, qsizetype) const { }

QString OutputMode::attributeLines(const QString &text)
{
    // Breaks are replaced after quoting, so the ampersand of "&#10;" does not itself pass through
    // Quoting::attribute.
    return Quoting::attribute(text).replace(u'\n', QStringLiteral("&#10;"));
}

void OutputMode::readClassicArea(const BlockReading &, const HtmlTokenizer::Token &, int,
                                 ClassicAreaTexts &) const
{ }

bool OutputMode::ownsHandlers(const ClassicAreaTexts &area) const
{
    return !area.message.isEmpty();
}

bool OutputMode::claimsModernBlock(JSMode scriptMode, const QList<HtmlTokenizer::Token> &) const
{
    // A mode without a script name claims no block here, even when scriptMode equals its own mode.
    return !scriptName().isEmpty() && scriptMode == mode();
}

QString OutputMode::readDefault(const BlockReading &) const
{
    return QString();
}

std::optional<QRegularExpressionMatch> OutputMode::classicHandler(const BlockReading &block,
                                                                  const HtmlTokenizer::Token &tag,
                                                                  QStringView name,
                                                                  const QRegularExpression &form)
{
    const HtmlTokenizer::Attribute *handler = tag.attribute(name);
    // A missing handler gives nullopt before its value is asked for, so callers need not check for
    // the attribute first.
    return handler ? HandlerForms::captures(form, block.handlerValue(handler)) : std::nullopt;
}
