#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <memory>
#include <utility>

class QLabel;
class QProgressBar;

// Opening or saving a large document. Once the work has gone on for a fifth of a second,
// a progress bar covers the status bar's document panel, and between its steps the
// window paints; no user input is taken until the work is done, so no other command can
// start in the middle of it. A small document is done as before, in one go.
class LongWork
{
public:
    // A document of this many characters or bytes and more is opened and saved as long work.
    static constexpr qint64 LargeDocument = 2 * 1000 * 1000;
    // Long work lets the window paint this often (milliseconds).
    static constexpr qint64 PaintEvery = 40;

    LongWork(QLabel *panel, qint64 size, int progressAfter);
    ~LongWork();

    bool isLarge() const { return large; }

    // How much of the work is done, 0 to 1; the window paints, taking no user input.
    void step(double done);
    // The window paints, taking no user input.
    void paint();
    // Shows how much is done on the bar, once the work has gone on long enough.
    void show(double done);
    // The work is done: the bar goes.
    void end();

    // Runs work, which touches no widget, on a thread of its own while the window
    // paints; doneBefore is how much was done before it. A small document's work runs
    // here.
    template<typename Work>
    void meanwhile(Work work, double doneBefore)
    {
        if (!large) {
            work();
            return;
        }
        std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
        thread->start();
        waiting = true;
        while (!thread->wait(QDeadlineTimer(PaintEvery)))
            step(doneBefore);
        waiting = false;
    }

private:
    QLabel *panel;
    bool large;
    int progressAfter;
    QElapsedTimer timer;
    qint64 lastPaint = -PaintEvery;
    bool waiting = false;
    bool showing = false;
    bool ended = false;
    QProgressBar *bar = nullptr;
};
