#pragma once

#include "model/map.h"

#include <QString>

// The generators of Insert as pure functions of a map description. Lines end in CR LF.
// Nothing the user typed is trimmed or validated, and it is written as typed except for
// what would end the string, attribute or element it stands in (codegen/quoting.h). The
// map-name check and the hand-over to the document belong to the editor's
// InsertImageMap.
namespace MapGenerator {

// The block of the active mode: the standard map for Disabled and StatusBar; the modern
// block of the mode when the description asks for modern HTML.
QString generate(const Map &map);

QString InsertStandardMap(const Map &map);
QString InsertSwitchingImagesMap(const Map &map);
QString InsertTextAreaMap(const Map &map);
QString InsertToolTipMap(const Map &map);

// The block of any mode in today's HTML: lower-case tags, quoted values, an alt on every
// area, no handler attributes and no comment hiding. The mouse-over effects come from
// one script per block that finds its map by name and reacts to the mouse and to the
// keyboard focus alike; with scaleMap the areas follow the picture's shown size.
QString InsertModernMap(const Map &map);
// The map's areas as the modern block writes them, an <area> tag a line, without the
// default area: the areas as markup of their own (the editor's clipboard).
QString modernAreaTags(const Map &map);

// The pieces every block shares.

// The <IMG ... USEMAP=...> line with its attribute pieces, without its line break.
QString imageLine(const Map &map);
// "RECT", "CIRCLE" or "POLYGON": the SHAPE value of the classic blocks.
QStringView areaShape(Shape shape);
// A further image path written as the picture is: its file name alone when
// fileNameOnly, else its file URL.
QString imageSource(const QString &path, bool fileNameOnly);

// The block put back where a map was read from: every line but the first begins with
// indent (MapReading::indent), so the block keeps the place the map had in the page.
// Empty lines stay empty, and a line that begins inside a tag (in a value's own line
// break) or inside a text area's text is the text's own and stays as it is. A block
// indented so reads back as the block it was.
QString indentLines(const QString &block, const QString &indent);

} // namespace MapGenerator
