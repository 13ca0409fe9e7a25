#pragma once

#include "codegen/outputmode.h"

// JavaScript disabled: the standard map, with no mouse-over messages and no script; the
// modern block scripts only the scaling.
class DisabledMode : public OutputMode
{
public:
    JSMode mode() const override { return JSMode::Disabled; }
    ModeOption option() const override;
    LinkFields linkFields() const override;
    QString listHeader() const override;
    QStringView scriptName() const override { return {}; }
    QString classicBlock(const Map &map) const override;
    QString modernAlt(const MapArea &area) const override { return area.link; }
};
