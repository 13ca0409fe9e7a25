/*
 * Drives a real main window through its child widgets, menu actions and simulated input, then
 * checks the pane, the link list, the clipboard and the files on disk. Dialog answers, message
 * boxes, shell requests and pointer changes go to a scripted platform, so a test reads them back
 * instead of a user seeing them. Each test builds its own map, temporary program folder and
 * platform before the window, because the window loads or creates its link file while it is being
 * constructed.
 */
#include "document/frmimmain.h"
#include "document/frmmapoptions.h"
#include "document/taginsertion.h"
#include "document/tagtree.h"
#include "formats/linkfile.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Toolkit;

// The main window with its tag tree, edit commands, saved URL list, preview and print and
// the Preferences dialog in place: each part reached the way a user reaches it.
namespace {

// Members are built in declaration order and the window last, in the constructor body, so the
// folder and the scripted platform are in place for start-up. Destruction runs backwards: the
// window goes first, while the map it refers to still exists.
struct Fixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    std::unique_ptr<frmIMmain> window;

    Fixture() { window = std::make_unique<frmIMmain>(map); }
    template<typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // Needed by tests that rely on keyboard focus or shortcuts, since Qt delivers those by the
    // active window.
    void showActive()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

} // namespace

class tst_MainWindowParts : public QObject
{
    Q_OBJECT

private slots:
    void startUpBuildsTheTreeAndLoadsTheSavedUrls()
    {
        // Fixture would build the window at once, so the pieces are set up by hand here to get the
        // link file written before the window reads it.
        ImgMap map;
        TestProgramFolder folder(map);
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        // Records are filled from slot 1 and slot 0 stays empty. The map keeps that numbering
        // while the list widget counts rows from 0, so "two.html" in slot 2 is expected at item(1)
        // below.
        urls[1] = QStringLiteral("http://one.example/");
        nums[1] = LinkNumValue::integer(1);
        urls[2] = QStringLiteral("two.html");
        nums[2] = LinkNumValue::integer(2);
        QVERIFY(LinkFile::writeRecords(folder.file(QStringLiteral("Data/Links.dra")), urls, nums,
                                       nullptr));
        ScriptedPlatform scripted;
        frmIMmain window(map);

        auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        QCOMPARE(TagTree::nodeByIndex(tree, 169)->text(0), QStringLiteral("WBR"));
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        auto *list = window.findChild<QListWidget *>(QStringLiteral("ListView1"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("two.html"));
        QCOMPARE(map.linkURLs()[1], QStringLiteral("http://one.example/"));
        QVERIFY(scripted.messages.isEmpty());
    }

    void aMissingUrlFileIsCreatedAtStartUp()
    {
        // Nothing is written to the link file here, so its presence after construction comes from
        // start-up, which must also stay silent about it.
        Fixture f;
        QVERIFY(QFile::exists(f.folder.file(QStringLiteral("Data/Links.dra"))));
        QVERIFY(f.platform.messages.isEmpty());
    }

    void linksTabButtonsAddDeleteAndSave()
    {
        Fixture f;
        auto *text = f.child<QLineEdit>("txtCTags");
        // The surrounding blanks show where trimming happens: the list row keeps the text as
        // typed, while the map, and so the saved file, gets "spaced.html".
        text->setText(QStringLiteral("  spaced.html "));
        QTest::mouseClick(f.child<QPushButton>("btnAdd"), Qt::LeftButton);
        QCOMPARE(f.child<QListWidget>("ListView1")->item(0)->text(),
                 QStringLiteral("  spaced.html "));
        QCOMPARE(f.map.linkURLs()[1], QStringLiteral("spaced.html"));
        QTest::mouseClick(f.child<QPushButton>("btnSave"), Qt::LeftButton);
        const auto read = LinkFile::readList(f.folder.file(QStringLiteral("Data/Links.dra")), 50);
        QCOMPARE(read.entries.size(), 1);
        QCOMPARE(read.entries[0].URL, QStringLiteral("spaced.html"));

        // No row has been highlighted since the add, so Delete answers with its hint.
        QTest::mouseClick(f.child<QPushButton>("btnDelete"), Qt::LeftButton);
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("To Delete the URL, highlight the URL first ! "));
    }

    void editShortcutsActOnTheDocumentWhereverTheFocusIs()
    {
        Fixture f;
        f.showActive();
        auto *pane = f.child<QPlainTextEdit>("MapsText1");
        f.window->pane().setText(QStringLiteral("hello world"));
        // Offset 6 is the "w" of "hello world", and five characters from there select "world".
        f.window->pane().select(6, 5);
        auto *urlBox = f.child<QLineEdit>("txtCTags");
        urlBox->setText(QStringLiteral("typed"));
        urlBox->selectAll();
        urlBox->setFocus();
        // Emptied first so that text left by an earlier copy can't satisfy the comparison.
        QApplication::clipboard()->clear();
        // The line edit has focus and its own selection, "typed". Getting "world" proves that the
        // window's shortcut wins over the field's built-in copy.
        QTest::keyClick(urlBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("world"));

        pane->setFocus();
        // The pane still has "world" selected, so the cut leaves "hello " with its trailing blank
        // and marks the document as modified.
        QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.window->pane().text(), QStringLiteral("hello "));
        QCOMPARE(f.window->docModified(), True);
        f.window->findChild<QAction *>(QStringLiteral("mnuUpperCase"))->trigger();
        // Characters 0 to 4 are "hello"; proper case raises only the first letter, and the blank
        // after the selection stays.
        f.window->pane().select(0, 5);
        f.window->findChild<QAction *>(QStringLiteral("mnuProperCase"))->trigger();
        QCOMPARE(f.window->pane().text(), QStringLiteral("Hello "));
    }

    void everyEnterEndsTheLine()
    {
        Fixture f;
        f.showActive();
        auto *pane = f.child<QPlainTextEdit>("MapsText1");
        pane->setFocus();
        QTest::keyClicks(pane, QStringLiteral("ab"));
        // A plain text edit normally turns Shift+Enter into a soft line separator. Here it must
        // give a full CR LF like a plain Enter, and the pane counts both characters: a, b, CR, LF,
        // c make 5.
        QTest::keyClick(pane, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(pane, QStringLiteral("c"));
        QCOMPARE(f.window->documentText(), QStringLiteral("ab\r\nc"));
        QCOMPARE(f.window->pane().length(), 5);
    }

    void aClickedLeafCanBeDroppedOnTheDocument()
    {
        Fixture f;
        f.showActive();
        auto *tree = f.child<QTreeWidget>("TreeView1");
        QTreeWidgetItem *bold = TagTree::nodeByKey(tree, QStringLiteral("C604"));
        bold->parent()->setExpanded(true);
        tree->setCurrentItem(bold);
        // Emitting the signal runs the click handler directly, without needing the item's position
        // on screen.
        emit tree->itemClicked(bold, 0);
        QCOMPARE(f.child<QLabel>("lblQTagsO")->text(), QStringLiteral("<B>"));
        QCOMPARE(f.child<QLabel>("lblQTagsC")->text(), QStringLiteral("</B>"));

        f.window->pane().setText(QStringLiteral("abc"));
        // The caret sits between "a" and "b", and the expected text has the tag at that offset.
        f.window->pane().setSelStart(1);
        QWidget *viewport = f.child<QPlainTextEdit>("MapsText1")->viewport();
        // Drag and drop events don't take ownership of their mime data, so it is held here until
        // both have been delivered.
        std::unique_ptr<QMimeData> data(TagInsertion::quickTagMimeData(QStringLiteral("</B>")));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        QCOMPARE(f.window->pane().text(), QStringLiteral("a</B>bc"));

        // Plain text that did not come from the quick tags must be refused, leaving the document
        // unchanged.
        QMimeData foreign;
        foreign.setText(QStringLiteral("foreign"));
        QDropEvent foreignDrop(QPointF(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton,
                               Qt::NoModifier);
        QApplication::sendEvent(viewport, &foreignDrop);
        QCOMPARE(f.window->pane().text(), QStringLiteral("a</B>bc"));
    }

    void previewAndPrintWriteTheTemporaryCopy()
    {
        Fixture f;
        // The document is still empty, so preview must stop at the message and start no shell
        // request.
        f.window->findChild<QAction *>(QStringLiteral("mnuPreview"))->trigger();
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("There is no contents to display in the current document!"));
        QVERIFY(f.platform.shellRequests.isEmpty());

        f.window->pane().setText(QStringLiteral("<P>"));
        f.window->findChild<QAction *>(QStringLiteral("mnuPreview"))->trigger();
        f.window->toolbarButton(6)->trigger();
        // One request from preview and one from the toolbar button, recorded in the order they
        // were triggered.
        QCOMPARE(f.platform.shellRequests.size(), 2);
        QCOMPARE(f.platform.shellRequests[0].verb, QStringLiteral("Open"));
        QCOMPARE(f.platform.shellRequests[0].target,
                 f.folder.path() + QStringLiteral("/Temp/Temp001.html"));
        QCOMPARE(f.platform.shellRequests[1].verb, QStringLiteral("Print"));
        QFile copy(f.folder.path() + QStringLiteral("/Temp/Temp001.txt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("<P>"));
        // Writing the temporary copies must not count as saving: the document stays modified and
        // keeps its default name.
        QCOMPARE(f.window->docModified(), True);
        QCOMPARE(f.window->documentName(), QStringLiteral("New Document"));
    }

    void preferencesOpenAboveTheWindowAndApplyToThePane()
    {
        Fixture f;
        f.window->findChild<QAction *>(QStringLiteral("mnuPreferences"))->trigger();
        // The platform has recorded since before the window was built, so the hourglass has to be
        // the first pointer change of all.
        QCOMPARE(f.platform.pointerHistory.value(0), vbHourglass);
        auto *options = f.window->findChild<frmMapOptions *>();
        QVERIFY(options);
        QVERIFY(options->isVisible());
        // The dialog is a child of the main window, which is how it was found, yet it must be a
        // top-level window of its own and not be embedded.
        QVERIFY(options->isWindow());
        QCOMPARE(options->windowTitle(), QStringLiteral("Options"));
        options->findChild<QLineEdit *>(QStringLiteral("txtIndentValue"))
                ->setText(QStringLiteral("10"));
        QTest::mouseClick(options->findChild<QWidget *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // An entry of 10 becomes 567 twips, or 56.7 twips per unit. The dialog is read after OK,
        // so it must still exist once the click has been handled.
        QCOMPARE(options->appliedIndentTwips(), 567.0);
    }
};

// Supplies a main() that creates the QApplication and runs the slots in declaration order. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_MainWindowParts)
#include "tst_mainwindowparts.moc"
