#pragma once

#include "model/figurerecord.h"
#include "model/shape.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

// One linked area of the map with its whole outline, in picture pixels, as the area
// list shows it and the generated code writes it.
//
// A rectangle keeps its two corners as they were drawn (the row normalises them), a
// circle its centre and the point its drag ended at (with the radius that point gave),
// a polygon every vertex in order, the last one included, with the edge back to the
// first implied.
struct MapArea
{
    qint16 figType = 0; // FigureKind::Rectangle, Circle or Line (a polygon)
    QList<QPoint> points;
    qint16 radius = 0; // circles only
    QString link;
    QString target;
    QString message; // the mouse-over datum of the active JavaScript mode

    // The shape by its figure type; any type but a rectangle's or a circle's outlines a
    // polygon, as its coordinates are written.
    Shape shape() const { return Shapes::fromFigureKind(figType).value_or(Shape::Polygon); }
    void setShape(Shape s) { figType = Shapes::figureKind(s); }

    bool operator==(const MapArea &) const = default;
};
