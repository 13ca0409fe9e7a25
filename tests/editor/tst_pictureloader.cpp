#include "editor/pictureloader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The picture reader on files that claim more than they hold: each is refused from its
// header, before the readers allocate what it claims.
class tst_PictureLoader : public QObject
{
    Q_OBJECT

private slots:
    void claimsBeyondTheFileAreRefused_data()
    {
        QTest::addColumn<QString>("seed"); // a file of the fuzzing seeds
        QTest::addColumn<QString>("problem");
        QTest::newRow("PNG chunk longer than its file") << "long-chunk.png"
                                                        << "The picture is damaged or incomplete.";
        QTest::newRow("GIF screen past the limits")
                << "wide-screen.gif"
                << "The picture is 40000 x 200 pixels; Kelvra opens pictures of up to 32767 "
                   "pixels in width and height.";
    }
    void claimsBeyondTheFileAreRefused()
    {
        QFETCH(QString, seed);
        QFETCH(QString, problem);
        const QString path = QStringLiteral(KELVRA_SOURCE_DIR "/fuzz/seeds/pictureloader/") + seed;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const PictureLoader::Result result = PictureLoader::read(path);
        QVERIFY(result.picture.isNull());
        QCOMPARE(result.problem, problem);
    }
};

QTEST_GUILESS_MAIN(tst_PictureLoader)
#include "tst_pictureloader.moc"
