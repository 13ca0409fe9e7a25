// Document files: reading with the encoding and line break found, writing through a save
// file that leaves the old file whole when anything fails, or in place where replacing
// the file would change what it is.

#include "formats/documentfile.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using DocumentFile::Format;
using Encoding = AnsiText::Encoding;

namespace {

// The "<missing>" result keeps a file that cannot be opened apart from an empty one, so a
// comparison with expected bytes fails visibly when the file is gone.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes straight into the file, without DocumentFile, so that a test's starting state does not
// depend on the code being tested. The file is closed when the local QFile goes out of scope.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The effective user is the one the system checks for file permissions, so it decides which rows
// of saveKeepsTheFilesIdentity can be set up.
bool isRoot()
{
    return ::geteuid() == 0;
}

// stat follows symbolic links, so the result describes the file a link points at, never the link
// itself.
struct stat statusOf(const QString &path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The files a save may meet that a replacement would not be: what each row prepares.
enum class Kept { OwnFile, HardLink, OtherOwner, OtherGroup, ReadOnlyFolder };

} // namespace

// Lets QTest carry the enum in a data column and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Kept)

class tst_DocumentFile : public QObject
{
    Q_OBJECT

private slots:
    // The expected break is the first one in the text, not the most frequent: "a\r\nb\nc" gives CR
    // LF and "a\nb\r\n" gives LF. Text without a break gives CR LF and counts as uniform.
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<bool>("uniform");
        const QString crlf = QStringLiteral("\r\n");
        const QString lf = QStringLiteral("\n");
        const QString cr = QStringLiteral("\r");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << crlf << true;
        QTest::newRow("LF") << "a\nb\n" << lf << true;
        QTest::newRow("CR") << "a\rb" << cr << true;
        QTest::newRow("none") << "abc" << crlf << true;
        QTest::newRow("CR at the very end") << "abc\r" << cr << true;
        QTest::newRow("CR LF then LF") << "a\r\nb\nc" << crlf << false;
        QTest::newRow("LF then CR LF") << "a\nb\r\n" << lf << false;
        // The first CR is followed by another CR, so it is a break by itself and the one detected.
        // The second CR joins the LF as a CR LF pair, which makes the text mixed.
        QTest::newRow("CR before CR LF") << "a\r\r\n" << cr << false;
        // A paragraph separator counts as a break of its own kind, so beside an LF the text is no
        // longer uniform. The line separator in the next row is ordinary text and leaves it
        // uniform.
        QTest::newRow("paragraph separator")
                << QStringLiteral("a\nb") + QChar(QChar::ParagraphSeparator) << lf << false;
        QTest::newRow("line separator kept")
                << QStringLiteral("a\nb") + QChar(QChar::LineSeparator) << lf << true;
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, lineBreak);
        QFETCH(bool, uniform);
        // The expected break serves twice: as the result of detection and as the argument for the
        // uniformity check. A row therefore holds only if both functions split the text the same
        // way.
        QCOMPARE(DocumentFile::detectLineBreak(text), lineBreak);
        QCOMPARE(DocumentFile::usesOnly(text, lineBreak), uniform);
    }

    void readFindsEncodingAndKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Held as an int, so the encoding enum needs no metatype; the test casts the result before
        // comparing.
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<bool>("uniform");
        QTest::newRow("UTF-8, CR LF")
                << QByteArray("K\xC3\xA9lvra\r\n") << QStringLiteral("Kélvra\r\n")
                << int(Encoding::Utf8) << "\r\n"
                << true;
        // The byte E9 followed by a line feed is not valid UTF-8, so the whole file is taken as
        // Windows-1252, where E9 is é and 80 is the euro sign.
        QTest::newRow("Windows-1252, LF")
                << QByteArray("caf\xE9\n\x80") << QStringLiteral("café\n€")
                << int(Encoding::Windows1252) << "\n"
                << true;
        QTest::newRow("mixed") << QByteArray("a\nb\r\n") << QStringLiteral("a\nb\r\n")
                               << int(Encoding::Utf8) << "\n"
                               << false;
        // With nothing to detect, the format falls back to UTF-8 and CR LF.
        QTest::newRow("empty") << QByteArray() << QString() << int(Encoding::Utf8) << "\r\n"
                               << true;
    }
    void readFindsEncodingAndKeepsTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(QString, lineBreak);
        QFETCH(bool, uniform);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, bytes));
        const DocumentFile::ReadResult read = DocumentFile::read(path);
        QVERIFY(read.ok);
        QCOMPARE(read.text, text);
        QCOMPARE(int(read.format.encoding), encoding);
        QCOMPARE(read.format.lineBreak, lineBreak);
        QCOMPARE(read.uniformLineBreaks, uniform);
        // The raw bytes must come back beside the decoded text. In the Windows-1252 row they
        // cannot be regained by encoding the text as UTF-8, since é would become two bytes.
        QCOMPARE(read.bytes, bytes);
        QCOMPARE(read.error, QString());
    }

    void readFailureIsDescribed()
    {
        QTemporaryDir dir;
        const DocumentFile::ReadResult missing
                = DocumentFile::read(dir.filePath(QStringLiteral("x")));
        QVERIFY(!missing.ok);
        QVERIFY(!missing.error.isEmpty());
        // A folder exists but has no content to read, so it must fail just as a missing path does.
        const DocumentFile::ReadResult folder = DocumentFile::read(dir.path());
        QVERIFY(!folder.ok);
    }

    void writeKeepsOrFallsBackToUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("preferred");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("used");
        QTest::newRow("Windows-1252 fits")
                << QStringLiteral("café €") << int(Encoding::Windows1252)
                << QByteArray("caf\xE9 \x80") << int(Encoding::Windows1252);
        // Windows-1252 has no arrow, so the whole text changes to UTF-8 rather than losing that
        // character. The é changes with it, from the single byte E9 to C3 A9.
        QTest::newRow("Windows-1252 does not fit")
                << QStringLiteral("café →") << int(Encoding::Windows1252)
                << QByteArray("caf\xC3\xA9 \xE2\x86\x92") << int(Encoding::Utf8);
        QTest::newRow("UTF-8") << QStringLiteral("café") << int(Encoding::Utf8)
                               << QByteArray("caf\xC3\xA9") << int(Encoding::Utf8);
    }
    void writeKeepsOrFallsBackToUtf8()
    {
        QFETCH(QString, text);
        QFETCH(int, preferred);
        QFETCH(QByteArray, bytes);
        QFETCH(int, used);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        Format format;
        format.encoding = Encoding(preferred);
        // Starts at the other of the two values, 0 for 1 and 1 for 0, so the check below passes
        // only if write really reports the encoding it used.
        Encoding written = Encoding(1 - used);
        QString error;
        QVERIFY(DocumentFile::write(path, text, format, &error, &written));
        QCOMPARE(readBytes(path), bytes);
        QCOMPARE(int(written), used);
        QCOMPARE(error, QString());
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        // The folder of the target is a regular file.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(writeBytes(blocker, "not a folder"));
        QString error;
        // The path leads through a regular file, so the target cannot be opened and the system's
        // own error text is passed on.
        QVERIFY(!DocumentFile::writeBytes(blocker + QStringLiteral("/page.htm"), "x", &error));
        QCOMPARE(error, QStringLiteral("Not a directory"));
        QCOMPARE(readBytes(blocker), QByteArray("not a folder"));

        // A replaced file changes only once the new one is complete.
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, "old"));
        QVERIFY(DocumentFile::writeBytes(path, "new content", &error));
        QCOMPARE(readBytes(path), QByteArray("new content"));
        // The two files are blocker and page.htm; a third would be a leftover of the save.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left

        // A write cut short half-way leaves the old file as it was, and no temporary file.
        {
            // The block ends the limit's lifetime right after this one write, before the checks
            // that follow. The 4096 bytes are far beyond the limit of 64, so the write fails part
            // of the way through.
            FileSizeLimit limit(64);
            QVERIFY(limit.isActive());
            QVERIFY(!DocumentFile::writeBytes(path, QByteArray(4096, 'x'), &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path), QByteArray("new content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // A file of one's own has only the complete save here, as failedWriteLeavesTheOldFileWhole
    // already cuts such a save short. The other four cases run both ways, which makes nine rows.
    void saveKeepsTheFilesIdentity_data()
    {
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<bool>("cutShort"); // every write past 64 bytes fails
        QTest::newRow("own file, replaced") << Kept::OwnFile << false;
        for (const bool cut : {false, true}) {
            const char *how = cut ? ", cut short" : "";
            QTest::addRow("hard link%s", how) << Kept::HardLink << cut;
            QTest::addRow("another user's file%s", how) << Kept::OtherOwner << cut;
            QTest::addRow("another group's file%s", how) << Kept::OtherGroup << cut;
            QTest::addRow("writable file in a read-only folder%s", how)
                    << Kept::ReadOnlyFolder << cut;
        }
    }
    // Prepares the file, records its status, saves once, and compares. The plain file must come
    // back as a new file with the same mode and owner; the other kinds must still be the very same
    // file, even after a failed save.
    void saveKeepsTheFilesIdentity()
    {
        QFETCH(Kept, kept);
        QFETCH(bool, cutShort);
        // A run as root skips the read-only folder rows and any other run skips the owner and
        // group rows, so it takes both kinds of run to cover the whole table.
        if ((kept == Kept::OtherOwner || kept == Kept::OtherGroup) && !isRoot())
            QSKIP("Only root can give a file to another user or group");
        if (kept == Kept::ReadOnlyFolder && isRoot())
            QSKIP("Permissions do not stop root from making a file in a folder");

        QTemporaryDir tree;
        // A folder inside the temporary one can be made read-only and listed on its own, without
        // touching the rest of the tree.
        const QString folder = tree.filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/page.htm");
        // The second name lies outside the site folder, so it does not show up in the listing
        // checked later. It shares the temporary tree because a hard link cannot cross file
        // systems.
        const QString link = tree.filePath(QStringLiteral("other-name.htm"));
        const QByteArray old("<P>old</P>\r\n");
        QVERIFY(writeBytes(path, old));
        // Sets mode 0664 explicitly. The usual umask would take away the group's write permission,
        // so a replacement that merely got the default mode would show up in the st_mode
        // comparison.
        QVERIFY(QFile::setPermissions(path,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                              | QFile::WriteGroup | QFile::ReadOther));
        const QByteArray native = QFile::encodeName(path);
        switch (kept) {
        case Kept::OwnFile:
            break;
        case Kept::HardLink:
            QCOMPARE(::link(native.constData(), QFile::encodeName(link).constData()), 0);
            break;
        case Kept::OtherOwner:
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0); // nobody
            break;
        case Kept::OtherGroup:
            // The owner stays the current user, so this row differs from the one before in the
            // group alone.
            QCOMPARE(::chown(native.constData(), ::geteuid(), 65534), 0);
            break;
        case Kept::ReadOnlyFolder:
            // The file itself stays writable, but no entry can be added to the folder. A temporary
            // file beside the target is therefore impossible, and only writing in place can
            // succeed.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            break;
        }
        // Taken after the preparation, because the link and chown calls change the link count,
        // owner and group that are compared below.
        const struct stat before = statusOf(path);

        QString error;
        const QByteArray bytes = cutShort ? QByteArray(4096, 'x') : QByteArray("<P>new</P>\r\n");
        bool written = false;
        {
            // The optional lets one block serve both cases: the limit exists only when the save is
            // to be cut short, and it is gone again before the folder is listed.
            std::optional<FileSizeLimit> limit;
            if (cutShort)
                QVERIFY(limit.emplace(64).isActive());
            written = DocumentFile::writeBytes(path, bytes, &error);
        }
        // Hidden files are listed too, so that a temporary or backup file whose name begins with a
        // dot is also noticed.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Comes before the checks below, since a failing one returns at once. Without write
        // permission on the folder, QTemporaryDir could not remove the file in it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        if (cutShort) {
            QVERIFY(!written);
            QCOMPARE(error, QStringLiteral("File too large"));
            // Holds for files written in place as well, so their old content has to be there again
            // after the failure. Its 12 bytes are within the limit of 64.
            QCOMPARE(readBytes(path), old);
        } else {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(readBytes(path), bytes);
        }
        QCOMPARE(left, QStringList {QStringLiteral("page.htm")}); // no backup or temporary left
        const struct stat after = statusOf(path);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        if (kept == Kept::OwnFile) {
            // The new file is completed while the old one still exists, so the two cannot share an
            // inode number.
            QVERIFY(after.st_ino != before.st_ino); // replaced whole, as a new file
            return;
        }
        // The same inode shows that the content was written into the existing file. This also
        // covers the rows cut short, where the old bytes must be back in that same file.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, before.st_nlink);
        if (kept == Kept::HardLink)
            QCOMPARE(readBytes(link), readBytes(path));
    }

    void linkedDocumentReachedThroughASymlinkIsWrittenInPlace()
    {
        // A document opened through a symbolic link: the file it points at is the one kept.
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("page.htm"));
        const QString second = dir.filePath(QStringLiteral("second.htm"));
        const QString symlink = dir.filePath(QStringLiteral("shortcut.htm"));
        QVERIFY(writeBytes(target, "old"));
        // The second hard link gives the target a link count of 2, which is what calls for writing
        // in place. The save has to find this out through the symbolic link.
        QCOMPARE(::link(QFile::encodeName(target).constData(),
                        QFile::encodeName(second).constData()),
                 0);
        QVERIFY(QFile::link(target, symlink));
        QString error;
        QVERIFY(DocumentFile::writeBytes(symlink, "new", &error));
        // Replacing the file at the path given would have turned the link into a regular file.
        QVERIFY(QFileInfo(symlink).isSymLink());
        // Read through the other hard link: had the target been replaced by a new file, this name
        // would still show "old".
        QCOMPARE(readBytes(second), QByteArray("new"));
        QCOMPARE(statusOf(target).st_nlink, nlink_t(2));
    }
};

// These tests need no event loop, so no application object is made. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(tst_DocumentFile)
#include "tst_documentfile.moc"
