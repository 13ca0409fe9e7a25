#pragma once

#include "model/maparea.h"

#include <QList>
#include <QPoint>
#include <QSize>

// Where several areas go together: moved as one, lined up, given one size, pasted beside
// the areas they were copied from. Pure functions of the areas, in picture pixels; like
// every edit they keep areas on the picture (bound, from 0 to its width and height): no
// area is taken further beyond it than it already lies.
namespace AreaArrangement {

// The delta as far as every area may move by it together: along each axis, the most that
// takes none of them further beyond bound.
QPoint limitedDelta(const QList<MapArea> &areas, QPoint delta, QSize bound);
// The areas moved together by the limited delta.
QList<MapArea> moved(const QList<MapArea> &areas, QPoint delta, QSize bound);

// Align: the rectangles' left or right edges, their top or bottom edges on the outermost
// one's; Centre and Middle put their centres on the centre of the box holding them all,
// across and down. Each rectangle moves as far as the picture lets it.
enum class Alignment { Left, Centre, Right, Top, Middle, Bottom };
QList<MapArea> aligned(const QList<MapArea> &rectangles, Alignment alignment, QSize bound);

// Make Same Size: every rectangle takes the width and the height of the first, keeping its
// top-left corner, and moves back onto the picture where the new size would take it off.
QList<MapArea> sameSize(const QList<MapArea> &rectangles, QSize bound);

// Whether two areas show the same outline: one covers the other.
bool sameOutline(const MapArea &a, const MapArea &b);

// Where pasted areas go among the map's areas: where they were, moved onto the picture
// as a group where they lie beyond it; while they would cover areas of the same outline
// (their originals), 10 pixels further right and down each time, or up and left where the
// picture ends first.
QList<MapArea> pastedPlace(const QList<MapArea> &pasted, const QList<MapArea> &existing,
                           QSize bound);

} // namespace AreaArrangement
