#pragma once

#include "codegen/mapdescription.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"

// The small maps the generator and reader tests build their blocks from.
namespace MapFixtures {

// One area row as the editor lists it.
inline AreaRow row(int position, qint16 type, const QString &coords, const QString &link,
                   const QString &target, const QString &message)
{
    AreaRow r;
    r.text = AreaTexts::rowText(position, type);
    r.icon = AreaTexts::iconIndex(type);
    r.coords = coords;
    r.link = link;
    r.target = target;
    r.message = message;
    return r;
}

// The picture C:\Pics\logo.gif, 300 x 200, just opened (so the width and height boxes hold
// its size), the name "MyImageMap" and no other attributes.
inline MapDescription logoMap(JSMode mode, bool fileNameOnly)
{
    MapDescription map;
    map.name = QStringLiteral("MyImageMap");
    map.imageWidth = QStringLiteral("300");
    map.imageHeight = QStringLiteral("200");
    map.pictureWidth = QStringLiteral("300");
    map.pictureHeight = QStringLiteral("200");
    map.fileNameOnly = fileNameOnly;
    map.pictureFileName = ImagePaths::ImageFileName(QStringLiteral("C:\\Pics\\logo.gif"));
    map.pictureFileUrl = ImagePaths::ImageFileURL(QStringLiteral("C:\\Pics\\logo.gif"));
    map.mode = mode;
    return map;
}

} // namespace MapFixtures
