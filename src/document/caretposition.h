#pragma once

#include <QObject>
#include <QTimer>

class PaneLines;
class QLabel;
class QPlainTextEdit;

// The caret's line and column in a status bar panel ("Ln 12, Col 5"), as PaneLines counts
// them. The panel follows the caret once the events now waiting are handled: a burst of
// keys or a large edit shows the place once, after it.
class CaretPosition : public QObject
{
public:
    CaretPosition(QPlainTextEdit *edit, const PaneLines &lines, QLabel *panel);

    static QString text(int line, int column);
    // Shows the place now.
    void refresh();

private:
    QPlainTextEdit *edit;
    const PaneLines &lines;
    QLabel *panel;
    QTimer queued;
};
