/*
 * Carries attributes that Kelvra does not model from a page's tag to the tag Insert writes. It
 * judges written text by running it through the same tokenizer and entity decoder that read the
 * page, so what counts as unchanged, or as already in a tag, is what reading it back would give.
 */
#include "codegen/keptmarkup.h"

#include "codegen/htmlentities.h"
#include "codegen/htmlsyntax.h"
#include "codegen/quoting.h"

#include <QList>

namespace KeptMarkup {

namespace {

// The tags the writers write attributes into, and the one a kept attribute is read in.
constexpr QStringView AnyTag[] = {u"t", u"img", u"map", u"area"};

// The attributes of a tag's text, as the reader reads them.
QList<HtmlTokenizer::Attribute> attributesOf(QStringView tag)
{
    // The attributes returned are views into the tag's text, which must outlive them.
    HtmlTokenizer tokenizer(tag, 0, tag.size(), HtmlTokenizer::Quotes::Strict, AnyTag);
    const std::optional<HtmlTokenizer::Token> token = tokenizer.next();
    return token && token->kind == HtmlTokenizer::Token::Kind::StartTag
            ? token->attributes
            : QList<HtmlTokenizer::Attribute>();
}

// Whether the written text is still the attribute: its one attribute of that name and
// value.
bool stillWritten(const KeptAttribute &attribute)
{
    if (attribute.written.isEmpty())
        return false;
    const QString tag = QStringLiteral("<t ") + attribute.written + QStringLiteral(">");
    const QList<HtmlTokenizer::Attribute> read = attributesOf(tag);
    // Text holding more than the one attribute fails here: title="a" x reads as two, and a space
    // around the attribute makes the sizes differ. Such text is not written back; the attribute is
    // built from its name and value instead.
    return read.size() == 1 && read.first().written.size() == attribute.written.size()
            && read.first().name.compare(attribute.name, Qt::CaseInsensitive) == 0
            && HtmlEntities::decoded(read.first().value, HtmlEntities::Place::Attribute)
            == attribute.value;
}

bool holdsName(const QList<HtmlTokenizer::Attribute> &attributes, QStringView name)
{
    for (const HtmlTokenizer::Attribute &a : attributes) {
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

KeptAttribute kept(const HtmlTokenizer::Attribute &attribute)
{
    return {attribute.name.toString(),
            HtmlEntities::decoded(attribute.value, HtmlEntities::Place::Attribute),
            attribute.written.toString()};
}

QString written(const KeptAttribute &attribute)
{
    if (attribute.name.isEmpty())
        return QString();
    if (stillWritten(attribute))
        return attribute.written;
    return attribute.name + QStringLiteral("=\"") + Quoting::attribute(attribute.value)
            + QStringLiteral("\"");
}

void append(MapGenerator::Block &block, qsizetype tagStart, const KeptAttributes &attributes)
{
    if (attributes.isEmpty())
        return;
    // Names are copied as strings before the block grows. Names appended below join them, so a
    // name that stands twice in the kept list is written once.
    QStringList names;
    for (const HtmlTokenizer::Attribute &a : attributesOf(block.since(tagStart)))
        names << a.name.toString();
    for (const KeptAttribute &attribute : attributes) {
        const QString text = written(attribute);
        if (text.isEmpty() || names.contains(attribute.name, Qt::CaseInsensitive))
            continue;
        block << u" " << text;
        names << attribute.name;
    }
}

bool holds(const MapGenerator::Block &block, qsizetype tagStart, QStringView name)
{
    return holdsName(attributesOf(block.since(tagStart)), name);
}

} // namespace KeptMarkup
