#pragma once

#include "codegen/mapdescription.h"

#include <QString>

// The four generators of Insert as pure functions of a map description. Lines end in
// CR LF; nothing the user typed is trimmed, validated or escaped. The map-name check
// and the hand-over to the document belong to the editor's InsertImageMap.
namespace MapGenerator {

// The block of the active mode: the standard map for Disabled and StatusBar.
QString generate(const MapDescription &map);

QString InsertStandardMap(const MapDescription &map);
QString InsertSwitchingImagesMap(const MapDescription &map);
QString InsertTextAreaMap(const MapDescription &map);
QString InsertToolTipMap(const MapDescription &map);

} // namespace MapGenerator
