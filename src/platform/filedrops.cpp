/*
 * Filters the drag and drop events of watched widgets and sorts files into pictures and documents.
 * When a drag enters, takes decides from the local files and their kinds whether it is wanted, and
 * later moves reuse that answer. At the drop the question is asked anew, and the paths go to the
 * receiver by a queued call. choose relies on the same kindOf as the filter, so both judge a file
 * alike.
 */
#include "platform/filedrops.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

// Copy when the source offers it, else link; never move.
Qt::DropAction takenAs(Qt::DropActions offered)
{
    if (offered.testFlag(Qt::CopyAction))
        return Qt::CopyAction;
    if (offered.testFlag(Qt::LinkAction))
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

// The receiver runs later, from the event loop, so whatever it captures must still exist then.
FileDrops::FileDrops(QObject *parent, Receiver receiver, QList<FileKind> kinds)
    : QObject(parent)
    , receiver(std::move(receiver))
    , kinds(std::move(kinds))
{ }

bool FileDrops::takes(const QMimeData *data)
{
    const QStringList paths = localFiles(data);
    // kindOf answers with one of these two kinds, so when both are wanted one local file is enough
    // and no content need be read.
    if (kinds.contains(FileKind::Document) && kinds.contains(FileKind::Picture))
        return !paths.isEmpty();
    return std::any_of(paths.cbegin(), paths.cend(),
                       [this](const QString &path) { return kinds.contains(kindOf(path)); });
}

void FileDrops::watch(QWidget *widget)
{
    // Qt delivers drag events only to widgets that accept drops, so without this the filter would
    // see none for this widget.
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

QStringList FileDrops::localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

FileKind FileDrops::kindOf(const QString &path)
{
    const QFileInfo info(path);
    const QMimeDatabase database;
    // By the name alone, a folder or FIFO named as a picture goes to the picture reader,
    // which tells what it is.
    const QMimeType type = info.isFile()
            ? database.mimeTypeForFile(info)
            : database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    static const QList<QByteArray> pictures = QImageReader::supportedMimeTypes();
    // One format can go by several MIME names, and the image reader may list another than the
    // database's main one, so the aliases are compared too.
    QStringList names = type.aliases();
    names.prepend(type.name());
    for (const QString &name : std::as_const(names)) {
        if (pictures.contains(name.toLatin1()))
            return FileKind::Picture;
    }
    // A file of unknown type, or a missing one without a picture's extension, ends here as well.
    return FileKind::Document;
}

FileDrops::Choice FileDrops::choose(const QStringList &paths)
{
    Choice choice;
    for (const QString &path : paths) {
        // For a.html, b.png, c.png the document is a.html, the picture b.png, and c.png is left
        // out.
        QString &slot = kindOf(path) == FileKind::Picture ? choice.picture : choice.document;
        if (slot.isEmpty())
            slot = path;
        else
            choice.leftOut << path;
    }
    return choice;
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast holds for both events.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Told at the enter: the files' kinds are not read again at every move.
        if (event->type() == QEvent::DragEnter || drag->mimeData() != lastData) {
            // An enter is read afresh even when the pointer matches, since a new drag's data may
            // lie at the old address.
            lastData = drag->mimeData();
            lastTaken = takes(lastData);
        }
        if (!lastTaken || takenAs(drag->possibleActions()) == Qt::IgnoreAction)
            return QObject::eventFilter(watched, event);
        // Set explicitly, because the action the source proposes may be a move.
        drag->setDropAction(takenAs(drag->possibleActions()));
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The data need not outlive the drag, so its address is forgotten.
        lastData = nullptr;
        if (takenAs(drop->possibleActions()) == Qt::IgnoreAction || !takes(drop->mimeData()))
            return QObject::eventFilter(watched, event);
        drop->setDropAction(takenAs(drop->possibleActions()));
        drop->accept();
        // The paths are copied now, while the drop's data is still there. With this object as
        // context, Qt discards the call if the object is destroyed first.
        QMetaObject::invokeMethod(
                this, [this, paths = localFiles(drop->mimeData())] { receiver(paths); },
                Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
