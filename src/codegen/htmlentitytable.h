#pragma once

#include <span>
#include <string_view>

// Every named character reference of HTML, as the HTML standard lists them: a name with
// its ";", and for the legacy names (amp, copy, eacute ...) the name without it as well.
// The table is written by tools/gen-htmlentities.py (htmlentitytable.cpp); HtmlEntities
// reads references with it.
namespace HtmlEntityTable {

struct Entry
{
    std::string_view name; // letters and digits, with the ";" where the name takes one
    char32_t first = 0;
    char32_t second = 0; // the second code point of a reference that stands for two, else 0
};

// The longest name, without its ";", and the longest legacy name.
inline constexpr std::size_t LongestName = 31;
inline constexpr std::size_t LongestLegacyName = 6;

// The entries, sorted by name (byte order), so a name is found by binary search.
std::span<const Entry> entries();

} // namespace HtmlEntityTable
