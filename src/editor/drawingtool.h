#pragma once

#include "editor/tool.h"

#include <optional>

class ImgMap;
class ToolContext;

// What the three drawing tools share: the figure under way lives in the map's tables
// (DrawState, StartX .. EndY, CurPolygon), the rubber band over the picture is drawn
// inverted and erased by inverting it again, and the tables hold at most 500 figures.
//
// Stored coordinates are the position rounded to the nearest, ties to even, of the point
// where snapping puts it (ToolContext::snapped): the start of a figure or edge, and the
// end that follows the pointer. While the pointer moves, the end point is limited to at
// most the picture's size (no lower limit) and the pointer is the drawing cross. A new
// figure or edge cannot be started with 500 figures stored: the user is told the tables
// are full.
//
// A figure under way (a rubber band, or a polygon with vertices clicked but not
// finished) is abandoned by every command that changes the tool or the map: its edges
// leave the tables, DrawState becomes 0 and the picture is drawn again without it.
//
// The tool remembers the band it has drawn, so it erases exactly that one, and forgets it
// when the surface is cleared.
class DrawingTool : public Tool
{
public:
    // kind: the figure kind drawn (FigureKind::Rectangle ...), also the Tools-menu id.
    DrawingTool(ToolContext &context, qint16 kind);

    int menuId() const override { return kind; }
    // The kind of figure the tool stores, as FigureType holds it.
    qint16 figureKind() const { return kind; }
    void move(int buttons, QPointF at) override;
    bool abandon() override;
    void surfaceCleared() override { band.reset(); }

    // The table-full message; its last line names lines (rectangle or circle) or
    // figures (line edge).
    static QString tableFullMessage(bool lineEdge);

protected:
    // The tables have no room for another figure (or, for an edge, another vertex).
    bool isFull(bool lineEdge) const;
    // isFull, with the table-full message when it is.
    bool tableFull(bool lineEdge);
    // DrawState 1: a figure of this kind starts and ends at the position.
    void startFigure(QPointF at);
    void eraseBand();
    void drawBand();
    // The figure from StartX, StartY to EndX, EndY in the figure colour.
    void drawFigure();

    ToolContext &context;
    ImgMap &map;
    const qint16 kind;

private:
    struct Band
    {
        qint16 figType;
        qint16 x1, y1, x2, y2;
    };
    std::optional<Band> band;
};
