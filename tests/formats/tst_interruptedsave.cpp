// Saves in place that stop half-way. A child process rewrites a document that has a second
// hard link (so it is rewritten in place) and is killed at points spread over the save, or
// stopped by a file size limit at a chosen byte. Afterwards the document is old or new
// whole, or the next start finds the save with its named backup and puts the old bytes
// back; a save that needs no answer is tidied away, and nothing is left behind.

#include "formats/documentfile.h"
#include "formats/savenote.h"
#include "support/testfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestFiles;
using DocumentFile::InterruptedSave;

namespace {

// Saves bytes to path in a child process; prepare runs in the child first.
pid_t startSave(const QString &path, const QByteArray &bytes,
                const std::function<void()> &prepare = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (prepare)
            prepare();
        QString error;
        ::_exit(DocumentFile::writeBytes(path, bytes, &error) ? 0 : 1);
    }
    return child;
}

int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

// Kills the child as soon as reached() holds, unless it ends first; whether it was killed.
bool killWhen(pid_t child, const std::function<bool()> &reached, int *status)
{
    for (;;) {
        if (::waitpid(child, status, WNOHANG) == child)
            return false;
        if (reached()) {
            ::kill(child, SIGKILL);
            *status = waitFor(child);
            return WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
        }
    }
}

// The child stops with SIGXFSZ as soon as it writes past limit bytes of any file, and
// leaves no core file behind.
std::function<void()> stopPast(rlim_t limit)
{
    return [limit] { stopWritingPast(limit); };
}

bool isRoot()
{
    return ::geteuid() == 0;
}

QStringList notesLeft()
{
    return filesIn(SaveNote::folder());
}

// The backup a save left beside the document or in the state folder; empty when none.
QString backupLeft(const QString &site)
{
    for (const QString &folder : {site, SaveNote::folder()}) {
        for (const QString &name : filesIn(folder)) {
            const QString path = folder + QLatin1Char('/') + name;
            if (SaveNote::isBackupName(path))
                return path;
        }
    }
    return QString();
}

// A document of numbered lines with a second hard link outside its folder, or alone in a
// folder that takes no new file from the one who saves.
struct Site
{
    QTemporaryDir tree;
    QString folder = tree.filePath(QStringLiteral("site"));
    QString path = folder + QStringLiteral("/page.htm");
    QString link = tree.filePath(QStringLiteral("second-name.htm"));
    QString stateHome = tree.filePath(QStringLiteral("state"));
    bool readOnlyFolder = false;

    bool make(const QByteArray &bytes, bool readOnly)
    {
        readOnlyFolder = readOnly;
        if (!QDir().mkdir(folder) || !writeBytes(path, bytes))
            return false;
        if (!readOnly)
            return ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData())
                    == 0;
        if (!isRoot())
            return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // Root writes into any folder: the save is made by nobody, whose own file sits in
        // root's folder, and who keeps a state folder of their own.
        const QByteArray nativeTree = QFile::encodeName(tree.path());
        const QByteArray nativePath = QFile::encodeName(path);
        const QByteArray nativeState = QFile::encodeName(stateHome);
        return ::chmod(nativeTree.constData(), 0755) == 0
                && ::chmod(QFile::encodeName(folder).constData(), 0755) == 0
                && ::chown(nativePath.constData(), 65534, 65534) == 0 && QDir().mkdir(stateHome)
                && ::chown(nativeState.constData(), 65534, 65534) == 0;
    }

    // What the child does before it saves: becomes nobody where the folder is root's.
    std::function<void()> saver(std::function<void()> then) const
    {
        if (!readOnlyFolder || !isRoot())
            return then;
        const QByteArray state = QFile::encodeName(stateHome);
        return [state, then] {
            qputenv("XDG_STATE_HOME", state);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            then();
        };
    }

    ~Site()
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

enum class Phase { AtOnce, Backup, Document, CleanUp };
enum class Cut { WhileBackupIsWritten, WhileDocumentIsRewritten };
enum class Then {
    Nothing,
    NewBytesWhole,
    DocumentRemoved,
    BackupRemoved,
    BackupDamaged,
    StillSaving
};
enum class Answer { None, Restore, Discard };

} // namespace

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Cut)
Q_DECLARE_METATYPE(Then)
Q_DECLARE_METATYPE(Answer)

class tst_InterruptedSave : public QObject
{
    Q_OBJECT

    QTemporaryDir stateHome;
    // About 23 MB of numbered lines, and the new text a thousand lines shorter.
    const QByteArray old = numberedLines(600000, "old");
    const QByteArray saved = numberedLines(599000, "NEW");

private slots:
    void initTestCase()
    {
        QVERIFY(stateHome.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    }

    void killedSaveIsFoundAndPutBack_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<int>("percent"); // how far into the phase the kill comes
        QTest::newRow("killed at once") << Phase::AtOnce << 0;
        for (const int percent : {0, 30, 60, 90})
            QTest::addRow("killed while the backup is written, %d%%", percent)
                    << Phase::Backup << percent;
        for (int percent = 0; percent < 100; percent += 7)
            QTest::addRow("killed while the document is rewritten, %d%%", percent)
                    << Phase::Document << percent;
        QTest::newRow("killed once the new bytes are written") << Phase::CleanUp << 100;
    }
    void killedSaveIsFoundAndPutBack()
    {
        QFETCH(Phase, phase);
        QFETCH(int, percent);
        Site site;
        QVERIFY(site.make(old, false));
        const ino_t inode = statusOf(site.path).st_ino;
        QFile watched(site.path);
        QVERIFY(watched.open(QIODevice::ReadOnly));

        // Where the document is seen rewritten: a line that reads "NEW" there, not "old".
        const qint64 lineWidth = saved.indexOf('\n') + 1;
        const qint64 line = (saved.size() / lineWidth - 1) * percent / 100;
        const qint64 mark = line * lineWidth + saved.indexOf('N');
        const auto reached = [&]() {
            switch (phase) {
            case Phase::AtOnce:
                return true;
            case Phase::Backup: {
                const QString backup = backupLeft(site.folder);
                return !backup.isEmpty() && QFileInfo(backup).size() >= old.size() * percent / 100;
            }
            case Phase::Document:
            case Phase::CleanUp: {
                char seen = 0;
                const bool rewritten
                        = ::pread(watched.handle(), &seen, 1, mark) == 1 && seen == 'N';
                return rewritten && (phase == Phase::Document || watched.size() == saved.size());
            }
            }
            return true;
        };
        int status = 0;
        const bool killed = killWhen(startSave(site.path, saved), reached, &status);

        const QByteArray now = readBytes(site.path);
        if (!killed) {
            // The save ended first: whole, with nothing left behind by itself.
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            QVERIFY(now == saved);
            QCOMPARE(filesIn(site.folder), QStringList {QStringLiteral("page.htm")});
            QCOMPARE(notesLeft(), QStringList());
        }
        const QList<InterruptedSave> found = DocumentFile::interruptedSaves();
        if (now == old || now == saved) {
            QCOMPARE(found.size(), 0);
        } else {
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.first().document, site.path);
            QVERIFY(!found.first().documentMissing);
            QVERIFY(readBytes(found.first().backup) == old);
            QString error;
            QVERIFY2(DocumentFile::restoreInterruptedSave(found.first(), &error),
                     qPrintable(error));
            QVERIFY(readBytes(site.path) == old);
        }
        QCOMPARE(statusOf(site.path).st_ino, inode);
        QCOMPARE(statusOf(site.path).st_nlink, nlink_t(2));
        QVERIFY(readBytes(site.link) == readBytes(site.path));
        QCOMPARE(filesIn(site.folder), QStringList {QStringLiteral("page.htm")});
        QCOMPARE(notesLeft(), QStringList());
    }

    void cutSaveIsSortedOut_data()
    {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<Then>("then");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("cut while the backup is written: nothing to ask")
                << Cut::WhileBackupIsWritten << Then::Nothing << Answer::None << false;
        QTest::newRow("cut while the document is rewritten: put back")
                << Cut::WhileDocumentIsRewritten << Then::Nothing << Answer::Restore << false;
        QTest::newRow("cut while the document is rewritten: discarded")
                << Cut::WhileDocumentIsRewritten << Then::Nothing << Answer::Discard << false;
        QTest::newRow("only the clean-up was cut: nothing to ask")
                << Cut::WhileDocumentIsRewritten << Then::NewBytesWhole << Answer::None << false;
        QTest::newRow("the document was removed since: made again")
                << Cut::WhileDocumentIsRewritten << Then::DocumentRemoved << Answer::Restore
                << false;
        QTest::newRow("the backup was removed since: nothing to ask")
                << Cut::WhileDocumentIsRewritten << Then::BackupRemoved << Answer::None << false;
        QTest::newRow("the backup was damaged since: not put back")
                << Cut::WhileDocumentIsRewritten << Then::BackupDamaged << Answer::Restore << false;
        QTest::newRow("a Kelvra still saving: left alone until it stops")
                << Cut::WhileDocumentIsRewritten << Then::StillSaving << Answer::Restore << false;
        QTest::newRow("read-only folder, cut while the backup is written: nothing to ask")
                << Cut::WhileBackupIsWritten << Then::Nothing << Answer::None << true;
        QTest::newRow("read-only folder, cut while the document is rewritten: put back")
                << Cut::WhileDocumentIsRewritten << Then::Nothing << Answer::Restore << true;
    }
    void cutSaveIsSortedOut()
    {
        QFETCH(Cut, cut);
        QFETCH(Then, then);
        QFETCH(Answer, answer);
        QFETCH(bool, readOnlyFolder);
        const QByteArray old = numberedLines(2000, "old");
        const QByteArray saved = numberedLines(3000, "NEW");
        Site site;
        QVERIFY(site.make(old, readOnlyFolder));
        const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
        if (readOnlyFolder && isRoot())
            qputenv("XDG_STATE_HOME", QFile::encodeName(site.stateHome));
        const auto stateBack = qScopeGuard([&] { qputenv("XDG_STATE_HOME", stateBefore); });
        const struct stat before = statusOf(site.path);

        // The note and the backup are far smaller than the document: a limit past the
        // backup's size stops the save in the middle of the document.
        const rlim_t limit = cut == Cut::WhileBackupIsWritten ? old.size() / 2 : old.size() + 1000;
        const int status = waitFor(startSave(site.path, saved, site.saver(stopPast(limit))));
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, "the save was not cut");

        if (cut == Cut::WhileBackupIsWritten) {
            QVERIFY(readBytes(site.path) == old);
            QCOMPARE(DocumentFile::interruptedSaves().size(), 0);
            QCOMPARE(filesIn(site.folder), QStringList {QStringLiteral("page.htm")});
            QCOMPARE(notesLeft(), QStringList());
            return;
        }
        // Torn: the new bytes up to the limit, a named backup of the old ones and the note.
        const QByteArray torn = readBytes(site.path);
        QVERIFY(torn == saved.left(qsizetype(limit)));
        const QString backup = backupLeft(site.folder);
        QVERIFY2(!backup.isEmpty(), "no backup kept under a name");
        QCOMPARE(QFileInfo(backup).absolutePath(),
                 readOnlyFolder ? SaveNote::folder() : site.folder);
        QVERIFY(readBytes(backup) == old);
        QCOMPARE(notesLeft().filter(QStringLiteral(".save")).size(), 1);

        std::optional<QLockFile> otherKelvra;
        switch (then) {
        case Then::Nothing:
            break;
        case Then::NewBytesWhole:
            QVERIFY(writeBytes(site.link, saved)); // the same file, written in place
            break;
        case Then::DocumentRemoved:
            QVERIFY(QFile::remove(site.path));
            break;
        case Then::BackupRemoved:
            QVERIFY(QFile::remove(backup));
            break;
        case Then::BackupDamaged:
            QVERIFY(QFile::resize(backup, old.size() / 2));
            break;
        case Then::StillSaving: {
            QString lock = SaveNote::folder() + QLatin1Char('/')
                    + notesLeft().filter(QStringLiteral(".save")).first();
            lock.replace(QStringLiteral(".save"), QStringLiteral(".lock"));
            otherKelvra.emplace(lock);
            otherKelvra->setStaleLockTime(0);
            QVERIFY(otherKelvra->tryLock(0)); // the stopped save's lock is stale
            QCOMPARE(DocumentFile::interruptedSaves().size(), 0);
            QVERIFY(readBytes(backup) == old);
            QCOMPARE(notesLeft().filter(QStringLiteral(".save")).size(), 1);
            otherKelvra->unlock();
            break;
        }
        }

        const QList<InterruptedSave> found = DocumentFile::interruptedSaves();
        if (answer == Answer::None) {
            QCOMPARE(found.size(), 0);
            QVERIFY(readBytes(site.path) == (then == Then::NewBytesWhole ? saved : torn));
        } else {
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.first().document, site.path);
            QCOMPARE(found.first().backup, backup);
            QCOMPARE(found.first().documentMissing, then == Then::DocumentRemoved);
        }
        QString error;
        if (answer == Answer::Restore && then == Then::BackupDamaged) {
            QVERIFY(!DocumentFile::restoreInterruptedSave(found.first(), &error));
            QCOMPARE(error,
                     QStringLiteral("The backup %1 does not hold the old content of %2 "
                                    "whole; both are left as they are.")
                             .arg(backup, site.path));
            QVERIFY(readBytes(site.path) == torn);
            QVERIFY(QFileInfo::exists(backup));
            QCOMPARE(DocumentFile::interruptedSaves().size(), 1);
            answer = Answer::Discard;
        }
        if (answer == Answer::Restore) {
            QVERIFY2(DocumentFile::restoreInterruptedSave(found.first(), &error),
                     qPrintable(error));
            QVERIFY(readBytes(site.path) == old);
            const struct stat after = statusOf(site.path);
            if (then != Then::DocumentRemoved) {
                QCOMPARE(after.st_ino, before.st_ino);
                QCOMPARE(after.st_nlink, before.st_nlink);
                QCOMPARE(after.st_uid, before.st_uid);
                QCOMPARE(after.st_mode, before.st_mode);
            }
            if (!readOnlyFolder && then != Then::DocumentRemoved)
                QVERIFY(readBytes(site.link) == old);
        } else if (answer == Answer::Discard) {
            DocumentFile::discardInterruptedSave(found.first());
            QVERIFY(readBytes(site.path) == torn);
        }
        QCOMPARE(filesIn(site.folder), QStringList {QStringLiteral("page.htm")});
        QCOMPARE(notesLeft(), QStringList());
        QCOMPARE(DocumentFile::interruptedSaves().size(), 0);
    }
};

QTEST_APPLESS_MAIN(tst_InterruptedSave)
#include "tst_interruptedsave.moc"
