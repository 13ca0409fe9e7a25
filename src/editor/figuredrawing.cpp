/*
 * Turns mouse presses, moves and releases on the picture into figures in the map's tables.
 * DrawState carries the course of a drag from one handler to the next: 0 is idle, 1 stretches the
 * figure and 2 moves it as a whole. The band on screen is kept apart from the map's coordinates,
 * so it can be inverted away after those have changed. Finished figures are drawn in copy-pen mode
 * and stored, and then the link dialog is asked for; a polygon gets there edge by edge through
 * finishEdge and finishPolygon.
 */
#include "editor/figuredrawing.h"

#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <utility>

using namespace Toolkit;

namespace {

// A position as a stored 16-bit coordinate: nearest, ties to even.
qint16 toCoord(double value)
{
    const double rounded = std::nearbyint(value);
    // The negated comparison is also true for NaN, which becomes 0. Limiting before the cast keeps
    // it in range: 40000 gives 32767, while 2.5 gives 2 and 3.5 gives 4.
    if (!(rounded >= std::numeric_limits<qint16>::min()))
        return std::isnan(rounded) ? 0 : std::numeric_limits<qint16>::min();
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(rounded);
}

} // namespace

FigureDrawing::FigureDrawing(ImgMap &map, FigureDrawingView &view)
    : map(map)
    , view(view)
{ }

QString FigureDrawing::tableFullMessage(bool lineEdge)
{
    return QStringList {QStringLiteral("         The array is full."),
                        QStringLiteral("      You have entered the"),
                        lineEdge ? QStringLiteral("maximum number of figures.")
                                 : QStringLiteral("maximum number of lines.")}
            .join(QLatin1Char('\n'));
}

bool FigureDrawing::isFull(bool lineEdge) const
{
    // An edge goes into CurPolygon too, so its slots bound the polygon as well.
    return map.FigureCount > ImgMap::TableSize - 1
            || (lineEdge && map.CurPolygonCount > ImgMap::TableSize - 1);
}

bool FigureDrawing::tableFull(bool lineEdge)
{
    const bool full = isFull(lineEdge);
    if (full)
        view.showTableFull(tableFullMessage(lineEdge));
    return full;
}

void FigureDrawing::startFigure(double x, double y)
{
    map.DrawState = 1;
    map.StartX = map.EndX = toCoord(x);
    map.StartY = map.EndY = toCoord(y);
    view.setFigureCommandsEnabled(true);
}

// Inverting the same outline twice restores the pixels, so this uses the remembered band and not
// the map's current points.
void FigureDrawing::eraseBand()
{
    if (!band)
        return;
    view.drawOutline(vbInvert, band->figType, band->x1, band->y1, band->x2, band->y2);
    band.reset();
}

void FigureDrawing::drawBand()
{
    view.drawOutline(vbInvert, map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY);
    band = Band {map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY};
}

bool FigureDrawing::abandonFigure()
{
    // Cleared even when there is nothing to abandon, so a later release is not taken for the end
    // of an old edge.
    edgeJustEnded = false;
    if (map.DrawState == 0 && map.CurPolygonCount == 0)
        return false;
    map.DrawState = 0;
    map.abandonPolygon();
    view.clearPicture();
    view.redrawFigures();
    return true;
}

void FigureDrawing::mouseDown(int button, double x, double y)
{
    if (view.activeTool() == 0)
        return;
    if (view.activeTool() == FigureKind::Line) {
        if (map.DrawState == 1 && (button == vbLeftButton || button == vbRightButton))
            finishEdge(button);
        else if (map.DrawState == 2 && button == vbRightButton)
            map.DrawState = 1;
        else if (map.DrawState == 0 && button == vbRightButton && map.CurPolygonCount > 0)
            finishPolygon(); // the tables filled up: it ends with the edges it has
        return;
    }
    if (map.DrawState == 0 && button == vbLeftButton) {
        if (!tableFull(false))
            startFigure(x, y);
    } else if (map.DrawState == 1 && button == vbRightButton) {
        map.DrawState = 2;
    }
}

// The band goes before the edge is drawn for good; inverting it afterwards would damage the
// finished line.
void FigureDrawing::finishEdge(int button)
{
    map.DrawState = 0;
    eraseBand();
    view.drawOutline(vbCopyPen, map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY);
    map.storePolygonEdge();
    view.showFigureCount();
    if (button == vbRightButton)
        finishPolygon();
    else
        edgeJustEnded = true;
}

void FigureDrawing::finishPolygon()
{
    if (map.CurPolygonCount == 1) {
        // A polygon of one edge has no vertex besides its ends: it is discarded.
        map.RemoveLastFigure();
        map.clearCurPolygon();
        return;
    }
    // The closing edge stays only in CurPolygon; the outline lacks it.
    map.PolyLineCount -= 1;
    view.clearPicture();
    // The count drops before the redraw, which covers FigureCount figures and would otherwise show
    // the last edge again.
    map.FigureCount -= 1;
    view.redrawFigures();
    view.openNewLink(FigureKind::Line);
}

void FigureDrawing::mouseMove(int buttons, double x, double y)
{
    Q_UNUSED(buttons);
    view.showCursorPosition(x, y);
    if (view.activeTool() == 0) {
        view.setDrawingPointer(false);
        return;
    }
    const QSize bound = view.pictureBound();
    // The read-out above got the true position; only the figure's end is limited, so x = 120 on a
    // picture 100 wide gives 100.
    if (x > bound.width())
        x = bound.width();
    if (y > bound.height())
        y = bound.height();
    view.setDrawingPointer(true);

    if (map.DrawState == 1) {
        eraseBand();
        map.EndX = toCoord(x);
        map.EndY = toCoord(y);
        drawBand();
    } else if (map.DrawState == 2) {
        eraseBand();
        // The start shifts by the pointer's step, so it needs the old end. With start 10, end 50
        // and the pointer at 53, the start becomes 13 and the end 53, and the width stays 40.
        map.StartX = toCoord(x - map.EndX + map.StartX);
        map.StartY = toCoord(y - map.EndY + map.StartY);
        map.EndX = toCoord(x);
        map.EndY = toCoord(y);
        drawBand();
    }
}

void FigureDrawing::mouseUp(int button, double x, double y)
{
    if (view.activeTool() == 0)
        return;
    if (view.activeTool() == FigureKind::Line) {
        // Read and cleared in one step, so the flag covers just the release that belongs to the
        // press.
        const bool edgeEnded = std::exchange(edgeJustEnded, false);
        if (map.DrawState != 0 || button != vbLeftButton)
            return;
        if (edgeEnded && isFull(true))
            return; // the polygon under way waits for the right button
        if (!tableFull(true))
            startFigure(x, y);
        return;
    }
    if (map.DrawState == 1 && button == vbLeftButton) {
        if (map.StartX == map.EndX && map.StartY == map.EndY) {
            // No width and no height, or no radius: nothing to link.
            abandonFigure();
            return;
        }
        map.DrawState = 0;
        eraseBand();
        view.drawOutline(vbCopyPen, map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY);
        // Set after the outlines are drawn, because the renderer behind drawOutline writes Radius
        // itself for a circle.
        if (map.FigureType == FigureKind::Circle)
            map.Radius = map.circleRadius(view.pictureBound());
        map.storeFigure();
        view.showFigureCount();
        view.openNewLink(map.FigureType);
    } else if (map.DrawState == 2 && button == vbRightButton) {
        map.DrawState = 1;
    }
}
