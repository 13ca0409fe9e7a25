#pragma once

#include <QObject>

class PaneLines;
class QLabel;
class QPlainTextEdit;

// The caret's line and column in a status bar panel ("Ln 12, Col 5"), as PaneLines counts
// them. The panel follows the caret once the events now waiting are handled, before the
// window paints what they changed: a burst of keys or a large edit shows the place once,
// after it, and the panel is painted with the pane's change, not on a round of its own.
//
// Once shown, the panel keeps a fixed size: as wide as a label of its own size would be
// (its text's width, or its design width where that is wider) and as high as the status
// bar made it. A label of free size has the status bar lay itself out and repaint every
// panel at each new text. A hidden twin of the panel measures the texts.
class CaretPosition : public QObject
{
public:
    CaretPosition(QPlainTextEdit *edit, const PaneLines &lines, QLabel *panel);

    static QString text(int line, int column);
    // Shows the place now.
    void refresh();

private:
    void queue();
    void show(const QString &text);

    QPlainTextEdit *edit;
    const PaneLines &lines;
    QLabel *panel;
    QLabel *twin;
    qreal measuredAdvance = -1;
    bool queued = false;
};
