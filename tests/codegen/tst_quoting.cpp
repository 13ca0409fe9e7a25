/*
 * Tests the escaping at two levels. The first table runs each pair of Quoting functions on short
 * texts, forwards and back again. The second puts one awkward text into a whole map and looks for
 * the exact line that generate() writes, which shows that each place in a block uses the escaping
 * that fits it. A change to an escaping rule therefore usually shows up in both tables.
 */
#include "codegen/mapgenerator.h"
#include "codegen/quoting.h"
#include "support/mapfixtures.h"

#include <QTest>

// What a typed text becomes in each place of a block, and that reading it back gives the
// text again; then the places of every mode's block in both outputs.
namespace {

using Writer = QString (*)(QStringView);

// The two directions of one place: write escapes a typed text for it, read turns the escaped text
// back. They must be taken from the same place, or the round trip in contexts() means nothing.
struct Context
{
    Writer write;
    Writer read;
};

// Finds the pair by the name used in the table. A name that matches none of the comparisons gets
// the textarea pair, so a misspelt row does not stop here but is tested by the wrong rules.
Context context(const QString &name)
{
    if (name == u"attribute")
        return {Quoting::attribute, Quoting::fromAttribute};
    if (name == u"bare")
        return {Quoting::bareAttribute, Quoting::fromBareAttribute};
    if (name == u"handler")
        return {Quoting::handlerString, Quoting::fromHandlerString};
    if (name == u"script")
        return {Quoting::scriptString, Quoting::fromScriptString};
    return {Quoting::textAreaText, Quoting::fromTextAreaText};
}

} // namespace

class tst_Quoting : public QObject
{
    Q_OBJECT

private slots:
    void contexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        const auto add = [](const char *name, const char *context, const QString &typed,
                            const QString &written) {
            QTest::newRow(name) << QString::fromLatin1(context) << typed << written;
        };
        // Nothing that would end the place: byte for byte, markup and references included.
        for (const char *context : {"attribute", "handler", "script", "textarea"}) {
            // The bare context is left out because this text holds a greater-than sign, which ends
            // an unquoted value and so has to be escaped there.
            add(qPrintable(QStringLiteral("%1: markup kept").arg(QLatin1String(context))), context,
                QStringLiteral("a<br>b&amp;c<b>\u00e9"), QStringLiteral("a<br>b&amp;c<b>\u00e9"));
        }
        add("attribute: double quote", "attribute", QStringLiteral("say \"hi\""),
            QStringLiteral("say &quot;hi&quot;"));
        add("attribute: apostrophe kept", "attribute", QStringLiteral("Ann's"),
            QStringLiteral("Ann's"));
        // The ampersand is not escaped, so a typed reference and a typed quote give the same
        // bytes. Reading cannot tell them apart, which is why contexts() treats typed ampersands
        // separately.
        add("attribute: the user's &quot; kept", "attribute", QStringLiteral("&quot;"),
            QStringLiteral("&quot;"));

        // Quotes matter only as the first character of an unquoted value; here they come later and
        // stay.
        add("bare: markup but its end kept", "bare", QStringLiteral("a<b&amp;c\"'="),
            QStringLiteral("a<b&amp;c\"'="));
        add("bare: space", "bare", QStringLiteral("50 %"), QStringLiteral("50&#32;%"));
        // White space would end the value, so each such character becomes a numeric reference: the
        // tab is 9, the line feed 10, the carriage return 13 and the form feed 12.
        add("bare: tab and line breaks", "bare", QStringLiteral("1\t2\n3\r4\f"),
            QStringLiteral("1&#9;2&#10;3&#13;4&#12;"));
        add("bare: greater-than", "bare", QStringLiteral("a>b"), QStringLiteral("a&gt;b"));
        // A leading quote would begin a quoted value. Only that first one is replaced; the one at
        // the end stays.
        add("bare: leading quotes", "bare", QStringLiteral("\"x\""), QStringLiteral("&quot;x\""));
        add("bare: leading apostrophe", "bare", QStringLiteral("'x'"), QStringLiteral("&#39;x'"));
        // An unquoted value cannot be empty, so a pair of quotes is written, and it must read back
        // as an empty text.
        add("bare: empty", "bare", QString(), QStringLiteral("\"\""));

        // A handler text passes through two layers: the HTML attribute in double quotes, then a
        // script string in apostrophes. An apostrophe therefore gets a backslash for the script,
        // and a double quote becomes a reference for the attribute.
        add("handler: apostrophe", "handler", QStringLiteral("Ann's box"),
            QStringLiteral("Ann\\'s box"));
        add("handler: double quote", "handler", QStringLiteral("say \"hi\""),
            QStringLiteral("say &quot;hi&quot;"));
        // Without the doubling, the last backslash would escape the apostrophe that closes the
        // string.
        add("handler: backslash", "handler", QStringLiteral("C:\\dir\\"),
            QStringLiteral("C:\\\\dir\\\\"));
        add("handler: line breaks", "handler", QStringLiteral("a\r\nb"),
            QStringLiteral("a\\r\\nb"));
        // The attribute turns these references into the character before the script runs.
        add("handler: numeric apostrophe", "handler", QStringLiteral("Ann&#39;s &#x27; &#039"),
            QStringLiteral("Ann\\'s \\' \\'"));
        // Decoded by the attribute, each of these would end or alter the script string, so it is
        // written as the script escape of its character: &bsol; becomes two backslashes, and
        // &NewLine; and &#10; both become \n.
        add("handler: named apostrophe and backslash", "handler",
            QStringLiteral("&apos;&bsol;&NewLine;&#10;&#13;"), QStringLiteral("\\'\\\\\\n\\n\\r"));
        // These stay because they do no harm to a string in apostrophes: &#40; is a parenthesis
        // and &quot; a double quote. Names are case-sensitive and &apos needs its semicolon, so
        // the last two are plain text to a browser.
        add("handler: references that end nothing", "handler",
            QStringLiteral("&#40;&amp;&quot;&APOS;&apos"),
            QStringLiteral("&#40;&amp;&quot;&APOS;&apos"));

        // Script strings stand in double quotes here, so it is the double quote that gets a
        // backslash, and the apostrophe in the next row needs none.
        add("script: double quote and backslash", "script", QStringLiteral("\"a\\b\""),
            QStringLiteral("\\\"a\\\\b\\\""));
        add("script: apostrophe kept", "script", QStringLiteral("Ann's"), QStringLiteral("Ann's"));
        add("script: line breaks", "script", QStringLiteral("a\r\nb"), QStringLiteral("a\\r\\nb"));
        // A browser ends the script at the tag even inside a string. \x3C is the script's escape
        // for the less-than sign, so the string keeps its value while the page no longer contains
        // the tag. Upper case counts too, and a space ends the tag name as well as a greater-than
        // sign does.
        add("script: end tag", "script", QStringLiteral("x</script>y</SCRIPT y"),
            QStringLiteral("x\\x3C/script>y\\x3C/SCRIPT y"));
        // After a comment opening in a script, a start tag makes the browser pass over the next
        // end tag. Escaping the start tag lets the comment opening in the next row stay as typed.
        add("script: start tag", "script", QStringLiteral("<script>"),
            QStringLiteral("\\x3Cscript>"));
        add("script: other tags kept", "script", QStringLiteral("<scripts></scriptx><!--"),
            QStringLiteral("<scripts></scriptx><!--"));
        // The name must be followed by white space, a slash or a greater-than sign to form a tag.
        // At the end of the text the string's closing quote follows, so nothing is escaped.
        add("script: a tag name at the end kept", "script", QStringLiteral("a</script"),
            QStringLiteral("a</script"));
        // The typed backslash is doubled, so reading gives back the four typed characters and not
        // a less-than sign.
        add("script: \\x3C typed", "script", QStringLiteral("\\x3C"), QStringLiteral("\\\\x3C"));

        // References are decoded inside a textarea but tags are not, so &lt; shows as the typed
        // character. The second tag is followed by a line feed, which also ends a tag name.
        add("textarea: end tag", "textarea", QStringLiteral("a</textarea>b</TextArea\n"),
            QStringLiteral("a&lt;/textarea>b&lt;/TextArea\n"));
        add("textarea: other text kept", "textarea",
            QStringLiteral("</textareas> \"quotes\" 'too' </script>"),
            QStringLiteral("</textareas> \"quotes\" 'too' </script>"));
    }

    void contexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // The leading colons are needed because the fetched variable named context hides the
        // function.
        const Context c = ::context(context);
        QCOMPARE(c.write(typed), written);
        // Read back, the text writes the same bytes again; the text itself comes back
        // unless the user typed a reference that stands for what is escaped.
        const QString read = c.read(written);
        // For the typed &#39; in a handler, the written form is \' and reads back as a bare
        // apostrophe. That differs from what was typed, yet it writes \' again, so this check
        // holds where the next one is skipped.
        QCOMPARE(c.write(read), written);
        if (!typed.contains(u'&'))
            QCOMPARE(read, typed);
    }

    // What a user typed lands in each mode's block, classic and modern, escaped for the
    // place it stands in.
    void everyModeAndOutput_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("modern");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");
        // One text with something special for each place: an apostrophe, double quotes, the end
        // tags of both elements, and a backslash at the very end, just before whatever closes the
        // text.
        const QString message = QStringLiteral("Ann's \"box\" </textarea> </script> C:\\");
        const auto add = [&](const char *name, JSMode mode, bool modern, const QString &line) {
            QTest::newRow(name) << int(mode) << modern << message << line;
        };
        // The same message stands twice in one tag under different rules. In the handler the
        // apostrophe and the backslash are escaped for the script; in ALT only the double quotes
        // change.
        add("status bar", JSMode::StatusBar, false,
            QStringLiteral(
                    "<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"page.html\" "
                    "onMouseOver=\"window.status='Ann\\'s &quot;box&quot; </textarea> "
                    "</script> C:\\\\';return true\" "
                    "onMouseOut=\"window.status='';return true\" ALT=\"Ann's &quot;box&quot; "
                    "</textarea> </script> C:\\\">"));
        add("tool tips", JSMode::ToolTips, false,
            QStringLiteral("<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\" HREF=\"page.html\" "
                           "onMouseOver=\"showtip(this,event,'Ann\\'s &quot;box&quot; </textarea> "
                           "</script> C:\\\\')\" onmouseout=\"hidetip()\">"));
        // In the script only its own end tag is broken up and the textarea's stays. The default in
        // the next row is the reverse, as it stands inside the textarea.
        add("text area script", JSMode::TextArea, false,
            QStringLiteral("  TAreaTips[2] = \"Ann's \\\"box\\\" </textarea> \\x3C/script> "
                           "C:\\\\\";"));
        add("text area default", JSMode::TextArea, false,
            QStringLiteral("<FORM NAME=\"TAreaTipsForm\"><TEXTAREA NAME=\"Tips\" ROWS=5 COLS=55 "
                           "value=\"\" wrap=virtual scroll=0 scrollbars=0>Ann's \"box\" "
                           "&lt;/textarea> </script> C:\\</TEXTAREA>"));
        add("modern status bar", JSMode::StatusBar, true,
            QStringLiteral("<area shape=\"rect\" coords=\"1,2,3,4\" href=\"page.html\" "
                           "alt=\"Ann's &quot;box&quot; </textarea> </script> C:\\\" "
                           "title=\"Ann's &quot;box&quot; </textarea> </script> C:\\\">"));
        add("modern tool tips", JSMode::ToolTips, true,
            QStringLiteral("<area shape=\"rect\" coords=\"1,2,3,4\" href=\"page.html\" "
                           "alt=\"Ann's &quot;box&quot; </textarea> </script> C:\\\" "
                           "title=\"Ann's &quot;box&quot; </textarea> </script> C:\\\">"));
        add("modern text area area", JSMode::TextArea, true,
            QStringLiteral("<area shape=\"rect\" coords=\"1,2,3,4\" href=\"page.html\" "
                           "alt=\"Ann's &quot;box&quot; </textarea> </script> C:\\\" "
                           "data-message=\"Ann's &quot;box&quot; </textarea> </script> C:\\\">"));
        // The attribute and the content of one element side by side: quotes become references in
        // the first, and the end tag is escaped in the second.
        add("modern text area default", JSMode::TextArea, true,
            QStringLiteral("<textarea name=\"Tips\" rows=\"5\" cols=\"55\" "
                           "data-map=\"Ann's &quot;box&quot; </textarea> </script> C:\\\">"
                           "Ann's \"box\" &lt;/textarea> </script> C:\\</textarea>"));
        add("modern script's map name", JSMode::TextArea, true,
            QStringLiteral("  const mapName = \"Ann's \\\"box\\\" </textarea> \\x3C/script> "
                           "C:\\\\\";"));
        const QString path = QStringLiteral("/home/ann/Ann's \"box\" </script>.gif");
        QTest::newRow("switching images script")
                << int(JSMode::SwitchImages) << false << path
                << QStringLiteral("image1on.src = \"file:///home/ann/Ann's \\\"box\\\" "
                                  "\\x3C/script>.gif\";");
        QTest::newRow("switching images default")
                << int(JSMode::SwitchImages) << false << path
                << QStringLiteral(
                           "<IMG SRC=\"file:///home/ann/Ann's &quot;box&quot; </script>.gif\" "
                           "name=\"altimg\">");
        // An image path is no use as a text, so the alt expected here is the area's target, and
        // the path goes into data-image.
        QTest::newRow("modern switching images")
                << int(JSMode::SwitchImages) << true << path
                << QStringLiteral("<area shape=\"rect\" coords=\"1,2,3,4\" href=\"page.html\" "
                                  "alt=\"page.html\" data-image=\"file:///home/ann/Ann's "
                                  "&quot;box&quot; </script>.gif\">");
    }

    void everyModeAndOutput()
    {
        QFETCH(int, mode);
        QFETCH(bool, modern);
        QFETCH(QString, message);
        QFETCH(QString, line);
        Map map;
        // The map's name takes the text too, where a mode writes it into its script.
        map.name = modern && JSMode(mode) == JSMode::TextArea ? message : QStringLiteral("M");
        map.pictureWidth = QStringLiteral("10");
        map.pictureHeight = QStringLiteral("10");
        map.fileNameOnly = false;
        map.pictureFileUrl = QStringLiteral("p.gif");
        map.mode = JSMode(mode);
        map.modernHtml = modern;
        // The text serves as the default and as the area's message at once, so the rows for both
        // places can use the same map.
        map.defaultContent = message;
        map.areas << MapFixtures::area(Shape::Rectangle, QStringLiteral("1, 2, 3, 4"),
                                       QStringLiteral("page.html"), QString(), message);
        // The whole line has to match, so a stray character before or after the escaped text fails
        // too. On failure the full block is printed, since the row alone does not show which line
        // came closest.
        const QStringList lines = MapGenerator::generate(map).split(QStringLiteral("\r\n"));
        QVERIFY2(lines.contains(line), qPrintable(lines.join(u'\n')));
    }
};

QTEST_APPLESS_MAIN(tst_Quoting)
#include "tst_quoting.moc"
