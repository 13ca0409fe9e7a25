#pragma once

#include "model/editorview.h"

#include <QStringList>

// Records the window-side steps the table operations ask of the editor, in order:
// "clear", "redraw", "enable", "disable", "labels".
class RecordingEditorView : public EditorView
{
public:
    QStringList calls;
    void clearPicture() override { calls << QStringLiteral("clear"); }
    void redrawFigures() override { calls << QStringLiteral("redraw"); }
    void setFigureCommandsEnabled(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    void clearPositionLabels() override { calls << QStringLiteral("labels"); }
};
