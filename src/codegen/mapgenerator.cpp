#include "codegen/mapgenerator.h"

#include "codegen/blockwriter.h"
#include "codegen/outputmodes.h"
#include "codegen/quoting.h"
#include "model/imagepaths.h"

namespace MapGenerator {

QString imageLine(const Map &map)
{
    const QString &width = shownWidth(map);
    const QString &height = shownHeight(map);
    const QString &source = pictureSource(map);
    Block block(128 + source.size() + map.name.size() + width.size() + height.size()
                + map.altText.size() + map.border.size() + map.hSpace.size() + map.vSpace.size()
                + map.align.size());
    block << u"<IMG SRC=\"" << Quoting::attribute(source) << u"\" USEMAP=\"#"
          << Quoting::attribute(map.name) << u"\" WIDTH=" << Quoting::bareAttribute(width)
          << u" HEIGHT=" << Quoting::bareAttribute(height);
    if (!map.altText.isEmpty())
        block << u" ALT=\"" << Quoting::attribute(map.altText) << u"\"";
    if (map.border.isEmpty())
        block << u" BORDER=0";
    else
        block << u" BORDER=" << Quoting::bareAttribute(map.border);
    if (!map.hSpace.isEmpty())
        block << u" HSPACE=" << Quoting::bareAttribute(map.hSpace);
    if (!map.vSpace.isEmpty())
        block << u" VSPACE=" << Quoting::bareAttribute(map.vSpace);
    if (!map.align.isEmpty())
        block << u" ALIGN=" << Quoting::bareAttribute(map.align);
    block << u">";
    return block.take();
}

QStringView areaShape(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return u"RECT";
    case Shape::Circle:
        return u"CIRCLE";
    case Shape::Polygon:
        break;
    }
    return u"POLYGON";
}

QString imageSource(const QString &path, bool fileNameOnly)
{
    return fileNameOnly ? ImagePaths::ImageFileName(path) : ImagePaths::ImageFileURL(path);
}

QString generate(const Map &map)
{
    if (map.modernHtml)
        return InsertModernMap(map);
    return OutputModes::of(map.mode).classicBlock(map);
}

QString InsertStandardMap(const Map &map)
{
    return OutputModes::of(JSMode::StatusBar).classicBlock(map);
}

QString InsertSwitchingImagesMap(const Map &map)
{
    return OutputModes::of(JSMode::SwitchImages).classicBlock(map);
}

QString InsertTextAreaMap(const Map &map)
{
    return OutputModes::of(JSMode::TextArea).classicBlock(map);
}

QString InsertToolTipMap(const Map &map)
{
    return OutputModes::of(JSMode::ToolTips).classicBlock(map);
}

} // namespace MapGenerator
