// The picture dialogs' filter: its entries in their order, every kind it names readable
// here, and Qt's own dialog listing the pictures of a folder under its first entry.

#include "platform/dialogsupport.h"
#include "platform/qtplatform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QStringList list(std::initializer_list<const char *> items)
{
    QStringList strings;
    for (const char *item : items)
        strings << QString::fromUtf8(item);
    return strings;
}

// The entries of a "Name|pattern|..." filter as name and patterns.
QList<QStringList> entries(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<QStringList> result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        result << QStringList {parts.at(i), parts.at(i + 1)};
    return result;
}

} // namespace

class tst_DialogSupport : public QObject
{
    Q_OBJECT

private slots:
    // All pictures first, so a picture of any kind shows without a change of filter; the
    // JPEG and GIF entries as they always read; each further kind; every file last.
    void pictureFilterEntries()
    {
        const QString filter = DialogSupport::pictureFilter();
        QVERIFY(filter.endsWith(QLatin1Char('|')));
        const QList<QStringList> expected {
                list({"All Pictures(*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg)",
                      "*.jpg;*.jpeg;*.gif;*.png;*.webp;*.bmp;*.tif;*.tiff;*.svg"}),
                list({"JPG and GIF Files(*.jpg;*.gif)", "*.jpg;*.gif"}),
                list({"JPG Files(*.jpg)", "*.jpg"}),
                list({"GIF Files(*.Gif)", "*.Gif"}),
                list({"PNG Files(*.png)", "*.png"}),
                list({"WebP Files(*.webp)", "*.webp"}),
                list({"BMP Files(*.bmp)", "*.bmp"}),
                list({"TIFF Files(*.tif;*.tiff)", "*.tif;*.tiff"}),
                list({"SVG Files(*.svg)", "*.svg"}),
                list({"All Files(*.*)", "*.*"}),
        };
        QCOMPARE(entries(filter), expected);
    }

    // Each kind the filter offers has a reader here: without Qt's image format plugins
    // or Qt SVG the dialog would offer pictures that cannot open.
    void everyOfferedKindIsReadable()
    {
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        const QStringList patterns = entries(DialogSupport::pictureFilter())
                                             .constFirst()
                                             .at(1)
                                             .split(QLatin1Char(';'));
        for (const QString &pattern : patterns) {
            const QByteArray suffix = pattern.mid(2).toLatin1();
            QVERIFY2(readable.contains(suffix),
                     qPrintable(QStringLiteral("no reader for ") + pattern
                                + QStringLiteral(" (Debian: qt6-image-formats-plugins, "
                                                 "libqt6svg6)")));
        }
    }

    // Qt's own dialog with the filter: the first entry lists the pictures of the folder,
    // whatever the case of their suffixes, and leaves the page out; "All Files" lists all.
    void dialogListsThePictures()
    {
        QTemporaryDir folder;
        const QStringList pictures = list({"a.jpg", "b.JPEG", "c.gif", "d.PNG", "e.webp", "f.bmp",
                                           "g.tif", "h.tiff", "i.svg", "j.Gif"});
        for (const QString &name : pictures + list({"page.html"})) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        QWidget parent;
        QtPlatform real;
        FileDialogRequest request;
        request.title = QStringLiteral("Open an Image");
        request.filter = DialogSupport::pictureFilter();
        request.initialName = folder.filePath(QStringLiteral("a.jpg"));
        request.fileMustExist = true;
        request.kind = FileKind::Picture;

        const auto listed = [](QFileDialog *dialog) {
            auto *model = dialog->findChild<QFileSystemModel *>();
            const QModelIndex at = model->index(dialog->directory().absolutePath());
            QStringList names;
            for (int row = 0; row < model->rowCount(at); ++row)
                names << model->fileName(model->index(row, 0, at));
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        QStringList shownFirst, shownAll, types;
        QTimer::singleShot(0, &parent, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; combo && i < combo->count(); ++i)
                types << combo->itemText(i);
            (void)QTest::qWaitFor([&] { return listed(dialog).size() == pictures.size(); });
            shownFirst = listed(dialog);
            dialog->selectNameFilter(dialog->nameFilters().constLast());
            (void)QTest::qWaitFor([&] { return listed(dialog).size() == pictures.size() + 1; });
            shownAll = listed(dialog);
            dialog->reject();
        });
        const FileDialogResult chosen = real.openFileDialog(&parent, request);
        QVERIFY(chosen.cancelled);

        // Under their own names, the first one chosen.
        QStringList names;
        for (const QStringList &entry : entries(DialogSupport::pictureFilter()))
            names << entry.constFirst();
        QCOMPARE(types, names);
        QCOMPARE(shownFirst, pictures);
        QCOMPARE(shownAll, pictures + list({"page.html"}));
    }
};

QTEST_MAIN(tst_DialogSupport)
#include "tst_dialogsupport.moc"
