#pragma once

#include <QObject>

class MainWindowDocument;
class QEvent;
class QKeyEvent;
class QShortcutEvent;
class QWidget;

// While a large document goes into the pane: the user's typing, clicks and scrolling in the
// pane go on at once; any other input waits until the document is whole, and then goes on.
// A drop is not taken meanwhile, as while the document is read (the window asks isBusy).
class FillGuard : public QObject
{
public:
    FillGuard(MainWindowDocument &document, QWidget *pane, QWidget *window);
    ~FillGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inPane(QObject *watched) const;
    // The pane, or a widget around it, to which what the pane leaves of its input goes on.
    bool atPane(QObject *watched) const;

    // Typing and moving about in the text: no modifier but Shift, or Ctrl with a key
    // that moves the caret. A modifier pressed alone does nothing yet.
    static bool typing(const QKeyEvent *key);

    // A shortcut of one key that edits the pane (Delete) is typing, a function key's or
    // one with Ctrl or Alt is a command.
    bool waits(const QShortcutEvent *shortcut) const;
    bool waits(QObject *watched, QEvent *event) const;

    MainWindowDocument &document;
    QWidget *pane;
    QWidget *window;
};
