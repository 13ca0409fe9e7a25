/*
 * Holds the fixed texts that the leaves of the HTML tag tree insert, and finds them by a leaf's
 * key. Small helpers build one shape of row each from a key and a few literals, and buildRows runs
 * them over grouped lists. The first call of rows() builds the table, and the first call of find()
 * builds a hash from key to row position. Both stay unchanged afterwards, so references and
 * pointers to rows remain valid while the program runs. The keys must match those that tagtree.cpp
 * gives its leaves, because the key is what links a row to its leaf.
 */
#include "document/tagtable.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace {

// Keys with one text each, in the order the rows are built.
using KeyedTexts = std::initializer_list<std::pair<const char *, const char *>>;

// Takes one character per byte, so the result is as long as the literal and caret offsets can be
// counted in the source. A literal with characters outside ASCII could come out as several wrong
// ones, depending on the source encoding.
QString text(const char *latin1)
{
    return QLatin1String(latin1);
}

// Texts whose drag pair and double-click pair are the same, with the caret right
// after the opening text.
TagRow paired(const char *key, const QString &opening, const QString &closing)
{
    // The values follow the field order of TagRow: key, drag pair, double-click pair, caret. Four
    // neighbouring values are texts, so a swapped pair would still compile. The caret offset is
    // the opening's length: "<B>" gives 3, which is between the two tags when nothing is selected
    // and in front of the selected text otherwise.
    return {text(key), opening, closing, opening, closing, qint16(opening.size())};
}

// An element: the closing tag is the opening tag with "/" after "<".
TagRow element(const char *key, const char *tag)
{
    const QString opening = text(tag);
    QString closing = opening;
    // Position 1 is right behind the "<", so "<H1>" becomes "</H1>". This relies on a tag without
    // attributes, as they would be repeated in the closing tag.
    closing.insert(1, QLatin1Char('/'));
    return paired(key, opening, closing);
}

// An open tag, closed by ">".
TagRow openTag(const char *key, const char *opening)
{
    // The ">" is the closing text, so the caret stays inside the tag, where attributes go: "<LINK"
    // gives offset 5, just before the ">" when nothing is selected.
    return paired(key, text(opening), QStringLiteral(">"));
}

// An attribute (or a tag) with a quoted value.
TagRow quoted(const char *key, const char *opening, const char *closing)
{
    // The closing text is a parameter because a row may have to end the tag along with the quote,
    // as C3 does.
    return paired(key, text(opening), text(closing));
}

// A single text: dragged alone, put in front of the selection by a double click.
TagRow single(const char *key, const char *value)
{
    // The drag closing is an empty text, but the after text is nullopt, which marks a single text
    // as opposed to a pair. After text and caret offset are left out together, as TagRow demands.
    return {text(key), text(value), QString(), text(value), std::nullopt, std::nullopt};
}

// A row whose drag texts and double-click texts differ.
TagRow differing(const char *key, const char *dragOpening, const char *dragClosing,
                 const char *before, const char *after, qint16 caretOffset)
{
    // The caret offset is counted by hand and nothing checks it against the texts. It refers to
    // the double-click text, not to the drag opening, so a change to before usually needs a new
    // offset.
    return {text(key),    text(dragOpening), text(dragClosing),
            text(before), text(after),       caretOffset};
}

// A row that drags a pair but inserts a single text on a double click.
TagRow differingSingle(const char *key, const char *dragOpening, const char *dragClosing,
                       const char *before)
{
    return {text(key),    text(dragOpening), text(dragClosing),
            text(before), std::nullopt,      std::nullopt};
}

// Appends the rows grouped by the shape of their texts, so a row's position says nothing about its
// leaf's place in the tree. A key is the category's number plus the leaf's place in it: Anchor is
// the second leaf of category 200, hence C202. A leaf inserted in the middle of a category shifts
// the keys behind it, and the rows here must be renumbered to match.
QList<TagRow> buildRows()
{
    QList<TagRow> rows;

    // Elements.
    for (const auto &[key, tag] : KeyedTexts {
                 {"C5", "<HEAD>"},         {"C6", "<HTML>"},       {"C14", "<STYLE>"},
                 {"C15", "<TITLE>"},       {"C106", "<BODY>"},     {"C201", "<ADDRESS>"},
                 {"C203", "<BLOCKQUOTE>"}, {"C205", "<CREDIT>"},   {"C206", "<DFN>"},
                 {"C207", "<DIV>"},        {"C208", "<XMP>"},      {"C209", "<FN>"},
                 {"C210", "<XBM>"},        {"C211", "<NOBR>"},     {"C212", "<NOTE>"},
                 {"C214", "<PRE>"},        {"C301", "<H1>"},       {"C302", "<H2>"},
                 {"C303", "<H3>"},         {"C304", "<H4>"},       {"C305", "<H5>"},
                 {"C306", "<H6>"},         {"C402", "<CENTER>"},   {"C602", "<BIG>"},
                 {"C603", "<BLINK>"},      {"C604", "<B>"},        {"C606", "<DEL>"},
                 {"C607", "<EM>"},         {"C609", "<TT>"},       {"C610", "<FONT>"},
                 {"C611", "<I>"},          {"C612", "<KBD>"},      {"C614", "<SMALL>"},
                 {"C615", "<S>"},          {"C616", "<STRONG>"},   {"C617", "<SUB>"},
                 {"C618", "<SUP>"},        {"C619", "<U>"},        {"C701", "<UL>"},
                 {"C705", "<DL>"},         {"C706", "<DIR>"},      {"C707", "<LH>"},
                 {"C709", "<MENU>"},       {"C710", "<OL>"},       {"C803", "<FORM>"},
                 {"C902", "<CAPTION>"},    {"C905", "<TD>"},       {"C907", "<TH>"},
                 {"C908", "<TR>"},         {"C910", "<TABLE>"},    {"C1001", "<IFRAME>"},
                 {"C1008", "<NOFRAMES>"},  {"C1101", "<ABBREV>"},  {"C1102", "<ACRONYM>"},
                 {"C1104", "<CITE>"},      {"C1108", "<NOEMBED>"},
         })
        rows.append(element(key, tag));

    // Open tags.
    for (const auto &[key, opening] : KeyedTexts {
                 {"C7", "<ISINDEX"},
                 {"C8", "<LINK"},
                 {"C9", "<META"},
                 {"C10", "<NEXTID"},
                 {"C12", "<RANGE"},
         })
        rows.append(openTag(key, opening));

    // Attributes with a quoted value, and two tags with a quoted attribute.
    rows.append(quoted("C101", "ALINK=\"#", "\""));
    rows.append(quoted("C103", "BACKGROUND=\"", "\""));
    rows.append(quoted("C105", "BANNER=\"", "\""));
    // With the "#" in the opening text, the caret lands where the hex digits of the colour go,
    // here at offset 7.
    rows.append(quoted("C107", "LINK=\"#", "\""));
    rows.append(quoted("C108", "TEXT=\"#", "\""));
    rows.append(quoted("C109", "VLINK=\"#", "\""));
    rows.append(quoted("C408", "HREF=\"", "\""));
    rows.append(quoted("C410", "SRC=\"", "\""));
    rows.append(quoted("C502", "ALT=\"", "\""));
    rows.append(quoted("C605", "COLOR=\"#", "\""));
    rows.append(quoted("C608", "FACE=\"", "\""));
    rows.append(quoted("C1005", "FRAMEBORDER=\"", "\""));
    rows.append(quoted("C1006", "MARGINWIDTH=\"", "\""));
    rows.append(quoted("C1007", "MARGINHEIGHT=\"", "\""));
    rows.append(quoted("C1010", "SCROLLING=\"", "\""));
    rows.append(quoted("C3", "<BASE HREF=\"", "\">"));
    rows.append(quoted("C1002", "<FRAME SRC=\"", "\""));

    // Single texts.
    for (const auto &[key, value] : KeyedTexts {
                 {"C4", "TYPE"},
                 {"C13", "ROLE"},
                 {"C16", "URN"},
                 {"C110", "BGPROPERTIES=FIXED"},
                 {"C204", "<BR>"},
                 {"C213", "<P>"},
                 {"C401", "ALIGN="},
                 {"C403", "CLASS="},
                 {"C404", "CLEAR="},
                 {"C406", "DINGBAT"},
                 {"C409", "ID="},
                 {"C411", "INDENT="},
                 {"C412", "MD=\""},
                 {"C413", "NAME=\""},
                 {"C414", "NOFLOW"},
                 {"C415", "NOSHADE"},
                 {"C416", "NOWRAP"},
                 {"C417", "REL="},
                 {"C418", "REV="},
                 {"C419", "SEQNUM"},
                 {"C420", "SKIP"},
                 {"C503", "BORDER="},
                 {"C504", "<FIG"},
                 {"C505", "HEIGHT="},
                 {"C507", "IMAGEMAP="},
                 {"C508", "ISMAP"},
                 {"C509", "LOWSRC=\""},
                 {"C510", "SHAPE=\""},
                 {"C511", "SRC=\""},
                 {"C512", "UNITS=PIXELS"},
                 {"C513", "WIDTH="},
                 {"C601", "<BASEFONT"},
                 {"C613", "SIZE="},
                 {"C702", "COMPACT"},
                 {"C703", "CONTINUE"},
                 {"C708", "<LI>"},
                 {"C711", "PLAIN"},
                 {"C712", "SEQNUM="},
                 {"C713", "TYPE="},
                 {"C801", "ACTION=\""},
                 {"C802", "TYPE=CHECKBOX"},
                 {"C804", "<INPUT"},
                 {"C805", "METHOD=GET"},
                 {"C806", "ENCTYPE=\"application/x-www-form-urlencoded\""},
                 {"C807", "MULTIPLE"},
                 {"C809", "SIZE=\""},
                 {"C810", "TYPE=RADIO"},
                 {"C811", "TYPE=RESET"},
                 {"C812", "SCRIPT=\""},
                 {"C814", "<OPTION>"},
                 {"C815", "SELECTED"},
                 {"C816", "TYPE=SUBMIT"},
                 {"C901", "BORDER="},
                 {"C903", "CELLPADDING="},
                 {"C904", "CELLSPACING="},
                 {"C906", "COLSPAN="},
                 {"C909", "ROWSPAN="},
                 {"C1009", "NORESIZE"},
                 {"C1103", "<APPLET>"},
                 {"C1107", "<MULTICOL=>"},
                 {"C1109", "<WBR>"},
         })
        rows.append(single(key, value));

    // Rows whose drag and double-click texts differ, or whose caret is elsewhere.
    rows.append(differing("C11", "PROMPT=\"", "\"", "<PROMPT=\"", "\"", 9));
    // The double-click text has 9 characters; the drag text has a tenth, the "#".
    rows.append(differing("C102", "BGCOLOR=\"#", "\"", "BGCOLOR=\"", "\"", 9));
    rows.append(differing("C104", "<BGSOUND SRC=\"", "\">", "<BGSOUNDSRC=\"", "\">", 13));
    // The same link is split at two places. The drag texts are the complete opening tag and the
    // closing tag, while a double click puts the selection between the quotes, making it the
    // link's target. Offset 9 is the length of the text up to and including the first quote.
    rows.append(differing("C202", "<A HREF=\"\">", "</A>", "<A HREF=\"", "\"></A>", 9));
    rows.append(differing("C405", "DP=\"", "\"LANGUAGE", "DP\"", "\"LANGUAGE", 3));
    rows.append(differing("C407", "DYNSRC=\"", "\"", "DYNSRC\"", "\"", 7));
    rows.append(differing("C501", "<A NAME=\"\">", "</A>", "<A NAME=\"", "\"></A>", 9));
    rows.append(differing("C506", "<IMG SRC=\"\">", "</IMG>", "<IMG SRC=\"", "\">", 10));
    rows.append(differing("C704", "<DT>", "</DD>", "<DT>", "<DD>", 4));
    rows.append(differingSingle("C808", "NAME=\"\"", "", "NAME=\""));
    rows.append(differingSingle("C813", "<SELECT", "</SELECT>", "<SELECT</SELECT>"));
    rows.append(differingSingle("C817", "<TEXTAREA", "</TEXTAREA>", "<TEXTAREA</TEXTAREA>"));
    rows.append(differingSingle("C818", "VALUE=\"\"", "", "VALUE="));
    // The caret lands inside the opening text here, not behind it: 16 characters reach just past
    // the first quote, so it stands between the two quotes.
    rows.append(differing("C1003", "<FRAMESET COLS=\"\">", "</FRAMESET>", "<FRAMESET COLS=\"\">",
                          "</FRAMESET>", 16));
    rows.append(differing("C1004", "<FRAMESET ROWS=\"\">", "</FRAMESET>", "<FRAMESET ROWS=\"\">",
                          "</FRAMESET>", 16));
    // Offset 4 is the length of "<!--", so the caret stands in front of the blank that ends the
    // double-click opening.
    rows.append(differing("C1105", "<!--", "-->", "<!-- ", " -->", 4));
    rows.append(differing("C1106", "<MARQUEE", "</MARQUEE>", "<MARQUEE>", "</MARQUEE>", 9));

    return rows;
}

} // namespace

namespace TagTable {

const QList<TagRow> &rows()
{
    // Built on the first call; the language guarantees a single initialisation even when several
    // threads arrive at once.
    static const QList<TagRow> table = buildRows();
    return table;
}

const TagRow *find(const QString &key)
{
    // Stores positions instead of copies of the rows. Filling it calls rows(), so the table is
    // complete before the first insert. If two rows had the same key, insert would replace the
    // earlier position and only the later row could be found.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> built;
        for (qsizetype row = 0; row < rows().size(); ++row)
            built.insert(rows().at(row).key, row);
        return built;
    }();
    // The iterator tells a missing key from a stored position 0. A plain value lookup would give 0
    // for both and hand out the first row, C5, for a category or an unknown key.
    const auto found = index.constFind(key);
    return found == index.cend() ? nullptr : &rows().at(*found);
}

} // namespace TagTable
