// Makes the pages that maps.test.mjs opens in Chromium: for each of the five JavaScript
// modes one document with a rectangle, a circle and a polygon drawn on a small picture,
// linked and inserted, then saved, in the classic markup and again with "Modern HTML
// (HTML5)" on (its page begun with Custom HTML's HTML5 skeleton); pages whose messages
// hold quotes, backslashes and the ends of a script or a text area, in both outputs; maps
// that scale with the picture; and one standard map whose areas were moved, resized,
// reshaped, reordered and deleted with the cursor tool before it was inserted; a map
// another tool wrote, taken up with Edit Image Map and written back in its own style; and
// a map with every property an area can have beyond its link (alt text, title, no link,
// kept attributes, the default area), written by the generators in both outputs. Beside
// the documents it writes the pictures, the pages the areas link to and maps.json, which
// tells the browser test what was drawn where and what each area must do.

#include "codegen/mapgenerator.h"
#include "document/frmimmain.h"
#include "editor/frmimagemap.h"
#include "editor/frmjsoptions.h"
#include "editor/picturedisplay.h"
#include "links/frmimlink.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"
#include "support/scratchsettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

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

// The markup Insert writes: the classic one, or with "Modern HTML (HTML5)" checked, and
// with "Scale with the picture" too.
enum class Output { Classic, Modern, ModernScaled };

struct ModeScene
{
    JSMode mode;
    QString key; // the manifest's name of the page
    QString file;
    bool fileNameOnly; // Check1 "Insert Image File Name Only"
    QString defaultContent; // the default image or default message, in the two modes with one
    QStringList messages; // the mouse-over datum of each area, in drawing order
    Output output = Output::Classic;
};

QString outputName(Output output)
{
    return output == Output::Classic ? QStringLiteral("classic") : QStringLiteral("modern");
}

// The manifest's name of a mode's mouse-over effect.
QString effectName(JSMode mode)
{
    switch (mode) {
    case JSMode::StatusBar:
        return QStringLiteral("statusbar");
    case JSMode::SwitchImages:
        return QStringLiteral("switchimages");
    case JSMode::TextArea:
        return QStringLiteral("textarea");
    case JSMode::ToolTips:
        return QStringLiteral("tooltips");
    case JSMode::Disabled:
        break;
    }
    return QStringLiteral("none");
}

// The five modes in the classic markup, as a user who never checks Modern HTML gets them.
QList<ModeScene> classicScenes(const QDir &out)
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

// Messages as users type them: quotes of both kinds, backslashes (also before a letter
// that a script string would read as an escape), a line break tag, and the texts that
// would end a script, a comment-hidden script or a text area.
QList<ModeScene> quotingScenes()
{
    return {
            {JSMode::StatusBar,
             QStringLiteral("quoting-statusbar"),
             QStringLiteral("quoting-statusbar.htm"),
             true,
             {},
             {QStringLiteral("Ann's \"box\" at C:\\temp\\new"),
              QStringLiteral("Ends </script> here <!-- and --> there"),
              QStringLiteral("\\' and \\\" and &#39; typed as such")}},
            {JSMode::TextArea,
             QStringLiteral("quoting-textarea"),
             QStringLiteral("quoting-textarea.htm"),
             true,
             QStringLiteral("Say \"when\" </textarea> C:\\new\\ it's done"),
             {QStringLiteral("A \"quoted\" word, it's C:\\temp\\ and \\n stays"),
              QStringLiteral("Ends </script> here <!-- not a comment"),
              QStringLiteral("Closes </TEXTAREA > and </textarea/> too")}},
            {JSMode::ToolTips,
             QStringLiteral("quoting-tooltips"),
             QStringLiteral("quoting-tooltips.htm"),
             true,
             {},
             {QStringLiteral("It's a \"tip\"<br>on two lines"),
              QStringLiteral("C:\\path\\to\\it </script> <script>"),
              QStringLiteral("'single' \\' <BR/>and \"double\"")}},
    };
}

// A scene again in another output: its page and key take the output's prefix.
ModeScene inOutput(ModeScene scene, Output output)
{
    const QString prefix = output == Output::ModernScaled ? QStringLiteral("modern-scaled-")
                                                          : QStringLiteral("modern-");
    scene.key.prepend(prefix);
    scene.file.prepend(prefix);
    scene.output = output;
    return scene;
}

QList<ModeScene> modeScenes(const QDir &out)
{
    const QList<ModeScene> classic = classicScenes(out);
    QList<ModeScene> scenes = classic;
    for (const ModeScene &scene : classic)
        scenes.append(inOutput(scene, Output::Modern));
    for (const ModeScene &scene : quotingScenes()) {
        scenes.append(scene);
        scenes.append(inOutput(scene, Output::Modern));
    }
    // The standard map and the tool tips, whose box is placed by the scaled area.
    scenes.append(inOutput(classic.at(0), Output::ModernScaled));
    scenes.append(inOutput(classic.at(4), Output::ModernScaled));
    return scenes;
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

// One area of a page the manifest describes.
QJsonObject areaEntry(const char *shape, QPoint inside, const char *href, const char *target = "")
{
    return QJsonObject {{QStringLiteral("shape"), QLatin1String(shape)},
                        {QStringLiteral("inside"), point(inside)},
                        {QStringLiteral("href"), QLatin1String(href)},
                        {QStringLiteral("target"), QLatin1String(target)}};
}

// The standard map edited after drawing: the rectangle moved, the circle made smaller by
// its handle, a polygon vertex moved so that the polygon covers a corner of the
// rectangle, the polygon moved to the top of the list (so the browser picks it where
// both lie), and a fourth area drawn and deleted. Each area is found at its new place;
// where the areas were before and the deleted one are outside every area.
QJsonObject editedPage()
{
    const QJsonArray areas {areaEntry("POLYGON", {50, 75}, "polygon.html"),
                            areaEntry("RECT", {100, 40}, "rect.html"),
                            areaEntry("CIRCLE", {175, 55}, "circle.html", "_blank")};
    QJsonArray outside;
    for (const QPoint &p :
         {QPoint(5, 5), QPoint(200, 130), QPoint(195, 50), QPoint(25, 25), QPoint(30, 100)})
        outside.append(point(p));
    return {{QStringLiteral("file"), QStringLiteral("edited.htm")},
            {QStringLiteral("mode"), QStringLiteral("edited")},
            {QStringLiteral("output"), QStringLiteral("classic")},
            {QStringLiteral("compatMode"), QStringLiteral("BackCompat")},
            {QStringLiteral("mapName"), QStringLiteral("MyImageMap")},
            {QStringLiteral("areas"), areas},
            {QStringLiteral("outside"), outside}};
}

// A map another tool wrote (lower case, quotes of both kinds and none, spaces between the
// coordinates), read back with Edit Image Map, its rectangle moved 20 right and 10 down
// with the cursor tool, and inserted in its place in today's HTML, as it was written.
QJsonObject foreignPage()
{
    const QJsonArray areas {areaEntry("rect", {100, 40}, "rect.html"),
                            areaEntry("circle", {175, 55}, "circle.html", "_blank"),
                            areaEntry("poly", {70, 115}, "polygon.html")};
    QJsonArray outside;
    for (const QPoint &p : {QPoint(5, 5), QPoint(25, 25), QPoint(200, 140)})
        outside.append(point(p));
    // The page keeps its own doctype.
    return {{QStringLiteral("file"), QStringLiteral("foreign.htm")},
            {QStringLiteral("mode"), QStringLiteral("foreign")},
            {QStringLiteral("output"), QStringLiteral("modern")},
            {QStringLiteral("effect"), QStringLiteral("none")},
            {QStringLiteral("compatMode"), QStringLiteral("CSS1Compat")},
            {QStringLiteral("mapName"), QStringLiteral("harbour")},
            {QStringLiteral("areas"), areas},
            {QStringLiteral("outside"), outside}};
}

// The bounds of an area as drawn, in picture pixels: left, top, right, bottom.
QJsonArray boxOf(const AreaScene &area)
{
    QRect box;
    if (area.shape == QLatin1String("CIRCLE")) {
        const QPoint centre = area.drawn.at(0);
        const QPoint edge = area.drawn.at(1) - centre;
        const int radius = std::max(std::abs(edge.x()), std::abs(edge.y()));
        box = QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius));
    } else {
        box = QPolygon(area.drawn).boundingRect();
    }
    return QJsonArray {box.left(), box.top(), box.right(), box.bottom()};
}

// The SHAPE of an area as its output writes it: the modern one in lower case, a polygon
// as "poly".
QString writtenShape(const QString &shape, Output output)
{
    if (output == Output::Classic)
        return shape;
    return shape == QLatin1String("POLYGON") ? QStringLiteral("poly") : shape.toLower();
}

// What a browser makes of a message written into an attribute or a handler: a character
// reference the user typed is read as its character (the scenes type only &#39;).
QString shownText(const QString &message)
{
    return QString(message).replace(QStringLiteral("&#39;"), QStringLiteral("'"));
}

// The map of every property beyond the link, on the three areas drawn in every page: the
// rectangle with an alt text, a title and attributes of its own, the circle with no link,
// the polygon with texts holding quotes, &, <, a line break and non-ASCII characters, and
// a default area that takes the rest of the picture.
Map propertiesMap(bool modern)
{
    Map map;
    map.name = QStringLiteral("MyImageMap");
    map.imageWidth = QString::number(PictureWidth);
    map.imageHeight = QString::number(PictureHeight);
    map.altText = QStringLiteral("The harbour");
    map.fileNameOnly = true;
    map.pictureFileName = QStringLiteral("map.jpg");
    map.modernHtml = modern;
    map.imageAttributes
            = {{QStringLiteral("class"), QStringLiteral("harbour"),
                QStringLiteral("class=\"harbour\"")},
               {QStringLiteral("id"), QStringLiteral("picture"), QStringLiteral("id='picture'")}};
    map.mapAttributes = {{QStringLiteral("class"), QStringLiteral("site"), QString()}};
    const QList<AreaScene> &scenes = areaScenes();
    const auto drawn = [](const AreaScene &scene) {
        MapArea area;
        area.shape = scene.shape == QLatin1String("RECT") ? Shape::Rectangle
                : scene.shape == QLatin1String("CIRCLE")  ? Shape::Circle
                                                          : Shape::Polygon;
        area.points = scene.drawn;
        if (area.shape == Shape::Circle)
            area.radius = qint16(scene.drawn.at(1).x() - scene.drawn.at(0).x());
        area.link = scene.link;
        area.target = scene.target;
        return area;
    };
    MapArea rect = drawn(scenes.at(0));
    rect.alt = QStringLiteral("The rectangle");
    rect.title = QStringLiteral("Go to the rectangle page");
    rect.attributes
            = {{QStringLiteral("class"), QStringLiteral("hot"), QStringLiteral("class=hot")},
               {QStringLiteral("data-kind"), QStringLiteral("rect"),
                QStringLiteral("data-kind=\"rect\"")}};
    MapArea circle = drawn(scenes.at(1));
    circle.link.clear();
    circle.target.clear();
    circle.noHref = true;
    circle.alt = QStringLiteral("Only a circle");
    circle.title = QStringLiteral("This circle goes nowhere");
    MapArea polygon = drawn(scenes.at(2));
    polygon.alt = QStringLiteral("Ann's \"triangle\" & <more> \u00e9");
    polygon.title = QStringLiteral("Two lines:\nthe triangle");
    map.areas = {rect, circle, polygon};
    MapArea rest;
    rest.link = QStringLiteral("default.html");
    rest.alt = QStringLiteral("Everything else");
    rest.title = QStringLiteral("The rest of the picture");
    map.defaultArea = rest;
    return map;
}

QString propertiesFile(bool modern)
{
    return modern ? QStringLiteral("modern-properties.htm") : QStringLiteral("properties.htm");
}

// What the browser must find of the properties map: each area's alt text, title, link or
// none and class, the default area last; the picture's and the map's attributes.
QJsonObject propertiesPage(bool modern)
{
    const Map map = propertiesMap(modern);
    const Output output = modern ? Output::Modern : Output::Classic;
    QJsonArray areas;
    for (qsizetype i = 0; i < map.areas.size(); ++i) {
        const MapArea &area = map.areas.at(i);
        const AreaScene &scene = areaScenes().at(i);
        areas.append(QJsonObject {
                {QStringLiteral("shape"), writtenShape(scene.shape, output)},
                {QStringLiteral("inside"), point(scene.inside)},
                {QStringLiteral("href"), area.noHref ? QJsonValue() : QJsonValue(area.link)},
                {QStringLiteral("target"), area.target},
                {QStringLiteral("alt"), area.alt},
                {QStringLiteral("title"), area.title},
                {QStringLiteral("nohref"), area.noHref},
                {QStringLiteral("className"),
                 area.attributes.isEmpty() ? QString() : area.attributes.first().value}});
    }
    const MapArea &rest = *map.defaultArea;
    areas.append(QJsonObject {{QStringLiteral("shape"),
                               modern ? QStringLiteral("default") : QStringLiteral("DEFAULT")},
                              {QStringLiteral("href"), rest.link},
                              {QStringLiteral("target"), QString()},
                              {QStringLiteral("alt"), rest.alt},
                              {QStringLiteral("title"), rest.title},
                              {QStringLiteral("nohref"), false},
                              {QStringLiteral("className"), QString()}});
    QJsonArray outside;
    for (const QPoint &p : outsidePoints)
        outside.append(point(p));
    return {{QStringLiteral("file"), propertiesFile(modern)},
            {QStringLiteral("mode"),
             modern ? QStringLiteral("modern-properties") : QStringLiteral("properties")},
            {QStringLiteral("output"), outputName(output)},
            {QStringLiteral("effect"), QStringLiteral("none")},
            {QStringLiteral("properties"), true},
            {QStringLiteral("compatMode"),
             modern ? QStringLiteral("CSS1Compat") : QStringLiteral("BackCompat")},
            {QStringLiteral("mapName"), map.name},
            {QStringLiteral("picture"),
             QJsonObject {{QStringLiteral("className"), QStringLiteral("harbour")},
                          {QStringLiteral("id"), QStringLiteral("picture")}}},
            {QStringLiteral("mapClass"), QStringLiteral("site")},
            {QStringLiteral("areas"), areas},
            {QStringLiteral("outside"), outside}};
}

QJsonObject manifest(const QDir &out)
{
    QJsonArray pages;
    for (const ModeScene &scene : modeScenes(out)) {
        QJsonArray areas;
        for (qsizetype i = 0; i < areaScenes().size(); ++i) {
            const AreaScene &area = areaScenes().at(i);
            QJsonObject item {{QStringLiteral("shape"), writtenShape(area.shape, scene.output)},
                              {QStringLiteral("inside"), point(area.inside)},
                              {QStringLiteral("href"), area.link},
                              {QStringLiteral("target"), area.target}};
            item.insert(QStringLiteral("box"), boxOf(area));
            if (!scene.messages.isEmpty()) {
                item.insert(QStringLiteral("message"), scene.messages.at(i));
                item.insert(QStringLiteral("shown"), shownText(scene.messages.at(i)));
            }
            areas.append(item);
        }
        QJsonArray outside;
        for (const QPoint &p : outsidePoints)
            outside.append(point(p));
        QJsonObject page {{QStringLiteral("file"), scene.file},
                          {QStringLiteral("mode"), scene.key},
                          {QStringLiteral("mapName"), QStringLiteral("MyImageMap")},
                          {QStringLiteral("areas"), areas},
                          {QStringLiteral("outside"), outside},
                          {QStringLiteral("output"), outputName(scene.output)},
                          {QStringLiteral("effect"), effectName(scene.mode)},
                          {QStringLiteral("scaled"), scene.output == Output::ModernScaled},
                          {QStringLiteral("compatMode"),
                           scene.output == Output::Classic ? QStringLiteral("BackCompat")
                                                           : QStringLiteral("CSS1Compat")}};
        if (!scene.defaultContent.isEmpty())
            page.insert(QStringLiteral("defaultContent"), scene.defaultContent);
        pages.append(page);
    }
    pages.append(editedPage());
    pages.append(foreignPage());
    pages.append(propertiesPage(false));
    pages.append(propertiesPage(true));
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
        QVERIFY(writeText(
                out.filePath(QStringLiteral("default.html")),
                "<HTML><HEAD><TITLE>default</TITLE></HEAD><BODY>default</BODY></HTML>\r\n"));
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

    // One document per mode, made as a user makes it: Custom HTML, Insert > Image Maps,
    // the mode in Java Script Options, Open an Image, three figures each linked in the
    // Link Properties dialog, Insert, File > Save; then the program is closed.
    void makePage()
    {
        QFETCH(int, index);
        const ModeScene scene = modeScenes(out).at(index);
        const QString document = out.absoluteFilePath(scene.file);
        QFile::remove(document);

        // Each page is made from the settings' defaults, and keeps none of the user's.
        ScratchSettings settings;
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        auto main = std::make_unique<frmIMmain>(map);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        const bool modern = scene.output != Output::Classic;
        if (!modern) {
            trigger(main.get(), "mnuCustomHTML");
            if (QTest::currentTestFailed())
                return;
        }

        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), Qt::Key_I, Qt::ControlModifier);
        QPointer<frmImageMap> editor = frmImageMap::openWindow();
        QVERIFY2(editor, "Ctrl+I opened no image map editor");
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        if (modern) {
            // Modern HTML checked first, so that Custom HTML writes the HTML5 skeleton.
            chooseOutput(*editor, scene.output);
            if (QTest::currentTestFailed())
                return;
            trigger(main.get(), "mnuCustomHTML");
            if (QTest::currentTestFailed())
                return;
            QVERIFY(main->documentText().startsWith(QStringLiteral("<!DOCTYPE html>\r\n")));
        }

        chooseMode(*editor, platform, scene.mode);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(map.document().mode(), scene.mode);

        platform.answerFile(out.absoluteFilePath(QStringLiteral("map.jpg")));
        trigger(editor, "mnuOpenImage");
        if (QTest::currentTestFailed())
            return;
        auto *check1 = editor->findChild<QCheckBox *>(QStringLiteral("Check1"));
        QVERIFY(check1 && check1->isEnabled());
        if (check1->isChecked() != scene.fileNameOnly)
            QTest::mouseClick(check1, Qt::LeftButton, {}, QPoint(8, check1->height() / 2));
        QCOMPARE(check1->isChecked(), scene.fileNameOnly);

        PictureDisplay *display = editor->pictureDisplay();
        QCOMPARE(display->picture().size(), QSize(PictureWidth, PictureHeight));
        for (int area = 0; area < areaScenes().size(); ++area) {
            const AreaScene &drawn = areaScenes().at(area);
            draw(*editor, *display, drawn);
            if (QTest::currentTestFailed())
                return;
            auto *link = qobject_cast<frmIMLink *>(platform.lastModal());
            QVERIFY2(link,
                     qPrintable(QStringLiteral("no Link Properties after the ") + drawn.shape));
            if (QTest::currentTestFailed())
                return;
            fillLink(*link, scene, area);
            if (QTest::currentTestFailed())
                return;
            QTest::mouseClick(link->ui.SSCmdOK, Qt::LeftButton);
            QTRY_VERIFY(!link->isVisible());
            QCOMPARE(editor->areaList().rowCount(), area + 1);
        }

        trigger(editor, "mnuInsert");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(main->documentText().contains(
                modern ? QStringLiteral("<map name=\"MyImageMap\">")
                       : QStringLiteral("<MAP NAME=\"MyImageMap\">")));

        platform.answerFile(document);
        trigger(main.get(), "mnuSave");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(main->documentName(), document);

        main->close();
        QTRY_VERIFY(!editor);
        QVERIFY(!main->isVisible());
        QCOMPARE(platform.lastMessage().text, QStringLiteral("Your Image Map must be deleted"));
        main.reset();

        // What the browser test relies on: the saved map with the three areas as drawn.
        QFile saved(document);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        if (modern) {
            verifyModernPage(bytes, scene);
            return;
        }
        QVERIFY(bytes.contains("<BODY>\r\n<!-- This Image Map was created by Kelvra -->"));
        QVERIFY(bytes.contains("<MAP NAME=\"MyImageMap\">"));
        for (const char *area : {"<AREA SHAPE=RECT COORDS=\"20, 20, 100, 70\" HREF=\"rect.html\"",
                                 "<AREA SHAPE=CIRCLE COORDS=\"170, 50, 30\" HREF=\"circle.html\" "
                                 "TARGET=\"_blank\"",
                                 "<AREA SHAPE=POLYGON COORDS=\"30, 100, 110, 100, 70, 150\" "
                                 "HREF=\"polygon.html\""})
            QVERIFY2(bytes.contains(area), area);
        QVERIFY(bytes.contains(scene.fileNameOnly ? "<IMG SRC=\"map.jpg\""
                                                  : "<IMG SRC=\"file:///"));
    }

    // The standard map drawn, then edited with the cursor tool as a user edits it.
    void makeEditedPage()
    {
        const QString document = out.absoluteFilePath(QStringLiteral("edited.htm"));
        QFile::remove(document);
        ScratchSettings settings;
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        auto main = std::make_unique<frmIMmain>(map);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        trigger(main.get(), "mnuCustomHTML");
        trigger(main.get(), "mnuImageMaps");
        QPointer<frmImageMap> editor = frmImageMap::openWindow();
        QVERIFY(editor);
        platform.answerFile(out.absoluteFilePath(QStringLiteral("map.jpg")));
        trigger(editor, "mnuOpenImage");
        if (QTest::currentTestFailed())
            return;
        auto *check1 = editor->findChild<QCheckBox *>(QStringLiteral("Check1"));
        QTest::mouseClick(check1, Qt::LeftButton, {}, QPoint(8, check1->height() / 2));
        QVERIFY(check1->isChecked());

        PictureDisplay &display = *editor->pictureDisplay();
        const ModeScene standard = modeScenes(out).at(0);
        QList<AreaScene> drawn = areaScenes();
        drawn.append({QStringLiteral("RECT"),
                      {{180, 110}, {230, 150}},
                      {200, 130},
                      QStringLiteral("extra.html"),
                      {}});
        for (int i = 0; i < drawn.size(); ++i) {
            draw(*editor, display, drawn.at(i));
            auto *link = qobject_cast<frmIMLink *>(platform.lastModal());
            QVERIFY(link);
            if (i < areaScenes().size()) {
                fillLink(*link, standard, i);
            } else {
                QTest::keyClicks(link->ui.cmbLink->lineEdit(), drawn.at(i).link);
            }
            QTest::mouseClick(link->ui.SSCmdOK, Qt::LeftButton);
            QTRY_VERIFY(!link->isVisible());
        }
        QCOMPARE(editor->areaList().rowCount(), 4);

        trigger(editor, "mnuCursor");
        const auto dragOn = [&display](QPoint from, QPoint to) {
            move(display, from, Qt::NoButton);
            QTest::mousePress(&display, Qt::LeftButton, {}, from);
            moveAlong(display, from, to, Qt::LeftButton);
            QTest::mouseRelease(&display, Qt::LeftButton, {}, to);
        };
        const auto clickOn = [&display](QPoint at) {
            move(display, at, Qt::NoButton);
            QTest::mouseClick(&display, Qt::LeftButton, {}, at);
        };
        dragOn({60, 45}, {80, 55}); // the rectangle, 20 right and 10 down
        clickOn({170, 50});
        dragOn({200, 50}, {190, 50}); // the circle's right handle: radius 20
        clickOn({70, 115});
        dragOn({30, 100}, {30, 60}); // the polygon's first vertex, up over the rectangle
        trigger(editor, "mnuAreaUp");
        trigger(editor, "mnuAreaUp");
        clickOn({200, 130});
        trigger(editor, "mnuDeleteArea");
        QCOMPARE(editor->areaList().rowCount(), 3);
        QCOMPARE(editor->areaList().row(1).text, QStringLiteral(" No: 1 Polygon"));

        trigger(editor, "mnuInsert");
        platform.answerFile(document);
        trigger(main.get(), "mnuSave");
        QCOMPARE(main->documentName(), document);
        main->close();
        QTRY_VERIFY(!editor);
        main.reset();

        QFile saved(document);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        const QByteArray areas = "<AREA SHAPE=POLYGON COORDS=\"30, 60, 110, 100, 70, 150\" "
                                 "HREF=\"polygon.html\"";
        QVERIFY2(bytes.contains(areas), bytes.constData());
        QVERIFY(bytes.indexOf("POLYGON") < bytes.indexOf("SHAPE=RECT"));
        QVERIFY(bytes.contains("<AREA SHAPE=RECT COORDS=\"40, 30, 120, 80\" HREF=\"rect.html\""));
        QVERIFY(bytes.contains("<AREA SHAPE=CIRCLE COORDS=\"170, 50, 20\" HREF=\"circle.html\""));
        QVERIFY(!bytes.contains("extra.html"));
    }

    // A page another tool made, opened in Kelvra, its map taken up with Edit Image Map,
    // edited and inserted in its place, then saved.
    void makeForeignPage()
    {
        const QString document = out.absoluteFilePath(QStringLiteral("foreign.htm"));
        const QByteArray page
                = "<!DOCTYPE html>\n<html><head><title>Harbour</title></head>\n<body>\n"
                  "<img src=\"map.jpg\" usemap=\"#harbour\" width=\"240\" height=\"160\" "
                  "alt=\"The harbour\">\n"
                  "<map name=\"harbour\">\n"
                  "  <area shape=\"rect\" coords=\"20,20,100,70\" href=\"rect.html\" "
                  "alt=\"Rectangle\">\n"
                  "  <area shape=circle coords='170, 50, 30' href=circle.html target=\"_blank\">\n"
                  "  <AREA Shape=\"poly\" coords=\"30 100 110 100 70 150\" href=\"polygon.html\">\n"
                  "</map>\n</body></html>\n";
        QVERIFY(writeText(document, page));

        ScratchSettings settings;
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        auto main = std::make_unique<frmIMmain>(map);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        platform.answerFile(document);
        trigger(main.get(), "mnuOpen");
        QCOMPARE(main->documentName(), document);
        main->pane().select(int(main->documentText().indexOf(QStringLiteral("<map"))) + 2, 0);
        trigger(main.get(), "mnuEditMap");
        QPointer<frmImageMap> editor = frmImageMap::openWindow();
        QVERIFY2(editor, qPrintable(platform.lastMessage().text));
        QCOMPARE(editor->areaList().rowCount(), 3);

        PictureDisplay &display = *editor->pictureDisplay();
        trigger(editor, "mnuCursor");
        move(display, {60, 45}, Qt::NoButton);
        QTest::mousePress(&display, Qt::LeftButton, {}, {60, 45});
        moveAlong(display, {60, 45}, {80, 55}, Qt::LeftButton);
        QTest::mouseRelease(&display, Qt::LeftButton, {}, {80, 55});
        QCOMPARE(editor->areaList().row(1).coords, QStringLiteral("40, 30, 120, 80"));

        trigger(editor, "mnuInsert");
        trigger(main.get(), "mnuSave");
        main->close();
        QTRY_VERIFY(!editor);
        main.reset();

        QFile saved(document);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The map in today's HTML, as the page wrote it, the rectangle's alt text kept.
        QVERIFY2(bytes.contains("\n<area shape=\"rect\" coords=\"40,30,120,80\" "
                                "href=\"rect.html\" alt=\"Rectangle\">\n"),
                 bytes.constData());
        QVERIFY(bytes.startsWith("<!DOCTYPE html>\n<html><head><title>Harbour</title></head>\n"
                                 "<body>\n<!-- This Image Map was created by Kelvra -->"));
        QVERIFY(bytes.contains("\n<img src=\"map.jpg\" usemap=\"#harbour\" width=\"240\" "
                               "height=\"160\" alt=\"The harbour\">\n"));
        QVERIFY(!bytes.contains("<AREA"));
        QVERIFY(bytes.endsWith("<!-- End Image Map-->\n</body></html>\n"));
    }

    // The map of every property, written by the generators in each output into the page
    // Custom HTML begins (the HTML5 one for the modern output).
    void makePropertiesPage_data()
    {
        QTest::addColumn<bool>("modern");
        QTest::newRow("classic") << false;
        QTest::newRow("modern") << true;
    }
    void makePropertiesPage()
    {
        QFETCH(bool, modern);
        const QString block = MapGenerator::generate(propertiesMap(modern));
        const QString page = modern
                ? QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n"
                                 "<meta charset=\"utf-8\">\r\n<title>Every property</title>\r\n"
                                 "</head>\r\n<body>\r\n%1\r\n</body>\r\n</html>")
                : QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Every property</TITLE>\r\n</HEAD>\r\n"
                                 "<BODY>\r\n%1\r\n</BODY>\r\n</HTML>");
        QVERIFY(writeText(out.filePath(propertiesFile(modern)), page.arg(block).toUtf8()));
        QVERIFY(block.contains(
                modern ? QStringLiteral("<area shape=\"default\" href=\"default.html\"")
                       : QStringLiteral("<AREA SHAPE=DEFAULT HREF=\"default.html\"")));
    }

private:
    static void trigger(QWidget *window, const char *name)
    {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }

    // The Options tab's "Modern HTML (HTML5)" checked, and "Scale with the picture" for
    // the scaled output; both start unchecked.
    static void chooseOutput(frmImageMap &editor, Output output)
    {
        auto *modernHtml = editor.findChild<QCheckBox *>(QStringLiteral("chkModernHtml"));
        auto *scaleMap = editor.findChild<QCheckBox *>(QStringLiteral("chkScaleMap"));
        QVERIFY(modernHtml && scaleMap);
        QVERIFY(!modernHtml->isChecked() && !scaleMap->isChecked());
        QVERIFY(!scaleMap->isEnabled());
        QTest::mouseClick(modernHtml, Qt::LeftButton, {}, QPoint(8, modernHtml->height() / 2));
        QVERIFY(modernHtml->isChecked() && scaleMap->isEnabled());
        if (output == Output::ModernScaled)
            QTest::mouseClick(scaleMap, Qt::LeftButton, {}, QPoint(8, scaleMap->height() / 2));
        QCOMPARE(scaleMap->isChecked(), output == Output::ModernScaled);
    }

    // The modern page as saved: the HTML5 skeleton around the map's block, its areas as
    // drawn, and the script that scales them only where asked for.
    static void verifyModernPage(const QByteArray &bytes, const ModeScene &scene)
    {
        QVERIFY2(bytes.startsWith("<!DOCTYPE html>\r\n<html lang=\""), bytes.constData());
        QVERIFY(bytes.contains("<meta charset=\"utf-8\">"));
        QVERIFY(bytes.contains("<body>\r\n<!-- This Image Map was created by Kelvra -->"));
        QVERIFY(bytes.endsWith("\r\n</body>\r\n</html>"));
        QVERIFY(bytes.contains("<map name=\"MyImageMap\">"));
        for (const char *area : {"<area shape=\"rect\" coords=\"20,20,100,70\" href=\"rect.html\"",
                                 "<area shape=\"circle\" coords=\"170,50,30\" href=\"circle.html\" "
                                 "target=\"_blank\"",
                                 "<area shape=\"poly\" coords=\"30,100,110,100,70,150\" "
                                 "href=\"polygon.html\""})
            QVERIFY2(bytes.contains(area), area);
        QVERIFY(bytes.contains(scene.fileNameOnly ? "<img src=\"map.jpg\""
                                                  : "<img src=\"file:///"));
        QCOMPARE(bytes.contains("max-width:100%;height:auto"),
                 scene.output == Output::ModernScaled);
        QVERIFY(!bytes.contains("onMouseOver="));
    }

    // Java Script > Java Script Options..., the mode's option pressed, OK.
    static void chooseMode(frmImageMap &editor, ScriptedPlatform &platform, JSMode mode)
    {
        trigger(&editor, "mnuJSOptions");
        auto *options = qobject_cast<frmJSOptions *>(platform.lastModal());
        QVERIFY2(options, "Java Script Options did not open");
        QRadioButton *option = options->optJSOpt(int(mode));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
        QTRY_VERIFY(!options->isVisible());
    }

    // A pointer move over the picture with the buttons held, as the windowing system
    // delivers it (also with no button held, between the clicks of a polygon).
    static void move(PictureDisplay &display, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), display.mapToGlobal(QPointF(at)),
                          Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(&display, &event);
    }

    // Moves from one point to another in a few steps.
    static void moveAlong(PictureDisplay &display, QPoint from, QPoint to, Qt::MouseButtons held)
    {
        for (int step = 1; step <= 4; ++step)
            move(display, from + (to - from) * step / 4, held);
    }

    static void draw(frmImageMap &editor, PictureDisplay &display, const AreaScene &area)
    {
        const QList<QPoint> &p = area.drawn;
        if (area.shape == QLatin1String("POLYGON")) {
            trigger(&editor, "mnuFigNum7");
            // Each left click ends the edge being drawn and starts the next; the right
            // button at the last corner finishes the polygon.
            move(display, p.at(0), Qt::NoButton);
            QTest::mouseClick(&display, Qt::LeftButton, {}, p.at(0));
            for (int i = 1; i < p.size(); ++i) {
                moveAlong(display, p.at(i - 1), p.at(i), Qt::NoButton);
                if (i + 1 < p.size()) {
                    QTest::mouseClick(&display, Qt::LeftButton, {}, p.at(i));
                } else {
                    QTest::mousePress(&display, Qt::RightButton, {}, p.at(i));
                    QTest::mouseRelease(&display, Qt::RightButton, {}, p.at(i));
                }
            }
            return;
        }
        trigger(&editor, area.shape == QLatin1String("RECT") ? "mnuFigNum5" : "mnuFigNum6");
        move(display, p.at(0), Qt::NoButton);
        QTest::mousePress(&display, Qt::LeftButton, {}, p.at(0));
        moveAlong(display, p.at(0), p.at(1), Qt::LeftButton);
        QTest::mouseRelease(&display, Qt::LeftButton, {}, p.at(1));
    }

    // Types the area's link, target and mode data into the dialog. The map-wide default
    // is typed for the first area; later areas find it already in its box.
    static void fillLink(frmIMLink &link, const ModeScene &scene, int area)
    {
        static const QStringList captions = {QStringLiteral("Standard Image Map"),
                                             QStringLiteral("Image Map - Status Bar Message"),
                                             QStringLiteral("Image Map - Switching Images"),
                                             QStringLiteral("Image Map - Text Area Messages"),
                                             QStringLiteral("Image Map - Tool Tip Messages")};
        const AreaScene &drawn = areaScenes().at(area);
        // A finished polygon keeps the dialog's own caption.
        QCOMPARE(link.windowTitle(),
                 drawn.shape == QLatin1String("POLYGON") ? QStringLiteral("Image Map")
                                                         : captions.at(int(scene.mode)));
        QVERIFY(link.ui.SSCmdOK->isEnabled());
        QTest::keyClicks(link.ui.cmbLink->lineEdit(), drawn.link);
        if (!drawn.target.isEmpty())
            QTest::keyClicks(link.ui.cmbTarget->lineEdit(), drawn.target);
        if (QLineEdit *field = link.defaultField(scene.mode)) {
            QVERIFY(field->isVisible());
            if (area == 0)
                QTest::keyClicks(field, scene.defaultContent);
            QCOMPARE(field->text(), scene.defaultContent);
        }
        if (!scene.messages.isEmpty()) {
            QLineEdit *field = link.mouseOverField(scene.mode);
            QVERIFY(field->isVisible());
            QTest::keyClicks(field, scene.messages.at(area));
        }
    }
};

QTEST_MAIN(MapMaker)
#include "mapmaker.moc"
