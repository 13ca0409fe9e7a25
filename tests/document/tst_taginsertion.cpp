#include "tagharness_support.h"

#include "document/tagtable.h"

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
        QTest::newRow("C3 Base") << u"C3"_s << u"<BASE HREF=\""_s << u"\">"_s << u"<BASE HREF=\""_s
                                 << u"\">"_s << 12;
        QTest::newRow("C4 Doc Type")
                << u"C4"_s << u"TYPE"_s << u""_s << u"TYPE"_s << QString() << -1;
        QTest::newRow("C5 Head") << u"C5"_s << u"<HEAD>"_s << u"</HEAD>"_s << u"<HEAD>"_s
                                 << u"</HEAD>"_s << 6;
        QTest::newRow("C6 HTML") << u"C6"_s << u"<HTML>"_s << u"</HTML>"_s << u"<HTML>"_s
                                 << u"</HTML>"_s << 6;
        QTest::newRow("C7 Is Index")
                << u"C7"_s << u"<ISINDEX"_s << u">"_s << u"<ISINDEX"_s << u">"_s << 8;
        QTest::newRow("C8 Link") << u"C8"_s << u"<LINK"_s << u">"_s << u"<LINK"_s << u">"_s << 5;
        QTest::newRow("C9 Meta") << u"C9"_s << u"<META"_s << u">"_s << u"<META"_s << u">"_s << 5;
        QTest::newRow("C10 NextID")
                << u"C10"_s << u"<NEXTID"_s << u">"_s << u"<NEXTID"_s << u">"_s << 7;
        QTest::newRow("C11 Prompt")
                << u"C11"_s << u"PROMPT=\""_s << u"\""_s << u"<PROMPT=\""_s << u"\""_s << 9;
        QTest::newRow("C12 Range")
                << u"C12"_s << u"<RANGE"_s << u">"_s << u"<RANGE"_s << u">"_s << 6;
        QTest::newRow("C13 Role") << u"C13"_s << u"ROLE"_s << u""_s << u"ROLE"_s << QString() << -1;
        QTest::newRow("C14 Style")
                << u"C14"_s << u"<STYLE>"_s << u"</STYLE>"_s << u"<STYLE>"_s << u"</STYLE>"_s << 7;
        QTest::newRow("C15 Title")
                << u"C15"_s << u"<TITLE>"_s << u"</TITLE>"_s << u"<TITLE>"_s << u"</TITLE>"_s << 7;
        QTest::newRow("C16 URN") << u"C16"_s << u"URN"_s << u""_s << u"URN"_s << QString() << -1;
        QTest::newRow("C101 Active Link Color")
                << u"C101"_s << u"ALINK=\"#"_s << u"\""_s << u"ALINK=\"#"_s << u"\""_s << 8;
        QTest::newRow("C102 Background Color")
                << u"C102"_s << u"BGCOLOR=\"#"_s << u"\""_s << u"BGCOLOR=\""_s << u"\""_s << 9;
        QTest::newRow("C103 Background Image") << u"C103"_s << u"BACKGROUND=\""_s << u"\""_s
                                               << u"BACKGROUND=\""_s << u"\""_s << 12;
        QTest::newRow("C104 Background Sound") << u"C104"_s << u"<BGSOUND SRC=\""_s << u"\">"_s
                                               << u"<BGSOUNDSRC=\""_s << u"\">"_s << 13;
        QTest::newRow("C105 Banner")
                << u"C105"_s << u"BANNER=\""_s << u"\""_s << u"BANNER=\""_s << u"\""_s << 8;
        QTest::newRow("C106 Body")
                << u"C106"_s << u"<BODY>"_s << u"</BODY>"_s << u"<BODY>"_s << u"</BODY>"_s << 6;
        QTest::newRow("C107 Link Color")
                << u"C107"_s << u"LINK=\"#"_s << u"\""_s << u"LINK=\"#"_s << u"\""_s << 7;
        QTest::newRow("C108 Text Color")
                << u"C108"_s << u"TEXT=\"#"_s << u"\""_s << u"TEXT=\"#"_s << u"\""_s << 7;
        QTest::newRow("C109 Visited Link Color")
                << u"C109"_s << u"VLINK=\"#"_s << u"\""_s << u"VLINK=\"#"_s << u"\""_s << 8;
        QTest::newRow("C110 Watermark") << u"C110"_s << u"BGPROPERTIES=FIXED"_s << u""_s
                                        << u"BGPROPERTIES=FIXED"_s << QString() << -1;
        QTest::newRow("C201 Address") << u"C201"_s << u"<ADDRESS>"_s << u"</ADDRESS>"_s
                                      << u"<ADDRESS>"_s << u"</ADDRESS>"_s << 9;
        QTest::newRow("C202 Anchor") << u"C202"_s << u"<A HREF=\"\">"_s << u"</A>"_s
                                     << u"<A HREF=\""_s << u"\"></A>"_s << 9;
        QTest::newRow("C203 Block quote") << u"C203"_s << u"<BLOCKQUOTE>"_s << u"</BLOCKQUOTE>"_s
                                          << u"<BLOCKQUOTE>"_s << u"</BLOCKQUOTE>"_s << 12;
        QTest::newRow("C204 Break")
                << u"C204"_s << u"<BR>"_s << u""_s << u"<BR>"_s << QString() << -1;
        QTest::newRow("C205 Credit") << u"C205"_s << u"<CREDIT>"_s << u"</CREDIT>"_s
                                     << u"<CREDIT>"_s << u"</CREDIT>"_s << 8;
        QTest::newRow("C206 Defining Instance")
                << u"C206"_s << u"<DFN>"_s << u"</DFN>"_s << u"<DFN>"_s << u"</DFN>"_s << 5;
        QTest::newRow("C207 Division")
                << u"C207"_s << u"<DIV>"_s << u"</DIV>"_s << u"<DIV>"_s << u"</DIV>"_s << 5;
        QTest::newRow("C208 Example")
                << u"C208"_s << u"<XMP>"_s << u"</XMP>"_s << u"<XMP>"_s << u"</XMP>"_s << 5;
        QTest::newRow("C209 Footnote")
                << u"C209"_s << u"<FN>"_s << u"</FN>"_s << u"<FN>"_s << u"</FN>"_s << 4;
        QTest::newRow("C210 Markup Block")
                << u"C210"_s << u"<XBM>"_s << u"</XBM>"_s << u"<XBM>"_s << u"</XBM>"_s << 5;
        QTest::newRow("C211 No Break")
                << u"C211"_s << u"<NOBR>"_s << u"</NOBR>"_s << u"<NOBR>"_s << u"</NOBR>"_s << 6;
        QTest::newRow("C212 Note")
                << u"C212"_s << u"<NOTE>"_s << u"</NOTE>"_s << u"<NOTE>"_s << u"</NOTE>"_s << 6;
        QTest::newRow("C213 Paragraph")
                << u"C213"_s << u"<P>"_s << u""_s << u"<P>"_s << QString() << -1;
        QTest::newRow("C214 Preformated Text")
                << u"C214"_s << u"<PRE>"_s << u"</PRE>"_s << u"<PRE>"_s << u"</PRE>"_s << 5;
        QTest::newRow("C301 Heading1")
                << u"C301"_s << u"<H1>"_s << u"</H1>"_s << u"<H1>"_s << u"</H1>"_s << 4;
        QTest::newRow("C302 Heading2")
                << u"C302"_s << u"<H2>"_s << u"</H2>"_s << u"<H2>"_s << u"</H2>"_s << 4;
        QTest::newRow("C303 Heading3")
                << u"C303"_s << u"<H3>"_s << u"</H3>"_s << u"<H3>"_s << u"</H3>"_s << 4;
        QTest::newRow("C304 Heading4")
                << u"C304"_s << u"<H4>"_s << u"</H4>"_s << u"<H4>"_s << u"</H4>"_s << 4;
        QTest::newRow("C305 Heading5")
                << u"C305"_s << u"<H5>"_s << u"</H5>"_s << u"<H5>"_s << u"</H5>"_s << 4;
        QTest::newRow("C306 Heading6")
                << u"C306"_s << u"<H6>"_s << u"</H6>"_s << u"<H6>"_s << u"</H6>"_s << 4;
        QTest::newRow("C401 Align")
                << u"C401"_s << u"ALIGN="_s << u""_s << u"ALIGN="_s << QString() << -1;
        QTest::newRow("C402 Centered") << u"C402"_s << u"<CENTER>"_s << u"</CENTER>"_s
                                       << u"<CENTER>"_s << u"</CENTER>"_s << 8;
        QTest::newRow("C403 Class")
                << u"C403"_s << u"CLASS="_s << u""_s << u"CLASS="_s << QString() << -1;
        QTest::newRow("C404 Clear")
                << u"C404"_s << u"CLEAR="_s << u""_s << u"CLEAR="_s << QString() << -1;
        QTest::newRow("C405 Decimal Placeholder")
                << u"C405"_s << u"DP=\""_s << u"\"LANGUAGE"_s << u"DP\""_s << u"\"LANGUAGE"_s << 3;
        QTest::newRow("C406 Dingbat")
                << u"C406"_s << u"DINGBAT"_s << u""_s << u"DINGBAT"_s << QString() << -1;
        QTest::newRow("C407 DYNSRC")
                << u"C407"_s << u"DYNSRC=\""_s << u"\""_s << u"DYNSRC\""_s << u"\""_s << 7;
        QTest::newRow("C408 Href")
                << u"C408"_s << u"HREF=\""_s << u"\""_s << u"HREF=\""_s << u"\""_s << 6;
        QTest::newRow("C409 ID") << u"C409"_s << u"ID="_s << u""_s << u"ID="_s << QString() << -1;
        QTest::newRow("C410 Image Source")
                << u"C410"_s << u"SRC=\""_s << u"\""_s << u"SRC=\""_s << u"\""_s << 5;
        QTest::newRow("C411 Indent")
                << u"C411"_s << u"INDENT="_s << u""_s << u"INDENT="_s << QString() << -1;
        QTest::newRow("C412 Message Digest")
                << u"C412"_s << u"MD=\""_s << u""_s << u"MD=\""_s << QString() << -1;
        QTest::newRow("C413 Name")
                << u"C413"_s << u"NAME=\""_s << u""_s << u"NAME=\""_s << QString() << -1;
        QTest::newRow("C414 No Flow")
                << u"C414"_s << u"NOFLOW"_s << u""_s << u"NOFLOW"_s << QString() << -1;
        QTest::newRow("C415 No Shade")
                << u"C415"_s << u"NOSHADE"_s << u""_s << u"NOSHADE"_s << QString() << -1;
        QTest::newRow("C416 No Wrap")
                << u"C416"_s << u"NOWRAP"_s << u""_s << u"NOWRAP"_s << QString() << -1;
        QTest::newRow("C417 Relationship")
                << u"C417"_s << u"REL="_s << u""_s << u"REL="_s << QString() << -1;
        QTest::newRow("C418 Reverse Relationship")
                << u"C418"_s << u"REV="_s << u""_s << u"REV="_s << QString() << -1;
        QTest::newRow("C419 Sequence Number")
                << u"C419"_s << u"SEQNUM"_s << u""_s << u"SEQNUM"_s << QString() << -1;
        QTest::newRow("C420 Skip")
                << u"C420"_s << u"SKIP"_s << u""_s << u"SKIP"_s << QString() << -1;
        QTest::newRow("C501 Anchor Name") << u"C501"_s << u"<A NAME=\"\">"_s << u"</A>"_s
                                          << u"<A NAME=\""_s << u"\"></A>"_s << 9;
        QTest::newRow("C502 Alternate Text")
                << u"C502"_s << u"ALT=\""_s << u"\""_s << u"ALT=\""_s << u"\""_s << 5;
        QTest::newRow("C503 Border")
                << u"C503"_s << u"BORDER="_s << u""_s << u"BORDER="_s << QString() << -1;
        QTest::newRow("C504 Figure")
                << u"C504"_s << u"<FIG"_s << u""_s << u"<FIG"_s << QString() << -1;
        QTest::newRow("C505 Height")
                << u"C505"_s << u"HEIGHT="_s << u""_s << u"HEIGHT="_s << QString() << -1;
        QTest::newRow("C506 Image") << u"C506"_s << u"<IMG SRC=\"\">"_s << u"</IMG>"_s
                                    << u"<IMG SRC=\""_s << u"\">"_s << 10;
        QTest::newRow("C507 Image Map")
                << u"C507"_s << u"IMAGEMAP="_s << u""_s << u"IMAGEMAP="_s << QString() << -1;
        QTest::newRow("C508 Is Map")
                << u"C508"_s << u"ISMAP"_s << u""_s << u"ISMAP"_s << QString() << -1;
        QTest::newRow("C509 Low Res")
                << u"C509"_s << u"LOWSRC=\""_s << u""_s << u"LOWSRC=\""_s << QString() << -1;
        QTest::newRow("C510 Shape")
                << u"C510"_s << u"SHAPE=\""_s << u""_s << u"SHAPE=\""_s << QString() << -1;
        QTest::newRow("C511 Source")
                << u"C511"_s << u"SRC=\""_s << u""_s << u"SRC=\""_s << QString() << -1;
        QTest::newRow("C512 Units")
                << u"C512"_s << u"UNITS=PIXELS"_s << u""_s << u"UNITS=PIXELS"_s << QString() << -1;
        QTest::newRow("C513 Width")
                << u"C513"_s << u"WIDTH="_s << u""_s << u"WIDTH="_s << QString() << -1;
        QTest::newRow("C601 Base Size")
                << u"C601"_s << u"<BASEFONT"_s << u""_s << u"<BASEFONT"_s << QString() << -1;
        QTest::newRow("C602 Big") << u"C602"_s << u"<BIG>"_s << u"</BIG>"_s << u"<BIG>"_s
                                  << u"</BIG>"_s << 5;
        QTest::newRow("C603 Blink")
                << u"C603"_s << u"<BLINK>"_s << u"</BLINK>"_s << u"<BLINK>"_s << u"</BLINK>"_s << 7;
        QTest::newRow("C604 Bold")
                << u"C604"_s << u"<B>"_s << u"</B>"_s << u"<B>"_s << u"</B>"_s << 3;
        QTest::newRow("C605 Color")
                << u"C605"_s << u"COLOR=\"#"_s << u"\""_s << u"COLOR=\"#"_s << u"\""_s << 8;
        QTest::newRow("C606 Deleted")
                << u"C606"_s << u"<DEL>"_s << u"</DEL>"_s << u"<DEL>"_s << u"</DEL>"_s << 5;
        QTest::newRow("C607 Emphasis")
                << u"C607"_s << u"<EM>"_s << u"</EM>"_s << u"<EM>"_s << u"</EM>"_s << 4;
        QTest::newRow("C608 Face")
                << u"C608"_s << u"FACE=\""_s << u"\""_s << u"FACE=\""_s << u"\""_s << 6;
        QTest::newRow("C609 Fixed-Width")
                << u"C609"_s << u"<TT>"_s << u"</TT>"_s << u"<TT>"_s << u"</TT>"_s << 4;
        QTest::newRow("C610 Font")
                << u"C610"_s << u"<FONT>"_s << u"</FONT>"_s << u"<FONT>"_s << u"</FONT>"_s << 6;
        QTest::newRow("C611 Italic")
                << u"C611"_s << u"<I>"_s << u"</I>"_s << u"<I>"_s << u"</I>"_s << 3;
        QTest::newRow("C612 Keyboard")
                << u"C612"_s << u"<KBD>"_s << u"</KBD>"_s << u"<KBD>"_s << u"</KBD>"_s << 5;
        QTest::newRow("C613 Size")
                << u"C613"_s << u"SIZE="_s << u""_s << u"SIZE="_s << QString() << -1;
        QTest::newRow("C614 Small")
                << u"C614"_s << u"<SMALL>"_s << u"</SMALL>"_s << u"<SMALL>"_s << u"</SMALL>"_s << 7;
        QTest::newRow("C615 Strikethrough")
                << u"C615"_s << u"<S>"_s << u"</S>"_s << u"<S>"_s << u"</S>"_s << 3;
        QTest::newRow("C616 Strong Emphasis") << u"C616"_s << u"<STRONG>"_s << u"</STRONG>"_s
                                              << u"<STRONG>"_s << u"</STRONG>"_s << 8;
        QTest::newRow("C617 Subscript")
                << u"C617"_s << u"<SUB>"_s << u"</SUB>"_s << u"<SUB>"_s << u"</SUB>"_s << 5;
        QTest::newRow("C618 Superscript")
                << u"C618"_s << u"<SUP>"_s << u"</SUP>"_s << u"<SUP>"_s << u"</SUP>"_s << 5;
        QTest::newRow("C619 Underline")
                << u"C619"_s << u"<U>"_s << u"</U>"_s << u"<U>"_s << u"</U>"_s << 3;
        QTest::newRow("C701 Bulleted List")
                << u"C701"_s << u"<UL>"_s << u"</UL>"_s << u"<UL>"_s << u"</UL>"_s << 4;
        QTest::newRow("C702 Compact")
                << u"C702"_s << u"COMPACT"_s << u""_s << u"COMPACT"_s << QString() << -1;
        QTest::newRow("C703 Continue")
                << u"C703"_s << u"CONTINUE"_s << u""_s << u"CONTINUE"_s << QString() << -1;
        QTest::newRow("C704 Definition Item")
                << u"C704"_s << u"<DT>"_s << u"</DD>"_s << u"<DT>"_s << u"<DD>"_s << 4;
        QTest::newRow("C705 Definition List")
                << u"C705"_s << u"<DL>"_s << u"</DL>"_s << u"<DL>"_s << u"</DL>"_s << 4;
        QTest::newRow("C706 Directory")
                << u"C706"_s << u"<DIR>"_s << u"</DIR>"_s << u"<DIR>"_s << u"</DIR>"_s << 5;
        QTest::newRow("C707 List Heading")
                << u"C707"_s << u"<LH>"_s << u"</LH>"_s << u"<LH>"_s << u"</LH>"_s << 4;
        QTest::newRow("C708 List Item")
                << u"C708"_s << u"<LI>"_s << u""_s << u"<LI>"_s << QString() << -1;
        QTest::newRow("C709 Menu")
                << u"C709"_s << u"<MENU>"_s << u"</MENU>"_s << u"<MENU>"_s << u"</MENU>"_s << 6;
        QTest::newRow("C710 Numbered List")
                << u"C710"_s << u"<OL>"_s << u"</OL>"_s << u"<OL>"_s << u"</OL>"_s << 4;
        QTest::newRow("C711 Plain")
                << u"C711"_s << u"PLAIN"_s << u""_s << u"PLAIN"_s << QString() << -1;
        QTest::newRow("C712 Start Number")
                << u"C712"_s << u"SEQNUM="_s << u""_s << u"SEQNUM="_s << QString() << -1;
        QTest::newRow("C713 Type")
                << u"C713"_s << u"TYPE="_s << u""_s << u"TYPE="_s << QString() << -1;
        QTest::newRow("C801 Action")
                << u"C801"_s << u"ACTION=\""_s << u""_s << u"ACTION=\""_s << QString() << -1;
        QTest::newRow("C802 Check Box") << u"C802"_s << u"TYPE=CHECKBOX"_s << u""_s
                                        << u"TYPE=CHECKBOX"_s << QString() << -1;
        QTest::newRow("C803 Form")
                << u"C803"_s << u"<FORM>"_s << u"</FORM>"_s << u"<FORM>"_s << u"</FORM>"_s << 6;
        QTest::newRow("C804 Input")
                << u"C804"_s << u"<INPUT"_s << u""_s << u"<INPUT"_s << QString() << -1;
        QTest::newRow("C805 Method")
                << u"C805"_s << u"METHOD=GET"_s << u""_s << u"METHOD=GET"_s << QString() << -1;
        QTest::newRow("C806 MIME Encoding Type")
                << u"C806"_s << u"ENCTYPE=\"application/x-www-form-urlencoded\""_s << u""_s
                << u"ENCTYPE=\"application/x-www-form-urlencoded\""_s << QString() << -1;
        QTest::newRow("C807 Multiple")
                << u"C807"_s << u"MULTIPLE"_s << u""_s << u"MULTIPLE"_s << QString() << -1;
        QTest::newRow("C808 Form Name")
                << u"C808"_s << u"NAME=\"\""_s << u""_s << u"NAME=\""_s << QString() << -1;
        QTest::newRow("C809 Form Size")
                << u"C809"_s << u"SIZE=\""_s << u""_s << u"SIZE=\""_s << QString() << -1;
        QTest::newRow("C810 Radio Button")
                << u"C810"_s << u"TYPE=RADIO"_s << u""_s << u"TYPE=RADIO"_s << QString() << -1;
        QTest::newRow("C811 Reset Button")
                << u"C811"_s << u"TYPE=RESET"_s << u""_s << u"TYPE=RESET"_s << QString() << -1;
        QTest::newRow("C812 Script")
                << u"C812"_s << u"SCRIPT=\""_s << u""_s << u"SCRIPT=\""_s << QString() << -1;
        QTest::newRow("C813 Select List") << u"C813"_s << u"<SELECT"_s << u"</SELECT>"_s
                                          << u"<SELECT</SELECT>"_s << QString() << -1;
        QTest::newRow("C814 Select List Item")
                << u"C814"_s << u"<OPTION>"_s << u""_s << u"<OPTION>"_s << QString() << -1;
        QTest::newRow("C815 Selected")
                << u"C815"_s << u"SELECTED"_s << u""_s << u"SELECTED"_s << QString() << -1;
        QTest::newRow("C816 Submit Button")
                << u"C816"_s << u"TYPE=SUBMIT"_s << u""_s << u"TYPE=SUBMIT"_s << QString() << -1;
        QTest::newRow("C817 Text Area") << u"C817"_s << u"<TEXTAREA"_s << u"</TEXTAREA>"_s
                                        << u"<TEXTAREA</TEXTAREA>"_s << QString() << -1;
        QTest::newRow("C818 Value")
                << u"C818"_s << u"VALUE=\"\""_s << u""_s << u"VALUE="_s << QString() << -1;
        QTest::newRow("C901 Border")
                << u"C901"_s << u"BORDER="_s << u""_s << u"BORDER="_s << QString() << -1;
        QTest::newRow("C902 Caption") << u"C902"_s << u"<CAPTION>"_s << u"</CAPTION>"_s
                                      << u"<CAPTION>"_s << u"</CAPTION>"_s << 9;
        QTest::newRow("C903 Cellpadding")
                << u"C903"_s << u"CELLPADDING="_s << u""_s << u"CELLPADDING="_s << QString() << -1;
        QTest::newRow("C904 Cellspacing")
                << u"C904"_s << u"CELLSPACING="_s << u""_s << u"CELLSPACING="_s << QString() << -1;
        QTest::newRow("C905 Data")
                << u"C905"_s << u"<TD>"_s << u"</TD>"_s << u"<TD>"_s << u"</TD>"_s << 4;
        QTest::newRow("C906 Column Span")
                << u"C906"_s << u"COLSPAN="_s << u""_s << u"COLSPAN="_s << QString() << -1;
        QTest::newRow("C907 Table Header")
                << u"C907"_s << u"<TH>"_s << u"</TH>"_s << u"<TH>"_s << u"</TH>"_s << 4;
        QTest::newRow("C908 Row") << u"C908"_s << u"<TR>"_s << u"</TR>"_s << u"<TR>"_s << u"</TR>"_s
                                  << 4;
        QTest::newRow("C909 Row Span")
                << u"C909"_s << u"ROWSPAN="_s << u""_s << u"ROWSPAN="_s << QString() << -1;
        QTest::newRow("C910 Table")
                << u"C910"_s << u"<TABLE>"_s << u"</TABLE>"_s << u"<TABLE>"_s << u"</TABLE>"_s << 7;
        QTest::newRow("C1001 IFrame") << u"C1001"_s << u"<IFRAME>"_s << u"</IFRAME>"_s
                                      << u"<IFRAME>"_s << u"</IFRAME>"_s << 8;
        QTest::newRow("C1002 Frame Source") << u"C1002"_s << u"<FRAME SRC=\""_s << u"\""_s
                                            << u"<FRAME SRC=\""_s << u"\""_s << 12;
        QTest::newRow("C1003 Frameset Columns")
                << u"C1003"_s << u"<FRAMESET COLS=\"\">"_s << u"</FRAMESET>"_s
                << u"<FRAMESET COLS=\"\">"_s << u"</FRAMESET>"_s << 16;
        QTest::newRow("C1004 Frameset Rows")
                << u"C1004"_s << u"<FRAMESET ROWS=\"\">"_s << u"</FRAMESET>"_s
                << u"<FRAMESET ROWS=\"\">"_s << u"</FRAMESET>"_s << 16;
        QTest::newRow("C1005 Frameborder") << u"C1005"_s << u"FRAMEBORDER=\""_s << u"\""_s
                                           << u"FRAMEBORDER=\""_s << u"\""_s << 13;
        QTest::newRow("C1006 Margin Width") << u"C1006"_s << u"MARGINWIDTH=\""_s << u"\""_s
                                            << u"MARGINWIDTH=\""_s << u"\""_s << 13;
        QTest::newRow("C1007 Margin Height") << u"C1007"_s << u"MARGINHEIGHT=\""_s << u"\""_s
                                             << u"MARGINHEIGHT=\""_s << u"\""_s << 14;
        QTest::newRow("C1008 No Frames") << u"C1008"_s << u"<NOFRAMES>"_s << u"</NOFRAMES>"_s
                                         << u"<NOFRAMES>"_s << u"</NOFRAMES>"_s << 10;
        QTest::newRow("C1009 No Resize")
                << u"C1009"_s << u"NORESIZE"_s << u""_s << u"NORESIZE"_s << QString() << -1;
        QTest::newRow("C1010 Scrolling")
                << u"C1010"_s << u"SCROLLING=\""_s << u"\""_s << u"SCROLLING=\""_s << u"\""_s << 11;
        QTest::newRow("C1101 Abbreviation") << u"C1101"_s << u"<ABBREV>"_s << u"</ABBREV>"_s
                                            << u"<ABBREV>"_s << u"</ABBREV>"_s << 8;
        QTest::newRow("C1102 Acronym") << u"C1102"_s << u"<ACRONYM>"_s << u"</ACRONYM>"_s
                                       << u"<ACRONYM>"_s << u"</ACRONYM>"_s << 9;
        QTest::newRow("C1103 Applet")
                << u"C1103"_s << u"<APPLET>"_s << u""_s << u"<APPLET>"_s << QString() << -1;
        QTest::newRow("C1104 Citation")
                << u"C1104"_s << u"<CITE>"_s << u"</CITE>"_s << u"<CITE>"_s << u"</CITE>"_s << 6;
        QTest::newRow("C1105 Comment")
                << u"C1105"_s << u"<!--"_s << u"-->"_s << u"<!-- "_s << u" -->"_s << 4;
        QTest::newRow("C1106 Marquee") << u"C1106"_s << u"<MARQUEE"_s << u"</MARQUEE>"_s
                                       << u"<MARQUEE>"_s << u"</MARQUEE>"_s << 9;
        QTest::newRow("C1107 MultiCol")
                << u"C1107"_s << u"<MULTICOL=>"_s << u""_s << u"<MULTICOL=>"_s << QString() << -1;
        QTest::newRow("C1108 No Embed") << u"C1108"_s << u"<NOEMBED>"_s << u"</NOEMBED>"_s
                                        << u"<NOEMBED>"_s << u"</NOEMBED>"_s << 9;
        QTest::newRow("C1109 WBR")
                << u"C1109"_s << u"<WBR>"_s << u""_s << u"<WBR>"_s << QString() << -1;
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
