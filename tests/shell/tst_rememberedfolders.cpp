/*
 * Checks that the folders a user last opened a page and a picture from are written to the settings
 * and offered again as the start folders of later file dialogs. The first test drives two main
 * windows in turn and reads the settings between them. The second writes one kept value straight
 * into the settings, runs the real start-up and asks the platform where the image dialog would
 * begin. Both work on a temporary pair of folders, and the file dialogs are answered by script.
 */
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "formats/settings.h"
#include "platform/dialogsupport.h"
#include "shell/frmsplash.h"
#include "shell/rememberedfolders.h"
#include "shell/startup.h"
#include "support/mainwindowfixture.h"
#include "support/scratchsettings.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Two folders of the user's: one for pages, one for pictures, each with a file.
struct UserFolders
{
    // Must stay the first member: the initializers below run in declaration order and build their
    // paths from it.
    QTemporaryDir dir;
    QString pages = dir.filePath(QStringLiteral("pages"));
    QString pictures = dir.filePath(QStringLiteral("pictures"));
    QString page = pages + QStringLiteral("/index.htm");
    QString picture = pictures + QStringLiteral("/harbour.png");

    UserFolders()
    {
        // Opening a file for writing doesn't create its folder, so both folders have to exist
        // before the files are written.
        QDir(dir.path()).mkpath(QStringLiteral("pages"));
        QDir(dir.path()).mkpath(QStringLiteral("pictures"));
        QFile file(page);
        if (file.open(QIODevice::WriteOnly))
            file.write("<html><body></body></html>\r\n");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(picture);
    }
};

void processDeletes()
{
    // Destroys objects waiting on deleteLater at once, for every receiver, without needing an
    // event loop to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_RememberedFolders : public QObject
{
    Q_OBJECT

private slots:
    // A run opens a page in the main window and a picture in the editor; the next run's
    // Open dialog starts in the page's folder and Open an Image in the picture's.
    void theNextRunStartsThere()
    {
        ScratchSettings settings;
        UserFolders user;
        RememberedFolders folders;
        {
            MainWindowFixture f;
            f.platform.keepFoldersIn(&folders);
            f.platform.answerFile(user.page);
            f.main.ui.mnuOpen->trigger();
            QCOMPARE(f.main.documentName(), user.page);
            f.main.ui.mnuImageMaps->trigger();
            frmImageMap *editor = frmImageMap::openWindow();
            QVERIFY(editor);
            f.platform.answerFile(user.picture);
            editor->OpenImage();
            QVERIFY(editor->pictureDisplay()->hasPicture());
        }
        processDeletes();
        {
            // Read only after the first window is gone, so the values are what that run left
            // behind.
            const Settings kept;
            QCOMPARE(kept.value(RememberedFolders::DocumentsKey).toString(), user.pages);
            QCOMPARE(kept.value(RememberedFolders::PicturesKey).toString(), user.pictures);
        }

        MainWindowFixture next;
        // Without the remembered folders attached the dialog starts at home, so the start folders
        // below can only come from them.
        QCOMPARE(next.platform.startFolder(&next.main, {}), QDir::homePath());
        next.platform.keepFoldersIn(&folders);
        next.platform.cancelFile();
        next.main.ui.mnuOpen->trigger();
        QCOMPARE(next.platform.fileDialogs.size(), 1);
        QCOMPARE(next.platform.fileDialogs.constLast().startFolder, user.pages);
        next.main.ui.mnuImageMaps->trigger();
        frmImageMap *editor = frmImageMap::openWindow();
        QVERIFY(editor);
        next.platform.cancelFile();
        editor->OpenImage();
        // The page dialog was the first, so the last entry is now the picture's.
        QCOMPARE(next.platform.fileDialogs.size(), 2);
        QCOMPARE(next.platform.fileDialogs.constLast().startFolder, user.pictures);
    }

    // Kelvra's start takes up the folders kept; one no longer there, or no absolute path,
    // is passed over for the home folder.
    void takenUpAtTheStart_data()
    {
        QTest::addColumn<QString>("kept"); // "@": the user's pictures folder
        QTest::addColumn<bool>("there");
        QTest::newRow("the folder") << QStringLiteral("@") << true;
        QTest::newRow("gone") << QStringLiteral("@/gone") << false;
        QTest::newRow("no absolute path") << QStringLiteral("pictures") << false;
        // Begins with a slash once "@" is replaced, yet the whole text names no existing folder.
        QTest::newRow("two lines") << QStringLiteral("@\n/tmp") << false;
    }
    void takenUpAtTheStart()
    {
        QFETCH(QString, kept);
        QFETCH(bool, there);
        ScratchSettings settings;
        UserFolders user;
        // "@/gone" becomes a path below the pictures folder that was never created; "pictures" has
        // no "@" and stays relative.
        kept.replace(QLatin1Char('@'), user.pictures);
        {
            Settings file;
            file.setValue(RememberedFolders::PicturesKey, kept);
        }
        const QString savedCurrent = QDir::currentPath();
        ImgMap map;
        QTemporaryDir programFolder;
        ScriptedPlatform platform;
        QPointer<frmSplash> splash = startKelvra(map, programFolder.path());
        QVERIFY(splash);
        // Fires the tick by hand instead of waiting for the timer; the main window exists only
        // afterwards.
        QMetaObject::invokeMethod(splash->Timer1, "timeout");
        std::unique_ptr<frmIMmain> main(splash->mainWindow());
        QVERIFY(main);
        // Nothing here attaches the remembered folders, so a match proves that startKelvra did.
        const QString start = platform.startFolder(main.get(), DialogSupport::openImageRequest());
        QCOMPARE(start, there ? user.pictures : QDir::homePath());
        // Deleted before the pending deletions run, while the map and platform still exist.
        main.reset();
        processDeletes();
        QDir::setCurrent(savedCurrent);
    }
};

QTEST_MAIN(tst_RememberedFolders)
#include "tst_rememberedfolders.moc"
