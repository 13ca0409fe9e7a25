#pragma once

#include "document/documentpane.h"
#include "document/documentsearch.h"
#include "document/panetext.h"

#include <QColor>
#include <QTextBlock>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPalette;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The main window's find bar, along the bottom of the window: the search box txtFind with
// Match Case, Whole Words and Regular Expression, and, for Replace, a second row with
// txtReplace, Replace, Replace All and In Selection. The status label lblFindStatus tells
// a search that went round the end, how many were replaced or why nothing was found, and
// the box turns red while nothing is.
//
// It searches the pane's text as the user reads it (PaneText), taken once and used while
// the document does not change (let go when the bar closes or before it is taken again),
// so that a match runs over the segment breaks of a long line like over any other
// characters. While the bar is open every match in the part of
// the pane that is shown is highlighted as an extra selection: the text, its formats, the
// modified flag and the undo history stay as they are. The highlights follow a change once
// the events waiting are handled, before the pane paints it; a key typed into a shown line
// has that line's matches looked for again, not the whole view's. Replace All is one edit,
// undone in one step; a regular expression's captures go into the replacement as \1, \2 ...
class FindBar : public QWidget
{
public:
    FindBar(const DocumentPane &pane, QWidget *parent);

    // Edit > Find: the bar with the search row only, the focus in the box. A selection
    // within one line becomes the text looked for.
    void openFind();
    // Edit > Replace: the bar with both rows.
    void openReplace();
    // Escape: the bar goes, the focus returns to the pane.
    void closeBar();

    // From the end of the selection on, round the end of the document to its start; an
    // empty box opens the bar.
    bool findNext();
    // From the start of the selection back, round the start to the end.
    bool findPrevious();
    // Replaces the selection when it is a match, then finds the next one.
    void replace();
    // Replaces every match, or with In Selection every match inside the selection, in one
    // edit; returns how many. The selection then holds what replaced its matches.
    int replaceAll();

    // The matches of the pane's shown part as highlighted now, rather than once the
    // events waiting are handled.
    void refreshHighlights();

    // The box's background while nothing is found, and the highlight of the matches.
    static QColor notFoundColour(const QPalette &palette);
    static QColor matchColour(const QPalette &palette);
    // Matches highlighted at most in the shown part.
    static constexpr int MostHighlights = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *viewport = nullptr; // the pane's, whose resizes show other matches
    enum class Direction { Forward, Backward };
    void open(bool withReplace);
    bool find(Direction direction);
    // The query from the controls; false, with the reason shown, when it finds nothing.
    bool ready();
    void queryChanged();
    void documentChanged(int position, int removed, int added);
    const PaneText &paneText();
    void select(const PaneText &text, const DocumentSearch::Match &match);
    void showStatus(const QString &text, bool failed);
    void queueHighlights();
    void clearHighlights();
    // Whether the matches of this block alone may have changed with a change inside it: a
    // shown block of its own line, a search that no match of which runs over a line break,
    // the shown part's highlights all there and the blocks the same.
    bool changesAlone(const QTextBlock &block) const;
    void refreshBlockHighlights();
    void post();

    DocumentPane pane;
    QPlainTextEdit *edit;
    DocumentSearch search;
    PaneText taken;
    bool takenIsOld = false; // the document has changed since
    // A refresh of the highlights is posted: of every shown block (whole), or only of the
    // block changed alone, whose layout had that many lines.
    bool posted = false;
    bool whole = false;
    QTextBlock changedAlone;
    int changedLines = 0;
    // What the last refresh of every shown block found: the shown blocks' numbers and the
    // document's block count; whether it highlighted every match there.
    int shownFirst = -1;
    int shownLast = -1;
    int shownBlockCount = -1;
    bool allShown = false;

    QLineEdit *txtFind = nullptr;
    QToolButton *cmdFindPrevious = nullptr;
    QToolButton *cmdFindNext = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QCheckBox *chkWholeWords = nullptr;
    QCheckBox *chkRegex = nullptr;
    QLabel *lblFindStatus = nullptr;
    QToolButton *cmdCloseFind = nullptr;
    QLabel *lblReplace = nullptr;
    QLineEdit *txtReplace = nullptr;
    QWidget *replaceButtons = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QCheckBox *chkInSelection = nullptr;
};
