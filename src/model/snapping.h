#pragma once

#include "model/maparea.h"

#include <QList>
#include <QPointF>
#include <QSize>

// What a point being placed over the picture snaps to: the grid, and the vertices and
// edges of the other areas with the picture's own edges.
struct SnapRules
{
    bool toGrid = false;
    int gridSize = 10; // picture pixels between grid lines
    bool toAreas = false;

    bool any() const { return toGrid || toAreas; }
    bool operator==(const SnapRules &) const = default;
};

// Snapping as a pure function of the point, the zoom, the rules, the areas and the
// picture's size; positions in picture pixels, as the tools get them.
//
// With Snap to Areas, a vertex within AreaReach screen pixels wins (a rectangle's four
// corners, a circle's centre, a polygon's vertices, the picture's corners); else the
// nearest point of an edge within reach (a rectangle's sides, a polygon's edges with the
// one that closes it, a circle's round, the picture's border). Along a level or upright
// edge the other coordinate still takes the grid when Snap to Grid is on. Otherwise,
// with Snap to Grid, each coordinate goes to the nearest grid line (ties to even, as
// coordinates are rounded), held to the picture. The grid does not depend on the zoom;
// the reach does, so that it is the same distance on the screen at every zoom.
namespace Snapping {

inline constexpr int SmallestGrid = 2;
inline constexpr int LargestGrid = 500;
inline constexpr int DefaultGrid = 10;
// How near a vertex or an edge draws a point, in screen pixels.
inline constexpr double AreaReach = 6;

// The point where `at` lands; the area at index ignoredArea (the one being moved or
// reshaped; -1 for none) is no target.
QPointF snapped(QPointF at, double zoom, const SnapRules &rules, const QList<MapArea> &areas,
                QSize picture, int ignoredArea = -1);

} // namespace Snapping
