// The document pane's HTML colours: the tokens of each construct, states carried over
// lines, the colours for light and dark palettes, and on the real pane: what is shown is
// coloured as it reads after opening, scrolling, typing, pasting, undo and New, while the
// text, its character formats, the modified flag, the undo history and the saved bytes
// stay as they were.

#include "document/documentedit.h"
#include "document/documentpane.h"
#include "document/frmimmain.h"
#include "document/htmlhighlighter.h"
#include "document/mainwindowdocument.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

using Kind = HtmlHighlighter::Kind;
using State = HtmlHighlighter::State;

namespace {

// One letter a character: T tag, N attribute name, V attribute value, C comment,
// E character reference, S script or style content, "." nothing, "?" a colour that is
// none of the highlighter's.
QChar letterOf(Kind kind)
{
    static const char letters[] = "TNVCES";
    return QLatin1Char(letters[int(kind)]);
}

QString maskOf(const QList<HtmlHighlighter::Token> &tokens, qsizetype length)
{
    QString mask(length, u'.');
    for (const HtmlHighlighter::Token &token : tokens) {
        for (int i = token.start; i < token.start + token.length; ++i)
            mask[i] = letterOf(token.kind);
    }
    return mask;
}

// The masks of lines read one after the other, from the start of a document.
QStringList chainedMasks(const QStringList &lines)
{
    QStringList masks;
    State state;
    for (const QString &line : lines)
        masks.append(maskOf(HtmlHighlighter::tokenize(line, state, &state), line.size()));
    return masks;
}

// What the pane shows of a block, read from the formats of its layout.
QString shownMask(const QTextBlock &block, const HtmlHighlighter::Colours &colours)
{
    QString mask(block.length() - 1, u'.');
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        QChar letter = u'?';
        for (int kind = 0; kind < HtmlHighlighter::KindCount; ++kind) {
            if (range.format.foreground().color() == colours.kinds[std::size_t(kind)])
                letter = letterOf(Kind(kind));
        }
        for (int i = range.start; i < range.start + range.length && i < mask.size(); ++i)
            mask[i] = letter;
    }
    return mask;
}

// The text of every block of a document, segment breaks included.
QStringList blockTexts(const QTextDocument *document)
{
    QStringList texts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

// Every block the pane shows is up to date and shown as the document reads from its
// start: a block too long to colour is shown plain.
void verifyShownBlocks(DocumentEdit *edit)
{
    const HtmlHighlighter *highlighter = edit->highlighter();
    const QStringList texts = blockTexts(edit->document());
    const QStringList expected = chainedMasks(texts);
    const auto [first, last] = edit->shownBlocks();
    QVERIFY(first.isValid() && last.isValid());
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const int n = block.blockNumber();
        QVERIFY2(highlighter->isUpToDate(block), qPrintable(u"block %1"_s.arg(n)));
        QString wanted = expected.at(n);
        if (block.length() - 1 > HtmlHighlighter::LongestHighlightedBlock)
            wanted.fill(u'.');
        if (!highlighter->isEnabled())
            wanted.fill(u'.');
        QCOMPARE(shownMask(block, highlighter->colours()), wanted);
        if (block == last)
            break;
    }
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
                + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette paletteWith(const QColor &base, const QColor &text)
{
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// A main window over a fresh program folder, shown, with its pane.
struct Fixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    frmIMmain window {map};

    Fixture()
    {
        window.show();
        QCoreApplication::processEvents();
    }
    DocumentEdit *edit() const
    {
        return dynamic_cast<DocumentEdit *>(window.findChild<QPlainTextEdit *>(u"MapsText1"_s));
    }
    DocumentPane pane() const { return DocumentPane(edit()); }
    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }
    bool open(const QString &path)
    {
        platform.answerFile(path);
        window.document().OpenDocument();
        settle();
        return window.documentName() == path;
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder.file(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // Lets the pane highlight and paint what it shows.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

class tst_HtmlHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mask");
        QTest::newRow("plain text") << u"Hello world"_s << u"..........."_s;
        QTest::newRow("start and end tag") << u"<p>x</p>"_s << u"TTT.TTTT"_s;
        QTest::newRow("attributes")
                << u"<a href=\"x.htm\" target=_top>"_s << u"TTTNNNNNVVVVVVVVNNNNNNNVVVVT"_s;
        QTest::newRow("capitals, as Kelvra writes them")
                << u"<AREA SHAPE=RECT COORDS=\"1,2\">"_s << u"TTTTTTNNNNNNVVVVVNNNNNNNVVVVVT"_s;
        QTest::newRow("single quotes with > inside")
                << u"<a title='a>b'>"_s << u"TTTNNNNNNVVVVVT"_s;
        QTest::newRow("no value, spaces around =")
                << u"<input disabled value = \"1\">"_s << u"TTTTTTTNNNNNNNNNNNNNNNNNVVVT"_s;
        QTest::newRow("self-closing") << u"<br/><img src=a.gif />"_s << u"TTTTTTTTTTNNNNVVVVVVTT"_s;
        QTest::newRow("comment between text")
                << u"a<!-- <b>x</b> -->b"_s << u".CCCCCCCCCCCCCCCCC."_s;
        QTest::newRow("declaration") << u"<!DOCTYPE html>"_s << u"TTTTTTTTTTTTTTT"_s;
        QTest::newRow("processing instruction")
                << u"<?xml version=\"1.0\"?>"_s << u"TTTTTTTTTTTTTTTTTTTTT"_s;
        QTest::newRow("references")
                << u"&amp; &#39; &#x2014; &nbsp;"_s << u"EEEEE.EEEEE.EEEEEEEE.EEEEEE"_s;
        QTest::newRow("no references") << u"& &amp &#; &#x; &1;"_s << u"..................."_s;
        QTest::newRow("a < that opens nothing") << u"a < b <3 <>"_s << u"..........."_s;
        QTest::newRow("script content") << u"<script>if (a < b) s = \"</p>\";</script>x"_s
                                        << u"TTTTTTTTSSSSSSSSSSSSSSSSSSSSSSTTTTTTTTT."_s;
        QTest::newRow("style content")
                << u"<style>p { color: red }</style>"_s << u"TTTTTTTSSSSSSSSSSSSSSSSTTTTTTTT"_s;
        QTest::newRow("end tag in capitals, with a space")
                << u"<SCRIPT>x</SCRIPT >"_s << u"TTTTTTTTSTTTTTTTTTT"_s;
        QTest::newRow("a name that only begins like script")
                << u"<scripts>a</scripts>"_s << u"TTTTTTTTT.TTTTTTTTTT"_s;
        QTest::newRow("a closed script tag leaves markup")
                << u"<script src=\"a.js\"/><b>"_s << u"TTTTTTTTNNNNVVVVVVTTTTT"_s;
        QTest::newRow("a reference inside a value is the value")
                << u"<a title=\"&amp;\">"_s << u"TTTNNNNNNVVVVVVVT"_s;
    }
    void tokens()
    {
        QFETCH(QString, line);
        QFETCH(QString, mask);
        QCOMPARE(mask.size(), line.size());
        State end;
        QCOMPARE(maskOf(HtmlHighlighter::tokenize(line, State(), &end), line.size()), mask);
        QCOMPARE(HtmlHighlighter::endState(line, State()), end);
        // Every line of this table ends in the text, outside any markup.
        QCOMPARE(end, State());
    }

    // Constructs that run over lines: read from the top as a chain of lines, and shown so
    // by the pane.
    void multiLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("masks");
        QTest::newRow("comment over three lines")
                << QStringList {u"a <!-- one"_s, u"two"_s, u"three --> b"_s}
                << QStringList {u"..CCCCCCCC"_s, u"CCC"_s, u"CCCCCCCCC.."_s};
        QTest::newRow("empty line in a comment") << QStringList {u"<!--"_s, QString(), u"-->x"_s}
                                                 << QStringList {u"CCCC"_s, QString(), u"CCC."_s};
        QTest::newRow("tag over lines") << QStringList {u"<a"_s, u"  href=\"x\""_s, u">text"_s}
                                        << QStringList {u"TT"_s, u"..NNNNNVVV"_s, u"T...."_s};
        QTest::newRow("value over lines") << QStringList {u"<img alt=\"one"_s, u"two\" src=a>"_s}
                                          << QStringList {u"TTTTTNNNNVVVV"_s, u"VVVVVNNNNVT"_s};
        QTest::newRow("= and the value on lines of their own")
                << QStringList {u"<a href"_s, u"="_s, u"\"x\">"_s}
                << QStringList {u"TTTNNNN"_s, u"."_s, u"VVVT"_s};
        QTest::newRow("script block")
                << QStringList {u"<script type=\"text/javascript\">"_s, u"if (a < b && c > d) {}"_s,
                                u"var s = \"<!-- -->\";"_s, u"</script>"_s, u"<p>"_s}
                << QStringList {u"TTTTTTTTNNNNNVVVVVVVVVVVVVVVVVT"_s, u"SSSSSSSSSSSSSSSSSSSSSS"_s,
                                u"SSSSSSSSSSSSSSSSSSS"_s, u"TTTTTTTTT"_s, u"TTT"_s};
        QTest::newRow("style block")
                << QStringList {u"<STYLE>"_s, u"p { color: red }"_s, u"</STYLE>"_s}
                << QStringList {u"TTTTTTT"_s, u"SSSSSSSSSSSSSSSS"_s, u"TTTTTTTT"_s};
        QTest::newRow("script start tag over lines")
                << QStringList {u"<script"_s, u"  src=a.js>x"_s, u"</script>"_s}
                << QStringList {u"TTTTTTT"_s, u"..NNNNVVVVTS"_s, u"TTTTTTTTT"_s};
        QTest::newRow("declaration over lines")
                << QStringList {u"<!DOCTYPE html PUBLIC"_s, u"\"-//W3C//DTD HTML 4.01//EN\">"_s}
                << QStringList {u"TTTTTTTTTTTTTTTTTTTTT"_s, u"TTTTTTTTTTTTTTTTTTTTTTTTTTTT"_s};
    }
    void multiLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, masks);
        QCOMPARE(chainedMasks(lines), masks);

        Fixture f;
        f.pane().setText(lines.join(u"\r\n"_s));
        Fixture::settle();
        QTextBlock block = f.edit()->document()->begin();
        for (const QString &mask : std::as_const(masks)) {
            QCOMPARE(shownMask(block, f.edit()->highlighter()->colours()), mask);
            block = block.next();
        }
    }

    void colours_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("dark");
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black) << false;
        QTest::newRow("light grey")
                << QColor(0xf0, 0xf0, 0xf0) << QColor(0x20, 0x20, 0x20) << false;
        QTest::newRow("cream") << QColor(0xff, 0xfb, 0xe6) << QColor(Qt::black) << false;
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("dark grey") << QColor(0x23, 0x26, 0x29) << QColor(0xfc, 0xfc, 0xfc) << true;
        QTest::newRow("dark blue") << QColor(0x1e, 0x22, 0x33) << QColor(0xe0, 0xe0, 0xe0) << true;
    }
    // Each kind reads well on the base (a contrast of 4.5 at least), differs from the
    // others and from the text; a dark base takes the light set.
    void colours()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QFETCH(bool, dark);
        const HtmlHighlighter::Colours colours
                = HtmlHighlighter::coloursFor(paletteWith(base, text));
        QCOMPARE(colours.text, text);
        for (const QColor &kind : colours.kinds) {
            QVERIFY2(contrast(kind, base) >= 4.5,
                     qPrintable(u"%1 on %2"_s.arg(kind.name(), base.name())));
            QVERIFY(kind != text);
            QCOMPARE(std::count(colours.kinds.begin(), colours.kinds.end(), kind), 1);
            QCOMPARE(kind.lightness() > 128, dark);
        }
    }

    // The pane takes its colours from its palette and follows a change of it.
    void paneFollowsItsPalette()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        f.pane().setText(u"<a href=\"x\">x</a> &amp; <!-- c -->"_s);
        Fixture::settle();
        QCOMPARE(edit->highlighter()->colours(), HtmlHighlighter::coloursFor(edit->palette()));
        verifyShownBlocks(edit);

        const bool wasDark = edit->palette().color(QPalette::Base).lightness() < 128;
        const QPalette other = wasDark ? paletteWith(Qt::white, Qt::black)
                                       : paletteWith(QColor(0x23, 0x26, 0x29), Qt::white);
        edit->setPalette(other);
        Fixture::settle();
        QCOMPARE(edit->highlighter()->colours(), HtmlHighlighter::coloursFor(edit->palette()));
        QCOMPARE(edit->highlighter()->colours().text, other.color(QPalette::Text));
        verifyShownBlocks(edit);
    }

    // After each way the text changes, what the pane shows reads as the text does.
    void shownBlocksFollowTheText_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("typing opens a comment") << u"type"_s;
        QTest::newRow("undo closes it again") << u"undo"_s;
        QTest::newRow("pasting a script start") << u"paste"_s;
        QTest::newRow("Return inside a tag") << u"return"_s;
        QTest::newRow("deleting a line break") << u"join"_s;
        QTest::newRow("New, then typing") << u"new"_s;
        QTest::newRow("highlighting off") << u"off"_s;
        QTest::newRow("highlighting off and on again") << u"on"_s;
    }
    void shownBlocksFollowTheText()
    {
        QFETCH(QString, change);
        Fixture f;
        DocumentEdit *edit = f.edit();
        DocumentPane pane = f.pane();
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines.append(u"<td class=\"c%1\">cell %1 &amp; more</td>"_s.arg(i));
        const QString page = lines.join(u"\r\n"_s);
        pane.setText(page);
        Fixture::settle();
        verifyShownBlocks(edit);

        edit->setFocus();
        pane.setSelStart(0);
        if (change == u"type" || change == u"undo") {
            QTest::keyClicks(edit, u"<!--"_s);
            if (change == u"undo")
                f.action(u"mnuUndo"_s)->trigger();
        } else if (change == u"paste") {
            pane.setSelText(u"<script>\r\nvar a = 1;\r\n"_s);
        } else if (change == u"return") {
            pane.setSelStart(3);
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (change == u"join") {
            pane.setSelStart(lines.at(0).size());
            QTest::keyClick(edit, Qt::Key_Delete);
        } else if (change == u"new") {
            f.window.document().NewDocument();
            QTest::keyClicks(edit, u"<b title=\"x"_s);
        } else {
            pane.setHighlighting(false);
            if (change == u"on") {
                Fixture::settle();
                pane.setHighlighting(true);
            }
        }
        Fixture::settle();
        QCOMPARE(pane.highlighting(), change != u"off");
        verifyShownBlocks(edit);
        if (change == u"undo")
            QCOMPARE(pane.text(), page);
    }

    // What changes the lines the pane shows, painted at once, before the queued pass over
    // the shown lines has run: the paint finds every shown line coloured.
    void shownBlocksColouredAtTheNextPaint_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("scrolled down") << u"scroll"_s;
        QTest::newRow("a smaller font") << u"font"_s;
        QTest::newRow("a taller pane") << u"resize"_s;
        QTest::newRow("long lines no longer wrapped") << u"unwrap"_s;
        QTest::newRow("the Font command's smaller size on the shown lines") << u"format"_s;
    }
    void shownBlocksColouredAtTheNextPaint()
    {
        QFETCH(QString, change);
        Fixture f;
        DocumentEdit *edit = f.edit();
        QStringList lines;
        for (int i = 0; i < 400; ++i)
            lines.append(u"<td class=\"c%1\">cell %1 &amp; more</td>"_s.arg(i).repeated(i % 3 + 1));
        f.pane().setText(lines.join(u"\r\n"_s));
        Fixture::settle();
        verifyShownBlocks(edit);
        const int shownBefore = edit->shownBlocks().second.blockNumber();

        if (change == u"scroll") {
            edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->value() + 50);
        } else if (change == u"font") {
            QFont font = edit->font();
            font.setPointSizeF(font.pointSizeF() / 2);
            edit->setFont(font);
        } else if (change == u"resize") {
            f.window.resize(f.window.width(), f.window.height() + 300);
        } else if (change == u"unwrap") {
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        } else {
            QTextCursor cursor(edit->document());
            cursor.setPosition(edit->shownBlocks().second.position(), QTextCursor::KeepAnchor);
            QTextCharFormat small;
            small.setFontPointSize(edit->font().pointSizeF() / 3);
            cursor.mergeCharFormat(small);
        }
        edit->viewport()->repaint();
        verifyShownBlocks(edit);
        // More lines are shown than before: lines the queued pass has not seen.
        QVERIFY(edit->shownBlocks().second.blockNumber() > shownBefore);
    }

    // Keys typed into a shown line of ordinary length are coloured before the pane paints,
    // without the pane looking for the blocks it shows again, and Qt repaints that line
    // alone, not the whole pane; a line break makes a line of its own.
    void typingRepaintsTheLineAlone()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines.append(u"<td class=\"c%1\">cell %1 &amp; more</td>"_s.arg(i));
        f.pane().setText(lines.join(u"\r\n"_s));
        Fixture::settle();
        edit->setFocus();
        QSignalSpy wholePane(edit->document()->documentLayout(),
                             &QAbstractTextDocumentLayout::update);
        QSignalSpy askedAgain(edit->highlighter(), &HtmlHighlighter::highlightingWanted);
        // Whether the shown blocks were up to date each time the window painted.
        struct Paints : QObject
        {
            DocumentEdit *edit = nullptr;
            QList<bool> upToDate;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::UpdateRequest) {
                    bool all = true;
                    const auto [first, last] = edit->shownBlocks();
                    for (QTextBlock block = first; block.isValid(); block = block.next()) {
                        all = all && edit->highlighter()->isUpToDate(block);
                        if (block == last)
                            break;
                    }
                    upToDate.append(all);
                }
                return false;
            }
        } paints;
        paints.edit = edit;
        f.window.installEventFilter(&paints);
        const auto type = [edit](const QString &text) {
            for (const QChar typed : text) {
                QTest::keyClicks(edit, typed);
                Fixture::settle();
            }
        };
        // Into the cell's text, then into its tag: the line's colours change, those of the
        // lines after it do not.
        f.pane().setSelStart(lines.at(0).size() + 2 + 15);
        type(u"big &lt; "_s);
        QCOMPARE(shownMask(edit->document()->findBlockByNumber(1), edit->highlighter()->colours()),
                 u"TTTTNNNNNNVVVVT....EEEE........EEEEE.....TTTTT"_s);
        f.pane().setSelStart(lines.at(0).size() + 2 + 3);
        type(u" id=x"_s);
        // An open quote runs on into the lines after it, which take new colours too.
        f.pane().setSelStart(lines.at(0).size() + 2 + lines.at(1).size() + 2 + 10);
        type(u"\""_s);
        QCOMPARE(wholePane.size(), 0);
        QCOMPARE(askedAgain.size(), 0);
        QVERIFY(!paints.upToDate.isEmpty());
        QVERIFY(!paints.upToDate.contains(false));
        verifyShownBlocks(edit);
    }

    // Characters that Qt takes for block breaks of its own (U+2029, which the text keeps
    // as a line break) make more blocks than the text has lines; the states are read
    // right all the same.
    void blockBreaksOfQtsOwn()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines.append(i == 3 ? u"<b title=\"a"_s + QChar(QChar::ParagraphSeparator) + u"b\">"_s
                                : u"<i>%1</i> <!-- %1"_s.arg(i) + QChar(QChar::ParagraphSeparator)
                                         + u"-->"_s);
        f.pane().setText(lines.join(u"\r\n"_s));
        QCOMPARE(edit->document()->blockCount(), 400);
        QScrollBar *bar = edit->verticalScrollBar();
        bar->setValue(bar->maximum());
        Fixture::settle();
        verifyShownBlocks(edit);
        QVERIFY(edit->highlighter()->catchUp(std::chrono::seconds(10)));
        bar->setValue(0);
        Fixture::settle();
        verifyShownBlocks(edit);
    }

    // The Font command's formats stay in the document and show: its colour wins over the
    // highlighting, unless it is the pane's own text colour. Nothing else of the
    // document changes.
    void fontCommandFormatsStay()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        DocumentPane pane = f.pane();
        pane.setText(u"<b>bold</b> <i>x</i>"_s);
        Fixture::settle();

        pane.select(0, 11);
        f.platform.fontAnswers.push_back(
                FontChoice {u"DejaVu Serif"_s, 14, true, false, false, false, QColor(Qt::red)});
        f.action(u"mnuFont"_s)->trigger();
        pane.select(12, 8);
        f.platform.fontAnswers.push_back(FontChoice {u"DejaVu Serif"_s, 12, false, true, false,
                                                     false, edit->palette().color(QPalette::Text)});
        f.action(u"mnuFont"_s)->trigger();
        const auto formatAt = [edit](int position) {
            QTextCursor cursor(edit->document());
            cursor.setPosition(position + 1);
            return cursor.charFormat();
        };
        QList<QTextCharFormat> before;
        for (int i = 0; i < 20; ++i)
            before.append(formatAt(i));
        edit->verticalScrollBar()->setValue(0);
        Fixture::settle();

        for (int i = 0; i < 20; ++i)
            QCOMPARE(formatAt(i), before.at(i));
        QCOMPARE(before.at(0).foreground().color(), QColor(Qt::red));
        QVERIFY(before.at(0).fontWeight() == QFont::Bold);
        QVERIFY(before.at(15).fontItalic());
        // The red part is shown red; the part in the text colour is highlighted.
        QCOMPARE(shownMask(edit->document()->begin(), edit->highlighter()->colours()),
                 u"............TTT.TTTT"_s);
        QCOMPARE(pane.text(), u"<b>bold</b> <i>x</i>"_s);
    }

    // Opening, showing, scrolling through and typing with highlighting on leaves the
    // modified flag, the undo history, the positions and the saved bytes as they are
    // with it off.
    void savedBytesAndHistoryUnchanged_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("highlighting on") << true;
        QTest::newRow("highlighting off") << false;
    }
    void savedBytesAndHistoryUnchanged()
    {
        QFETCH(bool, on);
        Fixture f;
        DocumentEdit *edit = f.edit();
        DocumentPane pane = f.pane();
        pane.setHighlighting(on);
        QByteArray bytes = "<HTML>\r\n<!-- a page\r\nwith a comment -->\r\n<BODY>\r\n";
        for (int i = 0; i < 300; ++i)
            bytes += "<P CLASS=\"x\">caf\xc3\xa9 &amp; <A HREF='a.htm'>a</A></P>\r\n";
        bytes += "<SCRIPT>\r\nvar a = \"<b>\";\r\n</SCRIPT>\r\n</BODY></HTML>";
        const QString path = f.writeFile(u"page.htm"_s, bytes);
        QVERIFY(f.open(path));
        QTextDocument *document = edit->document();
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
        Fixture::settle();
        edit->verticalScrollBar()->setValue(0);
        Fixture::settle();

        QVERIFY(!f.window.docModified());
        QVERIFY(!document->isModified());
        QVERIFY(!document->isUndoAvailable());
        QCOMPARE(pane.length(), f.window.documentText().size());
        const QString copy = f.folder.file(u"copy.htm"_s);
        QVERIFY(f.window.document().SaveFile(copy));
        QFile saved(copy);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);

        // Three characters typed in one place and one elsewhere: two undo steps, with
        // highlighting on and off alike.
        pane.setSelStart(30);
        edit->setFocus();
        QTest::keyClicks(edit, u"abc"_s);
        Fixture::settle();
        pane.setSelStart(120);
        QTest::keyClicks(edit, u"d"_s);
        Fixture::settle();
        QCOMPARE(document->availableUndoSteps(), 2);
        QCOMPARE(pane.selStart(), 121);
        QVERIFY(f.window.docModified());
        edit->undo();
        edit->undo();
        Fixture::settle();
        QVERIFY(!document->isUndoAvailable());
        QVERIFY(!document->isModified());
        QCOMPARE(f.window.documentText().toUtf8(), bytes);
        if (on)
            verifyShownBlocks(edit);
    }

    // A long line goes into the pane in segments; each is coloured, the text keeps its
    // segment breaks out and the document stays unmodified.
    void segmentsOfALongLine()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        QString line;
        while (line.size() < 3 * DocumentPane::SegmentLength + 100)
            line += u"<area shape=rect coords=\"1,2,3,4\" href=\"a.htm\">"_s;
        const QString text = u"<p>\r\n"_s + line + u"\r\n<!-- end -->"_s;
        QVERIFY(f.open(f.writeFile(u"long.htm"_s, text.toUtf8())));
        QVERIFY(DocumentPane::hasSegments(edit->document()));
        QVERIFY(edit->document()->blockCount() > 4);
        for (int i = 0; i < 3; ++i) {
            edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum() * i / 2);
            Fixture::settle();
            verifyShownBlocks(edit);
        }
        QCOMPARE(f.window.documentText(), text);
        QVERIFY(!f.window.docModified());
    }

    // A block longer than the highlighter colours (pasted, so not cut into segments) is
    // shown plain, and a comment it opens still runs on into the lines after it.
    void aVeryLongBlockIsShownPlain()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        DocumentPane pane = f.pane();
        pane.setText(u"<p>\r\nx -->y"_s);
        pane.setSelStart(5);
        QString line;
        while (line.size() < HtmlHighlighter::LongestHighlightedBlock + 10)
            line += u"<b>bold</b> "_s;
        pane.setSelText(line + u"<!--\r\n"_s);
        Fixture::settle();
        const QTextBlock longBlock = edit->document()->findBlockByNumber(1);
        QVERIFY(longBlock.length() - 1 > HtmlHighlighter::LongestHighlightedBlock);
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
        Fixture::settle();
        verifyShownBlocks(edit);
        QCOMPARE(shownMask(longBlock.next(), edit->highlighter()->colours()), u"CCCCC."_s);
        QCOMPARE(edit->highlighter()->stateAfter(longBlock),
                 State {HtmlHighlighter::Context::Comment});
    }

    // A large document: what is shown after scrolling to its end is coloured as the text
    // reads from its start (a script block opened far above), blocks never shown are not
    // coloured, and the states further down come up to date in idle time.
    void largeDocumentScrolledToTheEnd()
    {
        Fixture f;
        DocumentEdit *edit = f.edit();
        QByteArray bytes = "<HTML>\r\n<!-- a comment\r\n";
        for (int i = 0; i < 15000; ++i)
            bytes += "<P CLASS=\"x\">text &amp; more</P>\r\n";
        bytes += "-->\r\n<SCRIPT>\r\n";
        for (int i = 0; i < 15000; ++i)
            bytes += "if (a < b) s = \"<P CLASS='x'>\";\r\n";
        const QString path = f.writeFile(u"large.htm"_s, bytes);
        QVERIFY(f.open(path));
        verifyShownBlocks(edit);

        QScrollBar *bar = edit->verticalScrollBar();
        bar->setValue(bar->maximum());
        Fixture::settle();
        QVERIFY(edit->shownBlocks().second == edit->document()->lastBlock());
        verifyShownBlocks(edit);
        const QTextBlock middle = edit->document()->findBlockByNumber(8000);
        QCOMPARE(shownMask(middle, edit->highlighter()->colours()),
                 QString(middle.length() - 1, u'.'));

        // A comment opened far above turns what is shown at the end into comment, and
        // undoing it turns it back.
        QTextCursor above(edit->document()->findBlockByNumber(15003));
        QCOMPARE(above.block().text(), u"<SCRIPT>"_s);
        above.insertText(u"<!--"_s);
        Fixture::settle();
        verifyShownBlocks(edit);
        const QTextBlock lastLine = edit->document()->lastBlock().previous();
        QCOMPARE(shownMask(lastLine, edit->highlighter()->colours()),
                 QString(lastLine.length() - 1, u'C'));
        // Undo shows where it undid; back at the end, that reads as script again.
        edit->undo();
        Fixture::settle();
        verifyShownBlocks(edit);
        bar->setValue(bar->maximum());
        Fixture::settle();
        verifyShownBlocks(edit);
        QCOMPARE(shownMask(lastLine, edit->highlighter()->colours()),
                 QString(lastLine.length() - 1, u'S'));

        // Idle time brings every state up to date, without the view moving.
        bar->setValue(0);
        QTRY_COMPARE_WITH_TIMEOUT(edit->highlighter()->statesUpToDate(),
                                  edit->document()->blockCount(), 10000);
        State end;
        for (const QString &text : blockTexts(edit->document()))
            end = HtmlHighlighter::endState(text, end);
        QCOMPARE(end,
                 (State {HtmlHighlighter::Context::RawText, HtmlHighlighter::RawElement::Script}));
        QCOMPARE(edit->highlighter()->stateAfter(edit->document()->lastBlock()), end);
    }

    // After an edit the states of the blocks behind it are read again only as far as the
    // edit changes them: an edit that leaves its line's end state as it was has every
    // state up to date once the lines around it are coloured. Whatever the edit, the
    // states end up as a reading from the start gives them.
    void statesFollowAnEdit_data()
    {
        QTest::addColumn<QStringList>("edits"); // "block:column:text", \x7f deleting
        QTest::addColumn<bool>("allUpToDate"); // once blocks 1500 to 1520 are coloured

        QTest::newRow("a letter in a line's text") << QStringList {u"1510:20:x"_s} << true;
        QTest::newRow("a comment opened, closed lines further on")
                << QStringList {u"1510:0:<!--"_s} << false;
        QTest::newRow("a quote opened") << QStringList {u"1510:10:\""_s} << false;
        QTest::newRow("a line break") << QStringList {u"1510:20:\n"_s} << true;
        QTest::newRow("two lines joined") << QStringList {u"1510:-1:\x7f"_s} << true;
        QTest::newRow("lines pasted") << QStringList {u"1510:4:a\n<b\nc>"_s} << true;
        QTest::newRow("a quote opened and closed again")
                << QStringList {u"1510:10:\""_s, u"1512:10:\""_s} << false;
        // Only the chain behind the nearer edit is kept.
        QTest::newRow("an edit in front of another's")
                << QStringList {u"2400:20:y"_s, u"1510:20:x"_s} << false;
        QTest::newRow("an edit behind another's")
                << QStringList {u"1510:20:x"_s, u"2400:0:<!--"_s} << false;
    }
    void statesFollowAnEdit()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, allUpToDate);
        QStringList lines;
        for (int i = 0; i < 3000; ++i) {
            if (i % 50 == 0)
                lines.append(u"<!-- note %1"_s.arg(i));
            else if (i % 50 == 3)
                lines.append(u"end of note -->"_s);
            else if (i % 70 == 5)
                lines.append(u"<script>if (a < b)"_s);
            else if (i % 70 == 9)
                lines.append(u"</script>"_s);
            else
                lines.append(u"<td class=\"c%1\">cell %1 &amp; more</td>"_s.arg(i));
        }
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(lines.join(u'\n'));
        HtmlHighlighter highlighter(&document);
        QVERIFY(highlighter.catchUp(std::chrono::seconds(30)));
        for (const QString &edit : std::as_const(edits)) {
            const QStringList parts = edit.split(u':');
            const QTextBlock block = document.findBlockByNumber(parts.at(0).toInt());
            const int column = parts.at(1).toInt();
            QTextCursor cursor(&document);
            cursor.setPosition(column < 0 ? block.position() + block.length() - 1
                                          : block.position() + column);
            const QString text = parts.mid(2).join(u':');
            if (text == u"\x7f"_s)
                cursor.deleteChar();
            else
                cursor.insertText(text);
        }
        highlighter.highlightBlocks(document.findBlockByNumber(1500),
                                    document.findBlockByNumber(1520));
        if (allUpToDate)
            QCOMPARE(highlighter.statesUpToDate(), document.blockCount());
        QVERIFY(highlighter.catchUp(std::chrono::seconds(30)));
        HtmlHighlighter::State state;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            state = HtmlHighlighter::endState(block.text(), state);
            const std::optional<HtmlHighlighter::State> after = highlighter.stateAfter(block);
            QVERIFY2(after && *after == state, qPrintable(u"block %1"_s.arg(block.blockNumber())));
        }
    }
};

QTEST_MAIN(tst_HtmlHighlighter)
#include "tst_htmlhighlighter.moc"
