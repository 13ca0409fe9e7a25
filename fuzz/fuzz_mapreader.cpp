// The map reader: any text is read at any caret without harm, into a map or a problem and
// never both; a map's range lies in the text and holds the caret, each row has its area
// and the figures fit the editor's tables. A reading generated as a block, classic or
// modern, reads back as that block (after one more round for switching images, whose
// further image paths Kelvra writes as file URLs), whatever quotes, references,
// backslashes and tags its texts hold: Kelvra escapes them for their places. Left out are
// the texts Kelvra writes as typed that would change the block's own lines: a line break
// (the classic values and the text area keep it, so a line of the block's own may follow)
// and the block's header; and in the modern picture's style a length holding ";". Any text
// decodes, in text and in attribute values, to no more characters than it holds.

#include "scratchfile.h"

#include "codegen/htmlentities.h"
#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"

using namespace FuzzSupport;

namespace {

bool writesBack(const QString &text)
{
    return !text.contains(u'\r') && !text.contains(u'\n')
            && !text.contains(QStringLiteral("<!-- This Image Map was created by "));
}

// A length or alignment of the modern picture's style, which is split at its ";".
bool writesBackInStyle(const Map &d, const QString &text)
{
    return writesBack(text) && !(d.modernHtml && text.contains(u';'));
}

bool writesBack(const Map &d)
{
    bool texts = writesBack(d.name) && writesBack(d.altText) && writesBack(d.pictureFileName)
            && writesBack(d.pictureFileUrl) && writesBack(d.defaultContent)
            && writesBack(d.homePageAddress) && writesBack(d.imageWidth)
            && writesBack(d.imageHeight) && writesBackInStyle(d, d.border)
            && writesBackInStyle(d, d.hSpace) && writesBackInStyle(d, d.vSpace)
            && writesBackInStyle(d, d.align);
    for (const MapArea &area : d.areas)
        texts = texts && writesBack(area.link) && writesBack(area.target)
                && writesBack(area.message);
    return texts;
}

QString regenerated(const QString &block)
{
    const MapReadResult again = MapReader::readAt(block, 0);
    check(again.map.has_value(), "a generated block reads back");
    check(again.map->begin == 0 && again.map->end == block.size(),
          "a generated block reads back whole");
    return MapGenerator::generate(again.map->description);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // No reference stands for more characters than it is written with.
    for (const HtmlEntities::Place place :
         {HtmlEntities::Place::Text, HtmlEntities::Place::Attribute})
        check(HtmlEntities::decoded(text, place).size() <= text.size(),
              "references decode to no more than they are written with");
    for (int eighth = 0; eighth <= 8; ++eighth) {
        const qsizetype caret = text.size() * eighth / 8;
        const MapReadResult result = MapReader::readAt(text, caret);
        check(result.map.has_value() == result.problem.isEmpty(), "a map or a problem");
        if (!result.map)
            continue;
        const MapReading &reading = *result.map;
        check(0 <= reading.begin && reading.begin <= caret && caret <= reading.end
                      && reading.end <= text.size(),
              "the map's range holds the caret");
        qsizetype figures = 0;
        for (const MapArea &area : reading.description.areas)
            figures += area.shape == Shape::Polygon ? area.points.size() - 2 : 1;
        check(figures <= MapReader::MaxFigures, "the figures fit the tables");

        // The map in both outputs, the modern one scaled or not.
        for (const bool modern : {false, true}) {
            Map d = reading.description;
            d.modernHtml = modern;
            d.scaleMap = modern && (d.scaleMap || eighth % 2 == 1);
            const QString first = MapGenerator::generate(d);
            if (!writesBack(d))
                continue;
            const QString second = regenerated(first);
            if (d.mode != JSMode::SwitchImages)
                check(second == first, "a generated block reads back as itself");
            else
                check(regenerated(second) == second, "a generated block reads back as itself");
        }
    }
    return 0;
}
