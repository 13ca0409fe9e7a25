#pragma once

#include "editor/cursortool.h"
#include "editor/editorcommands.h"
#include "editor/imagemapeditorui.h"
#include "editor/picturetools.h"
#include "links/linkdialoghost.h"
#include "model/editorview.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class AreaCommands;
class AreaEditing;
class MapFields;
struct MapReading;
class AreaListModel;
class DocumentInsertTarget;
class FigureRenderer;
class PictureScroller;
class QKeyEvent;
class ImgMap;

// frmImageMap: the image map editor window. It shows the picture with the drawn
// figures, the area list, the position read-outs and the image attributes, and offers
// the commands to open a picture, choose a tool, change the figure colour, edit or
// delete areas, choose the JavaScript mode and insert the generated code into the
// owner's document.
//
// The window is top-level with its owner (the main window) as transient parent, so it
// stays above the owner without blocking it. One instance at a time: LoadImageMap makes
// a fresh one after the previous one closed; closing always discards the map (asking
// first unless the owner has been through its close sequence) and releases the window.
// While it lives it is the map's editorView.
class frmImageMap : public QMainWindow, public EditorView, public LinkDialogHost
{
    Q_OBJECT

public:
    // Shows the editor for owner without blocking it; shows and raises the open one.
    // Insert hands the generated code to target (none: Insert does nothing).
    static frmImageMap *LoadImageMap(QWidget *owner, ImgMap &map,
                                     DocumentInsertTarget *target = nullptr);
    // The open editor window, or nullptr.
    static frmImageMap *openWindow();

    ~frmImageMap() override;

    // Commands of the menus and the toolbar.
    void OpenImage();
    // Opens the picture at path as Open an Image does once its dialog has chosen it
    // (asking first to delete a map there is); returns whether it opened.
    bool openPicture(const QString &path);
    // Takes up a map read back from the document: its picture at picturePath opens as
    // openPicture opens it, then the mode, the Options, the default and the areas come
    // back as they were read, with a fresh history. Insert then replaces the block the
    // map came from (while it is still there unchanged). The notes of the reading are
    // shown. Returns whether the map was taken up.
    bool takeUpMap(const MapReading &reading, const QString &blockText, const QString &picturePath);
    void NewImageMap();
    void ExitEditor();
    // Whether the Options tab asks for modern HTML (the map's and Custom HTML's markup).
    bool modernHtml() const;
    void DeleteLastFigure();
    void SelectRectangleTool();
    void SelectCircleTool();
    void SelectLineTool();
    void SelectCursorTool();
    // The Tools menu group: index 5, 6 or 7.
    void mnuFigNum_Click(int index);
    // Any tool of ToolRegistry by its Tools-menu id, as its menu item or button picks it.
    void selectTool(int menuId);
    void ChooseFigureColors();
    void RedrawFigures();
    void InsertImageMap();
    void EditAreaData();
    // Every property of the selected area (what the selected areas share), and the map's
    // default area.
    void AreaProperties();
    void DefaultArea();
    void openJavaScriptOptions();
    void showEditorHelp();
    // Editing the map after drawing.
    void Undo();
    void Redo();
    void DeleteArea();
    void MoveAreaUp();
    void MoveAreaDown();
    // The View menu: the picture's zoom.
    void ZoomIn();
    void ZoomOut();
    void ZoomActualSize();
    void ZoomToFit();
    // Sets the zoom, keeping the picture point under anchor (a position in PicNosac; the
    // frame's centre when none is given) where it is.
    void setZoom(double factor, std::optional<QPointF> anchor = std::nullopt);

    // Controls by index.
    QAction *toolbarButton(int index) const;
    QAction *mnuFigNum(int index) const;
    // Status panels 1 and 2.
    QLabel *statusPanel(int index) const;
    PictureDisplay *pictureDisplay() const { return ui.PictureDisplay; }
    // The picture's address as a "file:" URL (the image source unless Check1 is checked).
    QString pictureUrl() const;
    // The tool the pointer over the picture goes to, and the cursor tool's selection.
    Tool &activeTool() { return tools->active(); }
    CursorTool &cursorTool() { return tools->cursor(); }

    // EditorView
    void clearPicture() override;
    void redrawFigures() override { RedrawFigures(); }
    void setFigureCommandsEnabled(bool enabled) override;
    void clearPositionLabels() override;
    void replaceAreaOutlines(const QList<MapArea> &gone, const QList<MapArea> &come) override;

    // LinkDialogHost
    QWidget *hostWindow() override { return this; }
    AreaListModel &areaList() override { return *areaModel; }
    AreaEditing &areaEditing() override { return *editing; }
    QString statusText() const override;
    void setStatusText(const QString &text) override;
    void restoreToolStatusText() override;
    int selectedAreaRow() const override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmImageMap(QWidget *owner, ImgMap &map, DocumentInsertTarget *target);

    void connectCommands();
    void load();
    // Abandons the figure under way and discards the map after the question; false when
    // the user keeps the map.
    bool keepOrDiscardMap();
    // Loads and shows the picture, or says why it cannot and changes nothing.
    bool showPicture(const QString &path);
    // The drawing tools become available (Open an Image, last step).
    void enableTools();
    // Every command enabled from the state: the one place that enables them.
    void updateCommands();
    // The map is discarded: tables, read-outs, area list and the figure under way.
    void discardMap();
    // The column-5 header by the mode; with no mode flag set, the disabled text when
    // whenNoMode says so, else unchanged.
    void setMessageHeaderByMode(bool disabledWhenNoMode);
    bool askDeleteMap(const QString &title);
    // A step, undo or redo changed the map, leaving the selection (AreaEditing::mapChanged).
    void mapChanged(int selectedArea, const AreaSelection &selection);

    ImgMap &map;
    QPointer<QWidget> owner;
    DocumentInsertTarget *insertTarget = nullptr;
    ImageMapEditorUi ui;
    AreaListModel *areaModel = nullptr;
    std::unique_ptr<AreaEditing> editing;
    std::unique_ptr<MapFields> fields;
    std::unique_ptr<FigureRenderer> renderer;
    // The drawing tools and the cursor tool over the picture.
    std::unique_ptr<PictureTools> tools;
    // The Edit menu's commands for the selected areas.
    std::unique_ptr<AreaCommands> areaCommands;
    std::unique_ptr<PictureScroller> scroller;
    // What the commands are enabled by; updateCommands fills in the rest.
    EditorCommands::State commands;
    // The block of the document the map was read from, which Insert replaces.
    struct ReadBlock
    {
        int begin = 0;
        QString text;
        QString indent; // of the line it began on: every line of the block goes back so
    };
    std::optional<ReadBlock> readBlock;

    static QPointer<frmImageMap> instance;
};
