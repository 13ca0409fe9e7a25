#include "editor/positionreadouts.h"

#include "model/figurerecord.h"

#include <QLabel>

#include <cstdlib>

namespace {

QString withComma(qint64 n)
{
    return QString::number(n) + QLatin1Char(',');
}

} // namespace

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
        lblDimensions1->setText(withComma(std::abs(int(x1) - int(x2))));
        lblDimensions2->setText(QString::number(std::abs(int(y1) - int(y2))));
    } else if (figType == FigureKind::Circle) {
        lblDimensions1->setText(QString::number(radius));
        lblDimensions2->clear();
    }
}

void PositionReadouts::showCount(qint16 count)
{
    lblFigures->setText(QString::number(count));
}

void PositionReadouts::setFigureLabelsVisible(bool visible)
{
    for (QLabel *label : {lblStartPosition1, lblStartPosition2, lblEndPosition1, lblEndPosition2,
                          lblDimensions1, lblDimensions2})
        label->setVisible(visible);
}

void PositionReadouts::clearAll()
{
    for (QLabel *label :
         {lblCursor1, lblCursor2, lblStartPosition1, lblStartPosition2, lblEndPosition1,
          lblEndPosition2, lblDimensions1, lblDimensions2, lblFigures})
        label->clear();
}
