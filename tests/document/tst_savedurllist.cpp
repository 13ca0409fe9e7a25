/*
 * Drives the saved URL list through button clicks in a small test window and checks that three
 * places agree: the list widget, the numbered slots of the ImgMap and the bytes of Data/Links.dra.
 * The window loads the file while it is being constructed, so a test first sets up the message
 * recorder, the map, the program folder and any prepared file. Add and Delete change the widget
 * and the slots, and Save writes the file. A restart is a Run, a new map and window on the same
 * folder, which knows only what was saved.
 */
#include "document/savedurllist.h"
#include "formats/linkfile.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/programfolder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <unistd.h>

using namespace Toolkit;

namespace {

// The main window's " Links " tab and document pane, wired the way frmIMmain wires them.
class MainWindowHarness : public QWidget
{
public:
    // Loads the list as its last step, so the map must have its program folder before this runs,
    // and a load error is reported during construction.
    explicit MainWindowHarness(ImgMap &map)
    {
        setObjectName(QStringLiteral("frmIMmain"));
        auto *tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("SSTab1"));
        auto *links = new QWidget;
        auto *column = new QVBoxLayout(links);
        // Returns the plain QWidget pointer it was given, hence the casts below. The object name
        // matters: refusals() finds its button by it, through findChild.
        auto add = [column](QWidget *widget, const char *name) {
            widget->setObjectName(QLatin1String(name));
            column->addWidget(widget);
            return widget;
        };
        add(new QLabel(QStringLiteral("URL :")), "Label1");
        txtCTags = static_cast<QLineEdit *>(add(new QLineEdit, "txtCTags"));
        btnAdd = static_cast<QPushButton *>(add(new QPushButton, "btnAdd"));
        add(new QLabel(QStringLiteral("Add")), "Label2");
        btnDelete = static_cast<QPushButton *>(add(new QPushButton, "btnDelete"));
        add(new QLabel(QStringLiteral("Delete")), "Label3");
        btnSave = static_cast<QPushButton *>(add(new QPushButton, "btnSave"));
        add(new QLabel(QStringLiteral("Save")), "Label4");
        ListView1 = static_cast<QListWidget *>(add(new QListWidget, "ListView1"));
        tabs->addTab(new QWidget, QStringLiteral(" Tags "));
        tabs->addTab(links, QStringLiteral(" Links "));
        // Links is the second page, index 1. It has to be the current one for its widgets to be
        // visible once a test shows the window.
        tabs->setCurrentIndex(1);
        MapsText1 = new QPlainTextEdit;
        MapsText1->setObjectName(QStringLiteral("MapsText1"));
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(tabs);
        layout->addWidget(MapsText1);

        // Works on the same map the test holds, so a click on Add or Delete can be checked in the
        // map's slots as well as in the list widget.
        savedUrls = new SavedUrlList(map, txtCTags, ListView1, this);
        connect(btnAdd, &QPushButton::clicked, savedUrls, &SavedUrlList::add);
        connect(btnDelete, &QPushButton::clicked, savedUrls, &SavedUrlList::remove);
        connect(btnSave, &QPushButton::clicked, savedUrls, &SavedUrlList::save);
        // Comes after the widgets and the connections exist, because loading fills ListView1 as
        // well as the map.
        savedUrls->load(); // start-up, step 6
    }

    // Replaces whatever the box holds, so text left there by a refused Add does not get into the
    // next URL. The click is delivered directly to the button, so the window need not be shown and
    // the result can be checked on return.
    void addUrl(const QString &url)
    {
        txtCTags->setText(url);
        QTest::mouseClick(btnAdd, Qt::LeftButton);
    }
    QStringList items() const
    {
        QStringList texts;
        for (int row = 0; row < ListView1->count(); ++row)
            texts << ListView1->item(row)->text();
        return texts;
    }

    QLineEdit *txtCTags = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnSave = nullptr;
    QListWidget *ListView1 = nullptr;
    QPlainTextEdit *MapsText1 = nullptr;
    SavedUrlList *savedUrls = nullptr;
};

// Distinct URLs numbered from 1, so that a lost, doubled or reordered entry shows in a comparison:
// numberedUrls(2) gives page1.htm and page2.htm.
QStringList numberedUrls(int count)
{
    QStringList urls;
    for (int n = 1; n <= count; ++n)
        urls << QStringLiteral("http://www.example.org/page%1.htm").arg(n);
    return urls;
}

// Reads the slots from 1 up to the first free one. A gap would hide everything after it, so
// comparing the result with the whole list also proves that the used slots are contiguous.
QStringList usedSlots(const ImgMap &map)
{
    QStringList urls;
    // The number decides whether a slot is used, not the URL, so a used slot with an empty URL
    // still counts. The bound is tested before the slot is read.
    for (int slot = 1; slot <= ImgMap::LinkSlots && !map.linkNums()[slot].isFree(); ++slot)
        urls << map.linkURLs()[slot];
    return urls;
}

// Gives an empty array both for an empty file and for one that cannot be opened; a test that must
// tell them apart asks QFile::exists as well.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program run: a fresh ImgMap on the same program folder, loaded at start-up.
struct Run
{
    explicit Run(const QString &folder)
    {
        // Must precede the window, whose constructor already reads the list from this folder.
        map.setProgramFolder(folder);
        window = std::make_unique<MainWindowHarness>(map);
    }
    // Declared before the window so that it is constructed first and destroyed last: the window
    // works on this map by reference.
    ImgMap map;
    std::unique_ptr<MainWindowHarness> window;
};

} // namespace

// Each test builds its own platform, map and folder, so no state passes between tests. Qt Test
// runs a function once for each row of the function of the same name ending in _data.
class tst_SavedUrlList : public QObject
{
    Q_OBJECT

private slots:
    void threeUrlsSavedGiveFiftyRecordsAndLoadBackAsThree();
    void fiftyUrlsSurviveSaveAndRestart();
    void deletingTheFirstOfThreeMovesTheOthersDown();
    void deletingTheHighlightedItemChosenWithTheMouse();
    void urlShownAsTypedAndStoredTrimmed();
    void everyAcceptedUrlComesBackWhole();
    void olderFileSavedUnchangedKeepsItsBytes();
    void refusals_data();
    void refusals();
    void missingFileIsCreatedEmptyWithoutMessage();
    void unreadableFileKeepsWhatWasRead_data();
    void unreadableFileKeepsWhatWasRead();
    void failedSaveIsReportedAndKeepsTheOldFile();
};

// Three URLs still make a file of full length, and the 47 unused records must not come back as
// entries.
void tst_SavedUrlList::threeUrlsSavedGiveFiftyRecordsAndLoadBackAsThree()
{
    // Made before any window, since messages can come as early as the load in the window's
    // constructor.
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    {
        MainWindowHarness window(map);
        for (const QString &url : numberedUrls(3))
            window.addUrl(url);
        // An accepted Add empties the box; a refused one leaves the text, as refusals() checks.
        QCOMPARE(window.txtCTags->text(), QString());
        QTest::mouseClick(window.btnSave, Qt::LeftButton);
    }
    QCOMPARE(fileBytes(folder.file(QStringLiteral("Data/Links.dra"))).size(),
             50 * LinkFile::LinkRecLen);

    Run restart(folder.path());
    QCOMPARE(restart.window->items(), numberedUrls(3));
    QCOMPARE(usedSlots(restart.map), numberedUrls(3));
    for (int slot = 1; slot <= 3; ++slot)
        QCOMPARE(restart.map.linkNums()[slot], LinkNumValue::integer(qint16(slot)));
    // The slot after the last URL must be free, or the padding records would have been loaded as
    // links.
    QVERIFY(restart.map.linkNums()[4].isFree());
    QVERIFY(platform.messages.isEmpty());
}

// The full list: the last record is used too, so an error of one in the loop that saves or loads
// would lose page50 or spill into slot 51.
void tst_SavedUrlList::fiftyUrlsSurviveSaveAndRestart()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    {
        MainWindowHarness window(map);
        for (const QString &url : numberedUrls(50))
            window.addUrl(url);
        QTest::mouseClick(window.btnSave, Qt::LeftButton);
    }

    Run restart(folder.path());
    QCOMPARE(restart.window->items(), numberedUrls(50));
    QCOMPARE(usedSlots(restart.map), numberedUrls(50));
    QVERIFY(restart.map.linkNums()[51].isFree());
    QVERIFY(platform.messages.isEmpty());
}

// Deleting must close the gap in the map as well as in the widget: page2 and page3 move to slots 1
// and 2, and slot 3 becomes free with its URL cleared.
void tst_SavedUrlList::deletingTheFirstOfThreeMovesTheOthersDown()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);
    const QStringList urls = numberedUrls(3);
    for (const QString &url : urls)
        window.addUrl(url);

    // With the list's default single selection this also selects the row, which Delete requires.
    window.ListView1->setCurrentRow(0);
    QTest::mouseClick(window.btnDelete, Qt::LeftButton);

    QVERIFY(platform.messages.isEmpty());
    const QStringList rest {urls.at(1), urls.at(2)};
    QCOMPARE(window.items(), rest);
    QCOMPARE(usedSlots(map), rest);
    QVERIFY(map.linkNums()[3].isFree());
    QCOMPARE(map.linkURLs()[3], QString());

    // The moved slots keep their numbers; a later Add fills the first free slot.
    window.addUrl(QStringLiteral("http://new.example/"));
    QCOMPARE(map.linkURLs()[3], QStringLiteral("http://new.example/"));
    QCOMPARE(map.linkNums()[3], LinkNumValue::integer(3));
    QTest::mouseClick(window.btnSave, Qt::LeftButton);

    // The saved file must hold the order after the move: page2, page3, then the new URL.
    Run restart(folder.path());
    QCOMPARE(restart.window->items(), rest + QStringList {QStringLiteral("http://new.example/")});
}

// Selects by a real click instead of setCurrentRow, and deletes the last row, where nothing has to
// move down.
void tst_SavedUrlList::deletingTheHighlightedItemChosenWithTheMouse()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);
    // Shown so that the list is laid out and the item has a real rectangle to click.
    window.show();
    const QStringList urls = numberedUrls(4);
    for (const QString &url : urls)
        window.addUrl(url);

    QListWidgetItem *last = window.ListView1->item(3);
    // The click goes to the viewport, which is what receives an item view's mouse events and whose
    // coordinates visualItemRect uses.
    QTest::mouseClick(window.ListView1->viewport(), Qt::LeftButton, {},
                      window.ListView1->visualItemRect(last).center());
    QVERIFY(last->isSelected());
    QTest::mouseClick(window.btnDelete, Qt::LeftButton);

    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(window.items(), urls.mid(0, 3));
    QCOMPARE(usedSlots(map), urls.mid(0, 3));
}

// The widget and the map differ on purpose here: the row keeps the typed spaces while the slot
// holds the trimmed URL. The file is written from the trimmed text, so after a restart the row
// shows it without spaces.
void tst_SavedUrlList::urlShownAsTypedAndStoredTrimmed()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    {
        MainWindowHarness window(map);
        QTest::keyClicks(window.txtCTags, QStringLiteral("   http://spaced.example/  "));
        QTest::mouseClick(window.btnAdd, Qt::LeftButton);
        QCOMPARE(window.items(), QStringList {QStringLiteral("   http://spaced.example/  ")});
        QCOMPARE(map.linkURLs()[1], QStringLiteral("http://spaced.example/"));
        QCOMPARE(map.linkNums()[1], LinkNumValue::integer(1));
        QTest::mouseClick(window.btnSave, Qt::LeftButton);
    }
    Run restart(folder.path());
    QCOMPARE(restart.window->items(), QStringList {QStringLiteral("http://spaced.example/")});
}

// Whatever Add accepts must survive the file, so these URLs lie at or near the limit in both
// encodings and mix their characters.
void tst_SavedUrlList::everyAcceptedUrlComesBackWhole()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    const QString e = QStringLiteral("\u00e9");
    const QString zhe = QStringLiteral("\u0436");
    // The first is 20 + 240 = 260 characters. The second is 260 letters that take one byte each in
    // Windows-1252 but two in UTF-8. The third is 7 + 126 * 2 = 259 bytes in UTF-8. The last has
    // an arrow that Windows-1252 lacks, next to an accented letter that it has.
    const QStringList urls {
            QStringLiteral("http://long.example/") + QString(240, QLatin1Char('a')),
            e.repeated(260),
            QStringLiteral("http://") + zhe.repeated(126),
            QStringLiteral("http://caf\u00e9.example/\u2192"),
    };
    {
        MainWindowHarness window(map);
        for (const QString &url : urls)
            window.addUrl(QStringLiteral("  ") + url + QStringLiteral(" "));
        // Checked before Save, so that a refused Add is not mistaken for a failure in writing.
        QVERIFY(platform.messages.isEmpty());
        QTest::mouseClick(window.btnSave, Qt::LeftButton);
    }
    Run restart(folder.path());
    QCOMPARE(restart.window->items(), urls);
    QVERIFY(platform.messages.isEmpty());
}

// Loading and saving without a change must reproduce the file byte for byte, unused records
// included. Encoding the older URLs afresh in UTF-8 would break this.
void tst_SavedUrlList::olderFileSavedUnchangedKeepsItsBytes()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    const QString path = folder.file(QStringLiteral("Data/Links.dra"));
    // As an older Kelvra wrote it: Windows-1252, every record after the list empty.
    QByteArray old;
    // Neither string is valid UTF-8. Byte 0x80 is the euro sign in Windows-1252, which is what the
    // list has to show below.
    const QList<QByteArray> urls {QByteArray(260, '\xe9'), "http://caf\xe9.example/\x80"};
    for (int n = 1; n <= 50; ++n) {
        // URL text is padded with spaces and the rest of the record with zero bytes. A used record
        // has the marker type 2 and then its number, low byte first: record 2 has 02 00 02 00. An
        // unused one has a zero marker.
        QByteArray record = (n <= urls.size() ? urls.at(n - 1) : QByteArray())
                                    .leftJustified(LinkFile::UrlBytes, ' ');
        record += n <= urls.size() ? QByteArray("\x02\x00", 2) + char(n) + '\0'
                                   : QByteArray(2, '\0');
        old += record.leftJustified(LinkFile::LinkRecLen, '\0');
    }
    {
        // The inner block closes the file, and so flushes it, before the window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }

    MainWindowHarness window(map);
    QCOMPARE(window.items(),
             (QStringList {QStringLiteral("\u00e9").repeated(260),
                           QStringLiteral("http://caf\u00e9.example/\u20ac")}));
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    QCOMPARE(fileBytes(path), old);

    // A URL Windows-1252 cannot hold goes in UTF-8; the older ones stay as they were.
    window.addUrl(QStringLiteral("http://\u0436.example/"));
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    const QByteArray saved = fileBytes(path);
    QCOMPARE(saved.left(2 * LinkFile::LinkRecLen), old.left(2 * LinkFile::LinkRecLen));
    // The third record starts after two whole ones. The 19 bytes are 7 for the scheme, 2 for the
    // Cyrillic letter, 9 for the rest and 1 space, which shows that the padding follows directly.
    QCOMPARE(saved.mid(2 * LinkFile::LinkRecLen, 19), QByteArray("http://\xd0\xb6.example/ "));
    QVERIFY(platform.messages.isEmpty());
}

// Rows where two refusals apply at once fix the order of the checks: a full list is reported
// before an empty box or a URL that is too long.
void tst_SavedUrlList::refusals_data()
{
    QTest::addColumn<int>("listed"); // URLs on the list before
    QTest::addColumn<QString>("typed"); // text of txtCTags
    QTest::addColumn<QString>("button"); // the button pressed
    QTest::addColumn<int>("current"); // current row, -1 none
    QTest::addColumn<bool>("highlighted"); // whether the current row is selected
    QTest::addColumn<QString>("message"); // "" when the command goes ahead
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("listedAfter");

    const QString full = QStringLiteral("Sorry, you entered maximum number of the links ! ");
    const QString noText = QStringLiteral("To Add a new URL, enter the URL in the Links field! ");
    const QString noUrls = QStringLiteral("There is no saved URLs in the URLs List Box! ");
    const QString tooLong = QStringLiteral(
            "Sorry, this URL is too long to be saved ! A saved URL holds up to 260 characters, or "
            "fewer when some are not Western European.");
    // 20 + 241 = 261 characters, one more than a saved URL may have.
    const QString longAscii
            = QStringLiteral("http://long.example/") + QString(241, QLatin1Char('a'));
    // 7 + 121 + 91 = 219 characters, under 260, but 7 + 242 + 91 = 340 bytes in UTF-8, which the
    // Cyrillic letters make necessary.
    const QString longCyrillic = QStringLiteral("http://") + QStringLiteral("ж").repeated(121)
            + QString(91, QLatin1Char('a'));
    const QString noHighlight = QStringLiteral("To Delete the URL, highlight the URL first ! ");
    const QString add = QStringLiteral("btnAdd");
    const QString del = QStringLiteral("btnDelete");

    QTest::newRow("add to a full list") << 50 << QStringLiteral("http://x/") << add << -1 << false
                                        << full << vbExclamation << 50;
    QTest::newRow("full list checked before the empty box")
            << 50 << QString() << add << -1 << false << full << vbExclamation << 50;
    QTest::newRow("add with an empty box")
            << 3 << QString() << add << -1 << false << noText << vbInformation << 3;
    QTest::newRow("add the 50th") << 49 << QStringLiteral("http://x/") << add << -1 << false
                                  << QString() << 0 << 50;
    QTest::newRow("add a URL of 261 characters")
            << 3 << longAscii << add << -1 << false << tooLong << vbExclamation << 3;
    QTest::newRow("add 219 characters with Cyrillic letters")
            << 3 << longCyrillic << add << -1 << false << tooLong << vbExclamation << 3;
    QTest::newRow("full list checked before the length")
            << 50 << longAscii << add << -1 << false << full << vbExclamation << 50;
    // 263 characters as typed, yet accepted: the length counts after trimming.
    QTest::newRow("add 260 characters between spaces")
            << 0 << QStringLiteral(" ") + longAscii.left(260) + QStringLiteral("  ") << add << -1
            << false << QString() << 0 << 1;
    // The check for an empty box looks at the text before trimming, so three spaces pass it and
    // take a slot.
    QTest::newRow("add spaces only")
            << 0 << QStringLiteral("   ") << add << -1 << false << QString() << 0 << 1;
    // Nothing is highlighted here either, so this row also shows that the empty list is reported
    // first.
    QTest::newRow("delete from an empty list")
            << 0 << QString() << del << -1 << false << noUrls << vbInformation << 0;
    QTest::newRow("delete with no current item")
            << 3 << QString() << del << -1 << false << noHighlight << vbInformation << 3;
    QTest::newRow("delete with the current item not highlighted")
            << 3 << QString() << del << 1 << false << noHighlight << vbInformation << 3;
    QTest::newRow("delete the highlighted item")
            << 3 << QString() << del << 1 << true << QString() << 0 << 2;
}

// Brings the window into the state of the row, presses one button, then compares widget, slots and
// file with what the row expects.
void tst_SavedUrlList::refusals()
{
    QFETCH(int, listed);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(int, current);
    QFETCH(bool, highlighted);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, listedAfter);

    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);
    for (const QString &url : numberedUrls(listed))
        window.addUrl(url);
    window.ListView1->clearSelection();
    // NoUpdate makes the row current without selecting it, which is how an item can be current but
    // not highlighted. Row -1 leaves no current item.
    window.ListView1->setCurrentRow(current,
                                    highlighted ? QItemSelectionModel::ClearAndSelect
                                                : QItemSelectionModel::NoUpdate);
    const QStringList itemsBefore = window.items();
    window.txtCTags->setText(typed);

    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(platform.messages.isEmpty());
    } else {
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.lastMessage().text, message);
        QCOMPARE(platform.lastMessage().icon(), icon);
        QCOMPARE(platform.lastMessage().buttons(), vbOKOnly);
        QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
        // A refusal changes nothing: the rows stay, and the typed text remains for the user to
        // correct.
        QCOMPARE(window.items(), itemsBefore);
        QCOMPARE(window.txtCTags->text(), typed);
    }
    QCOMPARE(window.ListView1->count(), listedAfter);
    QCOMPARE(usedSlots(map).size(), listedAfter);
    QVERIFY(map.linkNums()[listedAfter + 1].isFree());
    // Add and Delete leave the disk alone. The file may exist, because loading creates an empty
    // one, but it must have no content before Save.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Data/Links.dra")))
            || fileBytes(folder.file(QStringLiteral("Data/Links.dra"))).isEmpty());
}

// A missing file in an existing Data folder is a normal first start and is not reported, unlike
// the missing folder in the next test.
void tst_SavedUrlList::missingFileIsCreatedEmptyWithoutMessage()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    const QString path = folder.file(QStringLiteral("Data/Links.dra"));
    QVERIFY(!QFile::exists(path));

    MainWindowHarness window(map);

    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(window.ListView1->count(), 0);
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFile(path).size(), 0);
}

// Covers a file that cannot be created, one with a bad record and one cut short. The rows differ
// in how many whole records come before the fault.
void tst_SavedUrlList::unreadableFileKeepsWhatWasRead_data()
{
    QTest::addColumn<bool>("dataFolder");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("loaded");

    QByteArray damaged
            = LinkFile::encodeRecord({QStringLiteral("http://one/"), LinkNumValue::integer(1)})
            + LinkFile::encodeRecord({QStringLiteral("http://two/"), LinkNumValue::integer(2)});
    QByteArray third = LinkFile::encodeRecord({QStringLiteral("http://three/"), {}});
    // Overwrites the first byte after the URL field, where the marker begins, so the record has
    // its full length but cannot be accepted.
    third[LinkFile::UrlBytes] = char(99); // a marker type no record has
    damaged += third;

    QTest::newRow("no Data folder") << false << QByteArray() << QStringList();
    QTest::newRow("damaged third record")
            << true << damaged
            << QStringList {QStringLiteral("http://one/"), QStringLiteral("http://two/")};
    // One whole record and 100 bytes of the second: the partial record must not appear as a
    // shortened URL.
    QTest::newRow("file ends inside a record") << true << damaged.left(LinkFile::LinkRecLen + 100)
                                               << QStringList {QStringLiteral("http://one/")};
}

void tst_SavedUrlList::unreadableFileKeepsWhatWasRead()
{
    QFETCH(bool, dataFolder);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, loaded);

    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    if (dataFolder) {
        // Local to this branch, so the file is closed and its bytes are on disk before the window
        // loads it.
        QFile file(folder.file(QStringLiteral("Data/Links.dra")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        QVERIFY(QDir(folder.file(QStringLiteral("Data"))).removeRecursively());
    }

    MainWindowHarness window(map);

    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.lastMessage().text,
             QStringLiteral("File Links.dra is either damaged or missing !"));
    QCOMPARE(platform.lastMessage().icon(), vbExclamation);
    QCOMPARE(platform.lastMessage().buttons(), vbOKOnly);
    QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
    // Records read before the fault stay, in the widget and in the map alike.
    QCOMPARE(window.items(), loaded);
    QCOMPARE(usedSlots(map), loaded);
}

// Saves two URLs, adds a third and makes the next save fail; the file must still hold the bytes of
// the first save.
void tst_SavedUrlList::failedSaveIsReportedAndKeepsTheOldFile()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    const QString path = folder.file(QStringLiteral("Data/Links.dra"));
    MainWindowHarness window(map);
    for (const QString &url : numberedUrls(2))
        window.addUrl(url);
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    const QByteArray saved = fileBytes(path);
    QCOMPARE(saved.size(), 50 * LinkFile::LinkRecLen);

    window.addUrl(QStringLiteral("http://third.example/"));
    const QFile::Permissions permissions = QFile::permissions(folder.file(QStringLiteral("Data")));
    if (geteuid() != 0) {
        // The folder refuses the new file that would replace the list, and the list itself
        // cannot be written in place.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // Read and execute let the folder be listed and entered, but no file can be created in it.
        QVERIFY(QFile::setPermissions(folder.file(QStringLiteral("Data")),
                                      QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // Permissions do not stop root: point the program folder below the list file
        // itself, where no folder can be made.
        map.setProgramFolder(path);
    }
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    // Restored before the comparisons: a failing QCOMPARE leaves the function at once and would
    // leave the folder read-only.
    QFile::setPermissions(folder.file(QStringLiteral("Data")), permissions);

    QCOMPARE(platform.messages.size(), 1);
    QVERIFY(!platform.lastMessage().text.isEmpty());
    QCOMPARE(platform.lastMessage().icon(), vbExclamation);
    QCOMPARE(platform.lastMessage().buttons(), vbOKOnly);
    QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
    QCOMPARE(fileBytes(path), saved);
    // No half-written or temporary file may remain beside the list.
    QCOMPARE(QDir(folder.file(QStringLiteral("Data"))).entryList(QDir::Files),
             QStringList {QStringLiteral("Links.dra")});
    // The list itself is kept for another try.
    QCOMPARE(window.ListView1->count(), 3);
}

QTEST_MAIN(tst_SavedUrlList)
#include "tst_savedurllist.moc"
