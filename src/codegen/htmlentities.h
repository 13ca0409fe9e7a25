#pragma once

#include <QString>
#include <QStringView>

// Character references read as a browser reads them, with every name HTML knows
// (htmlentitytable.h), for the texts of maps Kelvra did not write.
//
// - A name with its ";" stands for its character or, for some, two characters. A legacy
//   name (amp, lt, copy, eacute ... : those HTML lists with and without ";") stands for
//   its character without the ";" too, the longest such name that the letters begin with
//   ("&notit;" is "¬it;"); in an attribute value not where "=" or a letter or digit
//   follows it, as in a query "?a=1&copy=2". Any other name without its ";", and a name
//   HTML does not know, stands as written.
// - "&#NN" and "&#xHH", their ";" optional, stand for that code point; zero, a surrogate
//   or a number past U+10FFFF for U+FFFD. A "&#" without digits stands as written.
namespace HtmlEntities {

// Where the text stands: the legacy names are read differently in attribute values.
enum class Place { Text, Attribute };

QString decoded(QStringView text, Place place);

} // namespace HtmlEntities
