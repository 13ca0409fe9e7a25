#pragma once

#include "codegen/blockfinder.h"
#include "codegen/blockreading.h"
#include "codegen/mapreader.h"

#include <QString>

#include <initializer_list>
#include <optional>

// What a map is read from: its picture tag and map element, and for Kelvra's blocks their
// mode, their script and how their texts are written.
struct MapSource
{
    const HtmlTokenizer::Token *image = nullptr; // none for a map with no picture beside it
    const BlockFinder::MapElement *map = nullptr;
    bool kelvra = false;
    bool modern = false; // a modern block: its texts in attributes, its options in CSS
    bool escaped = false; // a block of today's Kelvra: its texts escaped for their places
    bool noUsemap = false; // the picture beside the map names no map
    bool html5Page = false; // the page declares HTML5 (<!DOCTYPE html>)
    JSMode scriptMode = JSMode::Disabled; // the mode a Kelvra block's end names
    BlockScript script;
};

// Makes the reading of one map from its picture tag and map element: the description as
// the editor holds it, the areas, and the notes of what cannot come back.
//
// The texts: a map Kelvra did not write has its character references decoded. Kelvra's
// own blocks hold the user's texts as typed but for what would end their places
// (codegen/quoting.h), so each is read with exactly the escapes of its place undone: a
// double-quoted value by Quoting::fromAttribute, a bare one by fromBareAttribute, a
// handler's string by fromHandlerString, a script string by fromScriptString and the text
// area's content by fromTextAreaText; an older block's texts (not escaped) as written.
//
// The output: a Kelvra block keeps its own (description.modernHtml for a modern block); a
// map Kelvra did not write is written as it was, in today's HTML where its picture and
// map tags are written in lower case (a map alone: its tag) or the page declares HTML5.
//
// The mode and the mouse-over texts, each mode reading its own (OutputMode's
// readClassicArea, ownsHandlers, claimsModernBlock, modernMessage, readDefault); the
// builder names no mode:
// - A standard map (Kelvra's, or any other) has each of its areas read by every mode
//   without a classic script, and takes the first mode of the registry that owns one of
//   its areas: the status-bar mode for onMouseOver="window.status='...';return true" with
//   a message, which is then the area's message. What the mode took for an area of no
//   message (handlers of no message) is the area's own.
// - A classic block with a script has the mode its end names; a modern block the first
//   mode of the registry that claims it (the modes with a script by its functions line).
//   A classic area's message comes from the handler or the script entry its handler names
//   (image K, TAreaTips[K], the showtip text), by its position when it has no handler; a
//   modern area's from the attribute its mode keeps it in (title, data-message,
//   data-image). The default comes from the block (origimage, TAreaTips[1], else the
//   default image or the text area).
// - The file-name-only choice is taken when the picture's source is a bare file name (no
//   "/" or "\") and, for a mode whose messages are picture paths, so is every one of them.
//
// The areas: shape rect or rectangle (also when missing or unknown, as in browsers), circ
// or circle, poly or polygon; coordinates separated by commas and/or white space, decimals
// rounded to the nearest whole number, ties to even. A rectangle keeps its corners as
// written, a circle's drag point is radius pixels right of its centre (left where that
// leaves 16 bits), a polygon keeps every vertex. An area without HREF has no link
// (noHref). Its texts are the attributes of model/areatextproperty.h, but for the alt
// text Insert gives it anyway (in the map's output: the status-bar message, or the modern
// block's message or link); an attribute its mode reads as the message, or that today's
// HTML keeps the mode's messages in, gives the message; every other attribute is kept in
// the page's order (MapArea::attributes). The first default area is the map's
// (Map::defaultArea), with its link, target, texts and attributes; the picture's and the
// map's attributes Kelvra does not model are kept too. A picture style of Kelvra's form
// gives the modern block's options, the rest of it is kept.
//
// Left out with a note: a second default area, an area without coordinates, with
// coordinates that are not numbers or of the wrong count (a rectangle 4, a circle 3, a
// polygon an even number, at least 6), a circle of negative radius. Named in one note:
// an attribute a tag holds twice (browsers take the first); one whose name holds a quote
// or "<" or begins with "=", and a value or text that would cut Kelvra's block (faults of
// the page that the block could not be read back with); a handler the classic block's
// mode writes itself on that area; beside a message, the attribute today's HTML keeps the
// mode's messages in. The whole map is refused for a coordinate outside -32768..32767 and
// for more than MapReader::MaxFigures figures (a polygon of n vertices is n - 2).
class MapBuilder
{
public:
    explicit MapBuilder(const MapSource &source);

    // The reading, its range [begin, end), or the problem that refuses the map.
    MapReadResult build(qsizetype begin, qsizetype end);

private:
    using Attribute = HtmlTokenizer::Attribute;
    using Token = HtmlTokenizer::Token;
    struct TakenArea;

    // An attribute's text, as BlockReading::value() reads it.
    QString value(const Token &tag, QStringView name) const;
    // A text attribute of an area (its texts, the default area's HREF and TARGET): Kelvra's
    // block writes its line breaks as "&#10;". One that would cut Kelvra's block is dropped.
    QString areaText(const Token &tag, QStringView name);
    // Whether the block is a standard map: a classic block whose mode writes no script,
    // or a map Kelvra did not write. Its mode comes from its handlers.
    bool standardMap() const;
    // Whether the map is written in today's HTML.
    bool modernOutput() const;

    // Remembers an attribute Insert will not write, once by its name in lower case.
    void drop(QStringView name);
    // The tag's attributes but the modelled ones, in order; a name the tag holds twice
    // is dropped the second time.
    KeptAttributes keptOf(const Token &tag, const QList<const Attribute *> &modelled);

    void readImage(MapReading &reading);
    // Takes the area or leaves it out with a note; a problem refuses the whole map.
    std::optional<QString> takeArea(const Token &tag, int number, QList<TakenArea> &taken);
    // The area's mouse-over text as the block's mode reads it (a standard map's: as every
    // mode without a script reads it), with the handlers it takes.
    void readMouseOver(const Token &tag, TakenArea &area, int position);
    // A modern area's message from the attribute its mode keeps it in.
    void readModernTexts(const Token &tag, TakenArea &area);
    void settleMode(Map &d, QList<TakenArea> &taken);
    void settleSources(MapReading &reading, const QList<TakenArea> &taken);
    void addArea(MapReading &reading, const TakenArea &taken);
    void addDefaultArea(MapReading &reading);
    // The alt text the area has of its own: none where it is the one Insert gives it.
    QString ownAlt(const Map &d, const MapArea &area, const QString &alt) const;

    const MapSource &source;
    const BlockReading texts;
    const JSMode blockMode; // the block's mode where it is not a standard map
    QStringList notes;
    QStringList dropped;
    const Token *defaultTag = nullptr;
};
