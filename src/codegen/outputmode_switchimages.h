#pragma once

#include "codegen/outputmode.h"

// Switching images: each area shows its own picture in place of the default picture
// below the map while the mouse is over it. The messages and the default are picture
// paths, written as the map's picture is (file name alone, or file URL).
class SwitchImagesMode : public OutputMode
{
public:
    JSMode mode() const override { return JSMode::SwitchImages; }
    ModeOption option() const override;
    LinkFields linkFields() const override;
    QString listHeader() const override;
    std::optional<QString> defaultHeader(const QString &defaultContent) const override;
    QStringView scriptName() const override { return u"Switching Images"; }
    QString classicBlock(const Map &map) const override;
    bool classicScript() const override { return true; }
    BlockEnd blockEnd() const override;
    QStringView modernMessageAttribute() const override { return u"data-image"; }
    // A message is a picture's path: the alt text is the link.
    QString modernAlt(const MapArea &area) const override { return area.link; }
    void appendModernAreaAttributes(MapGenerator::Block &block, const MapArea &area,
                                    const Map &map) const override;
    void appendModernEffect(MapGenerator::Block &block) const override;
    void appendModernEnding(MapGenerator::Block &block, const Map &map) const override;
    // A picture's path is written as it is.
    QString modernMessage(const QString &written, const QString &) const override
    {
        return written;
    }
    // A classic area's picture is the imageK its handler names, by its position when it
    // has none; the default is origimage, else the default picture.
    void readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag, int position,
                         ClassicAreaTexts &area) const override;
    QString readDefault(const BlockReading &block) const override;
    bool picturePaths() const override { return true; }

protected:
    void appendClassicHandlers(MapGenerator::Block &block, const MapArea &area,
                               qsizetype position) const override;
};
