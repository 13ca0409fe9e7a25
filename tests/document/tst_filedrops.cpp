// Files dropped from the desktop: what a drag's files are and which of them open, and
// drops on the real main window, on the window itself, its document pane and the parts
// without drops of their own; the pane still takes the quick-tag labels and no other text.

#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "document/taginsertion.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "model/imgmap.h"
#include "platform/filedrops.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/programfolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <sys/stat.h>

#include <memory>

using namespace Toolkit;

Q_DECLARE_METATYPE(FileKind)

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList strings;
    for (const char *item : items)
        strings << QString::fromUtf8(item);
    return strings;
}

// Drag data carrying these URLs.
std::unique_ptr<QMimeData> urlData(const QList<QUrl> &urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

struct Drag
{
    bool entered = false; // the drag was accepted over the widget
    Qt::DropAction action = Qt::IgnoreAction;
    bool dropped = false;
};

// A whole drag over the widget as the window system delivers it (through the
// application, which hands a refused enter on to the parents that take drops): enter,
// move and, once accepted, the drop.
Drag dragOnto(QWidget *widget, const QMimeData *data,
              Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
{
    Drag drag;
    const QPoint point(widget->width() / 2, widget->height() / 2);
    QDragEnterEvent enter(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    drag.entered = enter.isAccepted();
    if (!drag.entered)
        return drag;
    QDragMoveEvent move(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    drag.dropped = drop.isAccepted();
    drag.action = drop.dropAction();
    return drag;
}

// One main window over a fresh program folder, with files to drop.
struct Fixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    QTemporaryDir files;
    std::unique_ptr<frmIMmain> window = std::make_unique<frmIMmain>(map);

    Fixture()
    {
        QVERIFY(writeFile(path(QStringLiteral("page.html")), "<HTML>dropped</HTML>\r\n"));
        QVERIFY(writeFile(path(QStringLiteral("second.html")), "second\r\n"));
        QImage picture(90, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        QVERIFY(picture.save(path(QStringLiteral("map.png"))));
        window->show();
    }
    ~Fixture()
    {
        // The editor goes with the main window, without a question.
        if (window)
            window->close();
        QTRY_VERIFY(!frmImageMap::openWindow());
    }
    QString path(const QString &name) const { return files.filePath(name); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }
    QWidget *target(const QString &name) const
    {
        if (name == QLatin1String("pane"))
            return window->ui.MapsText1->viewport();
        if (name == QLatin1String("tag tree"))
            return window->ui.TreeView1->viewport();
        if (name == QLatin1String("status bar"))
            return window->ui.StatusBar1;
        return window.get();
    }
    QString text() const { return window->documentText(); }
};

} // namespace

class tst_FileDrops : public QObject
{
    Q_OBJECT

private slots:
    void kindIsToldByNameAndContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // "<missing>", "<fifo>": no such file, a FIFO
        QTest::addColumn<FileKind>("kind");
        QByteArray png;
        {
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        const auto document = FileKind::Document;
        const auto picture = FileKind::Picture;
        QTest::newRow("HTML") << "page.html" << QByteArray("<HTML></HTML>") << document;
        QTest::newRow("HTM") << "page.htm" << QByteArray("<HTML></HTML>") << document;
        QTest::newRow("text") << "notes.txt" << QByteArray("notes") << document;
        QTest::newRow("XHTML") << "page.xhtml" << QByteArray("<?xml version=\"1.0\"?><html/>")
                               << document;
        for (const char *name : {"a.jpg", "a.jpeg", "a.gif", "a.png", "a.webp", "a.bmp", "a.tif",
                                 "a.tiff", "a.svg", "UPPER.JPG"})
            QTest::addRow("picture %s", name) << name << png << picture;
        QTest::newRow("PNG without a suffix") << "picture" << png << picture;
        QTest::newRow("HTML without a suffix")
                << "page" << QByteArray("<!DOCTYPE html><html><body></body></html>") << document;
        QTest::newRow("missing picture") << "gone.png" << QByteArray("<missing>") << picture;
        QTest::newRow("missing file of no kind") << "gone" << QByteArray("<missing>") << document;
        QTest::newRow("FIFO named as a picture") << "pipe.png" << QByteArray("<fifo>") << picture;
        QTest::newRow("FIFO of no kind") << "pipe" << QByteArray("<fifo>") << document;
    }
    void kindIsToldByNameAndContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(FileKind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (content == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (content != "<missing>")
            QVERIFY(writeFile(path, content));
        // A FIFO is not read: nothing writes to it, so reading would wait for ever.
        QCOMPARE(FileDrops::kindOf(path), kind);
    }

    void firstOfEachKindIsChosen_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("leftOut");
        QTest::newRow("none") << QStringList() << QString() << QString() << QStringList();
        QTest::newRow("one document")
                << list({"/s/a.html"}) << "/s/a.html" << QString() << QStringList();
        QTest::newRow("one picture")
                << list({"/s/a.gif"}) << QString() << "/s/a.gif" << QStringList();
        QTest::newRow("a picture before a document")
                << list({"/s/a.gif", "/s/a.html"}) << "/s/a.html"
                << "/s/a.gif" << QStringList();
        QTest::newRow("several of each, in their order")
                << list({"/s/b.html", "/s/a.png", "/s/a.html", "/s/b.gif", "/s/c.txt"})
                << "/s/b.html"
                << "/s/a.png" << list({"/s/a.html", "/s/b.gif", "/s/c.txt"});
    }
    void firstOfEachKindIsChosen()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, document);
        QFETCH(QString, picture);
        QFETCH(QStringList, leftOut);
        const FileDrops::Choice choice = FileDrops::choose(paths);
        QCOMPARE(choice.document, document);
        QCOMPARE(choice.picture, picture);
        QCOMPARE(choice.leftOut, leftOut);
    }

    void onlyLocalFilesAreTaken_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("files");
        const QUrl page = QUrl::fromLocalFile(QStringLiteral("/home/ann/my page.html"));
        const QUrl web(QStringLiteral("https://www.kelvra.example/map.gif"));
        QTest::newRow("a local file") << QList<QUrl> {page} << list({"/home/ann/my page.html"});
        QTest::newRow("local among web addresses")
                << QList<QUrl> {web, page, web} << list({"/home/ann/my page.html"});
        QTest::newRow("web addresses only") << QList<QUrl> {web} << QStringList();
        QTest::newRow("none") << QList<QUrl> {} << QStringList();
    }
    void onlyLocalFilesAreTaken()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, files);
        QCOMPARE(FileDrops::localFiles(urlData(urls).get()), files);
    }

    // A document dropped anywhere on the window opens as File > Open opens it, the pane
    // and the parts that take no drops of their own included; the pane's text is not
    // touched by the drop itself.
    void droppedDocumentOpens_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("on the window") << "window";
        QTest::newRow("on the document pane") << "pane";
        QTest::newRow("on the tag tree") << "tag tree";
        QTest::newRow("on the status bar") << "status bar";
    }
    void droppedDocumentOpens()
    {
        QFETCH(QString, target);
        Fixture f;
        const auto data = urlData({f.url(QStringLiteral("page.html"))});
        const Drag drag = dragOnto(f.target(target), data.get());
        QVERIFY(drag.entered);
        QVERIFY(drag.dropped);
        QCOMPARE(drag.action, Qt::CopyAction);
        // Opened once the drop is over: the dragging program is not kept waiting.
        QCOMPARE(f.window->documentName(), QStringLiteral("New Document"));
        QTRY_COMPARE(f.window->documentName(), f.path(QStringLiteral("page.html")));
        QCOMPARE(f.text(), QStringLiteral("<HTML>dropped</HTML>\r\n"));
        QCOMPARE(f.window->docModified(), False);
        QCOMPARE(f.platform.messages.size(), 0);
        QVERIFY(!frmImageMap::openWindow());
    }

    // A changed text is asked about first, as Open asks.
    void changedTextIsAskedAboutFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("No: the dropped file opens") << int(vbNo) << true;
        QTest::newRow("Cancel: the text stays") << int(vbCancel) << false;
    }
    void changedTextIsAskedAboutFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        Fixture f;
        QTest::keyClicks(f.window->ui.MapsText1, QStringLiteral("typed"));
        QCOMPARE(f.window->docModified(), True);
        f.platform.answerMessage(answer);
        const auto data = urlData({f.url(QStringLiteral("page.html"))});
        QVERIFY(dragOnto(f.target(QStringLiteral("pane")), data.get()).dropped);
        QTRY_COMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("The text in [New Document] has changed.\n\r"
                                "Do you want to save the changes?"));
        QCOMPARE(f.platform.lastMessage().style, vbYesNoCancel + vbExclamation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCoreApplication::processEvents();
        if (opens) {
            QCOMPARE(f.window->documentName(), f.path(QStringLiteral("page.html")));
            QCOMPARE(f.text(), QStringLiteral("<HTML>dropped</HTML>\r\n"));
        } else {
            QCOMPARE(f.window->documentName(), QStringLiteral("New Document"));
            QCOMPARE(f.text(), QStringLiteral("typed"));
            QCOMPARE(f.window->docModified(), True);
        }
    }

    // A picture opens in the image map editor as its Open an Image opens it; with a
    // document beside it, both open, and of several the first of each.
    void droppedPictureOpensTheEditor_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("document"); // empty: the document stays new
        QTest::newRow("a picture") << list({"map.png"}) << QString();
        QTest::newRow("a picture and documents")
                << list({"map.png", "page.html", "second.html"}) << "page.html";
    }
    void droppedPictureOpensTheEditor()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, document);
        Fixture f;
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << f.url(name);
        const auto data = urlData(urls);
        QVERIFY(dragOnto(f.target(QStringLiteral("window")), data.get()).dropped);
        QTRY_VERIFY(frmImageMap::openWindow());
        frmImageMap *editor = frmImageMap::openWindow();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->statusPanel(2)->text(), QStringLiteral("map.png"));
        QCOMPARE(editor->pictureDisplay()->picture().size(), QSize(90, 60));
        QCOMPARE(f.window->documentName(),
                 document.isEmpty() ? QStringLiteral("New Document") : f.path(document));
        QCOMPARE(f.platform.messages.size(), 0);
    }

    // What the drag offers decides how it is taken: never as a move, which would have the
    // file manager delete the file once it was dropped.
    void dropIsACopyNeverAMove_data()
    {
        QTest::addColumn<int>("offered");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("action");
        QTest::newRow("copy, move or link") << int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
                                            << true << int(Qt::CopyAction);
        QTest::newRow("move or link")
                << int(Qt::MoveAction | Qt::LinkAction) << true << int(Qt::LinkAction);
        QTest::newRow("move only") << int(Qt::MoveAction) << false << int(Qt::IgnoreAction);
    }
    void dropIsACopyNeverAMove()
    {
        QFETCH(int, offered);
        QFETCH(bool, taken);
        QFETCH(int, action);
        Fixture f;
        const auto data = urlData({f.url(QStringLiteral("page.html"))});
        const Drag drag
                = dragOnto(f.target(QStringLiteral("pane")), data.get(), Qt::DropActions(offered));
        QCOMPARE(drag.entered, taken);
        QCOMPARE(drag.dropped, taken);
        if (taken)
            QCOMPARE(int(drag.action), action);
        QTRY_COMPARE(f.window->documentName(),
                     taken ? f.path(QStringLiteral("page.html")) : QStringLiteral("New Document"));
    }

    // Drags without local files are none of the file drops' business: the pane takes the
    // quick-tag labels as before and refuses any other text, the window refuses them all.
    void otherDragsAreLeftAlone_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("text"); // the document afterwards
        QTest::newRow("quick tag on the pane") << "pane"
                                               << "quick tag" << true << "<BODY>";
        QTest::newRow("quick tag on the window") << "window"
                                                 << "quick tag" << false << "";
        QTest::newRow("text on the pane") << "pane"
                                          << "text" << false << "";
        QTest::newRow("file path as text on the pane") << "pane"
                                                       << "path text" << false << "";
        QTest::newRow("web address on the pane") << "pane"
                                                 << "web" << false << "";
        QTest::newRow("web address on the window") << "window"
                                                   << "web" << false << "";
    }
    void otherDragsAreLeftAlone()
    {
        QFETCH(QString, target);
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QFETCH(QString, text);
        Fixture f;
        std::unique_ptr<QMimeData> data;
        if (kind == QLatin1String("quick tag")) {
            data.reset(TagInsertion::quickTagMimeData(QStringLiteral("<BODY>")));
        } else if (kind == QLatin1String("web")) {
            data = urlData({QUrl(QStringLiteral("https://www.kelvra.example/page.html"))});
        } else {
            data = std::make_unique<QMimeData>();
            data->setText(kind == QLatin1String("text") ? QStringLiteral("dragged words")
                                                        : f.path(QStringLiteral("page.html")));
        }
        const Drag drag = dragOnto(f.target(target), data.get());
        QCOMPARE(drag.entered, taken);
        QCOMPARE(drag.dropped, taken);
        QCoreApplication::processEvents();
        QCOMPARE(f.text(), text);
        QCOMPARE(f.window->documentName(), QStringLiteral("New Document"));
        QVERIFY(!frmImageMap::openWindow());
    }

    // While a large document opens, the window takes no command, a drop included: the
    // picture dropped meanwhile does not open.
    void dropWhileADocumentOpensIsNotTaken()
    {
        Fixture f;
        QByteArray large = "<HTML>\r\n";
        while (large.size() < 16 * 1000 * 1000)
            large += "<P>A line of the large document, long enough to fill it.</P>\r\n";
        const QString path = f.path(QStringLiteral("large.htm"));
        QVERIFY(writeFile(path, large));

        // Once the progress shows, the work lets the window handle its events.
        struct DropMeanwhile : QObject
        {
            Fixture &f;
            std::unique_ptr<QMimeData> data;
            bool dropped = false;
            DropMeanwhile(Fixture &f)
                : f(f)
                , data(urlData({f.url(QStringLiteral("map.png"))}))
            { }
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (!dropped && event->type() == QEvent::Show
                    && watched->objectName() == QLatin1String("documentProgress")) {
                    dropped = dragOnto(f.target(QStringLiteral("pane")), data.get()).dropped;
                }
                return false;
            }
        } meanwhile(f);
        qApp->installEventFilter(&meanwhile);
        f.platform.answerFile(path);
        f.window->document().OpenDocument();
        qApp->removeEventFilter(&meanwhile);
        QVERIFY(meanwhile.dropped);
        QCoreApplication::processEvents();
        QCOMPARE(f.window->documentName(), path);
        QVERIFY(!frmImageMap::openWindow());
        QCOMPARE(f.platform.messages.size(), 0);
    }

    // A file that cannot be read is told as Open tells it; the window goes on.
    void unreadableDropIsTold()
    {
        Fixture f;
        const auto data = urlData({f.url(QStringLiteral("gone.html"))});
        QVERIFY(dragOnto(f.target(QStringLiteral("pane")), data.get()).dropped);
        QTRY_COMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 QStringLiteral("Can't open file: ") + f.path(QStringLiteral("gone.html")));
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly + vbInformation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCOMPARE(f.window->documentName(), QStringLiteral("New Document"));
    }

    // The helper on a widget of its own that takes pictures only, as the image map
    // editor does: a drag with a picture is taken and hands over all its files, one with
    // documents alone is refused.
    void watchedWidgetTakesItsKind_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a picture") << list({"/s/a.png"}) << true;
        QTest::newRow("a document and a picture") << list({"/s/b.html", "/s/a.png"}) << true;
        QTest::newRow("documents only") << list({"/s/b.html", "/s/c.txt"}) << false;
    }
    void watchedWidgetTakesItsKind()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, taken);
        QWidget widget;
        QStringList received;
        FileDrops drops(&widget, [&](const QStringList &dropped) { received = dropped; },
                        {FileKind::Picture});
        drops.watch(&widget);
        widget.show();
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        const auto data = urlData(urls);
        const Drag drag = dragOnto(&widget, data.get());
        QCOMPARE(drag.entered, taken);
        QCOMPARE(drag.dropped, taken);
        QCoreApplication::processEvents();
        QCOMPARE(received, taken ? paths : QStringList());
    }

    // The helper on a widget of its own, taking every file.
    void watchedWidgetHandsThePathsOver()
    {
        QWidget widget;
        QStringList received;
        int calls = 0;
        FileDrops drops(&widget, [&](const QStringList &paths) {
            received = paths;
            ++calls;
        });
        drops.watch(&widget);
        QVERIFY(widget.acceptDrops());
        widget.show();
        const auto data = urlData({QUrl::fromLocalFile(QStringLiteral("/s/a.png")),
                                   QUrl::fromLocalFile(QStringLiteral("/s/b.html"))});
        QVERIFY(dragOnto(&widget, data.get()).dropped);
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(received, list({"/s/a.png", "/s/b.html"}));
    }
};

QTEST_MAIN(tst_FileDrops)
#include "tst_filedrops.moc"
