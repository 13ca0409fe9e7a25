#pragma once

#include "codegen/blockwriter.h"
#include "codegen/htmltokenizer.h"
#include "model/keptattribute.h"

#include <QString>
#include <QStringView>

// The attributes Kelvra does not model, as a page wrote them and as Insert writes them
// back. A kept attribute goes back as it was written while its value is the one its
// written text gives; once its value has changed it is written name="value", the value
// quoted as every double-quoted value is (Quoting::attribute). Its value is the one a
// browser reads, character references decoded.
namespace KeptMarkup {

// An attribute of a page's tag, to be kept.
KeptAttribute kept(const HtmlTokenizer::Attribute &attribute);

// The attribute as Insert writes it; empty for one without a name.
QString written(const KeptAttribute &attribute);

// Appends the kept attributes to the tag begun at tagStart, each after a space, but for
// those whose name the tag already holds (in any case): what Kelvra writes itself comes
// first, and a tag never holds a name twice.
void append(MapGenerator::Block &block, qsizetype tagStart, const KeptAttributes &attributes);

// Whether the tag begun at tagStart already holds an attribute of that name.
bool holds(const MapGenerator::Block &block, qsizetype tagStart, QStringView name);

} // namespace KeptMarkup
