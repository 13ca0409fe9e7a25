#pragma once

#include "model/imgmap.h"
#include "model/maparea.h"

#include <QImage>
#include <QRandomGenerator>
#include <QSize>

#include <algorithm>

// A picture with a photo's noise, so that its JPEG and its repaints cost what a photo's do.
inline QImage photoLike(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(noise.bounded(24));
            line[x] = qRgb((x / 23 + n) % 256, (y / 17 + n) % 256, ((x + y) / 41) % 256);
        }
    }
    return image;
}

// 500 figures spread over a picture of the given size: rectangles, circles and polygon
// edges, the same ones in every benchmark.
inline void storeFigures(ImgMap &map, QSize picture)
{
    QRandomGenerator random(11);
    for (int i = 0; i < ImgMap::TableSize; ++i) {
        FigureRecord &f = map.Figures[i];
        f.FigType = qint16(5 + i % 3);
        f.X1 = qint16(random.bounded(picture.width()));
        f.Y1 = qint16(random.bounded(picture.height()));
        f.X2 = qint16(std::clamp(f.X1 + int(random.bounded(600)) - 300, 0, picture.width()));
        f.Y2 = qint16(std::clamp(f.Y1 + int(random.bounded(600)) - 300, 0, picture.height()));
    }
    map.FigureCount = ImgMap::TableSize;
}

// 500 linked areas spread over a picture of the given size: rectangles, circles and
// triangles, each taking one slot of the tables, the same ones in every benchmark.
inline QList<MapArea> spreadAreas(QSize picture)
{
    QRandomGenerator random(13);
    QList<MapArea> areas;
    for (int i = 0; i < ImgMap::TableSize; ++i) {
        const QPoint at(int(random.bounded(picture.width() - 300)) + 150,
                        int(random.bounded(picture.height() - 300)) + 150);
        const int size = 20 + int(random.bounded(130));
        MapArea area;
        area.figType = qint16(5 + i % 3);
        area.link = QStringLiteral("area%1.html").arg(i + 1);
        if (area.figType == FigureKind::Rectangle) {
            area.points = {at, at + QPoint(size, size * 2 / 3)};
        } else if (area.figType == FigureKind::Circle) {
            area.points = {at, at + QPoint(size / 2, 0)};
            area.radius = qint16(size / 2);
        } else {
            area.points = {at, at + QPoint(size, 0), at + QPoint(size / 2, size)};
        }
        areas.append(area);
    }
    return areas;
}
