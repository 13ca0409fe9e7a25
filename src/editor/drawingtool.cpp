/*
 * Carries the steps the drawing tools share: a position is snapped, rounded into 16 bits and
 * written to the map's drawing state, and the rubber band is drawn from that state. While a figure
 * is under way, move() erases the band, sets the new ends and draws again; band keeps a copy of
 * what was drawn, so erasing does not depend on what the map holds by then. abandon() takes the
 * unfinished figure out of the map before the picture is drawn again.
 */
#include "editor/drawingtool.h"

#include "editor/toolcontext.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <QStringList>

#include <cmath>
#include <limits>

using namespace Toolkit;

namespace {

// A position as a stored 16-bit coordinate: nearest, ties to even.
qint16 toCoord(double value)
{
    const double rounded = std::nearbyint(value);
    // The negated comparison also catches NaN, which compares false with every number and becomes
    // 0. Other values outside the range stop at its ends: 40000 gives 32767. Within it, 2.5 gives
    // 2 and 3.5 gives 4.
    if (!(rounded >= std::numeric_limits<qint16>::min()))
        return std::isnan(rounded) ? 0 : std::numeric_limits<qint16>::min();
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(rounded);
}

} // namespace

DrawingTool::DrawingTool(ToolContext &context, qint16 kind)
    : context(context)
    , map(context.map())
    , kind(kind)
{ }

QString DrawingTool::tableFullMessage(bool lineEdge)
{
    return QStringList {QStringLiteral("         The array is full."),
                        QStringLiteral("      You have entered the"),
                        lineEdge ? QStringLiteral("maximum number of figures.")
                                 : QStringLiteral("maximum number of lines.")}
            .join(QLatin1Char('\n'));
}

bool DrawingTool::isFull(bool lineEdge) const
{
    // An edge goes into CurPolygon too, so its slots bound the polygon as well.
    return map.figureCount() > ImgMap::TableSize - 1
            || (lineEdge && map.curPolygonCount() > ImgMap::TableSize - 1);
}

bool DrawingTool::tableFull(bool lineEdge)
{
    const bool full = isFull(lineEdge);
    if (full)
        context.showTableFull(tableFullMessage(lineEdge));
    return full;
}

void DrawingTool::startFigure(QPointF at)
{
    at = context.snapped(at);
    map.startFigure(kind, QPoint(toCoord(at.x()), toCoord(at.y())));
    context.setFigureCommandsEnabled(true);
}

void DrawingTool::eraseBand()
{
    if (!band)
        return;
    // Inverting the same outline a second time restores the pixels, so this has to be the
    // remembered outline, not the map's current ends.
    context.drawOutline(vbInvert, band->figType, band->x1, band->y1, band->x2, band->y2);
    band.reset();
}

void DrawingTool::drawBand()
{
    const DrawingState &d = map.drawing();
    const Band drawn {d.figureType, qint16(d.start.x()), qint16(d.start.y()), qint16(d.end.x()),
                      qint16(d.end.y())};
    context.drawOutline(vbInvert, drawn.figType, drawn.x1, drawn.y1, drawn.x2, drawn.y2);
    band = drawn;
}

void DrawingTool::drawFigure()
{
    const DrawingState &d = map.drawing();
    context.drawOutline(vbCopyPen, d.figureType, qint16(d.start.x()), qint16(d.start.y()),
                        qint16(d.end.x()), qint16(d.end.y()));
}

bool DrawingTool::abandon()
{
    // Either sign is enough: polygon vertices already clicked count as a figure under way even
    // with DrawState 0.
    if (map.drawing().drawState == 0 && map.curPolygonCount() == 0)
        return false;
    map.setDrawState(0);
    map.abandonPolygon();
    context.clearPicture();
    context.redrawFigures();
    return true;
}

void DrawingTool::move(int buttons, QPointF at)
{
    Q_UNUSED(buttons);
    context.showCursorPosition(at.x(), at.y());
    context.setPointer(ToolContext::Pointer::Cross);
    const DrawingState &d = map.drawing();
    if (d.drawState != 1 && d.drawState != 2)
        return;

    // The end lands where snapping puts it, then no further than the picture's size.
    const QPointF placed = context.snapped(at);
    double x = placed.x();
    double y = placed.y();
    const QSize bound = context.pictureBound();
    if (x > bound.width())
        x = bound.width();
    if (y > bound.height())
        y = bound.height();
    const QPoint end(toCoord(x), toCoord(y));
    // The band already drawn to this end (a snapped end, or one pixel zoomed in) stays.
    if (band && end == d.end)
        return;
    if (d.drawState == 1) {
        eraseBand();
        map.setFigureEnds(d.start, end);
        drawBand();
    } else if (d.drawState == 2) {
        // The start shifts by as much as the end, worked out before the old end is overwritten:
        // from (10,10)-(30,20) with the pointer at (35,22) it becomes (15,12). The limited x and y
        // are used, so the figure stops at the right and bottom bounds without shrinking.
        eraseBand();
        // The whole figure follows the pointer.
        const QPoint start(toCoord(x - d.end.x() + d.start.x()),
                           toCoord(y - d.end.y() + d.start.y()));
        map.setFigureEnds(start, end);
        drawBand();
    }
}
