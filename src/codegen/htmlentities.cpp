#include "codegen/htmlentities.h"

#include "codegen/htmlentitytable.h"
#include "codegen/htmlsyntax.h"

#include <algorithm>

namespace HtmlEntities {

namespace {

using HtmlEntityTable::Entry;

// The entry of a name as the table writes it (with its ";" where it has one), or nullptr.
const Entry *entry(std::string_view name)
{
    const std::span<const Entry> entries = HtmlEntityTable::entries();
    const auto found = std::lower_bound(
            entries.begin(), entries.end(), name,
            [](const Entry &entry, std::string_view wanted) { return entry.name < wanted; });
    return found != entries.end() && found->name == name ? &*found : nullptr;
}

void append(QString &out, const Entry &entry)
{
    out.append(QChar::fromUcs4(entry.first));
    if (entry.second)
        out.append(QChar::fromUcs4(entry.second));
}

// A numeric reference "&#NN" or "&#xHH" at text[at]: what it took, or 0.
qsizetype appendNumber(QString &out, QStringView text, qsizetype at)
{
    const qsizetype size = text.size();
    qsizetype p = at + 2;
    const bool hex = p < size && (text[p] == u'x' || text[p] == u'X');
    if (hex)
        ++p;
    const qsizetype digitsStart = p;
    char32_t code = 0;
    bool tooLarge = false;
    for (; p < size; ++p) {
        const int digit = HtmlSyntax::digitValue(text[p], hex ? 16 : 10);
        if (digit < 0)
            break;
        if (!tooLarge)
            code = code * (hex ? 16 : 10) + char32_t(digit);
        tooLarge = tooLarge || code > 0x10FFFF;
    }
    if (p == digitsStart)
        return 0;
    if (p < size && text[p] == u';')
        ++p;
    if (tooLarge || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    out.append(QChar::fromUcs4(code));
    return p - at;
}

// A named reference at text[at]: what it took, or 0.
qsizetype appendNamed(QString &out, QStringView text, qsizetype at, Place place)
{
    // The letters and digits after "&", as far as the longest name goes (and one more, so
    // that a longer run is not taken for a name with its ";").
    char name[HtmlEntityTable::LongestName + 2];
    const qsizetype start = at + 1;
    qsizetype length = 0;
    while (start + length < text.size() && length <= qsizetype(HtmlEntityTable::LongestName)
           && HtmlSyntax::isAsciiAlnum(text[start + length])) {
        name[length] = char(text[start + length].unicode());
        ++length;
    }
    if (length == 0)
        return 0;
    const qsizetype after = start + length;
    if (after < text.size() && text[after] == u';'
        && length <= qsizetype(HtmlEntityTable::LongestName)) {
        name[length] = ';';
        if (const Entry *found = entry(std::string_view(name, std::size_t(length) + 1))) {
            append(out, *found);
            return length + 2;
        }
    }
    // The longest legacy name the run begins with.
    for (qsizetype n = std::min(length, qsizetype(HtmlEntityTable::LongestLegacyName)); n > 0;
         --n) {
        const Entry *found = entry(std::string_view(name, std::size_t(n)));
        if (!found)
            continue;
        const qsizetype next = start + n;
        if (place == Place::Attribute && next < text.size()
            && (text[next] == u'=' || HtmlSyntax::isAsciiAlnum(text[next])))
            return 0;
        append(out, *found);
        return n + 1;
    }
    return 0;
}

} // namespace

QString decoded(QStringView text, Place place)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'&') {
            const bool number = i + 1 < text.size() && text[i + 1] == u'#';
            if (const qsizetype taken
                = number ? appendNumber(out, text, i) : appendNamed(out, text, i, place)) {
                i += taken;
                continue;
            }
        }
        out.append(text[i++]);
    }
    return out;
}

} // namespace HtmlEntities
