/*
 * Checks the list of output modes from three sides: its order and lookup, the header texts of each
 * mode, and a full round trip. The round trip generates a block for each registered mode in
 * classic and modern form, compares its script line and its ending with what the mode's OutputMode
 * object reports, then gives the block to MapReader and expects the same mode and form back. The
 * writer's facts and the reader's result are thus held against the same text.
 */
#include "codegen/mapgenerator.h"
#include "codegen/mapreader.h"
#include "codegen/outputmodes.h"
#include "support/mapfixtures.h"

#include <QTest>

// The registry of output modes, and what each mode's writers and its reader rules must
// agree on: a block names its mode in its script where it has one, ends where the reader
// looks for its end, and is read back in its mode.
class tst_OutputModes : public QObject
{
    Q_OBJECT

private slots:
    // The expected order is spelled out here and not taken from the registry, so moving an entry
    // there fails the test.
    void registryKeepsTheFlagOrder()
    {
        const QList<JSMode> order {JSMode::Disabled, JSMode::StatusBar, JSMode::SwitchImages,
                                   JSMode::TextArea, JSMode::ToolTips};
        const QList<const OutputMode *> &modes = OutputModes::all();
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // at(i) below within both lists.
        QCOMPARE(modes.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i) {
            QCOMPARE(modes.at(i)->mode(), order.at(i));
            // Addresses are compared, not contents: of() must hand out the very object that all()
            // lists.
            QCOMPARE(&OutputModes::of(order.at(i)), modes.at(i));
        }
        // A value outside the list falls back to the standard map.
        QCOMPARE(OutputModes::of(JSMode(99)).mode(), JSMode::Disabled);
    }

    void modeHeaders_data()
    {
        // The headers are compared exactly, so the leading space and the closing colon are part of
        // each expected text.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");
        QTest::newRow("disabled")
                << int(JSMode::Disabled)
                << QStringLiteral(" Java Script Disabled - No Messages will be inserted!");
        QTest::newRow("status bar")
                << int(JSMode::StatusBar)
                << QStringLiteral(" Status Bar Messages (Netscape), and Tool Tips (MSIE):");
        QTest::newRow("switching images")
                << int(JSMode::SwitchImages) << QStringLiteral(" Switching Images:");
        QTest::newRow("text area")
                << int(JSMode::TextArea) << QStringLiteral(" Switching Text Area Messages:");
        QTest::newRow("tool tips")
                << int(JSMode::ToolTips) << QStringLiteral(" Tool Tip Messages:");
    }
    void modeHeaders()
    {
        QFETCH(int, mode);
        QFETCH(QString, header);
        QCOMPARE(OutputModes::of(JSMode(mode)).listHeader(), header);
    }

    void defaultHeadersCarryTheDefault()
    {
        // The default goes in as it is, spaces included: " Hi " gives "(Default Message: Hi ):". A
        // null default still yields a header, with nothing after the inner colon, which differs
        // from the modes below that have no such header and return no value.
        QCOMPARE(OutputModes::of(JSMode::SwitchImages).defaultHeader(QStringLiteral("pic.gif")),
                 QStringLiteral(" Switching Images (Default Image:pic.gif):"));
        QCOMPARE(OutputModes::of(JSMode::TextArea).defaultHeader(QStringLiteral(" Hi ")),
                 QStringLiteral(" Text Area Messages (Default Message: Hi ):"));
        QCOMPARE(OutputModes::of(JSMode::TextArea).defaultHeader(QString()),
                 QStringLiteral(" Text Area Messages (Default Message:):"));
        for (const JSMode mode : {JSMode::Disabled, JSMode::StatusBar, JSMode::ToolTips})
            QVERIFY(!OutputModes::of(mode).defaultHeader(QStringLiteral("x")).has_value());
    }

    void blocksAgreeWithTheReader_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("modern");
        // The rows come from the registry, so a newly added mode is tested without a change here.
        // With the five modes expected above this makes ten rows.
        for (const OutputMode *mode : OutputModes::all()) {
            for (const bool modern : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                        mode->option().caption, modern ? u"modern" : u"classic")))
                        << int(mode->mode()) << modern;
        }
    }
    void blocksAgreeWithTheReader()
    {
        QFETCH(int, mode);
        QFETCH(bool, modern);
        const OutputMode &writer = OutputModes::of(JSMode(mode));
        Map map = MapFixtures::logoMap(JSMode(mode), true);
        map.modernHtml = modern;
        map.defaultContent = QStringLiteral("off.gif");
        // Disabled mode keeps no messages.
        const QString message
                = JSMode(mode) == JSMode::Disabled ? QString() : QStringLiteral("on.gif");
        map.areas << MapFixtures::area(Shape::Rectangle, QStringLiteral("1, 2, 30, 40"),
                                       QStringLiteral("a.html"), QString(), message);
        const QString block = MapGenerator::generate(map);
        // Shows the choice generate() makes: modernHtml leads to InsertModernMap(), otherwise the
        // mode's own classicBlock() writes the block.
        QCOMPARE(block, modern ? MapGenerator::InsertModernMap(map) : writer.classicBlock(map));

        // The two forms decide differently whether the block names its mode: the modern one by a
        // script name that is not empty, the classic one by classicScript().
        const bool named = modern ? !writer.scriptName().isEmpty() : writer.classicScript();
        // The list holds whole lines, so a line that merely contains the text does not count.
        // Comparing with named also fails a block that has the line where it should not.
        QCOMPARE(block.split(QStringLiteral("\r\n")).contains(writer.functionsLine()), named);

        // An empty closingLine means that the block ends with the common end comment. The line
        // breaks belong to the block: with lineBreaks at 1, it must end in the closing line and
        // one CR LF.
        const BlockEnd end = writer.blockEnd();
        const QString last = end.closingLine.isEmpty() ? QStringLiteral("<!-- End Image Map-->")
                                                       : end.closingLine;
        QVERIFY2(block.endsWith(last + QStringLiteral("\r\n").repeated(end.lineBreaks)),
                 qPrintable(block.right(60)));

        // Text after the block stays outside it, however it begins.
        const QString text = block + QStringLiteral("\r\n\r\n<p>after</p>");
        // The appended text starts with line breaks of its own, so a reader that swallowed all
        // blank lines after the block would report an end that is too large.
        const MapReadResult read = MapReader::readAt(text, 0);
        // This has to come before the lines that dereference read.map; on failure it prints the
        // reader's problem.
        QVERIFY2(read.map, qPrintable(read.problem));
        // The block starts at offset 0, so its size is also the offset just past its last
        // character.
        QCOMPARE(read.map->end, block.size());
        QCOMPARE(int(read.map->description.mode), mode);
        QCOMPARE(read.map->description.modernHtml, modern);
    }
};

QTEST_APPLESS_MAIN(tst_OutputModes)
#include "tst_outputmodes.moc"
