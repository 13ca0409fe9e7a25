/*
 * Turns edits of the document into a copy on disk without holding up the window. changed() arms a
 * timer, whose end starts collecting the text block by block in short steps; after the last block
 * a thread writes the result through the slot. A change while that thread runs is only noted, and
 * starts a new wait once the writer has finished.
 */
#include "document/documentrecovery.h"

#include "document/documentpane.h"
#include "document/mainwindowdocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <algorithm>

namespace {

// The longest step of taking the text, in milliseconds: well inside a frame.
constexpr qint64 StepMilliseconds = 4;

} // namespace

DocumentRecovery::DocumentRecovery(const MainWindowDocument &document,
                                   const QTextDocument *text)
    : document(document)
    , textDocument(text)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &DocumentRecovery::startTaking);
    stepTimer.setSingleShot(true);
    stepTimer.setInterval(0);
    connect(&stepTimer, &QTimer::timeout, this, &DocumentRecovery::takeStep);
}

// The writer uses the slot, a member of this object, so it has to end before the members go.
DocumentRecovery::~DocumentRecovery()
{
    finishWriting();
}

void DocumentRecovery::setEnabled(bool on)
{
    enabled = on;
    if (!on) {
        timer.stop();
        stopTaking();
        pendingSince.invalidate();
    }
}

void DocumentRecovery::changed()
{
    if (!enabled || !slot.isValid())
        return;
    stopTaking();
    if (writer) {
        changedWhileWriting = true;
        return;
    }
    if (!pendingSince.isValid())
        pendingSince.start();
    // The wait shrinks as the oldest change not yet kept ages: with the default times, 29 seconds
    // after it only 1 second is left instead of 3, and past 30 the timer is due at once.
    const qint64 left = LongestWaitMilliseconds - pendingSince.elapsed();
    timer.start(int(std::clamp<qint64>(left, 0, quiet)));
}

void DocumentRecovery::discard()
{
    timer.stop();
    stopTaking();
    pendingSince.invalidate();
    changedWhileWriting = false;
    // The writer has to end before the copy is removed, or it could put the copy back afterwards.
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

QString DocumentRecovery::documentFile() const
{
    return document.isNew() ? QString() : document.name();
}

bool DocumentRecovery::keepNow()
{
    timer.stop();
    stopTaking();
    pendingSince.invalidate();
    finishWriting();
    if (!enabled)
        return false;
    return slot.write(documentFile(), document.format(), document.text());
}

void DocumentRecovery::startTaking()
{
    if (!document.modified())
        return;
    if (document.isBusy()) {
        timer.start(quiet);
        return;
    }
    taken.clear();
    taken.reserve(textDocument->characterCount());
    nextBlock = 0;
    takeStep();
}

void DocumentRecovery::stopTaking()
{
    stepTimer.stop();
    nextBlock = -1;
    taken = QString();
}

void DocumentRecovery::takeStep()
{
    if (nextBlock < 0)
        return;
    if (document.isBusy()) {
        stopTaking();
        timer.start(quiet);
        return;
    }
    const QString lineBreak = document.format().lineBreak;
    QElapsedTimer step;
    step.start();
    QTextBlock block = textDocument->findBlockByNumber(nextBlock);
    for (int counted = 0; block.isValid(); block = block.next(), ++nextBlock) {
        if (nextBlock > 0 && !DocumentPane::startsSegment(block))
            taken.append(lineBreak);
        taken.append(block.text());
        // The clock is read only after every 256th block. Leaving here skips the loop's own
        // advance, so block and number move on by hand; otherwise the next step would append this
        // block again.
        if (++counted % 256 == 0 && step.elapsed() >= StepMilliseconds) {
            block = block.next();
            ++nextBlock;
            break;
        }
    }
    if (block.isValid()) {
        stepTimer.start();
        return;
    }

    pendingSince.invalidate();
    const QString text = std::move(taken);
    stopTaking();
    const QString file = documentFile();
    const DocumentFile::Format format = document.format();
    const RecoveryCopy::Slot *target = &slot;
    // The thread works on its own copies of file name, format and text, so the document may change
    // meanwhile; only the slot is shared.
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
    // The writer must be gone before changed() runs, which would otherwise only set the flag
    // again.
    finishWriting();
    if (changedWhileWriting) {
        changedWhileWriting = false;
        changed();
    }
}
