#include "document/tagtable.h"
#include "document/tagtree.h"
#include "tagtable_support.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::Literals::StringLiterals;

class tst_TagTree : public QObject
{
    Q_OBJECT

    QTreeWidget tree;

private slots:
    void initTestCase() { BuildTagTree(&tree); }

    // Every node in build order, as data/tagtable.tsv lists it: its index, key, caption
    // and the key of its parent, and for a leaf its row of tag texts (drag opening and
    // closing, double-click before and after, caret offset or "-" for a single text).
    void nodes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("parentKey");
        QTest::addColumn<QStringList>("texts"); // none for the root and the categories

        const std::optional<QList<TagTableLine>> lines = readTagTable();
        QVERIFY2(lines, qPrintable(TestData::path(u"tagtable.tsv"_s)));
        int count = 0;
        for (const TagTableLine &line : *lines) {
            QVERIFY2(line.texts.isEmpty() || line.texts.size() == 5, qPrintable(line.key));
            // The file lists every node once, in build order.
            QCOMPARE(line.index, ++count);
            QTest::addRow("%d %s", count, qPrintable(line.key))
                    << count << line.key << line.caption << line.parentKey << line.texts;
        }
        QCOMPARE(count, TagTree::NodeCount);
    }

    void nodes()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, parentKey);
        QFETCH(QStringList, texts);

        QTreeWidgetItem *node = TagTree::nodeByIndex(&tree, index);
        QVERIFY(node);
        QCOMPARE(TagTree::keyOf(node), key);
        QCOMPARE(node->text(0), caption);
        QCOMPARE(node->data(0, TagTree::KeyRole).toString(), key);
        QCOMPARE(TagTree::keyOf(node->parent()), parentKey);
        QCOMPARE(TagTree::nodeByKey(&tree, key), node);
        QVERIFY(node->icon(0).isNull());

        // The root shows its categories, which keep their leaves folded away.
        const bool leaf = parentKey != u"HTML"_s && !parentKey.isEmpty();
        QCOMPARE(TagTree::isLeaf(node), leaf);
        QCOMPARE(node->isExpanded(), key == u"HTML"_s);
        QCOMPARE(node->childCount() == 0, leaf);

        // Only the leaves have tag texts, and they are the listed ones.
        const TagRow *row = TagTable::find(key);
        QCOMPARE(row != nullptr, leaf);
        QCOMPARE(!texts.isEmpty(), leaf);
        if (!row)
            return;
        QCOMPARE(row->key, key);
        QCOMPARE(row->dragOpening, texts.at(0));
        QCOMPARE(row->dragClosing, texts.at(1));
        QCOMPARE(row->before, texts.at(2));
        const bool single = texts.at(4) == u"-"_s;
        QCOMPARE(row->after.has_value(), !single);
        QCOMPARE(row->after.value_or(QString()), texts.at(3));
        QCOMPARE(row->caretOffset.has_value(), !single);
        if (!single) {
            bool number = false;
            const int caretOffset = texts.at(4).toInt(&number);
            QVERIFY2(number, qPrintable(texts.at(4)));
            QCOMPARE(int(*row->caretOffset), caretOffset);
        }
    }

    void shape()
    {
        int count = 0;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            ++count;
        QCOMPARE(count, TagTree::NodeCount);
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->childCount(), TagTree::CategoryCount);
        QVERIFY(!tree.isSortingEnabled());

        QTreeWidgetItem *last = TagTree::nodeByIndex(&tree, 169);
        QVERIFY(last);
        QCOMPARE(last->text(0), u"WBR"_s);
        QCOMPARE(TagTree::keyOf(last), u"C1109"_s);
        QVERIFY(!TagTree::nodeByIndex(&tree, 170));
        QVERIFY(!TagTree::nodeByIndex(&tree, 0));

        QTreeWidgetItem *body = TagTree::nodeByKey(&tree, u"C106"_s);
        QVERIFY(body);
        QCOMPARE(body->text(0), u"Body"_s);
        QCOMPARE(TagTree::keyOf(body->parent()), u"C100"_s);
        QCOMPARE(body->parent()->text(0), u"Body"_s);

        for (const QString &missing : {u"C1"_s, u"C0"_s, u"C17"_s, u"C111"_s, u""_s})
            QVERIFY2(!TagTree::nodeByKey(&tree, missing), qPrintable(missing));
        QVERIFY(!TagTree::isLeaf(nullptr));
        QCOMPARE(TagTree::keyOf(nullptr), QString());
    }

    // One row of tag texts for each leaf, and none for anything else.
    void tableCoversTheLeaves()
    {
        QCOMPARE(TagTable::rows().size(), TagTree::LeafCount);
        QSet<QString> keys;
        for (const TagRow &row : TagTable::rows()) {
            keys.insert(row.key);
            QVERIFY2(TagTree::isLeaf(TagTree::nodeByKey(&tree, row.key)), qPrintable(row.key));
            QCOMPARE(row.after.has_value(), row.caretOffset.has_value());
        }
        QCOMPARE(keys.size(), TagTree::LeafCount);
        QVERIFY(!TagTable::find(u"HTML"_s));
        QVERIFY(!TagTable::find(u"C1100"_s));
    }
};

QTEST_MAIN(tst_TagTree)
#include "tst_tagtree.moc"
