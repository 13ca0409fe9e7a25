/*
 * Checks the list of saved URLs kept as fixed-size records: the bytes of a single record, whole
 * lists written and read back, the choice between Windows-1252 and UTF-8, and the outcome for
 * damaged, missing or blocked files. Expected bytes are assembled by hand with rawRecord and used,
 * so encoder and reader are each held against a layout they did not produce. Writing takes arrays
 * of 52 elements filled from index 1, while reading returns a list that starts at 0. The tests
 * share one temporary folder and one path, which is cleared between them.
 */
#include "formats/linkfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using LinkFile::LinkRecLen;
using LinkFile::LinkRecord;
using Encoding = AnsiText::Encoding;

namespace {

// A record as raw bytes: the URL field as given (padded with spaces), a marker type and
// the bytes that follow it.
QByteArray rawRecord(const QByteArray &url, quint16 type, const QByteArray &value = {})
{
    // Cuts as well as pads: a URL of more than 260 bytes loses its end here, without regard for
    // character boundaries.
    QByteArray bytes = url.leftJustified(LinkFile::UrlBytes, ' ', true);
    char typeBytes[2];
    qToLittleEndian<quint16>(type, typeBytes);
    bytes.append(typeBytes, 2);
    bytes.append(value);
    // The rest of the record is zeros. A record is 276 bytes: 260 for the URL, 2 for the type and
    // 14 for the value.
    return bytes.leftJustified(LinkRecLen, '\0', true);
}

QByteArray le16(quint16 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    return QByteArray(bytes, 2);
}

// Type 2 marks a 16-bit integer. A negative slot is stored in two's complement, so -2 becomes the
// bytes FE FF.
QByteArray used(const QByteArray &url, qint16 slot)
{
    return rawRecord(url, 2, le16(quint16(slot)));
}

} // namespace

class tst_LinkFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Links.dra")); }
    void writeRaw(const QByteArray &bytes) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // QTest calls this after each test function and each data row, so every one starts without the
    // file. missingFileIsCreatedEmpty relies on that.
    void cleanup() { QFile::remove(path()); }

    void recordLayout()
    {
        // After the padded URL come 02 00 for the type and FE FF for the value -2, then zeros to
        // the end of the record.
        const QByteArray integer = LinkFile::encodeRecord(
                {QStringLiteral("http://a.b/"), LinkNumValue::integer(-2)});
        QCOMPARE(integer, used("http://a.b/", -2));

        const QByteArray empty = LinkFile::encodeRecord({QString(), LinkNumValue {}});
        QCOMPARE(empty, rawRecord(QByteArray(), 0));

        // An empty string is stored as type 8 with length 0. The URL stays in the record, so it is
        // the marker alone that shows the record to be free.
        const QByteArray freed
                = LinkFile::encodeRecord({QStringLiteral("x"), LinkNumValue::string(QString())});
        QCOMPARE(freed, rawRecord("x", 8, le16(0)));

        // A string is stored as its length in two bytes followed by its text, here 08 00 02 00 and
        // then "ab".
        const QByteArray named = LinkFile::encodeRecord(
                {QStringLiteral("x"), LinkNumValue::string(QStringLiteral("ab"))});
        QCOMPARE(named, rawRecord("x", 8, le16(2) + "ab"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<qint16>("slot");
        QTest::newRow("plain") << QStringLiteral("http://www.kelvra.example/index.html")
                               << qint16(1);
        // An integer marker makes a record used even if its URL is blank, so the entry must come
        // back and not end the list.
        QTest::newRow("empty url") << QString() << qint16(7);
        QTest::newRow("negative slot") << QStringLiteral("a.htm") << qint16(-32768);
        QTest::newRow("non-ASCII")
                << QStringLiteral("http://\u00e9t\u00e9.example/\u20ac") << qint16(50);
        // The field is padded with spaces, so only those at its ends may be removed when it is
        // read.
        QTest::newRow("inner spaces") << QStringLiteral("my page.htm") << qint16(3);
    }
    void roundTrip()
    {
        QFETCH(QString, url);
        QFETCH(qint16, slot);
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        urls[1] = url;
        nums[1] = LinkNumValue::integer(slot);
        QString error;
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, &error));
        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        // Exactly one entry is expected: the second record has an empty marker, and reading stops
        // there.
        QCOMPARE(read.entries, (QList<LinkRecord> {{url, LinkNumValue::integer(slot)}}));
    }

    void threeUrlsMakeFiftyRecords()
    {
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        for (int i = 1; i <= 3; ++i) {
            urls[i] = QStringLiteral("page%1.htm").arg(i);
            nums[i] = LinkNumValue::integer(qint16(i));
        }
        // This marker ends the list when it is read, which is why three entries come back below.
        nums[4] = LinkNumValue::string(QString()); // a slot freed by a deletion
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, nullptr));
        // The file has its full 50 records however few are in use, here 50 times 276, or 13800
        // bytes.
        QCOMPARE(QFileInfo(path()).size(), qint64(50 * LinkRecLen));

        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        QCOMPARE(read.entries.size(), 3);
        // The list starts at 0 and the arrays at 1, so entry 2 is what was stored in urls[3].
        QCOMPARE(read.entries.at(2).URL, QStringLiteral("page3.htm"));
        QCOMPARE(read.entries.at(2).Num, LinkNumValue::integer(3));
    }

    // The limit of 260 counts bytes, not characters. The preferred encoding is used if the URL
    // fits in it and reads back the same; otherwise the other one is used, and if neither will do,
    // the URL is refused.
    void urlIsKeptWholeInAnEncodingItFits_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("preferred"); // the encoding the file was read in
        QTest::addColumn<QByteArray>("field"); // the URL's bytes; empty when it cannot fit
        const int windows1252 = int(Encoding::Windows1252);
        const int utf8 = int(Encoding::Utf8);
        const QString e = QStringLiteral("\u00e9");
        const QString zhe = QStringLiteral("\u0436"); // Cyrillic, not in Windows-1252

        QTest::newRow("260 ASCII")
                << QString(260, QLatin1Char('u')) << windows1252 << QByteArray(260, 'u');
        QTest::newRow("261 ASCII") << QString(261, QLatin1Char('u')) << windows1252 << QByteArray();
        QTest::newRow("260 e-acute, as older files hold them")
                << e.repeated(260) << windows1252 << QByteArray(260, '\xe9');
        // As UTF-8 these letters would take 520 bytes, so the URL goes into the field as
        // Windows-1252 although the file was UTF-8.
        QTest::newRow("260 e-acute in a UTF-8 file")
                << e.repeated(260) << utf8 << QByteArray(260, '\xe9');
        QTest::newRow("261 e-acute") << e.repeated(261) << windows1252 << QByteArray();
        QTest::newRow("euro sign and e-acute")
                << QStringLiteral("http://caf\u00e9.example/\u20ac") << windows1252
                << QByteArray("http://caf\xe9.example/\x80");
        QTest::newRow("e-acute in a UTF-8 file")
                << QStringLiteral("http://caf\u00e9.example/") << utf8
                << QByteArray("http://caf\xc3\xa9.example/");
        // Each letter takes two bytes in UTF-8, so 130 of them fill the 260 bytes exactly, and 131
        // would need 262.
        QTest::newRow("130 Cyrillic letters")
                << zhe.repeated(130) << windows1252 << zhe.repeated(130).toUtf8();
        QTest::newRow("131 Cyrillic letters") << zhe.repeated(131) << windows1252 << QByteArray();
        // Well under 260 characters, yet 7 + 2 * 121 + 91 makes 340 bytes, and Windows-1252 cannot
        // hold the Cyrillic letters.
        QTest::newRow("219 characters with Cyrillic letters")
                << QStringLiteral("http://") + zhe.repeated(121) + QString(91, QLatin1Char('a'))
                << windows1252 << QByteArray();
        QTest::newRow("e-acute beside a sign Windows-1252 lacks")
                << QStringLiteral("caf\u00e9\u2192") << windows1252
                << QByteArray("caf\xc3\xa9\xe2\x86\x92");
        // In Windows-1252 these two characters would be the bytes C3 A9, which read back as a
        // single é. UTF-8 is needed to keep them apart.
        QTest::newRow("Windows-1252 bytes that read as UTF-8")
                << QStringLiteral("\u00c3\u00a9") << windows1252 << QByteArray("\xc3\x83\xc2\xa9");
    }
    void urlIsKeptWholeInAnEncodingItFits()
    {
        QFETCH(QString, url);
        QFETCH(int, preferred);
        QFETCH(QByteArray, field);
        // The check takes no encoding, so it has to agree with the write whichever one is
        // preferred.
        QCOMPARE(LinkFile::fits(url), !field.isEmpty());

        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        // A valid file is written first, so that a refused second write has something it could
        // damage.
        urls[1] = QStringLiteral("first.htm");
        nums[1] = LinkNumValue::integer(1);
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, nullptr));
        const QByteArray before = readRaw();
        urls[2] = url;
        nums[2] = LinkNumValue::integer(2);
        QString error;
        const bool written
                = LinkFile::writeRecords(path(), urls, nums, &error, Encoding(preferred));
        if (field.isEmpty()) {
            // Never cut: the write is refused and the old file stays.
            QVERIFY(!written);
            // The number in the message is the array index, which is also the position of the URL
            // counted from 1.
            QCOMPARE(error, QStringLiteral("The saved URL 2 is too long to be kept whole."));
            QCOMPARE(readRaw(), before);
            return;
        }
        QVERIFY2(written, qPrintable(error));
        // Skips the first record, so this is the URL field of the second one, with its padding.
        QCOMPARE(readRaw().mid(LinkRecLen, LinkFile::UrlBytes),
                 field.leftJustified(LinkFile::UrlBytes, ' '));
        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        QCOMPARE(read.entries.size(), 2);
        QCOMPARE(read.entries.at(1).URL, url);
    }

    // Unlike writeRecords, which refuses a URL that is too long, encodeRecord shortens it.
    void encodeRecordCutsOnACharacterBoundary()
    {
        // 259 ASCII bytes and a two-byte character: the cut may not split it.
        const QByteArray record = LinkFile::encodeRecord(
                {QString(259, QLatin1Char('a')) + QStringLiteral("\u0436z"),
                 LinkNumValue::integer(2)});
        QCOMPARE(record.size(), int(LinkRecLen));
        // The two-byte letter would need bytes 260 and 261, so it is dropped whole and a space
        // fills the last byte. The z after it does not move up into the gap.
        QCOMPARE(record.left(LinkFile::UrlBytes), QByteArray(259, 'a') + ' ');
    }

    void fileIsWrittenBackInTheEncodingItWasReadIn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        // Builds a complete file of 50 records: the given URLs numbered from 1, then blank records
        // with an empty marker. That is the shape writeRecords gives a file, so the bytes can be
        // compared directly.
        auto fifty = [](const QList<QByteArray> &urls) {
            QByteArray bytes;
            for (int n = 1; n <= 50; ++n)
                bytes += n <= urls.size() ? used(urls.at(n - 1), qint16(n)) : rawRecord({}, 0);
            return bytes;
        };
        QTest::newRow("an older Windows-1252 file")
                << fifty({QByteArray(260, '\xe9'), "http://caf\xe9.example/\x80", "plain.htm"})
                << int(Encoding::Windows1252);
        QTest::newRow("a UTF-8 file")
                << fifty({"http://caf\xc3\xa9.example/", "plain.htm", "\xd0\xb6.htm"})
                << int(Encoding::Utf8);
        // Plain ASCII is the same in both encodings, and a link file then counts as Windows-1252.
        // DocumentFile::read reports UTF-8 in that case.
        QTest::newRow("ASCII only") << fifty({"a.htm", "b.htm"}) << int(Encoding::Windows1252);
        // A marker's text that is not UTF-8 and, as UTF-8, would not fit the record.
        QByteArray marker = QByteArray("page.htm").leftJustified(LinkFile::UrlBytes, ' ');
        // The length is given because the bytes contain zeros, which would end a plain string. The
        // text has 9 bytes, and the four above 7F would each take two in UTF-8. That makes 13, and
        // the record has room for 12 after type and length.
        marker += QByteArray("\x08\x00\x09\x00\x9d\x9d\x9d\x9d\x00\x05\x01\x00\x00\x00\x00\x00",
                             16);
        // Drops the first blank record, so that the marker record takes its place and the file
        // still has 50.
        QTest::newRow("a marker of Windows-1252 bytes")
                << marker + fifty({}).mid(LinkRecLen) << int(Encoding::Windows1252);
    }
    void fileIsWrittenBackInTheEncodingItWasReadIn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        writeRaw(bytes);
        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        QCOMPARE(int(read.encoding), encoding);
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        for (int n = 1; n <= read.entries.size(); ++n) {
            urls[n] = read.entries.at(n - 1).URL;
            nums[n] = read.entries.at(n - 1).Num;
        }
        // Passing on the encoding found by the read is what makes the result identical. The
        // markers are written back too, so their text has to survive along with the URLs.
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, nullptr, read.encoding));
        QCOMPARE(readRaw(), bytes);
    }

    void readsStoredLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("urls");

        QTest::newRow("empty file") << QByteArray() << 50 << QStringList {};
        // The first record that is not used ends the list, so the used one behind it is not
        // reached, and the URL left in the free record is not reported.
        QTest::newRow("first record free")
                << rawRecord("a.htm", 0) + used("b.htm", 2) << 50 << QStringList {};
        QTest::newRow("free string marker stops")
                << used("a.htm", 1) + used("b.htm", 2) + rawRecord("c.htm", 8, le16(0))
                        + used("d.htm", 4)
                << 50 << QStringList {QStringLiteral("a.htm"), QStringLiteral("b.htm")};
        QTest::newRow("empty marker stops")
                << used("a.htm", 1) + rawRecord("", 0) + used("d.htm", 3) << 50
                << QStringList {QStringLiteral("a.htm")};
        // Only spaces are trimmed, at both ends; the leading tab is part of the URL and stays.
        QTest::newRow("spaces trimmed")
                << used("   lead.htm", 1) + used("\ttab.htm ", 2) << 50
                << QStringList {QStringLiteral("lead.htm"), QStringLiteral("\ttab.htm")};
        QTest::newRow("Windows-1252 URL")
                << used("caf\xe9.htm", 1) << 50 << QStringList {QStringLiteral("caf\u00e9.htm")};
        // A string marker counts as used as soon as it is not empty; only length 0 means free.
        QTest::newRow("named string marker is used") << rawRecord("a.htm", 8, le16(1) + "1") << 50
                                                     << QStringList {QStringLiteral("a.htm")};

        QByteArray twenty;
        QStringList fifteen;
        for (int i = 1; i <= 20; ++i) {
            twenty += used(QByteArray("u") + QByteArray::number(i), qint16(i));
            if (i <= 15)
                fifteen << QStringLiteral("u%1").arg(i);
        }
        // Reaching the limit is not an error: the first 15 entries are returned and the remaining
        // 5 are ignored.
        QTest::newRow("limit 15 of 20") << twenty << 15 << fifteen;
    }
    void readsStoredLists()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, limit);
        QFETCH(QStringList, urls);
        writeRaw(bytes);
        const LinkFile::ReadResult read = LinkFile::readList(path(), limit);
        QVERIFY2(read.ok, qPrintable(read.error));
        QStringList got;
        for (const LinkRecord &entry : read.entries)
            got << entry.URL;
        QCOMPARE(got, urls);
    }

    // Whole records read before the damage are still returned, but the result as a whole is a
    // failure. A caller has to look at both the entries and ok.
    void damagedFilesKeepWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");

        const QByteArray two = used("a.htm", 1) + used("b.htm", 2);
        QTest::newRow("short last record") << two + QByteArray(100, ' ') << 2;
        // One byte less than a record, so not even the first entry can be used.
        QTest::newRow("short first record") << QByteArray(275, ' ') << 0;
        // The 261 bytes hold a whole URL field but just one of the two bytes of the type.
        QTest::newRow("only a type missing") << two + QByteArray(261, ' ') << 2;
        // Type 3 is none of the types 0, 2 and 8 used elsewhere here. It is reported as damage,
        // not taken as the end of the list.
        QTest::newRow("unknown variant type")
                << used("a.htm", 1) + rawRecord("b.htm", 3, le16(9)) << 1;
        // A text of 13 bytes would end at 260 + 2 + 2 + 13 = 277, one byte past the record; 12 is
        // the longest that fits.
        QTest::newRow("string past the record") << two + rawRecord("c.htm", 8, le16(13) + "x") << 2;
        QTest::newRow("huge string length") << rawRecord("c.htm", 8, le16(0xFFFF)) << 0;
        QTest::newRow("all ones") << QByteArray(3 * LinkRecLen, '\xff') << 0;
    }
    void damagedFilesKeepWhatWasRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kept);
        writeRaw(bytes);
        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        QCOMPARE(read.entries.size(), kept);
        // With nothing kept, there is no first entry to look at.
        if (kept > 0)
            QCOMPARE(read.entries.at(0).URL, QStringLiteral("a.htm"));
        QCOMPARE(readRaw(), bytes); // reading never changes the file
    }

    // Reading a list that does not exist yet succeeds and leaves an empty file behind, which a
    // later read takes as an empty list.
    void missingFileIsCreatedEmpty()
    {
        QVERIFY(!QFile::exists(path()));
        const LinkFile::ReadResult read = LinkFile::readList(path(), 15);
        QVERIFY(read.ok);
        QVERIFY(read.entries.isEmpty());
        QVERIFY(QFile::exists(path()));
        QCOMPARE(QFileInfo(path()).size(), qint64(0));
    }

    // Only the file itself is created on demand. A missing folder is an error for reading and
    // writing alike, and reading must not create it.
    void missingFolderIsAnError()
    {
        const QString inMissing = dir.filePath(QStringLiteral("NoData/Links.dra"));
        const LinkFile::ReadResult read = LinkFile::readList(inMissing, 15);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        QVERIFY(!QFile::exists(inMissing));

        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        QString error;
        QVERIFY(!LinkFile::writeRecords(inMissing, urls, nums, &error));
        QVERIFY(!error.isEmpty());
    }

    void writeThatCannotReplaceFails()
    {
        // A folder where the file should be: the save file cannot replace it.
        const QString blocked = dir.filePath(QStringLiteral("blocked.dra"));
        // A file cannot be renamed over a folder, so the save fails at its last step at the
        // latest, and the folder must still be there afterwards.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.dra")));
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        urls[1] = QStringLiteral("new.htm");
        nums[1] = LinkNumValue::integer(1);
        QString error;
        QVERIFY(!LinkFile::writeRecords(blocked, urls, nums, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(blocked).isDir());
        // The temporary folder is shared by all tests of the class and cleanup removes only
        // Links.dra, so this test clears away its own folder.
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("blocked.dra")));
    }
};

QTEST_APPLESS_MAIN(tst_LinkFile)
#include "tst_linkfile.moc"
