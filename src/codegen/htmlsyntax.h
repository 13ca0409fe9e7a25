#pragma once

#include <QChar>
#include <QStringView>

// The pieces of HTML's syntax that the map reader's tokenizer and the document pane's
// highlighter both read by: its white space and ASCII character classes, names matched in
// any ASCII case, as browsers match tag and attribute names, and the elements whose
// content is text up to their own end tag.
namespace HtmlSyntax {

// HTML's white space: space, tab, line feed, carriage return, form feed.
constexpr bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

constexpr bool isAsciiLetter(QChar c)
{
    const char16_t lower = c.unicode() | 0x20;
    return lower >= u'a' && lower <= u'z';
}

constexpr bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

constexpr bool isAsciiAlnum(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// The value of an ASCII digit in base 10 or 16, or -1.
constexpr int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    const char16_t lower = u | 0x20;
    if (base == 16 && lower >= u'a' && lower <= u'f')
        return lower - u'a' + 10;
    return -1;
}

constexpr bool isHexDigit(QChar c)
{
    return digitValue(c, 16) >= 0;
}

// Whether a tag or attribute name is the wanted one, given in lower case, in any ASCII
// case.
constexpr bool named(QStringView name, QStringView wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (c != wanted[i].unicode())
            return false;
    }
    return true;
}

// The elements whose content is not markup but text up to their own end tag.
enum class RawTextElement : quint8 { None, Script, Style, TextArea, Title, Xmp };

// The element of a start tag's name, in any case; None for every other element.
RawTextElement rawTextElement(QStringView name);

// Where the end tag of the element ("</script" in any case, then white space, "/", ">"
// or the end of the text) stands in text from `from` on, or -1.
qsizetype rawTextEnd(QStringView text, qsizetype from, RawTextElement element);

// "</script" ...: the end tag's opening, as far as its name.
QStringView endTagOpening(RawTextElement element);

} // namespace HtmlSyntax
