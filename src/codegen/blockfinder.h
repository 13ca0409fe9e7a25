#pragma once

#include "codegen/htmltokenizer.h"
#include "model/jsmode.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// What a document is made of, as far as maps go, and which map stands at the caret.
//
// The units, read in order from the text's start: Kelvra's blocks, pictures with a USEMAP
// and <MAP> elements with their areas; everything else only separates them.
// - A block runs from Kelvra's header comment to its end, by its script's mode: for the
//   standard map "<!-- End Image Map-->", for tool tips that comment and the empty line
//   after it, for switching images the closing comment of the default image and its line
//   end, for text-area messages the closing comment of the text area. The closing
//   comments begin their lines, so a typed text holding one cannot end a block early; a
//   block whose end is missing before the next header is none, and its picture and map
//   are units of their own.
// - A picture and a map pair up when the picture's USEMAP names the map (by its name, or
//   its id when it has no name, in any case; the "#" may be missing) and nothing but white
//   space stands between them, in either order; the pair runs from the first one's "<" to
//   the other one's ">". A picture without a USEMAP is a unit (a Picture) only where it
//   stands so beside a map: the map reader may take it for the map's.
// - Closing comments and the lines Kelvra's blocks are told by begin their lines, after
//   spaces or tabs only (a block put back indented).
// - The candidate at the caret holds it, its ends included; where two touch at the caret,
//   the one that begins there wins.
namespace BlockFinder {

using Token = HtmlTokenizer::Token;
using Attribute = HtmlTokenizer::Attribute;

// The tags whose attributes the map reader reads.
inline constexpr QStringView MapTags[] = {u"img", u"map", u"area"};

// Kelvra's first line of a block, "<!-- This Image Map was created by ... -->".
QString kelvraHeader();

// From after up to count line ends (CR LF, LF or CR) at from.
qsizetype skipLineBreaks(QStringView text, qsizetype from, int count);

// A <MAP> element with its areas.
struct MapElement
{
    Token open;
    QList<Token> areas;
    qsizetype end = 0; // after </MAP>, or the end of the text when it has none
    bool closed = false;
};

struct Unit
{
    enum class Kind { Block, Image, Map, Picture };
    Kind kind = Kind::Block;
    qsizetype begin = 0;
    qsizetype end = 0;
    JSMode blockMode = JSMode::Disabled; // blocks: the mode their script names
    Token image; // images and pictures
    MapElement map; // maps
};

// The next line that begins with a given text, for searches that only move forward: the
// last answer serves every later search that starts before it, so many damaged blocks
// still cost one pass over the text.
class LineFinder
{
public:
    explicit LineFinder(QString needle)
        : needle(std::move(needle))
    { }

    qsizetype next(QStringView text, qsizetype from);
    const QString &text() const { return needle; }

private:
    QString needle;
    bool searched = false;
    qsizetype searchedFrom = 0;
    qsizetype found = -1;
};

// The closing comments of Kelvra's blocks: the map's, and those of the modes whose
// blocks go on past the map (OutputMode::blockEnd).
struct BlockEnds
{
    BlockEnds();
    // The finder of a mode's closing line.
    LineFinder &closing(const QString &line);

    LineFinder map {QStringLiteral("<!-- End Image Map-->")};
    QList<LineFinder> modeEnds;
};

// Reads the document's units in order from its start, one at a time.
class UnitReader
{
public:
    explicit UnitReader(QStringView text);
    std::optional<Unit> next();

private:
    QStringView text;
    HtmlTokenizer tokenizer;
    const QString header = kelvraHeader();
    BlockEnds ends;
    qsizetype lastMapEnd = -1; // after the end tag of the map just read
};

// The map's name (its id where it has none), and the one a picture's USEMAP names without
// its "#", their character references decoded.
QString mapName(const MapElement &map);
QString usemapName(const Token &image);
// Whether the picture uses the map.
bool uses(const Token &image, const MapElement &map);

// A block, or a picture and its map.
struct Candidate
{
    qsizetype begin = 0;
    qsizetype end = 0;
    int first = 0; // the unit (a block) or the pair's earlier unit
    int second = -1; // the pair's later unit
};

QList<Candidate> candidates(QStringView text, const QList<Unit> &units);

// Of the ranges holding the caret (ends included), the one that begins last.
template<typename Range>
const Range *atCaret(const QList<Range> &ranges, qsizetype caret)
{
    const Range *best = nullptr;
    for (const Range &range : ranges) {
        if (range.begin <= caret && caret <= range.end && (!best || range.begin > best->begin))
            best = &range;
    }
    return best;
}

// Whether a picture or map tag follows from after nothing but white space.
bool partnerMayFollow(QStringView text, qsizetype from);

// Whether a text written inside a block would cut it or tell it another mode: it holds
// Kelvra's header, or a line of it begins (after spaces or tabs) with a closing comment of
// a block or a mode's functions line.
bool breaksBlock(QStringView text);

// Whether only white space stands in text[from, to).
bool onlySpaceBetween(QStringView text, qsizetype from, qsizetype to);

} // namespace BlockFinder
