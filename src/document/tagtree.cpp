/*
 * Defines the nodes of the HTML tag tree as one fixed list and fills a QTreeWidget from it.
 * nodes() flattens the category table with the root first and each category directly before its
 * leaves, and BuildTagTree makes the items in that order, storing each key in the item's data. The
 * lookups walk the widget's items, not the list, so an index agrees with nodes() only while the
 * items keep the order in which they were added.
 */
#include "document/tagtree.h"

#include <QTreeWidget>

#include <functional>

namespace {

// Leaves have captions only; their keys come from their place. Document has number 2 and 14
// leaves, so these run from C3 to C16, well short of Body at C100. A category's leaves must end
// before the next category's number, or two nodes would share a key. Moving or inserting a leaf
// changes the keys that tagtable.cpp refers to.
struct Category
{
    int number; // the key's number; the leaves take the numbers after it
    const char *caption;
    QList<const char *> leaves;
};

// The categories in order with their leaves in order (not alphabetical).
const QList<Category> &categories()
{
    static const QList<Category> list = {
            {2,
             "Document",
             {"Base", "Doc Type", "Head", "HTML", "Is Index", "Link", "Meta", "NextID", "Prompt",
              "Range", "Role", "Style", "Title", "URN"}},
            {100,
             "Body",
             {"Active Link Color", "Background Color", "Background Image", "Background Sound",
              "Banner", "Body", "Link Color", "Text Color", "Visited Link Color", "Watermark"}},
            {200,
             "Content",
             {"Address", "Anchor", "Block quote", "Break", "Credit", "Defining Instance",
              "Division", "Example", "Footnote", "Markup Block", "No Break", "Note", "Paragraph",
              "Preformated Text"}},
            {300,
             "Headings",
             {"Heading1", "Heading2", "Heading3", "Heading4", "Heading5", "Heading6"}},
            {400,
             "Attributes",
             {"Align",
              "Centered",
              "Class",
              "Clear",
              "Decimal Placeholder",
              "Dingbat",
              "DYNSRC",
              "Href",
              "ID",
              "Image Source",
              "Indent",
              "Message Digest",
              "Name",
              "No Flow",
              "No Shade",
              "No Wrap",
              "Relationship",
              "Reverse Relationship",
              "Sequence Number",
              "Skip"}},
            {500,
             "Graphics",
             {"Anchor Name", "Alternate Text", "Border", "Figure", "Height", "Image", "Image Map",
              "Is Map", "Low Res", "Shape", "Source", "Units", "Width"}},
            {600,
             "Fonts",
             {"Base Size", "Big", "Blink", "Bold", "Color", "Deleted", "Emphasis", "Face",
              "Fixed-Width", "Font", "Italic", "Keyboard", "Size", "Small", "Strikethrough",
              "Strong Emphasis", "Subscript", "Superscript", "Underline"}},
            {700,
             "Lists",
             {"Bulleted List", "Compact", "Continue", "Definition Item", "Definition List",
              "Directory", "List Heading", "List Item", "Menu", "Numbered List", "Plain",
              "Start Number", "Type"}},
            {800,
             "Forms",
             {"Action", "Check Box", "Form", "Input", "Method", "MIME Encoding Type", "Multiple",
              "Form Name", "Form Size", "Radio Button", "Reset Button", "Script", "Select List",
              "Select List Item", "Selected", "Submit Button", "Text Area", "Value"}},
            {900,
             "Tables",
             {"Border", "Caption", "Cellpadding", "Cellspacing", "Data", "Column Span",
              "Table Header", "Row", "Row Span", "Table"}},
            {1000,
             "Frames",
             {"IFrame", "Frame Source", "Frameset Columns", "Frameset Rows", "Frameborder",
              "Margin Width", "Margin Height", "No Frames", "No Resize", "Scrolling"}},
            {1100,
             "Miscellaneous",
             {"Abbreviation", "Acronym", "Applet", "Citation", "Comment", "Marquee", "MultiCol",
              "No Embed", "WBR"}},
    };
    return list;
}

QString numberedKey(int number)
{
    return QLatin1Char('C') + QString::number(number);
}

// The key is kept in the item because captions are not unique: "Border" stands under both Graphics
// and Tables. The item has no owner until the caller adds it to the tree or to a parent.
QTreeWidgetItem *makeItem(const TagTree::Node &node)
{
    auto *item = new QTreeWidgetItem(QStringList {node.caption});
    item->setData(0, TagTree::KeyRole, node.key);
    return item;
}

// Walks the tree in pre-order, which is the build order, and returns the first node
// (with its 1-based index) the test accepts.
QTreeWidgetItem *findInBuildOrder(const QTreeWidget *tree,
                                  const std::function<bool(const QTreeWidgetItem *, int)> &test)
{
    int position = 0;
    QList<QTreeWidgetItem *> pending {tree->invisibleRootItem()};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *item = pending.takeLast();
        // The invisible root only starts the walk. For it the && skips both the test and the
        // count, so "HTML Tags" gets position 1, Document 2 and Base 3.
        if (item != tree->invisibleRootItem() && test(item, ++position))
            return item;
        // The list works as a stack, so the children go on in reverse: the first child is taken
        // next, and its whole subtree comes before its siblings.
        for (int child = item->childCount() - 1; child >= 0; --child)
            pending.append(item->child(child));
    }
    return nullptr;
}

} // namespace

namespace TagTree {

const QList<Node> &nodes()
{
    static const QList<Node> list = [] {
        QList<Node> built;
        built.append({QStringLiteral("HTML"), QStringLiteral("HTML Tags"), 0});
        for (const Category &category : categories()) {
            built.append({numberedKey(category.number), QLatin1String(category.caption), 1});
            // Counting starts at the category's own number and is raised before each use, so the
            // first leaf gets the number after it.
            int number = category.number;
            for (const char *leaf : category.leaves)
                built.append({numberedKey(++number), QLatin1String(leaf), 2});
        }
        return built;
    }();
    return list;
}

QTreeWidgetItem *nodeByKey(const QTreeWidget *tree, const QString &key)
{
    return findInBuildOrder(
            tree, [&key](const QTreeWidgetItem *item, int) { return keyOf(item) == key; });
}

QTreeWidgetItem *nodeByIndex(const QTreeWidget *tree, int index)
{
    // Positions start at 1, so a smaller index can't match and the walk is spared. An index beyond
    // the last node walks the whole tree and ends with nullptr.
    if (index < 1)
        return nullptr;
    return findInBuildOrder(
            tree, [index](const QTreeWidgetItem *, int position) { return position == index; });
}

QString keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

// Goes by depth alone: a leaf has a parent and a grandparent, a category only the root above it,
// and the root no parent item.
bool isLeaf(const QTreeWidgetItem *node)
{
    return node && node->parent() && node->parent()->parent();
}

} // namespace TagTree

void BuildTagTree(QTreeWidget *tree)
{
    // Sorting would reorder the items and break the lookup by index, which counts them in build
    // order.
    tree->setSortingEnabled(false);
    QTreeWidgetItem *root = nullptr;
    QTreeWidgetItem *category = nullptr;
    QList<QTreeWidgetItem *> categoryItems;
    for (const TagTree::Node &node : TagTree::nodes()) {
        QTreeWidgetItem *item = makeItem(node);
        if (node.depth == 0) {
            root = item;
            tree->addTopLevelItem(root);
        } else if (node.depth == 1) {
            category = item;
            root->addChild(category);
            categoryItems.append(category);
        } else {
            // Relies on the list naming a category before its leaves; otherwise category would
            // still be null or the previous one.
            category->addChild(item);
        }
    }
    // Expansion is set only now because it belongs to the view and needs items that are already in
    // the tree.
    for (QTreeWidgetItem *item : categoryItems)
        item->setExpanded(false);
    root->setExpanded(true);
}
