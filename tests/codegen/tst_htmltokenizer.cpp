/*
 * Feeds short pieces of HTML to HtmlTokenizer and compares what comes out as readable strings. The
 * helper tokens() calls next() until it returns nothing, and describe() turns each token into one
 * line. The first test compares the whole lines with strict quotes; the second cuts them down to
 * the attributes and compares strict with lenient quotes on the same input.
 */
#include "codegen/htmltokenizer.h"

#include <QTest>

// The tokenizer the map reader reads pages with: tags and their attributes, comments and
// raw text as a browser splits them, what an unclosed tag, comment or value takes, and the
// lenient quotes of Kelvra's own blocks.
namespace {

using Token = HtmlTokenizer::Token;

// Handed to the tokenizer as the tags whose attributes it reports. They are in lower case, yet
// <IMG> in the rows matches too.
constexpr QStringView KeptTags[] = {u"img", u"map", u"area"};

// "tag <img src=a.gif> [src=a.gif]": the kind, the token's text and its attributes, each
// with its quotes.
QString describe(const Token &token, QStringView text)
{
    // Indexed by the token's kind, so the order must follow the values of the enum. A kind added
    // there needs its word at the same position here.
    static const char *const Kinds[] = {"tag", "end", "comment", "raw"};
    QString line = QString::fromLatin1(Kinds[int(token.kind)]);
    // begin and end are offsets into the whole text, end exclusive, so text must be the very
    // string the tokenizer was given.
    line.append(u' ').append(text.sliced(token.begin, token.end - token.begin));
    // Shows up for tags cut off by the end of the text. A comment that runs to the end is expected
    // without this mark.
    if (!token.closed)
        line.append(QStringLiteral(" (unclosed)"));
    for (const HtmlTokenizer::Attribute &a : token.attributes) {
        line.append(QStringLiteral(" [")).append(a.name);
        // A null quote means the value was written without one. So alt="" prints as [alt=""],
        // while an unquoted empty value prints as the name alone, like an attribute without =.
        if (!a.quote.isNull())
            line.append(u'=').append(a.quote).append(a.value).append(a.quote);
        else if (!a.value.isEmpty())
            line.append(u'=').append(a.value);
        line.append(u']');
    }
    return line;
}

QStringList tokens(const QString &text, HtmlTokenizer::Quotes quotes)
{
    HtmlTokenizer tokenizer(text, 0, text.size(), quotes, KeptTags);
    QStringList found;
    // An empty optional ends the loop, so the list holds the tokens in the order next() gives
    // them.
    while (const std::optional<Token> token = tokenizer.next())
        found << describe(*token, text);
    return found;
}

} // namespace

class tst_HtmlTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Names keep the case they were written in. The / before > belongs to the unquoted value,
        // hence "10/", and "Hi " gives no token.
        QTest::newRow("tags and attributes; the text between them skipped")
                << QStringLiteral("<p class=x>Hi <IMG SRC=\"a.gif\" usemap='#m' ismap width=10/>"
                                  "</p>")
                << QStringList {QStringLiteral("tag <p class=x>"),
                                QStringLiteral("tag <IMG SRC=\"a.gif\" usemap='#m' ismap width=10/>"
                                               " [SRC=\"a.gif\"] [usemap='#m'] [ismap] "
                                               "[width=10/]"),
                                QStringLiteral("end </p>")};
        // Blanks after = are skipped, so in "href= nohref" the second word is the value of href
        // and not an attribute of its own.
        QTest::newRow("blanks and line breaks around = and between attributes")
                << QStringLiteral("<area\n shape = \"rect\"\tcoords\n=\n'1,2' href= nohref>")
                << QStringList {QStringLiteral("tag <area\n shape = \"rect\"\tcoords\n=\n'1,2' "
                                               "href= nohref> [shape=\"rect\"] [coords='1,2'] "
                                               "[href=nohref]")};
        QTest::newRow("only the named tags keep their attributes; end tags none")
                << QStringLiteral("<a href=x><map name=m></map name=x>")
                << QStringList {QStringLiteral("tag <a href=x>"),
                                QStringLiteral("tag <map name=m> [name=m]"),
                                QStringLiteral("end </map name=x>")};
        // "<!-->" and "<!--->" are already complete. The last comment finds no end and takes the
        // rest of the text, so its <img> must not appear as a tag.
        QTest::newRow("comments: empty, abrupt, with dashes inside, unclosed")
                << QStringLiteral("<!----><!--><!---> x <!-- a -- b --> <!-- open <img>")
                << QStringList {QStringLiteral("comment <!---->"), QStringLiteral("comment <!-->"),
                                QStringLiteral("comment <!--->"),
                                QStringLiteral("comment <!-- a -- b -->"),
                                QStringLiteral("comment <!-- open <img>")};
        // "</ x>" and "<//>" count as comments, while "</>" gives no token at all. The < before a
        // blank or a digit is plain text.
        QTest::newRow("declarations, instructions and odd end tags; a < that opens nothing")
                << QStringLiteral("<!DOCTYPE html><?xml v=\"1\"?>a < b <3 </ x></><//>")
                << QStringList {QStringLiteral("comment <!DOCTYPE html>"),
                                QStringLiteral("comment <?xml v=\"1\"?>"),
                                QStringLiteral("comment </ x>"), QStringLiteral("comment <//>")};
        // "</scripts>" does not end the script because its name goes on after "script"; "</SCRIPT
        // >" does, and so does "</xmp/>" for xmp.
        QTest::newRow("raw text up to its own end tag, in any case")
                << QStringLiteral("<script>a = \"</p><img>\"; b = '</scripts>';</SCRIPT >"
                                  "<style>p{}</style><textarea><b></textarea>"
                                  "<title>a<b</title><xmp><i></xmp/>")
                << QStringList {QStringLiteral("tag <script>"),
                                QStringLiteral("raw a = \"</p><img>\"; b = '</scripts>';"),
                                QStringLiteral("end </SCRIPT >"),
                                QStringLiteral("tag <style>"),
                                QStringLiteral("raw p{}"),
                                QStringLiteral("end </style>"),
                                QStringLiteral("tag <textarea>"),
                                QStringLiteral("raw <b>"),
                                QStringLiteral("end </textarea>"),
                                QStringLiteral("tag <title>"),
                                QStringLiteral("raw a<b"),
                                QStringLiteral("end </title>"),
                                QStringLiteral("tag <xmp>"),
                                QStringLiteral("raw <i>"),
                                QStringLiteral("end </xmp/>")};
        // The / does not close a script, so the <img> after it is raw text. Without an end tag the
        // raw text runs to the end and no end token follows.
        QTest::newRow("a self-closed script and one without its end")
                << QStringLiteral("<script/><img></script><script>var a;")
                << QStringList {QStringLiteral("tag <script/>"), QStringLiteral("raw <img>"),
                                QStringLiteral("end </script>"), QStringLiteral("tag <script>"),
                                QStringLiteral("raw var a;")};
        // The attributes read up to the end of the text are still reported.
        QTest::newRow("a tag without > runs to the end, its raw text not read")
                << QStringLiteral("<img src=\"a.gif\" alt=x")
                << QStringList {QStringLiteral(
                           "tag <img src=\"a.gif\" alt=x (unclosed) [src=\"a.gif\"] [alt=x]")};
        // The value swallows the > and the end tag. The closing quote in the expected string comes
        // from describe(), not from the text.
        QTest::newRow("an unclosed quote runs to the end")
                << QStringLiteral("<area href=\"a.html></map>")
                << QStringList {QStringLiteral("tag <area href=\"a.html></map> (unclosed) "
                                               "[href=\"a.html></map>\"]")};
    }

    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // The :: is needed: inside the class, plain tokens means this slot and not the helper.
        QCOMPARE(::tokens(text, HtmlTokenizer::Quotes::Strict), expected);
    }

    // A quote that neither a next attribute nor the tag's end follows: a browser ends the
    // value there; in Kelvra's own blocks the value runs to a quote that one follows.
    void lenientQuotes_data()
    {
        // The columns strict and lenient hold only the attributes, with | between one tag and the
        // next.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("strict");
        QTest::addColumn<QString>("lenient");
        // Lenient passes over the quote before hi and the one after it, and stops at the quote
        // after now, because src=a.gif follows that one.
        QTest::newRow("a quoted word inside a value")
                << QStringLiteral("<img alt=\"say \"hi\" now\" src=a.gif>")
                << QStringLiteral("[alt=\"say \"] [hi\"] [now\"] [src=a.gif]")
                << QStringLiteral("[alt=\"say \"hi\" now\"] [src=a.gif]");
        // In 'I'm'> the last quote fits because its > is followed by the line break. In 'it's' the
        // quote after s fits because href=x follows.
        QTest::newRow("the > that ends the line")
                << QStringLiteral("<area alt='it's' href=x>\r\n<area alt='I'm'>\r\n")
                << QStringLiteral("[alt='it'] [s'] [href=x]|[alt='I'] [m']")
                << QStringLiteral("[alt='it's'] [href=x]|[alt='I'm']");
        // The quote after b stands before a >, but c" follows on the same line, so lenient goes on
        // to the quote before href=x. Strict ends the tag at that first >, and the rest is text
        // without a token.
        QTest::newRow("a > inside the line is no end of it")
                << QStringLiteral("<area alt=\"a\"b\">c\" href=x>")
                << QStringLiteral("[alt=\"a\"] [b\"]")
                << QStringLiteral("[alt=\"a\"b\">c\"] [href=x]");
        // b follows the second quote directly and c the third, so neither can end the value.
        // Lenient then falls back to the strict reading.
        QTest::newRow("no later quote fits: the first one ends the value")
                << QStringLiteral("<area alt=\"a\"b \"c>")
                << QStringLiteral("[alt=\"a\"] [b] [\"c]")
                << QStringLiteral("[alt=\"a\"] [b] [\"c]");
        // Insert writes NOHREF and kept attributes without a value after quoted values.
        QTest::newRow("names without a value after the quote")
                << QStringLiteral("<area coords=\"1,2\" NOHREF alt=\"a\">\r\n<area title=\"t\" "
                                  "ismap download>\r\n")
                << QStringLiteral("[coords=\"1,2\"] [NOHREF] [alt=\"a\"]|[title=\"t\"] [ismap] "
                                  "[download]")
                << QStringLiteral("[coords=\"1,2\"] [NOHREF] [alt=\"a\"]|[title=\"t\"] [ismap] "
                                  "[download]");
        // Names that start with @ or ( or hold a letter outside ASCII must count as attributes
        // too, or lenient would run past the right quote.
        QTest::newRow("names of every kind after the quote")
                << QStringLiteral("<area alt=\"a\" @click=\"go()\">\r\n<area alt=\"b\" "
                                  "(click)=\"x\">\r\n<area alt=\"c\" data-\u00e9=1>\r\n")
                << QStringLiteral("[alt=\"a\"] [@click=\"go()\"]|[alt=\"b\"] [(click)=\"x\"]|"
                                  "[alt=\"c\"] [data-\u00e9=1]")
                << QStringLiteral("[alt=\"a\"] [@click=\"go()\"]|[alt=\"b\"] [(click)=\"x\"]|"
                                  "[alt=\"c\"] [data-\u00e9=1]");
        // After hi" comes a blank and now", which looks like a name without a value. The quote in
        // it rules it out, unlike NOHREF in the row above.
        QTest::newRow("a word after a quote inside a value is no name")
                << QStringLiteral("<area alt=\"say \"hi\" now\" href=x>")
                << QStringLiteral("[alt=\"say \"] [hi\"] [now\"] [href=x]")
                << QStringLiteral("[alt=\"say \"hi\" now\"] [href=x]");
        // The quote on the second line would fit, as href=x follows it, but it lies beyond the
        // line break. So "a" stays the value, and the stray quote becomes a name.
        QTest::newRow("the search for the end stops at the line's end")
                << QStringLiteral("<area alt=\"a\"b\n\" href=x>")
                << QStringLiteral("[alt=\"a\"] [b] [\"] [href=x]")
                << QStringLiteral("[alt=\"a\"] [b] [\"] [href=x]");
    }

    void lenientQuotes()
    {
        QFETCH(QString, tag);
        QFETCH(QString, strict);
        QFETCH(QString, lenient);
        const auto attributes = [&tag](HtmlTokenizer::Quotes quotes) {
            QStringList tags;
            // Cuts off the kind and the tag's own text at the first " [". A row's tag must
            // therefore not contain " [" itself; a token without attributes would keep its whole
            // line, since indexOf gives -1 and mid starts at 0.
            for (const QString &token : ::tokens(tag, quotes))
                tags << token.mid(token.indexOf(QStringLiteral(" [")) + 1);
            return tags.join(u'|');
        };
        // Both readings are compared for every row, so a change to the lenient search that alters
        // strict reading shows up here as well.
        QCOMPARE(attributes(HtmlTokenizer::Quotes::Strict), strict);
        QCOMPARE(attributes(HtmlTokenizer::Quotes::Lenient), lenient);
    }
};

// Needs no application object either; the moc output for the class above has to be included in
// this same source.
QTEST_APPLESS_MAIN(tst_HtmlTokenizer)
#include "tst_htmltokenizer.moc"
