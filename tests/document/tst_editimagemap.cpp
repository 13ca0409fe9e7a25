// Insert > Edit Image Map through the real windows: a map drawn and inserted in each
// mode comes back into the editor as it was, and inserting it again unchanged gives the
// document byte for byte; a changed map replaces its block as one step of the document's
// undo; maps other tools write, and pictures that are not where the page says.

#include "codegen/outputmodes.h"
#include "document/documentpane.h"
#include "document/frmimmain.h"
#include "editor/frmimagemap.h"
#include "editor/frmjsoptions.h"
#include "editor/picturedisplay.h"
#include "links/frmimlink.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/areatexts.h"
#include "model/imagepaths.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Toolkit;

namespace {

void trigger(QWidget *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
}

void moveHeld(QWidget *display, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(at), display->mapToGlobal(QPointF(at)),
                      Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(display, &event);
}

// The main window over a folder with a picture, with the editor it opens.
struct Fixture : MainWindowFixture
{
    frmImageMap *editor() const { return frmImageMap::openWindow(); }
    DocumentPane &pane() { return main.pane(); }

    // Link Properties for the figure just drawn: the link, the default (first area only)
    // and the mouse-over datum of the mode, then OK.
    void link(JSMode mode, const QString &url, const QString &message, bool first)
    {
        auto *dialog = qobject_cast<frmIMLink *>(platform.lastModal());
        QVERIFY(dialog);
        dialog->ui.cmbLink->setEditText(url);
        if (QLineEdit *field = dialog->defaultField(mode); field && first)
            field->setText(mode == JSMode::SwitchImages ? QStringLiteral("images/off.gif")
                                                        : QStringLiteral("Point at the picture"));
        if (mode != JSMode::Disabled)
            dialog->mouseOverField(mode)->setText(message);
        QTest::mouseClick(dialog->ui.SSCmdOK, Qt::LeftButton);
    }

    // A map in a mode drawn through the editor: a rectangle, a circle and a polygon, each
    // linked, with some Options, inserted into the document after a line of text, in the
    // classic or the modern output.
    void drawAndInsert(JSMode mode, bool fileNameOnly, bool modern = false, bool scaled = false)
    {
        pane().setSelText(QStringLiteral("<P>Before the map</P>\r\n"));
        trigger(&main, "mnuImageMaps");
        frmImageMap *e = editor();
        QVERIFY(e);
        trigger(e, "mnuJSOptions");
        auto *options = qobject_cast<frmJSOptions *>(platform.lastModal());
        QVERIFY(options);
        options->optJSOpt(int(mode))->setChecked(true);
        QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
        QCOMPARE(map.document().mode(), mode);

        platform.answerFile(picture);
        trigger(e, "mnuOpenImage");
        PictureDisplay *display = e->pictureDisplay();
        const auto drag = [display](QPoint from, QPoint to) {
            QTest::mouseMove(display, from);
            QTest::mousePress(display, Qt::LeftButton, {}, from);
            moveHeld(display, (from + to) / 2, Qt::LeftButton);
            moveHeld(display, to, Qt::LeftButton);
            QTest::mouseRelease(display, Qt::LeftButton, {}, to);
        };
        trigger(e, "mnuFigNum5");
        drag({20, 20}, {100, 70});
        link(mode, QStringLiteral("rect.html"), QStringLiteral("The rectangle"), true);
        trigger(e, "mnuFigNum6");
        drag({170, 50}, {200, 50});
        link(mode, QStringLiteral("circle.html"), QStringLiteral("The circle's page"), false);
        trigger(e, "mnuFigNum7");
        const QList<QPoint> corners {{30, 100}, {110, 100}, {90, 150}, {40, 150}};
        for (int i = 0; i + 1 < corners.size(); ++i) {
            moveHeld(display, corners[i], Qt::NoButton);
            QTest::mouseClick(display, Qt::LeftButton, {}, corners[i]);
        }
        moveHeld(display, corners.last(), Qt::NoButton);
        QTest::mousePress(display, Qt::RightButton, {}, corners.last());
        QTest::mouseRelease(display, Qt::RightButton, {}, corners.last());
        link(mode, QStringLiteral("boat.html"), QStringLiteral("A boat"), false);
        QCOMPARE(e->areaList().rowCount(), 3);

        e->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Harbour"));
        e->findChild<QLineEdit *>(QStringLiteral("txtAltDescript"))
                ->setText(QStringLiteral("The harbour"));
        e->findChild<QLineEdit *>(QStringLiteral("txtHorSp"))->setText(QStringLiteral("4"));
        e->findChild<QComboBox *>(QStringLiteral("cmbAlign"))
                ->setCurrentText(QStringLiteral("LEFT"));
        e->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(fileNameOnly);
        e->findChild<QCheckBox *>(QStringLiteral("chkModernHtml"))->setChecked(modern);
        auto *scale = e->findChild<QCheckBox *>(QStringLiteral("chkScaleMap"));
        QCOMPARE(scale->isEnabled(), modern);
        scale->setChecked(scaled);
        trigger(e, "mnuInsert");
        pane().setSelText(QStringLiteral("\r\n<P>After the map</P>"));

        // The editor lets the map go; the page is saved beside its picture.
        platform.answerMessage(vbYes);
        trigger(e, "mnuExit");
        QTRY_VERIFY(!editor());
        platform.answerFile(pages.filePath(QStringLiteral("page.htm")));
        trigger(&main, "mnuSave");
    }
};

} // namespace

class tst_EditImageMap : public QObject
{
    Q_OBJECT

private slots:
    // Each mode comes back exactly, in either output: the editor shows the areas, rows,
    // mode and Options it had, and Insert of the unchanged map gives the document byte for
    // byte.
    void roundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fileNameOnly");
        QTest::addColumn<bool>("modern");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("standard") << int(JSMode::Disabled) << true << false << false;
        QTest::newRow("status bar") << int(JSMode::StatusBar) << false << false << false;
        QTest::newRow("switching images") << int(JSMode::SwitchImages) << true << false << false;
        QTest::newRow("switching images, file URL")
                << int(JSMode::SwitchImages) << false << false << false;
        QTest::newRow("text area") << int(JSMode::TextArea) << true << false << false;
        QTest::newRow("tool tips") << int(JSMode::ToolTips) << false << false << false;
        QTest::newRow("modern, standard") << int(JSMode::Disabled) << true << true << false;
        QTest::newRow("modern, standard, scaled") << int(JSMode::Disabled) << true << true << true;
        QTest::newRow("modern, status bar, scaled")
                << int(JSMode::StatusBar) << false << true << true;
        QTest::newRow("modern, switching images")
                << int(JSMode::SwitchImages) << true << true << false;
        QTest::newRow("modern, text area, scaled") << int(JSMode::TextArea) << true << true << true;
        QTest::newRow("modern, tool tips") << int(JSMode::ToolTips) << false << true << false;
    }
    void roundTrip()
    {
        QFETCH(int, mode);
        QFETCH(bool, fileNameOnly);
        QFETCH(bool, modern);
        QFETCH(bool, scaled);
        Fixture f;
        f.drawAndInsert(JSMode(mode), fileNameOnly, modern, scaled);
        if (QTest::currentTestFailed())
            return;
        const QString before = f.main.documentText();
        const QString mapTag = modern ? QStringLiteral("<map") : QStringLiteral("<MAP");
        QCOMPARE(before.count(mapTag), 1);
        const int inside = int(before.indexOf(mapTag)) + 3;
        f.pane().select(inside, 0);
        trigger(&f.main, "mnuEditMap");
        frmImageMap *e = f.editor();
        QVERIFY(e);
        QCOMPARE(f.map.document().mode(), JSMode(mode));
        QCOMPARE(e->areaList().rowCount(), 3);
        QCOMPARE(e->areaList().row(2).coords, QStringLiteral("170, 50, 30"));
        QCOMPARE(e->areaList().row(3).coords,
                 QStringLiteral("30, 100, 110, 100, 90, 150, 40, 150"));
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtName"))->text(),
                 QStringLiteral("Harbour"));
        QCOMPARE(e->findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked(), fileNameOnly);
        QCOMPARE(e->findChild<QCheckBox *>(QStringLiteral("chkModernHtml"))->isChecked(), modern);
        QCOMPARE(e->findChild<QCheckBox *>(QStringLiteral("chkScaleMap"))->isChecked(), scaled);
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("txtHorSp"))->text(),
                 QStringLiteral("4"));
        QCOMPARE(e->findChild<QComboBox *>(QStringLiteral("cmbAlign"))->currentText(),
                 QStringLiteral("LEFT"));
        QCOMPARE(f.map.figureCount(), qint16(4));
        QVERIFY(!e->areaEditing().history().canUndo());
        // The list's header names the default read with the map, as the link dialog names
        // one it sets.
        const QString header = JSMode(mode) == JSMode::SwitchImages
                ? QStringLiteral(" Switching Images (Default Image:%1):")
                          .arg(f.map.document().defaultContent())
                : JSMode(mode) == JSMode::TextArea
                ? QStringLiteral(" Text Area Messages (Default Message:Point at the picture):")
                : OutputModes::of(JSMode(mode)).listHeader();
        QVERIFY(JSMode(mode) != JSMode::SwitchImages
                || f.map.document().defaultContent().endsWith(QLatin1String("off.gif")));
        QCOMPARE(e->areaList().messageHeader(), header);

        trigger(e, "mnuInsert");
        QCOMPARE(f.main.documentText(), before);

        // A change replaces the block, one step of the document's undo.
        e->areaEditing().nudge(0, {5, 0});
        trigger(e, "mnuInsert");
        const QString after = f.main.documentText();
        QVERIFY(after.contains(modern ? QStringLiteral("coords=\"25,20,105,70\"")
                                      : QStringLiteral("COORDS=\"25, 20, 105, 70\"")));
        QCOMPARE(after.count(mapTag), 1);
        QVERIFY(after.startsWith(QStringLiteral("<P>Before the map</P>\r\n<!-- This Image Map")));
        QVERIFY(after.endsWith(QStringLiteral("\r\n<P>After the map</P>")));
        trigger(&f.main, "mnuUndo");
        QCOMPARE(f.main.documentText(), before);
    }

    // Once the document's block has changed, Insert no longer takes it for the map's:
    // the map goes in at the caret, and nothing of the text is lost.
    void changedBlockIsLeftAlone()
    {
        Fixture f;
        f.drawAndInsert(JSMode::Disabled, true);
        const QString before = f.main.documentText();
        f.pane().select(int(before.indexOf(QStringLiteral("<AREA"))), 0);
        trigger(&f.main, "mnuEditMap");
        frmImageMap *e = f.editor();
        QVERIFY(e);
        f.pane().select(int(before.indexOf(QStringLiteral("rect.html"))), 4);
        f.pane().setSelText(QStringLiteral("page"));
        f.pane().select(0, 0);
        trigger(e, "mnuInsert");
        QCOMPARE(f.main.documentText().count(QStringLiteral("<MAP")), 2);
        QVERIFY(f.main.documentText().contains(QStringLiteral("HREF=\"page.html\"")));
    }

    // Maps other tools write: lower case, quoted, a picture beside the page, a default
    // area; everything comes back, and Insert puts Kelvra's block in their place, in the
    // modern output as the page is written in lower case.
    void foreignMap()
    {
        Fixture f;
        const QString page = QStringLiteral(
                "<p>Harbour</p>\r\n"
                "<img src=\"harbour.png\" usemap=\"#port\" alt=\"Port\">\r\n"
                "<map name=\"port\">\r\n"
                "  <area shape=\"rectangle\" coords=\"20,20,100,70\" href=\"pier.html\">\r\n"
                "  <area shape='circ' coords='170 50 30' href='sun.html' target=_blank>\r\n"
                "  <area shape=\"default\" href=\"index.html\">\r\n"
                "</map>\r\n<p>End</p>");
        const QString path = f.pages.filePath(QStringLiteral("foreign.htm"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page.toUtf8());
        file.close();
        f.platform.answerFile(path);
        trigger(&f.main, "mnuOpen");
        QCOMPARE(f.main.documentText(), page);
        f.pane().select(int(page.indexOf(QStringLiteral("usemap"))), 0);
        trigger(&f.main, "mnuEditMap");
        frmImageMap *e = f.editor();
        QVERIFY(e);
        QCOMPARE(e->areaList().rowCount(), 3);
        QCOMPARE(e->areaList().row(2).target, QStringLiteral("_blank"));
        QCOMPARE(e->areaList().row(3).text, QStringLiteral(" Default"));
        QCOMPARE(e->areaList().row(3).link, QStringLiteral("index.html"));
        QCOMPARE(e->pictureDisplay()->picture().size(), QSize(240, 160));
        // Everything of the page's map comes back: no note of anything left out.
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(e->findChild<QCheckBox *>(QStringLiteral("chkModernHtml"))->isChecked());

        trigger(e, "mnuInsert");
        const QString text = f.main.documentText();
        QVERIFY(text.startsWith(QStringLiteral("<p>Harbour</p>\r\n<!-- This Image Map")));
        QVERIFY(text.endsWith(QStringLiteral("<!-- End Image Map-->\r\n<p>End</p>")));
        // A page written in lower case gets its map back in the modern output.
        QVERIFY(text.contains(QStringLiteral(
                "<img src=\"harbour.png\" usemap=\"#port\" width=\"240\" height=\"160\" "
                "alt=\"Port\">\r\n<map name=\"port\">\r\n"
                "<area shape=\"rect\" coords=\"20,20,100,70\" href=\"pier.html\" alt=\"pier.html\">\r\n"
                "<area shape=\"circle\" coords=\"170,50,30\" href=\"sun.html\" target=\"_blank\" "
                "alt=\"sun.html\">\r\n"
                "<area shape=\"default\" href=\"index.html\" alt=\"index.html\">\r\n</map>")));
        QVERIFY(!text.contains(QStringLiteral("<AREA")));
    }

    // Maps Kelvra cannot hold are refused whole, with the reason: nothing is half-loaded.
    void mapsTooLargeAreRefused_data()
    {
        QTest::addColumn<QString>("areas");
        QString many;
        for (int i = 0; i < 501; ++i)
            many += QStringLiteral("<area coords=\"1,1,9,9\" href=\"a%1.html\">").arg(i);
        QTest::newRow("501 figures") << many;
        QTest::newRow("beyond 16 bits")
                << QStringLiteral("<area coords=\"1,1,40000,9\" href=\"a.html\">");
    }
    void mapsTooLargeAreRefused()
    {
        QFETCH(QString, areas);
        Fixture f;
        trigger(&f.main, "mnuImageMaps");
        f.platform.answerFile(f.picture);
        trigger(f.editor(), "mnuOpenImage");
        f.pane().setSelText(
                QStringLiteral("<img src=\"harbour.png\" usemap=\"#m\"><map name=\"m\">") + areas
                + QStringLiteral("</map>"));
        f.pane().select(3, 0);
        trigger(&f.main, "mnuEditMap");
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().style, int(vbOKOnly | vbInformation));
        QVERIFY(!f.platform.lastMessage().text.isEmpty());
        QCOMPARE(f.editor()->areaList().rowCount(), 0);
        QCOMPARE(f.map.figureCount(), qint16(0));
    }

    // No map at the caret: a clear message and nothing opens.
    void noMapAtTheCaret()
    {
        Fixture f;
        f.pane().setSelText(QStringLiteral("<P>No map here</P>"));
        trigger(&f.main, "mnuEditMap");
        QVERIFY(!f.editor());
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().style, int(vbOKOnly | vbInformation));
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QVERIFY(!f.platform.lastMessage().text.isEmpty());
    }

    // A picture that is not where the page says: Kelvra says so and offers Open an
    // Image; No leaves everything as it was, Yes takes the chosen picture.
    void pictureNotFound()
    {
        Fixture f;
        const QString page = QStringLiteral("<img src=\"gone/harbour.png\" usemap=\"#m\">"
                                            "<map name=\"m\"><area coords=\"1,2,30,40\" "
                                            "href=\"a.html\"></map>");
        f.pane().setSelText(page);
        f.pane().select(5, 0);
        f.platform.answerMessage(vbNo);
        trigger(&f.main, "mnuEditMap");
        QVERIFY(!f.editor());
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("The picture of this image map cannot be found:\n"
                                "gone/harbour.png\n\nDo you want to look for it with Open an "
                                "Image?"));
        QCOMPARE(f.platform.lastMessage().style, int(vbYesNo | vbQuestion));

        f.platform.answerMessage(vbYes);
        f.platform.answerFile(f.picture);
        trigger(&f.main, "mnuEditMap");
        QVERIFY(f.editor());
        QCOMPARE(f.platform.fileDialogs.last().request.title, QStringLiteral("Open an Image"));
        QCOMPARE(f.editor()->areaList().rowCount(), 1);
        QCOMPARE(f.editor()->areaList().row(1).coords, QStringLiteral("1, 2, 30, 40"));
    }

    // The picture chosen for a missing one is the page's from then on: Insert writes it
    // relative to the page's folder when it lies below it, else as the editor writes a
    // picture it opened, and the note says what was replaced by what.
    void chosenPictureReplacesTheMissingOne_data()
    {
        QTest::addColumn<bool>("savedPage");
        QTest::newRow("an unsaved page") << false;
        QTest::newRow("a saved page above the picture") << true;
    }
    void chosenPictureReplacesTheMissingOne()
    {
        QFETCH(bool, savedPage);
        Fixture f;
        QVERIFY(QDir(f.pages.path()).mkpath(QStringLiteral("img")));
        const QString chosen = f.pages.filePath(QStringLiteral("img/port.png"));
        QVERIFY(QFile::copy(f.picture, chosen));
        const QString page = QStringLiteral("<img src=\"gone/harbour.png\" usemap=\"#m\">"
                                            "<map name=\"m\"><area coords=\"1,2,30,40\" "
                                            "href=\"a.html\"></map>");
        f.pane().setSelText(page);
        if (savedPage) {
            f.platform.answerFile(f.pages.filePath(QStringLiteral("page.htm")));
            trigger(&f.main, "mnuSaveAs");
        }
        f.pane().select(5, 0);
        f.platform.answerMessage(vbYes);
        f.platform.answerFile(chosen);
        trigger(&f.main, "mnuEditMap");
        frmImageMap *e = f.editor();
        QVERIFY(e);
        const QString written = savedPage ? QStringLiteral("img/port.png") : chosen;
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("The page's picture \"gone/harbour.png\" was replaced by \"%1\".")
                         .arg(written));
        QCOMPARE(f.platform.lastMessage().style, int(vbOKOnly | vbInformation));

        trigger(e, "mnuInsert");
        const QString source = savedPage ? written : ImagePaths::ImageFileURL(chosen);
        // The page is written in lower case: the map goes back in the modern output.
        QVERIFY2(f.main.documentText().contains(QStringLiteral("<img src=\"%1\"").arg(source)),
                 qPrintable(f.main.documentText()));
        QVERIFY(!f.main.documentText().contains(QStringLiteral("gone/harbour.png")));
    }

    // A map read from an indented place goes back indented so, every line of it.
    void indentedMapGoesBackIndented()
    {
        Fixture f;
        const QString page = QStringLiteral(
                "<div>\r\n    <img src=\"harbour.png\" usemap=\"#m\">\r\n"
                "    <map name=\"m\">\r\n      <area coords=\"1,2,30,40\" href=\"a.html\">\r\n"
                "    </map>\r\n</div>");
        f.platform.answerFile(f.pages.filePath(QStringLiteral("page.htm")));
        f.pane().setSelText(page);
        trigger(&f.main, "mnuSaveAs");
        f.pane().select(int(page.indexOf(QStringLiteral("usemap"))), 0);
        trigger(&f.main, "mnuEditMap");
        frmImageMap *e = f.editor();
        QVERIFY(e);
        trigger(e, "mnuInsert");
        const QString text = f.main.documentText();
        QVERIFY2(text.startsWith(QStringLiteral("<div>\r\n    <!-- This Image Map")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("\r\n    <!-- End Image Map-->\r\n</div>")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(QStringLiteral("    ")), qPrintable(lines.at(i)));
    }

    // A map with no picture beside it asks for one; the chosen picture goes into the page
    // with it.
    void loneMapAsksForItsPicture()
    {
        Fixture f;
        const QString page = QStringLiteral(
                "<p>Text</p>\r\n<map name=\"m\"><area coords=\"1,2,30,40\" href=\"a.html\"></map>");
        f.pane().setSelText(page);
        f.pane().select(int(page.indexOf(QStringLiteral("area"))), 0);
        f.platform.answerMessage(vbNo);
        trigger(&f.main, "mnuEditMap");
        QVERIFY(!f.editor());
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("This image map has no picture in the page.\n\nDo you want to "
                                "choose its picture with Open an Image?"));
        QCOMPARE(f.platform.lastMessage().style, int(vbYesNo | vbQuestion));

        f.platform.answerMessage(vbYes);
        f.platform.answerFile(f.picture);
        trigger(&f.main, "mnuEditMap");
        frmImageMap *e = f.editor();
        QVERIFY(e);
        QCOMPARE(e->areaList().rowCount(), 1);
        trigger(e, "mnuInsert");
        const QString text = f.main.documentText();
        QVERIFY2(text.contains(QStringLiteral("<img src=\"%1\" usemap=\"#m\"")
                                       .arg(ImagePaths::ImageFileURL(f.picture))),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<map ")), 1);
    }
};

QTEST_MAIN(tst_EditImageMap)
#include "tst_editimagemap.moc"
