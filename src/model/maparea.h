#pragma once

#include "model/figurerecord.h"
#include "model/keptattribute.h"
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
    Shape shape = Shape::Rectangle;
    QList<QPoint> points;
    qint16 radius = 0; // circles only
    QString link;
    QString target;
    QString message; // the mouse-over datum of the active JavaScript mode
    // The plain texts written as attributes of the area (model/areatextproperty.h).
    QString alt; // the area's alternative text
    QString title; // the browser's tool tip
    bool noHref = false; // the area catches clicks and goes nowhere
    KeptAttributes attributes; // the ones Kelvra does not model, in the page's order

    bool operator==(const MapArea &) const = default;
};
