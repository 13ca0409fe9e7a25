#pragma once

#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <random>
#include <vector>

// Maps for the tracing tests and benchmarks: countries that are the cells of scattered
// capitals, each cell the points of the picture nearer to its capital than to any other.
namespace CountryMap {

// The part of a polygon on the side of the line a·p <= c.
inline QPolygonF clipped(const QPolygonF &polygon, QPointF a, double c)
{
    QPolygonF out;
    const auto side = [&](QPointF p) {
        return a.x() * p.x() + a.y() * p.y() - c;
    };
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp <= 0)
            out << p;
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0))
            out << p + (q - p) * (sp / (sp - sq));
    }
    return out;
}

// count capitals drawn from seed, at least margin from the picture's edges and more than
// apart from each other (Manhattan distance); the same ones for the same arguments.
inline std::vector<QPoint> capitals(unsigned seed, int count, QSize picture, int margin, int apart)
{
    std::mt19937 random(seed);
    std::vector<QPoint> drawn;
    while (int(drawn.size()) < count) {
        // One draw after the other: the order of a call's arguments is the compiler's.
        const int x = margin + int(random() % unsigned(picture.width() - 2 * margin));
        const QPoint p(x, margin + int(random() % unsigned(picture.height() - 2 * margin)));
        bool farEnough = true;
        for (const QPoint q : drawn)
            farEnough = farEnough && (p - q).manhattanLength() > apart;
        if (farEnough)
            drawn.push_back(p);
    }
    return drawn;
}

// Each capital's cell of the picture, in the capitals' order.
inline std::vector<QPolygonF> cells(const std::vector<QPoint> &capitals, QSize picture)
{
    std::vector<QPolygonF> all;
    for (size_t i = 0; i < capitals.size(); ++i) {
        QPolygonF cell(QRectF(QPointF(0, 0), QSizeF(picture)));
        cell.removeLast();
        const QPointF s = capitals[i];
        for (size_t j = 0; j < capitals.size(); ++j) {
            if (j == i)
                continue;
            const QPointF t = capitals[j];
            cell = clipped(cell, t - s, (QPointF::dotProduct(t, t) - QPointF::dotProduct(s, s)) / 2);
        }
        all.push_back(cell);
    }
    return all;
}

} // namespace CountryMap
