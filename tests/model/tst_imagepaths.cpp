/*
 * Checks how ImagePaths cuts the file name from a path and how it rewrites a path as a file URL.
 * Each row pairs an input with its exact expected text, and the tests themselves open no file, so
 * Windows and Linux paths can be mixed on any platform.
 */
#include "model/imagepaths.h"

#include <QTest>

// The file name and file URL forms of a picture path.
class tst_ImagePaths : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive path") << QStringLiteral("C:\\a\\b\\c.gif") << QStringLiteral("c.gif");
        QTest::newRow("bare name") << QStringLiteral("c.gif") << QStringLiteral("c.gif");
        QTest::newRow("linux path")
                << QStringLiteral("/home/ann/map.gif") << QStringLiteral("map.gif");
        // Either separator ends the folder part, and the last one counts: the cut falls after the
        // backslash, not after the earlier slash.
        QTest::newRow("last of mixed separators")
                << QStringLiteral("C:\\pics/sub\\x y.jpg") << QStringLiteral("x y.jpg");
        QTest::newRow("slash last")
                << QStringLiteral("C:\\pics\\sub/z.gif") << QStringLiteral("z.gif");
        // Nothing follows the last separator, so the result is empty and not the folder name. A
        // null and an empty QString compare equal, so either would pass.
        QTest::newRow("trailing separator") << QStringLiteral("C:\\pics\\") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ImagePaths::ImageFileName(path), expected);
    }

    void fileUrl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive path with space") << QStringLiteral("C:\\My Pictures\\map.gif")
                                               << QStringLiteral("file:///C|/My Pictures/map.gif");
        QTest::newRow("drive root")
                << QStringLiteral("D:\\x.jpg") << QStringLiteral("file:///D|/x.jpg");
        QTest::newRow("only the first drive marker")
                << QStringLiteral("C:\\a:\\b.gif") << QStringLiteral("file:///C|/a:/b.gif");
        QTest::newRow("linux absolute") << QStringLiteral("/home/ann/map.gif")
                                        << QStringLiteral("file:///home/ann/map.gif");
        QTest::newRow("linux with backslash") << QStringLiteral("/home/ann/a\\b.gif")
                                              << QStringLiteral("file:///home/ann/a/b.gif");
        // Once the backslashes are turned the path begins with two slashes, and such a path gets
        // no file: prefix, unlike one with a single leading slash.
        QTest::newRow("unc") << QStringLiteral("\\\\host\\share\\a.gif")
                             << QStringLiteral("//host/share/a.gif");
        QTest::newRow("double slash gets no prefix")
                << QStringLiteral("//host/share/a.gif") << QStringLiteral("//host/share/a.gif");
        QTest::newRow("relative") << QStringLiteral("pics\\a.gif") << QStringLiteral("pics/a.gif");
        // An existing %20 stays as it is and does not become %2520.
        QTest::newRow("nothing encoded") << QStringLiteral("/tmp/a b%20#é.gif")
                                         << QStringLiteral("file:///tmp/a b%20#é.gif");
        QTest::newRow("linux name holding a drive marker")
                << QStringLiteral("/home/ann/x:\\y.gif")
                << QStringLiteral("file:///home/ann/x:/y.gif");
        // Other text comes before the drive letter, so the path is handled like a relative one: no
        // bar and no prefix, only the backslash is turned.
        QTest::newRow("drive marker not at the start")
                << QStringLiteral("maps C:\\a.gif") << QStringLiteral("maps C:/a.gif");
        QTest::newRow("empty") << QString() << QString();
    }
    void fileUrl()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ImagePaths::ImageFileURL(path), expected);
    }
};

QTEST_APPLESS_MAIN(tst_ImagePaths)
#include "tst_imagepaths.moc"
