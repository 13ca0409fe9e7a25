#pragma once

#include "formats/recoverycopy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class MainWindowDocument;
class QTextDocument;
class QThread;

// Keeps the recovery copy of the main window's document while it has unsaved changes: a
// few seconds after the last change (and at the latest half a minute after the first one
// not yet kept) the text is taken from the pane in short steps between which the window
// answers the user, and written on a thread of its own, so typing never waits for it. A
// change in the middle of taking the text starts the wait again. The copy goes when the
// document is saved or its changes are given up, and when Kelvra ends normally.
class DocumentRecovery : public QObject
{
public:
    static constexpr int QuietMilliseconds = 3000;
    static constexpr int LongestWaitMilliseconds = 30000;

    DocumentRecovery(const MainWindowDocument &document, const QTextDocument *text);
    ~DocumentRecovery() override;

    // The text changed: a copy is due once the user pauses.
    void changed();
    // The document is clean again (saved, opened, emptied): its copy goes.
    void discard();

    // Whether copies are kept at all; on by default.
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);
    // How long the text must rest before it is kept (tests shorten it).
    void setQuietTime(int milliseconds) { quiet = milliseconds; }
    // Where this program's copy is written.
    QString copyPath() const { return slot.path(); }
    // Waits for a copy being written to be on disk.
    void finishWriting();
    // Writes the copy at once, here; whether it is on disk.
    bool keepNow();

private:
    // The document's file as its copy names it; empty for a new document.
    QString documentFile() const;
    void startTaking();
    void takeStep();
    void stopTaking();
    void written();

    const MainWindowDocument &document;
    const QTextDocument *textDocument;
    RecoveryCopy::Slot slot;
    QTimer timer;
    QTimer stepTimer;
    QElapsedTimer pendingSince;
    // The text taken so far, up to the block numbered nextBlock.
    QString taken;
    int nextBlock = -1;
    std::unique_ptr<QThread> writer;
    bool changedWhileWriting = false;
    bool enabled = true;
    int quiet = QuietMilliseconds;
};
