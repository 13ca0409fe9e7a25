#include "editor/figurerenderer.h"

#include "editor/picturedisplay.h"
#include "editor/positionreadouts.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

FigureRenderer::FigureRenderer(ImgMap &map, PictureDisplay &display, PositionReadouts &readouts,
                               std::function<QSize()> bound)
    : map(map)
    , display(display)
    , readouts(readouts)
    , bound(std::move(bound))
{ }

void FigureRenderer::DrawFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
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

    switch (figType) {
    case FigureKind::Rectangle:
        display.drawRectangle(QPoint(x1, y1), QPoint(x2, y2));
        break;
    case FigureKind::Circle:
        DrawCircle(x1, y1, x2, y2);
        break;
    case FigureKind::Line:
        display.drawLine(QPoint(x1, y1), QPoint(x2, y2));
        break;
    default:
        break;
    }
    readouts.showFigure(figType, x1, y1, x2, y2, map.Radius);
    readouts.showCount(map.FigureCount);
}

void FigureRenderer::DrawCircle(qint16 x1, qint16 y1, qint16 x2, qint16 y2)
{
    const int radius = std::max(std::abs(int(x2) - int(x1)), std::abs(int(y2) - int(y1)));
    map.Radius = qint16(std::min(radius, int(std::numeric_limits<qint16>::max())));
    display.drawCircle(QPoint(x1, y1), map.Radius);
}

void FigureRenderer::drawStoredFigures()
{
    // Finished figures are always drawn in the figure colour, also while a polygon is
    // being drawn and the surface is in invert mode for its rubber band.
    const int mode = display.drawMode();
    display.setDrawMode(Toolkit::vbCopyPen);
    readouts.setFigureLabelsVisible(false);
    for (int i = 0; i < map.FigureCount; ++i) {
        const FigureRecord &f = map.Figures[i];
        DrawFigure(f.FigType, f.X1, f.Y1, f.X2, f.Y2);
    }
    readouts.setFigureLabelsVisible(true);
    display.setDrawMode(mode);
}
