#pragma once

#include "codegen/outputmode.h"

// Status-bar messages: the standard map, whose areas with a message show it in the
// status bar and as their ALT text (where they have none of their own); the modern block
// makes it the area's title.
class StatusBarMode : public OutputMode
{
public:
    JSMode mode() const override { return JSMode::StatusBar; }
    ModeOption option() const override;
    LinkFields linkFields() const override;
    QString listHeader() const override;
    QStringView scriptName() const override { return u"Status Bar Messages"; }
    QString classicBlock(const Map &map) const override;
    QStringView modernMessageAttribute() const override { return u"title"; }
    QString classicAlt(const MapArea &area) const override { return area.message; }
    void appendModernAreaAttributes(MapGenerator::Block &block, const MapArea &area,
                                    const Map &map) const override;
    void appendModernEffect(MapGenerator::Block &block) const override;
    // A standard map's area: the message of its status-bar handler, which its ALT text
    // tells how it was written.
    void readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag, int position,
                         ClassicAreaTexts &area) const override;

    // The standard map: the block of the status-bar mode and of the disabled one, whose
    // areas carry no messages.
    static QString standardBlock(const Map &map);

protected:
    void appendClassicHandlers(MapGenerator::Block &block, const MapArea &area,
                               qsizetype position) const override;
};
