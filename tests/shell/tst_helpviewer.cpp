// Kelvra's help window over the shipped help file: contents, search by partial keyword
// and numbered topics.

#include "platform/helpviewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// KELVRA_SOURCE_DIR is a string literal set by the build and joined to the path at compile time,
// so the tests read the help file of the source tree.
const QString HelpFile = QStringLiteral(KELVRA_SOURCE_DIR "/data/DodavEdaz.hlp");

// The window is looked up by its object name among the top-level widgets, where it also appears
// when it has a parent. The result is null when no help window exists.
QWidget *helpWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("HelpViewer"))
            return widget;
    }
    return nullptr;
}

// This needs an open help window, as the lookup result is used unchecked; call it only after
// HelpViewer::show.
QString shownText()
{
    return helpWindow()->findChild<QTextBrowser *>(QStringLiteral("txtTopic"))->toPlainText();
}

} // namespace

class tst_HelpViewer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, so no row finds the
    // window of the one before. Deleting null does nothing, which covers a test whose window is
    // already gone.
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
        // The 200 characters beyond the title make sure that the topic has a body and not just its
        // heading.
        QVERIFY(shownText().size() > title.size() + 200);
        // simplified() turns line breaks and runs of blanks into single spaces, so the sentence is
        // found however it is laid out.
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
        // Tab 0 is the contents and tab 1 the search, as the search test expects.
        QCOMPARE(helpWindow()->findChild<QTabWidget *>()->currentIndex(), 0);

        // A link of the contents page opens its topic; so does the list.
        auto *browser = helpWindow()->findChild<QTextBrowser *>(QStringLiteral("txtTopic"));
        // The signal is emitted directly, so no position of a link on the page has to be known.
        // The part after "#" is the topic number, the same 2200 that the request for a numbered
        // topic uses.
        emit browser->anchorClicked(QUrl(QStringLiteral("#2200")));
        QVERIFY(shownText().startsWith(QStringLiteral("Java Script options")));
        // The list has to follow the link, so that its selection and the text shown name the same
        // topic.
        QCOMPARE(contents->currentItem()->text(), QStringLiteral("Java Script options"));
        const QList<QListWidgetItem *> editor
                = contents->findItems(QStringLiteral("The image map editor"), Qt::MatchExactly);
        QCOMPARE(editor.size(), 1);
        contents->setCurrentItem(editor.constFirst());
        QVERIFY(shownText().startsWith(QStringLiteral("The image map editor")));

        // One window serves every request.
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Topic, 1300});
        // The windows are counted here because helpWindow() stops at the first match and would not
        // notice a second one.
        int windows = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            windows += widget->objectName() == QStringLiteral("HelpViewer") ? 1 : 0;
        QCOMPARE(windows, 1);
    }

    void searchByPartialKeyword()
    {
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Search, 0});
        QCOMPARE(helpWindow()->findChild<QTabWidget *>()->currentIndex(), 1);
        auto *keyword = helpWindow()->findChild<QLineEdit *>(QStringLiteral("txtKeyword"));
        const auto *keywords
                = helpWindow()->findChild<QListWidget *>(QStringLiteral("lstKeywords"));
        const auto *found
                = helpWindow()->findChild<QListWidget *>(QStringLiteral("lstTopicsFound"));
        QCOMPARE(keyword->text(), QString());

        // The keys are typed with capitals while the keywords are listed in small letters, so the
        // search has to ignore case. Every keyword listed has to begin with what was typed.
        QTest::keyClicks(keyword, QStringLiteral("Java S"));
        QVERIFY(keywords->count() >= 1);
        for (int row = 0; row < keywords->count(); ++row)
            QVERIFY(keywords->item(row)->text().startsWith(QStringLiteral("java s")));
        // The best match is selected without a click, and the list of topics is filled from it, so
        // Return in the field can open the topic straight away.
        QCOMPARE(keywords->currentItem()->text(), QStringLiteral("java script"));
        QCOMPARE(found->count(), 1);
        QCOMPARE(found->item(0)->text(), QStringLiteral("Java Script options"));
        QTest::keyClick(keyword, Qt::Key_Return);
        QVERIFY(shownText().startsWith(QStringLiteral("Java Script options")));

        // A word found only inside a keyword.
        keyword->setText(QStringLiteral("wrap"));
        // The count is checked first, because item(0) is null in an empty list.
        QVERIFY(keywords->count() >= 1);
        QVERIFY(keywords->item(0)->text().contains(QStringLiteral("wrap")));

        // A word that matches nothing has to empty both lists; topics left over from the last
        // search would belong to no keyword.
        keyword->setText(QStringLiteral("zzzz"));
        QCOMPARE(keywords->count(), 0);
        QCOMPARE(found->count(), 0);
    }

    void missingFileAndUnknownTopicAreSaid()
    {
        HelpViewer::show(nullptr, {HelpFile, HelpCommand::Topic, 4711});
        QCOMPARE(shownText(), QStringLiteral("Topic 4711 is not in the help file DodavEdaz.hlp."));

        QTemporaryDir empty;
        // The folder is new and empty, so the file cannot be there. Only the beginning of the
        // message is compared, as the reason after the colon depends on the system.
        HelpViewer::show(
                nullptr,
                {empty.filePath(QStringLiteral("DodavEdaz.hlp")), HelpCommand::Contents, 0});
        QVERIFY(shownText().startsWith(
                QStringLiteral("The help file DodavEdaz.hlp cannot be read:")));
    }

    void helpBelongsToTheTopWindow()
    {
        QWidget main;
        // With the Qt::Window flag the child is a window of its own although it has a parent, so
        // child->window() gives the child itself. The help window has to climb the parents to
        // reach main.
        auto *child = new QWidget(&main, Qt::Window); // an editor above the main window
        HelpViewer::show(child, {HelpFile, HelpCommand::Topic, 1300});
        // The pointer would turn null if the help window were deleted along with the child, which
        // the checks after the delete rely on.
        QPointer<QWidget> help = helpWindow();
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), &main);
        // It outlives the window it was asked from, and goes with the top window.
        delete child;
        QVERIFY(help);
        QVERIFY(help->isVisible());
    }
};

QTEST_MAIN(tst_HelpViewer)
#include "tst_helpviewer.moc"
