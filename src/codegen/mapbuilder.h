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
    const HtmlTokenizer::Token *image = nullptr;
    const BlockFinder::MapElement *map = nullptr;
    bool kelvra = false;
    bool modern = false; // a modern block: its texts in attributes, its options in CSS
    bool escaped = false; // a block of today's Kelvra: its texts escaped for their places
    JSMode scriptMode = JSMode::Disabled; // a Kelvra block's mode, as its end tells it
    BlockScript script;
};

// Makes the reading of one map from its picture tag and map element: the description as
// the editor holds it, the areas, and the notes of what was left out.
//
// The texts: a map Kelvra did not write has its character references decoded. Kelvra's
// own blocks hold the user's texts as typed but for what would end their places
// (codegen/quoting.h), so each is read with exactly the escapes of its place undone: a
// double-quoted value by Quoting::fromAttribute, a bare one by fromBareAttribute, a
// handler's string by fromHandlerString, a script string by fromScriptString and the text
// area's content by fromTextAreaText; an older block's texts (not escaped) as written.
//
// The mode and the mouse-over texts, each mode reading its own (OutputMode's
// readClassicArea, ownsHandlers, modernMessage, readDefault):
// - A standard map (Kelvra's, or any other) takes the first mode of the registry that owns
//   the handlers of one of its areas: the status-bar mode for onMouseOver="window.status=
//   '...';return true" with a message. An area's message is then the handler's text, or
//   else its ALT text, since Kelvra writes the message into both. With no such handler
//   the map has no messages, and its ALT and TITLE texts are named in a note.
// - The other modes come from a Kelvra block's end. A classic area's message comes from
//   the handler or the script entry its handler names (image K, TAreaTips[K], the showtip
//   text), by its position when it has no handler; a modern area's from the attribute its
//   mode keeps it in (title, data-message, data-image). The default comes from the block
//   (origimage, TAreaTips[1], else the default image or the text area).
// - The file-name-only choice is taken when the picture's source is a bare file name (no
//   "/" or "\") and, for a mode whose messages are picture paths, so is every one of them.
//
// The areas: shape rect or rectangle (also when missing or unknown, as in browsers), circ
// or circle, poly or polygon; coordinates separated by commas and/or white space, decimals
// rounded to the nearest whole number, ties to even. A rectangle keeps its corners as
// written, a circle's drag point is radius pixels right of its centre (left where that
// leaves 16 bits), a polygon keeps every vertex.
//
// Left out with a note: a default area, an area without HREF, without coordinates, with
// coordinates that are not numbers or of the wrong count (a rectangle 4, a circle 3, a
// polygon an even number, at least 6), a circle of negative radius; the attributes Kelvra
// does not write are named in one note. The whole map is refused for a coordinate outside
// -32768..32767 and for more than MapReader::MaxFigures figures (a polygon of n vertices
// is n - 2).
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
    // Whether the block is a standard map: a classic block whose mode writes no script,
    // or a map Kelvra did not write. Its mode comes from its handlers.
    bool standardMap() const;

    // Remembers an attribute Insert will not write, once by its name in lower case.
    void drop(QStringView name);
    void dropOthers(const Token &tag, std::initializer_list<QStringView> kept);
    void dropMapAttributes();

    void readImage(MapReading &reading);
    // Takes the area or leaves it out with a note; a problem refuses the whole map.
    std::optional<QString> takeArea(const Token &tag, int number, QList<TakenArea> &taken);
    // The area's mouse-over text as the block's mode reads it (a standard map's: as every
    // mode without a script reads it). The handlers and texts taken are kept, every other
    // attribute of the area is dropped; a standard map's handlers and ALT text are
    // settled with its mode.
    void readMouseOver(const Token &tag, TakenArea &area, int position);
    // A modern area's message from the attribute its mode keeps it in; the alt text is
    // made from the message or the link, so it is Kelvra's too.
    void readModernTexts(const Token &tag, TakenArea &area);
    void settleMode(Map &d, QList<TakenArea> &taken);
    void settleSources(MapReading &reading, const QList<TakenArea> &taken);
    void addArea(MapReading &reading, const TakenArea &taken);

    const MapSource &source;
    const BlockReading texts;
    QStringList notes;
    QStringList dropped;
    bool hasDefaultArea = false;
};
