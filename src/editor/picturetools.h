#pragma once

#include "editor/toolcontext.h"
#include "model/snapping.h"

#include <functional>
#include <memory>
#include <vector>

class AreaListModel;
class CursorTool;
class GridCommands;
class FigureRenderer;
class LinkDialogHost;
class PointerModifiers;
class QAction;
class QKeyEvent;
class QWidget;
class Tool;
class TraceTool;
struct ImageMapEditorUi;
namespace ToolRegistry {
struct Entry;
}

// The tools over the editor's picture (ToolRegistry's list) and what they see of the
// window: the surface, the read-outs, the pointer, the area list's selection. The pointer
// over the picture goes to the tool checked in the Tools menu; the keys go to it, and then
// to the cursor tool's selection. The area list's current row and the cursor tool's
// selection follow each other. The figure tables' steps (EditorView) go on to the window's.
//
// A point a tool places snaps by the View menu's grid and snapping rules (GridCommands)
// unless Alt is held. With the picture focused, and no tool taking the key, R, C, P, S and
// T pick the Rectangle, Circle, Line, Cursor and Trace Area tools, + and - zoom, as their
// menu items would while they are available; the keys reach the tools only from the picture, so no
// text box gives them up. The grid's settings and the Options tab's output boxes
// (OutputBoxes) start as the last window left them. Trace Area's bar shows while that tool
// is checked, its controls set the tool, and its proposal lies over the picture as the
// selection does (none is selected meanwhile).
class PictureTools : public ToolContext
{
public:
    // selectionShown: the selection changed, so the commands that act on it may change.
    PictureTools(ImgMap &map, ImageMapEditorUi &ui, FigureRenderer &renderer, AreaEditing &editing,
                 AreaListModel &areaModel, QWidget &window, EditorView &windowView,
                 LinkDialogHost &linkHost, std::function<void()> selectionShown);
    ~PictureTools() override;

    // Checks the tool with this Tools-menu id, as its menu item or button does. A drawing
    // tool lets the area selected for editing go and abandons a figure of another kind;
    // the cursor tool abandons the figure under way and any drag.
    void selectTool(int menuId);
    // The status text of the checked tool.
    QString toolStatusText() const;
    // Whether a drawing tool (not the cursor) is checked.
    bool drawingToolChecked() const;

    // A tool's Tools-menu item (mnuFigNum(id), mnuCursor for the cursor, mnuTrace for
    // Trace Area) and its toolbar button (none for index 0), as ToolRegistry names them.
    static QAction *menuItem(const ImageMapEditorUi &ui, int menuId);
    static QAction *toolbarButton(const ImageMapEditorUi &ui, int toolbarIndex);
    // The tool's button, numbered or not (none: it has no button).
    static QAction *toolButton(const ImageMapEditorUi &ui, const ToolRegistry::Entry &tool);

    // The tool the pointer goes to: the checked one (the drawing tool of FigureType while
    // none is checked).
    Tool &active() const;
    CursorTool &cursor() const { return *cursorTool; }
    TraceTool &trace() const { return *traceTool; }
    // Abandons a figure under way in a drawing tool; returns whether there was one.
    bool abandonFigure() override;
    // The surface was cleared: no tool shows anything over the picture any more.
    void surfaceCleared();
    // Delete Area: the selected area goes, the figure under way is abandoned.
    void deleteSelectedArea();
    // A key over the picture: the tools' keys (Escape, Delete, the arrows), then the
    // one-key commands; false when the key is none of them.
    bool key(QKeyEvent *event);
    // The View menu's grid and snapping.
    GridCommands &grid() const { return *gridCommands; }

    // EditorView, as the window does it
    void clearPicture() override { windowView.clearPicture(); }
    void redrawFigures() override { windowView.redrawFigures(); }
    void setFigureCommandsEnabled(bool enabled) override
    {
        windowView.setFigureCommandsEnabled(enabled);
    }
    void clearPositionLabels() override { windowView.clearPositionLabels(); }
    void replaceAreaOutlines(const QList<MapArea> &gone, const QList<MapArea> &come) override
    {
        windowView.replaceAreaOutlines(gone, come);
    }

    // ToolContext
    QSize pictureBound() const override;
    QImage picture() const override;
    void showTrace(const TraceReport &report) override;
    void drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2) override;
    void showSelection(const QList<MapArea> &shapes, int activeHandle,
                       const std::optional<QRect> &band) override;
    void leaveOutAreas(const AreaSelection &areas) override;
    double handleTolerance() const override;
    QPointF snapped(QPointF at, int ignoredArea = -1) const override;
    void showCursorPosition(double x, double y) override;
    void showFigureCount() override;
    void selectRows(const AreaSelection &areas) override;
    Qt::KeyboardModifiers pointerModifiers() const override;
    void setPointer(Pointer pointer) override;
    void showTableFull(const QString &message) override;
    void openNewLink(qint16 figType) override;
    void openAreaProperties(int area) override;

private:
    void connectPointer();
    void connectTraceBar();
    Tool *checked() const;
    // R, C, P, S, + and -: the command of the key, as its menu item runs it.
    bool oneKeyCommand(const QKeyEvent *event);

    ImageMapEditorUi &ui;
    FigureRenderer &renderer;
    AreaListModel &areaModel;
    QWidget &window;
    EditorView &windowView;
    LinkDialogHost &linkHost;
    std::function<void()> selectionShown;
    std::vector<std::unique_ptr<Tool>> tools;
    CursorTool *cursorTool = nullptr;
    TraceTool *traceTool = nullptr;
    std::unique_ptr<GridCommands> gridCommands;
    // What points snap to, made again once the areas or the picture have changed.
    mutable std::optional<Snapping::Targets> snapTargets;
    mutable QList<MapArea> snapAreas;
    // The modifiers of the pointer's events over the picture.
    PointerModifiers *pointerHeld = nullptr;
    // The list's selection is being set from the picture's.
    bool selectingRow = false;
    // The list's current row is no area's (the default area's): it stays while the
    // picture's selection is cleared.
    bool keepListRow = false;
};
