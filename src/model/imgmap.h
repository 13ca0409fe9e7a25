#pragma once

#include "model/drawingstate.h"
#include "model/editorview.h"
#include "model/figurerecord.h"
#include "model/jsmode.h"
#include "model/linknum.h"
#include "model/maparea.h"
#include "model/mapdocument.h"
#include "platform/toolkit.h"

#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// The state shared by Kelvra's image map windows: the map being made (its document),
// the three figure tables with their counts, the drawing state, the saved URL slots and
// the two application-wide values. One object lives for the whole run, owned by the
// application and handed to every window.
//
// The tables are the drawing's view of the map: whenever the document's areas change
// they are written anew from them. Between two such changes they also hold the figure
// being drawn and linked, which the document does not have yet.
//
// Invariants kept by the table operations: every PolyLines slot has a Figures slot
// holding the same edge (PolyLineCount <= FigureCount <= 500); the last kept edge of a
// linked polygon carries its Link (the end marker); CurPolygon holds the polygon being
// drawn, including the closing edge that Figures and PolyLines drop. The tables hold the
// document's areas in list order, a polygon of n vertices as its first n - 2 edges. The windows read the state
// through the accessors and change it only through the operations, which keep these rules.
class ImgMap
{
public:
    ImgMap();
    ImgMap(const ImgMap &) = delete;
    ImgMap &operator=(const ImgMap &) = delete;

    // The map being made, with its history.
    MapDocument &document() { return Document; }
    const MapDocument &document() const { return Document; }

    static constexpr int TableSize = 500;
    static constexpr int LinkSlots = 50;
    using Table = std::array<FigureRecord, TableSize>;

    const Table &figures() const { return Figures; }
    const Table &polyLines() const { return PolyLines; }
    const Table &curPolygon() const { return CurPolygon; }
    qint16 figureCount() const { return FigureCount; }
    qint16 polyLineCount() const { return PolyLineCount; }
    qint16 curPolygonCount() const { return CurPolygonCount; }
    // The linked areas, in the order of the area list.
    const QList<MapArea> &areas() const { return Document.areas(); }

    const DrawingState &drawing() const { return Drawing; }
    void setDrawing(const DrawingState &state) { Drawing = state; }
    // The tool chosen for the next figure; nothing under way changes.
    void setFigureType(qint16 kind) { Drawing.figureType = kind; }
    void setDrawState(qint16 state) { Drawing.drawState = state; }
    // A figure of the given kind starts and ends at the position (DrawState 1).
    void startFigure(qint16 kind, QPoint at);
    // The figure under way now runs from start to end.
    void setFigureEnds(QPoint start, QPoint end);

    // The JavaScript mode flags (JSDisabled, JSStatusBar ...) as the document's chosen
    // mode gives them: True for the chosen mode, False for the others and for all five
    // before the first choice.
    Toolkit::Bool16 modeFlag(JSMode mode) const;

    // True once the main window is closing: the editor then closes without asking.
    Toolkit::Bool16 closeProceed() const { return CloseProceed; }
    void setCloseProceed(Toolkit::Bool16 proceed) { CloseProceed = proceed; }

    const QString &appDrive() const { return AppDrive; }
    // The folder of the running program: Data/Links.dra, Temp/ and the help file live here.
    const QString &programFolder() const { return ProgramFolder; }
    // Records the program folder and its drive (the first character of its path).
    void setProgramFolder(const QString &folder);
    // Makes the program folder the current folder, so relative names resolve there.
    void enterProgramFolder() const;

    // Saved URL slots 1 to 50; storage for 51, slot 51 is never filled (index 0 unused).
    using LinkURLSlots = std::array<QString, LinkSlots + 2>;
    using LinkNumSlots = std::array<LinkNumValue, LinkSlots + 2>;
    const LinkURLSlots &linkURLs() const { return LinkURL; }
    const LinkNumSlots &linkNums() const { return LinkNum; }
    // Empties every slot.
    void clearSavedLinks();
    // Fills slot 1 to 50 as read from the saved URL file; other slots are ignored.
    void setSavedLink(int slot, const QString &url, const LinkNumValue &num);
    // Whether slot 50 is taken, so no URL can be added.
    bool savedLinksFull() const { return !LinkNum[LinkSlots].isFree(); }
    // Puts url into the first free slot, numbered by it; false when none is free.
    bool addSavedLink(const QString &url);
    // Empties slot and moves every later slot down by one, up to the first free one.
    void removeSavedLink(int slot);

    // The editor window while it is open, for the window-side steps of the table operations.
    EditorView *editorView() const { return EditorWindow; }
    void attachEditorView(EditorView *view) { EditorWindow = view; }
    // Forgets the editor window if it is view.
    void detachEditorView(const EditorView *view);

    // Table operation 1: stores the dragged rectangle or circle in Figures, a circle with
    // radius.
    void storeFigure(qint16 radius = 0);
    // The radius of the circle being dragged: the larger of the horizontal and vertical
    // distance from its centre to the end point as drawn, that is limited to the picture
    // (0 to its width and height).
    qint16 circleRadius(QSize pictureBound) const;
    // Table operation 2: stores the dragged edge in all three tables.
    void storePolygonEdge();
    // The right button finished the polygon under way: its closing edge, the newest,
    // leaves Figures and PolyLines and stays only in CurPolygon.
    void dropClosingEdge();
    // Empties CurPolygon (the Link of its used slots, and its count).
    void clearCurPolygon();
    // Takes the polygon under way out of the tables: its edges, stored in all three
    // since its first vertex, leave Figures, PolyLines and CurPolygon, so the tables are
    // as before its first click. Returns whether it had any edge.
    bool abandonPolygon();
    // Table operation 4: the dialog's OK gives the figure just finished (a rectangle or
    // circle in Figures, or the polygon in CurPolygon, by FigureType) its link, target and
    // mouse-over datum, and returns it as an area for the document. A polygon's end
    // marker is set and CurPolygon emptied. nullopt when no such figure is stored.
    std::optional<MapArea> linkFinishedFigure(const QString &link, const QString &target,
                                              const QString &message);
    // Removes the last figure or the last polygon; returns whether it had an area row
    // (the document's last area goes with it).
    // Clears and redraws the picture through the editor view.
    bool RemoveLastFigure();
    // Empties Figures and PolyLines with their end markers, and CurPolygon; no figure is
    // under way any more (DrawState 0). The document's areas go; its default content and
    // mode stay. Clears the picture and disables the figure commands. The area list stays.
    void ResetFigureTables();
    // The table slots an area takes: one for a rectangle or circle, n - 2 edges for a
    // polygon of n vertices.
    static int figureCost(const MapArea &area);
    // Empties the editor's position read-outs.
    void ClearPositionLabels();

private:
    // Writes the tables anew from the document's areas, in their order: Figures and
    // PolyLines with the polygons' end markers; no figure is under way any more. Areas
    // beyond TableSize are not drawn: the document's editors keep within it.
    void writeTables();

    MapDocument Document;
    Table Figures {};
    Table PolyLines {};
    Table CurPolygon {};
    qint16 FigureCount = 0;
    qint16 PolyLineCount = 0;
    qint16 CurPolygonCount = 0;
    DrawingState Drawing;
    Toolkit::Bool16 CloseProceed = Toolkit::False;
    QString AppDrive;
    QString ProgramFolder;
    LinkURLSlots LinkURL {};
    LinkNumSlots LinkNum {};
    EditorView *EditorWindow = nullptr;
};
