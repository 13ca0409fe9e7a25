#pragma once

#include "model/figurerecord.h"

#include <QtGlobal>

#include <optional>

// The shape of an area of the map. The menus, the toolbar and the figure tables know
// the shapes by the Tools ids of FigureKind (5, 6, 7); everything that reads a map
// takes its shape from here.
enum class Shape { Rectangle, Circle, Polygon };

namespace Shapes {

// The Tools id of a shape: FigureKind::Rectangle, Circle or Line (a polygon is drawn
// with the line tool).
constexpr qint16 figureKind(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return FigureKind::Rectangle;
    case Shape::Circle:
        return FigureKind::Circle;
    case Shape::Polygon:
        break;
    }
    return FigureKind::Line;
}

// The shape of a Tools id; none for an id that draws no area.
constexpr std::optional<Shape> fromFigureKind(qint16 figType)
{
    switch (figType) {
    case FigureKind::Rectangle:
        return Shape::Rectangle;
    case FigureKind::Circle:
        return Shape::Circle;
    case FigureKind::Line:
        return Shape::Polygon;
    default:
        return std::nullopt;
    }
}

} // namespace Shapes
