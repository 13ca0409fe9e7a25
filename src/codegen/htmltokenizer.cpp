/*
 * Walks through HTML from one "<" to the next and hands out a token for what begins there, passing
 * over the text between. The position is the reader's main state: the functions that read a token
 * leave it at the token's end. A start tag of a raw-text element also leaves its name behind,
 * which makes the following call return the element's content instead of looking for markup.
 * Quoted values end where the quote search says, and with lenient quotes that search looks ahead
 * to judge whether a quote can be the closing one.
 */
#include "codegen/htmltokenizer.h"

#include "codegen/htmlsyntax.h"

#include <algorithm>

using HtmlSyntax::isSpace;
using HtmlSyntax::named;

const HtmlTokenizer::Attribute *HtmlTokenizer::Token::attribute(QStringView wanted) const
{
    for (const Attribute &a : attributes) {
        if (named(a.name, wanted))
            return &a;
    }
    return nullptr;
}

// Only the end of the text is cut off, not its front, so positions still count from the start of
// the whole text.
HtmlTokenizer::HtmlTokenizer(QStringView text, qsizetype from, qsizetype to, Quotes quotes,
                             std::span<const QStringView> keepAttributesOf)
    : text(text.first(to))
    , pos(from)
    , lenient(quotes == Quotes::Lenient)
    , kept(keepAttributesOf)
{ }

void HtmlTokenizer::seek(qsizetype position)
{
    pos = position;
    rawElement = {};
}

std::optional<HtmlTokenizer::Token> HtmlTokenizer::next()
{
    // The content of a raw-text element comes before any search for "<", or a "<b>" inside a
    // script would be read as a tag.
    if (!rawElement.isEmpty())
        return rawText();
    const qsizetype size = text.size();
    while (pos < size) {
        const qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            break;
        const QStringView rest = text.sliced(lt);
        // Tested before the "<!" below, which would end a comment at its first ">" instead of at
        // "-->".
        if (rest.startsWith(u"<!--"))
            return comment(lt);
        if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?'))
            return bogusComment(lt, lt + 2);
        if (rest.size() > 1 && HtmlSyntax::isAsciiLetter(rest[1]))
            return tag(lt, false);
        if (rest.size() > 2 && rest[1] == u'/' && HtmlSyntax::isAsciiLetter(rest[2]))
            return tag(lt, true);
        // "</>" stands for nothing in HTML: it is passed over without a token.
        if (rest.size() > 2 && rest[1] == u'/' && rest[2] == u'>') {
            pos = lt + 3;
            continue;
        }
        if (rest.size() > 1 && rest[1] == u'/')
            return bogusComment(lt, lt + 2);
        // A "<" that begins no markup, as in "a < b", is text; the search goes on right behind it.
        pos = lt + 1;
    }
    pos = size;
    return std::nullopt;
}

HtmlTokenizer::Token HtmlTokenizer::comment(qsizetype lt)
{
    Token t;
    t.kind = Token::Kind::Comment;
    t.begin = lt;
    const QStringView body = text.sliced(lt + 4);
    if (body.startsWith(u'>'))
        t.end = lt + 5;
    else if (body.startsWith(u"->"))
        t.end = lt + 6;
    else {
        // With no "-->" the comment takes the rest of the text, so the next call finds nothing
        // more.
        const qsizetype close = text.indexOf(u"-->", lt + 4);
        t.end = close < 0 ? text.size() : close + 3;
    }
    pos = t.end;
    return t;
}

HtmlTokenizer::Token HtmlTokenizer::bogusComment(qsizetype lt, qsizetype from)
{
    Token t;
    t.kind = Token::Kind::Comment;
    t.begin = lt;
    const qsizetype close = text.indexOf(u'>', from);
    t.end = close < 0 ? text.size() : close + 1;
    pos = t.end;
    return t;
}

HtmlTokenizer::Token HtmlTokenizer::tag(qsizetype lt, bool endTag)
{
    const qsizetype size = text.size();
    Token t;
    t.kind = endTag ? Token::Kind::EndTag : Token::Kind::StartTag;
    t.begin = lt;
    qsizetype p = lt + (endTag ? 2 : 1);
    const qsizetype nameStart = p;
    while (p < size && !isSpace(text[p]) && text[p] != u'/' && text[p] != u'>')
        ++p;
    t.name = text.sliced(nameStart, p - nameStart);
    // The attributes of other tags are still read through, since a ">" inside a quoted value must
    // not end the tag; they are just not stored.
    const bool keep = !endTag && std::any_of(kept.begin(), kept.end(), [&t](QStringView name) {
        return named(t.name, name);
    });
    for (;;) {
        while (p < size && (isSpace(text[p]) || text[p] == u'/'))
            ++p;
        if (p >= size) {
            t.closed = false;
            t.end = size;
            break;
        }
        if (text[p] == u'>') {
            t.end = p + 1;
            break;
        }
        // The first character belongs to the name whatever it is, even "=", so each round moves
        // forward and the loop ends.
        const qsizetype attrStart = p++;
        while (p < size && !isSpace(text[p]) && text[p] != u'/' && text[p] != u'>'
               && text[p] != u'=')
            ++p;
        Attribute attribute {text.sliced(attrStart, p - attrStart), {}, {}, {}};
        // Looks ahead for "=" without moving p, so a name standing alone does not take the white
        // space behind it into its written text.
        qsizetype q = p;
        while (q < size && isSpace(text[q]))
            ++q;
        if (q < size && text[q] == u'=') {
            ++q;
            while (q < size && isSpace(text[q]))
                ++q;
            if (q < size && (text[q] == u'"' || text[q] == u'\'')) {
                const qsizetype close = closingQuote(q + 1, text[q]);
                const qsizetype valueEnd = close < 0 ? size : close;
                attribute.value = text.sliced(q + 1, valueEnd - q - 1);
                attribute.quote = text[q];
                p = close < 0 ? size : close + 1;
            } else {
                // A bare value holds slashes: "href=a/b" gives "a/b", and in "<a href=x/>" the
                // value is "x/".
                const qsizetype valueStart = q;
                while (q < size && !isSpace(text[q]) && text[q] != u'>')
                    ++q;
                attribute.value = text.sliced(valueStart, q - valueStart);
                p = q;
            }
        }
        attribute.written = text.sliced(attrStart, p - attrStart);
        if (keep)
            t.attributes.append(attribute);
    }
    pos = t.end;
    // The "/" of "<script/>" was skipped as a separator, so it opens raw text like "<script>". An
    // unclosed tag has no content left to read.
    if (!endTag && t.closed
        && HtmlSyntax::rawTextElement(t.name) != HtmlSyntax::RawTextElement::None)
        rawElement = t.name;
    return t;
}

// The content of a script, style, text area ...: everything up to its own end tag.
HtmlTokenizer::Token HtmlTokenizer::rawText()
{
    Token t;
    t.kind = Token::Kind::RawText;
    t.name = rawElement;
    t.begin = pos;
    const qsizetype end = HtmlSyntax::rawTextEnd(text, pos, HtmlSyntax::rawTextElement(rawElement));
    t.end = end < 0 ? text.size() : end;
    // Cleared so that the next call reads the end tag as a tag. An element without content still
    // gives a token, with begin equal to end.
    rawElement = {};
    pos = t.end;
    return t;
}

// With lenient quotes: the first quote when a next attribute or the tag's end follows it
// (as in a browser); else the first of the next quotes on the line that a next attribute
// follows, or the ">" that ends the line; else the first quote after all.
qsizetype HtmlTokenizer::closingQuote(qsizetype from, QChar quote) const
{
    // In alt="say "hi" now" href="x" the quote before hi has a letter right after it, and the one
    // after hi is followed by a name that runs into another quote; the one after now is followed
    // by " href=", so the value is: say "hi" now.
    const qsizetype first = text.indexOf(quote, from);
    if (!lenient || first < 0 || endsValue(first + 1, quote, false))
        return first;
    constexpr int MostQuotes = 64; // keeps the search linear on lines full of quotes
    int quotes = 0;
    for (qsizetype q = first + 1; q < text.size() && quotes < MostQuotes; ++q) {
        if (text[q] == u'\r' || text[q] == u'\n')
            break;
        if (text[q] != quote)
            continue;
        ++quotes;
        if (endsValue(q + 1, quote, true))
            return q;
    }
    return first;
}

// Whether a quote before p may end a value: " name=" follows, or the tag's end (which must
// end its line too when strict), also after names standing alone (NOHREF, ismap).
bool HtmlTokenizer::endsValue(qsizetype p, QChar quote, bool strict) const
{
    const qsizetype size = text.size();
    qsizetype q = p;
    for (;;) {
        const qsizetype spaceStart = q;
        while (q < size && isSpace(text[q]))
            ++q;
        if (q >= size)
            return true;
        const qsizetype close = text[q] == u'>'    ? q + 1
                : text.sliced(q).startsWith(u"/>") ? q + 2
                                                   : -1;
        if (close >= 0)
            return !strict || close >= size || text[close] == u'\r' || text[close] == u'\n';
        // Without white space before it, what follows the quote is more of the value and not a new
        // attribute.
        if (q == spaceStart)
            return false;
        // A name as a tag's attribute names run (@click, (keyup), x-on:click ...), but for
        // the value's quote, and a quote or "<" to begin it: a typed text holds those
        // rather than a name.
        const qsizetype nameStart = q;
        if (text[q] == u'"' || text[q] == u'\'' || text[q] == u'<')
            return false;
        while (q < size && !isSpace(text[q]) && text[q] != u'/' && text[q] != u'>'
               && text[q] != u'=' && text[q] != quote)
            ++q;
        if (q == nameStart)
            return false;
        qsizetype afterName = q;
        while (afterName < size && isSpace(text[afterName]))
            ++afterName;
        // A name without "=" decides nothing yet: the loop goes on behind it, so in " NOHREF>" the
        // ">" settles the answer.
        if (afterName < size && text[afterName] == u'=')
            return true;
    }
}
