#include "tagharness_support.h"

#include "document/tagtable.h"
#include "tagtable_support.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text around the selection in every case: a line break before it, so that the
// selection starts at position 10 with CR LF counting two.
const QString Before = u"abcdefgh\r\n"_s;
const QString After = u" world"_s;

QTreeWidgetItem *showNode(TagHarness &window, const QString &key)
{
    QTreeWidgetItem *node = TagTree::nodeByKey(window.TreeView1, key);
    if (!node)
        return nullptr;
    for (QTreeWidgetItem *parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    window.TreeView1->scrollToItem(node);
    return node;
}

QPoint nodePoint(TagHarness &window, QTreeWidgetItem *node)
{
    return window.TreeView1->visualItemRect(node).center();
}

void clickNode(TagHarness &window, const QString &key)
{
    QTreeWidgetItem *node = showNode(window, key);
    QVERIFY2(node, qPrintable(key));
    QTest::mouseClick(window.TreeView1->viewport(), Qt::LeftButton, {}, nodePoint(window, node));
}

void doubleClickNode(TagHarness &window, const QString &key)
{
    QTreeWidgetItem *node = showNode(window, key);
    QVERIFY2(node, qPrintable(key));
    QTest::mouseDClick(window.TreeView1->viewport(), Qt::LeftButton, {}, nodePoint(window, node));
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// Sends a whole drag of the data over the pane's viewport at a point: enter, move and,
// when it was accepted, the drop. Returns whether the pane took the drop.
bool dragOverPane(TagHarness &window, QMimeData *data, const QPoint &point)
{
    QWidget *viewport = window.MapsText1->viewport();
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (enter.isAccepted() != move.isAccepted())
        return false;
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

class tst_TagInsertion : public QObject
{
    Q_OBJECT

    std::unique_ptr<TagHarness> window;

private slots:
    void init()
    {
        window = std::make_unique<TagHarness>();
        QVERIFY(window->showActive());
        QGuiApplication::clipboard()->setText(u"stale"_s);
    }
    void cleanup() { window.reset(); }

    // Every leaf: the captions its click shows, and what its double click does with a
    // selection and without one. after is null for a single text, and k is then -1.
    void leafTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dragOpening");
        QTest::addColumn<QString>("dragClosing");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("k");
        const std::optional<QList<TagTableLine>> lines = readTagTable();
        QVERIFY2(lines, "data/tagtable.tsv cannot be read");
        for (const TagTableLine &line : *lines) {
            if (line.texts.isEmpty())
                continue; // the root and the categories
            QTest::addRow("%s %s", qPrintable(line.key), qPrintable(line.caption))
                    << line.key << line.texts.at(0) << line.texts.at(1) << line.texts.at(2)
                    << (line.single() ? QString() : line.texts.at(3))
                    << (line.single() ? -1 : line.texts.at(4).toInt());
        }
    }

    void leafTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, dragOpening);
        QFETCH(QString, dragClosing);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, k);
        const bool single = after.isNull();
        DocumentPane pane = window->pane();

        clickNode(*window, key);
        QCOMPARE(window->lblQTagsO->text(), dragOpening);
        QCOMPARE(window->lblQTagsC->text(), dragClosing);

        // With "Hello" selected at 10.
        pane.setText(Before + u"Hello"_s + After);
        pane.select(10, 5);
        QSignalSpy changes(window->MapsText1, &QPlainTextEdit::textChanged);
        doubleClickNode(*window, key);
        QCOMPARE(pane.text(), Before + before + u"Hello"_s + after + After);
        QCOMPARE(pane.selStart(), single ? 10 + before.size() + 5 : 10 + k);
        QCOMPARE(pane.selLength(), 0);
        QCOMPARE(clipboardText(), u"Hello"_s);
        QCOMPARE(QApplication::focusWidget(),
                 single ? static_cast<QWidget *>(window->TreeView1) : window->MapsText1);
        QVERIFY(!changes.isEmpty());

        // With nothing selected at 10.
        window->TreeView1->setFocus();
        pane.setText(Before + After);
        pane.setSelStart(10);
        QGuiApplication::clipboard()->setText(u"stale"_s);
        doubleClickNode(*window, key);
        QCOMPARE(pane.text(), Before + before + after + After);
        QCOMPARE(pane.selStart(), single ? 10 + before.size() : 10 + k);
        QCOMPARE(pane.selLength(), 0);
        QCOMPARE(clipboardText(), QString());
    }

    // The root and the categories show no texts and insert nothing.
    void nonLeafNodes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("root") << u"HTML"_s;
        QTest::newRow("Document") << u"C2"_s;
        QTest::newRow("Body") << u"C100"_s;
        QTest::newRow("Miscellaneous") << u"C1100"_s;
    }

    void nonLeafNodes()
    {
        QFETCH(QString, key);
        DocumentPane pane = window->pane();
        pane.setText(Before + u"Hello"_s + After);
        pane.select(10, 5);

        clickNode(*window, u"C604"_s);
        QCOMPARE(window->lblQTagsO->text(), u"<B>"_s);
        clickNode(*window, key);
        QCOMPARE(window->lblQTagsO->text(), QString());
        QCOMPARE(window->lblQTagsC->text(), QString());

        QSignalSpy changes(window->MapsText1, &QPlainTextEdit::textChanged);
        doubleClickNode(*window, key);
        QCOMPARE(pane.text(), Before + u"Hello"_s + After);
        QCOMPARE(pane.selStart(), 10);
        QCOMPARE(pane.selLength(), 5);
        QCOMPARE(clipboardText(), u"stale"_s);
        QVERIFY(changes.isEmpty());
    }

    // Moving to a category with the keys shows no node click; the mouse release over the
    // tree then empties the labels. Over a selected leaf it leaves them.
    void releaseOverTree()
    {
        QWidget *viewport = window->TreeView1->viewport();
        const QPoint blank(viewport->width() / 2, viewport->height() - 2);

        clickNode(*window, u"C1102"_s);
        QCOMPARE(window->lblQTagsO->text(), u"<ACRONYM>"_s);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, blank);
        QCOMPARE(window->lblQTagsO->text(), u"<ACRONYM>"_s);

        QTest::keyClick(window->TreeView1, Qt::Key_Up);
        QTest::keyClick(window->TreeView1, Qt::Key_Up);
        QCOMPARE(TagTree::keyOf(window->TreeView1->selectedItems().value(0)), u"C1100"_s);
        QCOMPARE(window->lblQTagsC->text(), u"</ACRONYM>"_s);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, blank);
        QCOMPARE(window->lblQTagsO->text(), QString());
        QCOMPARE(window->lblQTagsC->text(), QString());
    }

    // The labels show tag texts as they are, not as markup.
    void captionsArePlainText()
    {
        clickNode(*window, u"C604"_s);
        for (QLabel *label : {window->lblQTagsO, window->lblQTagsC})
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(window->lblQTagsC->text(), u"</B>"_s);
    }

    // Any button on a label with a caption starts its drag; an empty label does not.
    void pressStartsDrag()
    {
        QSignalSpy started(window->tags, &TagInsertion::quickTagDragStarted);
        QTest::mousePress(window->lblQTagsO, Qt::LeftButton);
        QVERIFY(started.isEmpty());

        clickNode(*window, u"C813"_s);
        QTest::mousePress(window->lblQTagsO, Qt::LeftButton);
        QTest::mouseRelease(window->lblQTagsO, Qt::LeftButton);
        QTest::mousePress(window->lblQTagsC, Qt::RightButton);
        QTest::mouseRelease(window->lblQTagsC, Qt::RightButton);
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(0).at(0).toString(), u"<SELECT"_s);
        QCOMPARE(started.at(1).at(0).toString(), u"</SELECT>"_s);

        clickNode(*window, u"C808"_s);
        QCOMPARE(window->lblQTagsC->text(), QString());
        QTest::mousePress(window->lblQTagsC, Qt::MiddleButton);
        QCOMPARE(started.size(), 2);
    }

    // A dropped label replaces the selection as it was; the drop point is not used.
    void dropLabel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("Head closing at the caret")
                << u"C5"_s << true << 3 << 0 << u"012</HEAD>3456789\r\nline two"_s << 10;
        QTest::newRow("Bold opening over a selection")
                << u"C604"_s << false << 2 << 3 << u"01<B>56789\r\nline two"_s << 5;
        QTest::newRow("after the line break")
                << u"C9"_s << false << 12 << 4 << u"0123456789\r\n<META two"_s << 17;
        QTest::newRow("comment closing")
                << u"C1105"_s << true << 0 << 0 << u"-->0123456789\r\nline two"_s << 3;
    }

    void dropLabel()
    {
        QFETCH(QString, key);
        QFETCH(bool, closing);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        DocumentPane pane = window->pane();
        pane.setText(u"0123456789\r\nline two"_s);
        pane.select(selStart, selLength);

        clickNode(*window, key);
        QLabel *label = closing ? window->lblQTagsC : window->lblQTagsO;
        QSignalSpy changes(window->MapsText1, &QPlainTextEdit::textChanged);
        std::unique_ptr<QMimeData> data(TagInsertion::quickTagMimeData(label->text()));
        const QPoint farAway(window->MapsText1->viewport()->width() - 5,
                             window->MapsText1->viewport()->height() - 5);
        QVERIFY(dragOverPane(*window, data.get(), farAway));
        QCOMPARE(pane.text(), expected);
        QCOMPARE(pane.selStart(), caret);
        QCOMPARE(pane.selLength(), 0);
        QVERIFY(!changes.isEmpty());
    }

    // Text, files and addresses from other programs are not taken by the pane.
    void foreignDrop_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << u"text/plain"_s << QByteArray("dropped text");
        QTest::newRow("files") << u"text/uri-list"_s << QByteArray("file:///etc/passwd\r\n");
        QTest::newRow("html") << u"text/html"_s << QByteArray("<b>bold</b>");
        QTest::newRow("quick tag look-alike")
                << u"application/x-kelvra-quicktags"_s << QByteArray("<B>");
    }

    void foreignDrop()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        DocumentPane pane = window->pane();
        pane.setText(u"0123456789"_s);
        pane.select(2, 3);

        QSignalSpy changes(window->MapsText1, &QPlainTextEdit::textChanged);
        QMimeData data;
        data.setData(format, bytes);
        QVERIFY(!dragOverPane(*window, &data, QPoint(5, 5)));
        QCOMPARE(pane.text(), u"0123456789"_s);
        QCOMPARE(pane.selStart(), 2);
        QCOMPARE(pane.selLength(), 3);
        QVERIFY(changes.isEmpty());
    }

    void dragImages()
    {
        const QImage outside = TagInsertion::outsideImage().toImage();
        const QImage over = TagInsertion::overDocumentImage().toImage();
        QVERIFY(!outside.isNull());
        QVERIFY(!over.isNull());
        QVERIFY(outside.hasAlphaChannel());
        QVERIFY(outside != over);
    }

    // Closing the window deletes the tree, the labels and the pane while the filter still
    // watches them, so it sees their last events from inside their destructors: it must
    // not call into them then (the sanitizer build fails on such a call). The window is
    // used first in each way the filter serves.
    void windowCloses_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("untouched") << u"none"_s;
        QTest::newRow("after a node click") << u"click"_s;
        QTest::newRow("after a drag over the pane") << u"drag"_s;
        QTest::newRow("after a drop on the pane") << u"drop"_s;
        QTest::newRow("hidden before") << u"hide"_s;
    }

    void windowCloses()
    {
        QFETCH(QString, use);
        if (use == u"click") {
            clickNode(*window, u"C604"_s);
            QCOMPARE(window->lblQTagsO->text(), u"<B>"_s);
        } else if (use == u"drag" || use == u"drop") {
            clickNode(*window, u"C5"_s);
            std::unique_ptr<QMimeData> data(TagInsertion::quickTagMimeData(u"<HEAD>"_s));
            QWidget *viewport = window->MapsText1->viewport();
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QVERIFY(enter.isAccepted());
            if (use == u"drop")
                QVERIFY(dragOverPane(*window, data.get(), QPoint(5, 5)));
        } else if (use == u"hide") {
            window->hide();
        }

        const QPointer<TagInsertion> tags = window->tags;
        QVERIFY(window->close());
        window.reset();
        QVERIFY(tags.isNull());
    }

    // The tree's events are the tree's alone: with the document pane gone first, a
    // release over the tree still empties the labels on a category.
    void paneGoneFirst()
    {
        clickNode(*window, u"C1102"_s);
        QCOMPARE(window->lblQTagsO->text(), u"<ACRONYM>"_s);
        delete window->MapsText1;
        window->MapsText1 = nullptr;

        QWidget *viewport = window->TreeView1->viewport();
        QTest::keyClick(window->TreeView1, Qt::Key_Up);
        QTest::keyClick(window->TreeView1, Qt::Key_Up);
        QTest::mouseRelease(viewport, Qt::LeftButton, {},
                            QPoint(viewport->width() / 2, viewport->height() - 2));
        QCOMPARE(window->lblQTagsO->text(), QString());
        QCOMPARE(window->lblQTagsC->text(), QString());
    }
};

QTEST_MAIN(tst_TagInsertion)
#include "tst_taginsertion.moc"
