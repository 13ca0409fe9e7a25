#pragma once

#include "platform/platform.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

// Files from the desktop: an event filter that takes drags carrying local files (from a
// file manager, say) on the widgets it watches and hands their paths over once the drop
// is done, so that a question the receiver asks does not keep the dragging program
// waiting. Every other drag passes on untouched, to the widget and to the filters
// installed on it before (the document pane's quick tags). A drop is taken as a copy, or
// as a link when the source offers nothing else, never as a move: a move would have the
// dragging program delete the file.
//
// What the files are and which of several open is told here too, so that the command line
// and every window that takes drops open the same ones.
class FileDrops : public QObject
{
public:
    using Receiver = std::function<void(const QStringList &paths)>;

    // kinds: a drag is taken when it carries a file of one of them (see kindOf); the
    // receiver is handed all its local files all the same.
    FileDrops(QObject *parent, Receiver receiver,
              QList<FileKind> kinds = {FileKind::Document, FileKind::Picture});

    // Takes file drops on widget from now on. The filter runs before those the widget had.
    void watch(QWidget *widget);

    // The local files the data carries, in its order; empty when it carries none.
    static QStringList localFiles(const QMimeData *data);

    // A picture of a kind Qt reads opens in the image map editor, everything else as a
    // document. Told by the name and, for a regular file, by its content; nothing else is
    // read (a FIFO would never answer).
    static FileKind kindOf(const QString &path);

    // Kelvra holds one document and the editor one picture: of several files the first
    // document and the first picture open, the others are left out.
    struct Choice
    {
        QString document;
        QString picture;
        QStringList leftOut;
    };
    static Choice choose(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the data carries a file this filter takes; told once a drag, at its enter.
    bool takes(const QMimeData *data);

    Receiver receiver;
    QList<FileKind> kinds;
    const QMimeData *lastData = nullptr;
    bool lastTaken = false;
};
