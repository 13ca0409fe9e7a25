/*
 * Keeps numeric labels steady while their text changes, and writes the numbers into them.
 * ReadoutLabel takes its fixed size from its font and fills its own background, so it has to
 * sample the colour painted beside it; show, style and palette events queue that sampling, with
 * two flags to prevent needless repeats. PositionReadouts formats the values: showAreas reduces a
 * selection to one circle or one box and hands it to showFigure. Its label pointers must be set
 * before its methods run.
 */
#include "editor/positionreadouts.h"

#include "model/areaediting.h"
#include "model/figurerecord.h"

#include <QEvent>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cstdlib>

namespace {

QString withComma(qint64 n)
{
    return QString::number(n) + QLatin1Char(',');
}

} // namespace

ReadoutLabel::ReadoutLabel(QWidget *parent)
    : QLabel(parent)
{
    // A hidden read-out keeps its place, so that hiding it moves nothing either.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setAutoFillBackground(true);
    fitToWidestText();
}

void ReadoutLabel::fitToWidestText()
{
    const QMargins margins = contentsMargins();
    const int frame = 2 * (margin() + frameWidth());
    // Two pixels more than the advance take up what a glyph may reach past it.
    const int width = fontMetrics().horizontalAdvance(widestText()) + 2 + frame + margins.left()
            + margins.right();
    const int height = fontMetrics().height() + frame + margins.top() + margins.bottom();
    // The width has a floor of 44: a text 38 pixels wide without frame or margins gives 40 and is
    // raised to 44.
    setFixedSize(std::max(width, 44), height);
}

// Leaves colourMatched false when the label is hidden or no spot is free, so the next show tries
// again.
void ReadoutLabel::matchFrameColour()
{
    QWidget *frame = parentWidget();
    if (!frame || !isVisible())
        return;
    // A spot of the frame's inside beside the label, where no other control lies.
    const QRect box = geometry();
    const QPoint centre = box.center();
    // Tried in the order left, right, above, below. A label whose box starts at x 100 is first
    // sampled at x 97.
    const QPoint spots[] = {{box.left() - 3, centre.y()},
                            {box.right() + 3, centre.y()},
                            {centre.x(), box.top() - 2},
                            {centre.x(), box.bottom() + 2}};
    const auto free = [frame](QPoint spot) {
        return frame->contentsRect().contains(spot) && !frame->childAt(spot);
    };
    const QPoint *spot = std::find_if(std::begin(spots), std::end(spots), free);
    if (spot == std::end(spots))
        return;
    QWidget *top = window();
    QImage pixel(1, 1, QImage::Format_RGB32);
    // Filled with the label's present colour first: if nothing paints the pixel, the comparison
    // below finds no difference and the palette stays.
    pixel.fill(palette().color(QPalette::Window));
    top->render(&pixel, QPoint(), QRegion(QRect(frame->mapTo(top, *spot), QSize(1, 1))));
    colourMatched = true;
    const QColor colour = pixel.pixelColor(0, 0);
    if (colour == palette().color(QPalette::Window))
        return;
    QPalette own = palette();
    own.setColor(QPalette::Window, colour);
    // setPalette delivers a PaletteChange to changeEvent before it returns; the flag keeps that
    // from queueing another sampling.
    settingPalette = true;
    setPalette(own);
    settingPalette = false;
}

void ReadoutLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToWidestText();
    // A new style or a palette set from elsewhere makes the sampled colour stale. A hidden label
    // only drops the flag, and showEvent samples later.
    if (event->type() == QEvent::StyleChange
        || (event->type() == QEvent::PaletteChange && !settingPalette)) {
        colourMatched = false;
        if (isVisible())
            QMetaObject::invokeMethod(
                    this, [this] { matchFrameColour(); }, Qt::QueuedConnection);
    }
}

void ReadoutLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // Once the window is laid out: the frames may still take their places now.
    if (!colourMatched)
        QMetaObject::invokeMethod(
                this, [this] { matchFrameColour(); }, Qt::QueuedConnection);
}

void PositionReadouts::showCursor(double x, double y)
{
    lblCursor1->setText(QString::number(x) + QLatin1Char(','));
    lblCursor2->setText(QString::number(y));
}

void PositionReadouts::showFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2,
                                  qint16 radius)
{
    lblStartPosition1->setText(withComma(x1));
    lblStartPosition2->setText(QString::number(y1));
    lblEndPosition1->setText(withComma(x2));
    lblEndPosition2->setText(QString::number(y2));
    if (figType == FigureKind::Rectangle || figType == FigureKind::Line) {
        // As int the distance may exceed 16 bits: from -30000 to 30000 it is 60000. Figure types
        // other than these three leave the size labels as they were.
        lblDimensions1->setText(withComma(std::abs(int(x1) - int(x2))));
        lblDimensions2->setText(QString::number(std::abs(int(y1) - int(y2))));
    } else if (figType == FigureKind::Circle) {
        lblDimensions1->setText(QString::number(radius));
        // Unlike clear(), an unchanged text repaints nothing.
        lblDimensions2->setText(QString());
    }
}

void PositionReadouts::showAreas(const QList<MapArea> &areas)
{
    // An empty selection leaves the earlier texts standing.
    if (areas.isEmpty())
        return;
    const MapArea &first = areas.first();
    if (areas.size() == 1 && first.shape == Shape::Circle) {
        // value() yields (0, 0) for a point the list does not hold, where an index would be out of
        // range.
        const QPoint centre = first.points.value(0), dragged = first.points.value(1);
        showFigure(FigureKind::Circle, qint16(centre.x()), qint16(centre.y()),
                   qint16(dragged.x()), qint16(dragged.y()), first.radius);
        return;
    }
    QRect box = AreaEditing::bounds(first);
    for (const MapArea &area : areas)
        box |= AreaEditing::bounds(area);
    // The size shown is the difference of the corners, not QRect::width(): left 10 and right 30
    // show 20, while width() would be 21.
    showFigure(FigureKind::Rectangle, qint16(box.left()), qint16(box.top()), qint16(box.right()),
               qint16(box.bottom()), 0);
}

void PositionReadouts::showCount(qint16 count)
{
    lblFigures->setText(QString::number(count));
}

void PositionReadouts::clearAll()
{
    for (QLabel *label :
         {lblCursor1, lblCursor2, lblStartPosition1, lblStartPosition2, lblEndPosition1,
          lblEndPosition2, lblDimensions1, lblDimensions2, lblFigures})
        label->clear();
}
