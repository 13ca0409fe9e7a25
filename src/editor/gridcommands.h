#pragma once

#include "model/snapping.h"

#include <QString>

class QVariant;
class QWidget;
struct ImageMapEditorUi;

// The View menu's grid and snapping: Show Grid, Snap to Grid and Snap to Areas with their
// check marks, and Grid Size... with its dialog. The grid shows on the picture while Show
// Grid is checked; the rules are what PictureTools snaps by. The items stay available
// without a picture, so the grid can be set up before one is opened.
//
// What they are set to is kept in Kelvra's settings: a new window starts as the last one
// was left, and each change is written at once. A kept value out of its range reads as
// the default (no grid, no snapping, size 10).
class GridCommands
{
public:
    static inline const QString ShowGridKey = QStringLiteral("ImageMapEditor/ShowGrid");
    static inline const QString SnapToGridKey = QStringLiteral("ImageMapEditor/SnapToGrid");
    static inline const QString GridSizeKey = QStringLiteral("ImageMapEditor/GridSize");
    static inline const QString SnapToAreasKey = QStringLiteral("ImageMapEditor/SnapToAreas");

    GridCommands(ImageMapEditorUi &ui, QWidget &window);

    const SnapRules &rules() const { return snap; }
    bool gridShown() const { return shown; }

    void setGridShown(bool on);
    void setSnapToGrid(bool on);
    void setSnapToAreas(bool on);
    // A size outside SmallestGrid .. LargestGrid leaves the grid as it is; false then.
    bool setGridSize(int size);
    // Grid Size...: the dialog, with the size it takes.
    void chooseGridSize();

private:
    // The check marks and the picture's grid as the settings are.
    void show();
    // Writes one setting.
    static void keep(const QString &key, const QVariant &value);

    ImageMapEditorUi &ui;
    QWidget &window;
    SnapRules snap;
    bool shown = false;
};
