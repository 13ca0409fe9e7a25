#include "document/documentpane.h"
#include "formats/ansitext.h"

#include <QPlainTextEdit>
#include <QTest>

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
        QTest::newRow("between CR and LF") << 3 << 2;
        QTest::newRow("second line") << 4 << 3;
        QTest::newRow("empty line") << 8 << 6;
        QTest::newRow("last line") << 11 << 8;
        QTest::newRow("end") << 12 << 9;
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
        if (position <= 12 && position != 3)
            QCOMPARE(DocumentPane::fromPanePosition(edit.document(), panePosition), position);
    }

    void selectionTextAndReplacement()
    {
        QPlainTextEdit edit;
        DocumentPane pane(&edit);
        pane.setText(QStringLiteral("<HTML>\r\n<BODY>\r\n</HTML>"));
        pane.select(6, 10);
        QCOMPARE(pane.selStart(), 6);
        QCOMPARE(pane.selLength(), 10);
        QCOMPARE(pane.selText(), QStringLiteral("\r\n<BODY>\r\n"));
        pane.setSelText(QStringLiteral("\r\nx\r\n"));
        QCOMPARE(pane.text(), QStringLiteral("<HTML>\r\nx\r\n</HTML>"));
        QCOMPARE(pane.selLength(), 0);
        QCOMPARE(pane.selStart(), 11);
        QCOMPARE(pane.text(QStringLiteral("\n")), QStringLiteral("<HTML>\nx\n</HTML>"));

        // Every character comes back as it is, a no-break space too.
        pane.setText(QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b\rc"));
        QCOMPARE(pane.text(), QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b\r\nc"));
    }

    void textCodecRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("plain") << int(AnsiText::Encoding::Utf8)
                               << QStringLiteral("plain");
        QTest::newRow("utf-8 with bom")
                << QByteArray("\xEF\xBB\xBFK\xC3\xA9lvra") << int(AnsiText::Encoding::Utf8)
                << QString(QChar(0xFEFF)) + QStringLiteral("K") + QChar(0xE9)
                        + QStringLiteral("lvra");
        QTest::newRow("windows-1252")
                << QByteArray("caf\xE9 \x80 \x93") << int(AnsiText::Encoding::Windows1252)
                << QStringLiteral("caf") + QChar(0xE9) + QStringLiteral(" ") + QChar(0x20AC)
                        + QStringLiteral(" ") + QChar(0x201C);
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
        QCOMPARE(AnsiText::encode(decoded.text, decoded.encoding), bytes);
    }

    void windows1252TextThatNoLongerFitsIsWrittenAsUtf8()
    {
        AnsiText::Encoding used = AnsiText::Encoding::Windows1252;
        const QString text = QStringLiteral("caf") + QChar(0xE9) + QChar(0x4E2D);
        QCOMPARE(AnsiText::encode(text, AnsiText::Encoding::Windows1252, &used), text.toUtf8());
        QCOMPARE(int(used), int(AnsiText::Encoding::Utf8));
    }
};

QTEST_MAIN(tst_DocumentPane)
#include "tst_documentpane.moc"
