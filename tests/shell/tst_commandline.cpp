// The command line: kelvra [FILE...]. --help and --version answer without a display; the
// files given open after the splash, a document in the main window and a picture in the
// image map editor, and a file that cannot be opened is told as from the menus.

#include "document/frmimmain.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "shell/commandline.h"
#include "shell/frmsplash.h"
#include "shell/startup.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace Toolkit;

namespace {

// The program the build laid out beside the tests.
QString kelvraProgram()
{
    // From tests in /build/tests this gives /build/kelvra/kelvra. The path is cleaned of its ".."
    // because the usage line is later compared with this same string.
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../kelvra/kelvra"));
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList strings;
    for (const char *item : items)
        strings << QString::fromUtf8(item);
    return strings;
}

// True only if the file opens and takes all the bytes; an existing file is replaced.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Compared letter for letter, so a change to an option or its description must be made here too.
// It begins after the program's path, which depends on where the build lies.
const QString Help = QStringLiteral(
        " [options] [--] [FILE...]\n"
        "Makes client-side image maps for HTML pages and edits the pages they go into.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Displays help on commandline options.\n"
        "  --help-all     Displays help including Qt specific options.\n"
        "  -v, --version  Displays version information.\n"
        "\n"
        "Arguments:\n"
        "  FILE           An HTML or text document to open in the main window, or a\n"
        "                 picture (JPEG, GIF, PNG, WebP, BMP, TIFF or SVG) to open in the\n"
        "                 image map editor. Of several files, the first document and the\n"
        "                 first picture are opened. Everything after -- is a file, also a\n"
        "                 name that begins with \"-\": kelvra -- -x.htm opens the file\n"
        "                 -x.htm.\n");

// The refusal of an unknown option, named as typed.
QString unknownOption(const char *typed)
{
    // arg() fills in both places of %1, so the hint ends with a command the user can type: for
    // -x.htm it reads "kelvra -- -x.htm".
    return QStringLiteral("Unknown option: %1. To open a file whose name begins with \"-\", put "
                          "-- before it: kelvra -- %1")
            .arg(QLatin1String(typed));
}

// A start of Kelvra in this process: the program folder, the scripted platform, a folder
// of the user's files, and the windows the start opened.
struct Start
{
    // The order of the members matters: map comes before program, which is built from it, and is
    // therefore destroyed after it.
    ImgMap map;
    TestProgramFolder program {map};
    ScriptedPlatform platform;
    QTemporaryDir files;
    // Becomes null by itself when the window is deleted, which is what the destructor waits for.
    QPointer<frmIMmain> main;
    QString savedCurrent = QDir::currentPath();

    Start()
    {
        // The line ends are CR LF so that the later comparison with the file's text shows that
        // opening keeps them.
        QVERIFY(writeFile(files.filePath(QStringLiteral("page.html")),
                          "<HTML>\r\n<BODY>page</BODY>\r\n</HTML>\r\n"));
        QVERIFY(writeFile(files.filePath(QStringLiteral("second.htm")), "second"));
        QVERIFY(writeFile(files.filePath(QStringLiteral("-x.htm")), "<P>dash</P>"));
        // The two pictures differ in size, 120 by 80 here and 60 by 40 for other.bmp, so a test
        // can tell by the size which one was opened.
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(files.filePath(QStringLiteral("map.png"))));
        QVERIFY(picture.copy(0, 0, 60, 40).save(files.filePath(QStringLiteral("other.bmp"))));
    }
    // Closes the main window and lets events run until it is deleted, while the map, the program
    // folder and the platform still exist. The old current folder is restored before the members,
    // and with them the temporary folders, go.
    ~Start()
    {
        if (main)
            main->close();
        QTRY_VERIFY(!main);
        QDir::setCurrent(savedCurrent);
    }

    // Runs the command line as main() does, from the folder of the user's files, and the
    // splash up to its tick.
    void run(const QStringList &arguments)
    {
        // The arguments are relative to this folder and must become absolute before the start,
        // which leaves the program folder as the current one.
        QDir::setCurrent(files.path());
        // files() expects the full argument list with the program's name first, so the name is put
        // in front.
        const QStringList paths = CommandLine::files(
                QStringList {QStringLiteral("kelvra")} + arguments, QDir::currentPath());
        QPointer<frmSplash> splash = startKelvra(map, program.path(), paths);
        // Sends the timer's signal at once instead of waiting for it. Called from the same thread
        // it runs directly, so the main window can be asked for on the next line.
        QMetaObject::invokeMethod(splash->Timer1, "timeout");
        main = splash->mainWindow();
        QVERIFY(main);
        QVERIFY(main->isVisible());
    }
    QString path(const QString &name) const { return files.filePath(name); }
};

} // namespace

// The first two tests run the built program as a process of its own, to see its output and exit
// status. The others call CommandLine directly or go through Start, where windows and messages can
// be examined.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Help and version go to standard output with status 0; a refusal goes to error output with
    // status 1 and leaves standard output empty.
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display"); // else no window system at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // after "Usage: <program>" for help
        QTest::addColumn<QString>("err");
        const QString version = QStringLiteral("Kelvra 4.0\n");
        QTest::newRow("--help") << list({"--help"}) << false << 0 << Help << QString();
        QTest::newRow("-h") << list({"-h"}) << false << 0 << Help << QString();
        QTest::newRow("--version") << list({"--version"}) << false << 0 << version << QString();
        QTest::newRow("-v") << list({"-v"}) << false << 0 << version << QString();
        // The option counts wherever it stands: the version is printed and the program ends
        // without opening the file named before it.
        QTest::newRow("--version after a file")
                << list({"page.html", "--version"}) << false << 0 << version << QString();
        QTest::newRow("unknown option")
                << list({"--frobnicate", "page.html"}) << true << 1 << QString()
                << QStringLiteral("Kelvra: ") + unknownOption("--frobnicate") + QLatin1Char('\n');
        QTest::newRow("a file name that begins with -")
                << list({"-x.htm"}) << true << 1 << QString()
                << QStringLiteral("Kelvra: ") + unknownOption("-x.htm") + QLatin1Char('\n');
    }
    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString program = kelvraProgram();
        // Tells the path when the program has not been built, rather than failing later as a
        // process that did not start.
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tester's own session would otherwise supply a display and hide that an option needs
        // one.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (display)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QTemporaryDir runtime; // Qt's own, or it says so
        // Error output is compared in full, so even a warning from Qt about this folder would fail
        // the row.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess kelvra;
        kelvra.setProcessEnvironment(environment);
        kelvra.start(program, arguments);
        // The program must end by itself: one that opened its windows and stayed would fail here
        // after a minute.
        QVERIFY(kelvra.waitForFinished(60000));
        // Checked first, because an exit code means nothing after a crash.
        QCOMPARE(kelvra.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kelvra.exitCode(), status);
        const QString printed = QString::fromLocal8Bit(kelvra.readAllStandardOutput());
        // Help starts with the path the program was started by, so that part is put together here.
        if (out == Help)
            QCOMPARE(printed, QStringLiteral("Usage: ") + program + Help);
        else
            QCOMPARE(printed, out);
        QCOMPARE(QString::fromLocal8Bit(kelvra.readAllStandardError()), err);
    }

    // a.html and c.png are the first of their kinds, so b.html and d.gif are named, in the order
    // given. The files hold only "x": the suffix decides the kind, not the content.
    void severalFilesNameThoseLeftOut()
    {
        QTemporaryDir folder;
        for (const char *name : {"a.html", "b.html", "c.png", "d.gif"})
            QVERIFY(writeFile(folder.filePath(QLatin1String(name)), "x"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess kelvra;
        kelvra.setProcessEnvironment(environment);
        // The names are given relative to this folder, while the message must show full paths.
        kelvra.setWorkingDirectory(folder.path());
        kelvra.start(kelvraProgram(),
                     {QStringLiteral("a.html"), QStringLiteral("c.png"), QStringLiteral("b.html"),
                      QStringLiteral("d.gif")});
        QString err;
        const QString expected = QStringLiteral("kelvra: one document and one picture open at a "
                                                "time; left out: %1, %2\n")
                                         .arg(folder.filePath(QStringLiteral("b.html")),
                                              folder.filePath(QStringLiteral("d.gif")));
        // Each try adds what has arrived since the last one, as the message may come in pieces and
        // reading empties the buffer. Other output around it does no harm.
        QTRY_VERIFY_WITH_TIMEOUT(
                (err += QString::fromLocal8Bit(kelvra.readAllStandardError())).contains(expected),
                30000);
        // Kelvra stays open after the message, so it is ended here and waited for before the
        // process object and the folder are destroyed.
        kelvra.kill();
        kelvra.waitForFinished();
    }

    // Options Kelvra does not know are refused by the first of them, as typed; after -- every
    // argument is a file, whatever it begins with.
    void optionsAndFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files"); // in /home/ann/site; none when refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a file") << list({"page.html"}) << list({"page.html"}) << QString();
        QTest::newRow("a name that begins with -, after --")
                << list({"--", "-x.htm"}) << list({"-x.htm"}) << QString();
        // Only the first -- is taken away. The second, and the --help after it, come out as file
        // names.
        QTest::newRow("files on both sides of --, a second -- is a file")
                << list({"a.htm", "--", "-b.png", "--", "--help"})
                << list({"a.htm", "-b.png", "--", "--help"}) << QString();
        QTest::newRow("a lone - is a file") << list({"-"}) << list({"-"}) << QString();
        QTest::newRow("a name that begins with -")
                << list({"-x.htm"}) << QStringList() << unknownOption("-x.htm");
        QTest::newRow("a long option") << list({"page.html", "--frobnicate"}) << QStringList()
                                       << unknownOption("--frobnicate");
        // -x.htm is named because it comes before --y; -z.htm stands after -- and would have been
        // accepted.
        QTest::newRow("the first of several") << list({"-x.htm", "--y", "--", "-z.htm"})
                                              << QStringList() << unknownOption("-x.htm");
        // Although -v is known, the argument is refused as a whole and named as typed, not by the
        // one letter.
        QTest::newRow("known letters and one that is not")
                << list({"-vq"}) << QStringList() << unknownOption("-vq");
        QTest::newRow("an unknown option after a name that begins with -, after --")
                << list({"--x", "--", "-y.htm"}) << QStringList() << unknownOption("--x");
        // The option itself is known, so the text differs and gives no hint about file names.
        QTest::newRow("a value for an option that takes none")
                << list({"--help=all"}) << QStringList()
                << QStringLiteral("Unexpected value after '--help'.");
    }
    void optionsAndFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(QString, refusal);
        // Both functions take the program's path as the first argument and must not count it as a
        // file.
        arguments.prepend(QStringLiteral("/usr/bin/kelvra"));
        QCOMPARE(CommandLine::refusal(arguments), refusal);
        // A refused command line has no files to compare, so files() is tried only on those that
        // refusal() lets through.
        if (!refusal.isEmpty())
            return;
        QStringList paths;
        for (const QString &file : files)
            paths << QStringLiteral("/home/ann/site/") + file;
        QCOMPARE(CommandLine::files(arguments, QStringLiteral("/home/ann/site")), paths);
    }

    // The folder is passed in and need not exist: the rows are about the text of the path alone.
    void argumentsBecomeAbsolutePaths_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::newRow("relative") << "page.html"
                                  << "/home/ann/site/page.html";
        QTest::newRow("relative, in a folder") << "pics/map.png"
                                               << "/home/ann/site/pics/map.png";
        QTest::newRow("absolute") << "/tmp/page.html"
                                  << "/tmp/page.html";
        QTest::newRow("spaces") << "my page.html"
                                << "/home/ann/site/my page.html";
        // The percent code is decoded, so %20 becomes a space in the path.
        QTest::newRow("file URL") << "file:///home/ann/My%20Pictures/map.gif"
                                  << "/home/ann/My Pictures/map.gif";
        // Without slashes after "file:" it is an ordinary name and is joined to the folder like
        // the others.
        QTest::newRow("a name that looks like a URL") << "file:map.png"
                                                      << "/home/ann/site/file:map.png";
    }
    void argumentsBecomeAbsolutePaths()
    {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QCOMPARE(CommandLine::absolutePath(argument, QStringLiteral("/home/ann/site")), path);
    }

    void filesOpenAfterTheSplash_data()
    {
        QTest::addColumn<QStringList>("arguments"); // relative to the user's folder
        QTest::addColumn<QString>("document"); // empty: none, a new document
        QTest::addColumn<QString>("picture"); // empty: the editor stays closed
        QTest::newRow("a document") << list({"page.html"}) << "page.html" << QString();
        QTest::newRow("a picture") << list({"map.png"}) << QString() << "map.png";
        QTest::newRow("a picture and a document") << list({"map.png", "page.html"}) << "page.html"
                                                  << "map.png";
        // page.html and other.bmp come first among the documents and the pictures; second.htm and
        // map.png are left out.
        QTest::newRow("several: the first of each kind")
                << list({"page.html", "other.bmp", "second.htm", "map.png"}) << "page.html"
                << "other.bmp";
        QTest::newRow("none") << QStringList() << QString() << QString();
        QTest::newRow("a name that begins with -, after --")
                << list({"--", "-x.htm"}) << "-x.htm" << QString();
    }
    void filesOpenAfterTheSplash()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, document);
        QFETCH(QString, picture);
        Start start;
        start.run(arguments);

        QCOMPARE(start.platform.messages.size(), 0);
        QCOMPARE(start.main->documentName(),
                 document.isEmpty() ? QStringLiteral("New Document") : start.path(document));
        // Loading a file must not count as an edit.
        QCOMPARE(start.main->docModified(), False);
        if (!document.isEmpty()) {
            QFile file(start.path(document));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The whole text is compared with the bytes of the file, line ends included.
            QCOMPARE(start.main->documentText(), QString::fromUtf8(file.readAll()));
        }
        // Null while no editor is open, so the next check covers both ways: a picture given opens
        // the editor, and without one it stays closed.
        frmImageMap *editor = frmImageMap::openWindow();
        QCOMPARE(editor != nullptr, !picture.isEmpty());
        if (editor) {
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->statusPanel(2)->text(), picture);
            QCOMPARE(editor->pictureUrl(), QStringLiteral("file://") + start.path(picture));
            // The size shows that the picture itself was loaded, not only its name put in the
            // panel.
            QCOMPARE(editor->pictureDisplay()->picture().size(),
                     QImage(start.path(picture)).size());
        }
        // Whatever opened, the program folder is the current one again.
        QCOMPARE(QDir::currentPath(), QDir(start.program.path()).canonicalPath());
    }

    // As from the menus: a document that cannot be read as File > Open tells it, a picture
    // as Open an Image does; nothing else changes and Kelvra goes on.
    void filesThatCannotOpenAreTold_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("text"); // %1: the absolute path
        QTest::addColumn<int>("style");
        QTest::newRow("missing document") << "gone.html"
                                          << "Can't open file: %1" << (vbOKOnly + vbInformation);
        QTest::newRow("missing file of no kind")
                << "gone"
                << "Can't open file: %1" << (vbOKOnly + vbInformation);
        // A folder without a picture's suffix takes the way of a document, while album.png below,
        // also a folder, takes that of a picture.
        QTest::newRow("a folder") << "folder"
                                  << "Can't open file: %1" << (vbOKOnly + vbInformation);
        QTest::newRow("a FIFO, which would never answer")
                << "pipe.html"
                << "Can't open file: %1" << (vbOKOnly + vbInformation);
        QTest::newRow("missing picture")
                << "gone.png"
                << "Cannot open the picture\n%1\n\nThe file does not exist."
                << (vbOKOnly + vbExclamation);
        QTest::newRow("a folder named as a picture")
                << "album.png"
                << "Cannot open the picture\n%1\n\nIt is a folder, not a picture."
                << (vbOKOnly + vbExclamation);
        QTest::newRow("damaged picture")
                << "cut.png"
                << "Cannot open the picture\n%1\n\nThe picture is damaged or incomplete."
                << (vbOKOnly + vbExclamation);
    }
    void filesThatCannotOpenAreTold()
    {
        QFETCH(QString, argument);
        QFETCH(QString, text);
        QFETCH(int, style);
        Start start;
        QVERIFY(QDir(start.files.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QDir(start.files.path()).mkdir(QStringLiteral("album.png")));
        // Opening a FIFO to read waits until something opens it to write. Nothing does here, so a
        // start that tried would hang instead of giving the message.
        QCOMPARE(::mkfifo(QFile::encodeName(start.path(QStringLiteral("pipe.html"))).constData(),
                          0600),
                 0);
        QFile png(start.path(QStringLiteral("map.png")));
        QVERIFY(png.open(QIODevice::ReadOnly));
        // 60 bytes keep the PNG signature and the header, which end at byte 33, but cut the rest.
        // The file is still recognised as a PNG and is told as damaged.
        QVERIFY(writeFile(start.path(QStringLiteral("cut.png")), png.readAll().left(60)));

        start.run({argument});
        QCOMPARE(start.platform.messages.size(), 1);
        // The message names the absolute path, although the argument was only the bare name.
        QCOMPARE(start.platform.lastMessage().text, text.arg(start.path(argument)));
        QCOMPARE(start.platform.lastMessage().style, style);
        QCOMPARE(start.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCOMPARE(start.main->documentName(), QStringLiteral("New Document"));
        QCOMPARE(start.main->documentText(), QString());
        // The editor may or may not be open after a failure; if it is, it must show no name and
        // hold no picture.
        if (frmImageMap *editor = frmImageMap::openWindow()) {
            QCOMPARE(editor->statusPanel(2)->text(), QString());
            QVERIFY(editor->pictureDisplay()->picture().isNull());
        }
    }
};

// QTEST_MAIN creates the application object before the first test; the windows need it, and so
// does kelvraProgram() to find its own folder.
QTEST_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
