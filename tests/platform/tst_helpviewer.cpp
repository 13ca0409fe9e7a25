// Kelvra's help window over the shipped help file: contents, search by partial keyword
// and numbered topics; usable from a modal dialog and whole on the screen.

#include "platform/helpviewer.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

namespace {

// KELVRA_SOURCE_DIR must be a string literal set by the build, since it is joined to the path at
// compile time. The tests thus read the help file in the source tree.
const QString HelpFile = QStringLiteral(KELVRA_SOURCE_DIR "/data/DodavEdaz.hlp");

// The window is looked up by its object name among the top-level widgets. Null means that no help
// window exists; shownText() does not check for it, so a show() must come first.
QWidget *helpWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("HelpViewer"))
            return widget;
    }
    return nullptr;
}

QString shownText()
{
    return helpWindow()->findChild<QTextBrowser *>(QStringLiteral("txtTopic"))->toPlainText();
}

} // namespace

// Each test asks through the static HelpViewer::show(), then looks at the window from outside,
// finding its children by object name. Renaming txtTopic, lstContents, txtKeyword, lstKeywords or
// lstTopicsFound in the viewer breaks these tests.
class tst_HelpViewer : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, so that no row sees the window of the row before.
    // Where the help has already gone with its owner, helpWindow() is null and the delete does
    // nothing.
    void cleanup() { delete helpWindow(); }

    void numberedTopics_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("says"); // a sentence the topic must hold; empty: none
        QTest::newRow("image map editor") << 1300 << "The image map editor"
                                          << "";
        QTest::newRow("JavaScript options") << 2200 << "Java Script options"
                                            << "";
        QTest::newRow("main window") << 100 << "The main window"
                                     << "";
        // A dropped quick tag goes to the selection, never to the drop point.
        QTest::newRow("tag tree") << 200 << "The tag tree"
                                  << "the place where you let go does not matter";
    }
    void numberedTopics()
    {
        QFETCH(int, topic);
        QFETCH(QString, title);
        QFETCH(QString, says);
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Topic, topic});
        QVERIFY(helpWindow());
        QVERIFY(helpWindow()->isVisible());
        QVERIFY(shownText().startsWith(title));
        // More than 200 characters beyond the title: a topic that shows its heading but has lost
        // its body fails here.
        QVERIFY(shownText().size() > title.size() + 200);
        // simplified() turns line breaks and runs of blanks into single spaces, so the sentence is
        // found wherever the help text wraps.
        if (!says.isEmpty())
            QVERIFY2(shownText().simplified().contains(says), qPrintable(shownText()));
    }

    void contentsListsEveryTopic()
    {
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Contents, 0});
        auto *contents = helpWindow()->findChild<QListWidget *>(QStringLiteral("lstContents"));
        QVERIFY(contents->count() >= 10);
        QCOMPARE(contents->currentRow(), 0);
        QVERIFY(shownText().startsWith(QStringLiteral("Kelvra Help Contents")));
        QCOMPARE(helpWindow()->findChild<QTabWidget *>()->currentIndex(), 0);

        // A link of the contents page opens its topic; so does the list.
        auto *browser = helpWindow()->findChild<QTextBrowser *>(QStringLiteral("txtTopic"));
        // The signal is emitted directly, which spares the test from finding the link's place on
        // the page. The fragment carries the topic number, here 2200 as in numberedTopics_data().
        emit browser->anchorClicked(QUrl(QStringLiteral("#2200")));
        QVERIFY(shownText().startsWith(QStringLiteral("Java Script options")));
        QCOMPARE(contents->currentItem()->text(), QStringLiteral("Java Script options"));
        const QList<QListWidgetItem *> editor
                = contents->findItems(QStringLiteral("The image map editor"), Qt::MatchExactly);
        // Exactly one entry must match: constFirst() below needs a non-empty list, and two would
        // mean a topic listed twice.
        QCOMPARE(editor.size(), 1);
        contents->setCurrentItem(editor.constFirst());
        QVERIFY(shownText().startsWith(QStringLiteral("The image map editor")));

        // One window serves every request.
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Topic, 1300});
        // Counts the windows rather than asking helpWindow(), which stops at the first match and
        // would hide a second one.
        int windows = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            windows += widget->objectName() == QStringLiteral("HelpViewer") ? 1 : 0;
        QCOMPARE(windows, 1);
    }

    void searchByPartialKeyword()
    {
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Search, 0});
        // Page 1 of the tabs is the search; a request for the contents gives page 0.
        QCOMPARE(helpWindow()->findChild<QTabWidget *>()->currentIndex(), 1);
        auto *keyword = helpWindow()->findChild<QLineEdit *>(QStringLiteral("txtKeyword"));
        const auto *keywords
                = helpWindow()->findChild<QListWidget *>(QStringLiteral("lstKeywords"));
        const auto *found
                = helpWindow()->findChild<QListWidget *>(QStringLiteral("lstTopicsFound"));
        QCOMPARE(keyword->text(), QString());

        // Typed key by key into the field, with capitals, while the keywords listed are in lower
        // case: the match must ignore case.
        QTest::keyClicks(keyword, QStringLiteral("Java S"));
        QVERIFY(keywords->count() >= 1);
        for (int row = 0; row < keywords->count(); ++row)
            QVERIFY(keywords->item(row)->text().startsWith(QStringLiteral("java s")));
        // The match is already the current item without a click in the list, so its topic is
        // listed and Return in the keyword field can open it.
        QCOMPARE(keywords->currentItem()->text(), QStringLiteral("java script"));
        QCOMPARE(found->count(), 1);
        QCOMPARE(found->item(0)->text(), QStringLiteral("Java Script options"));
        QTest::keyClick(keyword, Qt::Key_Return);
        QVERIFY(shownText().startsWith(QStringLiteral("Java Script options")));

        // A word found only inside a keyword.
        keyword->setText(QStringLiteral("wrap"));
        // The match may lie anywhere in the keyword, hence contains() here where the typed prefix
        // above was checked with startsWith().
        QVERIFY(keywords->count() >= 1);
        QVERIFY(keywords->item(0)->text().contains(QStringLiteral("wrap")));

        keyword->setText(QStringLiteral("zzzz"));
        // Without a match both lists are emptied; topics left from the search for "wrap" would
        // belong to no keyword shown.
        QCOMPARE(keywords->count(), 0);
        QCOMPARE(found->count(), 0);
    }

    void missingFileAndUnknownTopicAreSaid()
    {
        // A number without a topic gives a message in the topic pane, naming the file without its
        // folder.
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Topic, 4711});
        QCOMPARE(shownText(), QStringLiteral("Topic 4711 is not in the help file DodavEdaz.hlp."));

        // The folder holds nothing, so the path names a file that does not exist. Only the start
        // of the message is compared, up to the colon before the reason.
        QTemporaryDir empty;
        HelpViewer::show(
                nullptr,
                {empty.filePath(QStringLiteral("DodavEdaz.hlp")), HelpCommand::Contents, 0});
        QVERIFY(shownText().startsWith(
                QStringLiteral("The help file DodavEdaz.hlp cannot be read:")));
    }

    void helpBelongsToTheTopWindow()
    {
        QWidget main;
        auto *child = new QWidget(&main, Qt::Window); // an editor above the main window
        HelpViewer::show(child, {HelpFile, HelpCommand::Topic, 1300});
        // A QPointer turns null when its widget is deleted, so the checks after the delete show
        // whether the help window survived.
        QPointer<QWidget> help = helpWindow();
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), &main);
        // It outlives the window it was asked from, and goes with the top window.
        delete child;
        QVERIFY(help);
        QVERIFY(help->isVisible());
    }

    // The JavaScript options are modal: help asked from them must take the user's keys
    // (they come through the window system, where a blocked window gets none) while the
    // dialog is open, and it goes when the dialog goes.
    void helpFromAModalDialogIsUsable()
    {
        QWidget main;
        main.show();
        // On the heap, because the test deletes the dialog while the main window lives on.
        auto *options = new QDialog(&main);
        options->setModal(true);
        options->show();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        HelpViewer::show(options, {HelpFile, HelpCommand::Search, 0});
        QPointer<QWidget> help = helpWindow();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // Showing the help must leave the options dialog as the active modal widget, neither
        // closing it nor taking its place.
        QCOMPARE(QApplication::activeModalWidget(), options);

        // The keys go to the help's window, not to a widget in it, so they arrive in the keyword
        // field only if that has the focus after a search request.
        for (const char key : {'w', 'r', 'a', 'p'})
            QTest::keyClick(help->windowHandle(), key);
        auto *keyword = help->findChild<QLineEdit *>(QStringLiteral("txtKeyword"));
        QCOMPARE(keyword->text(), QStringLiteral("wrap"));

        delete options;
        QVERIFY(!help);
        // Asked again from the main window, it belongs to that.
        HelpViewer::show(&main, {HelpFile, HelpCommand::Contents, 0});
        QCOMPARE(helpWindow()->parentWidget(), &main);
    }

    void helpOpensWholeOnTheScreen_data()
    {
        QTest::addColumn<QRect>("ownerGeometry");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The owner is 300 x 200, so from 120 pixels before the right edge it reaches about 180
        // beyond it. Help placed relative to such an owner without a correction could leave the
        // screen.
        QTest::addRow("owner at the bottom right")
                << QRect(screen.right() - 120, screen.bottom() - 90, 300, 200);
        QTest::addRow("owner partly above the top left")
                << QRect(screen.left() - 200, screen.top() - 60, 300, 200);
    }
    void helpOpensWholeOnTheScreen()
    {
        QFETCH(QRect, ownerGeometry);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        owner.setGeometry(ownerGeometry);
        owner.show();
        HelpViewer::show(&owner, {HelpFile, HelpCommand::Contents, 0});
        QWidget *help = helpWindow();
        // frameGeometry() includes the title bar and borders, which must be on the screen too.
        QVERIFY(screen.contains(help->frameGeometry()));

        // Moved off by the user and closed, it opens whole again.
        help->move(screen.right() - 50, screen.bottom() - 50);
        // The pointer is used again after this, so the test relies on close() only hiding the
        // window and on show() bringing the same one back.
        help->close();
        HelpViewer::show(&owner, {HelpFile, HelpCommand::Topic, 1300});
        QVERIFY(screen.contains(help->frameGeometry()));
    }
};

QTEST_MAIN(tst_HelpViewer)
#include "tst_helpviewer.moc"
