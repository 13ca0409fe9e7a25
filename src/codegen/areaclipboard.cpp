/*
 * Carries image map areas over the clipboard and back. Copying stores the same areas as JSON under
 * Kelvra's own type and as area tags in HTML and plain text. Pasting tries the JSON, then the
 * text, then the HTML, and stops at the first that yields areas. Both markup forms share one path,
 * from the tokenizer to the map builder.
 */
#include "codegen/areaclipboard.h"

#include "codegen/blockfinder.h"
#include "codegen/htmlsyntax.h"
#include "codegen/htmltokenizer.h"
#include "codegen/mapbuilder.h"
#include "codegen/mapgenerator.h"
#include "model/areajson.h"
#include "model/map.h"

#include <QMimeData>

namespace AreaClipboard {

namespace {

QString mimeType()
{
    return QString::fromLatin1(MimeType);
}

QString tooLongProblem()
{
    return QStringLiteral("The clipboard holds more text than Kelvra reads areas from (%1 million "
                          "characters).")
            .arg(MaxText / (1024 * 1024));
}

// A quick test before tokenizing. It also matches longer names such as "<areas", so readMarkup
// still compares each tag's whole name.
bool holdsAreaTag(QStringView text)
{
    return text.contains(u"<area", Qt::CaseInsensitive);
}

} // namespace

QString noAreasProblem()
{
    return QStringLiteral("The clipboard holds no areas: Kelvra pastes areas it copied itself, "
                          "or <area> tags with their shape and coordinates.");
}

// The result has no parent, so the caller owns it until handing it on. The mode shapes only the
// markup; the JSON is written from the areas alone.
QMimeData *mimeData(const QList<MapArea> &areas, JSMode mode)
{
    auto *data = new QMimeData;
    data->setData(mimeType(), AreaJson::write(areas));
    Map map;
    map.areas = areas;
    map.mode = mode;
    // The clipboard holds text with Linux line breaks, as the main window puts it there.
    QString markup = MapGenerator::modernAreaTags(map);
    markup.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    data->setHtml(markup);
    data->setText(markup);
    return data;
}

Reading readMarkup(QStringView markup)
{
    if (markup.size() > MaxText)
        return {{}, {}, tooLongProblem()};
    BlockFinder::MapElement map;
    HtmlTokenizer tokenizer(markup, 0, markup.size(), HtmlTokenizer::Quotes::Strict,
                            BlockFinder::MapTags);
    while (const std::optional<HtmlTokenizer::Token> token = tokenizer.next()) {
        if (token->kind == HtmlTokenizer::Token::Kind::StartTag
            && HtmlSyntax::named(token->name, u"area"))
            map.areas.append(*token);
    }
    if (map.areas.isEmpty())
        return {{}, {}, noAreasProblem()};
    // The tags may come without a map element around them, so one is made up that ends with the
    // text and counts as closed.
    map.end = markup.size();
    map.closed = true;
    MapSource source;
    source.map = &map;
    const MapReadResult read = MapBuilder(source).build(0, markup.size());
    if (!read.map)
        return {{}, {}, read.problem};
    Reading reading {read.map->description.areas, read.map->notes, QString()};
    // A map can be built and still hold no areas; its notes are then kept beside the problem.
    if (reading.areas.isEmpty())
        reading.problem = noAreasProblem();
    return reading;
}

Reading read(const QMimeData &data)
{
    if (data.hasFormat(mimeType())) {
        // Unreadable or empty JSON is no error here: the markup below gets its turn.
        if (const std::optional<QList<MapArea>> own = AreaJson::read(data.data(mimeType()));
            own && !own->isEmpty())
            return {*own, {}, QString()};
    }
    // The page's source as a text editor or Kelvra's main window copies it, else the markup
    // of a page copied from a browser.
    std::optional<Reading> fromText;
    if (data.hasText()) {
        const QString text = data.text();
        if (holdsAreaTag(text)) {
            fromText = readMarkup(text);
            if (!fromText->areas.isEmpty())
                return *fromText;
        }
    }
    if (data.hasHtml()) {
        const QString html = data.html();
        if (holdsAreaTag(html)) {
            Reading fromHtml = readMarkup(html);
            // When neither form yields areas, the text's problem is the one reported, if the text
            // held an area tag.
            if (!fromHtml.areas.isEmpty() || !fromText)
                return fromHtml;
        }
    }
    return fromText.value_or(Reading {{}, {}, noAreasProblem()});
}

} // namespace AreaClipboard
