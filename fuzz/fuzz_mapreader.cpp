// The map reader: any text is read at any caret without harm, into a map or a problem and
// never both; a map's range lies in the text and holds the caret, each row has its area
// and the figures fit the editor's tables. A reading generated as a block reads back as
// that block (after one more round for switching images, whose further image paths
// Kelvra writes as file URLs), wherever the texts read hold nothing that would end the
// value or tag they are written into.

#include "scratchfile.h"

#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"

using namespace FuzzSupport;

namespace {

bool plain(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'&' || c == u'\r'
            || c == u'\n')
            return false;
    }
    return true;
}

// A value Kelvra writes without quotes: present and free of white space as well.
bool plainUnquoted(const QString &text, bool required)
{
    if (text.isEmpty())
        return !required;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\f')
            return false;
    }
    return plain(text);
}

bool writesBack(const MapDescription &d)
{
    bool texts = plain(d.name) && plain(d.altText) && plain(d.pictureFileName)
            && plain(d.pictureFileUrl) && plain(d.defaultContent) && plain(d.homePageAddress)
            && plainUnquoted(d.imageWidth, true) && plainUnquoted(d.imageHeight, true)
            && plainUnquoted(d.border, false) && plainUnquoted(d.hSpace, false)
            && plainUnquoted(d.vSpace, false) && plainUnquoted(d.align, false);
    for (const AreaRow &row : d.rows)
        texts = texts && plain(row.link) && plain(row.target) && plain(row.message);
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
        check(reading.areas.size() == reading.description.rows.size(), "a row for each area");
        qsizetype figures = 0;
        for (const MapArea &area : reading.areas)
            figures += area.figType == FigureKind::Line ? area.points.size() - 2 : 1;
        check(figures <= MapReader::MaxFigures, "the figures fit the tables");

        const QString first = MapGenerator::generate(reading.description);
        if (!writesBack(reading.description))
            continue;
        const QString second = regenerated(first);
        if (reading.description.mode != JSMode::SwitchImages)
            check(second == first, "a generated block reads back as itself");
        else
            check(regenerated(second) == second, "a generated block reads back as itself");
    }
    return 0;
}
