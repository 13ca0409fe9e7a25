#pragma once

#include "model/maparea.h"

#include <QList>

// What the figure tables need of the image map editor window: the window-side steps
// of removing and resetting figures. The editor window implements it; tests may too.
class EditorView
{
public:
    virtual ~EditorView() = default;
    // Clears PictureDisplay: drawn figures vanish, the picture stays.
    virtual void clearPicture() = 0;
    // RedrawFigures: draws every stored figure again and updates the read-outs.
    virtual void redrawFigures() = 0;
    // Enables or disables the figure commands: toolbar buttons 2, 12, 14, 16, the
    // items mnuNew, mnuLink, mnuDeleteLast, mnuInsert, and Check1.
    virtual void setFigureCommandsEnabled(bool enabled) = 0;
    // ClearPositionLabels: empties the cursor, position, size and count read-outs.
    virtual void clearPositionLabels() = 0;
    // Some areas changed their shape and nothing else did: their old outlines vanish and
    // the new ones are drawn. A window may redraw everything instead.
    virtual void replaceAreaOutlines(const QList<MapArea> &gone, const QList<MapArea> &come)
    {
        Q_UNUSED(gone);
        Q_UNUSED(come);
        clearPicture();
        redrawFigures();
    }
};
