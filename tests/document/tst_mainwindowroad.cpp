// The whole road of one image map through the real windows: Insert > Image Maps, a
// picture, the status-bar mode, a rectangle dragged, its link, Insert, and the document
// holding the standard block byte for byte, saved as it stands.

#include "document/frmimmain.h"
#include "editor/frmimagemap.h"
#include "editor/frmjsoptions.h"
#include "editor/picturedisplay.h"
#include "links/frmimlink.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Toolkit;

namespace {

// Finds an action by object name and fires it as a menu choice would. QVERIFY2 returns from the
// helper on failure, so a missing action is reported by name and never dereferenced; a disabled
// one also fails, as a user could not choose it.
void trigger(QWidget *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
}

// A pointer move with the left button held, as the windowing system delivers it.
void dragMove(QWidget *display, QPoint at)
{
    // For a move, Qt expects NoButton as the button that caused the event, and the held left
    // button in the separate set of pressed buttons.
    QMouseEvent event(QEvent::MouseMove, QPointF(at), display->mapToGlobal(QPointF(at)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(display, &event);
}

} // namespace

// A single scenario in which every step builds on the state left by the one before, so the order
// of the steps matters.
class tst_MainWindowRoad : public QObject
{
    Q_OBJECT

private slots:
    void pictureToInsertedStandardMap()
    {
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        frmIMmain main(map);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        trigger(&main, "mnuImageMaps");
        // Guarded because closing the main window at the end may delete the editor; the pointer
        // then turns null, which the last check accepts.
        QPointer<frmImageMap> editor = frmImageMap::openWindow();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));

        // The status-bar mode, chosen in Java Script Options.
        trigger(editor, "mnuJSOptions");
        // The trigger returns while the dialog is still open, so the test can fetch it from the
        // platform and operate it. A dialog of another type makes the cast null.
        auto *options = qobject_cast<frmJSOptions *>(platform.lastModal());
        QVERIFY(options);
        QRadioButton *statusBar = options->optJSOpt(1);
        // Aims near the left edge, at the indicator, because the middle of a wide radio button can
        // lie outside its clickable area.
        QTest::mouseClick(statusBar, Qt::LeftButton, {}, QPoint(6, statusBar->height() / 2));
        QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
        QTRY_VERIFY(!options->isVisible());
        QCOMPARE(map.modeFlag(JSMode::StatusBar), True);

        // logo.gif, 300 x 200 pixels.
        platform.answerFile(QStringLiteral(KELVRA_TEST_DATA "/road/logo.gif"));
        trigger(editor, "mnuOpenImage");
        QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("txtImgWidth"))->text(),
                 QStringLiteral("300"));
        QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("txtImgHeight"))->text(),
                 QStringLiteral("200"));

        // A rectangle from 10, 10 to 60, 50.
        trigger(editor, "mnuFigNum5");
        PictureDisplay *display = editor->pictureDisplay();
        // The press and release points become the corners in COORDS, "10, 10, 60, 50". The stop at
        // 35, 30 must leave no trace.
        QTest::mouseMove(display, QPoint(10, 10));
        QTest::mousePress(display, Qt::LeftButton, {}, QPoint(10, 10));
        dragMove(display, QPoint(35, 30));
        dragMove(display, QPoint(60, 50));
        QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(60, 50));

        // Its link and status-bar message in Link Properties.
        auto *link = qobject_cast<frmIMLink *>(platform.lastModal());
        // Finishing the rectangle opens this dialog, which has now replaced the options dialog as
        // the last modal one.
        QVERIFY(link);
        link->ui.cmbLink->setEditText(QStringLiteral("page.html"));
        link->ui.txtStatusBarMessage->setText(QStringLiteral("Hello"));
        QTest::mouseClick(link->ui.SSCmdOK, Qt::LeftButton);
        QTRY_VERIFY(!link || !link->isVisible());

        editor->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
        // Drawing and linking touch only the map; the document must stay unmodified until Insert.
        QVERIFY(!main.docModified());
        trigger(editor, "mnuInsert");

        // Joins the results of the earlier steps: picture size, dragged corners, link, and a
        // message used both for the status bar and for ALT. SRC holds the bare file name although
        // a full path was answered. No line end follows the last comment.
        const QString block = QStringLiteral(
                "<!-- This Image Map was created by Kelvra -->\r\n"
                "<!-- https://www.kelvra.example/ -->\r\n"
                "<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 BORDER=0>\r\n"
                "<MAP NAME=\"MyImageMap\">\r\n"
                "<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"page.html\" "
                "onMouseOver=\"window.status='Hello';return true\" "
                "onMouseOut=\"window.status='';return true\" ALT=\"Hello\">\r\n"
                "</MAP>\r\n"
                "<!-- End Image Map-->");
        QCOMPARE(main.documentText(), block);
        QVERIFY(main.docModified());
        // The caret must land right after the block, with each CR LF counted as two characters.
        QCOMPARE(main.pane().selStart(), int(block.size()));
        QVERIFY(editor->isVisible()); // the editor keeps its map
        QCOMPARE(map.figureCount(), qint16(1));

        const QString path = folder.file(QStringLiteral("map.htm"));
        // The answer must be set before Save is triggered, as the file dialog takes it during that
        // call.
        platform.answerFile(path);
        trigger(&main, "mnuSave");
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Compared as raw bytes, so an added byte order mark, a changed line end or an extra final
        // newline would fail.
        QCOMPARE(saved.readAll(), block.toUtf8());

        // Closing Kelvra discards the map without a question, after saying so.
        QVERIFY(main.close());
        QCOMPARE(platform.lastMessage().text, QStringLiteral("Your Image Map must be deleted"));
        QTRY_VERIFY(!editor || !editor->isVisible());
    }
};

QTEST_MAIN(tst_MainWindowRoad)
#include "tst_mainwindowroad.moc"
