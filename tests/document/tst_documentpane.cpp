/*
 * Checks that a text put into a QPlainTextEdit through DocumentPane comes back character for
 * character, although the editor holds a long line as several blocks. Texts are set at once with
 * setText, or piecemeal with startLoad followed by repeated fill calls, and are then edited by
 * code and by key presses. The expected result is built alongside by applying the same edits to a
 * plain QString. Two position scales run through the tests: positions in the text, where a line
 * break counts two, and block positions in the editor. AnsiText's decoding and encoding of file
 * bytes is checked here as well.
 */
#include "document/documentpane.h"
#include "formats/ansitext.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A line of `length` characters built from `piece` repeated.
QString line(qsizetype length, const QString &piece)
{
    // Appends whole pieces until the length is reached, then cuts off the excess. The piece must
    // not be empty, or the loop would not end; a length of 0 gives an empty string.
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// Every block of the pane is at most a segment long.
bool segmentsAreShort(const QPlainTextEdit &edit)
{
    // QTextBlock::length() counts the block's separator too, hence the 1 taken off before
    // comparing with the limit.
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        if (b.length() - 1 > DocumentPane::SegmentLength)
            return false;
    return true;
}

} // namespace

class tst_DocumentPane : public QObject
{
    Q_OBJECT

private slots:
    void positionsCountALineBreakAsTwo_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("panePosition");
        // "ab\r\ncd\r\n\r\nef": a=0 b=1 CR=2 LF=3 c=4 d=5 CR=6 LF=7 CR=8 LF=9 e=10 f=11
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("before first break") << 2 << 2;
        // Positions 2 and 3 both give pane position 2, as the pane has one separator where the
        // text has CR and LF.
        QTest::newRow("between CR and LF") << 3 << 2;
        QTest::newRow("second line") << 4 << 3;
        // Two breaks lie before position 8, and each counts one less in the pane: 8 - 2 = 6.
        QTest::newRow("empty line") << 8 << 6;
        QTest::newRow("last line") << 11 << 8;
        QTest::newRow("end") << 12 << 9;
        // A position beyond the text is held to its end, 12 - 3 breaks = 9.
        QTest::newRow("past the end") << 50 << 9;
    }
    void positionsCountALineBreakAsTwo()
    {
        QFETCH(int, position);
        QFETCH(int, panePosition);
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        pane.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        QCOMPARE(pane.length(), 12);
        QCOMPARE(DocumentPane::toPanePosition(edit.document(), position), panePosition);
        // The way back is checked where it is unambiguous: pane position 2 answers 2, not 3, and
        // pane position 9 answers 12, not 50.
        if (position <= 12 && position != 3)
            QCOMPARE(DocumentPane::fromPanePosition(edit.document(), panePosition), position);
    }

    void selectionTextAndReplacement()
    {
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        pane.setText(QStringLiteral("<HTML>\r\n<BODY>\r\n</HTML>"));
        // Position 6 is the CR after <HTML>; the 10 characters are CR LF, the six of <BODY>, and
        // CR LF.
        pane.select(6, 10);
        QCOMPARE(pane.selStart(), 6);
        QCOMPARE(pane.selLength(), 10);
        QCOMPARE(pane.selText(), QStringLiteral("\r\n<BODY>\r\n"));
        pane.setSelText(QStringLiteral("\r\nx\r\n"));
        QCOMPARE(pane.text(), QStringLiteral("<HTML>\r\nx\r\n</HTML>"));
        QCOMPARE(pane.selLength(), 0);
        // The caret ends up behind the new text: 6 + 5 characters = 11.
        QCOMPARE(pane.selStart(), 11);
        QCOMPARE(pane.text(QStringLiteral("\n")), QStringLiteral("<HTML>\nx\n</HTML>"));

        // Every character comes back as it is, a no-break space too.
        pane.setText(QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b\rc"));
        // A lone CR is taken as a line break as well and comes back as CR LF.
        QCOMPARE(pane.text(), QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b\r\nc"));
    }

    void textCodecRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("plain") << int(AnsiText::Encoding::Utf8)
                               << QStringLiteral("plain");
        // The byte order mark stays in the text as U+FEFF, so that encoding the text writes its
        // three bytes again.
        QTest::newRow("utf-8 with bom")
                << QByteArray("\xEF\xBB\xBFK\xC3\xA9lvra") << int(AnsiText::Encoding::Utf8)
                << QString(QChar(0xFEFF)) + QStringLiteral("K") + QChar(0xE9)
                        + QStringLiteral("lvra");
        // The byte E9 followed by a space is not valid UTF-8, so these bytes have to be read as
        // Windows-1252.
        QTest::newRow("windows-1252")
                << QByteArray("caf\xE9 \x80 \x93") << int(AnsiText::Encoding::Windows1252)
                << QStringLiteral("caf") + QChar(0xE9) + QStringLiteral(" ") + QChar(0x20AC)
                        + QStringLiteral(" ") + QChar(0x201C);
        // Windows-1252 gives these five bytes no character. They become the control characters of
        // the same value, so that saving can restore them.
        QTest::newRow("unassigned bytes kept")
                << QByteArray("\x81\x8D\x8F\x90\x9D") << int(AnsiText::Encoding::Windows1252)
                << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D");
    }
    void textCodecRoundTrips()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        const AnsiText::Decoded decoded = AnsiText::decode(bytes);
        QCOMPARE(int(decoded.encoding), encoding);
        QCOMPARE(decoded.text, text);
        // Encoding with the encoding that decode reported must give the very bytes that came in,
        // or opening and saving a file would change it.
        QCOMPARE(AnsiText::encode(decoded.text, decoded.encoding), bytes);
    }

    void longLinesComeBackWhole_data()
    {
        QTest::addColumn<QString>("text");
        const QString tags = QStringLiteral("<AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"a.htm\">");
        QTest::newRow("one line with spaces") << line(20000, tags);
        // Without a space there is no natural place to cut, so the cuts have to fall inside the
        // run of letters.
        QTest::newRow("one line without a break")
                << line(3 * DocumentPane::SegmentLength + 17, QStringLiteral("x"));
        // A pair that would straddle the cut stays together.
        QTest::newRow("surrogate pairs at the cut")
                << line(DocumentPane::SegmentLength - 1, QStringLiteral("y"))
                        + line(4000, QString::fromUtf16(u"\U0001F600"));
        // The line of exactly SegmentLength characters fits into one block, between two lines that
        // need cutting. The empty line and the final CR LF check that real breaks stay apart from
        // segment breaks.
        QTest::newRow("long and short lines, CR LF") << QStringLiteral("<HTML>\r\n")
                        + line(9000, tags) + QStringLiteral("\r\n\r\n")
                        + line(DocumentPane::SegmentLength, QStringLiteral("z"))
                        + QStringLiteral("\r\n") + line(5000, tags) + QStringLiteral("\r\n");
    }
    void longLinesComeBackWhole()
    {
        QFETCH(QString, text);
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        pane.setText(text);
        // Each row has a line longer than SegmentLength, so the document must hold segments.
        QVERIFY(DocumentPane::hasSegments(edit.document()));
        QVERIFY(segmentsAreShort(edit));
        // A segment break taken for a line break would show up here as an extra CR LF.
        QCOMPARE(pane.text(), text);
        QCOMPARE(pane.length(), int(text.size()));
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.text().isEmpty() || !b.text().at(0).isLowSurrogate());

        // Positions and selections across segment breaks are those of the text.
        for (int at : {0, 1, 4095, 4096, 4097, 8191, 8192, 9000, int(text.size()) - 1}) {
            // Leaves out positions past the end of a short text and those between CR and LF, which
            // do not map back to themselves.
            if (at >= text.size() || (at > 0 && text.at(at - 1) == QLatin1Char('\r')))
                continue;
            const int panePosition = DocumentPane::toPanePosition(edit.document(), at);
            QCOMPARE(DocumentPane::fromPanePosition(edit.document(), panePosition), at);
            pane.select(at, 600);
            QCOMPARE(pane.selStart(), at);
            // Near the end fewer than 600 characters are left; the selection has to stop at the
            // end just as mid() does.
            QCOMPARE(pane.selText(), text.mid(at, 600));
        }
    }

    void editsInsideSegments()
    {
        const QString text = line(3 * DocumentPane::SegmentLength, QStringLiteral("ab "));
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        pane.setText(text);
        // The text position at which the second block begins. The break before it adds nothing to
        // the text, so the positions below can be used in the plain string too.
        const int cut = DocumentPane::fromPanePosition(
                edit.document(), edit.document()->findBlockByNumber(1).position());
        QVERIFY(cut > 0 && cut < text.size());

        // A line break inserted or typed inside a segment is a line break.
        pane.setSelStart(cut + 10);
        // Splits the second block in two: its first ten characters with <P>, then <P> with the
        // rest of that segment.
        pane.setSelText(QStringLiteral("<P>\r\n<P>"));
        QString expected = text;
        expected.insert(cut + 10, QStringLiteral("<P>\r\n<P>"));
        QCOMPARE(pane.text(), expected);
        pane.setSelStart(cut + 2);
        // Splits the second block once more, two characters after its start. The second segment
        // now takes up blocks 1 to 3, so the third segment starts at block 4 and the fourth at
        // block 5.
        QTest::keyClick(&edit, Qt::Key_Return);
        expected.insert(cut + 2, QStringLiteral("\r\n"));
        QCOMPARE(pane.text(), expected);

        // Backspace at a segment's start deletes the character before the break.
        const QTextBlock third = edit.document()->findBlockByNumber(4);
        // Makes sure that the block follows a segment break and not one of the line breaks just
        // put in.
        QVERIFY(DocumentPane::startsSegment(third));
        const int thirdStart = DocumentPane::fromPanePosition(edit.document(), third.position());
        pane.setSelStart(thirdStart);
        // The end of one segment and the start of the next are the same text position; setSelStart
        // picks the start of the later block.
        QCOMPARE(edit.textCursor().position(), third.position());
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // Had Backspace merely joined the two blocks, the text would still hold this character.
        expected.remove(thirdStart - 1, 1);
        QCOMPARE(pane.text(), expected);

        // Delete at a segment's end deletes the character after the break.
        const QTextBlock fourth = edit.document()->findBlockByNumber(5);
        QVERIFY(DocumentPane::startsSegment(fourth));
        const int fourthStart = DocumentPane::fromPanePosition(edit.document(), fourth.position());
        // The caret is placed with a cursor of its own, because setSelStart would put it on the
        // other side of the break.
        QTextCursor atEnd(fourth.previous());
        atEnd.movePosition(QTextCursor::EndOfBlock);
        edit.setTextCursor(atEnd);
        QCOMPARE(pane.selStart(), fourthStart);
        QTest::keyClick(&edit, Qt::Key_Delete);
        expected.remove(fourthStart, 1);
        QCOMPARE(pane.text(), expected);

        // A deletion across a segment break loses only the characters; undo brings the
        // break back.
        const QString before = pane.text();
        // thirdStart dates from before the Backspace, so the segment now starts one character
        // earlier; the 40 characters still reach across it.
        pane.select(thirdStart - 20, 40);
        pane.setSelText(QString());
        expected.remove(thirdStart - 20, 40);
        QCOMPARE(pane.text(), expected);
        edit.undo();
        QCOMPARE(pane.text(), before);
        QVERIFY(segmentsAreShort(edit));
    }

    // A large text goes in piece by piece while what is in is edited: the pieces follow at
    // the end, the text comes out whole with the edits, and once it is all in one undo
    // takes the edits back, segments and all.
    void editsWhileTheTextGoesIn_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("byBackspace");
        // The text: a short line, a long line of 40 segments from position 8, short lines.
        QTest::newRow("typed at the start") << 0 << 0 << QStringLiteral("a") << false;
        // The long line starts at 8, after the six characters of <HTML> and CR LF.
        QTest::newRow("a line break inside a segment")
                << 8 + 5000 << 0 << QStringLiteral("<P>\r\n") << false;
        QTest::newRow("a stretch over segment breaks replaced")
                << 8 + 3000 << 9000 << QStringLiteral("b\r\nc") << false;
        // The -1 is replaced in the test, where the segment's start can be looked up.
        QTest::newRow("Backspace at a segment's start") << -1 << 1 << QString() << true;
        // Position 6 is the CR after <HTML>; removing two characters takes the whole break away.
        QTest::newRow("a line joined to the long one") << 6 << 2 << QString() << false;
    }
    void editsWhileTheTextGoesIn()
    {
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(bool, byBackspace);
        const QString tags = QStringLiteral("<AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"a.htm\">");
        QString text = QStringLiteral("<HTML>\r\n") + line(40 * DocumentPane::SegmentLength, tags);
        while (text.size() < 3 * 1000 * 1000)
            text += QStringLiteral("\r\n") + tags;
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        // Takes the text in the pane's own form and puts in a first part; fill has to be called
        // for the rest.
        const QString held = pane.startLoad(DocumentPane::toPaneText(text));
        QVERIFY(pane.isFilling());
        // A time limit of zero must leave work over, since the edit below has to happen in the
        // middle of filling.
        pane.fill(std::chrono::milliseconds(0));
        QVERIFY(pane.isFilling());
        QVERIFY(pane.length() < text.size());

        QString expected = text;
        if (byBackspace) {
            // Block 0 is <HTML> and the long line starts at block 1, so block 3 is its third
            // segment.
            const QTextBlock segment = edit.document()->findBlockByNumber(3);
            QVERIFY(DocumentPane::startsSegment(segment));
            at = DocumentPane::fromPanePosition(edit.document(), segment.position());
            pane.setSelStart(at);
            QTest::keyClick(&edit, Qt::Key_Backspace);
            expected.remove(at - 1, 1);
        } else {
            pane.select(at, removed);
            pane.setSelText(inserted);
            expected.replace(at, removed, inserted);
        }
        // The end of the text is not in yet, so the comparison stops 100 characters past the edit.
        QCOMPARE(pane.text().left(at + 100), expected.left(at + 100));
        // While the text goes in there is nothing to undo; the edit becomes an undo step once the
        // filling is done.
        QVERIFY(!edit.document()->isUndoAvailable());

        while (pane.isFilling())
            pane.fill(std::chrono::milliseconds(50));
        QCOMPARE(pane.text(), expected);
        QVERIFY(edit.document()->isUndoAvailable());
        edit.undo();
        QCOMPARE(pane.text(), text);
        QVERIFY(segmentsAreShort(edit));
        QVERIFY(!edit.document()->isUndoAvailable());
        edit.redo();
        QCOMPARE(pane.text(), expected);
        // Edits after it undo first, then it.
        pane.setSelStart(0);
        pane.setSelText(QStringLiteral("z"));
        edit.undo();
        QCOMPARE(pane.text(), expected);
        edit.undo();
        QCOMPARE(pane.text(), text);
        // Undo has restored the loaded state, so the sizes must agree, segment breaks included.
        // characterCount() also counts the last block's separator, hence the 1 taken off.
        QCOMPARE(held.size(), edit.document()->characterCount() - 1);
    }

    void aLoadDropsTheRestOfAFill()
    {
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        pane.startLoad(line(2 * 1000 * 1000, QStringLiteral("<P>ab</P>\n")));
        QVERIFY(pane.isFilling());
        // The new text must drop what is still waiting, or later pieces would be added after
        // <HTML>.
        pane.setText(QStringLiteral("<HTML>"));
        QVERIFY(!pane.isFilling());
        QCOMPARE(pane.text(), QStringLiteral("<HTML>"));
        QVERIFY(edit.document()->isUndoRedoEnabled());
        // With nothing left to put in, fill reports the work as complete.
        QCOMPARE(pane.fill(std::chrono::milliseconds(5)), 1.0);
    }

    void shortLinesHaveNoSegments()
    {
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        // A line of exactly SegmentLength characters is still within the limit and stays one
        // block.
        pane.setText(line(DocumentPane::SegmentLength, QStringLiteral("q"))
                     + QStringLiteral("\r\nab"));
        QVERIFY(!DocumentPane::hasSegments(edit.document()));
        QCOMPARE(edit.document()->blockCount(), 2);
    }

    void windows1252TextThatNoLongerFitsIsWrittenAsUtf8()
    {
        // Starts with the encoding asked for, so the check below fails unless encode reports the
        // change.
        AnsiText::Encoding used = AnsiText::Encoding::Windows1252;
        // E9 exists in Windows-1252 but 4E2D does not; one such character turns the whole text to
        // UTF-8, the E9 included.
        const QString text = QStringLiteral("caf") + QChar(0xE9) + QChar(0x4E2D);
        QCOMPARE(AnsiText::encode(text, AnsiText::Encoding::Windows1252, &used), text.toUtf8());
        QCOMPARE(int(used), int(AnsiText::Encoding::Utf8));
    }
};

QTEST_MAIN(tst_DocumentPane)
#include "tst_documentpane.moc"
