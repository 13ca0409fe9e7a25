#include "editor/figurerenderer.h"

#include "editor/picturedisplay.h"
#include "editor/positionreadouts.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

FigureRenderer::FigureRenderer(ImgMap &map, PictureDisplay &display, PositionReadouts &readouts,
                               std::function<QSize()> bound)
    : map(map)
    , display(display)
    , readouts(readouts)
    , bound(std::move(bound))
{ }

void FigureRenderer::limitEnd(qint16 &x2, qint16 &y2) const
{
    const QSize limit = bound();
    if (x2 > limit.width())
        x2 = qint16(limit.width());
    else if (x2 < 0)
        x2 = 0;
    if (y2 > limit.height())
        y2 = qint16(limit.height());
    else if (y2 < 0)
        y2 = 0;
}

qint16 FigureRenderer::draggedRadius(qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    const int radius = std::max(std::abs(int(x2) - int(x1)), std::abs(int(y2) - int(y1)));
    return qint16(std::min(radius, int(std::numeric_limits<qint16>::max())));
}

std::optional<Outline> FigureRenderer::outlineOf(qint16 figType, qint16 x1, qint16 y1, qint16 x2,
                                                 qint16 y2)
{
    switch (figType) {
    case FigureKind::Rectangle:
        return Outline::rectangle(QPoint(x1, y1), QPoint(x2, y2));
    case FigureKind::Circle:
        return Outline::circle(QPoint(x1, y1), draggedRadius(x1, y1, x2, y2));
    case FigureKind::Line:
        return Outline::line(QPoint(x1, y1), QPoint(x2, y2));
    default:
        return std::nullopt;
    }
}

void FigureRenderer::DrawFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    limitEnd(x2, y2);
    if (const std::optional<Outline> outline = outlineOf(figType, x1, y1, x2, y2))
        display.drawOutlines({*outline});
    // Only a circle shows a radius.
    const qint16 radius = figType == FigureKind::Circle ? draggedRadius(x1, y1, x2, y2) : 0;
    readouts.showFigure(figType, x1, y1, x2, y2, radius);
    readouts.showCount(map.figureCount());
}

void FigureRenderer::DrawCircle(qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    display.drawOutlines({*outlineOf(FigureKind::Circle, x1, y1, x2, y2)});
}

std::vector<Outline> FigureRenderer::outlinesOf(const MapArea &area)
{
    switch (area.shape) {
    case Shape::Rectangle:
        return {Outline::rectangle(area.points.value(0), area.points.value(1))};
    case Shape::Circle:
        return {Outline::circle(area.points.value(0), area.radius)};
    default: {
        std::vector<Outline> edges;
        const qsizetype n = area.points.size();
        for (qsizetype i = 0; i + 1 < n; ++i)
            edges.push_back(Outline::line(area.points.at(i), area.points.at(i + 1)));
        if (n >= 3)
            edges.push_back(Outline::line(area.points.at(n - 1), area.points.at(0)));
        return edges;
    }
    }
}

void FigureRenderer::drawStoredFigures(const QList<int> &excludedAreas)
{
    const qint16 count = map.figureCount();
    if (count <= 0)
        return;
    const QList<MapArea> &areas = map.areas();
    // The areas left out, and their table slots: the areas fill the tables in order.
    std::vector<bool> leftOut(std::size_t(areas.size()), false);
    for (const int area : excludedAreas) {
        if (area >= 0 && area < areas.size())
            leftOut[std::size_t(area)] = true;
    }
    std::vector<bool> skipped(std::size_t(count), false);
    if (!excludedAreas.isEmpty()) {
        int slot = 0;
        for (qsizetype k = 0; k < areas.size() && slot < count; ++k) {
            const int end = std::min(slot + ImgMap::figureCost(areas.at(k)), int(count));
            if (leftOut[std::size_t(k)])
                std::fill(skipped.begin() + slot, skipped.begin() + end, true);
            slot = end;
        }
    }
    // Finished figures are always drawn in the figure colour, also while a polygon is
    // being drawn and the surface is in invert mode for its rubber band.
    const int mode = display.drawMode();
    display.setDrawMode(Toolkit::vbCopyPen);

    struct Shown
    {
        qint16 figType, x1, y1, x2, y2, radius;
    };
    // The start and end read-outs show the last figure; the size read-outs the last
    // figure of a known type, which alone writes them.
    Shown last {}, lastSized {};
    bool anySized = false, lastSizedIsLast = false;
    std::vector<Outline> outlines;
    outlines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const FigureRecord &f = map.figures()[i];
        qint16 x2 = f.X2, y2 = f.Y2;
        limitEnd(x2, y2);
        std::optional<Outline> outline = outlineOf(f.FigType, f.X1, f.Y1, x2, y2);
        qint16 radius = 0; // only a circle shows one
        if (f.FigType == FigureKind::Circle) {
            // A stored circle keeps the radius it was linked or edited with.
            radius = f.Radius > 0 ? f.Radius : draggedRadius(f.X1, f.Y1, x2, y2);
            outline = Outline::circle(QPoint(f.X1, f.Y1), radius);
        }
        last = Shown {f.FigType, f.X1, f.Y1, x2, y2, radius};
        lastSizedIsLast = outline.has_value();
        if (outline) {
            if (!skipped[std::size_t(i)])
                outlines.push_back(*outline);
            lastSized = last;
            anySized = true;
        }
    }
    // A polygon's table edges end one vertex short and lack the edge back to its first
    // vertex; its outline on the picture is the whole area the browser uses.
    for (qsizetype k = 0; k < areas.size(); ++k) {
        const MapArea &area = areas.at(k);
        const qsizetype n = area.points.size();
        if (area.shape != Shape::Polygon || n < 3 || leftOut[std::size_t(k)])
            continue;
        outlines.push_back(Outline::line(area.points.at(n - 2), area.points.at(n - 1)));
        outlines.push_back(Outline::line(area.points.at(n - 1), area.points.at(0)));
    }
    display.drawOutlines(std::move(outlines));

    if (anySized && !lastSizedIsLast)
        readouts.showFigure(lastSized.figType, lastSized.x1, lastSized.y1, lastSized.x2,
                            lastSized.y2, lastSized.radius);
    readouts.showFigure(last.figType, last.x1, last.y1, last.x2, last.y2, last.radius);
    readouts.showCount(count);
    display.setDrawMode(mode);
}
