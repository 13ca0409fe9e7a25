/*
 * Checks the layer through which the program reaches the desktop: file dialogs, message boxes,
 * file icons, and the flags and placement of windows. Some tests create a ScriptedPlatform, which
 * stands in as platform() while it lives, takes answers queued beforehand and records what it was
 * asked. Others call a QtPlatform, whose dialogs block; a zero timer set before the call then runs
 * inside the dialog's event loop, copies what it sees into locals and ends the dialog, and the
 * comparisons follow once the call has returned. Tests that depend on the home or current folder
 * hold a Folders object, which changes both for the whole process and puts them back.
 */
#include "platform/filenameicons.h"
#include "platform/qtplatform.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "platform/windowplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>

using namespace Toolkit;
using namespace Qt::Literals::StringLiterals;

namespace {

// A window holding a document, as the main window does for its dialogs.
class DocumentWindow : public QWidget, public DocumentFolder
{
public:
    // Empty stands for a new document that has no folder yet.
    QString folder;
    QString documentFolder() const override { return folder; }
};

// A home folder, a program folder that is the current folder, and folders to work in,
// for one test.
class Folders
{
public:
    // Both saved values are read in the initialiser list, before the body changes the environment
    // and the current folder.
    Folders()
        : savedHome(qgetenv("HOME"))
        , savedCurrent(QDir::currentPath())
    {
        for (const char *name : {"home", "program", "site", "other", "pictures"})
            QDir(root.path()).mkpath(QLatin1String(name));
        // Makes QDir::homePath() give the test's own folder. It differs from the current folder,
        // so a dialog that opens in the wrong one of the two is noticed.
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
        QDir::setCurrent(path(QStringLiteral("program")));
    }
    ~Folders()
    {
        // The current folder is left first: root is destroyed after this body and then removes the
        // whole tree, which should not be the folder the process stands in.
        QDir::setCurrent(savedCurrent);
        qputenv("HOME", savedHome);
    }
    // Only joins the names; the folder need not exist, which the rows with "gone" make use of.
    QString path(const QString &name) const { return root.filePath(name); }

private:
    QTemporaryDir root;
    QByteArray savedHome;
    QString savedCurrent;
};

// False if the file cannot be opened or not all bytes are accepted, so callers can wrap it in
// QVERIFY. The file is closed when the function returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names the dialog's view lists in its folder.
QStringList listedNames(QFileDialog *dialog)
{
    // Qt's own dialog keeps its listing in a QFileSystemModel, which loads a folder in the
    // background. Rows may still be missing right after opening or after a change of filter, so
    // callers wait for the listing they expect.
    auto *model = dialog->findChild<QFileSystemModel *>();
    const QModelIndex folder = model->index(dialog->directory().absolutePath());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
        names << model->fileName(model->index(row, 0, folder));
    // Sorted so that comparisons do not depend on the order of the model's rows.
    names.sort();
    return names;
}

// Rejects dialogs from the top down: once one is closed, the next modal one becomes active. The
// loop ends when none is left or the active modal widget is no QDialog.
void closeModalDialogs()
{
    while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
}

} // namespace

// Makes FileKind known to Qt's meta-type system, for the data column that holds it. The macro has
// to stand outside the class and the unnamed namespace.
Q_DECLARE_METATYPE(FileKind)

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void filterStringsBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The name keeps its own bracketed patterns and gets Qt's list after it, with blanks for
        // semicolons: "*.jpg;*.gif" becomes "(*.jpg *.gif)". The bar at the end must not add an
        // empty fourth filter.
        QTest::newRow("picture filter with trailing bar")
                << QStringLiteral(
                           "JPG and GIF Files(*.jpg;*.gif)|*.jpg;*.gif|JPG Files(*.jpg)|*.jpg|"
                           "GIF Files(*.Gif)|*.Gif|")
                << QStringList {QStringLiteral("JPG and GIF Files(*.jpg;*.gif) (*.jpg *.gif)"),
                                QStringLiteral("JPG Files(*.jpg) (*.jpg)"),
                                QStringLiteral("GIF Files(*.Gif) (*.Gif)")};
        // "*.*" has to become "*", because Qt takes the dot literally and would leave out names
        // such as "notes".
        QTest::newRow("document filter without trailing bar")
                << QStringLiteral("HTML(*.html)|*.html|All Files(*.*)|*.*")
                << QStringList {QStringLiteral("HTML(*.html) (*.html)"),
                                QStringLiteral("All Files(*.*) (*)")};
        // The replacement is made for each pattern of a list, not just where "*.*" stands alone.
        QTest::newRow("every file among others")
                << QStringLiteral("Pages and more(*.htm;*.*)|*.htm;*.*")
                << QStringList {QStringLiteral("Pages and more(*.htm;*.*) (*.htm *)")};
        QTest::newRow("empty") << QString() << QStringList {};
    }
    void filterStringsBecomeQtFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(Platform::qtFilters(filter), expected);
    }

    // Each row: the document's folder ("" for a new document), the dialogs answered before
    // ("d:" a document, "p:" a picture chosen in that folder, "d-" a cancelled one), the
    // initial name, and the folder the next dialog opens in.
    void fileDialogsStartWhereTheUserWorks_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("initialName");
        QTest::addColumn<bool>("fromOwnedWindow");
        QTest::addColumn<QString>("expected");
        const auto doc = FileKind::Document;
        const auto pic = FileKind::Picture;
        QTest::newRow("new document, first dialog")
                << doc << "" << QStringList {} << "" << false << "home";
        // A bare name has no folder in it, so it does not change where the dialog opens.
        QTest::newRow("new document, a name to save as")
                << doc << "" << QStringList {} << "newmap.htm" << false << "home";
        // The document's own folder comes before the one last used in a document dialog.
        QTest::newRow("saved document")
                << doc << "site" << QStringList {u"d:other"_s} << "" << false << "site";
        // The cancelled dialog after the answered one must not wipe out the remembered folder.
        QTest::newRow("new document after a document dialog")
                << doc << "" << QStringList {u"d:other"_s, u"d-"_s} << "" << false << "other";
        QTest::newRow("new document, a picture's folder does not count")
                << doc << "" << QStringList {u"p:pictures"_s} << "" << false << "home";
        // A folder within the initial name comes before the last used one.
        QTest::newRow("a full name to save as")
                << doc << "" << QStringList {u"d:other"_s} << "site/page.htm" << false << "site";
        QTest::newRow("asked from a window the document's window owns")
                << doc << "site" << QStringList {} << "" << true << "site";
        // Pictures and documents remember their folders apart, so "other" is not used for a
        // picture.
        QTest::newRow("picture, nothing used yet")
                << pic << "" << QStringList {u"d:other"_s} << "" << false << "home";
        QTest::newRow("picture of a saved document")
                << pic << "site" << QStringList {u"d:other"_s} << "" << true << "site";
        // For pictures the order is the other way round than for documents: the last picture's
        // folder comes before the document's.
        QTest::newRow("picture after a picture")
                << pic << "site" << QStringList {u"p:pictures"_s, u"p-"_s} << "" << true
                << "pictures";
        // A remembered folder that no longer exists is passed over for the next choice, here the
        // document's folder.
        QTest::newRow("the last picture's folder is gone")
                << pic << "site" << QStringList {u"p:gone"_s} << "" << false << "site";
        // This folder is never created, and nothing has been used before, so home is what remains.
        QTest::newRow("the document's folder is gone")
                << doc << "gone" << QStringList {} << "" << false << "home";
    }
    void fileDialogsStartWhereTheUserWorks()
    {
        QFETCH(FileKind, kind);
        QFETCH(QString, document);
        QFETCH(QStringList, before);
        QFETCH(QString, initialName);
        QFETCH(bool, fromOwnedWindow);
        QFETCH(QString, expected);
        Folders folders;
        ScriptedPlatform scripted;
        DocumentWindow window;
        window.folder = document.isEmpty() ? QString() : folders.path(document);
        // Declared after its parent, so it is destroyed first; the other way round the parent
        // would delete an object that is on the stack.
        QWidget owned(&window, Qt::Window);

        // A step is read by position: "p:pictures" is a picture dialog, its second character is
        // not "-", so it is answered, and the text from index 2 names the folder. "d-" is a
        // document dialog that is cancelled.
        for (const QString &step : std::as_const(before)) {
            FileDialogRequest request;
            request.kind
                    = step.startsWith(QLatin1Char('p')) ? FileKind::Picture : FileKind::Document;
            const QString folder = folders.path(step.mid(2));
            if (step.at(1) == QLatin1Char('-')) {
                scripted.cancelFile();
            } else {
                // The folder has to exist while the dialog is answered, including "gone", which is
                // removed only after the loop.
                QDir().mkpath(folder);
                scripted.answerFile(folder + QStringLiteral("/chosen"));
            }
            platform().openFileDialog(&window, request);
        }
        // Does nothing in the rows that never made this folder.
        QDir(folders.path(QStringLiteral("gone"))).removeRecursively();

        FileDialogRequest request;
        request.kind = kind;
        // "site/page.htm" is made a full path in the test's tree, while "newmap.htm" is passed on
        // as it is.
        request.initialName
                = initialName.contains(QLatin1Char('/')) ? folders.path(initialName) : initialName;
        scripted.cancelFile();
        // The earlier dialogs were for opening and this one is for saving, so the remembered
        // folder has to be shared by both.
        platform().saveFileDialog(fromOwnedWindow ? &owned : &window, request);
        QCOMPARE(scripted.fileDialogs.constLast().startFolder, folders.path(expected));
        // The process stays in the program folder.
        QCOMPARE(QDir::currentPath(), folders.path(QStringLiteral("program")));
    }

    // Qt's own dialog on a folder with a file without a dot, a page and a FIFO: it opens in
    // the document's folder, "All Files" lists every file, and nothing is read to tell a
    // file's type, so the FIFO holds nothing up and a page without an extension is not
    // taken for one.
    void realFileDialog()
    {
        Folders folders;
        const QString site = folders.path(QStringLiteral("site"));
        // The content is HTML but the name has no suffix, so reading the file and judging by its
        // name would give different types.
        QVERIFY(writeFile(site + QStringLiteral("/notes"), "<html><body>notes</body></html>"));
        QVERIFY(writeFile(site + QStringLiteral("/page.htm"), "<html></html>"));
        QCOMPARE(::mkfifo(QFile::encodeName(site + QStringLiteral("/pipe")).constData(), 0600), 0);
        DocumentWindow window;
        window.folder = site;

        QtPlatform real;
        // The values are given by position and so follow the order of the struct's fields. The
        // initial name is empty, which leaves the start folder to the document.
        FileDialogRequest request {QStringLiteral("Open"),
                                   QStringLiteral("HTML Documents(*.html;*.htm)|*.html;*.htm|"
                                                  "All Files(*.*)|*.*"),
                                   QStringLiteral("htm"),
                                   QString(),
                                   false,
                                   true};
        QString openedIn;
        QStringList shownFilters;
        QStringList pages;
        QStringList everything;
        QString notesType;
        // Set before the blocking call, so it fires in the dialog's event loop. Capturing the
        // locals by reference works because openFileDialog() does not return until the dialog is
        // closed.
        QTimer::singleShot(0, &window, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            openedIn = dialog->directory().absolutePath();
            // Qt's own name for the widget. If it is not found the list stays empty, and the
            // comparison after the dialog fails.
            const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; types && i < types->count(); ++i)
                shownFilters << types->itemText(i);
            // Each wait's outcome is what the test compares afterwards.
            (void)QTest::qWaitFor(
                    [&] { return listedNames(dialog).contains(QStringLiteral("page.htm")); });
            // Read while the first filter is still active, before the next line switches to "All
            // Files".
            pages = listedNames(dialog);
            dialog->selectNameFilter(dialog->nameFilters().constLast());
            (void)QTest::qWaitFor([&] { return listedNames(dialog).size() == 2; });
            everything = listedNames(dialog);
            auto *model = dialog->findChild<QFileSystemModel *>();
            const QModelIndex notes = model->index(site + QStringLiteral("/notes"));
            (void)QTest::qWaitFor([&] { return !model->type(notes).isEmpty(); });
            // The type is the text the view shows for the file; it is compared with the MIME
            // database's wording below, so the test does not depend on the language.
            notesType = model->type(notes);
            // Whatever is still open a while later is a failure that must not hold the test
            // up ("notes.htm" not found, say).
            QTimer::singleShot(3000, &window, [] { closeModalDialogs(); });
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // The name is entered without a suffix although the request has "htm" as its default,
            // and the dialog must accept the existing file as typed.
            name->setText(QStringLiteral("notes"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const FileDialogResult chosen = real.openFileDialog(&window, request);

        QCOMPARE(openedIn, site);
        // The filters show under the names Kelvra gives them.
        QCOMPARE(shownFilters,
                 (QStringList {QStringLiteral("HTML Documents(*.html;*.htm)"),
                               QStringLiteral("All Files(*.*)")}));
        QCOMPARE(pages, QStringList {QStringLiteral("page.htm")});
        // Not the FIFO: that is no file to open.
        QCOMPARE(everything, (QStringList {QStringLiteral("notes"), QStringLiteral("page.htm")}));
        QCOMPARE(notesType,
                 QMimeDatabase()
                         .mimeTypeForName(QStringLiteral("application/octet-stream"))
                         .comment());
        QVERIFY(!chosen.cancelled);
        // No "htm" has been added: the file chosen is the one that exists.
        QCOMPARE(chosen.path, site + QStringLiteral("/notes"));
        // The folder is the last used one: a new document's next dialog opens there.
        QCOMPARE(real.startFolder(nullptr, request), site);
        QCOMPARE(QDir::currentPath(), folders.path(QStringLiteral("program")));
    }

    // Name and content contradict each other in both files: "notes" holds HTML and must count as
    // unknown data, "page.htm" holds plain words and must count as HTML.
    void iconsAndTypesComeFromTheNameAlone()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("notes")), "<html><body>x</body></html>"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("page.htm")), "plain words"));
        const QString fifo = dir.filePath(QStringLiteral("pipe.htm"));
        // The FIFO has a web page's suffix, so it must get a type and an icon from its name
        // without being opened.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QMimeDatabase mime;
        const FileNameIcons icons;
        QCOMPARE(icons.type(QFileInfo(dir.filePath(QStringLiteral("notes")))),
                 mime.mimeTypeForName(QStringLiteral("application/octet-stream")).comment());
        QCOMPARE(icons.type(QFileInfo(dir.filePath(QStringLiteral("page.htm")))),
                 mime.mimeTypeForName(QStringLiteral("text/html")).comment());
        // A FIFO no one writes to: opening it would wait for ever.
        QVERIFY(!icons.type(QFileInfo(fifo)).isEmpty());
        QVERIFY(!icons.icon(QFileInfo(fifo)).isNull());
        // Looking for a folder's custom icon can mean reaching into the folder itself, which the
        // rule of going by the name alone excludes.
        QVERIFY(icons.options().testFlag(QAbstractFileIconProvider::DontUseCustomDirectoryIcons));
    }

    // Qt's message box: the text as it stands, never rendered as markup, the icon and the
    // buttons of the style, and the button pressed as the toolkit's number.
    void realMessageBox_data()
    {
        QTest::addColumn<int>("style");
        // The platform returns the toolkit's numbers while the box has Qt's, so the button pressed
        // and the result expected are separate columns.
        QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Escape
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("icon");
        QTest::newRow("information, OK") << vbOKOnly + vbInformation << int(QMessageBox::Ok) << vbOK
                                         << int(QMessageBox::Information);
        QTest::newRow("prompt, No") << vbYesNoCancel + vbExclamation << int(QMessageBox::No) << vbNo
                                    << int(QMessageBox::Warning);
        // Escape presses no button itself; with a Cancel button in the box it must count as
        // Cancel.
        QTest::newRow("prompt, Escape")
                << vbYesNoCancel + vbExclamation << 0 << vbCancel << int(QMessageBox::Warning);
        QTest::newRow("question, Yes") << vbYesNo + vbQuestion << int(QMessageBox::Yes) << vbYes
                                       << int(QMessageBox::Question);
        QTest::newRow("shell failure") << vbOKOnly + vbCritical << int(QMessageBox::Ok) << vbOK
                                       << int(QMessageBox::Critical);
    }
    void realMessageBox()
    {
        QFETCH(int, style);
        QFETCH(int, press);
        QFETCH(int, result);
        QFETCH(int, icon);
        // Tags and an entity in a path: if the box took the text for markup, the tags would vanish
        // and "&amp;" would shrink to "&".
        const QString text
                = QStringLiteral("Can't open file: /home/ann/<b>bold</b> &amp; <i>x.htm");
        QWidget owner;
        QtPlatform real;
        QString shownText;
        QString shownTitle;
        // -1 is neither a text format nor an icon. Starting from 0, which is Qt::PlainText, the
        // check of the format would pass even if the box had never been looked at.
        int shownFormat = -1;
        int shownIcon = -1;
        QTimer::singleShot(0, &owner, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Set before the button is pressed, so that a box that stays open is closed after
            // three seconds instead of holding up the run. It is bound to the owner and lapses
            // when that is destroyed.
            QTimer::singleShot(3000, &owner, [] { closeModalDialogs(); });
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shownText = label->text();
            shownFormat = label->textFormat();
            shownTitle = box->windowTitle();
            shownIcon = box->icon();
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        QCOMPARE(real.messageBox(&owner, text, style, QStringLiteral("Kelvra")), result);
        QCOMPARE(shownText, text);
        // QLabel::text() gives back the source string even when the label renders it as markup, so
        // comparing the text is not enough and the format is checked as well.
        QCOMPARE(shownFormat, int(Qt::PlainText));
        QCOMPARE(shownTitle, QStringLiteral("Kelvra"));
        QCOMPARE(shownIcon, icon);
    }

    // A window that stays above its owner is a dialog by type, which is what gives it the
    // transient-for hint under X11, keeps a normal window's buttons and blocks nothing.
    void ownedWindowStaysAboveItsOwner()
    {
        QMainWindow owner;
        owner.show();
        // Declared after its owner so that it is destroyed before it; both are on the stack.
        QMainWindow owned(&owner, ownedWindowFlags());
        owned.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owned));
        QCOMPARE(owned.windowType(), Qt::Dialog);
        QVERIFY(owned.isWindow());
        // The transient parent belongs to the native windows, which exist once both have been
        // shown.
        QCOMPARE(owned.windowHandle()->transientParent(), owner.windowHandle());
        QVERIFY(owned.windowFlags().testFlags(Qt::WindowMinMaxButtonsHint
                                              | Qt::WindowCloseButtonHint));
        QCOMPARE(owned.windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void fitOnScreen_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        // The margins are left, top, right and bottom; the 24 on top is the title bar. The
        // geometry in each row is the window without its frame.
        const QMargins frame(2, 24, 2, 2);
        QTest::newRow("inside stays")
                << QRect(100, 100, 300, 200) << frame << QRect(100, 100, 300, 200);
        // Moved, not resized: 800 - 2 - 300 = 498 across and 576 - 2 - 200 = 374 down.
        QTest::newRow("past the bottom right")
                << QRect(700, 500, 300, 200) << frame << QRect(498, 374, 300, 200);
        // The left and top margins keep the frame itself on the screen, so the window starts at 2,
        // 24 rather than 0, 0.
        QTest::newRow("past the top left, title bar on screen")
                << QRect(-50, 5, 300, 200) << frame << QRect(2, 24, 300, 200);
        // Shrunk to what the frame leaves: 800 - 4 = 796 wide and 576 - 26 = 550 high.
        QTest::newRow("larger than the screen")
                << QRect(10, 10, 1000, 700) << frame << QRect(2, 24, 796, 550);
        QTest::newRow("no frame") << QRect(790, 590, 100, 100) << QMargins()
                                  << QRect(700, 476, 100, 100);
    }
    // The test has the same name as the function it checks, so the call needs the leading "::" to
    // reach that one and not this member.
    void fitOnScreen()
    {
        QFETCH(QRect, geometry);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        // The available area of an 800 x 600 screen with a 24 pixels high panel below.
        QCOMPARE(::fitOnScreen(geometry, frame, QRect(0, 0, 800, 576)), expected);
    }

    void scriptedSideInstallsItselfAndRecords()
    {
        Platform *before = &platform();
        {
            // The block limits the life of the scripted platform, so that the last check of the
            // test runs after its destructor.
            ScriptedPlatform scripted;
            QCOMPARE(&platform(), &scripted);
            scripted.answerMessage(vbNo);
            QCOMPARE(platform().messageBox(nullptr, QStringLiteral("Delete?"), vbYesNo + vbQuestion,
                                           QStringLiteral("Kelvra")),
                     vbNo);
            // Unscripted answers take the first button and are counted.
            QCOMPARE(platform().messageBox(nullptr, QStringLiteral("Note"),
                                           vbOKOnly + vbInformation, QStringLiteral("Kelvra")),
                     vbOK);
            QCOMPARE(scripted.unscriptedAnswers, 1);
            QCOMPARE(scripted.messages.size(), 2);
            QCOMPARE(scripted.messages[0].text, QStringLiteral("Delete?"));
            // The style passed in is one number; buttons() and icon() take its two parts out
            // again.
            QCOMPARE(scripted.messages[0].buttons(), vbYesNo);
            QCOMPARE(scripted.messages[0].icon(), vbQuestion);
            QCOMPARE(scripted.lastMessage().icon(), vbInformation);

            FileDialogRequest request {QStringLiteral("Open"),
                                       QStringLiteral("All(*.*)|*.*"),
                                       QStringLiteral("htm"),
                                       QString(),
                                       false,
                                       true};
            // One answer for two dialogs: the open dialog uses it up, and the save dialog, with
            // nothing queued, counts as cancelled.
            scripted.answerFile(QStringLiteral("/tmp/a.htm"));
            const FileDialogResult chosen = platform().openFileDialog(nullptr, request);
            QVERIFY(!chosen.cancelled);
            QCOMPARE(chosen.path, QStringLiteral("/tmp/a.htm"));
            const FileDialogResult cancelled = platform().saveFileDialog(nullptr, request);
            QVERIFY(cancelled.cancelled);
            QCOMPARE(cancelled.error(), CancelError);
            QCOMPARE(scripted.fileDialogs.size(), 2);
            QVERIFY(scripted.fileDialogs[1].save);
            QCOMPARE(scripted.fileDialogs[1].request.defaultExtension, QStringLiteral("htm"));

            // With no result queued the call gives 42; the 31 queued next is returned by the
            // following call.
            QCOMPARE(platform().shellExecute(nullptr, QStringLiteral("Open"), QStringLiteral("x")),
                     42);
            scripted.shellResults.push_back(31);
            QCOMPARE(platform().shellExecute(nullptr, QStringLiteral("Print"), QStringLiteral("y")),
                     31);
            QCOMPARE(scripted.shellRequests[1].verb, QStringLiteral("Print"));

            platform().setMousePointer(vbHourglass);
            platform().setMousePointer(vbDefault);
            QCOMPARE(scripted.pointerHistory, (QList<int> {vbHourglass, vbDefault}));
        }
        QCOMPARE(&platform(), before);
    }

    void scriptedModalDialogStaysOpenForTheTest()
    {
        ScriptedPlatform scripted;
        // On the heap, since WA_DeleteOnClose makes the dialog delete itself.
        auto *dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        bool handled = false;
        // Called by runModal() with the dialog already visible. runModal() then returns without
        // closing it, which lets the test go on working with it.
        scripted.modalHandlers.push_back(
                [&handled](QDialog *shown) { handled = shown->isVisible(); });
        platform().runModal(dialog);
        QVERIFY(handled);
        QCOMPARE(scripted.lastModal(), dialog);
        QVERIFY(dialog->isModal());
        dialog->close();
        // Closing only posts the deletion, and no event loop runs here to carry it out, so it is
        // delivered by hand. After that lastModal() must be null and not point to the deleted
        // dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(scripted.lastModal(), nullptr);
    }
};

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
