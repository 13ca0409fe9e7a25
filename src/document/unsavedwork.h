#pragma once

class MainWindowDocument;
class QWidget;

// At the start, what an earlier Kelvra left behind when it stopped without finishing:
// saves cut off half-way, whose file may be damaged and whose old bytes are kept, and
// recovery copies of text that was never saved. Each is offered in turn, with where it is
// kept: put back (or restored) at Yes, thrown away at No, kept for a later start at Cancel.
// A recovery copy older than its file (the file was saved afterwards) goes without a
// question; of several copies, the newest is offered first and the offers end once one is
// restored, the others staying for later.
namespace UnsavedWork {

void offer(QWidget *window, MainWindowDocument &document);

} // namespace UnsavedWork
