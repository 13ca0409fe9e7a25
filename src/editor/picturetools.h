#pragma once

#include "editor/cursortool.h"
#include "editor/figuredrawing.h"

#include <functional>
#include <memory>

class AreaEditing;
class AreaListModel;
class FigureRenderer;
class ImgMap;
class LinkDialogHost;
class QKeyEvent;
class QWidget;
struct ImageMapEditorUi;

// The tools over the editor's picture: the drawing tools (FigureDrawing) and the cursor
// tool (CursorTool), with what each sees of the window (the surface, the read-outs, the
// area list's selection). The pointer over the picture goes to the tool checked in the
// Tools menu; the keys go to the cursor tool's selection. The area list's current row
// and the cursor tool's selection follow each other. The figure tables' steps (EditorView)
// go on to the window's.
class PictureTools : public FigureDrawingView, public CursorToolView
{
public:
    // selectionShown: the selection changed, so the commands that act on it may change.
    PictureTools(ImgMap &map, ImageMapEditorUi &ui, FigureRenderer &renderer, AreaEditing &editing,
                 AreaListModel &areaModel, QWidget &window, EditorView &windowView,
                 LinkDialogHost &linkHost, std::function<void()> selectionShown);
    ~PictureTools() override;

    // Tools > Rectangle, Circle or Line (5, 6, 7), as the menu item or the button: the
    // area selected for editing is let go, a figure of another tool abandoned.
    void selectTool(qint16 figType);
    // Tools > Cursor: the figure under way and any drag are abandoned.
    void selectCursorTool();
    // The status text of the checked tool.
    QString toolStatusText() const;

    FigureDrawing &drawing() { return *figureDrawing; }
    CursorTool &cursor() { return *cursorTool; }
    // Delete Area: the selected area goes, the figure under way is abandoned.
    void deleteSelectedArea();
    // Escape, Delete and the arrow keys over the picture; false when the key is not one.
    bool key(QKeyEvent *event);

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

    // FigureDrawingView
    int activeTool() const override;
    QSize pictureBound() const override;
    void drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2) override;
    void showCursorPosition(double x, double y) override;
    void setDrawingPointer(bool cross) override;
    void showFigureCount() override;
    void showTableFull(const QString &message) override;
    void openNewLink(qint16 figType) override;

    // CursorToolView
    double handleTolerance() const override;
    void showSelection(int area, const std::optional<MapArea> &shape, int activeHandle) override;
    void leaveOutArea(int area) override;
    void selectRow(int area) override;
    void showPointer(Pointer pointer) override;

private:
    void connectPointer();

    ImgMap &map;
    ImageMapEditorUi &ui;
    FigureRenderer &renderer;
    AreaListModel &areaModel;
    QWidget &window;
    EditorView &windowView;
    LinkDialogHost &linkHost;
    std::function<void()> selectionShown;
    std::unique_ptr<FigureDrawing> figureDrawing;
    std::unique_ptr<CursorTool> cursorTool;
    // The list's selection is being set from the picture's.
    bool selectingRow = false;
};
