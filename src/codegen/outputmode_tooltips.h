#pragma once

#include "codegen/outputmode.h"

// Tool tip messages: the area's message as a tool tip, its <br> a line break.
class ToolTipsMode : public OutputMode
{
public:
    JSMode mode() const override { return JSMode::ToolTips; }
    ModeOption option() const override;
    LinkFields linkFields() const override;
    QString listHeader() const override;
    QStringView scriptName() const override { return u"Tool Tip Messages"; }
    QString classicBlock(const Map &map) const override;
    bool classicScript() const override { return true; }
    BlockEnd blockEnd() const override { return {QString(), 2}; }
    QStringView modernMessageAttribute() const override { return u"title"; }
    // The alt text reads the <br> of the message as a space, the title as a line break.
    QString modernAlt(const MapArea &area) const override;
    void appendModernAreaAttributes(MapGenerator::Block &block, const MapArea &area,
                                    const Map &map) const override;
    void appendModernEffect(MapGenerator::Block &block) const override;
    void appendModernEnding(MapGenerator::Block &block, const Map &map) const override;
    // A title's "&#10;" is a <br> of the message where the alt text has a space for it, a
    // line break where the alt text has one too.
    QString modernMessage(const QString &written, const QString &alt) const override;
    // A classic area's message is the showtip handler's string.
    void readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag, int position,
                         ClassicAreaTexts &area) const override;

protected:
    void appendClassicHandlers(MapGenerator::Block &block, const MapArea &area,
                               qsizetype position) const override;
};
