#pragma once

#include "model/editorview.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>

class ImgMap;

// What a drawing tool needs of the editor window, beyond the steps the figure tables
// call (EditorView): the active tool, the picture's bounds, outlines drawn in a mode, the
// read-outs, the pointer and the link dialog. frmImageMap implements it; tests may too.
class FigureDrawingView : public EditorView
{
public:
    // The checked Tools item: 5, 6 or 7, or 0 while the cursor tool is checked.
    virtual int activeTool() const = 0;
    // The picture's size in pixels (0 by 0 while there is none).
    virtual QSize pictureBound() const = 0;
    // DrawFigure in a drawing mode (Toolkit::vbInvert or Toolkit::vbCopyPen): the outline
    // in the figure colour or inverted, with its read-outs.
    virtual void drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
            = 0;
    // lblCursor1 / lblCursor2: the pointer's true position.
    virtual void showCursorPosition(double x, double y) = 0;
    // lblFigures = FigureCount.
    virtual void showFigureCount() = 0;
    // The pointer over the picture: a cross for drawing, else the default arrow.
    virtual void setDrawingPointer(bool cross) = 0;
    // Tells the user the tables are full (an OK box with an exclamation icon, titled
    // with the application's title).
    virtual void showTableFull(const QString &message) = 0;
    // A figure has been stored: the Link Properties dialog opens for it.
    virtual void openNewLink(qint16 figType) = 0;
};

// The three mouse handlers of PictureDisplay as one state machine, fed with plain
// buttons (Toolkit::vbLeftButton ...) and positions in picture pixels.
//
// Rectangle and circle: a left press starts the figure (DrawState 1) and a rubber band
// follows the pointer; the right button held during the drag moves the figure as a
// whole (DrawState 2); the left release finishes it, stores it and opens the link
// dialog. Line: a left release starts an edge at the release point; each left press
// ends the edge being dragged, stores it, and its release starts the next one, so a
// polygon grows click by click; a right press stores the last edge and finishes the
// polygon (a polygon of one edge is discarded). Cursor mode only shows the position.
// A press and release at one point with the rectangle or circle tool makes a figure of
// no size: nothing is stored and no dialog opens.
//
// A figure under way (a rubber band, or a polygon with vertices clicked but not
// finished) is abandoned by every command that changes the tool or the map: its edges
// leave the tables, the band is erased and the picture is drawn again without it.
// When the tables fill up in the middle of a polygon, the right button still finishes
// it with the edges it has; only a new left click is refused.
//
// Stored coordinates are the position rounded to the nearest, ties to even. While the
// pointer moves, the end point is limited to at most the picture's size (no lower
// limit). A new figure or edge cannot be started with 500 figures stored.
//
// The rubber band is drawn inverted and erased by inverting it again; the machine
// remembers the outline it has drawn, so it erases exactly that one, and forgets it
// when the surface is cleared.
class FigureDrawing
{
public:
    FigureDrawing(ImgMap &map, FigureDrawingView &view);

    void mouseDown(int button, double x, double y);
    void mouseMove(int buttons, double x, double y);
    void mouseUp(int button, double x, double y);

    // The surface was cleared: no rubber band is shown any more.
    void surfaceCleared() { band.reset(); }

    // Abandons the figure under way, if any: the unfinished polygon's edges leave the
    // tables, DrawState becomes 0 and the picture is redrawn without the rubber band.
    // Returns whether there was one.
    bool abandonFigure();

    // The table-full message; its last line names lines (rectangle or circle) or
    // figures (line edge).
    static QString tableFullMessage(bool lineEdge);

private:
    struct Band
    {
        qint16 figType;
        qint16 x1, y1, x2, y2;
    };

    bool isFull(bool lineEdge) const;
    // isFull, with the table-full message when it is.
    bool tableFull(bool lineEdge);
    void startFigure(double x, double y);
    void eraseBand();
    void drawBand();
    void finishEdge(int button);
    void finishPolygon();

    ImgMap &map;
    FigureDrawingView &view;
    std::optional<Band> band;
    // The left press just ended an edge: when that filled the tables, its release
    // starts nothing and says nothing, and the polygon waits for the right button.
    bool edgeJustEnded = false;
};
