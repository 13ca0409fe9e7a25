// Document files: reading with the encoding and line break found, and no more than a
// document's limit; writing through a save file that leaves the old file whole when
// anything fails and is on disk when the save returns, or in place where replacing the
// file would change what it is; the stamp that tells another program's change.

#include "formats/documentfile.h"
#include "formats/savenote.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using DocumentFile::Format;
using Encoding = AnsiText::Encoding;
using namespace TestFiles;

namespace {

// Puts DocumentFile through reading, writing and stamping on real files and compares bytes, error
// texts, inode, owner and mode with what each row expects. The small functions ahead of the class
// ask the kernel for what a result cannot show: how much the process has read, how much memory it
// held, and which bytes still wait for the disk. Most tests take their cases from the function of
// the same name ending in _data, and set up their files in a temporary folder of their own. What
// they share is the state folder, set in the environment before the first test runs. Tests whose
// conditions the user or the file system cannot provide are skipped, so one run need not cover all
// rows.
bool isRoot()
{
    return ::geteuid() == 0;
}

// A figure of the process's own from /proc/self ("rchar" of io, "VmHWM" of status, in
// bytes); nothing when the system does not tell it.
std::optional<qint64> ownFigure(const char *file, const QByteArray &name)
{
    QFile source(QStringLiteral("/proc/self/") + QLatin1String(file));
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : source.readAll().split('\n')) {
        // The colon makes the whole field name count, so a longer name that merely begins the same
        // is passed over.
        if (!line.startsWith(name + ':'))
            continue;
        // "VmHWM:    5120 kB" leaves "5120 kB", and then 5120 * 1024 = 5242880 bytes. The lines of
        // io carry no unit and are returned as they stand.
        const QByteArray value = line.mid(name.size() + 1).trimmed();
        if (value.endsWith(" kB"))
            return value.chopped(3).toLongLong() * 1024;
        return value.toLongLong();
    }
    return std::nullopt;
}

// Whether some of the file's bytes are not on disk yet, only in memory: extents the file
// system has not placed (delayed allocation). Nothing where the file system cannot tell.
std::optional<bool> waitsForDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    constexpr quint32 most = 64;
    // The extents follow the header directly, so one aligned buffer holds both. The zeros matter:
    // they start the map at offset 0 and leave the flags empty. With FIEMAP_FLAG_SYNC set, the
    // kernel would flush the file before answering, and nothing would ever be seen waiting.
    alignas(fiemap) char request[sizeof(fiemap) + most * sizeof(fiemap_extent)] = {};
    fiemap *map = reinterpret_cast<fiemap *>(request);
    map->fm_length = FIEMAP_MAX_OFFSET;
    // A count of 0 would make the kernel tell the number of extents without filling any in.
    map->fm_extent_count = most;
    if (::ioctl(file.handle(), FS_IOC_FIEMAP, map) != 0)
        return std::nullopt;
    // The kernel sets this number, and never above the count asked for, so the loop stays inside
    // the buffer.
    for (quint32 i = 0; i < map->fm_mapped_extents; ++i) {
        if (map->fm_extents[i].fe_flags & (FIEMAP_EXTENT_DELALLOC | FIEMAP_EXTENT_UNKNOWN))
            return true;
    }
    return false;
}

// Sets the file's modification time, in nanoseconds since the epoch.
bool setModified(const QString &path, qint64 nanoseconds)
{
    // UTIME_OMIT leaves the access time alone. The other entry splits the figure:
    // 1700000000123456789 becomes 1700000000 seconds and 123456789 nanoseconds.
    const timespec times[2]
            = {{0, UTIME_OMIT}, {nanoseconds / 1000000000, nanoseconds % 1000000000}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The files a save may meet that a replacement would not be: what each row prepares.
enum class Kept { OwnFile, HardLink, OtherOwner, OtherGroup, ReadOnlyFolder };
// What happens to a file between two stamps.
enum class Change { None, ReadByKelvra, SavedByKelvra, RewrittenLater, ReplacedByRename, Removed };

// Being 64 bits wide keeps products such as 3072 * MB = 3221225472 from overflowing an int.
constexpr qint64 MB = 1024 * 1024;

} // namespace

// Lets QTest carry the enums in data columns. It specialises a template of Qt's, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kept)
Q_DECLARE_METATYPE(Change)

class tst_DocumentFile : public QObject
{
    Q_OBJECT

    QTemporaryDir stateHome;

private slots:
    // QTest calls this by its name before the first test; a failure here stops the whole run.
    void initTestCase()
    {
        QVERIFY(stateHome.isValid());
        // State kept by the XDG convention now goes to the temporary folder instead of the user's
        // own. The folder is a member, so it lasts until the last test is done.
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    }

    // The first break in the text decides which one is reported; the last column tells whether the
    // rest of the text agrees with it.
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
        // With no break to go by, CR LF is the answer, and the text counts as uniform since
        // nothing in it disagrees.
        QTest::newRow("none") << "abc" << crlf << true;
        // Here no character follows the CR, so looking for an LF after it must not run past the
        // end.
        QTest::newRow("CR at the very end") << "abc\r" << cr << true;
        QTest::newRow("CR LF then LF") << "a\r\nb\nc" << crlf << false;
        QTest::newRow("LF then CR LF") << "a\nb\r\n" << lf << false;
        // The first CR is followed by another CR and so stands alone; the second belongs to a CR
        // LF. Two kinds in one text, hence not uniform.
        QTest::newRow("CR before CR LF") << "a\r\r\n" << cr << false;
        // A paragraph separator counts as a break of another kind and makes the text mixed, while
        // the line separator in the next row counts as ordinary text.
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
        QCOMPARE(DocumentFile::detectLineBreak(text), lineBreak);
        QCOMPARE(DocumentFile::usesOnly(text, lineBreak), uniform);
    }

    void readFindsEncodingAndKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<bool>("uniform");
        QTest::newRow("UTF-8, CR LF")
                << QByteArray("K\xC3\xA9lvra\r\n") << QStringLiteral("Kélvra\r\n")
                << int(Encoding::Utf8) << "\r\n"
                << true;
        // E9 opens a three-byte sequence in UTF-8, and a line feed cannot continue it, so the
        // bytes are not UTF-8. Read as Windows-1252, E9 is é and 80 is the euro sign.
        QTest::newRow("Windows-1252, LF")
                << QByteArray("caf\xE9\n\x80") << QStringLiteral("café\n€")
                << int(Encoding::Windows1252) << "\n"
                << true;
        QTest::newRow("mixed") << QByteArray("a\nb\r\n") << QStringLiteral("a\nb\r\n")
                               << int(Encoding::Utf8) << "\n"
                               << false;
        // An empty file has nothing to detect, so this row fixes the defaults: UTF-8, CR LF and
        // uniform.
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
        // Without the DocumentFile prefix, writeBytes and readBytes are the helpers of TestFiles,
        // so the files are prepared and checked without the code under test.
        QVERIFY(writeBytes(path, bytes));
        const DocumentFile::ReadResult read = DocumentFile::read(path);
        QVERIFY(read.ok);
        QCOMPARE(read.text, text);
        QCOMPARE(int(read.format.encoding), encoding);
        QCOMPARE(read.format.lineBreak, lineBreak);
        QCOMPARE(read.uniformLineBreaks, uniform);
        // The raw bytes are returned beside the decoded text, unchanged even where the encoding is
        // not UTF-8.
        QCOMPARE(read.bytes, bytes);
        QCOMPARE(read.error, QString());
        QVERIFY(!read.tooBig);
    }

    void readFailureIsDescribed()
    {
        QTemporaryDir dir;
        const DocumentFile::ReadResult missing
                = DocumentFile::read(dir.filePath(QStringLiteral("x")));
        QVERIFY(!missing.ok);
        QVERIFY(!missing.error.isEmpty());
        // A folder fails for a reason other than its size, so tooBig has to stay false; callers
        // can tell the two failures apart by it.
        const DocumentFile::ReadResult folder = DocumentFile::read(dir.path());
        QVERIFY(!folder.ok);
        QVERIFY(!folder.tooBig);
    }

    void documentOverTheLimitIsRefusedUnread_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message"); // empty: the document opens
        const qint64 limit = DocumentFile::MaxDocumentSize;
        QTest::newRow("at the limit") << limit << QString();
        // Rounded, this size would read as 256 MB, the very limit it exceeds, so the message says
        // "more than" instead of giving a figure.
        QTest::newRow("a byte over the limit")
                << limit + 1
                << "The file is more than 256 MB; Kelvra opens documents of up to 256 MB.";
        QTest::newRow("300 MB") << 300 * MB
                                << "The file is 300 MB; Kelvra opens documents of up to 256 MB.";
        QTest::newRow("512 MB") << 512 * MB
                                << "The file is 512 MB; Kelvra opens documents of up to 256 MB.";
        QTest::newRow("3 GB") << 3072 * MB
                              << "The file is 3 GB; Kelvra opens documents of up to 256 MB.";
        // 3584 / 1024 = 3.5, so one decimal is shown; the 3 GB row above expects none for a whole
        // number.
        QTest::newRow("3.5 GB") << 3584 * MB
                                << "The file is 3.5 GB; Kelvra opens documents of up to 256 MB.";
    }
    // The size alone has to be enough for a refusal. The result proves the refusal, and the
    // process's own count of bytes read proves that the content was left alone.
    void documentOverTheLimitIsRefusedUnread()
    {
        QFETCH(qint64, size);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        {
            QFile sparse(path); // holes: no disk taken, and quick to read
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(size));
        }
        // rchar counts bytes handed over by read calls, whether they came from the disk or from
        // memory, so a sparse or cached file cannot hide a read.
        const std::optional<qint64> readBefore = ownFigure("io", "rchar");
        DocumentFile::ReadResult read = DocumentFile::read(path);
        const std::optional<qint64> readAfter = ownFigure("io", "rchar");
        // A file of exactly the limit is still accepted and held complete, so this row needs
        // memory for all of it.
        if (message.isEmpty()) {
            QVERIFY2(read.ok, qPrintable(read.error));
            QCOMPARE(read.bytes.size(), size);
            return;
        }
        QVERIFY(!read.ok);
        QVERIFY(read.tooBig);
        QCOMPARE(read.error, message);
        QVERIFY(read.bytes.isEmpty());
        // Taking the figures reads from /proc and is counted too, hence the allowance of 4096
        // bytes instead of none. Where the system gives no figures, the check is left out.
        if (readBefore && readAfter)
            QVERIFY2(*readAfter - *readBefore < 4096, "the file was read");
    }

    // A check of the size beforehand cannot help here, because the file claims to be empty. The
    // limit has to be enforced while the bytes come in.
    void endlessFileIsReadUpToTheLimit()
    {
        // A file of the system's that tells the size 0 and gives bytes without end.
        const QString endless = QStringLiteral("/proc/self/pagemap");
        {
            QFile probe(endless);
            // The test rests on these three facts: the file opens, tells the size 0 and still
            // gives bytes. If one does not hold, there is nothing to test.
            if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0 || probe.read(8).size() != 8)
                QSKIP("/proc/self/pagemap cannot be read here");
        }
        // The peak of the memory held is counted from here on (VmHWM is reset by "5").
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        const bool peakReset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
        // QFile buffers what is written, so it is the close that hands the "5" to the kernel. It
        // has to come before the memory figures are taken.
        clearRefs.close();
        // What the process holds already, taken after the reset; it is subtracted from the peak
        // below, so that only the growth during the read is judged.
        const std::optional<qint64> heldBefore = ownFigure("status", "VmRSS");
        const std::optional<qint64> readBefore = ownFigure("io", "rchar");
        const DocumentFile::ReadResult read = DocumentFile::read(endless);
        const std::optional<qint64> readAfter = ownFigure("io", "rchar");
        const std::optional<qint64> peak = ownFigure("status", "VmHWM");
        QVERIFY(!read.ok);
        QVERIFY(read.tooBig);
        // The text says "gives" and not "is", since the real size is never known.
        QCOMPARE(read.error,
                 QStringLiteral("The file gives more than 256 MB; Kelvra opens documents of up "
                                "to 256 MB."));
        // The count may pass the limit by 16 KB for a last chunk read ahead and by 4 KB for taking
        // the figures themselves.
        if (readBefore && readAfter)
            QVERIFY(*readAfter - *readBefore <= DocumentFile::MaxDocumentSize + 16 * 1024 + 4096);
        // The bytes read are held, and little else: on a busy machine the process's own
        // pages come and go by some tens of MB meanwhile.
        if (peakReset && heldBefore && peak)
            QVERIFY2(*peak - *heldBefore <= DocumentFile::MaxDocumentSize + 64 * MB,
                     qPrintable(QStringLiteral("%1 MB held").arg((*peak - *heldBefore) / MB)));
    }

    void writeKeepsOrFallsBackToUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("preferred");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("used");
        // é and € both have a single byte in Windows-1252, E9 and 80, so the preferred encoding is
        // kept.
        QTest::newRow("Windows-1252 fits")
                << QStringLiteral("café €") << int(Encoding::Windows1252)
                << QByteArray("caf\xE9 \x80") << int(Encoding::Windows1252);
        // The arrow has no byte in Windows-1252, so the whole text changes to UTF-8, not just that
        // character: é becomes the two bytes C3 A9 as well.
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
        // Starts as the other of the two encodings, taken to be numbered 0 and 1. If write left it
        // unset, the comparison below would fail.
        Encoding written = Encoding(1 - used);
        QString error;
        QVERIFY(DocumentFile::write(path, text, format, &error, &written));
        QCOMPARE(readBytes(path), bytes);
        QCOMPARE(int(written), used);
        QCOMPARE(error, QString());
    }

    // Three cases in turn: a save that cannot start, one that succeeds, and one that breaks off.
    // The last builds on the content the second has left.
    void failedWriteLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        // The folder of the target is a regular file.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(writeBytes(blocker, "not a folder"));
        QString error;
        // The path leads through a regular file, which fails for root as well, unlike a folder
        // without write permission.
        QVERIFY(!DocumentFile::writeBytes(blocker + QStringLiteral("/page.htm"), "x", &error));
        QCOMPARE(error, QStringLiteral("Not a directory"));
        QCOMPARE(readBytes(blocker), QByteArray("not a folder"));

        // A replaced file changes only once the new one is complete.
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        QVERIFY(writeBytes(path, "old"));
        QVERIFY(DocumentFile::writeBytes(path, "new content", &error));
        QCOMPARE(readBytes(path), QByteArray("new content"));
        // The two files are the blocker and the page.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left

        // A write cut short half-way leaves the old file as it was, and no temporary file.
        {
            FileSizeLimit limit(64);
            // If the limit could not be set, the write would succeed for want of an obstacle, so
            // this is checked first.
            QVERIFY(limit.isActive());
            QVERIFY(!DocumentFile::writeBytes(path, QByteArray(4096, 'x'), &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path), QByteArray("new content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void saveKeepsTheFilesIdentity_data()
    {
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<bool>("cutShort"); // every write past 64 bytes fails
        QTest::newRow("own file, replaced") << Kept::OwnFile << false;
        // Each kind of file that must be written in place gets two rows, one for a save that
        // completes and one that fails midway.
        for (const bool cut : {false, true}) {
            const char *how = cut ? ", cut short" : "";
            QTest::addRow("hard link%s", how) << Kept::HardLink << cut;
            QTest::addRow("another user's file%s", how) << Kept::OtherOwner << cut;
            QTest::addRow("another group's file%s", how) << Kept::OtherGroup << cut;
            QTest::addRow("writable file in a read-only folder%s", how)
                    << Kept::ReadOnlyFolder << cut;
        }
    }
    // Prepares a file of the given kind, saves over it and compares its status before and after.
    // An ordinary file must come back with a new inode, the others with the old one; mode, owner
    // and group must stay in both cases.
    void saveKeepsTheFilesIdentity()
    {
        QFETCH(Kept, kept);
        QFETCH(bool, cutShort);
        // This skip and the next exclude each other: root misses the read-only folder, other users
        // miss the foreign owner and group. Covering all rows takes a run as each.
        if ((kept == Kept::OtherOwner || kept == Kept::OtherGroup) && !isRoot())
            QSKIP("Only root can give a file to another user or group");
        if (kept == Kept::ReadOnlyFolder && isRoot())
            QSKIP("Permissions do not stop root from making a file in a folder");

        QTemporaryDir tree;
        const QString folder = tree.filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/page.htm");
        // Lies beside the folder "site", not in it, so the second name does not show up when the
        // folder is listed after the save.
        const QString link = tree.filePath(QStringLiteral("other-name.htm"));
        const QByteArray old("<P>old</P>\r\n");
        QVERIFY(writeBytes(path, old));
        // Mode 0664. A common umask such as 022 would take the group's write bit from a newly made
        // file, so a save that forgets to restore the mode is noticed.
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
            QCOMPARE(::chown(native.constData(), ::geteuid(), 65534), 0);
            break;
        case Kept::ReadOnlyFolder:
            // Without write permission on the folder, no file can be made in it or renamed over
            // the page, though the page itself stays writable.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            break;
        }
        // Taken after the preparation, so it includes the given owner or group and, for the hard
        // link, a count of 2.
        const struct stat before = statusOf(path);

        QString error;
        const QByteArray bytes = cutShort ? QByteArray(4096, 'x') : QByteArray("<P>new</P>\r\n");
        bool written = false;
        {
            // An optional, so that rows that are not cut short run without a limit. It ends with
            // the block, before the results are read and compared.
            std::optional<FileSizeLimit> limit;
            // Past the note of the save and the backup, inside the new bytes.
            if (cutShort)
                QVERIFY(limit.emplace(2048).isActive());
            written = DocumentFile::writeBytes(path, bytes, &error);
        }
        // Listed straight after the save, hidden files included, so a leftover whose name begins
        // with a dot is found too.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Write permission comes back before the checks, since a failed check returns at once and
        // the temporary folder could then not be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        if (cutShort) {
            QVERIFY(!written);
            QCOMPARE(error, QStringLiteral("File too large"));
            // The cut falls after part of the new bytes is written. For a file written in place,
            // that means the old content has to be put back.
            QCOMPARE(readBytes(path), old);
        } else {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(readBytes(path), bytes);
        }
        QCOMPARE(left, QStringList {QStringLiteral("page.htm")}); // no backup or temporary left
        QCOMPARE(filesIn(SaveNote::folder()), QStringList()); // nor a note of the save
        const struct stat after = statusOf(path);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        if (kept == Kept::OwnFile) {
            QVERIFY(after.st_ino != before.st_ino); // replaced whole, as a new file
            return;
        }
        // The same inode shows that the file was written in place, also after a save that failed
        // and was undone.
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
        QCOMPARE(::link(QFile::encodeName(target).constData(),
                        QFile::encodeName(second).constData()),
                 0);
        // QFile::link makes a symbolic link, unlike ::link above, which gives the same file a
        // second name.
        QVERIFY(QFile::link(target, symlink));
        QString error;
        QVERIFY(DocumentFile::writeBytes(symlink, "new", &error));
        // Replacing the path as given would have turned the link itself into a regular file.
        QVERIFY(QFileInfo(symlink).isSymLink());
        // Read through the second name: had the target been replaced, this name would still lead
        // to the old content.
        QCOMPARE(readBytes(second), QByteArray("new"));
        QCOMPARE(statusOf(target).st_nlink, nlink_t(2));
    }

    void saveIsOnDiskWhenItReturns_data()
    {
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << Kept::OwnFile << false;
        QTest::newRow("file replaced") << Kept::OwnFile << true;
        QTest::newRow("hard link, rewritten in place") << Kept::HardLink << true;
    }
    // Writes a control file the plain way first. Only if its bytes are seen waiting in memory does
    // the same question about the saved file prove anything.
    void saveIsOnDiskWhenItReturns()
    {
        QFETCH(Kept, kept);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        QByteArray bytes(MB, Qt::Uninitialized);
        // 1048576 / 4 = 262144 numbers fill the buffer to its end, leaving no uninitialised byte.
        // The fixed seed gives the same bytes in each run.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                      bytes.size() / int(sizeof(quint32)));
        // A plain write leaves the bytes in memory for a while; where it does not, the
        // file system cannot show a missing flush.
        const QString control = dir.filePath(QStringLiteral("control.bin"));
        QVERIFY(writeBytes(control, bytes));
        // Asked right after the write, since the kernel places waiting bytes on its own after a
        // while.
        const std::optional<bool> controlWaits = waitsForDisk(control);
        if (!controlWaits || !*controlWaits)
            QSKIP("This file system does not tell which bytes are still only in memory");

        const QString path = dir.filePath(QStringLiteral("page.htm"));
        if (existing)
            QVERIFY(writeBytes(path, "<P>old</P>\r\n"));
        // The second name has to exist before the save, because it is what makes the save write in
        // place.
        if (kept == Kept::HardLink)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(dir.filePath(QStringLiteral("second.htm")))
                                    .constData()),
                     0);
        QString error;
        QVERIFY2(DocumentFile::writeBytes(path, bytes, &error), qPrintable(error));
        QVERIFY(readBytes(path) == bytes);
        // Compared with a definite false: an empty answer, where the system could not tell, fails
        // as well.
        QVERIFY2(waitsForDisk(path) == std::optional<bool>(false),
                 "the saved bytes are not on disk");
    }

    void stampTellsAnotherProgramsChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("untouched") << Change::None << true;
        QTest::newRow("read by Kelvra") << Change::ReadByKelvra << true;
        // Kelvra's own save changes the stamp too, so one taken before a save no longer matches
        // after it; a new one is needed.
        QTest::newRow("saved by Kelvra") << Change::SavedByKelvra << false;
        QTest::newRow("rewritten in place, same size, later") << Change::RewrittenLater << false;
        QTest::newRow("replaced by rename, same size and time")
                << Change::ReplacedByRename << false;
        QTest::newRow("removed") << Change::Removed << false;
    }
    void stampTellsAnotherProgramsChange()
    {
        QFETCH(Change, change);
        QFETCH(bool, same);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        // The odd nanoseconds are there to be lost: a stamp that kept whole seconds or
        // milliseconds would fail the comparison with this figure below.
        const qint64 written = Q_INT64_C(1700000000123456789);
        QVERIFY(writeBytes(path, "<P>one</P>"));
        QVERIFY(setModified(path, written));
        const DocumentFile::DiskStamp before = DocumentFile::stampOf(path);
        const struct stat status = statusOf(path);
        QVERIFY(before.exists);
        QCOMPARE(before.device, quint64(status.st_dev));
        QCOMPARE(before.inode, quint64(status.st_ino));
        // "<P>one</P>" is 3 + 3 + 4 = 10 bytes, and so is "<P>two</P>", so the size never gives a
        // change away.
        QCOMPARE(before.size, qint64(10));
        QCOMPARE(before.modified, written);

        QString error;
        switch (change) {
        case Change::None:
            break;
        case Change::ReadByKelvra:
            QVERIFY(DocumentFile::read(path).ok);
            break;
        case Change::SavedByKelvra:
            QVERIFY(DocumentFile::writeBytes(path, "<P>two</P>", &error));
            // With size and time as before, the new inode of the replaced file is what remains to
            // tell the two apart.
            QVERIFY(setModified(path, written));
            break;
        case Change::RewrittenLater: {
            QFile file(path);
            // ReadWrite does not empty the file, so ten bytes go over the old ten and the inode
            // stays. Only the time can show this change.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write("<P>two</P>"), qint64(10));
            // Closed before the time is set, because bytes still buffered would be written at the
            // close and change the time again.
            file.close();
            QVERIFY(setModified(path, written + 1000000000));
            break;
        }
        case Change::ReplacedByRename: {
            const QString other = dir.filePath(QStringLiteral("other.htm"));
            QVERIFY(writeBytes(other, "<P>two</P>"));
            // A rename keeps the inode and time of the file moved. Both files exist at once until
            // then, so their inodes are sure to differ.
            QVERIFY(setModified(other, written));
            QCOMPARE(::rename(QFile::encodeName(other).constData(),
                              QFile::encodeName(path).constData()),
                     0);
            break;
        }
        case Change::Removed:
            QVERIFY(QFile::remove(path));
            break;
        }
        const DocumentFile::DiskStamp after = DocumentFile::stampOf(path);
        QCOMPARE(after == before, same);
        QCOMPARE(after.exists, change != Change::Removed);
        // A missing file gives the same stamp as a default one, so two stamps of a file that is
        // absent both times compare equal.
        if (change == Change::Removed)
            QVERIFY(after == DocumentFile::DiskStamp());
    }
};

// Makes a main without an application object; the tests use files and system calls and need no
// event loop.
QTEST_APPLESS_MAIN(tst_DocumentFile)
#include "tst_documentfile.moc"
