#pragma once

#include "codegen/outputmode.h"

// Text area messages: the text box below the map shows the area's message while the
// mouse is over it, and the default otherwise.
class TextAreaMode : public OutputMode
{
public:
    JSMode mode() const override { return JSMode::TextArea; }
    ModeOption option() const override;
    LinkFields linkFields() const override;
    QString listHeader() const override;
    std::optional<QString> defaultHeader(const QString &defaultContent) const override;
    QStringView scriptName() const override { return u"TextArea Messages"; }
    QString classicBlock(const Map &map) const override;
    bool classicScript() const override { return true; }
    BlockEnd blockEnd() const override;
    QStringView modernMessageAttribute() const override { return u"data-message"; }
    void appendModernAreaAttributes(MapGenerator::Block &block, const MapArea &area,
                                    const Map &map) const override;
    // The default area shows the default message.
    void appendModernDefaultAttributes(MapGenerator::Block &block, const Map &map) const override;
    QStringView modernDefaultAttribute() const override { return u"data-message"; }
    void appendModernEffect(MapGenerator::Block &block) const override;
    void appendModernEnding(MapGenerator::Block &block, const Map &map) const override;
    // A classic area's message is the TAreaTips[K] its handler names, by its position when
    // it has none; the default is TAreaTips[1], else the text area's content.
    void readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag, int position,
                         ClassicAreaTexts &area) const override;
    QString readDefault(const BlockReading &block) const override;

protected:
    void appendClassicHandlers(MapGenerator::Block &block, const MapArea &area,
                               qsizetype position) const override;
};
