#include "document/tagtable.h"
#include "document/tagtree.h"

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

    // Every node in build order: its index, key, caption and the key of its parent.
    void nodes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("parentKey");
        QTest::newRow("1 HTML") << 1 << u"HTML"_s << u"HTML Tags"_s << u""_s;
        QTest::newRow("2 C2") << 2 << u"C2"_s << u"Document"_s << u"HTML"_s;
        QTest::newRow("3 C3") << 3 << u"C3"_s << u"Base"_s << u"C2"_s;
        QTest::newRow("4 C4") << 4 << u"C4"_s << u"Doc Type"_s << u"C2"_s;
        QTest::newRow("5 C5") << 5 << u"C5"_s << u"Head"_s << u"C2"_s;
        QTest::newRow("6 C6") << 6 << u"C6"_s << u"HTML"_s << u"C2"_s;
        QTest::newRow("7 C7") << 7 << u"C7"_s << u"Is Index"_s << u"C2"_s;
        QTest::newRow("8 C8") << 8 << u"C8"_s << u"Link"_s << u"C2"_s;
        QTest::newRow("9 C9") << 9 << u"C9"_s << u"Meta"_s << u"C2"_s;
        QTest::newRow("10 C10") << 10 << u"C10"_s << u"NextID"_s << u"C2"_s;
        QTest::newRow("11 C11") << 11 << u"C11"_s << u"Prompt"_s << u"C2"_s;
        QTest::newRow("12 C12") << 12 << u"C12"_s << u"Range"_s << u"C2"_s;
        QTest::newRow("13 C13") << 13 << u"C13"_s << u"Role"_s << u"C2"_s;
        QTest::newRow("14 C14") << 14 << u"C14"_s << u"Style"_s << u"C2"_s;
        QTest::newRow("15 C15") << 15 << u"C15"_s << u"Title"_s << u"C2"_s;
        QTest::newRow("16 C16") << 16 << u"C16"_s << u"URN"_s << u"C2"_s;
        QTest::newRow("17 C100") << 17 << u"C100"_s << u"Body"_s << u"HTML"_s;
        QTest::newRow("18 C101") << 18 << u"C101"_s << u"Active Link Color"_s << u"C100"_s;
        QTest::newRow("19 C102") << 19 << u"C102"_s << u"Background Color"_s << u"C100"_s;
        QTest::newRow("20 C103") << 20 << u"C103"_s << u"Background Image"_s << u"C100"_s;
        QTest::newRow("21 C104") << 21 << u"C104"_s << u"Background Sound"_s << u"C100"_s;
        QTest::newRow("22 C105") << 22 << u"C105"_s << u"Banner"_s << u"C100"_s;
        QTest::newRow("23 C106") << 23 << u"C106"_s << u"Body"_s << u"C100"_s;
        QTest::newRow("24 C107") << 24 << u"C107"_s << u"Link Color"_s << u"C100"_s;
        QTest::newRow("25 C108") << 25 << u"C108"_s << u"Text Color"_s << u"C100"_s;
        QTest::newRow("26 C109") << 26 << u"C109"_s << u"Visited Link Color"_s << u"C100"_s;
        QTest::newRow("27 C110") << 27 << u"C110"_s << u"Watermark"_s << u"C100"_s;
        QTest::newRow("28 C200") << 28 << u"C200"_s << u"Content"_s << u"HTML"_s;
        QTest::newRow("29 C201") << 29 << u"C201"_s << u"Address"_s << u"C200"_s;
        QTest::newRow("30 C202") << 30 << u"C202"_s << u"Anchor"_s << u"C200"_s;
        QTest::newRow("31 C203") << 31 << u"C203"_s << u"Block quote"_s << u"C200"_s;
        QTest::newRow("32 C204") << 32 << u"C204"_s << u"Break"_s << u"C200"_s;
        QTest::newRow("33 C205") << 33 << u"C205"_s << u"Credit"_s << u"C200"_s;
        QTest::newRow("34 C206") << 34 << u"C206"_s << u"Defining Instance"_s << u"C200"_s;
        QTest::newRow("35 C207") << 35 << u"C207"_s << u"Division"_s << u"C200"_s;
        QTest::newRow("36 C208") << 36 << u"C208"_s << u"Example"_s << u"C200"_s;
        QTest::newRow("37 C209") << 37 << u"C209"_s << u"Footnote"_s << u"C200"_s;
        QTest::newRow("38 C210") << 38 << u"C210"_s << u"Markup Block"_s << u"C200"_s;
        QTest::newRow("39 C211") << 39 << u"C211"_s << u"No Break"_s << u"C200"_s;
        QTest::newRow("40 C212") << 40 << u"C212"_s << u"Note"_s << u"C200"_s;
        QTest::newRow("41 C213") << 41 << u"C213"_s << u"Paragraph"_s << u"C200"_s;
        QTest::newRow("42 C214") << 42 << u"C214"_s << u"Preformated Text"_s << u"C200"_s;
        QTest::newRow("43 C300") << 43 << u"C300"_s << u"Headings"_s << u"HTML"_s;
        QTest::newRow("44 C301") << 44 << u"C301"_s << u"Heading1"_s << u"C300"_s;
        QTest::newRow("45 C302") << 45 << u"C302"_s << u"Heading2"_s << u"C300"_s;
        QTest::newRow("46 C303") << 46 << u"C303"_s << u"Heading3"_s << u"C300"_s;
        QTest::newRow("47 C304") << 47 << u"C304"_s << u"Heading4"_s << u"C300"_s;
        QTest::newRow("48 C305") << 48 << u"C305"_s << u"Heading5"_s << u"C300"_s;
        QTest::newRow("49 C306") << 49 << u"C306"_s << u"Heading6"_s << u"C300"_s;
        QTest::newRow("50 C400") << 50 << u"C400"_s << u"Attributes"_s << u"HTML"_s;
        QTest::newRow("51 C401") << 51 << u"C401"_s << u"Align"_s << u"C400"_s;
        QTest::newRow("52 C402") << 52 << u"C402"_s << u"Centered"_s << u"C400"_s;
        QTest::newRow("53 C403") << 53 << u"C403"_s << u"Class"_s << u"C400"_s;
        QTest::newRow("54 C404") << 54 << u"C404"_s << u"Clear"_s << u"C400"_s;
        QTest::newRow("55 C405") << 55 << u"C405"_s << u"Decimal Placeholder"_s << u"C400"_s;
        QTest::newRow("56 C406") << 56 << u"C406"_s << u"Dingbat"_s << u"C400"_s;
        QTest::newRow("57 C407") << 57 << u"C407"_s << u"DYNSRC"_s << u"C400"_s;
        QTest::newRow("58 C408") << 58 << u"C408"_s << u"Href"_s << u"C400"_s;
        QTest::newRow("59 C409") << 59 << u"C409"_s << u"ID"_s << u"C400"_s;
        QTest::newRow("60 C410") << 60 << u"C410"_s << u"Image Source"_s << u"C400"_s;
        QTest::newRow("61 C411") << 61 << u"C411"_s << u"Indent"_s << u"C400"_s;
        QTest::newRow("62 C412") << 62 << u"C412"_s << u"Message Digest"_s << u"C400"_s;
        QTest::newRow("63 C413") << 63 << u"C413"_s << u"Name"_s << u"C400"_s;
        QTest::newRow("64 C414") << 64 << u"C414"_s << u"No Flow"_s << u"C400"_s;
        QTest::newRow("65 C415") << 65 << u"C415"_s << u"No Shade"_s << u"C400"_s;
        QTest::newRow("66 C416") << 66 << u"C416"_s << u"No Wrap"_s << u"C400"_s;
        QTest::newRow("67 C417") << 67 << u"C417"_s << u"Relationship"_s << u"C400"_s;
        QTest::newRow("68 C418") << 68 << u"C418"_s << u"Reverse Relationship"_s << u"C400"_s;
        QTest::newRow("69 C419") << 69 << u"C419"_s << u"Sequence Number"_s << u"C400"_s;
        QTest::newRow("70 C420") << 70 << u"C420"_s << u"Skip"_s << u"C400"_s;
        QTest::newRow("71 C500") << 71 << u"C500"_s << u"Graphics"_s << u"HTML"_s;
        QTest::newRow("72 C501") << 72 << u"C501"_s << u"Anchor Name"_s << u"C500"_s;
        QTest::newRow("73 C502") << 73 << u"C502"_s << u"Alternate Text"_s << u"C500"_s;
        QTest::newRow("74 C503") << 74 << u"C503"_s << u"Border"_s << u"C500"_s;
        QTest::newRow("75 C504") << 75 << u"C504"_s << u"Figure"_s << u"C500"_s;
        QTest::newRow("76 C505") << 76 << u"C505"_s << u"Height"_s << u"C500"_s;
        QTest::newRow("77 C506") << 77 << u"C506"_s << u"Image"_s << u"C500"_s;
        QTest::newRow("78 C507") << 78 << u"C507"_s << u"Image Map"_s << u"C500"_s;
        QTest::newRow("79 C508") << 79 << u"C508"_s << u"Is Map"_s << u"C500"_s;
        QTest::newRow("80 C509") << 80 << u"C509"_s << u"Low Res"_s << u"C500"_s;
        QTest::newRow("81 C510") << 81 << u"C510"_s << u"Shape"_s << u"C500"_s;
        QTest::newRow("82 C511") << 82 << u"C511"_s << u"Source"_s << u"C500"_s;
        QTest::newRow("83 C512") << 83 << u"C512"_s << u"Units"_s << u"C500"_s;
        QTest::newRow("84 C513") << 84 << u"C513"_s << u"Width"_s << u"C500"_s;
        QTest::newRow("85 C600") << 85 << u"C600"_s << u"Fonts"_s << u"HTML"_s;
        QTest::newRow("86 C601") << 86 << u"C601"_s << u"Base Size"_s << u"C600"_s;
        QTest::newRow("87 C602") << 87 << u"C602"_s << u"Big"_s << u"C600"_s;
        QTest::newRow("88 C603") << 88 << u"C603"_s << u"Blink"_s << u"C600"_s;
        QTest::newRow("89 C604") << 89 << u"C604"_s << u"Bold"_s << u"C600"_s;
        QTest::newRow("90 C605") << 90 << u"C605"_s << u"Color"_s << u"C600"_s;
        QTest::newRow("91 C606") << 91 << u"C606"_s << u"Deleted"_s << u"C600"_s;
        QTest::newRow("92 C607") << 92 << u"C607"_s << u"Emphasis"_s << u"C600"_s;
        QTest::newRow("93 C608") << 93 << u"C608"_s << u"Face"_s << u"C600"_s;
        QTest::newRow("94 C609") << 94 << u"C609"_s << u"Fixed-Width"_s << u"C600"_s;
        QTest::newRow("95 C610") << 95 << u"C610"_s << u"Font"_s << u"C600"_s;
        QTest::newRow("96 C611") << 96 << u"C611"_s << u"Italic"_s << u"C600"_s;
        QTest::newRow("97 C612") << 97 << u"C612"_s << u"Keyboard"_s << u"C600"_s;
        QTest::newRow("98 C613") << 98 << u"C613"_s << u"Size"_s << u"C600"_s;
        QTest::newRow("99 C614") << 99 << u"C614"_s << u"Small"_s << u"C600"_s;
        QTest::newRow("100 C615") << 100 << u"C615"_s << u"Strikethrough"_s << u"C600"_s;
        QTest::newRow("101 C616") << 101 << u"C616"_s << u"Strong Emphasis"_s << u"C600"_s;
        QTest::newRow("102 C617") << 102 << u"C617"_s << u"Subscript"_s << u"C600"_s;
        QTest::newRow("103 C618") << 103 << u"C618"_s << u"Superscript"_s << u"C600"_s;
        QTest::newRow("104 C619") << 104 << u"C619"_s << u"Underline"_s << u"C600"_s;
        QTest::newRow("105 C700") << 105 << u"C700"_s << u"Lists"_s << u"HTML"_s;
        QTest::newRow("106 C701") << 106 << u"C701"_s << u"Bulleted List"_s << u"C700"_s;
        QTest::newRow("107 C702") << 107 << u"C702"_s << u"Compact"_s << u"C700"_s;
        QTest::newRow("108 C703") << 108 << u"C703"_s << u"Continue"_s << u"C700"_s;
        QTest::newRow("109 C704") << 109 << u"C704"_s << u"Definition Item"_s << u"C700"_s;
        QTest::newRow("110 C705") << 110 << u"C705"_s << u"Definition List"_s << u"C700"_s;
        QTest::newRow("111 C706") << 111 << u"C706"_s << u"Directory"_s << u"C700"_s;
        QTest::newRow("112 C707") << 112 << u"C707"_s << u"List Heading"_s << u"C700"_s;
        QTest::newRow("113 C708") << 113 << u"C708"_s << u"List Item"_s << u"C700"_s;
        QTest::newRow("114 C709") << 114 << u"C709"_s << u"Menu"_s << u"C700"_s;
        QTest::newRow("115 C710") << 115 << u"C710"_s << u"Numbered List"_s << u"C700"_s;
        QTest::newRow("116 C711") << 116 << u"C711"_s << u"Plain"_s << u"C700"_s;
        QTest::newRow("117 C712") << 117 << u"C712"_s << u"Start Number"_s << u"C700"_s;
        QTest::newRow("118 C713") << 118 << u"C713"_s << u"Type"_s << u"C700"_s;
        QTest::newRow("119 C800") << 119 << u"C800"_s << u"Forms"_s << u"HTML"_s;
        QTest::newRow("120 C801") << 120 << u"C801"_s << u"Action"_s << u"C800"_s;
        QTest::newRow("121 C802") << 121 << u"C802"_s << u"Check Box"_s << u"C800"_s;
        QTest::newRow("122 C803") << 122 << u"C803"_s << u"Form"_s << u"C800"_s;
        QTest::newRow("123 C804") << 123 << u"C804"_s << u"Input"_s << u"C800"_s;
        QTest::newRow("124 C805") << 124 << u"C805"_s << u"Method"_s << u"C800"_s;
        QTest::newRow("125 C806") << 125 << u"C806"_s << u"MIME Encoding Type"_s << u"C800"_s;
        QTest::newRow("126 C807") << 126 << u"C807"_s << u"Multiple"_s << u"C800"_s;
        QTest::newRow("127 C808") << 127 << u"C808"_s << u"Form Name"_s << u"C800"_s;
        QTest::newRow("128 C809") << 128 << u"C809"_s << u"Form Size"_s << u"C800"_s;
        QTest::newRow("129 C810") << 129 << u"C810"_s << u"Radio Button"_s << u"C800"_s;
        QTest::newRow("130 C811") << 130 << u"C811"_s << u"Reset Button"_s << u"C800"_s;
        QTest::newRow("131 C812") << 131 << u"C812"_s << u"Script"_s << u"C800"_s;
        QTest::newRow("132 C813") << 132 << u"C813"_s << u"Select List"_s << u"C800"_s;
        QTest::newRow("133 C814") << 133 << u"C814"_s << u"Select List Item"_s << u"C800"_s;
        QTest::newRow("134 C815") << 134 << u"C815"_s << u"Selected"_s << u"C800"_s;
        QTest::newRow("135 C816") << 135 << u"C816"_s << u"Submit Button"_s << u"C800"_s;
        QTest::newRow("136 C817") << 136 << u"C817"_s << u"Text Area"_s << u"C800"_s;
        QTest::newRow("137 C818") << 137 << u"C818"_s << u"Value"_s << u"C800"_s;
        QTest::newRow("138 C900") << 138 << u"C900"_s << u"Tables"_s << u"HTML"_s;
        QTest::newRow("139 C901") << 139 << u"C901"_s << u"Border"_s << u"C900"_s;
        QTest::newRow("140 C902") << 140 << u"C902"_s << u"Caption"_s << u"C900"_s;
        QTest::newRow("141 C903") << 141 << u"C903"_s << u"Cellpadding"_s << u"C900"_s;
        QTest::newRow("142 C904") << 142 << u"C904"_s << u"Cellspacing"_s << u"C900"_s;
        QTest::newRow("143 C905") << 143 << u"C905"_s << u"Data"_s << u"C900"_s;
        QTest::newRow("144 C906") << 144 << u"C906"_s << u"Column Span"_s << u"C900"_s;
        QTest::newRow("145 C907") << 145 << u"C907"_s << u"Table Header"_s << u"C900"_s;
        QTest::newRow("146 C908") << 146 << u"C908"_s << u"Row"_s << u"C900"_s;
        QTest::newRow("147 C909") << 147 << u"C909"_s << u"Row Span"_s << u"C900"_s;
        QTest::newRow("148 C910") << 148 << u"C910"_s << u"Table"_s << u"C900"_s;
        QTest::newRow("149 C1000") << 149 << u"C1000"_s << u"Frames"_s << u"HTML"_s;
        QTest::newRow("150 C1001") << 150 << u"C1001"_s << u"IFrame"_s << u"C1000"_s;
        QTest::newRow("151 C1002") << 151 << u"C1002"_s << u"Frame Source"_s << u"C1000"_s;
        QTest::newRow("152 C1003") << 152 << u"C1003"_s << u"Frameset Columns"_s << u"C1000"_s;
        QTest::newRow("153 C1004") << 153 << u"C1004"_s << u"Frameset Rows"_s << u"C1000"_s;
        QTest::newRow("154 C1005") << 154 << u"C1005"_s << u"Frameborder"_s << u"C1000"_s;
        QTest::newRow("155 C1006") << 155 << u"C1006"_s << u"Margin Width"_s << u"C1000"_s;
        QTest::newRow("156 C1007") << 156 << u"C1007"_s << u"Margin Height"_s << u"C1000"_s;
        QTest::newRow("157 C1008") << 157 << u"C1008"_s << u"No Frames"_s << u"C1000"_s;
        QTest::newRow("158 C1009") << 158 << u"C1009"_s << u"No Resize"_s << u"C1000"_s;
        QTest::newRow("159 C1010") << 159 << u"C1010"_s << u"Scrolling"_s << u"C1000"_s;
        QTest::newRow("160 C1100") << 160 << u"C1100"_s << u"Miscellaneous"_s << u"HTML"_s;
        QTest::newRow("161 C1101") << 161 << u"C1101"_s << u"Abbreviation"_s << u"C1100"_s;
        QTest::newRow("162 C1102") << 162 << u"C1102"_s << u"Acronym"_s << u"C1100"_s;
        QTest::newRow("163 C1103") << 163 << u"C1103"_s << u"Applet"_s << u"C1100"_s;
        QTest::newRow("164 C1104") << 164 << u"C1104"_s << u"Citation"_s << u"C1100"_s;
        QTest::newRow("165 C1105") << 165 << u"C1105"_s << u"Comment"_s << u"C1100"_s;
        QTest::newRow("166 C1106") << 166 << u"C1106"_s << u"Marquee"_s << u"C1100"_s;
        QTest::newRow("167 C1107") << 167 << u"C1107"_s << u"MultiCol"_s << u"C1100"_s;
        QTest::newRow("168 C1108") << 168 << u"C1108"_s << u"No Embed"_s << u"C1100"_s;
        QTest::newRow("169 C1109") << 169 << u"C1109"_s << u"WBR"_s << u"C1100"_s;
    }

    void nodes()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, parentKey);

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

        // Only the leaves have tag texts.
        QCOMPARE(TagTable::find(key) != nullptr, leaf);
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
