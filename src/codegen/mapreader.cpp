#include "codegen/mapreader.h"

#include "codegen/blockfinder.h"
#include "codegen/handlerforms.h"
#include "codegen/htmlsyntax.h"
#include "codegen/htmltokenizer.h"
#include "codegen/mapbuilder.h"
#include "codegen/outputmodes.h"
#include "codegen/quoting.h"

#include <QRegularExpression>

#include <algorithm>

namespace MapReader {

namespace {

using namespace BlockFinder;
using HandlerForms::captures;
using HtmlSyntax::named;

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString noMapProblem()
{
    return QStringLiteral("There is no image map at the cursor.");
}
QString missingMapProblem(const QString &name)
{
    return QStringLiteral(
                   "The picture at the cursor uses the map %1, which is not in the document.")
            .arg(quoted(name));
}
QString apartProblem(const QString &name)
{
    return QStringLiteral("The map %1 is not next to the picture that uses it; Kelvra reads a "
                          "picture and its map only together.")
            .arg(quoted(name));
}
QString unusedMapProblem(const QString &name)
{
    return QStringLiteral("No picture in the document uses the map %1.").arg(quoted(name));
}
QString unclosedMapProblem(const QString &name)
{
    return QStringLiteral("The map %1 has no end tag </MAP>.").arg(quoted(name));
}
QString unclosedImageProblem()
{
    return QStringLiteral("The IMG tag at the cursor is not closed with \">\".");
}
QString damagedBlockProblem()
{
    return QStringLiteral("The image map at the cursor has lost its IMG or MAP tag.");
}

QList<QStringView> lines(QStringView text)
{
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        result.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    result.append(text.sliced(start));
    return result;
}

// The script's entries: origimage, imageKon and TAreaTips[K], each string taken whole up
// to the line's last quote.
void readScript(QStringView script, BlockScript &into)
{
    static const QRegularExpression original(
            QStringLiteral(R"re(^\s*origimage\.src\s*=\s*"(.*)"\s*;?\s*$)re"));
    static const QRegularExpression image(
            QStringLiteral(R"re(^\s*image(\d+)on\.src\s*=\s*"(.*)"\s*;?\s*$)re"));
    static const QRegularExpression tip(
            QStringLiteral(R"re(^\s*TAreaTips\[\s*(\d+)\s*\]\s*=\s*"(.*)"\s*;?\s*$)re"));
    static const QRegularExpression mapName(
            QStringLiteral(R"re(^\s*const\s+mapName\s*=\s*"(.*)"\s*;?\s*$)re"));
    for (const QStringView line : lines(script)) {
        if (!line.contains(u'"'))
            continue;
        if (const QRegularExpressionMatch m = original.match(line); m.hasMatch()) {
            if (!into.originalImage)
                into.originalImage = m.captured(1);
        } else if (const QRegularExpressionMatch m = image.match(line); m.hasMatch()) {
            if (!into.images.contains(m.captured(1).toInt()))
                into.images.insert(m.captured(1).toInt(), m.captured(2));
        } else if (const QRegularExpressionMatch m = tip.match(line); m.hasMatch()) {
            if (!into.tips.contains(m.captured(1).toInt()))
                into.tips.insert(m.captured(1).toInt(), m.captured(2));
        } else if (const QRegularExpressionMatch m = mapName.match(line); m.hasMatch()) {
            if (!into.mapName)
                into.mapName = m.captured(1);
        }
    }
}

// The second line of a block, "<!-- address -->": the home page it names.
std::optional<QString> homePage(QStringView text, qsizetype begin)
{
    const qsizetype afterHeader = begin + kelvraHeader().size();
    qsizetype lineStart = skipLineBreaks(text, afterHeader, 1);
    if (lineStart == afterHeader)
        return std::nullopt;
    // A block put back indented has its lines begin with spaces or tabs.
    while (lineStart < text.size() && (text[lineStart] == u' ' || text[lineStart] == u'\t'))
        ++lineStart;
    qsizetype lineEnd = lineStart;
    while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
        ++lineEnd;
    const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
    if (line.size() < 9 || !line.startsWith(u"<!-- ") || !line.endsWith(u" -->"))
        return std::nullopt;
    return line.sliced(5, line.size() - 9).toString();
}

// Whether the quote stands in a script string unescaped: after no backslash, or after an
// even number of them.
bool unescapedIn(QStringView written, QChar quote)
{
    for (qsizetype at = written.indexOf(quote); at >= 0; at = written.indexOf(quote, at + 1)) {
        qsizetype backslashes = 0;
        while (at - backslashes > 0 && written[at - backslashes - 1] == u'\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return true;
    }
    return false;
}

// Whether the block was written with its texts escaped, as Kelvra writes them now. Older
// Kelvra wrote them as typed; such a block shows it where a typed quote stands unescaped
// in a value, a handler's string or a script string, and its texts are then taken as
// written. A block holding no such quote reads the same either way, but for a typed
// backslash escape or reference, which today's block writes back as it was.
bool writtenEscaped(const Token &image, const MapElement &map, const BlockScript &script)
{
    const auto quoteIn = [](const Token &tag) {
        return std::any_of(tag.attributes.begin(), tag.attributes.end(), [](const Attribute &a) {
            return a.quote == u'"' && a.value.contains(u'"');
        });
    };
    if (quoteIn(image) || quoteIn(map.open))
        return false;
    for (const Token &area : map.areas) {
        if (quoteIn(area))
            return false;
        const Attribute *over = area.attribute(u"onmouseover");
        if (!over)
            continue;
        const QString handlerText = over->value.toString();
        for (const QRegularExpression *form : {&HandlerForms::status(), &HandlerForms::showTip()}) {
            if (const auto match = captures(*form, handlerText);
                match && unescapedIn(match->capturedView(1), u'\''))
                return false;
        }
        // A status-bar message stands in the handler and in ALT. Written alike, the two
        // are as typed unless they also read alike: a backslash escape such as \n reads
        // differently in the two places.
        const Attribute *alt = area.attribute(u"alt");
        if (const auto match = captures(HandlerForms::status(), handlerText); match && alt) {
            const QStringView message = match->capturedView(1);
            if (message == alt->value
                && Quoting::fromHandlerString(message) != Quoting::fromAttribute(alt->value))
                return false;
        }
    }
    const auto scriptQuote = [](const QString &written) {
        return unescapedIn(written, u'"');
    };
    return !(script.originalImage && scriptQuote(*script.originalImage))
            && std::none_of(script.images.begin(), script.images.end(), scriptQuote)
            && std::none_of(script.tips.begin(), script.tips.end(), scriptQuote);
}

// Whether the area has the status-bar handler of a classic standard map, with its
// message: the one handler that tells a classic block without a script (the other modes'
// classic blocks have theirs) from a modern one.
bool classicHandler(const Token &area)
{
    // The default area is given no handlers; it may keep its own.
    if (const Attribute *shape = area.attribute(u"shape");
        shape && shape->value.trimmed().compare(u"default", Qt::CaseInsensitive) == 0)
        return false;
    const Attribute *over = area.attribute(u"onmouseover");
    if (!over)
        return false;
    const auto status = captures(HandlerForms::status(), over->value.toString());
    return status && !status->capturedView(1).isEmpty();
}

// Whether the block is in the modern form: its picture and map tags written in lower
// case, which the classic blocks write in upper case, its areas without the status-bar
// handlers of a classic block (an area may keep handlers of its own) and any script of it
// a plain "<script>". A classic block edited by hand keeps at least one of these.
bool modernBlock(const Token &image, const MapElement &map, bool plainScript)
{
    return plainScript && image.name == u"img" && map.open.name == u"map"
            && std::none_of(map.areas.begin(), map.areas.end(), classicHandler);
}

MapReadResult readBlock(QStringView text, const Unit &block)
{
    HtmlTokenizer tokenizer(text, block.begin, block.end, HtmlTokenizer::Quotes::Lenient, MapTags);
    std::optional<Token> image;
    std::optional<MapElement> map;
    bool inMap = false;
    MapSource source;
    source.kelvra = true;
    bool scriptRead = false;
    bool plainScript = true;
    while (const std::optional<Token> token = tokenizer.next()) {
        switch (token->kind) {
        case Token::Kind::StartTag:
            if (named(token->name, u"img")) {
                const Attribute *name = token->attribute(u"name");
                if (!image && token->attribute(u"usemap"))
                    image = *token;
                else if (!source.script.defaultImage
                         && ((name && name->value == u"altimg") || token->attribute(u"data-map")))
                    source.script.defaultImage
                            = token->attribute(u"src") ? *token->attribute(u"src") : Attribute {};
            } else if (named(token->name, u"map") && !map) {
                map.emplace();
                map->open = *token;
                inMap = true;
            } else if (named(token->name, u"area") && inMap) {
                map->areas.append(*token);
            } else if (named(token->name, u"script")) {
                plainScript = plainScript
                        && text.sliced(token->begin, token->end - token->begin) == u"<script>";
            }
            break;
        case Token::Kind::EndTag:
            if (named(token->name, u"map") && inMap) {
                map->end = token->end;
                map->closed = token->closed;
                inMap = false;
            }
            break;
        case Token::Kind::RawText:
            if (named(token->name, u"script") && !scriptRead) {
                const QStringView script = text.sliced(token->begin, token->end - token->begin);
                readScript(script, source.script);
                source.script.scales = script.contains(u"// Scale with the picture:");
                scriptRead = true;
            } else if (named(token->name, u"textarea") && !source.script.textAreaContent) {
                source.script.textAreaContent
                        = text.sliced(token->begin, token->end - token->begin).toString();
            }
            break;
        case Token::Kind::Comment:
            break;
        }
    }
    if (!image || !map || !map->closed || !image->closed)
        return {std::nullopt, damagedBlockProblem()};
    source.image = &*image;
    source.map = &*map;
    source.modern = modernBlock(*image, *map, plainScript);
    source.escaped = writtenEscaped(*image, *map, source.script);
    // A classic block whose mode writes no script is a standard map: the builder takes
    // its mode from its handlers.
    source.scriptMode = block.blockMode;
    source.script.homePage = homePage(text, block.begin);
    return MapBuilder(source).build(block.begin, block.end);
}

// Whether the page declares HTML5: "<!DOCTYPE html>" (in any case, also with the legacy
// "about:legacy-compat"), after nothing but white space.
bool html5Page(QStringView text)
{
    static const QRegularExpression doctype(
            QStringLiteral(
                    R"re(^\x{FEFF}?\s*<!doctype\s+html\s*(?:system\s+(["'])about:legacy-compat\1\s*)?>)re"),
            QRegularExpression::CaseInsensitiveOption);
    return doctype.match(text.first(std::min<qsizetype>(text.size(), 256))).hasMatch();
}

MapReadResult readPair(QStringView text, const Unit &first, const Unit &second)
{
    const Unit &image = first.kind == Unit::Kind::Map ? second : first;
    const Unit &map = first.kind == Unit::Kind::Map ? first : second;
    if (!map.map.closed)
        return {std::nullopt, unclosedMapProblem(mapName(map.map))};
    MapSource source;
    source.image = &image.image;
    source.map = &map.map;
    source.noUsemap = image.kind == Unit::Kind::Picture;
    source.html5Page = html5Page(text);
    return MapBuilder(source).build(first.begin, second.end);
}

MapReadResult readAlone(QStringView text, const Unit &map)
{
    MapSource source;
    source.map = &map.map;
    source.html5Page = html5Page(text);
    return MapBuilder(source).build(map.begin, map.end);
}

// A map no picture's USEMAP names, at the caret or beside the picture at the caret: read
// with the picture beside it that names no map, else alone where no other picture stands
// beside it. Reads the rest of the document to know no USEMAP names it.
std::optional<MapReadResult> readUnnamed(QStringView text, int at, QList<Unit> &units,
                                         UnitReader &reader, const QList<Candidate> &found)
{
    const auto beside = [&](int a, int b) {
        return a >= 0 && b < units.size()
                && onlySpaceBetween(text, units.at(a).end, units.at(b).begin);
    };
    const auto isMap = [&](int i) {
        return i >= 0 && i < units.size() && units.at(i).kind == Unit::Kind::Map;
    };
    int mapIndex = -1;
    if (units.at(at).kind == Unit::Kind::Map)
        mapIndex = at;
    else if (units.at(at).kind == Unit::Kind::Picture)
        mapIndex = isMap(at - 1) && beside(at - 1, at) ? at - 1
                : isMap(at + 1) && beside(at, at + 1)  ? at + 1
                                                       : -1;
    if (mapIndex < 0 || !units.at(mapIndex).map.closed)
        return std::nullopt;
    for (const Candidate &candidate : found) {
        if (candidate.first == mapIndex || candidate.second == mapIndex)
            return std::nullopt;
    }
    while (std::optional<Unit> more = reader.next())
        units.append(std::move(*more));
    const Unit &map = units.at(mapIndex);
    for (const Unit &other : std::as_const(units)) {
        if (other.kind == Unit::Kind::Image && uses(other.image, map.map))
            return std::nullopt;
    }
    const auto pictureAt = [&](int i) {
        return i >= 0 && i < units.size() && units.at(i).kind == Unit::Kind::Picture;
    };
    const int picture = pictureAt(mapIndex - 1) && beside(mapIndex - 1, mapIndex) ? mapIndex - 1
            : pictureAt(mapIndex + 1) && beside(mapIndex, mapIndex + 1)           ? mapIndex + 1
                                                                                  : -1;
    // The picture at the caret is the map's only where the map takes it.
    if (units.at(at).kind == Unit::Kind::Picture && picture != at)
        return std::nullopt;
    if (picture >= 0)
        return picture < mapIndex ? readPair(text, units.at(picture), map)
                                  : readPair(text, map, units.at(picture));
    // A picture of another map beside it leaves it no one's.
    const auto imageAt = [&](int i) {
        return i >= 0 && i < units.size() && units.at(i).kind == Unit::Kind::Image;
    };
    if ((imageAt(mapIndex - 1) && beside(mapIndex - 1, mapIndex))
        || (imageAt(mapIndex + 1) && beside(mapIndex, mapIndex + 1)))
        return std::nullopt;
    return readAlone(text, map);
}

// The spaces and tabs that begin the line holding position at, up to it.
QString indentAt(QStringView text, qsizetype at)
{
    qsizetype lineStart = at;
    while (lineStart > 0 && text[lineStart - 1] != u'\n' && text[lineStart - 1] != u'\r')
        --lineStart;
    qsizetype end = lineStart;
    while (end < at && (text[end] == u' ' || text[end] == u'\t'))
        ++end;
    return text.sliced(lineStart, end - lineStart).toString();
}

// Why the picture or map at the caret cannot be read: it lacks its partner or an end.
QString problemOf(const Unit &unit, QList<Unit> &units, UnitReader &reader)
{
    if (unit.kind == Unit::Kind::Image && !unit.image.closed)
        return unclosedImageProblem();
    if (unit.kind == Unit::Kind::Map && !unit.map.closed)
        return unclosedMapProblem(mapName(unit.map));
    // The partner may stand anywhere: read the rest of the document.
    const Unit copy = unit;
    while (std::optional<Unit> more = reader.next())
        units.append(std::move(*more));
    for (const Unit &other : std::as_const(units)) {
        if (copy.kind == Unit::Kind::Image && other.kind == Unit::Kind::Map
            && uses(copy.image, other.map))
            return apartProblem(mapName(other.map));
        if (copy.kind == Unit::Kind::Map && other.kind == Unit::Kind::Image
            && uses(other.image, copy.map))
            return apartProblem(mapName(copy.map));
    }
    if (copy.kind == Unit::Kind::Picture)
        return noMapProblem();
    return copy.kind == Unit::Kind::Image ? missingMapProblem(usemapName(copy.image))
                                          : unusedMapProblem(mapName(copy.map));
}

} // namespace

MapReadResult readAt(const QString &text, qsizetype caret)
{
    caret = qBound(qsizetype(0), caret, text.size());
    UnitReader reader(text);
    QList<Unit> units;
    // The units up to the one holding the caret, and the next one where it may be its
    // partner; the rest of the text is read only to explain a problem.
    while (std::optional<Unit> unit = reader.next()) {
        units.append(std::move(*unit));
        const Unit &last = units.last();
        if (last.begin > caret || (last.end >= caret && !partnerMayFollow(text, last.end)))
            break;
    }
    const QList<Candidate> found = candidates(text, units);
    MapReadResult result {std::nullopt, noMapProblem()};
    if (const Candidate *candidate = atCaret(found, caret)) {
        result = candidate->second < 0
                ? readBlock(text, units.at(candidate->first))
                : readPair(text, units.at(candidate->first), units.at(candidate->second));
    } else if (const Unit *unit = atCaret(units, caret)) {
        const int at = int(unit - units.constData());
        if (std::optional<MapReadResult> unnamed = readUnnamed(text, at, units, reader, found))
            result = std::move(*unnamed);
        else
            result = {std::nullopt, problemOf(Unit(units.at(at)), units, reader)};
    }
    if (result.map)
        result.map->indent = indentAt(text, result.map->begin);
    return result;
}

} // namespace MapReader
