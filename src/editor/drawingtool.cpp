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
    return map.FigureCount > ImgMap::TableSize - 1
            || (lineEdge && map.CurPolygonCount > ImgMap::TableSize - 1);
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
    map.FigureType = kind;
    map.DrawState = 1;
    map.StartX = map.EndX = toCoord(at.x());
    map.StartY = map.EndY = toCoord(at.y());
    context.setFigureCommandsEnabled(true);
}

void DrawingTool::eraseBand()
{
    if (!band)
        return;
    context.drawOutline(vbInvert, band->figType, band->x1, band->y1, band->x2, band->y2);
    band.reset();
}

void DrawingTool::drawBand()
{
    context.drawOutline(vbInvert, map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY);
    band = Band {map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY};
}

void DrawingTool::drawFigure()
{
    context.drawOutline(vbCopyPen, map.FigureType, map.StartX, map.StartY, map.EndX, map.EndY);
}

bool DrawingTool::abandon()
{
    if (map.DrawState == 0 && map.CurPolygonCount == 0)
        return false;
    map.DrawState = 0;
    map.abandonPolygon();
    context.clearPicture();
    context.redrawFigures();
    return true;
}

void DrawingTool::move(int buttons, QPointF at)
{
    Q_UNUSED(buttons);
    double x = at.x();
    double y = at.y();
    context.showCursorPosition(x, y);
    const QSize bound = context.pictureBound();
    if (x > bound.width())
        x = bound.width();
    if (y > bound.height())
        y = bound.height();
    context.setPointer(ToolContext::Pointer::Cross);

    if (map.DrawState == 1) {
        eraseBand();
        map.EndX = toCoord(x);
        map.EndY = toCoord(y);
        drawBand();
    } else if (map.DrawState == 2) {
        eraseBand();
        map.StartX = toCoord(x - map.EndX + map.StartX);
        map.StartY = toCoord(y - map.EndY + map.StartY);
        map.EndX = toCoord(x);
        map.EndY = toCoord(y);
        drawBand();
    }
}
