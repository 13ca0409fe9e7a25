// Makes the pages that maps.test.mjs opens in Chromium: for each of the five JavaScript
// modes one document with a rectangle, a circle and a polygon drawn on a small picture,
// linked and inserted, then saved. Beside the documents it writes the pictures, the
// pages the areas link to and maps.json, which tells the browser test what was drawn
// where and what each area must do.

#include "codegen/mapgenerator.h"
#include "editor/imagepaths.h"
#include "model/areatexts.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPoint>
#include <QSaveFile>
#include <QTest>

namespace {

constexpr int PictureWidth = 240;
constexpr int PictureHeight = 160;

// One area as the user makes it: where the mouse goes, a point inside and the link.
struct AreaScene
{
    QString shape; // RECT, CIRCLE or POLYGON, as the generated AREA says
    QList<QPoint> drawn; // rectangle and circle: press and release; polygon: its clicks
    QPoint inside;
    QString link;
    QString target;
};

const QList<AreaScene> &areaScenes()
{
    static const QList<AreaScene> areas = {
            {QStringLiteral("RECT"),
             {{20, 20}, {100, 70}},
             {60, 45},
             QStringLiteral("rect.html"),
             {}},
            {QStringLiteral("CIRCLE"),
             {{170, 50}, {200, 50}},
             {175, 60},
             QStringLiteral("circle.html"),
             QStringLiteral("_blank")},
            {QStringLiteral("POLYGON"),
             {{30, 100}, {110, 100}, {70, 150}},
             {70, 115},
             QStringLiteral("polygon.html"),
             {}},
    };
    return areas;
}

// Points of the picture that no area covers.
const QList<QPoint> outsidePoints = {{5, 5}, {120, 40}, {200, 140}, {30, 150}};

struct ModeScene
{
    JSMode mode;
    QString key; // the manifest's name of the mode
    QString file;
    bool fileNameOnly; // Check1 "Insert Image File Name Only"
    QString defaultContent; // the default image or default message, in the two modes with one
    QStringList messages; // the mouse-over datum of each area, in drawing order
};

QList<ModeScene> modeScenes(const QDir &out)
{
    const auto image = [&out](const QString &name) {
        return out.absoluteFilePath(name);
    };
    return {
            {JSMode::Disabled,
             QStringLiteral("disabled"),
             QStringLiteral("standard.htm"),
             true,
             {},
             {}},
            {JSMode::StatusBar,
             QStringLiteral("statusbar"),
             QStringLiteral("statusbar.htm"),
             true,
             {},
             {QStringLiteral("To the rectangle page"), QStringLiteral("To the circle page"),
              QStringLiteral("To the polygon page")}},
            {JSMode::SwitchImages,
             QStringLiteral("switchimages"),
             QStringLiteral("switchimages.htm"),
             false,
             image(QStringLiteral("off.png")),
             {image(QStringLiteral("over1.png")), image(QStringLiteral("over2.png")),
              image(QStringLiteral("over3.png"))}},
            {JSMode::TextArea,
             QStringLiteral("textarea"),
             QStringLiteral("textarea.htm"),
             true,
             QStringLiteral("Point at a part of the picture"),
             {QStringLiteral("The rectangle: a page of its own"),
              QStringLiteral("The circle opens in a new window"),
              QStringLiteral("The triangle, drawn as a polygon")}},
            {JSMode::ToolTips,
             QStringLiteral("tooltips"),
             QStringLiteral("tooltips.htm"),
             true,
             {},
             {QStringLiteral("Rectangle tip"), QStringLiteral("Circle tip"),
              QStringLiteral("Polygon tip")}},
    };
}

QDir outputFolder()
{
    const QByteArray fromEnv = qgetenv("KELVRA_BROWSER_PAGES");
    return QDir(fromEnv.isEmpty() ? QDir::current().filePath(QStringLiteral("pages"))
                                  : QString::fromLocal8Bit(fromEnv));
}

bool writeText(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// A picture with a label, so a page shows at a glance which one it displays.
QImage labelledPicture(int width, int height, const QColor &fill, const QString &label)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

// The map's picture: the three shapes faintly drawn where the test draws its areas.
QImage mapPicture()
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xf0, 0xf8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x60, 0x90), 1));
    painter.setBrush(QColor(0xc8, 0xdc, 0xf0));
    painter.drawRect(QRect(QPoint(20, 20), QPoint(100, 70)));
    painter.setBrush(QColor(0xf0, 0xdc, 0xc8));
    painter.drawEllipse(QPoint(170, 50), 30, 30);
    painter.setBrush(QColor(0xd0, 0xf0, 0xc8));
    painter.drawPolygon(QPolygon({QPoint(30, 100), QPoint(110, 100), QPoint(70, 150)}));
    return image;
}

QJsonArray point(const QPoint &p)
{
    return QJsonArray {p.x(), p.y()};
}

QJsonObject manifest(const QDir &out)
{
    QJsonArray pages;
    for (const ModeScene &scene : modeScenes(out)) {
        QJsonArray areas;
        for (qsizetype i = 0; i < areaScenes().size(); ++i) {
            const AreaScene &area = areaScenes().at(i);
            QJsonObject item {{QStringLiteral("shape"), area.shape},
                              {QStringLiteral("inside"), point(area.inside)},
                              {QStringLiteral("href"), area.link},
                              {QStringLiteral("target"), area.target}};
            if (!scene.messages.isEmpty())
                item.insert(QStringLiteral("message"), scene.messages.at(i));
            areas.append(item);
        }
        QJsonArray outside;
        for (const QPoint &p : outsidePoints)
            outside.append(point(p));
        QJsonObject page {{QStringLiteral("file"), scene.file},
                          {QStringLiteral("mode"), scene.key},
                          {QStringLiteral("mapName"), QStringLiteral("MyImageMap")},
                          {QStringLiteral("areas"), areas},
                          {QStringLiteral("outside"), outside}};
        if (!scene.defaultContent.isEmpty())
            page.insert(QStringLiteral("defaultContent"), scene.defaultContent);
        pages.append(page);
    }
    return {{QStringLiteral("picture"), QStringLiteral("map.jpg")},
            {QStringLiteral("width"), PictureWidth},
            {QStringLiteral("height"), PictureHeight},
            {QStringLiteral("pages"), pages}};
}

} // namespace

class MapMaker : public QObject
{
    Q_OBJECT

    QDir out = outputFolder();

private slots:
    void initTestCase()
    {
        QVERIFY(out.mkpath(QStringLiteral(".")));
        QVERIFY(mapPicture().save(out.filePath(QStringLiteral("map.jpg")), "JPEG", 95));
        QVERIFY(labelledPicture(80, 60, Qt::lightGray, QStringLiteral("default"))
                        .save(out.filePath(QStringLiteral("off.png"))));
        const QList<QColor> colours
                = {QColor(0x80, 0xb0, 0xff), QColor(0xff, 0xb0, 0x80), QColor(0x90, 0xe0, 0x90)};
        for (int k = 1; k <= 3; ++k)
            QVERIFY(labelledPicture(80, 60, colours.at(k - 1), QStringLiteral("area %1").arg(k))
                            .save(out.filePath(QStringLiteral("over%1.png").arg(k))));
        for (const AreaScene &area : areaScenes()) {
            const QByteArray title = area.link.section(u'.', 0, 0).toUtf8();
            QVERIFY(writeText(out.filePath(area.link),
                              "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY>" + title
                                      + "</BODY></HTML>\r\n"));
        }
        QVERIFY(writeText(out.filePath(QStringLiteral("maps.json")),
                          QJsonDocument(manifest(out)).toJson()));
    }

    void makePage_data()
    {
        QTest::addColumn<int>("index");
        const QList<ModeScene> scenes = modeScenes(out);
        for (int i = 0; i < scenes.size(); ++i)
            QTest::newRow(qPrintable(scenes.at(i).key)) << i;
    }

    void makePage()
    {
        QFETCH(int, index);
        const ModeScene scene = modeScenes(out).at(index);

        MapDescription map;
        map.name = QStringLiteral("MyImageMap");
        map.imageWidth = map.pictureWidth = QString::number(PictureWidth);
        map.imageHeight = map.pictureHeight = QString::number(PictureHeight);
        map.fileNameOnly = scene.fileNameOnly;
        const QString picture = out.absoluteFilePath(QStringLiteral("map.jpg"));
        map.pictureFileName = ImagePaths::ImageFileName(picture);
        map.pictureFileUrl = ImagePaths::ImageFileURL(picture);
        map.mode = scene.mode;
        map.defaultContent = scene.defaultContent;
        const QStringList coords
                = {QStringLiteral("20, 20, 100, 70"), QStringLiteral("170, 50, 30"),
                   QStringLiteral("30, 100, 110, 100, 70, 150")};
        const QStringList names = {QStringLiteral(" Rectangle"), QStringLiteral(" Circle"),
                                   QStringLiteral(" Polygon")};
        for (int i = 0; i < 3; ++i) {
            AreaRow row;
            row.text = QStringLiteral(" No: %1").arg(i + 1) + names.at(i);
            row.link = areaScenes().at(i).link;
            row.target = areaScenes().at(i).target;
            row.coords = coords.at(i);
            row.message = scene.messages.value(i);
            map.rows.append(row);
        }
        const QString page = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Your Title</TITLE>\r\n"
                                            "</HEAD>\r\n<BODY>\r\n")
                + MapGenerator::generate(map) + QStringLiteral("\r\n</BODY>\r\n</HTML>");
        QVERIFY(writeText(out.filePath(scene.file), page.toUtf8()));
    }
};

QTEST_MAIN(MapMaker)
#include "mapmaker.moc"
