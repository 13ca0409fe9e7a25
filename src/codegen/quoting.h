#pragma once

#include <QString>
#include <QStringView>

// How a text the user typed is written into the places of a generated block so that it
// never ends the string, attribute or element it stands in. Each function escapes exactly
// what would end its place and nothing else: a text that would not break anything comes
// back byte for byte, so the user's own markup (<br>, &amp;, <b>) stays theirs.
//
// Each writing function has its reading partner, which the map reader takes to get the
// typed text back out of a block Kelvra wrote. Reading undoes only the escapes these
// functions write; anything else (a backslash before another letter, an entity the user
// typed) is kept as it stands, so reading and writing again gives the same bytes.
namespace Quoting {

// A value between double quotes in a tag (SRC="...", HREF="...", ALT="..."): a double
// quote becomes &quot;.
QString attribute(QStringView text);
QString fromAttribute(QStringView written);

// A value without quotes (WIDTH=..., BORDER=...): white space and ">" end it and a
// quote at its start would open a quoted value; they are written as character
// references (&#32; &#9; &#10; &#12; &#13; &gt; and, at the start only, &quot; &#39;).
QString bareAttribute(QStringView text);
QString fromBareAttribute(QStringView written);

// A single-quoted script string inside a double-quoted handler attribute
// (onMouseOver="window.status='...'"): the browser decodes the attribute first, then
// runs the script. A double quote becomes &quot;; an apostrophe, a backslash, a carriage
// return and a line feed become \' \\ \r \n, also where the user wrote them as a
// character reference (&#39; &apos; &#92; &#10; ...), which the attribute would turn into
// the character itself.
QString handlerString(QStringView text);
QString fromHandlerString(QStringView written);

// A double-quoted script string in a <script> element: a double quote, a backslash, a
// carriage return and a line feed become \" \\ \r \n, and the "<" of "</script" or
// "<script" (in any case, followed by white space, "/" or ">") becomes \x3C: the first
// ends the script element, the second, after a "<!--", keeps a later "</script>" from
// ending it. "<!--" alone changes neither and is kept.
QString scriptString(QStringView text);
QString fromScriptString(QStringView written);

// The content of a <TEXTAREA> element: the "<" of "</textarea" (in any case) followed by
// white space, "/" or ">" becomes &lt;.
QString textAreaText(QStringView text);
QString fromTextAreaText(QStringView written);

} // namespace Quoting
