// Kelvra's pictures on a screen scaled by 2: every picture of the resources has its
// "@2x" file at twice its size, and the windows' icons, toolbars, picture buttons and the
// splash's pictures draw from them instead of enlarging the small ones.

#include "document/frmimmain.h"
#include "editor/frmimagemap.h"
#include "model/imgmap.h"
#include "platform/dialogsupport.h"
#include "platform/scriptedplatform.h"
#include "shell/frmsplash.h"
#include "support/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Checks pictures at two levels: the resource files themselves, and what the finished windows hold
// after loading them. Registration has to come first, in initTestCase, because the later slots
// reach pictures through resource paths. One slot walks the resource tree; the others build real
// windows over their own ImgMap, program folder and scripted platform, then read the sizes their
// icons and pixmaps offer.
static void registerAllPictures()
{
    // The macro declares a function in the scope around it, so this code must stay outside any
    // namespace or the link fails.
    Q_INIT_RESOURCE(editor);
    Q_INIT_RESOURCE(kelvra);
    Q_INIT_RESOURCE(links);
    Q_INIT_RESOURCE(main);
    Q_INIT_RESOURCE(prefs);
    Q_INIT_RESOURCE(tags);
}

namespace {

QSize sizeOf(const QString &resource)
{
    // Gives the file's own pixel size, with no scaling by device pixel ratio; an unreadable file
    // gives an invalid size.
    return QImageReader(resource).size();
}

// The icon holds a picture drawn for twice the size, not only the small one.
bool hasDoubleSize(const QIcon &icon, QSize size)
{
    // Needs an exact match in pixels: for 28 x 26 the icon must list 56 x 52.
    return icon.availableSizes().contains(size * 2);
}

} // namespace

class tst_SharpIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerAllPictures();
        // A failure here makes QTest skip the other slots, which mean little at another ratio.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void everyPictureHasItsDoubleSize()
    {
        QStringList pictures;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Leaves out Qt's own pictures and the doubled files, which would otherwise need an
            // "@2x@2x" partner.
            if (!path.startsWith(QLatin1String(":/qt-project.org")) && !path.contains(u'@'))
                pictures << path;
        }
        // Guards against an empty list, with which the loop below would pass without checking
        // anything.
        QVERIFY(pictures.contains(QStringLiteral(":/icons/kelvra.png")));
        for (const QString &picture : std::as_const(pictures)) {
            const QString doubled = picture.chopped(4) + QStringLiteral("@2x.png");
            QVERIFY2(QFile::exists(doubled), qPrintable(doubled));
            QCOMPARE(sizeOf(doubled), sizeOf(picture) * 2);
        }
    }

    void windowIconsHaveTheirDoubleSize()
    {
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        frmIMmain main(map);
        // The main window's icon has both sizes wherever it is shown.
        QCOMPARE(main.windowIcon().availableSizes(), (QList<QSize> {{64, 64}, {128, 128}}));
        // Asks for 64 x 64 logical units at ratio 2, hence 128 x 128 pixels.
        const QPixmap shown = main.windowIcon().pixmap(QSize(64, 64), 2.0);
        QCOMPARE(shown.size(), QSize(128, 128));
        QCOMPARE(shown.devicePixelRatio(), 2.0);

        frmImageMap *editor = frmImageMap::LoadImageMap(&main, map, &main);
        QVERIFY(hasDoubleSize(editor->windowIcon(), QSize(64, 64)));
        editor->close();
    }

    void toolbarsDrawFromTheDoubleSize()
    {
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        frmIMmain main(map);
        int buttons = 0;
        for (QAction *button : main.ui.toolbarButtons) {
            if (button->isSeparator())
                continue;
            ++buttons;
            QVERIFY2(hasDoubleSize(button->icon(), QSize(28, 26)), qPrintable(button->toolTip()));
        }
        // Without the count, a toolbar holding only separators would pass.
        QVERIFY(buttons > 0);

        frmImageMap *editor = frmImageMap::LoadImageMap(&main, map, &main);
        for (int index = 1; index <= 18; ++index) {
            const QAction *button = editor->toolbarButton(index);
            // Positions without a button, separators and buttons without a picture are passed
            // over.
            if (button && !button->isSeparator() && !button->icon().isNull())
                QVERIFY2(hasDoubleSize(button->icon(), QSize(24, 24)),
                         qPrintable(button->toolTip()));
        }
        editor->close();

        QWidget parent;
        QPushButton *ok = DialogSupport::pictureButton(
                &parent, QStringLiteral("cmdOK"), QStringLiteral("ok.png"), QStringLiteral("OK"));
        QVERIFY(hasDoubleSize(ok->icon(), QSize(20, 20)));
    }

    void splashPicturesAreSharp()
    {
        ImgMap map;
        TestProgramFolder folder(map);
        ScriptedPlatform platform;
        frmSplash splash(map);
        const auto picture = [&splash](const char *name) {
            return splash.findChild<QLabel *>(QLatin1String(name))->pixmap();
        };
        // size() counts pixels and deviceIndependentSize() divides by the ratio: 192 / 2 = 96.
        QCOMPARE(picture("Picture1").size(), QSize(192, 192));
        QCOMPARE(picture("Picture1").deviceIndependentSize(), QSizeF(96, 96));
        QCOMPARE(picture("Picture2").size(), QSize(264, 80));
        QCOMPARE(picture("Picture2").deviceIndependentSize(), QSizeF(132, 40));
        // The tick would open the main window, which this test does not want.
        splash.Timer1->stop();
    }
};

int main(int argc, char *argv[])
{
    // The screen scaled by 2, as a high-density desktop sets it.
    qputenv("QT_SCALE_FACTOR", "2");
    // Qt reads the scale factor while the application is constructed, so the variable must be set
    // before this line.
    QApplication app(argc, argv);
    tst_SharpIcons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharpicons.moc"
