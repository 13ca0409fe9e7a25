/*
 * Runs HtmlEntities::decoded over written strings and compares the result for a place in text with
 * the one for an attribute value. The rows of decoding_data feed decoding(), which reads each
 * string for both places. A second test takes its cases from HtmlEntityTable itself, building the
 * expected text from an entry's code points.
 */
#include "codegen/htmlentities.h"
#include "codegen/htmlentitytable.h"

#include <QTest>

// Character references as a browser reads them, in text and in attribute values: every
// name of HTML's table, legacy names without ";", numbers, and what stands as written.
class tst_HtmlEntities : public QObject
{
    Q_OBJECT

private slots:
    void decoding_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("inText");
        QTest::addColumn<QString>("inAttribute");
        // For rows that read alike in both places; rows where the places differ call newRow
        // themselves.
        const auto same = [](const char *name, const QString &written, const QString &read) {
            QTest::newRow(name) << written << read << read;
        };
        // One pass only: "&amp;amp;" gives "&amp;", as the & just decoded does not start another
        // reference.
        same("&amp; with and without its ;, in capitals, twice over",
             QStringLiteral("&amp; &amp &AMP; &AMP &amp;amp;"), QStringLiteral("& & & & &amp;"));
        same("a name in another case is none", QStringLiteral("&Amp; &COPY; &Eacute &EAcute;"),
             QStringLiteral("&Amp; \u00A9 \u00C9 &EAcute;"));
        same("names of today's HTML", QStringLiteral("&hellip;&ndash;&rarr;&check;&nbsp;&apos;"),
             QStringLiteral("\u2026\u2013\u2192\u2713\u00A0'"));
        same("a reference of two code points", QStringLiteral("a&NotEqualTilde;b &fjlig; &nvlt;"),
             QStringLiteral("a\u2242\u0338b fj <\u20D2"));
        // U+1D504 fills two QChars, so the name and the number must both give a surrogate pair.
        same("a code point beyond 16 bits", QStringLiteral("&Afr;&#x1D504;"),
             QString::fromUcs4(U"\U0001D504\U0001D504"));
        same("the longest name, and one letter longer",
             QStringLiteral("&CounterClockwiseContourIntegral; "
                            "&CounterClockwiseContourIntegrals;"),
             QStringLiteral("\u2233 &CounterClockwiseContourIntegrals;"));
        same("a run of letters longer than any name",
             QStringLiteral("&") + QString(40, u'a') + u';',
             QStringLiteral("&") + QString(40, u'a') + u';');
        same("unknown names and a lone &", QStringLiteral("&bogus; &x; & &; &-; fish & chips"),
             QStringLiteral("&bogus; &x; & &; &-; fish & chips"));
        same("names that take their ; stand as written without it",
             QStringLiteral("&hellip &apos &euro &lsquo"),
             QStringLiteral("&hellip &apos &euro &lsquo"));
        same("legacy names without ;, at the end and before a space or a sign",
             QStringLiteral("&copy 2024 &eacute.&nbsp&lt-&frac12"),
             QStringLiteral("\u00A9 2024 \u00E9.\u00A0<-\u00BD"));

        // Without its ";", a legacy name is the longest one the letters begin with; in an
        // attribute value, not where "=" or a letter or digit follows it.
        QTest::newRow("a legacy name before =")
                << QStringLiteral("?id=1&copy=2&amp=3") << QStringLiteral("?id=1\u00A9=2&=3")
                << QStringLiteral("?id=1&copy=2&amp=3");
        // In text "&notit;" falls back to "not" and leaves "it;" behind. In an attribute value the
        // i after "not" keeps the whole as written.
        QTest::newRow("a legacy name before a letter or digit")
                << QStringLiteral("&copyright &amp1 &notit; &ltb")
                << QStringLiteral("\u00A9right &1 \u00ACit; <b")
                << QStringLiteral("&copyright &amp1 &notit; &ltb");
        // A match that includes its ; is not subject to the rule about the next character, so both
        // places agree.
        QTest::newRow("a longer name with its ; wins")
                << QStringLiteral("&notin; &not; &notinva;")
                << QStringLiteral("\u2209 \u00AC \u2209") << QStringLiteral("\u2209 \u00AC \u2209");
        // Letters beyond the length of any name must not stop the search for the legacy name they
        // begin with.
        QTest::newRow("a long run after a legacy name")
                << QStringLiteral("&amp") + QString(40, u'x')
                << QStringLiteral("&") + QString(40, u'x')
                << QStringLiteral("&amp") + QString(40, u'x');

        // "&#65B" ends at B, which is no decimal digit: 65 is A, and B stays. The letter after a
        // number does not matter in attribute values either.
        same("numbers with and without ;, in both cases of x",
             QStringLiteral("&#39;&#x27;&#X27;&#039&#65B"), QStringLiteral("''''AB"));
        // The last number does not fit into 64 bits, so a value that wrapped round could pass for
        // a valid code point.
        same("zero, a surrogate and past U+10FFFF are U+FFFD",
             QStringLiteral("&#0;&#xD800;&#x110000;&#99999999999999999999;"),
             QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD"));
        same("&# without digits", QStringLiteral("&#; &#x; &#xG; &#"),
             QStringLiteral("&#; &#x; &#xG; &#"));
    }

    void decoding()
    {
        QFETCH(QString, written);
        QFETCH(QString, inText);
        QFETCH(QString, inAttribute);
        QCOMPARE(HtmlEntities::decoded(written, HtmlEntities::Place::Text), inText);
        QCOMPARE(HtmlEntities::decoded(written, HtmlEntities::Place::Attribute), inAttribute);
    }

    // Each of the table's names is found, so the table is sorted as the search needs it.
    void everyNameOfTheTable()
    {
        for (const HtmlEntityTable::Entry &entry : HtmlEntityTable::entries()) {
            const QString name
                    = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
            QString expected = QString::fromUcs4(&entry.first, 1);
            // A second code point of 0 marks an entry that stands for one code point only.
            if (entry.second)
                expected += QString::fromUcs4(&entry.second, 1);
            // Nothing is added after the name, so an entry carries its own ; where it needs one.
            // With nothing following, legacy names are read in an attribute value too.
            QCOMPARE(HtmlEntities::decoded(u'&' + name, HtmlEntities::Place::Attribute), expected);
        }
    }
};

// The tests need no application object. The class is declared in this .cpp, so its moc output is
// included below.
QTEST_APPLESS_MAIN(tst_HtmlEntities)
#include "tst_htmlentities.moc"
