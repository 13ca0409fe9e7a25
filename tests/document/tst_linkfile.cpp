/*
 * Checks how a list of URLs and their slot numbers is stored as fixed-length binary records, and
 * what reading and writing do at the edges. Small helpers build the expected bytes by hand, so the
 * encoder and reader are measured against an independent layout and not only against each other.
 * Some tests write through arrays and read back; others put raw bytes on disk and look only at the
 * reader. They share one path in a temporary folder, which is emptied between runs.
 */
#include "document/linkfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using LinkFile::LinkRecLen;
using LinkFile::LinkRecord;

namespace {

// A record as raw bytes: the URL field as given (padded with spaces), a marker type and
// the bytes that follow it.
QByteArray rawRecord(const QByteArray &url, quint16 type, const QByteArray &value = {})
{
    // The last argument makes leftJustified cut as well as pad, so the type always starts right
    // after the URL field, however long the given URL is.
    QByteArray bytes = url.leftJustified(LinkFile::UrlBytes, ' ', true);
    char typeBytes[2];
    qToLittleEndian<quint16>(type, typeBytes);
    bytes.append(typeBytes, 2);
    bytes.append(value);
    // Zero bytes fill what the value leaves free. A value too long for the record is cut, so a
    // declared string length can exceed the bytes that follow it.
    return bytes.leftJustified(LinkRecLen, '\0', true);
}

// Used both for integer values and for the length that precedes a string value.
QByteArray le16(quint16 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    return QByteArray(bytes, 2);
}

// A record in use: type 2 followed by a signed 16-bit slot. The cast keeps the bit pattern, so -2
// becomes 0xFFFE and is stored as FE FF.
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
    // A file that can't be opened gives the same empty result as an empty file, so test existence
    // separately where the difference matters.
    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Qt Test runs this after every test function and every data row, so no row sees the file of
    // the one before. Only the shared path is removed; a test using another name must tidy up
    // itself.
    void cleanup() { QFile::remove(path()); }

    void recordLayout()
    {
        const QByteArray integer = LinkFile::encodeRecord(
                {QStringLiteral("http://a.b/"), LinkNumValue::integer(-2)});
        QCOMPARE(integer, used("http://a.b/", -2));

        // An empty URL becomes 260 spaces, and an unset value becomes type 0 with zero bytes after
        // it.
        const QByteArray empty = LinkFile::encodeRecord({QString(), LinkNumValue {}});
        QCOMPARE(empty, rawRecord(QByteArray(), 0));

        // An empty string is not the same as an unset value: it keeps type 8 and a length of 0.
        // The URL text stays in the record.
        const QByteArray freed
                = LinkFile::encodeRecord({QStringLiteral("x"), LinkNumValue::string(QString())});
        QCOMPARE(freed, rawRecord("x", 8, le16(0)));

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
        // The marker decides whether a record is in use, not the URL, so an empty URL with an
        // integer slot must come back as an entry.
        QTest::newRow("empty url") << QString() << qint16(7);
        QTest::newRow("negative slot") << QStringLiteral("a.htm") << qint16(-32768);
        QTest::newRow("non-ASCII")
                << QStringLiteral("http://\u00e9t\u00e9.example/\u20ac") << qint16(50);
        QTest::newRow("inner spaces") << QStringLiteral("my page.htm") << qint16(3);
    }
    void roundTrip()
    {
        QFETCH(QString, url);
        QFETCH(qint16, slot);
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        // The first stored record comes from index 1; index 0 stays unset and does not appear in
        // the list read back.
        urls[1] = url;
        nums[1] = LinkNumValue::integer(slot);
        QString error;
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, &error));
        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. Exactly one entry is expected, because the unset second record ends the list.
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
        nums[4] = LinkNumValue::string(QString()); // a slot freed by a deletion
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, nullptr));
        // The size doesn't depend on how many entries are used: unused slots are written as full
        // records, and 50 are stored although the arrays hold 52.
        QCOMPARE(QFileInfo(path()).size(), qint64(50 * LinkRecLen));

        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        QCOMPARE(read.entries.size(), 3);
        QCOMPARE(read.entries.at(2).URL, QStringLiteral("page3.htm"));
        QCOMPARE(read.entries.at(2).Num, LinkNumValue::integer(3));
    }

    void longUrlIsCutTo260()
    {
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        urls[1] = QString(300, QLatin1Char('u'));
        nums[1] = LinkNumValue::integer(1);
        // 259 ASCII bytes and a two-byte character: the cut may not split it.
        urls[2] = QString(259, QLatin1Char('a')) + QStringLiteral("\u00e9z");
        nums[2] = LinkNumValue::integer(2);
        QVERIFY(LinkFile::writeRecords(path(), urls, nums, nullptr));
        // An over-long URL must not push later bytes along; each record keeps its length.
        QCOMPARE(QFileInfo(path()).size(), qint64(50 * LinkRecLen));

        const LinkFile::ReadResult read = LinkFile::readList(path(), 50);
        QVERIFY(read.ok);
        QCOMPARE(read.entries.size(), 2);
        QCOMPARE(read.entries.at(0).URL, QString(260, QLatin1Char('u')));
        // The accented letter would take bytes 260 and 261, so it is dropped whole. The z after it
        // is lost too, even though one byte was still free.
        QCOMPARE(read.entries.at(1).URL, QString(259, QLatin1Char('a')));
    }

    void readsStoredLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("urls");

        QTest::newRow("empty file") << QByteArray() << 50 << QStringList {};
        // The list ends at the first free marker, even when that record still holds URL text and a
        // used record follows.
        QTest::newRow("first record free")
                << rawRecord("a.htm", 0) + used("b.htm", 2) << 50 << QStringList {};
        QTest::newRow("free string marker stops")
                << used("a.htm", 1) + used("b.htm", 2) + rawRecord("c.htm", 8, le16(0))
                        + used("d.htm", 4)
                << 50 << QStringList {QStringLiteral("a.htm"), QStringLiteral("b.htm")};
        QTest::newRow("empty marker stops")
                << used("a.htm", 1) + rawRecord("", 0) + used("d.htm", 3) << 50
                << QStringList {QStringLiteral("a.htm")};
        // Spaces are removed at both ends, but a leading tab is kept, so a general whitespace trim
        // would fail here.
        QTest::newRow("spaces trimmed")
                << used("   lead.htm", 1) + used("\ttab.htm ", 2) << 50
                << QStringList {QStringLiteral("lead.htm"), QStringLiteral("\ttab.htm")};
        // A lone E9 byte is not valid UTF-8, so the reader has to take it as Windows-1252.
        QTest::newRow("Windows-1252 URL")
                << used("caf\xe9.htm", 1) << 50 << QStringList {QStringLiteral("caf\u00e9.htm")};
        // A string marker frees a record only when it is empty; with length 1 the record counts as
        // used.
        QTest::newRow("named string marker is used") << rawRecord("a.htm", 8, le16(1) + "1") << 50
                                                     << QStringList {QStringLiteral("a.htm")};

        QByteArray twenty;
        QStringList fifteen;
        for (int i = 1; i <= 20; ++i) {
            twenty += used(QByteArray("u") + QByteArray::number(i), qint16(i));
            if (i <= 15)
                fifteen << QStringLiteral("u%1").arg(i);
        }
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

    // Each row breaks one record; the good records before it must still be returned along with the
    // error.
    void damagedFilesKeepWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");

        const QByteArray two = used("a.htm", 1) + used("b.htm", 2);
        QTest::newRow("short last record") << two + QByteArray(100, ' ') << 2;
        QTest::newRow("short first record") << QByteArray(275, ' ') << 0;
        // 261 bytes hold the whole URL field but only one of the two type bytes.
        QTest::newRow("only a type missing") << two + QByteArray(261, ' ') << 2;
        QTest::newRow("unknown variant type")
                << used("a.htm", 1) + rawRecord("b.htm", 3, le16(9)) << 1;
        // A record is 276 bytes: 260 for the URL, 2 for the type and 2 for the length leave 12 for
        // text, so a length of 13 runs one byte over.
        QTest::newRow("string past the record") << two + rawRecord("c.htm", 8, le16(13) + "x") << 2;
        QTest::newRow("huge string length") << rawRecord("c.htm", 8, le16(0xFFFF)) << 0;
        // The type reads as 0xFFFF, which is unknown, so the very first record fails.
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
        // Calling at(0) is only valid on a list that has entries.
        if (kept > 0)
            QCOMPARE(read.entries.at(0).URL, QStringLiteral("a.htm"));
        QCOMPARE(readRaw(), bytes); // reading never changes the file
    }

    void missingFileIsCreatedEmpty()
    {
        // Holds only because the file of the previous run has been removed.
        QVERIFY(!QFile::exists(path()));
        const LinkFile::ReadResult read = LinkFile::readList(path(), 15);
        QVERIFY(read.ok);
        QVERIFY(read.entries.isEmpty());
        QVERIFY(QFile::exists(path()));
        QCOMPARE(QFileInfo(path()).size(), qint64(0));
    }

    void missingFolderIsAnError()
    {
        const QString inMissing = dir.filePath(QStringLiteral("NoData/Links.dra"));
        const LinkFile::ReadResult read = LinkFile::readList(inMissing, 15);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        // Reading creates a missing file but not a missing folder.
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
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.dra")));
        std::array<QString, 52> urls {};
        std::array<LinkNumValue, 52> nums {};
        urls[1] = QStringLiteral("new.htm");
        nums[1] = LinkNumValue::integer(1);
        QString error;
        QVERIFY(!LinkFile::writeRecords(blocked, urls, nums, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(blocked).isDir());
        // The shared cleanup doesn't cover this name. Since rmdir works only on an empty folder,
        // it also shows that the failed write left nothing inside.
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("blocked.dra")));
    }
};

// Provides a main without an application object. The moc output is included below it because the
// Q_OBJECT class is declared in a source file, not a header.
QTEST_APPLESS_MAIN(tst_LinkFile)
#include "tst_linkfile.moc"
