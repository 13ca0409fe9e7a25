/*
 * Checks where UserFiles puts a user's link list and Temp folder, and that the choice made at
 * start stays put. Apart from the XDG variables test, each test builds a temporary user and
 * program folder, brings Data into some state, calls settle() and compares its answer, later
 * lookups or the disk with what that state calls for. The choice is held for the whole process, so
 * cleanup() resets it and one row cannot decide the next. The folders must be in their state
 * before settle() runs, because it decides from what it finds.
 */
#include "formats/linkfile.h"
#include "formats/userfiles.h"
#include "support/programfoldertree.h"
#include "support/testfiles.h"
#include "support/testuser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList sharedUrls {QStringLiteral("http://www.example.org/"),
                              QStringLiteral("http://intranet.example/maps/")};

// The states of the program folder's Data that the first test tries. The two read-only ones are
// built in two steps: the list is written first, then the write permission is taken away.
enum class Layout {
    WritableData,
    ReadOnlyData,
    ReadOnlyFolderAndData,
    NoDataFolder,
    DataIsAFile,
    DataLinksToAWritableFolder
};

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits. A
// folder with st_mode 040700 gives 0700, so the result can be compared with a plain chmod value.
mode_t modeOf(const QString &path)
{
    return TestFiles::statusOf(path).st_mode & 07777;
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// happen at global scope and before addColumn<Layout>() needs it.
Q_DECLARE_METATYPE(Layout)

class tst_UserFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row as well as after each plain test. Settling on an
    // empty folder clears the choice, as the end of theChoiceHoldsForTheRun() shows.
    void cleanup() { UserFiles::settle(QString()); }

    void placesFollowTheProgramFolder_data();
    void placesFollowTheProgramFolder();
    void firstListIsTheProgramFoldersCopy_data();
    void firstListIsTheProgramFoldersCopy();
    void newFoldersAreTheUsersAlone();
    void userPlacesFollowTheXdgVariables_data();
    void userPlacesFollowTheXdgVariables();
    void theChoiceHoldsForTheRun();
};

// The shared column is false only where Data leads to a folder that can be written, directly or
// through a link. A missing Data and a plain file of that name count as shared, just like a
// read-only folder.
void tst_UserFiles::placesFollowTheProgramFolder_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("shared");

    QTest::newRow("Data writable: a build folder, an install into ~/.local")
            << Layout::WritableData << false;
    QTest::newRow("Data made read-only") << Layout::ReadOnlyData << true;
    QTest::newRow("the folder and its Data read-only: an install for everyone")
            << Layout::ReadOnlyFolderAndData << true;
    QTest::newRow("no Data folder: the package") << Layout::NoDataFolder << true;
    QTest::newRow("Data is a file") << Layout::DataIsAFile << true;
    QTest::newRow("Data a link to a writable folder")
            << Layout::DataLinksToAWritableFolder << false;
}

// Where Kelvra keeps a user's files, whoever runs the test (root too): the program
// folder's own Data/Links.dra and Temp where its Data is writable, the user's folders
// otherwise, and then nothing in the program folder changes.
void tst_UserFiles::placesFollowTheProgramFolder()
{
    QFETCH(Layout, layout);
    QFETCH(bool, shared);

    TestUser user;
    ProgramFolderTree program;
    QTemporaryDir elsewhere;
    const QString data = program.file(QStringLiteral("Data"));
    switch (layout) {
    case Layout::WritableData:
    case Layout::ReadOnlyData:
    case Layout::ReadOnlyFolderAndData:
        // Gives the folder a list, so that contents() has a file to compare and the shared layouts
        // have something to copy.
        QVERIFY(TestFiles::writeBytes(program.links(), savedListBytes(sharedUrls)));
        break;
    case Layout::NoDataFolder:
        QVERIFY(QDir(data).removeRecursively());
        break;
    case Layout::DataIsAFile:
        QVERIFY(QDir(data).removeRecursively());
        QVERIFY(TestFiles::writeBytes(data, "not a folder"));
        break;
    case Layout::DataLinksToAWritableFolder:
        // The real folder has to go first, since QFile::link() fails when its link name already
        // exists.
        QVERIFY(QDir(data).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), data));
        break;
    }
    if (layout == Layout::ReadOnlyData || layout == Layout::ReadOnlyFolderAndData)
        program.makeReadOnly(QStringLiteral("Data"));
    if (layout == Layout::ReadOnlyFolderAndData)
        program.makeReadOnly(QStringLiteral("."));
    // Taken after the layout is finished and before settle(), so any difference later comes from
    // the calls under test. It is compared in the writable layouts too: choosing the folder's own
    // places must not create its Temp already.
    const QStringList before = program.contents();

    const UserFiles::Places places = UserFiles::settle(program.path());

    const UserFiles::Places expected = shared
            ? UserFiles::Places {user.links(), user.temp(), true}
            : UserFiles::Places {program.links(), program.file(QStringLiteral("Temp")), false};
    QCOMPARE(places, expected);
    // Three later lookups have to agree with what settle() returned, so callers may ask again
    // instead of passing the result around.
    QCOMPARE(UserFiles::forProgramFolder(program.path()), expected);
    QCOMPARE(UserFiles::keepsUserFiles(program.path()), !shared);
    // The Link dialog and the " Links " tab read and write the list there.
    QCOMPARE(LinkFile::programFile(program.path()), expected.linkFile);
    QCOMPARE(program.contents(), before);
    // Settling creates the user's Temp in the shared case only. Otherwise it must not even leave
    // an empty data folder behind for the user.
    QCOMPARE(QFileInfo(user.temp()).isDir(), shared);
    if (!shared)
        QVERIFY(!QFileInfo::exists(user.path(QStringLiteral("data"))));
}

void tst_UserFiles::firstListIsTheProgramFoldersCopy_data()
{
    QTest::addColumn<QByteArray>("programCopy"); // "<none>", "<fifo>" or the bytes
    QTest::addColumn<QByteArray>("usersOwn"); // "<none>" or the bytes already there
    QTest::addColumn<QByteArray>("expected"); // the user's list after the start

    const QByteArray none("<none>");
    const QByteArray list = savedListBytes(sharedUrls);
    const QByteArray own = savedListBytes({QStringLiteral("http://ann.example/")});
    // The saved list already fills fifty records, so ten more make sixty. The added bytes are all
    // 'x', which makes it plain in a failure when the copy went past the fiftieth record.
    QByteArray sixtyRecords = list;
    sixtyRecords.append(QByteArray(10 * LinkFile::LinkRecLen, 'x'));

    QTest::newRow("the program folder's two URLs") << list << none << list;
    QTest::newRow("no copy: the first reader makes an empty list") << none << none << QByteArray();
    QTest::newRow("an empty copy") << QByteArray() << none << QByteArray();
    QTest::newRow("sixty records: the fifty a reader reads")
            << sixtyRecords << none << sixtyRecords.left(50 * LinkFile::LinkRecLen);
    // Opening a pipe for reading normally waits for a writer, and there is none here. If the copy
    // opened it that way, the start would hang, so the row expects an empty list instead.
    QTest::newRow("a pipe in the copy's place holds nothing up")
            << QByteArray("<fifo>") << none << QByteArray();
    QTest::newRow("the user's own list stays") << list << own << own;
}

void tst_UserFiles::firstListIsTheProgramFoldersCopy()
{
    QFETCH(QByteArray, programCopy);
    QFETCH(QByteArray, usersOwn);
    QFETCH(QByteArray, expected);

    TestUser user;
    ProgramFolderTree program;
    if (programCopy == "<fifo>")
        QVERIFY(::mkfifo(QFile::encodeName(program.links()).constData(), 0644) == 0);
    else if (programCopy != "<none>")
        QVERIFY(TestFiles::writeBytes(program.links(), programCopy));
    // The user's folder may not exist yet, hence mkpath(). This list must be there before
    // settle(), or the row could not show that an existing list wins over the program folder's
    // copy.
    if (usersOwn != "<none>") {
        QVERIFY(QDir().mkpath(QFileInfo(user.links()).path()));
        QVERIFY(TestFiles::writeBytes(user.links(), usersOwn));
    }
    program.makeReadOnly(QStringLiteral("Data"));

    QVERIFY(UserFiles::settle(program.path()).shared);

    // What the start-up reading of the list then finds there.
    const LinkFile::ReadResult read = LinkFile::readList(LinkFile::programFile(program.path()), 50);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(TestFiles::readBytes(user.links()), expected);
    if (programCopy != "<fifo>" && programCopy != "<none>")
        QCOMPARE(TestFiles::readBytes(program.links()), programCopy);
}

// The folders made for the user's files are readable by the user alone, as the XDG rules
// ask of new base folders; folders that were there keep their mode.
void tst_UserFiles::newFoldersAreTheUsersAlone()
{
    TestUser user;
    QVERIFY(QDir().mkpath(user.path(QStringLiteral("cache"))));
    // Sets 0755 explicitly, since the mode mkpath() gives depends on the umask of whoever runs the
    // test.
    QVERIFY(QFile::setPermissions(user.path(QStringLiteral("cache")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::ExeOther));
    ProgramFolderTree program;
    program.makeReadOnly(QStringLiteral("Data"));

    UserFiles::settle(program.path());

    // The data folder is missing beforehand and so counts as new, while cache exists and only the
    // levels below it are made.
    for (const char *made : {"data", "data/kelvra", "cache/kelvra", "cache/kelvra/Temp"})
        QCOMPARE(modeOf(user.path(QLatin1String(made))), mode_t(0700));
    QCOMPARE(modeOf(user.path(QStringLiteral("cache"))), mode_t(0755));
}

void tst_UserFiles::userPlacesFollowTheXdgVariables_data()
{
    QTest::addColumn<QByteArray>("dataHome"); // "@" stands for the user's folder
    QTest::addColumn<QByteArray>("cacheHome");
    QTest::addColumn<QString>("links"); // in the user's folder
    QTest::addColumn<QString>("temp");

    QTest::newRow("both set") << QByteArray("@/mydata") << QByteArray("@/mycache")
                              << QStringLiteral("mydata/kelvra/Links.dra")
                              << QStringLiteral("mycache/kelvra/Temp");
    QTest::newRow("unset: below the home folder")
            << QByteArray("<unset>") << QByteArray("<unset>")
            << QStringLiteral("home/.local/share/kelvra/Links.dra")
            << QStringLiteral("home/.cache/kelvra/Temp");
    // The XDG rules accept absolute paths only, so a relative value gives the same places as an
    // unset variable.
    QTest::newRow("relative values do not count")
            << QByteArray("mydata") << QByteArray("mycache")
            << QStringLiteral("home/.local/share/kelvra/Links.dra")
            << QStringLiteral("home/.cache/kelvra/Temp");
}

void tst_UserFiles::userPlacesFollowTheXdgVariables()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, cacheHome);
    QFETCH(QString, links);
    QFETCH(QString, temp);

    TestUser user;
    user.setVariable("XDG_DATA_HOME", dataHome);
    user.setVariable("XDG_CACHE_HOME", cacheHome);

    // Asked without settle(): these places depend on the environment alone, not on a program
    // folder. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(UserFiles::userPlaces(),
             (UserFiles::Places {user.path(links), user.path(temp), true}));
}

// Kelvra decides once, at its start: permissions changed while it runs move nothing. A
// folder it did not start on keeps its own files, and starting on another decides anew.
void tst_UserFiles::theChoiceHoldsForTheRun()
{
    TestUser user;
    ProgramFolderTree shared;
    ProgramFolderTree own;
    shared.makeReadOnly(QStringLiteral("Data"));
    const UserFiles::Places userPlaces {user.links(), user.temp(), true};
    const UserFiles::Places ownPlaces {own.links(), own.file(QStringLiteral("Temp")), false};

    QCOMPARE(UserFiles::settle(shared.path()), userPlaces);
    // Data can be written again, so a fresh decision would now pick the program folder. The next
    // lookup still gives the user's places, which proves that the first decision is kept.
    QVERIFY(::chmod(QFile::encodeName(shared.file(QStringLiteral("Data"))).constData(), 0755) == 0);
    QCOMPARE(UserFiles::forProgramFolder(shared.path()), userPlaces);
    QCOMPARE(UserFiles::forProgramFolder(own.path()), ownPlaces);

    QCOMPARE(UserFiles::settle(own.path()), ownPlaces);
    // The same the other way round: losing the write permission after the start does not move the
    // files to the user's folders.
    own.makeReadOnly(QStringLiteral("Data"));
    QCOMPARE(UserFiles::forProgramFolder(own.path()), ownPlaces);
    // Now that own is the folder settled on, nothing is remembered about shared, and it is
    // answered like any folder the run did not start on.
    QCOMPARE(UserFiles::forProgramFolder(shared.path()),
             (UserFiles::Places {shared.links(), shared.file(QStringLiteral("Temp")), false}));

    // An empty program folder settles nothing: relative names, as before.
    QCOMPARE(
            UserFiles::settle(QString()),
            (UserFiles::Places {QStringLiteral("Data/Links.dra"), QStringLiteral("/Temp"), false}));
    // Data in own is still read-only here, yet the answer is not shared, because after the empty
    // settle() no folder is the chosen one.
    QCOMPARE(UserFiles::forProgramFolder(own.path()).shared, false);
}

QTEST_APPLESS_MAIN(tst_UserFiles)
#include "tst_userfiles.moc"
