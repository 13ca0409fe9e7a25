/*
 * Knows the elements whose content is plain text and finds where that content ends. One table
 * pairs them with their end tags' openings, and both the lookup by name and the search for the end
 * go through it, so the two cannot disagree.
 */
#include "codegen/htmlsyntax.h"

namespace HtmlSyntax {

namespace {

struct RawTextName
{
    RawTextElement element;
    QStringView endTag;
};

constexpr RawTextName RawTextNames[] = {
        {RawTextElement::Script, u"</script"},     {RawTextElement::Style, u"</style"},
        {RawTextElement::TextArea, u"</textarea"}, {RawTextElement::Title, u"</title"},
        {RawTextElement::Xmp, u"</xmp"},
};

} // namespace

RawTextElement rawTextElement(QStringView name)
{
    for (const RawTextName &raw : RawTextNames) {
        if (named(name, raw.endTag.sliced(2)))
            return raw.element;
    }
    return RawTextElement::None;
}

QStringView endTagOpening(RawTextElement element)
{
    for (const RawTextName &raw : RawTextNames) {
        if (raw.element == element)
            return raw.endTag;
    }
    return {};
}

qsizetype rawTextEnd(QStringView text, qsizetype from, RawTextElement element)
{
    if (element == RawTextElement::None)
        return -1;
    // Cuts off the "</". None has been turned away above, as its opening is an empty view with
    // nothing to cut.
    const QStringView name = endTagOpening(element).sliced(2);
    for (qsizetype at = text.indexOf(u"</", from); at >= 0; at = text.indexOf(u"</", at + 2)) {
        const qsizetype after = at + 2 + name.size();
        if (after > text.size())
            return -1;
        if (!named(text.sliced(at + 2, name.size()), name))
            continue;
        // A longer name that merely begins alike, as in "</scripts>", does not end the content.
        if (after == text.size() || isSpace(text[after]) || text[after] == u'/'
            || text[after] == u'>')
            return at;
    }
    return -1;
}

} // namespace HtmlSyntax
