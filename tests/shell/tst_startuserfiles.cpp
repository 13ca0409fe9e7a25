// Two users start Kelvra, one after the other, on one program folder: each saves a URL on
// the " Links " tab, finds the list in the Link dialog and previews a new document. A
// read-only program folder (a package) leaves both in each user's own folders, the second
// user starting from the program folder's list; a writable one (a build folder, an install
// into ~/.local) keeps one list in its Data/ and the copies in its Temp/, as it always did.

#include "document/frmimmain.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "formats/linkfile.h"
#include "links/frmimlink.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "shell/frmsplash.h"
#include "shell/startup.h"
#include "support/programfoldertree.h"
#include "support/testfiles.h"
#include "support/testuser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Toolkit;

namespace {

void trigger(QWidget *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->itemText(row);
    return texts;
}

QStringList urlsIn(const QString &path)
{
    QStringList urls;
    for (const LinkFile::LinkRecord &entry : LinkFile::readList(path, 50).entries)
        urls << entry.URL;
    return urls;
}

// One run of Kelvra in this process: started on the program folder as main() starts it,
// up to the splash's tick; leaving closes its windows without questions.
struct Run
{
    ImgMap map;
    ScriptedPlatform platform;
    QPointer<frmIMmain> main;
    QString savedCurrent = QDir::currentPath();

    explicit Run(const QString &programFolder)
    {
        QPointer<frmSplash> splash = startKelvra(map, programFolder);
        QMetaObject::invokeMethod(splash->Timer1, "timeout");
        main = splash->mainWindow();
    }
    ~Run()
    {
        map.setCloseProceed(True);
        if (frmImageMap *open = frmImageMap::openWindow())
            open->close();
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(savedCurrent);
    }
    template<typename Control>
    Control *control(const char *name) const
    {
        return main->findChild<Control *>(QLatin1String(name));
    }

    // Types the URL into the " Links " tab's box, then Add and Save.
    void saveUrl(const QString &url)
    {
        control<QLineEdit>("txtCTags")->setText(url);
        QTest::mouseClick(control<QPushButton>("btnAdd"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("btnSave"), Qt::LeftButton);
    }

    // The URLs the Link dialog offers for a rectangle drawn on the picture.
    QStringList linkDialogUrls(const QString &picture)
    {
        trigger(main, "mnuImageMaps");
        frmImageMap *editor = frmImageMap::openWindow();
        if (!editor)
            return {QStringLiteral("<no editor>")};
        platform.answerFile(picture);
        trigger(editor, "mnuOpenImage");
        trigger(editor, "mnuFigNum5");
        PictureDisplay *display = editor->pictureDisplay();
        QTest::mousePress(display, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 50), display->mapToGlobal(QPointF(60, 50)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(display, &move);
        QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(60, 50));
        auto *link = qobject_cast<frmIMLink *>(platform.lastModal());
        if (!link)
            return {QStringLiteral("<no Link dialog>")};
        const QStringList urls = itemsOf(link->ui.cmbLink);
        QTest::mouseClick(link->ui.SSCmdClose, Qt::LeftButton);
        return urls;
    }

    // Previews the typed text as a new document; the copy handed to the browser.
    QString preview(const QString &text)
    {
        QTest::keyClicks(control<QPlainTextEdit>("MapsText1"), text);
        trigger(main, "mnuPreview");
        return platform.shellRequests.isEmpty() ? QString()
                                                : platform.shellRequests.constLast().target;
    }
};

} // namespace

class tst_StartUserFiles : public QObject
{
    Q_OBJECT

private slots:
    void eachUsersFiles_data();
    void eachUsersFiles();
};

void tst_StartUserFiles::eachUsersFiles_data()
{
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("read-only program folder: each user's own") << true;
    QTest::newRow("writable program folder: its Data and Temp") << false;
}

void tst_StartUserFiles::eachUsersFiles()
{
    QFETCH(bool, readOnly);

    const QStringList shared {QStringLiteral("http://www.example.org/")};
    const QString ann = QStringLiteral("http://ann.example/");
    ProgramFolderTree program;
    QVERIFY(TestFiles::writeBytes(program.links(), savedListBytes(shared)));
    if (readOnly)
        program.makeReadOnly(QStringLiteral("Data"));
    const QStringList before = program.contents();
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("harbour.png"));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(picture));

    {
        TestUser user;
        Run run(program.path());
        QVERIFY(run.main);
        QCOMPARE(itemsOf(run.control<QListWidget>("ListView1")), shared);

        run.saveUrl(ann);
        QCOMPARE(run.platform.messages.size(), 0);
        const QString list = readOnly ? user.links() : program.links();
        QCOMPARE(urlsIn(list), shared + QStringList {ann});
        QCOMPARE(run.linkDialogUrls(picture), shared + QStringList {ann});

        const QString copy = (readOnly ? user.temp() : program.file(QStringLiteral("Temp")))
                + QStringLiteral("/Temp001.html");
        QCOMPARE(run.preview(QStringLiteral("<P>Ann</P>")), copy);
        QCOMPARE(TestFiles::readBytes(copy), QByteArray("<P>Ann</P>"));
        QCOMPARE(run.platform.messages.size(), 0);
        if (readOnly)
            QCOMPARE(program.contents(), before);
        else
            QVERIFY(!QFileInfo::exists(user.path(QStringLiteral("data"))));
    }

    // The next user: a list of their own, from the program folder's copy, or the one list
    // the writable folder keeps.
    TestUser next;
    Run run(program.path());
    QVERIFY(run.main);
    const QStringList expected = readOnly ? shared : shared + QStringList {ann};
    QCOMPARE(itemsOf(run.control<QListWidget>("ListView1")), expected);
    QCOMPARE(run.linkDialogUrls(picture), expected);
}

QTEST_MAIN(tst_StartUserFiles)
#include "tst_startuserfiles.moc"
