#pragma once

#include "model/areatextproperty.h"
#include "model/map.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

// What the generators share to write a block: its line break and a string built by
// appending, reserved once.
namespace MapGenerator {

inline constexpr QStringView CrLf = u"\r\n";

// Appends pieces and lines to one string reserved at the start, so a block of hundreds of
// rows is built without copying what is already written.
class Block
{
public:
    explicit Block(qsizetype capacity) { out.reserve(capacity); }

    Block &operator<<(QStringView piece)
    {
        out.append(piece);
        return *this;
    }
    Block &operator<<(qsizetype number)
    {
        out.append(QString::number(number));
        return *this;
    }
    // One line and its CR LF.
    Block &line(QStringView text) { return *this << text << CrLf; }
    Block &lines(std::initializer_list<QStringView> texts)
    {
        for (const QStringView text : texts)
            line(text);
        return *this;
    }

    qsizetype size() const { return out.size(); }
    // What was written from a position on, as a tag's attributes are checked.
    QStringView since(qsizetype from) const { return QStringView(out).sliced(from); }

    QString take() { return std::move(out); }

private:
    QString out;
};

// Room for a block: its fixed lines plus, per area, the fixed part of its lines and
// everything the area's texts may add (the message can be written twice; a point's
// coordinates take up to 14 characters).
inline qsizetype capacityFor(const Map &map, qsizetype fixedText, qsizetype perRow)
{
    qsizetype size = fixedText + 2 * map.defaultContent.size() + map.name.size() * 2
            + map.pictureFileName.size() + map.pictureFileUrl.size() + map.imageWidth.size()
            + map.imageHeight.size() + map.pictureWidth.size() + map.pictureHeight.size()
            + map.altText.size() + map.border.size() + map.hSpace.size() + map.vSpace.size()
            + map.align.size() + map.homePageAddress.size();
    const auto kept = [](const KeptAttributes &attributes) {
        qsizetype written = 0;
        for (const KeptAttribute &attribute : attributes)
            written += 4 + attribute.written.size() + attribute.name.size()
                    + attribute.value.size();
        return written;
    };
    size += kept(map.imageAttributes) + kept(map.mapAttributes);
    for (const MapArea &area : map.areas)
        size += perRow + area.link.size() + area.target.size() + 14 * area.points.size()
                + 2 * area.message.size() + areaTextsSize(area) + kept(area.attributes);
    if (map.defaultArea)
        size += perRow + map.defaultArea->link.size() + map.defaultArea->target.size()
                + areaTextsSize(*map.defaultArea) + kept(map.defaultArea->attributes);
    return size;
}

// The two comment lines every block opens with: Kelvra's header and the home page.
inline void appendOpening(Block &block, const Map &map)
{
    block << u"<!-- This Image Map was created by " << AppInfo::title() << u" -->" << CrLf;
    block << u"<!-- " << map.homePageAddress << u" -->" << CrLf;
}

// The picture's source as Insert writes it: its file name alone, or its file URL.
inline const QString &pictureSource(const Map &map)
{
    return map.fileNameOnly ? map.pictureFileName : map.pictureFileUrl;
}

// The size written for the picture: the typed one, else the picture's own.
inline const QString &shownWidth(const Map &map)
{
    return map.imageWidth.isEmpty() ? map.pictureWidth : map.imageWidth;
}
inline const QString &shownHeight(const Map &map)
{
    return map.imageHeight.isEmpty() ? map.pictureHeight : map.imageHeight;
}

} // namespace MapGenerator
