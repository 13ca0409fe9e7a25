/*
 * Measures the time since construction to decide when a progress bar is laid over a label and when
 * pending events are run. step() does both, show() only moves the bar, and end() removes it for
 * good.
 */
#include "document/longwork.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

LongWork::LongWork(QLabel *panel, qint64 size, int progressAfter)
    : panel(panel)
    , large(size >= LargeDocument)
    , progressAfter(progressAfter)
{
    timer.start();
}

LongWork::~LongWork()
{
    delete bar;
}

void LongWork::step(double done)
{
    // lastPaint starts at minus PaintEvery, so the first step of large work passes this test at
    // once.
    if (!large || timer.elapsed() - lastPaint < PaintEvery)
        return;
    show(done);
    paint();
}

void LongWork::paint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lastPaint = timer.elapsed();
}

void LongWork::show(double done)
{
    if (!large)
        return;
    if (!bar && !ended && timer.elapsed() >= progressAfter) {
        bar = new QProgressBar(panel);
        bar->setObjectName(QStringLiteral("documentProgress"));
        bar->setRange(0, 1000);
        bar->setGeometry(panel->rect());
        // What its showing sets off may end the work.
        showing = true;
        bar->show();
        showing = false;
        // An end() that arrives during bar->show() only sets ended, so the bar is deleted here
        // instead.
        if (ended)
            end();
    }
    if (bar && waiting) {
        bar->setRange(0, 0); // busy: a thread's work tells nothing of its progress
    } else if (bar) {
        bar->setRange(0, 1000);
        bar->setValue(int(done * 1000));
    }
}

void LongWork::end()
{
    ended = true;
    if (showing)
        return;
    delete bar;
    bar = nullptr;
}
