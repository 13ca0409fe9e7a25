#pragma once

#include "model/map.h"
#include "model/maparea.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reads an image map back out of a document's text, so the editor can take it up again:
// the map at the caret becomes a map description as the editor would hold it, its areas
// and the range of text that Insert replaces. A pure function of the text; nothing is
// changed and nothing is remembered between calls.
//
// The map is a block Kelvra wrote, in any of its modes, or a picture and the map it uses
// standing next to each other (codegen/blockfinder.h). A map that no picture's USEMAP
// names is read with the picture standing right before or after it (with nothing but
// white space between) that names no map, and Insert adds the USEMAP; with no picture
// beside it, alone (needsPicture). The markup is read as browsers read it
// (codegen/htmltokenizer.h, codegen/htmlentities.h), and the map's rules by
// codegen/mapbuilder.h, which keeps every attribute Kelvra does not model. A block that
// lost its picture tag or its map, a picture and its map kept apart (replacing both would
// take whatever stands between them), a caret outside every map, or a picture or map that
// cannot be read give a problem text and no map.
//
// Kelvra's own blocks are read with lenient quotes, and with their texts' escapes undone
// where the block shows it was written by today's Kelvra: older Kelvra wrote the texts as
// typed, and such a block has a typed quote unescaped somewhere (a double quote in a
// value, an apostrophe in a handler's string, a double quote in a script string), or a
// status-bar message whose handler and ALT text are written alike but read differently.
// Its texts are then all taken as written. A modern block (description.modernHtml) is
// told from a classic one by its tags: its "<img" and "<map" in lower case, its areas
// without the handlers of a classic block that carry a message and its script, if any, a
// plain "<script>"; its picture's options come from its style (codegen/picturestyle.h)
// and the script's "// Scale with the picture:". A map Kelvra did not write is written
// back in today's HTML where its tags are in lower case or the page begins with
// "<!DOCTYPE html>".
//
// What cannot come back from the text: the picture's own size (pictureWidth and
// pictureHeight stay empty), the picture's file URL when only its file name was written,
// an empty border of a classic block (BORDER=0 reads as "0"), status-bar mode for a
// classic map none of whose areas has a message (it reads as disabled: both write the
// same), a modern block's ABSMIDDLE and ABSBOTTOM (MIDDLE and BOTTOM) and a length typed
// "Npx" (it reads as "N"), a tool tip's <br> typed another way (<BR>, <br/>), and a typed
// character reference that stands for what its place escapes (&#39; in a classic tool
// tip reads as '). Each writes the same bytes again. Of a map another tool wrote: an alt
// text that is the one Insert gives the area anyway (it reads as none), the way its
// values were quoted where Kelvra writes them, an area without HREF or NOHREF (it goes
// back with NOHREF), and what stands between its tags (comments, white space). What
// Insert cannot write back at all is named in the notes (codegen/mapbuilder.h).
struct MapReading
{
    qsizetype begin = 0; // the range [begin, end) of the text that Insert replaces
    qsizetype end = 0;
    bool kelvraBlock = false; // the range is a whole block in one of Kelvra's modes
    Map description;
    QString pictureSource; // the <IMG SRC> value as read
    QStringList notes; // what cannot come back, one sentence each
    // The spaces and tabs that begin the line the range begins on, up to its begin: the
    // block goes back indented so (MapGenerator::indentLines).
    QString indent;
    // The map stands alone, with no picture beside it: pictureSource is empty and the
    // picture is to be chosen (Open an Image).
    bool needsPicture = false;
};

struct MapReadResult
{
    std::optional<MapReading> map;
    QString problem; // why no map was taken: one sentence for the user; empty with a map
};

namespace MapReader {

// The map at the caret (a position 0..text.size() in the text; others are clamped to it).
// Reads the text once from its start, as far as the caret's map needs (to its end only
// to explain a problem), so the time grows with the text before the caret and the map.
MapReadResult readAt(const QString &text, qsizetype caret);

// The most figures a map may need: the size of the editor's figure tables.
inline constexpr int MaxFigures = 500;

} // namespace MapReader
