// Start-up: the splash window, its three-second timer and the hand-over to the main window.

#include "document/frmimmain.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "shell/frmsplash.h"
#include "shell/startup.h"
#include "support/programfolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

using namespace Toolkit;

class tst_Splash : public QObject
{
    Q_OBJECT

private slots:
    void splashShowsTitleVersionAndHourglass()
    {
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        frmSplash splash(map);

        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblProductName"))->text(),
                 QStringLiteral("Kelvra"));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version 4.0"));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label7"))->text(),
                 QStringLiteral("Loading ..."));
        QVERIFY(splash.findChild<QFrame *>(QStringLiteral("Frame1")));
        for (const char *name : {"Picture1", "Picture2"}) {
            const auto *picture = splash.findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(picture && !picture->pixmap().isNull(), name);
        }
        QCOMPARE(platform.pointerHistory, QList<int>({vbHourglass}));
        QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(splash.x(), (screen.width() - splash.width()) / 2);
        QCOMPARE(splash.y(), (screen.height() - splash.height()) / 2);
    }

    void firstTickShowsTheMainWindow()
    {
        ImgMap map;
        QTemporaryDir programFolder;
        ScriptedPlatform platform;
        QPointer<frmSplash> splash = startKelvra(map, programFolder.path());
        QCOMPARE(map.programFolder(), programFolder.path());
        QCOMPARE(map.appDrive(), programFolder.path().left(1));
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->mainWindow(), nullptr);

        // The timer runs from the splash window's creation, once, for three seconds.
        QTimer *timer = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
        QCOMPARE(timer, splash->Timer1);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 3000);

        // Closed from the window system before the tick, the splash stays for its tick.
        QCloseEvent systemClose;
        QSpontaneKeyEvent::setSpontaneous(&systemClose);
        qApp->notify(splash, &systemClose); // as the window system delivers it
        QVERIFY(!systemClose.isAccepted());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(timer->isActive());

        QMetaObject::invokeMethod(timer, "timeout");
        QPointer<frmIMmain> main = splash->mainWindow();
        QVERIFY(main);
        QVERIFY(!splash->isVisible());
        QVERIFY(main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Kelvra"));
        QCOMPARE(main->documentName(), QStringLiteral("New Document"));
        // Its icon in both sizes, also on a screen that is not scaled.
        QCOMPARE(main->windowIcon().availableSizes(), (QList<QSize> {{64, 64}, {128, 128}}));
        QTRY_VERIFY(!splash); // released once closed

        // The hourglass stays until the main window is active.
        QCOMPARE(platform.pointerHistory.constFirst(), vbHourglass);
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(platform.mousePointer(), vbDefault);

        // Closing the main window releases it and ends the program.
        QVERIFY(main->close());
        QTRY_VERIFY(!main);
    }
};

QTEST_MAIN(tst_Splash)
#include "tst_splash.moc"
