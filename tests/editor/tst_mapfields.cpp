// The editor's fields as views of the map document: what is typed reaches the document at
// once, and what the document takes (a picture opened, a map read back, a new window's
// start) shows in the fields.

#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "codegen/outputmodes.h"
#include "editor_support.h"
#include "links/frmimlink.h"
#include "model/areaediting.h"
#include "model/imagepaths.h"
#include "model/mapdocument.h"
#include "platform/toolkit.h"
#include "support/mapfixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

using namespace Toolkit;

using Drive = std::function<void(EditorFixture &)>;
using MapChange = std::function<void(Map &)>;
Q_DECLARE_METATYPE(Drive)
Q_DECLARE_METATYPE(MapChange)
Q_DECLARE_METATYPE(Map)

namespace {

void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Brings the tab holding widget to the front, as the user does before typing into it.
void bringIntoView(const EditorFixture &f, QWidget *widget)
{
    auto *tabs = f.child<QTabWidget>("SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(widget))
            tabs->setCurrentIndex(i);
    }
}

// Replaces a field's text by typing: all of it selected, then the keys (or Backspace for
// nothing). The alignment is typed into its combo box's own line.
void type(const EditorFixture &f, const char *name, const QString &text)
{
    QLineEdit *field = f.child<QLineEdit>(name);
    if (auto *combo = f.child<QComboBox>(name))
        field = combo->lineEdit();
    QVERIFY2(field, name);
    bringIntoView(f, field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// A click on a check box's box, as the user ticks it.
void tick(const EditorFixture &f, const char *name)
{
    auto *box = f.child<QCheckBox>(name);
    QVERIFY2(box, name);
    bringIntoView(f, box);
    QVERIFY2(box->isEnabled(), name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

QString box(const char *name, bool checked)
{
    return QLatin1String(name) + (checked ? QLatin1String("=checked") : QLatin1String("=unchecked"));
}

QString text(const char *name, const QString &value)
{
    return QLatin1String(name) + QLatin1Char('=') + value;
}

// A map's attributes as the editor's fields, the captions and status panel 2 show them,
// one named entry each, so that a failure names the field.
QStringList attributesOf(const Map &map)
{
    return {text("txtName", map.name),
            text("txtImgWidth", map.imageWidth),
            text("txtImgHeight", map.imageHeight),
            text("txtAltDescript", map.altText),
            text("txtBorder", map.border),
            text("txtHorSp", map.hSpace),
            text("txtVertSp", map.vSpace),
            text("cmbAlign", map.align),
            box("Check1", map.fileNameOnly),
            box("chkModernHtml", map.modernHtml),
            box("chkScaleMap", map.scaleMap),
            text("lblWidthPic", map.pictureWidth),
            text("lblHeightPic", map.pictureHeight),
            text("StatusBar1Panel2", map.pictureFileName)};
}

// What the window shows, in the order of attributesOf.
QStringList shown(const EditorFixture &f)
{
    QStringList fields;
    for (const char *name : {"txtName", "txtImgWidth", "txtImgHeight", "txtAltDescript",
                             "txtBorder", "txtHorSp", "txtVertSp"})
        fields << text(name, f.child<QLineEdit>(name)->text());
    fields << text("cmbAlign", f.child<QComboBox>("cmbAlign")->currentText());
    for (const char *name : {"Check1", "chkModernHtml", "chkScaleMap"})
        fields << box(name, f.child<QCheckBox>(name)->isChecked());
    for (const char *name : {"lblWidthPic", "lblHeightPic"})
        fields << text(name, f.labelText(name));
    fields << text("StatusBar1Panel2", f.window->statusPanel(2)->text());
    return fields;
}

// The fields of a window just opened, as designed.
Map designMap()
{
    Map map;
    map.name = QStringLiteral("MyImageMap");
    return map;
}

// Links the figure just drawn through the Link Properties dialog, with the mode's default
// when the mode has one.
void linkWithDefault(EditorFixture &f, JSMode mode, const QString &defaultContent)
{
    auto *dialog = qobject_cast<frmIMLink *>(f.scripted.lastModal());
    QVERIFY2(dialog, "no Link Properties dialog is open");
    dialog->ui.cmbLink->setEditText(QStringLiteral("rect.htm"));
    if (QLineEdit *field = dialog->defaultField(mode))
        field->setText(defaultContent);
    if (QLineEdit *field = dialog->mouseOverField(mode))
        field->setText(QStringLiteral("The rectangle"));
    QTest::mouseClick(dialog->ui.SSCmdOK, Qt::LeftButton);
    processDeletes();
}

} // namespace

class tst_MapFields : public QObject
{
    Q_OBJECT

private slots:
    // Each field, typed or ticked as a user does, is in the document at once, exactly as
    // typed, and nothing else of the map changes with it; the field keeps what was typed.
    void typingReachesTheDocument_data()
    {
        QTest::addColumn<Drive>("drive");
        QTest::addColumn<MapChange>("change");
        const auto typing = [](const char *name, const QString &keys) {
            return Drive([name, keys](EditorFixture &f) { type(f, name, keys); });
        };
        QTest::newRow("txtName") << typing("txtName", QStringLiteral("Harbour"))
                                 << MapChange([](Map &m) { m.name = QStringLiteral("Harbour"); });
        QTest::newRow("txtName emptied")
                << typing("txtName", QString()) << MapChange([](Map &m) { m.name.clear(); });
        QTest::newRow("txtImgWidth, nothing trimmed")
                << typing("txtImgWidth", QStringLiteral(" 150 "))
                << MapChange([](Map &m) { m.imageWidth = QStringLiteral(" 150 "); });
        QTest::newRow("txtImgHeight") << typing("txtImgHeight", QStringLiteral("80"))
                                      << MapChange([](Map &m) { m.imageHeight = QStringLiteral("80"); });
        QTest::newRow("txtAltDescript")
                << typing("txtAltDescript", QStringLiteral("The \"old\" <harbour>"))
                << MapChange([](Map &m) { m.altText = QStringLiteral("The \"old\" <harbour>"); });
        QTest::newRow("txtBorder") << typing("txtBorder", QStringLiteral("2"))
                                   << MapChange([](Map &m) { m.border = QStringLiteral("2"); });
        QTest::newRow("txtHorSp") << typing("txtHorSp", QStringLiteral("3"))
                                  << MapChange([](Map &m) { m.hSpace = QStringLiteral("3"); });
        QTest::newRow("txtVertSp") << typing("txtVertSp", QStringLiteral("4"))
                                   << MapChange([](Map &m) { m.vSpace = QStringLiteral("4"); });
        QTest::newRow("cmbAlign typed")
                << typing("cmbAlign", QStringLiteral("middle"))
                << MapChange([](Map &m) { m.align = QStringLiteral("middle"); });
        QTest::newRow("cmbAlign chosen from its list") << Drive([](EditorFixture &f) {
            auto *align = f.child<QComboBox>("cmbAlign");
            bringIntoView(f, align);
            align->setFocus();
            QTest::keyClick(align, Qt::Key_Down);
            QTest::keyClick(align, Qt::Key_Down);
        }) << MapChange([](Map &m) { m.align = QStringLiteral("LEFT"); });
        QTest::newRow("Check1") << Drive([](EditorFixture &f) { tick(f, "Check1"); })
                                << MapChange([](Map &m) { m.fileNameOnly = true; });
        QTest::newRow("chkModernHtml")
                << Drive([](EditorFixture &f) { tick(f, "chkModernHtml"); })
                << MapChange([](Map &m) { m.modernHtml = true; });
        QTest::newRow("chkScaleMap") << Drive([](EditorFixture &f) {
            tick(f, "chkModernHtml");
            tick(f, "chkScaleMap");
        }) << MapChange([](Map &m) {
            m.modernHtml = true;
            m.scaleMap = true;
        });
    }
    void typingReachesTheDocument()
    {
        QFETCH(Drive, drive);
        QFETCH(MapChange, change);
        EditorFixture f;
        f.openPicture(f.picturePath);
        Map expected = f.map.document().map();
        change(expected);

        drive(f);
        const Map &now = f.map.document().map();
        QCOMPARE(attributesOf(now), attributesOf(expected));
        QVERIFY(now == expected);
        QCOMPARE(shown(f), attributesOf(expected));
        QVERIFY(!f.window->areaEditing().history().canUndo());
    }

    // A picture opened gives the document its size and name, which the captions, the size
    // fields and status panel 2 show; what was typed into the other fields stays. The next
    // picture gives its own; one that cannot be read leaves the document and the fields
    // as they were. Whatever the document takes shows, whoever gave it.
    void picturesShowThroughTheDocument()
    {
        EditorFixture f;
        type(f, "txtName", QStringLiteral("Harbour"));
        type(f, "txtAltDescript", QStringLiteral("The harbour"));
        type(f, "txtImgWidth", QStringLiteral("999"));
        const QString harbour
                = writePicture(f.pictures.path(), QStringLiteral("harbour view.png"), {123, 45});
        f.openPicture(harbour);

        Map expected = designMap();
        expected.name = QStringLiteral("Harbour");
        expected.altText = QStringLiteral("The harbour");
        expected.imageWidth = expected.pictureWidth = QStringLiteral("123");
        expected.imageHeight = expected.pictureHeight = QStringLiteral("45");
        expected.pictureFileName = QStringLiteral("harbour view.png");
        expected.pictureFileUrl = ImagePaths::ImageFileURL(harbour);
        QCOMPARE(shown(f), attributesOf(expected));
        QCOMPARE(attributesOf(f.map.document().map()), attributesOf(expected));
        QCOMPARE(f.map.document().map().pictureFileUrl, expected.pictureFileUrl);
        QCOMPARE(f.window->pictureUrl(), expected.pictureFileUrl);

        const QString wide = writePicture(f.pictures.path(), QStringLiteral("wide.png"), {640, 90});
        f.openPicture(wide);
        expected.imageWidth = expected.pictureWidth = QStringLiteral("640");
        expected.imageHeight = expected.pictureHeight = QStringLiteral("90");
        expected.pictureFileName = QStringLiteral("wide.png");
        expected.pictureFileUrl = ImagePaths::ImageFileURL(wide);
        QCOMPARE(shown(f), attributesOf(expected));
        QCOMPARE(f.map.document().map().pictureFileUrl, expected.pictureFileUrl);

        const QString broken = f.pictures.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const Map before = f.map.document().map();
        f.openPicture(broken);
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.lastMessage().style, vbOKOnly | vbExclamation);
        QVERIFY(f.map.document().map() == before);
        QCOMPARE(shown(f), attributesOf(expected));

        Map moved = f.map.document().map();
        moved.pictureWidth = QStringLiteral("7");
        moved.pictureFileName = QStringLiteral("moved.gif");
        moved.border = QStringLiteral("5");
        f.map.document().setAttributes(moved);
        QCOMPARE(shown(f), attributesOf(moved));
        // Typing afterwards keeps what the document took.
        type(f, "txtHorSp", QStringLiteral("1"));
        moved.hSpace = QStringLiteral("1");
        QCOMPARE(attributesOf(f.map.document().map()), attributesOf(moved));
    }

    // Edit Image Map: a map read back from a page puts its values into the document and
    // so into the fields, in place of what was typed, empty ones too. The captions give
    // the picture opened; status panel 2 the picture's name as the page wrote it.
    void mapReadBackShowsItsValues_data()
    {
        QTest::addColumn<Map>("written");
        Map classic = designMap();
        classic.name = QStringLiteral("Harbour");
        classic.imageWidth = QStringLiteral("150");
        classic.imageHeight = QStringLiteral("100");
        classic.altText = QStringLiteral("The harbour");
        classic.border = QStringLiteral("2");
        classic.hSpace = QStringLiteral("3");
        classic.vSpace = QStringLiteral("4");
        classic.align = QStringLiteral("ABSMIDDLE");
        classic.fileNameOnly = true;
        classic.pictureFileName = QStringLiteral("harbour.png");
        QTest::newRow("classic, every option, the file's name") << classic;

        Map modern = classic;
        modern.fileNameOnly = false;
        modern.pictureFileUrl = QStringLiteral("file:///pages/pictures/harbour.png");
        modern.modernHtml = true;
        modern.scaleMap = true;
        modern.align = QStringLiteral("LEFT");
        QTest::newRow("modern and scaled, the file's address") << modern;

        Map bare = designMap();
        bare.name = QStringLiteral("Bare");
        // A block always has a border: none given is written as 0.
        bare.border = QStringLiteral("0");
        bare.fileNameOnly = true;
        bare.pictureFileName = QStringLiteral("harbour.png");
        QTest::newRow("no options: the typed ones go") << bare;
    }
    void mapReadBackShowsItsValues()
    {
        QFETCH(Map, written);
        EditorFixture f;
        Map onPage = written;
        onPage.areas = {MapFixtures::area(Shape::Rectangle, QStringLiteral("10, 10, 60, 40"),
                                          QStringLiteral("pier.htm"))};
        const QString block = MapGenerator::generate(onPage);
        const MapReadResult read = MapReader::readAt(block, 5);
        QVERIFY2(read.map, qPrintable(read.problem));

        f.openPicture(f.picturePath);
        for (const char *name : {"txtName", "txtImgWidth", "txtImgHeight", "txtAltDescript",
                                 "txtBorder", "txtHorSp", "txtVertSp", "cmbAlign"})
            type(f, name, QStringLiteral("9"));
        for (const char *name : {"Check1", "chkModernHtml", "chkScaleMap"})
            tick(f, name);
        QVERIFY(f.window->takeUpMap(*read.map, block.mid(read.map->begin,
                                                         read.map->end - read.map->begin),
                                    f.picturePath));

        Map expected = written;
        expected.pictureWidth = QStringLiteral("300");
        expected.pictureHeight = QStringLiteral("200");
        QCOMPARE(shown(f), attributesOf(expected));
        QCOMPARE(attributesOf(f.map.document().map()), attributesOf(expected));
        QCOMPARE(f.window->pictureUrl(), written.pictureFileUrl.isEmpty()
                         ? ImagePaths::ImageFileURL(f.picturePath)
                         : written.pictureFileUrl);
        QCOMPARE(f.window->areaList().rowCount(), 1);
    }

    // A closed editor's map goes with its window: the next one shows the fields as
    // designed, the document holds them, and there is nothing to undo. The chosen mode
    // and the default content are the shared state's and stay, as they always did: the
    // default goes only with the last area deleted. The output boxes are the user's
    // choice, kept in the settings: the next window shows them as they were left.
    void reopenedEditorStartsFromTheDesign_data()
    {
        QTest::addColumn<bool>("lastAreaDeleted");
        QTest::addColumn<QString>("defaultAfter");
        QTest::newRow("its map discarded on closing") << false << "Point at the picture";
        QTest::newRow("its last area deleted first, nothing asked") << true << "";
    }
    void reopenedEditorStartsFromTheDesign()
    {
        QFETCH(bool, lastAreaDeleted);
        QFETCH(QString, defaultAfter);
        EditorFixture f;
        f.map.document().setMode(JSMode::TextArea);
        f.openWithTool(5);
        f.drag({20, 20}, {80, 60});
        linkWithDefault(f, JSMode::TextArea, QStringLiteral("Point at the picture"));
        QCOMPARE(f.window->areaList().rowCount(), 1);
        type(f, "txtName", QStringLiteral("Harbour"));
        type(f, "txtAltDescript", QStringLiteral("The harbour"));
        type(f, "txtBorder", QStringLiteral("2"));
        type(f, "cmbAlign", QStringLiteral("LEFT"));
        tick(f, "Check1");
        tick(f, "chkModernHtml");
        tick(f, "chkScaleMap");
        if (lastAreaDeleted) {
            f.window->DeleteLastFigure();
            QCOMPARE(f.map.figureCount(), qint16(0));
            QVERIFY(f.window->areaEditing().history().canUndo());
        } else {
            f.scripted.answerMessage(vbYes);
        }
        f.window->ExitEditor();
        QCOMPARE(f.scripted.messages.size(), lastAreaDeleted ? 0 : 1);
        processDeletes();
        QVERIFY(!frmImageMap::openWindow());

        f.window = frmImageMap::LoadImageMap(&f.owner, f.map, &f.owner);
        Map reopened = designMap();
        reopened.modernHtml = true;
        reopened.scaleMap = true;
        QCOMPARE(shown(f), attributesOf(reopened));
        QCOMPARE(attributesOf(f.map.document().map()), attributesOf(reopened));
        QCOMPARE(f.window->pictureUrl(), QString());
        QVERIFY(f.map.document().areas().isEmpty());
        QCOMPARE(f.window->areaList().rowCount(), 0);
        QVERIFY(!f.window->areaEditing().history().canUndo());
        QVERIFY(!f.window->areaEditing().history().canRedo());
        QVERIFY(!f.child<QAction>("mnuUndo")->isEnabled());
        QVERIFY(!f.child<QAction>("mnuRedo")->isEnabled());
        QVERIFY(!f.child<QToolButton>("Toolbar1Undo")->isEnabled());

        QCOMPARE(f.map.document().chosenMode(), JSMode::TextArea);
        QCOMPARE(f.map.modeFlag(JSMode::TextArea), True);
        QCOMPARE(f.window->areaList().messageHeader(),
                 OutputModes::of(JSMode::TextArea).listHeader());
        QCOMPARE(f.map.document().defaultContent(), defaultAfter);

        // The new window's fields are the ones the document follows.
        type(f, "txtName", QStringLiteral("Second"));
        QCOMPARE(f.map.document().map().name, QStringLiteral("Second"));
    }

    // Nor does the next window write what no field shows of a map read back: the
    // attributes its page gave the picture and the map, kept to write that map again,
    // go with it.
    void reopenedEditorWritesNothingOfAMapReadBefore()
    {
        EditorFixture f;
        MapReading reading;
        reading.pictureSource = QStringLiteral("map.png");
        Map &read = reading.description;
        read.name = QStringLiteral("Port");
        read.fileNameOnly = true;
        read.pictureFileName = QStringLiteral("map.png");
        read.imageAttributes = {{QStringLiteral("class"), QStringLiteral("wide"),
                                 QStringLiteral("class=\"wide\"")}};
        read.mapAttributes = {{QStringLiteral("id"), QStringLiteral("port"),
                               QStringLiteral("id=\"port\"")}};
        read.areas = {MapFixtures::area(Shape::Rectangle, QStringLiteral("10, 10, 60, 40"),
                                        QStringLiteral("pier.htm"))};
        QVERIFY(f.window->takeUpMap(reading, QString(), f.picturePath));
        QCOMPARE(f.map.document().map().imageAttributes, read.imageAttributes);
        f.scripted.answerMessage(vbYes);
        f.window->ExitEditor();
        processDeletes();

        f.window = frmImageMap::LoadImageMap(&f.owner, f.map, &f.owner);
        f.openWithTool(5);
        f.drag({20, 20}, {80, 60});
        f.linkLastFigure(QStringLiteral("rect.htm"));
        f.window->InsertImageMap();

        Map expected = designMap();
        expected.imageWidth = expected.pictureWidth = QStringLiteral("300");
        expected.imageHeight = expected.pictureHeight = QStringLiteral("200");
        expected.pictureFileName = QStringLiteral("map.png");
        expected.pictureFileUrl = ImagePaths::ImageFileURL(f.picturePath);
        expected.areas = {MapFixtures::area(Shape::Rectangle, QStringLiteral("20, 20, 80, 60"),
                                            QStringLiteral("rect.htm"))};
        QCOMPARE(f.owner.inserted, QStringList {MapGenerator::generate(expected)});
    }

    // Insert writes the map as typed, keys and all: a field's own undo included.
    void insertWritesWhatWasTyped()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.drag({20, 20}, {80, 60});
        f.linkLastFigure(QStringLiteral("pier.htm"));
        type(f, "txtName", QStringLiteral("Harbour"));
        type(f, "txtImgWidth", QStringLiteral("150"));
        type(f, "txtHorSp", QStringLiteral("4"));
        type(f, "cmbAlign", QStringLiteral("RIGHT"));
        tick(f, "chkModernHtml");
        type(f, "txtBorder", QStringLiteral("25"));
        QTest::keyClick(f.child<QLineEdit>("txtBorder"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.child<QLineEdit>("txtBorder")->text(), QString());

        f.window->InsertImageMap();

        Map expected = designMap();
        expected.name = QStringLiteral("Harbour");
        expected.imageWidth = QStringLiteral("150");
        expected.imageHeight = expected.pictureHeight = QStringLiteral("200");
        expected.pictureWidth = QStringLiteral("300");
        expected.hSpace = QStringLiteral("4");
        expected.align = QStringLiteral("RIGHT");
        expected.modernHtml = true;
        expected.pictureFileName = QStringLiteral("map.png");
        expected.pictureFileUrl = ImagePaths::ImageFileURL(f.picturePath);
        expected.areas = {MapFixtures::area(Shape::Rectangle, QStringLiteral("20, 20, 80, 60"),
                                            QStringLiteral("pier.htm"))};
        QCOMPARE(f.owner.inserted, QStringList {MapGenerator::generate(expected)});
    }
};

QTEST_MAIN(tst_MapFields)
#include "tst_mapfields.moc"
