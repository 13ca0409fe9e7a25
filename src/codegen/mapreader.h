#pragma once

#include "codegen/mapdescription.h"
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
// Which map:
// - A block Kelvra wrote, in any of its five modes, from its first comment line to the end
//   of the block: for the standard map "<!-- End Image Map-->", for tool tips that comment
//   and the empty line after it, for switching images the closing comment of the default
//   image and its line end, for text-area messages the closing comment of the text area.
//   The caret may be anywhere in it, its ends included. A block whose end is missing is
//   not taken as a block; its picture and map are read as any other map. A block that
//   lost its picture tag or its map is refused.
// - Otherwise a <MAP> element and the <IMG USEMAP> that uses it, standing next to each
//   other in either order with nothing but white space between them; the range runs from
//   the first one's "<" to the other one's ">". The caret may be in the picture's tag, in
//   the map element or between the two. A picture and its map kept apart are refused:
//   replacing both together would take whatever stands between them.
// - Where two candidates touch at the caret, the one that begins there wins. A caret
//   outside every candidate, or a picture or map that cannot be read, gives a problem
//   text and no map.
//
// How it reads, as browsers do: tags and attributes in any case, values in double or
// single quotes or none, comments, scripts and other raw-text elements skipped. A tag
// with no ">" before the end of the text runs to it. A picture's USEMAP reference names
// the map by its name (or its id when it has no name) in any case, as older browsers
// matched it; the "#" may be missing.
//
// Kelvra's own blocks hold the user's texts as typed but for what would end the place
// they stand in (codegen/quoting.h), so each text is read with exactly the escapes of its
// place undone and nothing else decoded: a double-quoted value by Quoting::fromAttribute,
// a bare one (WIDTH=, HEIGHT=, BORDER=, HSPACE=, VSPACE=, ALIGN=) by fromBareAttribute,
// the single-quoted string of a window.status or showtip handler by fromHandlerString, a
// script string (origimage.src, imageKon.src, TAreaTips[K]) by fromScriptString and the
// text area's content by fromTextAreaText. Generating again writes the same bytes.
// Older Kelvra wrote the texts unescaped. Its blocks show it where a typed quote stands
// unescaped: a double quote in a value, an apostrophe in a handler's string, a double
// quote in a script string, or a status-bar message whose handler and ALT text are
// written alike but read differently (a typed backslash). Such a block's texts are all
// taken as written, as before. In either, a quote that neither a next attribute nor the
// tag's end follows does not end its value, which then runs to the next quote on the
// line followed by a next attribute or by the ">" that ends the line (so an older
// block's message holding quotes comes back whole). Everywhere else, character references
// (&amp; &lt; &gt; &quot; &apos; &nbsp;, a few typographic names, &#NN; and &#xHH;) are
// decoded and quotes end values as in a browser.
//
// Kelvra's modern blocks (description.modernHtml) are told from its classic ones by their
// tags: after Kelvra's header, a modern block writes its picture tag "<img" and its map
// "<map" in lower case, its areas without handler attributes and its script, if any, as
// a plain "<script>"; the classic blocks write "<IMG" and "<MAP", and a classic block
// edited by hand keeps its upper case somewhere or its handlers. A modern block's range
// ends as the classic block's of its mode. Its mode is the script's "// Functions
// onMouseOver - ..." line ("Status Bar Messages" too; no script, or only the one that
// scales the map, is Disabled); its messages are the areas' title (status bar, tool tips:
// a "&#10;" of the title a <br> where the alt text has a space for it, else a line
// break), data-message (text area, "&#10;" a line break) and data-image (switching
// images); the default is the source of the <img data-map=...> (switching images) or the
// textarea's content. The picture's width, height and alt text are its attributes; its
// style gives the border ("border:L solid"), the spacing (margin-left and -right: hSpace,
// margin-top and -bottom: vSpace), the alignment (float:left/right: LEFT/RIGHT;
// vertical-align:top/text-top/middle/baseline/bottom: TOP/TEXTTOP/MIDDLE/BASELINE/BOTTOM,
// any other value as written) and scaleMap ("max-width:100%;height:auto", or the script's
// "// Scale with the picture:" part); a length "Npx" of a whole number reads as "N". A
// style that is not in this form is left out with a note, and its options stay empty.
// Other tools' maps in today's HTML, without Kelvra's header, are read as any other map.
//
// The mode and the mouse-over texts:
// - A standard map (Kelvra's, or any other) is in status-bar mode when one of its areas
//   has onMouseOver="window.status='...';return true" with a message; an area's message
//   is that text, or else its ALT text, since Kelvra writes the message into both. With
//   no such handler the map has JavaScript disabled and no messages: ALT and TITLE texts
//   are not taken as messages and are named in a note.
// - Switching images, text-area messages and tool tips are recognised only in Kelvra's
//   own blocks (by the script's "// Functions onMouseOver - ..." line); the classic
//   blocks' as follows, the modern ones' as above. An area's
//   message comes from the script entry its handler names (image K, TAreaTips[K], the
//   showtip text), by its position when it has no handler; the default comes from the
//   script (origimage, TAreaTips[1]), else from the default image or the text area.
// - The file-name-only choice is taken when the picture's source is a bare file name
//   (no "/" or "\") and, for switching images, so is every further image; otherwise the
//   source is the picture's URL as written. Either way generating again writes the
//   sources as they were read.
//
// Areas: shape rect or rectangle (also when the shape is missing or unknown, as in
// browsers), circ or circle, poly or polygon; coordinates separated by commas and/or
// white space, decimals rounded to the nearest whole number, ties to even. A rectangle
// keeps its corners as written (the row shows them left, top, right, bottom); a circle's
// drag point is radius pixels right of its centre (left where that leaves 16 bits); a
// polygon keeps every vertex as written. Rows are filled as the editor shows them.
//
// What is left out, with a note (the rest of the map is read): a default area, an area
// without HREF (Kelvra links every area; NOHREF areas included), an area without
// coordinates, with coordinates that are not numbers, with the wrong number of them
// (a rectangle 4, a circle 3, a polygon an even number, at least 6), a circle of negative
// radius. Attributes Kelvra does not write (id, class, title, other handlers ...) are
// named in one note. What refuses the whole map, with a problem text: a coordinate
// outside -32768..32767, more than 500 figures (a rectangle or circle is one, a polygon
// of n vertices n - 2), a map without </MAP>, a picture tag without ">", a USEMAP naming
// no map, a map no picture uses, and a picture and map that are apart.
//
// What cannot come back from the text: the picture's own size (pictureWidth and
// pictureHeight stay empty; the width and height read are the written ones), the
// picture's file URL when only its file name was written (pictureFileUrl stays empty), an
// empty border of a classic block (Kelvra writes BORDER=0, which reads as "0"),
// status-bar mode for a classic map none of whose areas has a message (it reads as
// disabled: both write the same), a modern block's ABSMIDDLE and ABSBOTTOM (they read as
// MIDDLE and BOTTOM) and a length typed "Npx" (it reads as "N"), a tool tip's <br> typed
// another way (<BR>, <br/>: it reads as <br>), and a typed character reference that
// stands for what its place escapes (&#39; in a classic tool tip reads as '; a status-bar
// message has it back from its ALT text). Each writes the same bytes again.
struct MapReading
{
    qsizetype begin = 0; // the range [begin, end) of the text that Insert replaces
    qsizetype end = 0;
    bool kelvraBlock = false; // the range is a whole block in one of Kelvra's modes
    MapDescription description;
    QList<MapArea> areas; // the areas taken, in list order, one per row
    QString pictureSource; // the <IMG SRC> value as read
    QStringList notes; // what was left out or not kept, one sentence each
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
