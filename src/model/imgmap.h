#pragma once

#include "model/arearow.h"
#include "model/editorview.h"
#include "model/figurerecord.h"
#include "model/jsmode.h"
#include "model/linknum.h"
#include "model/maparea.h"
#include "platform/toolkit.h"

#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// The state shared by Kelvra's image map windows: the three figure tables with their
// counts, the drawing state, the JavaScript mode flags, the map-wide default content,
// the saved URL slots and the two application-wide values. One object lives for the
// whole run, owned by the application and handed to every window.
//
// Invariants kept by the table operations: every PolyLines slot has a Figures slot
// holding the same edge (PolyLineCount <= FigureCount <= 500); the last kept edge of a
// linked polygon carries its Link (the end marker); CurPolygon holds the polygon being
// drawn, including the closing edge that Figures and PolyLines drop. Areas holds the
// linked areas in list order with their whole outline; the tables hold them in the same
// order, a polygon of n vertices as its first n - 2 edges.
class ImgMap
{
public:
    static constexpr int TableSize = 500;
    static constexpr int LinkSlots = 50;

    std::array<FigureRecord, TableSize> Figures {};
    std::array<FigureRecord, TableSize> PolyLines {};
    std::array<FigureRecord, TableSize> CurPolygon {};
    qint16 FigureCount = 0;
    qint16 PolyLineCount = 0;
    qint16 CurPolygonCount = 0;

    // The linked areas, in the order of the area list.
    QList<MapArea> Areas;

    // Drawing state.
    qint16 FigureType = 0; // the current tool: 5, 6 or 7
    qint16 DrawState = 0; // 0 idle, 1 dragging, 2 moving
    qint16 StartX = 0;
    qint16 StartY = 0;
    qint16 EndX = 0;
    qint16 EndY = 0;
    qint16 Radius = 0;

    QString DefaultContent;

    Toolkit::Bool16 JSDisabled = Toolkit::False;
    Toolkit::Bool16 JSStatusBar = Toolkit::False;
    Toolkit::Bool16 JSSwitchImages = Toolkit::False;
    Toolkit::Bool16 JSTextArea = Toolkit::False;
    Toolkit::Bool16 JSToolTips = Toolkit::False;

    Toolkit::Bool16 CloseProceed = Toolkit::False;
    QString AppDrive;
    // The folder of the running program: Data/Links.dra, Temp/ and the help file live here.
    QString ProgramFolder;

    // Saved URL slots 1 to 50; storage for 51, slot 51 is never filled (index 0 unused).
    std::array<QString, LinkSlots + 2> LinkURL {};
    std::array<LinkNumValue, LinkSlots + 2> LinkNum {};

    // The editor window while it is open, for the window-side steps of the table operations.
    EditorView *editorView = nullptr;

    // The mode of the first True flag in test order; nullopt when no flag is True.
    std::optional<JSMode> flaggedMode() const;
    // The active mode: the first True flag, Disabled when none is.
    JSMode activeMode() const { return flaggedMode().value_or(JSMode::Disabled); }
    // Sets exactly the flag of mode True and the four others False.
    void setMode(JSMode mode);

    // Records the program folder and its drive (the first character of its path).
    void setProgramFolder(const QString &folder);
    // Makes the program folder the current folder, so relative names resolve there.
    void enterProgramFolder() const;

    // Table operation 1: stores the dragged rectangle or circle in Figures, a circle with
    // Radius.
    void storeFigure();
    // The radius of the circle being dragged: the larger of the horizontal and vertical
    // distance from its centre to the end point as drawn, that is limited to the picture
    // (0 to its width and height).
    qint16 circleRadius(QSize pictureBound) const;
    // Table operation 2: stores the dragged edge in all three tables.
    void storePolygonEdge();
    // Empties CurPolygon (the Link of its used slots, and its count).
    void clearCurPolygon();
    // Takes the polygon under way out of the tables: its edges, stored in all three
    // since its first vertex, leave Figures, PolyLines and CurPolygon, so the tables are
    // as before its first click. Returns whether it had any edge.
    bool abandonPolygon();
    // Table operation 4: the dialog's OK gives the figure just finished (a rectangle or
    // circle in Figures, or the polygon in CurPolygon, by FigureType) its link, target and
    // mouse-over datum, and returns its area row, numbered rowNumber. A polygon's end
    // marker is set and CurPolygon emptied. nullopt when no such figure is stored.
    std::optional<AreaRow> linkFinishedFigure(const QString &link, const QString &target,
                                              const QString &message, int rowNumber);
    // Removes the last figure or the last polygon; returns whether it had an area row.
    // Clears and redraws the picture through the editor view.
    bool RemoveLastFigure();
    // Empties Figures and PolyLines with their end markers, and CurPolygon; no figure is
    // under way any more (DrawState 0). Clears the picture and disables the figure
    // commands. The area list stays.
    void ResetFigureTables();
    // The table slots an area takes: one for a rectangle or circle, n - 2 edges for a
    // polygon of n vertices.
    static int figureCost(const MapArea &area);
    // Writes the tables anew from areas, in their order: Figures and PolyLines with the
    // polygons' end markers; no figure is under way any more. Clears and redraws the
    // picture through the editor view. The caller keeps the total within TableSize.
    void setAreas(const QList<MapArea> &areas, bool redraw = true);
    // Empties the editor's position read-outs.
    void ClearPositionLabels();
};
