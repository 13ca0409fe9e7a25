#include "codegen/mapreader.h"

#include "codegen/quoting.h"
#include "model/areatexts.h"
#include "model/figurerecord.h"
#include "model/imagepaths.h"
#include "platform/appinfo.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <tuple>

namespace MapReader {

namespace {

// ---- Texts ----------------------------------------------------------------------------

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString noMapProblem()
{
    return QStringLiteral("There is no image map at the cursor.");
}
QString missingMapProblem(const QString &name)
{
    return QStringLiteral(
                   "The picture at the cursor uses the map %1, which is not in the document.")
            .arg(quoted(name));
}
QString apartProblem(const QString &name)
{
    return QStringLiteral("The map %1 is not next to the picture that uses it; Kelvra reads a "
                          "picture and its map only together.")
            .arg(quoted(name));
}
QString unusedMapProblem(const QString &name)
{
    return QStringLiteral("No picture in the document uses the map %1.").arg(quoted(name));
}
QString unclosedMapProblem(const QString &name)
{
    return QStringLiteral("The map %1 has no end tag </MAP>.").arg(quoted(name));
}
QString unclosedImageProblem()
{
    return QStringLiteral("The IMG tag at the cursor is not closed with \">\".");
}
QString damagedBlockProblem()
{
    return QStringLiteral("The image map at the cursor has lost its IMG or MAP tag.");
}
QString rangeProblem(int area)
{
    return QStringLiteral(
                   "Area %1 has a coordinate outside -32768 to 32767; Kelvra cannot hold it.")
            .arg(area);
}
QString figuresProblem(qsizetype figures)
{
    return QStringLiteral("The map needs %1 figures; Kelvra holds at most %2.")
            .arg(figures)
            .arg(MaxFigures);
}

QString defaultAreaNote()
{
    return QStringLiteral("The map has a default area; Kelvra does not draw it.");
}
QString leftOut(int area, const QString &why)
{
    return QStringLiteral("Area %1 %2; Kelvra leaves it out.").arg(area).arg(why);
}
QString droppedAttributesNote(const QStringList &names)
{
    return QStringLiteral("Kelvra does not keep the attributes %1; Insert writes the map without "
                          "them.")
            .arg(names.join(QStringLiteral(", ")));
}

// ---- Tokens ---------------------------------------------------------------------------

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiLetter(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

// Whether a tag or attribute name is the wanted one (given in lower case), in any case.
bool named(QStringView name, QStringView wanted)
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

struct Attribute
{
    QStringView name;
    QStringView value;
    QChar quote; // the value's quote; none for a value written bare or a name alone
};

struct Token
{
    enum class Kind { StartTag, EndTag, Comment, RawText };
    Kind kind = Kind::Comment;
    qsizetype begin = 0;
    qsizetype end = 0;
    QStringView name; // tags and raw text: the element's name as written
    bool closed = true; // false for a tag that runs to the end of the text
    QList<Attribute> attributes; // kept for IMG, MAP and AREA only

    // The first attribute of that name, as HTML takes it.
    const Attribute *attribute(QStringView wanted) const
    {
        for (const Attribute &a : attributes) {
            if (named(a.name, wanted))
                return &a;
        }
        return nullptr;
    }
};

// Splits text into tags, comments and the contents of raw-text elements, the way an HTML
// tokenizer does; text between them is skipped. Positions are those of the whole text.
// With lenient quotes (Kelvra's own blocks, which hold typed texts unescaped), a quote
// closes a value only where a next attribute or the tag's end follows it on its line.
class Scanner
{
public:
    Scanner(QStringView text, qsizetype from, qsizetype to, bool lenientQuotes)
        : text(text.first(to))
        , pos(from)
        , lenient(lenientQuotes)
    { }

    qsizetype position() const { return pos; }
    void seek(qsizetype position)
    {
        pos = position;
        rawElement = {};
    }

    std::optional<Token> next()
    {
        if (!rawElement.isEmpty())
            return rawText();
        const qsizetype size = text.size();
        while (pos < size) {
            const qsizetype lt = text.indexOf(u'<', pos);
            if (lt < 0)
                break;
            const QStringView rest = text.sliced(lt);
            if (rest.startsWith(u"<!--"))
                return comment(lt);
            if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?'))
                return bogusComment(lt, lt + 2);
            if (rest.size() > 1 && isAsciiLetter(rest[1]))
                return tag(lt, false);
            if (rest.size() > 2 && rest[1] == u'/' && isAsciiLetter(rest[2]))
                return tag(lt, true);
            if (rest.size() > 2 && rest[1] == u'/' && rest[2] == u'>') {
                pos = lt + 3;
                continue;
            }
            if (rest.size() > 1 && rest[1] == u'/')
                return bogusComment(lt, lt + 2);
            pos = lt + 1;
        }
        pos = size;
        return std::nullopt;
    }

private:
    Token comment(qsizetype lt)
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
            const qsizetype close = text.indexOf(u"-->", lt + 4);
            t.end = close < 0 ? text.size() : close + 3;
        }
        pos = t.end;
        return t;
    }

    Token bogusComment(qsizetype lt, qsizetype from)
    {
        Token t;
        t.kind = Token::Kind::Comment;
        t.begin = lt;
        const qsizetype close = text.indexOf(u'>', from);
        t.end = close < 0 ? text.size() : close + 1;
        pos = t.end;
        return t;
    }

    Token tag(qsizetype lt, bool endTag)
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
        const bool keep = !endTag
                && (named(t.name, u"img") || named(t.name, u"map") || named(t.name, u"area"));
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
            const qsizetype attrStart = p++;
            while (p < size && !isSpace(text[p]) && text[p] != u'/' && text[p] != u'>'
                   && text[p] != u'=')
                ++p;
            Attribute attribute {text.sliced(attrStart, p - attrStart), {}, {}};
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
                    const qsizetype valueStart = q;
                    while (q < size && !isSpace(text[q]) && text[q] != u'>')
                        ++q;
                    attribute.value = text.sliced(valueStart, q - valueStart);
                    p = q;
                }
            }
            if (keep)
                t.attributes.append(attribute);
        }
        pos = t.end;
        if (!endTag && t.closed && isRawTextElement(t.name))
            rawElement = t.name;
        return t;
    }

    static bool isRawTextElement(QStringView name)
    {
        return named(name, u"script") || named(name, u"style") || named(name, u"textarea")
                || named(name, u"title") || named(name, u"xmp");
    }

    // The content of a script, style, text area ...: everything up to its own end tag.
    Token rawText()
    {
        Token t;
        t.kind = Token::Kind::RawText;
        t.name = rawElement;
        t.begin = pos;
        t.end = text.size();
        const QString wanted = rawElement.toString().toLower();
        for (qsizetype at = text.indexOf(u"</", pos); at >= 0; at = text.indexOf(u"</", at + 2)) {
            const qsizetype after = at + 2 + wanted.size();
            if (after > text.size() || !named(text.sliced(at + 2, wanted.size()), wanted))
                continue;
            if (after == text.size() || isSpace(text[after]) || text[after] == u'/'
                || text[after] == u'>') {
                t.end = at;
                break;
            }
        }
        rawElement = {};
        pos = t.end;
        return t;
    }

    // With lenient quotes: the first quote when a next attribute or the tag's end follows
    // it (as in a browser); else the first of the next quotes on the line that a next
    // attribute follows, or the ">" that ends the line; else the first quote after all.
    qsizetype closingQuote(qsizetype from, QChar quote) const
    {
        const qsizetype first = text.indexOf(quote, from);
        if (!lenient || first < 0 || endsValue(first + 1, false))
            return first;
        constexpr int MostQuotes = 64; // keeps the search linear on lines full of quotes
        int quotes = 0;
        for (qsizetype q = first + 1; q < text.size() && quotes < MostQuotes; ++q) {
            if (text[q] == u'\r' || text[q] == u'\n')
                break;
            if (text[q] != quote)
                continue;
            ++quotes;
            if (endsValue(q + 1, true))
                return q;
        }
        return first;
    }

    // Whether a quote before p may end a value: " name=" follows, or the tag's end (which
    // must end its line too when strict).
    bool endsValue(qsizetype p, bool strict) const
    {
        const qsizetype size = text.size();
        qsizetype q = p;
        while (q < size && isSpace(text[q]))
            ++q;
        if (q >= size)
            return true;
        const qsizetype close = text[q] == u'>'    ? q + 1
                : text.sliced(q).startsWith(u"/>") ? q + 2
                                                   : -1;
        if (close >= 0)
            return !strict || close >= size || text[close] == u'\r' || text[close] == u'\n';
        if (q == p)
            return false;
        const qsizetype nameStart = q;
        while (q < size
               && (isAsciiAlnum(text[q]) || text[q] == u'-' || text[q] == u'_' || text[q] == u':'))
            ++q;
        if (q == nameStart)
            return false;
        while (q < size && isSpace(text[q]))
            ++q;
        return q < size && text[q] == u'=';
    }

    QStringView text;
    qsizetype pos = 0;
    bool lenient = false;
    QStringView rawElement;
};

// ---- Values ---------------------------------------------------------------------------

struct NamedReference
{
    QLatin1StringView name;
    char16_t character;
};

constexpr NamedReference NamedReferences[] = {
        {QLatin1StringView("amp"), u'&'},        {QLatin1StringView("lt"), u'<'},
        {QLatin1StringView("gt"), u'>'},         {QLatin1StringView("quot"), u'"'},
        {QLatin1StringView("apos"), u'\''},      {QLatin1StringView("nbsp"), u'\u00A0'},
        {QLatin1StringView("copy"), u'\u00A9'},  {QLatin1StringView("reg"), u'\u00AE'},
        {QLatin1StringView("trade"), u'\u2122'}, {QLatin1StringView("ndash"), u'\u2013'},
        {QLatin1StringView("mdash"), u'\u2014'}, {QLatin1StringView("hellip"), u'\u2026'},
        {QLatin1StringView("lsquo"), u'\u2018'}, {QLatin1StringView("rsquo"), u'\u2019'},
        {QLatin1StringView("ldquo"), u'\u201C'}, {QLatin1StringView("rdquo"), u'\u201D'},
        {QLatin1StringView("laquo"), u'\u00AB'}, {QLatin1StringView("raquo"), u'\u00BB'},
        {QLatin1StringView("euro"), u'\u20AC'},
};

// The value of an ASCII digit in base 10 or 16, or -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Appends the character of the reference at value[at] ("&...") and returns the length it
// took, or 0 when it is no reference Kelvra knows (the "&" then stands as written).
qsizetype appendReference(QString &out, QStringView value, qsizetype at)
{
    const qsizetype size = value.size();
    qsizetype p = at + 1;
    if (p < size && value[p] == u'#') {
        ++p;
        const bool hex = p < size && (value[p] == u'x' || value[p] == u'X');
        if (hex)
            ++p;
        const qsizetype digitsStart = p;
        char32_t code = 0;
        bool tooLarge = false;
        for (; p < size; ++p) {
            const int digit = digitValue(value[p], hex ? 16 : 10);
            if (digit < 0)
                break;
            if (!tooLarge)
                code = code * (hex ? 16 : 10) + char32_t(digit);
            tooLarge = tooLarge || code > 0x10FFFF;
        }
        if (p == digitsStart)
            return 0;
        if (p < size && value[p] == u';')
            ++p;
        if (tooLarge || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        out.append(QChar::fromUcs4(code));
        return p - at;
    }
    const qsizetype nameStart = p;
    while (p < size && isAsciiAlnum(value[p]))
        ++p;
    const QStringView name = value.sliced(nameStart, p - nameStart);
    const bool semicolon = p < size && value[p] == u';';
    for (const NamedReference &reference : NamedReferences) {
        if (name != reference.name)
            continue;
        // The four oldest names also stand without ";", unless a letter, digit or "="
        // follows (as in a query "?a=1&copy=2"), as browsers read them in attributes.
        const bool legacy = reference.name.size() <= 4 && reference.character < 0x80;
        if (!semicolon && !legacy)
            return 0;
        if (!semicolon && p < size && value[p] == u'=')
            return 0;
        out.append(QChar(reference.character));
        return p - at + (semicolon ? 1 : 0);
    }
    return 0;
}

QString decoded(QStringView value)
{
    if (!value.contains(u'&'))
        return value.toString();
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        if (value[i] == u'&') {
            if (const qsizetype taken = appendReference(out, value, i)) {
                i += taken;
                continue;
            }
        }
        out.append(value[i++]);
    }
    return out;
}

bool isBareFileName(const QString &source)
{
    return !source.isEmpty() && !source.contains(u'/') && !source.contains(u'\\');
}

// The picture's options as a modern block writes them into its style: the border, the
// spacing and the alignment in CSS, and the scaling.
struct PictureStyle
{
    QString border;
    QString hSpace;
    QString vSpace;
    QString align;
    bool scales = false;
};

// A length as typed: the whole number the block wrote as "Npx", else the text itself.
QString typedLength(QStringView css)
{
    if (css.size() > 2 && css.endsWith(u"px")) {
        const QStringView number = css.chopped(2);
        if (std::all_of(number.begin(), number.end(),
                        [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
            return number.toString();
    }
    return css.toString();
}

// The style Kelvra writes for a modern block's picture: its rules in their order, each
// at most once, "margin-left" with "margin-right" and "margin-top" with "margin-bottom"
// of the same length. Any other style is not Kelvra's, and nothing of it is taken.
std::optional<PictureStyle> pictureStyle(QStringView style)
{
    static constexpr QStringView RuleNames[]
            = {u"border:", u"margin-left:",    u"margin-right:", u"margin-top:", u"margin-bottom:",
               u"float:",  u"vertical-align:", u"max-width:",    u"height:"};
    // The rules, split at each ";" that a rule's name follows (a typed length may hold
    // a ";" of its own).
    QList<QStringView> rules;
    qsizetype from = 0;
    for (qsizetype at = style.indexOf(u';'); at >= 0; at = style.indexOf(u';', at + 1)) {
        const QStringView rest = style.sliced(at + 1);
        if (std::any_of(std::begin(RuleNames), std::end(RuleNames),
                        [rest](QStringView name) { return rest.startsWith(name); })) {
            rules.append(style.sliced(from, at - from));
            from = at + 1;
        }
    }
    rules.append(style.sliced(from));

    PictureStyle read;
    qsizetype next = 0;
    const auto ruleAt = [&](qsizetype i, QStringView name) {
        return i < rules.size() && rules.at(i).startsWith(name) ? rules.at(i).sliced(name.size())
                                                                : QStringView();
    };
    const auto has = [&](qsizetype i, QStringView name) {
        return i < rules.size() && rules.at(i).startsWith(name);
    };
    if (has(next, u"border:") && rules.at(next).endsWith(u" solid")) {
        read.border = typedLength(ruleAt(next, u"border:").chopped(6));
        ++next;
    }
    for (const auto &[first, second, into] :
         {std::tuple {u"margin-left:", u"margin-right:", &read.hSpace},
          std::tuple {u"margin-top:", u"margin-bottom:", &read.vSpace}}) {
        if (has(next, first) && has(next + 1, second)
            && ruleAt(next, first) == ruleAt(next + 1, second)) {
            *into = typedLength(ruleAt(next, first));
            next += 2;
        }
    }
    if (has(next, u"float:")) {
        const QStringView side = ruleAt(next, u"float:");
        if (side != u"left" && side != u"right")
            return std::nullopt;
        read.align = side.toString().toUpper();
        ++next;
    } else if (has(next, u"vertical-align:")) {
        // The old ALIGN names of the CSS values; any other value was written as typed.
        const QStringView value = ruleAt(next, u"vertical-align:");
        read.align = value == u"text-top" ? QStringLiteral("TEXTTOP")
                : value == u"top" || value == u"middle" || value == u"baseline"
                        || value == u"bottom"
                ? value.toString().toUpper()
                : value.toString();
        ++next;
    }
    if (has(next, u"max-width:") && ruleAt(next, u"max-width:") == u"100%"
        && has(next + 1, u"height:") && ruleAt(next + 1, u"height:") == u"auto") {
        read.scales = true;
        next += 2;
    }
    if (next == 0 || next != rules.size())
        return std::nullopt;
    return read;
}

// ---- Units of a document --------------------------------------------------------------

// A <MAP> element with its areas.
struct MapElement
{
    Token open;
    QList<Token> areas;
    qsizetype end = 0; // after </MAP>, or the end of the text when it has none
    bool closed = false;
};

// What the document is made of, as far as maps go: Kelvra's blocks, pictures with a
// USEMAP, map elements. Everything else only separates them.
struct Unit
{
    enum class Kind { Block, Image, Map };
    Kind kind = Kind::Block;
    qsizetype begin = 0;
    qsizetype end = 0;
    JSMode blockMode = JSMode::Disabled; // blocks: the mode their script names
    Token image; // images
    MapElement map; // maps
};

QString kelvraHeader()
{
    return QStringLiteral("<!-- This Image Map was created by ") + AppInfo::title()
            + QStringLiteral(" -->");
}

qsizetype skipLineBreaks(QStringView text, qsizetype from, int count)
{
    for (int i = 0; i < count && from < text.size(); ++i) {
        if (text.sliced(from).startsWith(u"\r\n"))
            from += 2;
        else if (text[from] == u'\n' || text[from] == u'\r')
            from += 1;
        else
            break;
    }
    return from;
}

// The first needle at or after from that begins a line.
qsizetype lineIndexOf(QStringView text, QStringView needle, qsizetype from)
{
    for (qsizetype at = text.indexOf(needle, from); at >= 0; at = text.indexOf(needle, at + 1)) {
        if (at == 0 || text[at - 1] == u'\n' || text[at - 1] == u'\r')
            return at;
    }
    return -1;
}

// The next line that begins with a given text, for searches that only move forward: the
// last answer serves every later search that starts before it, so many damaged blocks
// still cost one pass over the text.
class LineFinder
{
public:
    explicit LineFinder(QString needle)
        : needle(std::move(needle))
    { }

    qsizetype next(QStringView text, qsizetype from)
    {
        const bool known = searched && from >= searchedFrom && (found < 0 || found >= from);
        if (!known) {
            found = lineIndexOf(text, needle, from);
            searchedFrom = from;
            searched = true;
        }
        return found;
    }

    const QString &text() const { return needle; }

private:
    QString needle;
    bool searched = false;
    qsizetype searchedFrom = 0;
    qsizetype found = -1;
};

// The closing comments of Kelvra's blocks.
struct BlockEnds
{
    LineFinder map {QStringLiteral("<!-- End Image Map-->")};
    LineFinder defaultImage {QStringLiteral("<!-- End Default Image -->")};
    LineFinder textArea {QStringLiteral("<!-- End Textarea -->")};
};

// The end of the block whose header stands at begin, and the mode its script names. The
// closing comments Kelvra writes begin their lines, so a typed text holding one cannot
// end a block early; a block whose end is missing before the next header is none.
std::optional<std::pair<qsizetype, JSMode>> kelvraBlockEnd(QStringView text, qsizetype begin,
                                                           BlockEnds &ends)
{
    const QString header = kelvraHeader();
    const qsizetype afterHeader = begin + header.size();
    const auto headerIn = [&](qsizetype from, qsizetype to) {
        return text.sliced(from, to - from).contains(header);
    };
    const qsizetype mapEnd = ends.map.next(text, afterHeader);
    if (mapEnd < 0 || headerIn(afterHeader, mapEnd))
        return std::nullopt;
    const QStringView opening = text.sliced(afterHeader, mapEnd - afterHeader);
    const auto functions = [&](QStringView name) {
        const QString line = QStringLiteral("// Functions onMouseOver - ") + name.toString();
        for (qsizetype at = lineIndexOf(opening, line, 0); at >= 0;
             at = lineIndexOf(opening, line, at + 1)) {
            const qsizetype after = at + line.size();
            if (after == opening.size() || opening[after] == u'\r' || opening[after] == u'\n')
                return true;
        }
        return false;
    };
    const qsizetype afterMap = mapEnd + ends.map.text().size();
    const auto closedBy = [&](LineFinder &comment, int lineBreaks,
                              JSMode mode) -> std::optional<std::pair<qsizetype, JSMode>> {
        const qsizetype at = comment.next(text, afterMap);
        if (at < 0 || headerIn(afterMap, at))
            return std::nullopt;
        return std::pair {skipLineBreaks(text, at + comment.text().size(), lineBreaks), mode};
    };
    if (functions(u"Switching Images"))
        return closedBy(ends.defaultImage, 1, JSMode::SwitchImages);
    if (functions(u"TextArea Messages"))
        return closedBy(ends.textArea, 0, JSMode::TextArea);
    if (functions(u"Tool Tip Messages"))
        return std::pair {skipLineBreaks(text, afterMap, 2), JSMode::ToolTips};
    // Only a modern block has a script for status-bar messages.
    if (functions(u"Status Bar Messages"))
        return std::pair {afterMap, JSMode::StatusBar};
    return std::pair {afterMap, JSMode::Disabled};
}

// Reads the document's units in order from its start, one at a time.
class UnitReader
{
public:
    explicit UnitReader(QStringView text)
        : text(text)
        , scanner(text, 0, text.size(), false)
    { }

    std::optional<Unit> next()
    {
        std::optional<MapElement> open;
        while (const std::optional<Token> token = scanner.next()) {
            if (token->kind == Token::Kind::Comment) {
                if (open || text.sliced(token->begin, token->end - token->begin) != header)
                    continue;
                if (const auto block = kelvraBlockEnd(text, token->begin, ends)) {
                    scanner.seek(block->first);
                    Unit unit;
                    unit.kind = Unit::Kind::Block;
                    unit.begin = token->begin;
                    unit.end = block->first;
                    unit.blockMode = block->second;
                    return unit;
                }
                continue;
            }
            if (token->kind == Token::Kind::StartTag && named(token->name, u"map")) {
                if (!open) {
                    open.emplace();
                    open->open = *token;
                }
                continue;
            }
            if (open) {
                if (token->kind == Token::Kind::StartTag && named(token->name, u"area")) {
                    open->areas.append(*token);
                } else if (token->kind == Token::Kind::EndTag && named(token->name, u"map")) {
                    open->end = token->end;
                    open->closed = token->closed;
                    break;
                }
                continue;
            }
            if (token->kind == Token::Kind::StartTag && named(token->name, u"img")
                && token->attribute(u"usemap")) {
                Unit unit;
                unit.kind = Unit::Kind::Image;
                unit.begin = token->begin;
                unit.end = token->end;
                unit.image = *token;
                return unit;
            }
        }
        if (!open)
            return std::nullopt;
        if (!open->closed)
            open->end = text.size();
        Unit unit;
        unit.kind = Unit::Kind::Map;
        unit.begin = open->open.begin;
        unit.end = open->end;
        unit.map = *open;
        return unit;
    }

private:
    QStringView text;
    Scanner scanner;
    const QString header = kelvraHeader();
    BlockEnds ends;
};

QString mapName(const MapElement &map, bool decode)
{
    const Attribute *name = map.open.attribute(u"name");
    if (!name)
        name = map.open.attribute(u"id");
    if (!name)
        return QString();
    return decode ? decoded(name->value) : name->value.toString();
}

QString usemapName(const Token &image, bool decode)
{
    const Attribute *usemap = image.attribute(u"usemap");
    QString name
            = usemap ? (decode ? decoded(usemap->value) : usemap->value.toString()) : QString();
    if (name.startsWith(u'#'))
        name.remove(0, 1);
    return name;
}

bool uses(const Token &image, const MapElement &map)
{
    return usemapName(image, true).compare(mapName(map, true), Qt::CaseInsensitive) == 0;
}

bool onlySpaceBetween(QStringView text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!isSpace(text[i]))
            return false;
    }
    return true;
}

// ---- Reading one map ------------------------------------------------------------------

// The pieces of a Kelvra block its areas' texts come from, as written.
struct BlockScript
{
    std::optional<QString> homePage; // the second comment line's address
    QHash<int, QString> images; // switching images: imageKon.src
    std::optional<QString> originalImage; // origimage.src
    std::optional<Attribute> defaultImage; // the default picture's SRC
    QHash<int, QString> tips; // TAreaTips[K]
    std::optional<QString> textAreaContent;
    bool scales = false; // the modern script scales the map with the picture
    std::optional<QString> mapName; // the modern script's mapName
};

// What a map is read from: its picture tag and map element, and for Kelvra's blocks
// their mode, their script and how their texts are written.
struct MapSource
{
    const Token *image = nullptr;
    const MapElement *map = nullptr;
    bool kelvra = false;
    bool modern = false; // a modern block: its texts in attributes, its options in CSS
    bool escaped = false; // a block of today's Kelvra: its texts escaped for their places
    JSMode scriptMode = JSMode::Disabled; // classic blocks: Disabled for a standard map
    BlockScript script;
};

struct Coordinates
{
    QList<int> values;
    bool numbers = true;
    bool inRange = true;
};

Coordinates parseCoordinates(QStringView text)
{
    Coordinates coordinates;
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size;) {
        while (p < size && (isSpace(text[p]) || text[p] == u','))
            ++p;
        if (p >= size)
            break;
        const qsizetype start = p;
        while (p < size && !isSpace(text[p]) && text[p] != u',')
            ++p;
        const QStringView number = text.sliced(start, p - start);
        // A sign, digits and at most one decimal point, with a digit somewhere.
        qsizetype i = (number[0] == u'+' || number[0] == u'-') ? 1 : 0;
        bool digit = false;
        bool point = false;
        for (; i < number.size(); ++i) {
            const QChar c = number[i];
            if (c.unicode() >= u'0' && c.unicode() <= u'9')
                digit = true;
            else if (c == u'.' && !point)
                point = true;
            else
                break;
        }
        if (i < number.size() || !digit) {
            coordinates.numbers = false;
            return coordinates;
        }
        const double value = std::nearbyint(number.toString().toDouble());
        if (!(value >= std::numeric_limits<qint16>::min()
              && value <= std::numeric_limits<qint16>::max())) {
            coordinates.inRange = false;
            continue;
        }
        coordinates.values.append(int(value));
    }
    return coordinates;
}

enum class Shape { Rectangle, Circle, Polygon, Default };

Shape shapeOf(const Token &area)
{
    const Attribute *shape = area.attribute(u"shape");
    if (!shape)
        return Shape::Rectangle;
    const QString keyword = shape->value.trimmed().toString().toLower();
    if (keyword == u"circ" || keyword == u"circle")
        return Shape::Circle;
    if (keyword == u"poly" || keyword == u"polygon")
        return Shape::Polygon;
    if (keyword == u"default")
        return Shape::Default;
    return Shape::Rectangle;
}

// A handler's text matched against one of Kelvra's forms; the captures, or nothing.
std::optional<QRegularExpressionMatch> handler(const QRegularExpression &form, const QString &text)
{
    QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match;
}

const QRegularExpression &statusForm()
{
    static const QRegularExpression form(
            QStringLiteral(
                    R"re(^\s*window\.status\s*=\s*'(.*)'\s*;?\s*(?:return\s+true\s*;?\s*)?$)re"),
            QRegularExpression::DotMatchesEverythingOption);
    return form;
}
const QRegularExpression &switchOnForm()
{
    static const QRegularExpression form(
            QStringLiteral(R"re(^\s*on\s*\(\s*'image(\d+)'\s*\)\s*;?\s*$)re"));
    return form;
}
const QRegularExpression &switchOffForm()
{
    static const QRegularExpression form(
            QStringLiteral(R"re(^\s*off\s*\(\s*'origimage'\s*\)\s*;?\s*$)re"));
    return form;
}
const QRegularExpression &writeTipForm()
{
    static const QRegularExpression form(QStringLiteral(
            R"re(^\s*writeTip\s*\(\s*(\d+)\s*\)\s*;?\s*(?:return\s+true\s*;?\s*)?$)re"));
    return form;
}
const QRegularExpression &showTipForm()
{
    static const QRegularExpression form(
            QStringLiteral(R"re(^\s*showtip\s*\(\s*this\s*,\s*event\s*,\s*'(.*)'\s*\)\s*;?\s*$)re"),
            QRegularExpression::DotMatchesEverythingOption);
    return form;
}
const QRegularExpression &hideTipForm()
{
    static const QRegularExpression form(QStringLiteral(R"re(^\s*hidetip\s*\(\s*\)\s*;?\s*$)re"));
    return form;
}

// One area as the map holds it, before its texts are settled.
struct TakenArea
{
    Shape shape = Shape::Rectangle;
    QList<int> values;
    QString link;
    QString target;
    QString message;
    QString alt; // standard maps: the ALT text, a message where no handler gives one
    QString statusMessage;
    bool hasAlt = false;
    bool statusOver = false; // standard maps: onMouseOver and onMouseOut in the status-bar form
    bool statusOut = false;
};

class MapBuilder
{
public:
    explicit MapBuilder(const MapSource &source)
        : source(source)
    { }

    MapReadResult build(qsizetype begin, qsizetype end)
    {
        MapReading reading;
        reading.begin = begin;
        reading.end = end;
        reading.kelvraBlock = source.kelvra;
        MapDescription &d = reading.description;
        if (source.script.homePage)
            d.homePageAddress = *source.script.homePage;

        readImage(reading);
        const Token &open = source.map->open;
        const Attribute *name = open.attribute(u"name");
        if (!name)
            name = open.attribute(u"id");
        d.name = name ? value(*name) : QString();
        // A modern script holds the name too, in a string whose escapes leave no doubt
        // (the attribute writes a typed "&quot;" and a quote alike).
        if (source.modern && source.escaped && source.script.mapName && name
            && Quoting::attribute(Quoting::fromScriptString(*source.script.mapName)) == name->value)
            d.name = Quoting::fromScriptString(*source.script.mapName);
        dropMapAttributes();

        QList<TakenArea> taken;
        for (int i = 0; i < source.map->areas.size(); ++i) {
            if (std::optional<QString> problem = takeArea(source.map->areas.at(i), i + 1, taken))
                return {std::nullopt, *problem};
        }

        qsizetype figures = 0;
        for (const TakenArea &area : taken)
            figures += area.shape == Shape::Polygon ? area.values.size() / 2 - 2 : 1;
        if (figures > MaxFigures)
            return {std::nullopt, figuresProblem(figures)};

        settleMode(d, taken);
        settleSources(reading, taken);
        for (int i = 0; i < taken.size(); ++i)
            addArea(reading, taken.at(i), i + 1);

        if (hasDefaultArea)
            notes.prepend(defaultAreaNote());
        if (!dropped.isEmpty())
            notes.append(droppedAttributesNote(dropped));
        reading.notes = notes;
        return {std::move(reading), QString()};
    }

private:
    // An attribute's text: in today's blocks with the escapes of its place undone, in
    // older blocks as written, elsewhere with its references decoded.
    QString value(const Attribute &attribute) const
    {
        if (!source.kelvra)
            return decoded(attribute.value);
        if (!source.escaped || attribute.quote == u'\'')
            return attribute.value.toString();
        return attribute.quote == u'"' ? Quoting::fromAttribute(attribute.value)
                                       : Quoting::fromBareAttribute(attribute.value);
    }
    // A handler attribute as its forms are matched: Kelvra's as written, its strings then
    // read by handlerString().
    QString handlerValue(const Attribute *attribute) const
    {
        if (!attribute)
            return QString();
        return source.kelvra ? attribute->value.toString() : decoded(attribute->value);
    }
    QString handlerString(const QString &written) const
    {
        return source.kelvra && source.escaped ? Quoting::fromHandlerString(written) : written;
    }
    QString scriptString(const QString &written) const
    {
        return source.escaped ? Quoting::fromScriptString(written) : written;
    }
    QString value(const Token &tag, QStringView name) const
    {
        const Attribute *attribute = tag.attribute(name);
        return attribute ? value(*attribute) : QString();
    }

    // Remembers an attribute Insert will not write, once by its name in lower case.
    void drop(QStringView name)
    {
        const QString lower = name.toString().toLower();
        if (!dropped.contains(lower))
            dropped.append(lower);
    }

    void dropOthers(const Token &tag, std::initializer_list<QStringView> kept)
    {
        for (const Attribute &attribute : tag.attributes) {
            bool keep = false;
            for (const QStringView name : kept)
                keep = keep || named(attribute.name, name);
            if (!keep)
                drop(attribute.name);
        }
    }

    void readImage(MapReading &reading)
    {
        const Token &image = *source.image;
        MapDescription &d = reading.description;
        reading.pictureSource = value(image, u"src");
        d.imageWidth = value(image, u"width");
        d.imageHeight = value(image, u"height");
        d.altText = value(image, u"alt");
        if (source.modern) {
            d.modernHtml = true;
            d.scaleMap = source.script.scales;
            if (const Attribute *style = image.attribute(u"style")) {
                if (const std::optional<PictureStyle> read = pictureStyle(value(*style))) {
                    d.border = read->border;
                    d.hSpace = read->hSpace;
                    d.vSpace = read->vSpace;
                    d.align = read->align;
                    d.scaleMap = d.scaleMap || read->scales;
                } else {
                    drop(style->name);
                }
            }
            dropOthers(image, {u"src", u"usemap", u"width", u"height", u"alt", u"style"});
            return;
        }
        d.border = value(image, u"border");
        d.hSpace = value(image, u"hspace");
        d.vSpace = value(image, u"vspace");
        d.align = value(image, u"align");
        dropOthers(image,
                   {u"src", u"usemap", u"width", u"height", u"alt", u"border", u"hspace", u"vspace",
                    u"align"});
    }

    void dropMapAttributes()
    {
        const Token &open = source.map->open;
        const Attribute *name = open.attribute(u"name");
        const Attribute *id = open.attribute(u"id");
        for (const Attribute &attribute : open.attributes) {
            if (named(attribute.name, u"name") && &attribute == name)
                continue;
            if (named(attribute.name, u"id") && &attribute == id
                && (!name || value(*id) == value(*name)))
                continue;
            drop(attribute.name);
        }
    }

    // Takes the area or leaves it out with a note; a problem refuses the whole map.
    std::optional<QString> takeArea(const Token &tag, int number, QList<TakenArea> &taken)
    {
        TakenArea area;
        area.shape = shapeOf(tag);
        if (area.shape == Shape::Default) {
            hasDefaultArea = true;
            return std::nullopt;
        }
        const Attribute *href = tag.attribute(u"href");
        if (!href) {
            notes.append(leftOut(number, QStringLiteral("has no link")));
            return std::nullopt;
        }
        const Attribute *coords = tag.attribute(u"coords");
        const Coordinates c = coords ? parseCoordinates(coords->value) : Coordinates {};
        if (!coords || (c.numbers && c.values.isEmpty() && c.inRange)) {
            notes.append(leftOut(number, QStringLiteral("has no coordinates")));
            return std::nullopt;
        }
        if (!c.numbers) {
            notes.append(leftOut(number, QStringLiteral("has coordinates that are not numbers")));
            return std::nullopt;
        }
        if (!c.inRange)
            return rangeProblem(number);
        area.values = c.values;
        const qsizetype count = c.values.size();
        switch (area.shape) {
        case Shape::Rectangle:
            if (count != 4) {
                notes.append(
                        leftOut(number,
                                QStringLiteral("is a rectangle with %1 coordinates instead of 4")
                                        .arg(count)));
                return std::nullopt;
            }
            break;
        case Shape::Circle:
            if (count != 3) {
                notes.append(leftOut(
                        number,
                        QStringLiteral("is a circle with %1 coordinates instead of 3").arg(count)));
                return std::nullopt;
            }
            if (c.values.at(2) < 0) {
                notes.append(leftOut(number, QStringLiteral("is a circle with a negative radius")));
                return std::nullopt;
            }
            break;
        case Shape::Polygon:
            if (count % 2 != 0) {
                notes.append(leftOut(
                        number, QStringLiteral("is a polygon with an odd number of coordinates")));
                return std::nullopt;
            }
            if (count < 6) {
                notes.append(
                        leftOut(number, QStringLiteral("is a polygon with fewer than 3 corners")));
                return std::nullopt;
            }
            break;
        case Shape::Default:
            break;
        }
        area.link = value(*href);
        area.target = value(tag, u"target");
        readMouseOver(tag, area, int(taken.size()) + 1);
        taken.append(area);
        return std::nullopt;
    }

    // The area's mouse-over text by the mode's handler. The handlers and texts taken are
    // kept, every other attribute of the area is dropped; a standard map's handlers and
    // ALT text are settled with its mode.
    void readMouseOver(const Token &tag, TakenArea &area, int position)
    {
        if (source.modern) {
            readModernTexts(tag, area);
            return;
        }
        const Attribute *over = tag.attribute(u"onmouseover");
        const Attribute *out = tag.attribute(u"onmouseout");
        const QString overText = handlerValue(over);
        const QString outText = handlerValue(out);
        const BlockScript &script = source.script;
        bool overKept = false;
        bool outKept = false;
        bool altKept = false;
        switch (source.scriptMode) {
        case JSMode::Disabled:
        case JSMode::StatusBar:
            if (const Attribute *alt = tag.attribute(u"alt")) {
                area.alt = value(*alt);
                area.hasAlt = altKept = true;
            }
            if (const auto match = over ? handler(statusForm(), overText) : std::nullopt) {
                const QString written = match->captured(1);
                // Kelvra writes the message into ALT too, where a reference the user typed
                // for an apostrophe stays as typed: ALT gives it back when it fits.
                area.statusMessage = source.kelvra && source.escaped && area.hasAlt
                                && Quoting::handlerString(area.alt) == written
                        ? area.alt
                        : handlerString(written);
                area.statusOver = overKept = true;
            }
            area.statusOut = outKept = out && handler(statusForm(), outText).has_value();
            break;
        case JSMode::SwitchImages: {
            int image = position;
            if (const auto match = over ? handler(switchOnForm(), overText) : std::nullopt) {
                image = match->captured(1).toInt();
                overKept = true;
            }
            area.message = scriptString(script.images.value(image));
            outKept = out && handler(switchOffForm(), outText).has_value();
            break;
        }
        case JSMode::TextArea: {
            int tip = position + 1;
            if (const auto match = over ? handler(writeTipForm(), overText) : std::nullopt) {
                tip = match->captured(1).toInt();
                overKept = true;
            }
            area.message = scriptString(script.tips.value(tip));
            const auto back = out ? handler(writeTipForm(), outText) : std::nullopt;
            outKept = back && back->captured(1).toInt() == 1;
            break;
        }
        case JSMode::ToolTips:
            if (const auto match = over ? handler(showTipForm(), overText) : std::nullopt) {
                area.message = handlerString(match->captured(1));
                overKept = true;
            }
            outKept = out && handler(hideTipForm(), outText).has_value();
            break;
        }
        for (const Attribute &attribute : tag.attributes) {
            const bool kept = named(attribute.name, u"shape") || named(attribute.name, u"coords")
                    || named(attribute.name, u"href") || named(attribute.name, u"target")
                    || named(attribute.name, u"nohref") || (overKept && &attribute == over)
                    || (outKept && &attribute == out) || (altKept && named(attribute.name, u"alt"));
            if (!kept)
                drop(attribute.name);
        }
    }

    // A modern area's message from the attribute its mode keeps it in; the alt text is
    // made from the message or the link, so it is Kelvra's too.
    void readModernTexts(const Token &tag, TakenArea &area)
    {
        const JSMode mode = source.scriptMode;
        const QStringView kept = mode == JSMode::StatusBar || mode == JSMode::ToolTips
                ? QStringView(u"title")
                : mode == JSMode::TextArea     ? QStringView(u"data-message")
                : mode == JSMode::SwitchImages ? QStringView(u"data-image")
                                               : QStringView();
        if (const Attribute *message = kept.isEmpty() ? nullptr : tag.attribute(kept)) {
            area.message = value(*message);
            // Line breaks are written as references; a tool tip's <br> too.
            const Attribute *alt = tag.attribute(u"alt");
            if (mode == JSMode::ToolTips)
                area.message = toolTip(area.message, alt ? value(*alt) : QString());
            else if (mode != JSMode::SwitchImages)
                area.message.replace(QStringLiteral("&#10;"), QStringLiteral("\n"));
        }
        dropOthers(tag, {u"shape", u"coords", u"href", u"target", u"nohref", u"alt", kept});
    }

    // A tool tip from its title, where every <br> became a line break, written "&#10;",
    // and its alt text, where it became a space: a "&#10;" the alt text holds as well was
    // a line break of the message. Without such an alt text every one was a <br>.
    static QString toolTip(const QString &title, const QString &alt)
    {
        const QString lineBreak = QStringLiteral("&#10;");
        QString message;
        qsizetype inAlt = 0;
        for (qsizetype at = 0; at < title.size();) {
            const bool titleBreak = QStringView(title).sliced(at).startsWith(lineBreak);
            const QStringView altRest = QStringView(alt).sliced(std::min(inAlt, alt.size()));
            if (titleBreak && altRest.startsWith(u' ')) {
                message += QStringLiteral("<br>");
                at += lineBreak.size();
                inAlt += 1;
            } else if (titleBreak && altRest.startsWith(lineBreak)) {
                message += u'\n';
                at += lineBreak.size();
                inAlt += lineBreak.size();
            } else if (!altRest.isEmpty() && altRest.front() == title[at]) {
                message += title[at++];
                ++inAlt;
            } else {
                return QString(title).replace(lineBreak, QStringLiteral("<br>"));
            }
        }
        if (inAlt != alt.size())
            return QString(title).replace(lineBreak, QStringLiteral("<br>"));
        return message;
    }

    void settleMode(MapDescription &d, QList<TakenArea> &taken)
    {
        if (source.modern || source.scriptMode != JSMode::Disabled) {
            d.mode = source.scriptMode;
            return;
        }
        bool statusBar = false;
        for (const TakenArea &area : taken)
            statusBar = statusBar || !area.statusMessage.isEmpty();
        d.mode = statusBar ? JSMode::StatusBar : JSMode::Disabled;
        // Insert writes the handlers and the ALT text only for an area with a message.
        for (TakenArea &area : taken) {
            if (statusBar)
                area.message = area.statusMessage.isEmpty() ? area.alt : area.statusMessage;
            if (area.statusOver && area.message.isEmpty())
                drop(u"onmouseover");
            if (area.statusOut && area.message.isEmpty())
                drop(u"onmouseout");
            if (area.hasAlt && area.alt != area.message)
                drop(u"alt");
        }
    }

    void settleSources(MapReading &reading, const QList<TakenArea> &taken)
    {
        MapDescription &d = reading.description;
        const BlockScript &script = source.script;
        if (d.mode == JSMode::SwitchImages)
            d.defaultContent = script.originalImage ? scriptString(*script.originalImage)
                    : script.defaultImage           ? value(*script.defaultImage)
                                                    : QString();
        else if (d.mode == JSMode::TextArea)
            d.defaultContent = script.tips.contains(1) ? scriptString(script.tips.value(1))
                    : !script.textAreaContent          ? QString()
                    : source.escaped ? Quoting::fromTextAreaText(*script.textAreaContent)
                                     : *script.textAreaContent;

        bool bare = isBareFileName(reading.pictureSource);
        if (d.mode == JSMode::SwitchImages) {
            bare = bare && (d.defaultContent.isEmpty() || isBareFileName(d.defaultContent));
            for (const TakenArea &area : taken)
                bare = bare && (area.message.isEmpty() || isBareFileName(area.message));
        }
        d.fileNameOnly = bare;
        d.pictureFileName = ImagePaths::ImageFileName(reading.pictureSource);
        if (!bare)
            d.pictureFileUrl = reading.pictureSource;
    }

    void addArea(MapReading &reading, const TakenArea &taken, int rowNumber)
    {
        MapArea area;
        const QList<int> &v = taken.values;
        switch (taken.shape) {
        case Shape::Rectangle:
            area.figType = FigureKind::Rectangle;
            area.points = {QPoint(v.at(0), v.at(1)), QPoint(v.at(2), v.at(3))};
            break;
        case Shape::Circle: {
            area.figType = FigureKind::Circle;
            area.radius = qint16(v.at(2));
            const int right = v.at(0) + v.at(2);
            const int dragX
                    = right <= std::numeric_limits<qint16>::max() ? right : v.at(0) - v.at(2);
            area.points = {QPoint(v.at(0), v.at(1)), QPoint(dragX, v.at(1))};
            break;
        }
        case Shape::Polygon:
            area.figType = FigureKind::Line;
            for (int i = 0; i + 1 < v.size(); i += 2)
                area.points.append(QPoint(v.at(i), v.at(i + 1)));
            break;
        case Shape::Default:
            return;
        }
        area.link = taken.link;
        area.target = taken.target;
        area.message = taken.message;
        reading.areas.append(area);
        reading.description.rows.append(AreaTexts::areaRow(rowNumber, area));
    }

    const MapSource &source;
    QStringList notes;
    QStringList dropped;
    bool hasDefaultArea = false;
};

// ---- Kelvra's blocks ------------------------------------------------------------------

QList<QStringView> lines(QStringView text)
{
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        result.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    result.append(text.sliced(start));
    return result;
}

// The script's entries: origimage, imageKon and TAreaTips[K], each string taken whole up
// to the line's last quote.
void readScript(QStringView script, BlockScript &into)
{
    static const QRegularExpression original(
            QStringLiteral(R"re(^\s*origimage\.src\s*=\s*"(.*)"\s*;?\s*$)re"));
    static const QRegularExpression image(
            QStringLiteral(R"re(^\s*image(\d+)on\.src\s*=\s*"(.*)"\s*;?\s*$)re"));
    static const QRegularExpression tip(
            QStringLiteral(R"re(^\s*TAreaTips\[\s*(\d+)\s*\]\s*=\s*"(.*)"\s*;?\s*$)re"));
    static const QRegularExpression mapName(
            QStringLiteral(R"re(^\s*const\s+mapName\s*=\s*"(.*)"\s*;?\s*$)re"));
    for (const QStringView line : lines(script)) {
        if (!line.contains(u'"'))
            continue;
        if (const QRegularExpressionMatch m = original.match(line); m.hasMatch()) {
            if (!into.originalImage)
                into.originalImage = m.captured(1);
        } else if (const QRegularExpressionMatch m = image.match(line); m.hasMatch()) {
            if (!into.images.contains(m.captured(1).toInt()))
                into.images.insert(m.captured(1).toInt(), m.captured(2));
        } else if (const QRegularExpressionMatch m = tip.match(line); m.hasMatch()) {
            if (!into.tips.contains(m.captured(1).toInt()))
                into.tips.insert(m.captured(1).toInt(), m.captured(2));
        } else if (const QRegularExpressionMatch m = mapName.match(line); m.hasMatch()) {
            if (!into.mapName)
                into.mapName = m.captured(1);
        }
    }
}

// The second line of a block, "<!-- address -->": the home page it names.
std::optional<QString> homePage(QStringView text, qsizetype begin)
{
    const qsizetype afterHeader = begin + kelvraHeader().size();
    const qsizetype lineStart = skipLineBreaks(text, afterHeader, 1);
    qsizetype lineEnd = lineStart;
    while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
        ++lineEnd;
    const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
    if (lineStart == afterHeader || line.size() < 9 || !line.startsWith(u"<!-- ")
        || !line.endsWith(u" -->"))
        return std::nullopt;
    return line.sliced(5, line.size() - 9).toString();
}

// Whether the quote stands in a script string unescaped: after no backslash, or after an
// even number of them.
bool unescapedIn(QStringView written, QChar quote)
{
    for (qsizetype at = written.indexOf(quote); at >= 0; at = written.indexOf(quote, at + 1)) {
        qsizetype backslashes = 0;
        while (at - backslashes > 0 && written[at - backslashes - 1] == u'\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return true;
    }
    return false;
}

// Whether the block was written with its texts escaped, as Kelvra writes them now. Older
// Kelvra wrote them as typed; such a block shows it where a typed quote stands unescaped
// in a value, a handler's string or a script string, and its texts are then taken as
// written. A block holding no such quote reads the same either way, but for a typed
// backslash escape or reference, which today's block writes back as it was.
bool writtenEscaped(const Token &image, const MapElement &map, const BlockScript &script)
{
    const auto quoteIn = [](const Token &tag) {
        return std::any_of(tag.attributes.begin(), tag.attributes.end(), [](const Attribute &a) {
            return a.quote == u'"' && a.value.contains(u'"');
        });
    };
    if (quoteIn(image) || quoteIn(map.open))
        return false;
    for (const Token &area : map.areas) {
        if (quoteIn(area))
            return false;
        const Attribute *over = area.attribute(u"onmouseover");
        if (!over)
            continue;
        const QString handlerText = over->value.toString();
        for (const QRegularExpression *form : {&statusForm(), &showTipForm()}) {
            if (const auto match = handler(*form, handlerText);
                match && unescapedIn(match->capturedView(1), u'\''))
                return false;
        }
        // A status-bar message stands in the handler and in ALT. Written alike, the two
        // are as typed unless they also read alike: a backslash escape such as \n reads
        // differently in the two places.
        const Attribute *alt = area.attribute(u"alt");
        if (const auto match = handler(statusForm(), handlerText); match && alt) {
            const QStringView message = match->capturedView(1);
            if (message == alt->value
                && Quoting::fromHandlerString(message) != Quoting::fromAttribute(alt->value))
                return false;
        }
    }
    const auto scriptQuote = [](const QString &written) {
        return unescapedIn(written, u'"');
    };
    return !(script.originalImage && scriptQuote(*script.originalImage))
            && std::none_of(script.images.begin(), script.images.end(), scriptQuote)
            && std::none_of(script.tips.begin(), script.tips.end(), scriptQuote);
}

// Whether the block is in the modern form: its picture and map tags written in lower
// case, which the classic blocks write in upper case, its areas without handlers and
// any script of it a plain "<script>". A classic block edited by hand keeps at least one
// of these.
bool modernBlock(const Token &image, const MapElement &map, bool plainScript)
{
    return plainScript && image.name == u"img" && map.open.name == u"map"
            && std::none_of(map.areas.begin(), map.areas.end(), [](const Token &area) {
                   return area.attribute(u"onmouseover") || area.attribute(u"onmouseout");
               });
}

MapReadResult readBlock(QStringView text, const Unit &block)
{
    Scanner scanner(text, block.begin, block.end, true);
    std::optional<Token> image;
    std::optional<MapElement> map;
    bool inMap = false;
    MapSource source;
    source.kelvra = true;
    bool scriptRead = false;
    bool plainScript = true;
    while (const std::optional<Token> token = scanner.next()) {
        switch (token->kind) {
        case Token::Kind::StartTag:
            if (named(token->name, u"img")) {
                const Attribute *name = token->attribute(u"name");
                if (!image && token->attribute(u"usemap"))
                    image = *token;
                else if (!source.script.defaultImage
                         && ((name && name->value == u"altimg") || token->attribute(u"data-map")))
                    source.script.defaultImage
                            = token->attribute(u"src") ? *token->attribute(u"src") : Attribute {};
            } else if (named(token->name, u"map") && !map) {
                map.emplace();
                map->open = *token;
                inMap = true;
            } else if (named(token->name, u"area") && inMap) {
                map->areas.append(*token);
            } else if (named(token->name, u"script")) {
                plainScript = plainScript
                        && text.sliced(token->begin, token->end - token->begin) == u"<script>";
            }
            break;
        case Token::Kind::EndTag:
            if (named(token->name, u"map") && inMap) {
                map->end = token->end;
                map->closed = token->closed;
                inMap = false;
            }
            break;
        case Token::Kind::RawText:
            if (named(token->name, u"script") && !scriptRead) {
                const QStringView script = text.sliced(token->begin, token->end - token->begin);
                readScript(script, source.script);
                source.script.scales = script.contains(u"// Scale with the picture:");
                scriptRead = true;
            } else if (named(token->name, u"textarea") && !source.script.textAreaContent) {
                source.script.textAreaContent
                        = text.sliced(token->begin, token->end - token->begin).toString();
            }
            break;
        case Token::Kind::Comment:
            break;
        }
    }
    if (!image || !map || !map->closed || !image->closed)
        return {std::nullopt, damagedBlockProblem()};
    source.image = &*image;
    source.map = &*map;
    source.modern = modernBlock(*image, *map, plainScript);
    source.escaped = writtenEscaped(*image, *map, source.script);
    // A classic block's status-bar mode comes from its handlers.
    source.scriptMode = !source.modern && block.blockMode == JSMode::StatusBar ? JSMode::Disabled
                                                                               : block.blockMode;
    source.script.homePage = homePage(text, block.begin);
    return MapBuilder(source).build(block.begin, block.end);
}

// ---- The map at the caret -------------------------------------------------------------

struct Candidate
{
    qsizetype begin = 0;
    qsizetype end = 0;
    int first = 0; // the unit (a block) or the pair's earlier unit
    int second = -1; // the pair's later unit
};

QList<Candidate> candidates(QStringView text, const QList<Unit> &units)
{
    QList<Candidate> found;
    QList<bool> paired(units.size(), false);
    const auto pairable = [&](int i, Unit::Kind first, Unit::Kind second) {
        if (i + 1 >= units.size() || paired.at(i) || paired.at(i + 1))
            return false;
        const Unit &a = units.at(i);
        const Unit &b = units.at(i + 1);
        if (a.kind != first || b.kind != second)
            return false;
        const Unit &image = a.kind == Unit::Kind::Image ? a : b;
        const Unit &map = a.kind == Unit::Kind::Map ? a : b;
        return image.image.closed && uses(image.image, map.map)
                && onlySpaceBetween(text, a.end, b.begin);
    };
    // A picture before its map first, then a map before its picture.
    for (const auto &[first, second] : {std::pair {Unit::Kind::Image, Unit::Kind::Map},
                                        std::pair {Unit::Kind::Map, Unit::Kind::Image}}) {
        for (int i = 0; i + 1 < units.size(); ++i) {
            if (!pairable(i, first, second))
                continue;
            paired[i] = paired[i + 1] = true;
            found.append({units.at(i).begin, units.at(i + 1).end, i, i + 1});
        }
    }
    for (int i = 0; i < units.size(); ++i) {
        if (units.at(i).kind == Unit::Kind::Block)
            found.append({units.at(i).begin, units.at(i).end, i, -1});
    }
    return found;
}

// Of the ranges holding the caret (ends included), the one that begins last.
template<typename Range>
const Range *atCaret(const QList<Range> &ranges, qsizetype caret)
{
    const Range *best = nullptr;
    for (const Range &range : ranges) {
        if (range.begin <= caret && caret <= range.end && (!best || range.begin > best->begin))
            best = &range;
    }
    return best;
}

MapReadResult readPair(const Unit &first, const Unit &second)
{
    const Unit &image = first.kind == Unit::Kind::Image ? first : second;
    const Unit &map = first.kind == Unit::Kind::Map ? first : second;
    if (!map.map.closed)
        return {std::nullopt, unclosedMapProblem(mapName(map.map, true))};
    MapSource source;
    source.image = &image.image;
    source.map = &map.map;
    return MapBuilder(source).build(first.begin, second.end);
}

// Why the picture or map at the caret cannot be read: it lacks its partner or an end.
QString problemOf(const Unit &unit, QList<Unit> &units, UnitReader &reader)
{
    if (unit.kind == Unit::Kind::Image && !unit.image.closed)
        return unclosedImageProblem();
    if (unit.kind == Unit::Kind::Map && !unit.map.closed)
        return unclosedMapProblem(mapName(unit.map, true));
    // The partner may stand anywhere: read the rest of the document.
    const Unit copy = unit;
    while (std::optional<Unit> more = reader.next())
        units.append(std::move(*more));
    for (const Unit &other : std::as_const(units)) {
        if (copy.kind == Unit::Kind::Image && other.kind == Unit::Kind::Map
            && uses(copy.image, other.map))
            return apartProblem(mapName(other.map, true));
        if (copy.kind == Unit::Kind::Map && other.kind == Unit::Kind::Image
            && uses(other.image, copy.map))
            return apartProblem(mapName(copy.map, true));
    }
    return copy.kind == Unit::Kind::Image ? missingMapProblem(usemapName(copy.image, true))
                                          : unusedMapProblem(mapName(copy.map, true));
}

// Whether a picture or map tag follows after nothing but white space.
bool partnerMayFollow(QStringView text, qsizetype from)
{
    while (from < text.size() && isSpace(text[from]))
        ++from;
    const QStringView rest = text.sliced(from);
    return rest.size() > 4 && rest[0] == u'<'
            && (named(rest.sliced(1, 3), u"img") || named(rest.sliced(1, 3), u"map"))
            && (isSpace(rest[4]) || rest[4] == u'>' || rest[4] == u'/');
}

} // namespace

MapReadResult readAt(const QString &text, qsizetype caret)
{
    caret = qBound(qsizetype(0), caret, text.size());
    UnitReader reader(text);
    QList<Unit> units;
    // The units up to the one holding the caret, and the next one where it may be its
    // partner; the rest of the text is read only to explain a problem.
    while (std::optional<Unit> unit = reader.next()) {
        units.append(std::move(*unit));
        const Unit &last = units.last();
        if (last.begin > caret || (last.end >= caret && !partnerMayFollow(text, last.end)))
            break;
    }
    const QList<Candidate> found = candidates(text, units);
    if (const Candidate *candidate = atCaret(found, caret)) {
        if (candidate->second < 0)
            return readBlock(text, units.at(candidate->first));
        return readPair(units.at(candidate->first), units.at(candidate->second));
    }
    if (const Unit *unit = atCaret(units, caret))
        return {std::nullopt, problemOf(*unit, units, reader)};
    return {std::nullopt, noMapProblem()};
}

} // namespace MapReader
