/*
 * Splits an HTML text into the units a map can come from and joins them into ranges that a caret
 * position can be tested against. UnitReader pulls tokens and returns one unit per call; at a
 * header comment it asks kelvraBlockEnd() for the block's end and moves the tokenizer there, so
 * the tags inside a block do not become units as well. The closing lines are found by the
 * LineFinders in the reader's BlockEnds, whose remembered answers hold for one text only.
 * candidates() then works on the finished list and pairs neighbours in it. The reader keeps only a
 * view, so the text must outlive it.
 */
#include "codegen/blockfinder.h"

#include "codegen/htmlentities.h"
#include "codegen/outputmodes.h"
#include "codegen/htmlsyntax.h"
#include "platform/appinfo.h"

#include <utility>

namespace BlockFinder {

namespace {

using HtmlSyntax::named;

// The first needle at or after from that begins a line, after spaces or tabs only.
qsizetype lineIndexOf(QStringView text, QStringView needle, qsizetype from)
{
    // The position returned is the needle's own, not that of the indentation before it. A hit in
    // the middle of a line is passed over and the search goes on one character later.
    for (qsizetype at = text.indexOf(needle, from); at >= 0; at = text.indexOf(needle, at + 1)) {
        qsizetype before = at;
        while (before > 0 && (text[before - 1] == u' ' || text[before - 1] == u'\t'))
            --before;
        if (before == 0 || text[before - 1] == u'\n' || text[before - 1] == u'\r')
            return at;
    }
    return -1;
}

// Whether a map tag follows from after nothing but white space.
bool mapFollows(QStringView text, qsizetype from)
{
    while (from < text.size() && HtmlSyntax::isSpace(text[from]))
        ++from;
    const QStringView rest = text.sliced(from);
    // Five characters are needed because the one after the name decides: "<mapper>" is no map tag,
    // and neither is a "<map" that ends the text.
    return rest.size() > 4 && rest[0] == u'<' && named(rest.sliced(1, 3), u"map")
            && (HtmlSyntax::isSpace(rest[4]) || rest[4] == u'>' || rest[4] == u'/');
}

// The end of the block whose header stands at begin, and the mode its script names; none
// where the block's end is missing before the next header.
std::optional<std::pair<qsizetype, JSMode>> kelvraBlockEnd(QStringView text, qsizetype begin,
                                                           BlockEnds &ends)
{
    const QString header = kelvraHeader();
    const qsizetype afterHeader = begin + header.size();
    const auto headerIn = [&](qsizetype from, qsizetype to) {
        return text.sliced(from, to - from).contains(header);
    };
    const qsizetype mapEnd = ends.map.next(text, afterHeader);
    // A header before the closing line means that the line belongs to a later block; accepting it
    // would swallow both blocks as one.
    if (mapEnd < 0 || headerIn(afterHeader, mapEnd))
        return std::nullopt;
    const QStringView opening = text.sliced(afterHeader, mapEnd - afterHeader);
    const auto functions = [&](const QString &line) {
        // The functions line must fill its line to the end. One with more text behind it does not
        // count, and the search goes on for a later whole one.
        for (qsizetype at = lineIndexOf(opening, line, 0); at >= 0;
             at = lineIndexOf(opening, line, at + 1)) {
            const qsizetype after = at + line.size();
            if (after == opening.size() || opening[after] == u'\r' || opening[after] == u'\n')
                return true;
        }
        return false;
    };
    const qsizetype afterMap = mapEnd + ends.map.text().size();
    const auto closedBy = [&](LineFinder &comment, int lineBreaks,
                              JSMode mode) -> std::optional<std::pair<qsizetype, JSMode>> {
        // The search starts behind the map's closing comment, so a line like the mode's closing
        // one further up in the block cannot end it.
        const qsizetype at = comment.next(text, afterMap);
        if (at < 0 || headerIn(afterMap, at))
            return std::nullopt;
        return std::pair {skipLineBreaks(text, at + comment.text().size(), lineBreaks), mode};
    };
    // The scripts of classic blocks are looked for first: only a modern block has a
    // script for a mode whose classic block has none (status-bar messages).
    for (const bool classic : {true, false}) {
        for (const OutputMode *mode : OutputModes::all()) {
            if (mode->scriptName().isEmpty() || mode->classicScript() != classic
                || !functions(mode->functionsLine()))
                continue;
            const BlockEnd end = mode->blockEnd();
            if (end.closingLine.isEmpty())
                return std::pair {skipLineBreaks(text, afterMap, end.lineBreaks), mode->mode()};
            // The first mode whose functions line is found decides. If its closing line is missing
            // there is no block, and no other mode is tried.
            return closedBy(ends.closing(end.closingLine), end.lineBreaks, mode->mode());
        }
    }
    // Without a functions line the block ends right at the comment, and a line break after it
    // stays outside.
    return std::pair {afterMap, JSMode::Disabled};
}

} // namespace

// An empty range counts as only white space, so tags that touch pass.
bool onlySpaceBetween(QStringView text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!HtmlSyntax::isSpace(text[i]))
            return false;
    }
    return true;
}

// This must stay the same, character for character, as what appendOpening() writes: UnitReader
// compares whole comments with it, and a difference in one space would leave blocks unrecognized.
QString kelvraHeader()
{
    return QStringLiteral("<!-- This Image Map was created by ") + AppInfo::title()
            + QStringLiteral(" -->");
}

qsizetype skipLineBreaks(QStringView text, qsizetype from, int count)
{
    // CR LF is tested first so that it counts as one line end. With count 2, CR LF CR LF LF moves
    // from on by 4 and leaves the last LF.
    for (int i = 0; i < count && from < text.size(); ++i) {
        if (text.sliced(from).startsWith(u"\r\n"))
            from += 2;
        else if (text[from] == u'\n' || text[from] == u'\r')
            from += 1;
        else
            break;
    }
    return from;
}

qsizetype LineFinder::next(QStringView text, qsizetype from)
{
    // After a search from 10 that found 50, a call from 30 returns 50 at once, while calls from 60
    // or from 5 search again. A search that found nothing also answers for every later start. The
    // text is not compared, so each finder must be given the same one every time.
    const bool known = searched && from >= searchedFrom && (found < 0 || found >= from);
    if (!known) {
        found = lineIndexOf(text, needle, from);
        searchedFrom = from;
        searched = true;
    }
    return found;
}

BlockEnds::BlockEnds()
{
    for (const OutputMode *mode : OutputModes::all()) {
        const QString line = mode->blockEnd().closingLine;
        if (!line.isEmpty())
            modeEnds.append(LineFinder(line));
    }
}

LineFinder &BlockEnds::closing(const QString &line)
{
    // The finder is returned by reference so that what it remembers lasts from block to block. The
    // line must be the closing line of one of the modes, as any other runs into Q_UNREACHABLE.
    for (LineFinder &finder : modeEnds) {
        if (finder.text() == line)
            return finder;
    }
    Q_UNREACHABLE();
}

UnitReader::UnitReader(QStringView text)
    : text(text)
    , tokenizer(text, 0, text.size(), HtmlTokenizer::Quotes::Strict, MapTags)
{ }

std::optional<Unit> UnitReader::next()
{
    std::optional<MapElement> open;
    while (const std::optional<Token> token = tokenizer.next()) {
        // Only the token right after a map's end tag may be a picture after it.
        const qsizetype mapEnd = std::exchange(lastMapEnd, -1);
        if (token->kind == Token::Kind::Comment) {
            // Inside an open map a header is ignored, and elsewhere the comment must be the header
            // exactly.
            if (open || text.sliced(token->begin, token->end - token->begin) != header)
                continue;
            if (const auto block = kelvraBlockEnd(text, token->begin, ends)) {
                tokenizer.seek(block->first);
                Unit unit;
                unit.kind = Unit::Kind::Block;
                unit.begin = token->begin;
                unit.end = block->first;
                unit.blockMode = block->second;
                return unit;
            }
            // A header without a proper end is dropped alone; the tags after it are read as units
            // of their own.
            continue;
        }
        if (token->kind == Token::Kind::StartTag && named(token->name, u"map")) {
            // A second map start tag before the end tag is ignored, so its areas go to the map
            // already open.
            if (!open) {
                open.emplace();
                open->open = *token;
            }
            continue;
        }
        if (open) {
            if (token->kind == Token::Kind::StartTag && named(token->name, u"area")) {
                open->areas.append(*token);
            } else if (token->kind == Token::Kind::EndTag && named(token->name, u"map")) {
                open->end = token->end;
                open->closed = token->closed;
                // Kept in a member because the picture that may follow is read by the next call.
                lastMapEnd = token->end;
                break;
            }
            continue;
        }
        if (token->kind != Token::Kind::StartTag || !named(token->name, u"img"))
            continue;
        const bool usemap = token->attribute(u"usemap");
        // A USEMAP is enough by itself. Without one the picture must be closed and stand directly
        // after the map just read or directly before a map tag.
        if (usemap
            || (token->closed
                && ((mapEnd >= 0 && onlySpaceBetween(text, mapEnd, token->begin))
                    || mapFollows(text, token->end)))) {
            Unit unit;
            unit.kind = usemap ? Unit::Kind::Image : Unit::Kind::Picture;
            unit.begin = token->begin;
            unit.end = token->end;
            unit.image = *token;
            return unit;
        }
    }
    if (!open)
        return std::nullopt;
    // Reached by a map with no end tag too: it then takes in the rest of the text.
    if (!open->closed)
        open->end = text.size();
    Unit unit;
    unit.kind = Unit::Kind::Map;
    unit.begin = open->open.begin;
    unit.end = open->end;
    unit.map = *open;
    return unit;
}

QString mapName(const MapElement &map)
{
    const Attribute *name = map.open.attribute(u"name");
    // Only a missing name falls back to the id; an empty name is used as it is.
    if (!name)
        name = map.open.attribute(u"id");
    return name ? HtmlEntities::decoded(name->value, HtmlEntities::Place::Attribute) : QString();
}

QString usemapName(const Token &image)
{
    const Attribute *usemap = image.attribute(u"usemap");
    QString name = usemap ? HtmlEntities::decoded(usemap->value, HtmlEntities::Place::Attribute)
                          : QString();
    // Removed after decoding, so a "#" written as a character reference goes too. Only the first
    // one is taken off.
    if (name.startsWith(u'#'))
        name.remove(0, 1);
    return name;
}

bool uses(const Token &image, const MapElement &map)
{
    return usemapName(image).compare(mapName(map), Qt::CaseInsensitive) == 0;
}

QList<Candidate> candidates(QStringView text, const QList<Unit> &units)
{
    QList<Candidate> found;
    QList<bool> paired(units.size(), false);
    const auto pairable = [&](int i, Unit::Kind first, Unit::Kind second) {
        // A unit belongs to one pair at most; paired carries that from the first pass into the
        // second.
        if (i + 1 >= units.size() || paired.at(i) || paired.at(i + 1))
            return false;
        const Unit &a = units.at(i);
        const Unit &b = units.at(i + 1);
        if (a.kind != first || b.kind != second)
            return false;
        const Unit &image = a.kind == Unit::Kind::Image ? a : b;
        const Unit &map = a.kind == Unit::Kind::Map ? a : b;
        return image.image.closed && uses(image.image, map.map)
                && onlySpaceBetween(text, a.end, b.begin);
    };
    // A picture before its map first, then a map before its picture.
    for (const auto &[first, second] : {std::pair {Unit::Kind::Image, Unit::Kind::Map},
                                        std::pair {Unit::Kind::Map, Unit::Kind::Image}}) {
        // For a map, a picture and a map that all share one name, the first pass joins the last
        // two and the first map stays alone.
        for (int i = 0; i + 1 < units.size(); ++i) {
            if (!pairable(i, first, second))
                continue;
            paired[i] = paired[i + 1] = true;
            found.append({units.at(i).begin, units.at(i + 1).end, i, i + 1});
        }
    }
    // Blocks come after the pairs, so the list is not in text order; atCaret() compares the begins
    // and does not need it to be.
    for (int i = 0; i < units.size(); ++i) {
        if (units.at(i).kind == Unit::Kind::Block)
            found.append({units.at(i).begin, units.at(i).end, i, -1});
    }
    return found;
}

bool breaksBlock(QStringView text)
{
    // A quick way out for ordinary texts. It relies on every line looked for below holding "<!--"
    // or "//"; a mode whose line has neither would go unnoticed here.
    if (!text.contains(u"<!--") && !text.contains(u"//"))
        return false;
    static const QString header = kelvraHeader();
    if (text.contains(header))
        return true;
    // The header counts anywhere in the text, the other lines only in a text with a line break.
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return false;
    static const QStringList lines = [] {
        QStringList told {QStringLiteral("<!-- End Image Map-->")};
        for (const OutputMode *mode : OutputModes::all()) {
            if (!mode->blockEnd().closingLine.isEmpty())
                told << mode->blockEnd().closingLine;
            if (!mode->scriptName().isEmpty())
                told << mode->functionsLine();
        }
        return told;
    }();
    for (const QString &line : lines) {
        const qsizetype at = lineIndexOf(text, line, 0);
        if (at > 0)
            return true;
    }
    return false;
}

bool partnerMayFollow(QStringView text, qsizetype from)
{
    while (from < text.size() && HtmlSyntax::isSpace(text[from]))
        ++from;
    // Both names have three letters, so one slice serves for both. from may equal the text's size,
    // which gives an empty rest and false, but must not exceed it.
    const QStringView rest = text.sliced(from);
    return rest.size() > 4 && rest[0] == u'<'
            && (named(rest.sliced(1, 3), u"img") || named(rest.sliced(1, 3), u"map"))
            && (HtmlSyntax::isSpace(rest[4]) || rest[4] == u'>' || rest[4] == u'/');
}

} // namespace BlockFinder
