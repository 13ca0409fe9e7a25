#include "document/documentpane.h"
#include "document/previewprint.h"
#include "formats/documentfile.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/programfolder.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

using namespace Toolkit;
using PreviewPrint::TempKind;

namespace {

// The parts of the main window that preview and print read: the document pane, the
// document name (status bar panel 3), the document's file format and DocModified,
// with mnuPrint and mnuPreview calling the commands the way frmIMmain does.
class MainWindowHarness : public QWidget
{
public:
    // Keeps a reference to the map, so the map has to outlive the window.
    explicit MainWindowHarness(ImgMap &map)
        : map(map)
    {
        setObjectName(QStringLiteral("frmIMmain"));
        MapsText1 = new QPlainTextEdit;
        MapsText1->setObjectName(QStringLiteral("MapsText1"));
        panel3 = new QLabel(QStringLiteral("New Document"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(MapsText1);
        layout->addWidget(panel3);
        // Fires for changes made by code as well as by typing, so loading a text marks the
        // document as modified too.
        connect(MapsText1, &QPlainTextEdit::textChanged, this, [this] { DocModified = True; });

        mnuPrint = new QAction(QStringLiteral("&Print..."), this);
        mnuPreview = new QAction(QStringLiteral("Preview with Default &Browser"), this);
        connect(mnuPrint, &QAction::triggered, this,
                [this] { PreviewPrint::PrintDocument(documentCopy(), this); });
        // The snapshot is taken inside the lambda, at the moment of the trigger, so a second run
        // sees the text, name and format as they are then.
        connect(mnuPreview, &QAction::triggered, this,
                [this] { PreviewPrint::PreviewDocument(documentCopy(), this); });
    }

    // Gathers text, name, format and program folder in the order the struct expects. The editor
    // holds plain line ends; the text is asked for with the line break of the current format, so a
    // new document comes out with CR LF.
    PreviewPrint::DocumentCopy documentCopy() const
    {
        return {DocumentPane(MapsText1).text(format.lineBreak), panel3->text(), format,
                map.programFolder()};
    }
    // Writes the text to disk and reads it back, so that the pane and the format hold what a real
    // open would give. The folder has to exist already.
    void open(const QString &path, const QString &text)
    {
        QString error;
        QVERIFY(DocumentFile::write(path, text, format, &error));
        const DocumentFile::ReadResult read = DocumentFile::read(path);
        QVERIFY(read.ok);
        DocumentPane(MapsText1).setText(read.text);
        format = read.format;
        panel3->setText(path);
        // Has to come after setText(), whose textChanged signal has just set the flag to True.
        DocModified = False;
    }
    // Goes through the QAction, as a menu click does. The connected lambda runs directly, so the
    // command has finished when this returns.
    void trigger(TempKind kind) { (kind == TempKind::Print ? mnuPrint : mnuPreview)->trigger(); }

    ImgMap &map;
    QPlainTextEdit *MapsText1 = nullptr;
    QLabel *panel3 = nullptr;
    DocumentFile::Format format;
    // Previewing and printing must not change this flag: the copy on disk does not count as a
    // save.
    Bool16 DocModified = False;
    QAction *mnuPrint = nullptr;
    QAction *mnuPreview = nullptr;
};

// Opened without text mode, so CR LF stays visible in the result. A file that cannot be opened
// gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What can take the temporary copy's name before a command runs.
enum class Occupant {
    OwnFile,
    SymlinkToFile,
    // Writing through such a link would create the file it points to.
    DanglingSymlink,
    Folder,
    // Opening a FIFO for writing can wait for a reader that never comes, so a command that just
    // opens the name could hang here.
    Fifo,
    OtherUsersFile,
    // Two names for one file: overwriting it under the copy's name would change the contents seen
    // under the other name.
    HardLinkedFile
};

// The shell verb each kind of command is expected to ask for.
QString verbOf(TempKind kind)
{
    return kind == TempKind::Print ? QStringLiteral("Print") : QStringLiteral("Open");
}

} // namespace

// Lets QFETCH and addColumn carry these types in a QVariant. The macro specialises a Qt template,
// so it has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(PreviewPrint::TempKind)
Q_DECLARE_METATYPE(Occupant)

class tst_PreviewPrint : public QObject
{
    Q_OBJECT

private slots:
    void tempCopyPath_data();
    void tempCopyPath();
    void newDocumentIsCopiedToTheTempFolder_data();
    void newDocumentIsCopiedToTheTempFolder();
    void savedDocumentCopyLiesBesideItAndLeavesItAlone_data();
    void savedDocumentCopyLiesBesideItAndLeavesItAlone();
    void copyKeepsTheDocumentsLineBreakAndEncoding();
    void documentOfSpacesIsPreviewed();
    void emptyDocument_data();
    void emptyDocument();
    void failedWriteIsShownAndTheShellStillAsked();
    void failedLauncherIsNamedInTheMessage_data();
    void failedLauncherIsNamedInTheMessage();
    void takenNameGetsAFreshCopy_data();
    void takenNameGetsAFreshCopy();
};

// A new document goes to Temp/Temp001 in the program folder. A saved one goes beside itself, under
// its name up to the first dot plus "_Temp". The extension follows the command, .txt for print and
// .html for preview, whatever the document's own is.
void tst_PreviewPrint::tempCopyPath_data()
{
    QTest::addColumn<TempKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const TempKind print = TempKind::Print;
    const TempKind preview = TempKind::Preview;
    const QString newDocument = QStringLiteral("New Document");
    QTest::newRow("new, print") << print << newDocument
                                << QStringLiteral("/opt/k/Temp/Temp001.txt");
    QTest::newRow("new, preview") << preview << newDocument
                                  << QStringLiteral("/opt/k/Temp/Temp001.html");
    QTest::newRow("saved, preview") << preview << QStringLiteral("/tmp/pages/index.htm")
                                    << QStringLiteral("/tmp/pages/index_Temp.html");
    // The name is cut at its first dot, not its last: "report.final.htm" gives "report", not
    // "report.final".
    QTest::newRow("two dots, print") << print << QStringLiteral("/tmp/r/report.final.htm")
                                     << QStringLiteral("/tmp/r/report_Temp.txt");
    QTest::newRow("dot in a folder") << preview << QStringLiteral("/tmp/x/web.site/index.htm")
                                     << QStringLiteral("/tmp/x/web.site/index_Temp.html");
    // Only the part after the last slash is searched for a dot, so "my.site" and "v1.2" stay whole
    // and "page.old.htm" becomes "page_Temp.txt".
    QTest::newRow("dots in folders, two in the name")
            << print << QStringLiteral("/home/ann/my.site/v1.2/page.old.htm")
            << QStringLiteral("/home/ann/my.site/v1.2/page_Temp.txt");
    // Without a dot in the name the whole name is kept. Searching the full path instead would cut
    // it inside "my.site".
    QTest::newRow("no dot in the name, one in its folder")
            << preview << QStringLiteral("/home/ann/my.site/README")
            << QStringLiteral("/home/ann/my.site/README_Temp.html");
    QTest::newRow("no dot, preview") << preview << QStringLiteral("/tmp/x/README")
                                     << QStringLiteral("/tmp/x/README_Temp.html");
    QTest::newRow("no dot, print")
            << print << QStringLiteral("/tmp/x/README") << QStringLiteral("/tmp/x/README_Temp.txt");
}

void tst_PreviewPrint::tempCopyPath()
{
    QFETCH(TempKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Compares strings alone; none of these paths has to exist.
    QCOMPARE(PreviewPrint::tempCopyPath(kind, name, QStringLiteral("/opt/k")), expected);
}

void tst_PreviewPrint::newDocumentIsCopiedToTheTempFolder_data()
{
    QTest::addColumn<TempKind>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("preview") << TempKind::Preview << QStringLiteral("Temp/Temp001.html");
    QTest::newRow("print") << TempKind::Print << QStringLiteral("Temp/Temp001.txt");
}

void tst_PreviewPrint::newDocumentIsCopiedToTheTempFolder()
{
    QFETCH(TempKind, kind);
    QFETCH(QString, file);

    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);
    // Typed as a user would, so the editor makes a new paragraph at Return and sets the modified
    // flag by itself.
    QTest::keyClicks(window.MapsText1, QStringLiteral("<HTML>"));
    QTest::keyClick(window.MapsText1, Qt::Key_Return);
    QTest::keyClicks(window.MapsText1, QStringLiteral("</HTML>"));
    QCOMPARE(window.DocModified, True);

    window.trigger(kind);

    const QString path = folder.file(file);
    // The editor shows one \n between the lines, the file has CR LF: the default format of a new
    // document.
    QCOMPARE(fileBytes(path), QByteArray("<HTML>\r\n</HTML>"));
    QCOMPARE(platform.shellRequests.size(), 1);
    QCOMPARE(platform.shellRequests.at(0).verb, verbOf(kind));
    QCOMPARE(platform.shellRequests.at(0).target, path);
    QVERIFY(platform.messages.isEmpty());
    // The hourglass comes first and the default pointer is back at the end.
    QCOMPARE(platform.pointerHistory.value(0), vbHourglass);
    QCOMPARE(platform.mousePointer(), vbDefault);
    // The name, the modified flag and the text are as before the command: the temporary copy does
    // not become the document.
    QCOMPARE(window.panel3->text(), QStringLiteral("New Document"));
    QCOMPARE(window.DocModified, True);
    QCOMPARE(window.MapsText1->toPlainText(), QStringLiteral("<HTML>\n</HTML>"));

    // The next command of the same kind replaces the copy.
    window.MapsText1->setPlainText(QStringLiteral("<P>"));
    window.trigger(kind);
    // Three bytes after the fifteen of the first copy: a file overwritten without being shortened
    // would still show the old tail.
    QCOMPARE(fileBytes(path), QByteArray("<P>"));
}

void tst_PreviewPrint::savedDocumentCopyLiesBesideItAndLeavesItAlone_data()
{
    QTest::addColumn<TempKind>("kind");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("copy");

    QTest::newRow("index.htm preview") << TempKind::Preview << QStringLiteral("pages/index.htm")
                                       << QStringLiteral("pages/index_Temp.html");
    QTest::newRow("report.final.htm print")
            << TempKind::Print << QStringLiteral("pages/report.final.htm")
            << QStringLiteral("pages/report_Temp.txt");
    QTest::newRow("dot in a folder name")
            << TempKind::Preview << QStringLiteral("x/web.site/index.htm")
            << QStringLiteral("x/web.site/index_Temp.html");
    QTest::newRow("no dot at all") << TempKind::Preview << QStringLiteral("x/notes")
                                   << QStringLiteral("x/notes_Temp.html");
}

// The document on disk and the text in the window differ here, which shows that the copy is made
// from the window.
void tst_PreviewPrint::savedDocumentCopyLiesBesideItAndLeavesItAlone()
{
    QFETCH(TempKind, kind);
    QFETCH(QString, document);
    QFETCH(QString, copy);

    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    // The document tree lives in a folder without dots, so only the row's own dots count.
    QTemporaryDir tree(QDir::tempPath() + QStringLiteral("/kelvra-XXXXXX"));
    // The random part of the folder name could otherwise hide a mistake in the handling of dots.
    QVERIFY(!tree.path().contains(QLatin1Char('.')));
    // Creates the parent folders of the row's document, since open() writes the file straight into
    // them.
    QVERIFY(QDir(tree.path()).mkpath(QFileInfo(tree.filePath(document)).path()));
    const QString documentPath = tree.filePath(document);
    MainWindowHarness window(map);
    window.open(documentPath, QStringLiteral("<HTML>\r\nsaved\r\n</HTML>"));

    // Adds a paragraph that is not saved. It must turn up in the copy, after a CR LF, while the
    // document on disk keeps its three lines.
    window.MapsText1->appendPlainText(QStringLiteral("changed"));
    window.trigger(kind);

    QCOMPARE(fileBytes(tree.filePath(copy)), QByteArray("<HTML>\r\nsaved\r\n</HTML>\r\nchanged"));
    QCOMPARE(fileBytes(documentPath), QByteArray("<HTML>\r\nsaved\r\n</HTML>"));
    QCOMPARE(platform.shellRequests.size(), 1);
    QCOMPARE(platform.shellRequests.at(0).verb, verbOf(kind));
    QCOMPARE(platform.shellRequests.at(0).target, tree.filePath(copy));
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(window.panel3->text(), documentPath);
    QCOMPARE(window.DocModified, True);
    // A saved document leaves the program's Temp folder unused.
    QVERIFY(QDir(folder.file(QStringLiteral("Temp"))).isEmpty());
}

void tst_PreviewPrint::copyKeepsTheDocumentsLineBreakAndEncoding()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    QTemporaryDir tree(QDir::tempPath() + QStringLiteral("/kelvra-XXXXXX"));
    const QString documentPath = tree.filePath(QStringLiteral("caf.htm"));
    {
        // Written as raw bytes, so the encoding and line ends on disk do not depend on the code
        // under test. The letters after the two escapes are no hex digits, so each escape ends
        // where it should.
        QFile file(documentPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>caf\xe9</P>\n<P>na\xefve</P>\n"); // Windows-1252, LF line ends
    }
    MainWindowHarness window(map);
    // Does the work of open() by hand, because open() would first overwrite the file in the
    // window's default format.
    const DocumentFile::ReadResult read = DocumentFile::read(documentPath);
    QVERIFY(read.ok);
    DocumentPane(window.MapsText1).setText(read.text);
    window.format = read.format;
    window.panel3->setText(documentPath);

    window.trigger(TempKind::Preview);

    // Byte for byte the same as the source. In UTF-8 the \xe9 would have become the two bytes
    // \xc3\xa9, and CR LF would have added a byte to each line.
    QCOMPARE(fileBytes(tree.filePath(QStringLiteral("caf_Temp.html"))),
             QByteArray("<P>caf\xe9</P>\n<P>na\xefve</P>\n"));
}

void tst_PreviewPrint::documentOfSpacesIsPreviewed()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);
    // Three spaces are contents: the check for an empty document must not trim the text first.
    window.MapsText1->setPlainText(QStringLiteral("   "));

    window.trigger(TempKind::Preview);

    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(fileBytes(folder.file(QStringLiteral("Temp/Temp001.html"))), QByteArray("   "));
    QCOMPARE(platform.shellRequests.size(), 1);
}

// The two commands differ in one word of the message, print or display.
void tst_PreviewPrint::emptyDocument_data()
{
    QTest::addColumn<TempKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("print") << TempKind::Print
                           << QStringLiteral(
                                      "There is no contents to print in the current document!");
    QTest::newRow("preview") << TempKind::Preview
                             << QStringLiteral(
                                        "There is no contents to display in the current document!");
}

void tst_PreviewPrint::emptyDocument()
{
    QFETCH(TempKind, kind);
    QFETCH(QString, message);

    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);

    window.trigger(kind);

    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.lastMessage().text, message);
    QCOMPARE(platform.lastMessage().icon(), vbInformation);
    QCOMPARE(platform.lastMessage().buttons(), vbOKOnly);
    QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
    // An empty document is turned away before anything else happens: no shell request, no change
    // of pointer and no file in Temp.
    QVERIFY(platform.shellRequests.isEmpty());
    QVERIFY(platform.pointerHistory.isEmpty());
    QVERIFY(QDir(folder.file(QStringLiteral("Temp"))).isEmpty());
}

void tst_PreviewPrint::failedWriteIsShownAndTheShellStillAsked()
{
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    // Without its folder the copy cannot be written, which forces the failure.
    QVERIFY(QDir(folder.file(QStringLiteral("Temp"))).removeRecursively());
    MainWindowHarness window(map);
    window.MapsText1->setPlainText(QStringLiteral("<HTML></HTML>"));
    // Code 2 is the shell's "file not found", the natural answer when the copy was never made.
    platform.shellResults.push_back(2); // the shell finds no file either

    window.trigger(TempKind::Preview);

    // Order matters: the failed write is reported first, as a warning, and the command then goes
    // on to ask the shell, whose failure follows as a critical message.
    QCOMPARE(platform.messages.size(), 2);
    const ScriptedPlatform::Message written = platform.messages.at(0);
    // The wording of the write error is left open; it just has to say something.
    QVERIFY(!written.text.isEmpty());
    QCOMPARE(written.icon(), vbExclamation);
    QCOMPARE(written.buttons(), vbOKOnly);
    QCOMPARE(written.title, QStringLiteral("Kelvra"));
    const ScriptedPlatform::Message shell = platform.messages.at(1);
    QCOMPARE(shell.text, QStringLiteral("File not found"));
    QCOMPARE(shell.icon(), vbCritical);
    QCOMPARE(shell.title, QStringLiteral("Kelvra"));
    QCOMPARE(platform.shellRequests.size(), 1);
    QCOMPARE(platform.shellRequests.at(0).verb, QStringLiteral("Open"));
    QCOMPARE(platform.shellRequests.at(0).target, folder.file(QStringLiteral("Temp/Temp001.html")));
    QCOMPARE(platform.mousePointer(), vbDefault);
    // The command must not create the missing folder on its own.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Temp"))));
}

// A code with its own text in the table, such as 2 or 31, shows that text and drops what the
// platform said. Code 1 has none, so the general text appears, followed by a blank line and the
// platform's words if there are any.
void tst_PreviewPrint::failedLauncherIsNamedInTheMessage_data()
{
    QTest::addColumn<TempKind>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("failure"); // as the platform tells it
    QTest::addColumn<QString>("message");
    const QString unknown = QStringLiteral("Unknown Error!, Please try again...");
    const QString browser = QStringLiteral(
            "xdg-open exited with status 4: gio: file:///tmp/Temp001.html: No application is "
            "registered as handling this file");
    const QString printer = QStringLiteral("lp exited with status 1: lp: Error - No default "
                                           "destination.");
    QTest::newRow("preview, the browser fails")
            << TempKind::Preview << 1 << browser << unknown + QStringLiteral("\n\n") + browser;
    QTest::newRow("print, the printer fails")
            << TempKind::Print << 1 << printer << unknown + QStringLiteral("\n\n") + printer;
    QTest::newRow("print, the printer is killed")
            << TempKind::Print << 1 << QStringLiteral("lp was ended by a signal")
            << unknown + QStringLiteral("\n\nlp was ended by a signal");
    // With nothing from the platform, the two line breaks are left out as well.
    QTest::newRow("preview, nothing said") << TempKind::Preview << 1 << QString() << unknown;
    QTest::newRow("preview, no application: the table's text")
            << TempKind::Preview << 31
            << QStringLiteral("xdg-open exited with status 3: no method available")
            << QStringLiteral("No association for this file");
    QTest::newRow("print, file gone: the table's text")
            << TempKind::Print << 2 << printer << QStringLiteral("File not found");
}

void tst_PreviewPrint::failedLauncherIsNamedInTheMessage()
{
    QFETCH(TempKind, kind);
    QFETCH(int, code);
    QFETCH(QString, failure);
    QFETCH(QString, message);
    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    MainWindowHarness window(map);
    window.MapsText1->setPlainText(QStringLiteral("<HTML></HTML>"));
    // A result can carry the failure text beside the code; both are queued before the command
    // runs.
    platform.shellResults.push_back({code, failure});

    window.trigger(kind);

    QCOMPARE(platform.shellRequests.size(), 1);
    QCOMPARE(platform.shellRequests.at(0).verb, verbOf(kind));
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.lastMessage().text, message);
    QCOMPARE(platform.lastMessage().icon(), vbCritical);
    QCOMPARE(platform.lastMessage().buttons(), vbOKOnly);
    QCOMPARE(platform.lastMessage().title, QStringLiteral("Kelvra"));
}

// The planned name is reused just when it holds a plain file of the user's own with no second
// name. In the other rows the copy must go elsewhere and leave the occupant alone.
void tst_PreviewPrint::takenNameGetsAFreshCopy_data()
{
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<bool>("newDocument");
    QTest::addColumn<bool>("fresh"); // whether the copy goes under a fresh name

    QTest::newRow("own file from the last preview is replaced")
            << Occupant::OwnFile << false << false;
    QTest::newRow("symbolic link to a file") << Occupant::SymlinkToFile << false << true;
    QTest::newRow("symbolic link to nothing") << Occupant::DanglingSymlink << false << true;
    QTest::newRow("folder") << Occupant::Folder << false << true;
    QTest::newRow("FIFO") << Occupant::Fifo << false << true;
    QTest::newRow("another user's file") << Occupant::OtherUsersFile << false << true;
    QTest::newRow("file with another name") << Occupant::HardLinkedFile << false << true;
    QTest::newRow("new document, symbolic link in Temp") << Occupant::SymlinkToFile << true << true;
}

void tst_PreviewPrint::takenNameGetsAFreshCopy()
{
    QFETCH(Occupant, occupant);
    QFETCH(bool, newDocument);
    QFETCH(bool, fresh);
    // Changing the owner of a file needs root, so this row is skipped for other users instead of
    // failing.
    if (occupant == Occupant::OtherUsersFile && ::geteuid() != 0)
        QSKIP("Only root can give a file to another user");

    ScriptedPlatform platform;
    ImgMap map;
    TestProgramFolder folder(map);
    QTemporaryDir tree(QDir::tempPath() + QStringLiteral("/kelvra-XXXXXX"));
    MainWindowHarness window(map);
    QString copy;
    // Both branches end with the same text in the window and differ in where the copy is due, so
    // one set of checks serves both.
    if (newDocument) {
        window.MapsText1->setPlainText(QStringLiteral("<P>new</P>"));
        copy = folder.file(QStringLiteral("Temp/Temp001.html"));
    } else {
        window.open(tree.filePath(QStringLiteral("page.htm")), QStringLiteral("<P>new</P>"));
        copy = tree.filePath(QStringLiteral("page_Temp.html"));
    }
    // The target of the symbolic and the hard link. Its contents show whether the command wrote
    // through the copy's name.
    const QString victim = tree.filePath(QStringLiteral("victim.txt"));
    const QByteArray precious("precious");
    // True only if the file could be opened and took all the bytes. The file is closed on leaving
    // the lambda, so the data is on disk for the next step.
    auto plant = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(plant(victim, precious));
    const QByteArray copyName = QFile::encodeName(copy);
    switch (occupant) {
    case Occupant::OwnFile:
        // Longer than the new text on purpose: a tail left over from the old file would show in
        // the comparison.
        QVERIFY(plant(copy, "<P>the last preview, longer than the next</P>"));
        break;
    case Occupant::SymlinkToFile:
        // The existing file comes first and the new link second; link() further down uses the same
        // order.
        QVERIFY(QFile::link(victim, copy));
        break;
    case Occupant::DanglingSymlink:
        QVERIFY(QFile::link(tree.filePath(QStringLiteral("made.txt")), copy));
        break;
    case Occupant::Folder:
        QVERIFY(QDir().mkdir(copy));
        break;
    case Occupant::Fifo:
        QCOMPARE(::mkfifo(copyName.constData(), 0600), 0);
        break;
    case Occupant::OtherUsersFile:
        QVERIFY(plant(copy, precious));
        QCOMPARE(::chown(copyName.constData(), 65534, 65534), 0); // nobody
        break;
    case Occupant::HardLinkedFile:
        QCOMPARE(::link(QFile::encodeName(victim).constData(), copyName.constData()), 0);
        break;
    }
    struct stat before = {};
    // lstat() describes the link itself, where stat() would follow it and fail on the one that
    // points to nothing.
    QCOMPARE(::lstat(copyName.constData(), &before), 0);

    window.trigger(TempKind::Preview);

    // Moving to a fresh name is silent: the user gets no message about the taken one.
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(platform.shellRequests.size(), 1);
    // A fresh name cannot be predicted, so the copy is found through the path given to the shell.
    const QString used = platform.shellRequests.at(0).target;
    QCOMPARE(fileBytes(used), QByteArray("<P>new</P>"));
    QCOMPARE(fileBytes(victim), precious);
    // Shows that nothing was written through the dangling link.
    QVERIFY(!QFile::exists(tree.filePath(QStringLiteral("made.txt"))));
    if (!fresh) {
        QCOMPARE(used, copy);
        return;
    }
    // Whatever held the name is left as it was.
    struct stat after = {};
    QCOMPARE(::lstat(copyName.constData(), &after), 0);
    // The same inode, mode and owner mean that the occupant was neither deleted and made again nor
    // altered in its rights.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QVERIFY(used != copy);
    const QFileInfo usedInfo(used);
    // The copy has to be a file in its own right, in the same folder as the planned one.
    QVERIFY(!usedInfo.isSymLink());
    QCOMPARE(usedInfo.path(), QFileInfo(copy).path());
    // For page_Temp.html the stem is "page_Temp", so a fresh name has the form page_Temp-*.html;
    // the extension is kept so that the shell still picks the right program.
    const QString stem = QFileInfo(copy).completeBaseName();
    QVERIFY2(usedInfo.fileName().startsWith(stem + QLatin1Char('-'))
                     && usedInfo.fileName().endsWith(QStringLiteral(".html")),
             qPrintable(used));
    // Read back for this occupant alone: a folder has no bytes to read, a FIFO could block, and
    // the links are covered by the check of their target above.
    if (occupant == Occupant::OtherUsersFile)
        QCOMPARE(fileBytes(copy), precious);

    // The next preview finds the name still taken and makes another fresh copy.
    window.trigger(TempKind::Preview);
    QCOMPARE(platform.shellRequests.size(), 2);
    // Compared with the planned name and not with the first fresh copy.
    QVERIFY(platform.shellRequests.at(1).target != copy);
    QCOMPARE(fileBytes(platform.shellRequests.at(1).target), QByteArray("<P>new</P>"));
}

QTEST_MAIN(tst_PreviewPrint)
#include "tst_previewprint.moc"
