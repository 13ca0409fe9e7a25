#pragma once

#include <QString>
#include <QtGlobal>

// One figure or one polygon edge of the image map, in picture pixels.
struct FigureRecord
{
    qint16 FigType = 0; // 5 rectangle, 6 circle, 7 polygon edge
    qint16 X1 = 0; // rectangle: drag start; circle: centre; edge: start point
    qint16 Y1 = 0;
    qint16 X2 = 0; // rectangle: opposite corner; circle: drag end; edge: end point
    qint16 Y2 = 0;
    qint16 Radius = 0; // circles in Figures only
    QString Link;
    QString Target;
    QString Message; // the mouse-over datum of the active JavaScript mode

    bool operator==(const FigureRecord &) const = default;
};

// The figure types, equal to the Index of the editor's Tools items.
namespace FigureKind {
inline constexpr qint16 Rectangle = 5;
inline constexpr qint16 Circle = 6;
inline constexpr qint16 Line = 7;
} // namespace FigureKind
