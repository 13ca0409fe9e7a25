#include "document/documentrecovery.h"

#include "document/mainwindowdocument.h"

#include <QThread>

#include <algorithm>

DocumentRecovery::DocumentRecovery(const MainWindowDocument &document)
    : document(document)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &DocumentRecovery::writeCopy);
}

DocumentRecovery::~DocumentRecovery()
{
    finishWriting();
}

void DocumentRecovery::setEnabled(bool on)
{
    enabled = on;
    if (!on) {
        timer.stop();
        pendingSince.invalidate();
    }
}

void DocumentRecovery::changed()
{
    if (!enabled || !slot.isValid())
        return;
    if (writer) {
        changedWhileWriting = true;
        return;
    }
    if (!pendingSince.isValid())
        pendingSince.start();
    const qint64 left = LongestWaitMilliseconds - pendingSince.elapsed();
    timer.start(int(std::clamp<qint64>(left, 0, quiet)));
}

void DocumentRecovery::discard()
{
    timer.stop();
    pendingSince.invalidate();
    changedWhileWriting = false;
    finishWriting();
    slot.remove();
}

void DocumentRecovery::finishWriting()
{
    if (writer) {
        writer->wait();
        writer.reset();
    }
}

bool DocumentRecovery::keepNow()
{
    timer.stop();
    pendingSince.invalidate();
    finishWriting();
    if (!enabled)
        return false;
    return slot.write(document.isNew() ? QString() : document.name(), document.format(),
                      document.text());
}

void DocumentRecovery::writeCopy()
{
    if (!document.modified())
        return;
    if (document.isBusy()) {
        timer.start(quiet);
        return;
    }
    pendingSince.invalidate();
    // The text is taken here, where the pane lives; the writing needs no window.
    const QString text = document.text();
    const QString file = document.isNew() ? QString() : document.name();
    const DocumentFile::Format format = document.format();
    const RecoveryCopy::Slot *target = &slot;
    writer.reset(QThread::create([target, file, format, text] { target->write(file, format, text); }));
    connect(writer.get(), &QThread::finished, this, &DocumentRecovery::written,
            Qt::QueuedConnection);
    writer->start(QThread::LowPriority);
}

void DocumentRecovery::written()
{
    // A writer that was waited for already (the document was saved meanwhile) is gone.
    if (!writer || !writer->isFinished())
        return;
    finishWriting();
    if (changedWhileWriting) {
        changedWhileWriting = false;
        changed();
    }
}
