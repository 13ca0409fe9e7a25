#pragma once

#include "model/arearow.h"
#include "model/figurerecord.h"
#include "model/jsmode.h"
#include "model/maparea.h"

#include <QString>

#include <optional>

// The one place for the texts of the area list: row texts, icons, coordinate texts
// and the header of the mouse-over column.
namespace AreaTexts {

// " No: " n " Rectangle" / " Circle" / " Polygon" by figure type.
QString rowText(int rowNumber, qint16 figType);
// 1 rectangle, 2 circle, 3 polygon; 0 for any other type.
int iconIndex(qint16 figType);
// left, top, right, bottom by the four-case normalisation (equal values keep drawing order).
QString rectCoords(const FigureRecord &rectangle);
// centre x, centre y, radius.
QString circleCoords(const FigureRecord &circle);
// The first vertex, then the end point of every edge.
QString polygonCoords(const FigureRecord *edges, int count);

// An area's coordinates as its row writes them, by its shape.
QString areaCoords(const MapArea &area);
// The row of an area numbered rowNumber: its text, icon, link, target, coordinates and
// mouse-over datum.
AreaRow areaRow(int rowNumber, const MapArea &area);

// The row of the map's default area, after the areas' rows: " Default", no icon, its link
// and target, no coordinates and no mouse-over datum.
AreaRow defaultAreaRow(const MapArea &defaultArea);

// The column headers 1 to 4.
QString columnHeader(int column);

} // namespace AreaTexts
