#pragma once

#include "editor/outline.h"

#include <QList>
#include <QSize>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class ImgMap;
struct MapArea;
class PictureDisplay;
struct PositionReadouts;

// Draws figures of the figure tables on PictureDisplay: one at a time (DrawFigure, in
// the surface's current mode and colour, with its read-outs) or all stored ones.
class FigureRenderer
{
public:
    // bound: the picture's size as the editor shows it, the limit of end points.
    FigureRenderer(ImgMap &map, PictureDisplay &display, PositionReadouts &readouts,
                   std::function<QSize()> bound);

    // Limits the end point to the picture (0 to its width and height; the caller's
    // values stay), draws the figure by type (5 rectangle, 6 circle, 7 line, others
    // nothing) and updates the start, end and size read-outs and the figure count.
    void DrawFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2);
    // The radius is the larger of the horizontal and vertical distance; draws the circle.
    void DrawCircle(qint16 x1, qint16 y1, qint16 x2, qint16 y2);
    // Every stored figure in table order, in copy-pen mode, drawn as DrawFigure draws
    // them one by one, in one pass, with each linked polygon closed. The read-outs are
    // written once, as the last figure drawn leaves them, so no figure's values show on
    // the way. The excluded areas (indexes into the map's areas) are left out: they are
    // being dragged.
    void drawStoredFigures(const QList<int> &excludedAreas = {});
    // The outline of a whole area: a rectangle, a circle, a closed polygon.
    static std::vector<Outline> outlinesOf(const MapArea &area);

private:
    // The end point limited to the picture.
    void limitEnd(qint16 &x2, qint16 &y2) const;
    // The radius of a circle dragged from its centre x1, y1 to x2, y2.
    static qint16 draggedRadius(qint16 x1, qint16 y1, qint16 x2, qint16 y2);
    // The figure's outline by type (nothing for other types).
    static std::optional<Outline> outlineOf(qint16 figType, qint16 x1, qint16 y1, qint16 x2,
                                            qint16 y2);

    const ImgMap &map;
    PictureDisplay &display;
    PositionReadouts &readouts;
    std::function<QSize()> bound;
};
