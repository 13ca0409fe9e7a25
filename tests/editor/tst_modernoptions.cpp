// The Options tab's "Modern HTML (HTML5)" and "Scale with the picture" boxes through the
// real windows: where they sit and when they can be used, the block Insert then writes
// into the main window's document, and the HTML5 skeleton of Custom HTML while Modern
// HTML is checked, with the page's language and encoding and the caret in its body.

#include "codegen/mapgenerator.h"
#include "document/documentpane.h"
#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "links/frmimlink.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/mainwindowfixture.h"
#include "support/mapfixtures.h"
#include "support/scratchsettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace Toolkit;

namespace {

void trigger(QWidget *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
}

// A click on a check box's box, as the user ticks it.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The HTML5 skeleton as Custom HTML writes it, and where its caret goes: the empty line
// of its body.
QString modernSkeleton(const QString &language, const QString &charset)
{
    return QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"%1\">\r\n<head>\r\n"
                          "<meta charset=\"%2\">\r\n<title>Your Title</title>\r\n</head>\r\n"
                          "<body>\r\n\r\n</body>\r\n</html>")
            .arg(language, charset);
}
int modernCaret(const QString &skeleton)
{
    return int(skeleton.indexOf(QStringLiteral("<body>\r\n")) + 8);
}

// The main window with the image map editor it opened, over a folder with a picture;
// the editor's Options tab is in front. The editor keeps what its boxes are set to in
// settings of the fixture's own, so each one starts unchecked.
struct Fixture : MainWindowFixture
{
    ScratchSettings settings;
    frmImageMap *editor = nullptr;

    void openEditor()
    {
        trigger(&main, "mnuImageMaps");
        editor = frmImageMap::openWindow();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        tabs->setCurrentWidget(editor->findChild<QWidget *>(QStringLiteral("Frame2")));
        QVERIFY(modernHtml() && modernHtml()->isVisible());
    }
    QCheckBox *check(const char *name) const
    {
        return editor->findChild<QCheckBox *>(QLatin1String(name));
    }
    QCheckBox *modernHtml() const { return check("chkModernHtml"); }
    QCheckBox *scaleMap() const { return check("chkScaleMap"); }

    QString text() const { return main.documentText(); }
    QPlainTextEdit *pane() const { return main.ui.MapsText1; }
};

} // namespace

class tst_ModernOptions : public QObject
{
    Q_OBJECT

private slots:
    void boxesBesideTheFileNameChoice()
    {
        Fixture f;
        f.openEditor();
        QCheckBox *modern = f.modernHtml();
        QCheckBox *scale = f.scaleMap();
        QCheckBox *check1 = f.check("Check1");
        QVERIFY(modern && scale && check1);
        QCOMPARE(modern->text(), QStringLiteral("Modern HTML (HTML5)"));
        QCOMPARE(scale->text(), QStringLiteral("Scale with the picture"));
        QVERIFY(!modern->isChecked());
        QVERIFY(!scale->isChecked());
        // Modern HTML can be chosen before a picture is open; Check1 cannot.
        QVERIFY(modern->isEnabled());
        QVERIFY(!check1->isEnabled());
        QVERIFY(!scale->isEnabled());

        // One under the other, in Check1's column of the tab.
        QCOMPARE(modern->parentWidget(), check1->parentWidget());
        QCOMPARE(scale->parentWidget(), check1->parentWidget());
        QCOMPARE(modern->x(), check1->x());
        QCOMPARE(scale->x(), check1->x());
        QVERIFY(modern->y() > check1->geometry().bottom());
        QVERIFY(modern->y() - check1->geometry().bottom() < check1->height());
        QVERIFY(scale->y() > modern->geometry().bottom());
        QVERIFY(scale->y() - modern->geometry().bottom() < modern->height());
    }

    // Scale with the picture follows Modern HTML: enabled while it is checked, and it
    // keeps its own tick while disabled.
    void scaleOnlyWithModernHtml()
    {
        Fixture f;
        f.openEditor();
        QCheckBox *modern = f.modernHtml();
        QCheckBox *scale = f.scaleMap();
        tick(scale);
        QVERIFY(!scale->isChecked());

        tick(modern);
        QVERIFY(modern->isChecked());
        QVERIFY(scale->isEnabled());
        tick(scale);
        QVERIFY(scale->isChecked());

        tick(modern);
        QVERIFY(!modern->isChecked());
        QVERIFY(!scale->isEnabled());
        QVERIFY(scale->isChecked());
        tick(scale);
        QVERIFY(scale->isChecked());

        tick(modern);
        QVERIFY(scale->isEnabled() && scale->isChecked());
    }

    void insertWritesTheChosenOutput_data()
    {
        QTest::addColumn<QList<int>>("ticks"); // 0: Modern HTML, 1: Scale with the picture
        QTest::addColumn<bool>("modernHtml");
        QTest::addColumn<bool>("scaleMap");

        QTest::newRow("classic") << QList<int>() << false << false;
        QTest::newRow("modern") << QList<int> {0} << true << false;
        QTest::newRow("modern, scaled") << QList<int> {0, 1} << true << true;
        QTest::newRow("scale left ticked, Modern HTML unticked")
                << QList<int> {0, 1, 0} << false << false;
    }

    // A rectangle drawn, linked and inserted with a few Options: the document holds the
    // block the generator writes for the same map in the chosen output.
    void insertWritesTheChosenOutput()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(bool, modernHtml);
        QFETCH(bool, scaleMap);

        Fixture f;
        f.openEditor();
        f.platform.answerFile(f.picture);
        trigger(f.editor, "mnuOpenImage");
        QTest::keyClicks(f.editor->findChild<QLineEdit *>(QStringLiteral("txtAltDescript")),
                         QStringLiteral("The \"harbour\""));
        QTest::keyClicks(f.editor->findChild<QLineEdit *>(QStringLiteral("txtBorder")),
                         QStringLiteral("2"));
        f.editor->findChild<QComboBox *>(QStringLiteral("cmbAlign"))
                ->setEditText(QStringLiteral("LEFT"));
        for (int box : ticks)
            tick(box == 0 ? f.modernHtml() : f.scaleMap());

        trigger(f.editor, "mnuFigNum5");
        PictureDisplay *display = f.editor->pictureDisplay();
        QTest::mouseMove(display, QPoint(20, 20));
        QTest::mousePress(display, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(display, QPoint(100, 70));
        QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(100, 70));
        auto *link = qobject_cast<frmIMLink *>(f.platform.lastModal());
        QVERIFY(link);
        link->ui.cmbLink->setEditText(QStringLiteral("pier.html"));
        QTest::mouseClick(link->ui.SSCmdOK, Qt::LeftButton);
        QCOMPARE(f.editor->areaList().rowCount(), 1);

        trigger(f.editor, "mnuInsert");

        Map expected;
        expected.name = QStringLiteral("MyImageMap");
        expected.imageWidth = QStringLiteral("240");
        expected.imageHeight = QStringLiteral("160");
        expected.pictureWidth = QStringLiteral("240");
        expected.pictureHeight = QStringLiteral("160");
        expected.altText = QStringLiteral("The \"harbour\"");
        expected.border = QStringLiteral("2");
        expected.align = QStringLiteral("LEFT");
        expected.pictureFileName = QStringLiteral("harbour.png");
        expected.pictureFileUrl = QStringLiteral("file://") + f.picture;
        expected.areas = f.map.areas();
        QCOMPARE(MapFixtures::listedRows(expected.areas), f.editor->areaList().rows());
        expected.modernHtml = modernHtml;
        expected.scaleMap = scaleMap;
        const QString block = MapGenerator::generate(expected);
        QCOMPARE(f.text(), block);
        QCOMPARE(block.startsWith(QStringLiteral("<!-- This Image Map was created by Kelvra -->")),
                 true);
        QCOMPARE(block.contains(QStringLiteral("<map name=\"MyImageMap\">")), modernHtml);
        QCOMPARE(block.contains(QStringLiteral("max-width:100%")), scaleMap);
    }

    void customHtmlModernSkeleton_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language");

        QTest::newRow("Swiss German")
                << QLocale(QLocale::German, QLocale::Switzerland) << QStringLiteral("de-CH");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("de");
        // Where the country is the language's usual one, the language alone is written.
        QTest::newRow("Brazilian Portuguese")
                << QLocale(QLocale::Portuguese, QLocale::Brazil) << QStringLiteral("pt");
        QTest::newRow("European Portuguese")
                << QLocale(QLocale::Portuguese, QLocale::Portugal) << QStringLiteral("pt-PT");
        QTest::newRow("Serbian in Latin")
                << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                << QStringLiteral("sr-Latn");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("en");
    }

    // With Modern HTML checked, Custom HTML writes the HTML5 skeleton of a new document
    // (UTF-8) in the user's language and leaves the caret on the empty line of its body.
    void customHtmlModernSkeleton()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        const QLocale before;
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });

        Fixture f;
        f.openEditor();
        tick(f.modernHtml());
        trigger(&f.main, "mnuCustomHTML");
        const QString skeleton = modernSkeleton(language, QStringLiteral("utf-8"));
        QCOMPARE(f.text(), skeleton);
        QCOMPARE(f.main.pane().selStart(), modernCaret(skeleton));
        QCOMPARE(f.main.pane().selLength(), 0);
        const QTextBlock line = f.pane()->textCursor().block();
        QCOMPARE(line.text(), QString());
        QCOMPARE(line.previous().text(), QStringLiteral("<body>"));
        QCOMPARE(line.next().text(), QStringLiteral("</body>"));
        QVERIFY(f.main.docModified() == True);
    }

    // Over a selection the skeleton replaces it, and the caret goes to the skeleton's body,
    // wherever the skeleton begins.
    void customHtmlModernSkeletonReplacesTheSelection()
    {
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        Fixture f;
        f.openEditor();
        tick(f.modernHtml());
        f.main.pane().setText(QStringLiteral("ab\r\ncd"));
        f.main.pane().select(2, 3);
        trigger(&f.main, "mnuCustomHTML");
        const QString skeleton = modernSkeleton(QStringLiteral("en"), QStringLiteral("utf-8"));
        QCOMPARE(f.text(), QStringLiteral("ab") + skeleton + QStringLiteral("d"));
        QCOMPARE(f.main.pane().selStart(), 2 + modernCaret(skeleton));
        QCOMPARE(f.pane()->textCursor().block().text(), QString());
        QCOMPARE(f.pane()->textCursor().block().previous().text(), QStringLiteral("<body>"));
    }

    // A document read as Windows-1252 is saved so again: its skeleton says so.
    void customHtmlModernSkeletonOfAWindows1252Document()
    {
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        Fixture f;
        const QString path = f.pages.filePath(QStringLiteral("old.htm"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes("<P>caf\xE9</P>\r\n");
            QVERIFY(file.write(bytes) == bytes.size());
        }
        f.platform.answerFile(path);
        f.main.document().OpenDocument();
        QCOMPARE(f.main.documentName(), path);
        QCOMPARE(f.text(), QStringLiteral("<P>caf\u00e9</P>\r\n"));
        f.main.pane().select(int(f.text().size()), 0);

        f.openEditor();
        tick(f.modernHtml());
        trigger(&f.main, "mnuCustomHTML");
        const QString skeleton
                = modernSkeleton(QStringLiteral("en"), QStringLiteral("windows-1252"));
        QCOMPARE(f.text(), QStringLiteral("<P>caf\u00e9</P>\r\n") + skeleton);
        QCOMPARE(f.main.pane().selStart(), 13 + modernCaret(skeleton));
    }

    // Without Modern HTML, with the editor open or not, Custom HTML writes the classic
    // skeleton and puts the caret at position 60, as it always did.
    void customHtmlClassicSkeleton_data()
    {
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("no editor") << false;
        QTest::newRow("editor open, Modern HTML unticked") << true;
    }
    void customHtmlClassicSkeleton()
    {
        QFETCH(bool, editorOpen);
        Fixture f;
        if (editorOpen) {
            f.openEditor();
            tick(f.modernHtml());
            tick(f.modernHtml());
            QVERIFY(!f.modernHtml()->isChecked());
        }
        trigger(&f.main, "mnuCustomHTML");
        QCOMPARE(f.text(),
                 QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Your Title</TITLE>\r\n"
                                "</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"));
        QCOMPARE(f.main.pane().selStart(), 60);
        QCOMPARE(f.pane()->textCursor().block().text(), QString());
        QCOMPARE(f.pane()->textCursor().block().previous().text(), QStringLiteral("<BODY>"));
    }
};

QTEST_MAIN(tst_ModernOptions)
#include "tst_modernoptions.moc"
