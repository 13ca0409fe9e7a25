#pragma once

#include <QWidget>

class PaneLines;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Edit > Go to Line: a small bar along the bottom of the main window with the line number
// txtGoToLine and the document's line count beside it, lines counted as PaneLines counts
// them. Enter puts the caret at the start of the line, scrolled into view, and closes the
// bar; a number past the last line goes to the last. Escape closes it, and the focus
// returns to the pane either way.
class GoToLineBar : public QWidget
{
public:
    GoToLineBar(QPlainTextEdit *edit, const PaneLines &lines, QWidget *parent);

    // Shows the bar with the caret's line in the box, selected.
    void openBar();
    void closeBar();
    // Goes to the line typed; false, the box red, when it holds no number.
    bool goToLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showFailed(bool failed);

    QPlainTextEdit *edit;
    const PaneLines &lines;
    QLineEdit *txtGoToLine = nullptr;
    QLabel *lblLineCount = nullptr;
};
