#pragma once

#include "editor/drawingtool.h"

// Tools > Line: a polygon clicked vertex by vertex.
//
// A left release starts an edge at the release point and a rubber band follows the
// pointer; each left press ends the edge being dragged, stores it, and its release starts
// the next one, so the polygon grows click by click. A right press stores the edge being
// dragged and finishes the polygon: its closing edge stays only in CurPolygon, the
// picture is drawn again and the link dialog opens. A polygon of one edge has no vertex
// besides its ends and is discarded.
//
// When the tables fill up in the middle of a polygon, the release after the edge that
// filled them starts nothing and says nothing; the right button still finishes the
// polygon with the edges it has; only a new left click is refused, with the message.
class PolygonTool : public DrawingTool
{
public:
    explicit PolygonTool(ToolContext &context);

    QString statusText() const override;
    void press(int button, QPointF at) override;
    void release(int button, QPointF at) override;
    bool abandon() override;

protected:
    // The edge from StartX, StartY to EndX, EndY is stored; the right button then
    // finishes the polygon.
    void finishEdge(int button);
    // The polygon of the edges stored is finished, or discarded when it has one edge.
    void finishPolygon();

private:
    // The left press just ended an edge: when that filled the tables, its release
    // starts nothing and says nothing, and the polygon waits for the right button.
    bool edgeJustEnded = false;
};
