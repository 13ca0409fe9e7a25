#pragma once

#include "model/imgmap.h"
#include "model/maparea.h"

#include <QByteArray>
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

// count figures (500 unless given) spread over a picture of the given size, in place of
// the tables' figures: rectangles, circles and polygon edges, the same ones in every
// benchmark. The drawing state is kept.
inline void storeFigures(ImgMap &map, QSize picture, int count = ImgMap::TableSize)
{
    const DrawingState kept = map.drawing();
    map.ResetFigureTables();
    QRandomGenerator random(11);
    for (int i = 0; i < count; ++i) {
        const int x1 = int(random.bounded(picture.width()));
        const int y1 = int(random.bounded(picture.height()));
        const int x2 = std::clamp(x1 + int(random.bounded(600)) - 300, 0, picture.width());
        const int y2 = std::clamp(y1 + int(random.bounded(600)) - 300, 0, picture.height());
        map.setDrawing({qint16(5 + i % 3), 0, QPoint(x1, y1), QPoint(x2, y2)});
        map.storeFigure();
    }
    map.setDrawing(kept);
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
        area.shape = Shape(i % 3);
        area.link = QStringLiteral("area%1.html").arg(i + 1);
        if (area.shape == Shape::Rectangle) {
            area.points = {at, at + QPoint(size, size * 2 / 3)};
        } else if (area.shape == Shape::Circle) {
            area.points = {at, at + QPoint(size / 2, 0)};
            area.radius = qint16(size / 2);
        } else {
            area.points = {at, at + QPoint(size, 0), at + QPoint(size / 2, size)};
        }
        areas.append(area);
    }
    return areas;
}

// An HTML page of about size bytes, of the lines a large page repeats: table rows,
// paragraphs, areas, empty lines and links with a character reference.
inline QByteArray htmlOfSize(qsizetype size)
{
    const QByteArray lines[] = {
            "<TR><TD CLASS=\"name\">Kelvra image map</TD><TD>300 x 200</TD></TR>\r\n",
            "<P>Point at a part of the picture to see where it leads.</P>\r\n",
            "<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"page.html\">\r\n",
            "\r\n",
            "<A HREF=\"https://www.example.org/maps/index.html\">Maps</A> &amp; more\r\n",
    };
    QByteArray html;
    html.reserve(size + 100);
    html += "<HTML>\r\n<BODY>\r\n";
    for (int n = 0; html.size() < size; ++n)
        html += lines[n % 5];
    html += "</BODY>\r\n</HTML>\r\n";
    return html;
}
