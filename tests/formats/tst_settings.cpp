// Kelvra's settings file: where it lives, what it keeps of the recent documents, values of
// the wrong kind, and files it leaves alone.

#include "formats/settings.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Settings : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

    QString configFile() const
    {
        return home.filePath(QStringLiteral("config/Kelvra/Kelvra.conf"));
    }
    QByteArray configBytes() const { return TestFiles::readBytes(configFile()); }

private slots:
    // Each test starts without a settings file, in a config folder of its own.
    void init()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        QFile::remove(configFile());
    }

    void theFileOfTheUsersConfigFolder_data()
    {
        QTest::addColumn<QByteArray>("xdgConfigHome"); // "-": unset
        QTest::addColumn<QString>("expected");
        QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/home/ann/conf")
                                         << QStringLiteral("/home/ann/conf/Kelvra/Kelvra.conf");
        QTest::newRow("unset") << QByteArray("-")
                               << QDir::homePath() + u"/.config/Kelvra/Kelvra.conf"_s;
        QTest::newRow("empty") << QByteArray("")
                               << QDir::homePath() + u"/.config/Kelvra/Kelvra.conf"_s;
        QTest::newRow("not absolute")
                << QByteArray("conf") << QDir::homePath() + u"/.config/Kelvra/Kelvra.conf"_s;
    }
    void theFileOfTheUsersConfigFolder()
    {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, expected);
        if (xdgConfigHome == "-")
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdgConfigHome);
        QCOMPARE(Settings::fileName(), expected);
    }

    // Written when the object goes, read by the next one; the folder is made.
    void valuesKeptInTheFile()
    {
        {
            Settings settings;
            QVERIFY(settings.isUsable());
            settings.setValue(QStringLiteral("Editor/ShowGrid"), true);
            settings.setValue(QStringLiteral("Editor/GridSize"), 16);
            settings.setValue(QStringLiteral("Editor/PictureFolder"),
                              QStringLiteral("/home/ann/maps"));
        }
        QVERIFY(configBytes().contains("[Editor]"));
        const Settings settings;
        QCOMPARE(settings.flag(QStringLiteral("Editor/ShowGrid"), false), true);
        QCOMPARE(settings.number(QStringLiteral("Editor/GridSize"), 8, 2, 200), 16);
        QCOMPARE(settings.value(QStringLiteral("Editor/PictureFolder")).toString(),
                 QStringLiteral("/home/ann/maps"));
        QCOMPARE(settings.flag(QStringLiteral("Editor/Missing"), true), true);
    }

    // A value of the wrong kind or out of its range reads as its default.
    void valuesOfTheWrongKind_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("number");
        QTest::newRow("as written")
                << QByteArray("[Editor]\nShowGrid=false\nGridSize=24\n") << false << 24;
        QTest::newRow("words") << QByteArray("[Editor]\nShowGrid=yes\nGridSize=large\n") << true
                               << 8;
        QTest::newRow("out of range")
                << QByteArray("[Editor]\nShowGrid=1\nGridSize=900\n") << true << 8;
        QTest::newRow("a list") << QByteArray("[Editor]\nShowGrid=true, false\nGridSize=4, 5\n")
                                << true << 8;
    }
    void valuesOfTheWrongKind()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, flag);
        QFETCH(int, number);
        QVERIFY(QDir().mkpath(QFileInfo(configFile()).path()));
        QVERIFY(TestFiles::writeBytes(configFile(), file));
        const Settings settings;
        QCOMPARE(settings.flag(QStringLiteral("Editor/ShowGrid"), true), flag);
        QCOMPARE(settings.number(QStringLiteral("Editor/GridSize"), 8, 2, 200), number);
    }

    // The recent documents as they are kept: absolute paths, each once, ten at most; what
    // else the file holds under the key is left out.
    void recentDocuments_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("in order") << QStringList {u"/b.htm"_s, u"/a.htm"_s}
                                  << QStringList {u"/b.htm"_s, u"/a.htm"_s};
        QTest::newRow("one") << QStringList {u"/a.htm"_s} << QStringList {u"/a.htm"_s};
        QTest::newRow("twice, cleaned")
                << QStringList {u"/m/a.htm"_s, u"/m/./a.htm"_s, u"/n/../m/a.htm"_s}
                << QStringList {u"/m/a.htm"_s};
        QTest::newRow("relative, empty, a line break")
                << QStringList {u"a.htm"_s, u""_s, u"/x\n.htm"_s, u"/b.htm"_s}
                << QStringList {u"/b.htm"_s};
        QStringList twelve;
        for (int n = 1; n <= 12; ++n)
            twelve << QStringLiteral("/page%1.htm").arg(n);
        QTest::newRow("twelve") << twelve << twelve.mid(0, 10);
        QTest::newRow("too long") << QStringList {
                QLatin1Char('/') + QString(Settings::LongestPath, u'a'),
                u"/b.htm"_s} << QStringList {u"/b.htm"_s};
        QTest::newRow("none") << QStringList {} << QStringList {};
    }
    void recentDocuments()
    {
        QFETCH(QStringList, set);
        QFETCH(QStringList, kept);
        {
            Settings settings;
            settings.setRecentDocuments(set);
            QCOMPARE(settings.recentDocuments(), kept);
            QVERIFY(settings.sync());
        }
        QCOMPARE(Settings().recentDocuments(), kept);
    }

    // A file too large to be a settings file and one that is no file: the values are their
    // defaults and the file stays as it was.
    void filesLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: a folder in the file's place
        QByteArray large("[Documents]\nRecent=/a.htm\n");
        large += QByteArray(Settings::LargestFile, '#');
        QTest::newRow("too large") << large;
        QTest::newRow("a folder") << QByteArray();
    }
    void filesLeftAlone()
    {
        QFETCH(QByteArray, file);
        QVERIFY(QDir().mkpath(QFileInfo(configFile()).path()));
        if (file.isEmpty())
            QVERIFY(QDir().mkpath(configFile()));
        else
            QVERIFY(TestFiles::writeBytes(configFile(), file));
        {
            Settings settings;
            QVERIFY(!settings.isUsable());
            QCOMPARE(settings.recentDocuments(), QStringList());
            settings.setRecentDocuments({QStringLiteral("/b.htm")});
            QCOMPARE(settings.recentDocuments(), QStringList());
            QVERIFY(!settings.sync());
        }
        if (file.isEmpty())
            QVERIFY(QFileInfo(configFile()).isDir());
        else
            QCOMPARE(configBytes(), file);
    }
};

QTEST_APPLESS_MAIN(tst_Settings)
#include "tst_settings.moc"
