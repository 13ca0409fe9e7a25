#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

// The fixed tree of HTML tags in the " Tags " tab: the root "HTML Tags", twelve
// categories and 156 leaves. Every node carries a unique key; the 1-based index of a
// node is its place in the build order (root 1, first category 2, its first leaf 3 ...).
namespace TagTree {

// The item data role (column 0) that holds a node's key.
inline constexpr int KeyRole = Qt::UserRole;

inline constexpr int NodeCount = 169;
inline constexpr int CategoryCount = 12;
inline constexpr int LeafCount = 156;

// One node of the build order: depth 0 is the root, 1 a category, 2 a leaf.
struct Node
{
    QString key;
    QString caption;
    int depth = 0;
};

// All 169 nodes in build order.
const QList<Node> &nodes();

// The node with the key, or nullptr.
QTreeWidgetItem *nodeByKey(const QTreeWidget *tree, const QString &key);
// The node at the 1-based index in build order, or nullptr.
QTreeWidgetItem *nodeByIndex(const QTreeWidget *tree, int index);
// The key of a node ("" for nullptr).
QString keyOf(const QTreeWidgetItem *node);
// True for the 156 leaves; false for the root, a category and nullptr.
bool isLeaf(const QTreeWidgetItem *node);

} // namespace TagTree

// Adds all nodes to the empty tree in build order, without images and without sorting;
// afterwards the root is expanded and every category collapsed.
void BuildTagTree(QTreeWidget *tree);
