#pragma once

#include <QList>
#include <QStringView>

#include <optional>
#include <span>

// Splits HTML into tags, comments and the contents of raw-text elements, as a browser's
// tokenizer does; the text between them is skipped. Positions are those of the whole
// text, and tokens are views into it.
//
// Tags and attributes are read in any case, values in double or single quotes or none;
// "<!--" opens a comment to "-->" ("<!-->" and "<!--->" are empty ones), "<!", "<?" and
// "</" before anything but a letter a bogus comment to ">". The content of a script,
// style, text area, title or xmp element runs to its own end tag. A tag with no ">"
// before the end of the text runs to it, and so does an unclosed comment or value.
//
// With lenient quotes (Kelvra's own blocks, which older Kelvra wrote with typed quotes
// unescaped), a quote that neither a next attribute nor the tag's end follows does not end
// its value: the value runs to the next quote on the line followed by a next attribute or
// by the ">" that ends the line.
class HtmlTokenizer
{
public:
    struct Attribute
    {
        QStringView name;
        QStringView value;
        QChar quote; // the value's quote; none for a value written bare or a name alone
        QStringView written; // the whole attribute as the page wrote it: name, "=", value, quotes
    };

    struct Token
    {
        enum class Kind { StartTag, EndTag, Comment, RawText };
        Kind kind = Kind::Comment;
        qsizetype begin = 0;
        qsizetype end = 0;
        QStringView name; // tags and raw text: the element's name as written
        bool closed = true; // false for a tag that runs to the end of the text
        QList<Attribute> attributes; // kept for the tags named to the tokenizer only

        // The first attribute of that name (given in lower case), as HTML takes it.
        const Attribute *attribute(QStringView wanted) const;
    };

    enum class Quotes { Strict, Lenient };

    // Reads text[from, to). The start tags named in keepAttributesOf (in lower case; the
    // names must outlive the tokenizer) keep their attributes; other tags skip theirs.
    HtmlTokenizer(QStringView text, qsizetype from, qsizetype to, Quotes quotes,
                  std::span<const QStringView> keepAttributesOf);

    qsizetype position() const { return pos; }
    // Goes on from another position, outside any element's raw text.
    void seek(qsizetype position);
    std::optional<Token> next();

private:
    Token comment(qsizetype lt);
    Token bogusComment(qsizetype lt, qsizetype from);
    Token tag(qsizetype lt, bool endTag);
    Token rawText();
    qsizetype closingQuote(qsizetype from, QChar quote) const;
    bool endsValue(qsizetype p, QChar quote, bool strict) const;

    QStringView text;
    qsizetype pos = 0;
    bool lenient = false;
    std::span<const QStringView> kept;
    QStringView rawElement; // the raw-text element whose content comes next, as written
};
