/*
 * Builds a find and replace bar for a text pane, runs its searches and keeps the visible matches
 * highlighted. Changes of the query go through queryChanged into search, which the commands and
 * the highlighting share. The commands pass ready first, then search the pane's whole text, kept
 * in taken until a change makes it old, and turn the offsets found back into pane positions.
 * Highlights cover the shown blocks and one segment beyond: scrolling, resizing and changes of
 * text or query set flags, and a queued call then refreshes either the one changed block or the
 * whole view.
 */
#include "document/findbar.h"

#include "document/documentedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

const QString NotFound = QStringLiteral("Not found");
const QString FromTheTop = QStringLiteral("Continued from the top");
const QString FromTheBottom = QStringLiteral("Continued from the bottom");
const QString InvalidExpression = QStringLiteral("Invalid regular expression: %1");
const QString NothingSelected = QStringLiteral("Nothing is selected");

QString replacedText(int count)
{
    return count == 1 ? QStringLiteral("Replaced 1 match")
                      : QStringLiteral("Replaced %1 matches").arg(count);
}

QCheckBox *newCheckBox(const QString &caption, const char *objectName, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

QToolButton *newToolButton(const QIcon &icon, const QString &toolTip, const char *objectName,
                           QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(icon);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    return button;
}

// The shown blocks' text, segments joined, and where each block starts in it and in the
// pane.
struct ShownText
{
    QString text;
    std::vector<std::pair<int, int>> starts; // (offset, pane position), in order

    // The pane position of an offset; a run that ends at a block's start ends in the
    // block before it, one that starts there starts in the block.
    int position(int offset, bool start) const
    {
        // With "abc" at pane position 10 and its next segment "def" at 14, starts holds (0, 10)
        // and (3, 14). Offset 3 as a start gives 14, as an end it gives 10 + 3 = 13.
        auto after = start ? std::upper_bound(starts.begin(), starts.end(), offset,
                                              [](int o, const auto &s) { return o < s.first; })
                           : std::lower_bound(starts.begin(), starts.end(), offset,
                                              [](const auto &s, int o) { return s.first < o; });
        // Reached for an end at offset 0, which has no block before it. The list must hold at
        // least one block, as front() is undefined on an empty one.
        if (after == starts.begin())
            return starts.front().second;
        --after;
        return after->second + (offset - after->first);
    }
};

} // namespace

FindBar::FindBar(const DocumentPane &pane, QWidget *parent)
    : QWidget(parent)
    , pane(pane)
    , edit(pane.edit())
{
    setObjectName(QStringLiteral("FindBar"));
    setAutoFillBackground(true);

    auto *findLabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    findLabel->setObjectName(QStringLiteral("lblFind"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setMinimumWidth(100);
    findLabel->setBuddy(txtFind);
    QStyle *look = style();
    cmdFindPrevious
            = newToolButton(look->standardIcon(QStyle::SP_ArrowUp),
                            QStringLiteral("Find Previous (Shift+F3)"), "cmdFindPrevious", this);
    cmdFindNext = newToolButton(look->standardIcon(QStyle::SP_ArrowDown),
                                QStringLiteral("Find Next (F3)"), "cmdFindNext", this);
    chkMatchCase = newCheckBox(QStringLiteral("Match &Case"), "chkMatchCase", this);
    chkWholeWords = newCheckBox(QStringLiteral("&Whole Words"), "chkWholeWords", this);
    chkRegex = newCheckBox(QStringLiteral("Regular E&xpression"), "chkRegex", this);
    lblFindStatus = new QLabel(this);
    lblFindStatus->setObjectName(QStringLiteral("lblFindStatus"));
    // A message can quote characters of an expression that look like markup; they are to appear as
    // they are.
    lblFindStatus->setTextFormat(Qt::PlainText);
    // With its width hint ignored, a long message cannot widen the bar. It is cut off instead, and
    // the tool tip set in showStatus holds all of it.
    lblFindStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdCloseFind = newToolButton(look->standardIcon(QStyle::SP_DialogCloseButton),
                                 QStringLiteral("Close (Esc)"), "cmdCloseFind", this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto *findRow = new QHBoxLayout;
    findRow->setSpacing(4);
    for (QWidget *widget : std::initializer_list<QWidget *> {cmdFindPrevious, cmdFindNext,
                                                             chkMatchCase, chkWholeWords, chkRegex})
        findRow->addWidget(widget);
    findRow->addWidget(lblFindStatus, 1);
    findRow->addWidget(cmdCloseFind);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(txtFind, 0, 1);
    grid->addLayout(findRow, 0, 2);

    lblReplace = new QLabel(QStringLiteral("Re&place with:"), this);
    lblReplace->setObjectName(QStringLiteral("lblReplace"));
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    lblReplace->setBuddy(txtReplace);
    // One parent for the buttons and the check box lets open() show or hide them together.
    replaceButtons = new QWidget(this);
    replaceButtons->setObjectName(QStringLiteral("replaceButtons"));
    cmdReplace = new QPushButton(QStringLiteral("&Replace"), replaceButtons);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdReplaceAll = new QPushButton(QStringLiteral("Replace &All"), replaceButtons);
    cmdReplaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
    chkInSelection = newCheckBox(QStringLiteral("In &Selection"), "chkInSelection", replaceButtons);
    auto *replaceRow = new QHBoxLayout(replaceButtons);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->setSpacing(4);
    for (QPushButton *button : {cmdReplace, cmdReplaceAll}) {
        // In a dialog an auto-default button could take the Enter key, which eventFilter gives a
        // meaning of its own in the two text fields.
        button->setAutoDefault(false);
        replaceRow->addWidget(button);
    }
    replaceRow->addWidget(chkInSelection);
    replaceRow->addStretch(1);
    grid->addWidget(lblReplace, 1, 0);
    grid->addWidget(txtReplace, 1, 1);
    grid->addWidget(replaceButtons, 1, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);

    // textEdited comes from the user's typing but not from setText, so code that fills the field
    // must call queryChanged itself, as open() does.
    connect(txtFind, &QLineEdit::textEdited, this, &FindBar::queryChanged);
    for (QCheckBox *box : {chkMatchCase, chkWholeWords, chkRegex})
        connect(box, &QCheckBox::toggled, this, &FindBar::queryChanged);
    connect(cmdFindNext, &QToolButton::clicked, this, &FindBar::findNext);
    connect(cmdFindPrevious, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(cmdCloseFind, &QToolButton::clicked, this, &FindBar::closeBar);
    connect(cmdReplace, &QPushButton::clicked, this, &FindBar::replace);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    txtFind->installEventFilter(this);
    txtReplace->installEventFilter(this);

    // The highlights follow what the pane shows, once the events now waiting are handled.
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, &FindBar::queueHighlights);
    connect(edit->document(), &QTextDocument::contentsChange, this, &FindBar::documentChanged);
    viewport = edit->viewport();
    viewport->installEventFilter(this);
    // The bar starts closed, and isHidden() serves throughout as the test for that.
    hide();
}

QColor FindBar::notFoundColour(const QPalette &palette)
{
    // The lightness of the base, from 0 to 255, tells a dark scheme from a light one: white gives
    // 255 and the pale colour, a base of #202020 gives 32 and the dark one.
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(0x7a, 0x26, 0x26)
                                                           : QColor(0xff, 0xc8, 0xc8);
}

QColor FindBar::matchColour(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(0x6a, 0x5a, 0x10)
                                                           : QColor(0xff, 0xe8, 0x6e);
}

void FindBar::openFind()
{
    open(false);
}

void FindBar::openReplace()
{
    open(true);
}

void FindBar::open(bool withReplace)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(lblReplace), static_cast<QWidget *>(txtReplace), replaceButtons})
        widget->setVisible(withReplace);
    // A selection within one line is what the user wants to find.
    const QTextCursor cursor = edit->textCursor();
    // Without a selection, or with one over several lines, the previous query stays in the field
    // and is merely selected, so that typing replaces it.
    if (cursor.hasSelection()) {
        const QString selected
                = DocumentPane::textBetween(edit->document(), cursor.selectionStart(),
                                            cursor.selectionEnd(), QStringLiteral("\n"));
        if (!selected.contains(u'\n')) {
            txtFind->setText(selected);
            queryChanged();
        }
    }
    show();
    raise();
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
    queueHighlights();
}

void FindBar::closeBar()
{
    if (isHidden())
        return;
    hide();
    clearHighlights();
    // The copy of the text is let go while the bar is closed. The query stays in search, so Find
    // Next works again without typing it anew.
    taken = PaneText();
    takenIsOld = false;
    edit->setFocus(Qt::OtherFocusReason);
}

bool FindBar::findNext()
{
    return find(Direction::Forward);
}

bool FindBar::findPrevious()
{
    return find(Direction::Backward);
}

// The common gate of the commands: it returns true only with a query that is not empty and is
// valid, and with the bar shown. Otherwise it has already told the user why or put the focus where
// the query is typed.
bool FindBar::ready()
{
    if (txtFind->text().isEmpty()) {
        if (isHidden())
            open(false);
        else
            txtFind->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Unlike open(), this leaves the focus and the query alone, so that repeated Find Next from
    // the pane keeps the caret there.
    if (isHidden()) {
        show();
        raise();
    }
    if (!search.isValid()) {
        showStatus(InvalidExpression.arg(search.errorText()), true);
        return false;
    }
    return true;
}

void FindBar::queryChanged()
{
    search.setQuery(txtFind->text(),
                    {chkMatchCase->isChecked(), chkWholeWords->isChecked(), chkRegex->isChecked()});
    // An empty query is no error: it clears the message and the field's colour just as a valid one
    // does.
    if (search.isEmpty() || search.isValid())
        showStatus(QString(), false);
    else
        showStatus(InvalidExpression.arg(search.errorText()), true);
    queueHighlights();
}

void FindBar::documentChanged(int position, int removed, int added)
{
    // The text taken is out of date after a change of the document's. It goes when the bar
    // closes or before the text is taken again, so that a large one is never kept twice and
    // the key typed does not wait for a large one to be let go.
    if (!takenIsOld && !taken.keptBy(edit->document(), position, removed, added))
        takenIsOld = true;
    // A closed bar that left no highlights has nothing to refresh.
    if (isHidden() && edit->extraSelections().isEmpty())
        return;
    const QTextDocument *document = edit->document();
    const QTextBlock block = document->findBlock(position);
    // The short way is open only while no full refresh is due, no other block is waiting, and the
    // change begins and ends in the same block. Typing a letter qualifies; pasting two lines does
    // not, as position + added then lies in another block.
    if (!whole && (!posted || changedAlone == block)
        && block == document->findBlock(position + added) && changesAlone(block)) {
        // Several keys may arrive before the queued call runs. The line count is that from before
        // the first of them, since this is what the highlights on screen were made for.
        if (!changedAlone.isValid()) {
            changedAlone = block;
            // Its layout's lines as before the change, which Qt lays out after this.
            changedLines = block.lineCount();
        }
        post();
        return;
    }
    queueHighlights();
}

// Tells whether matches in this block can be renewed without looking at its neighbours. An
// expression or a query with a line feed might reach over the block's edge, and so might a match
// in a line cut into segments. The last full refresh must also have covered the block without
// hitting the limit, and the number of blocks must be the same, or the stored block numbers would
// no longer fit.
bool FindBar::changesAlone(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    return allShown && !isHidden() && search.isValid() && !search.options().regex
            && !search.queryText().contains(u'\n') && number >= shownFirst && number <= shownLast
            && edit->document()->blockCount() == shownBlockCount
            && !DocumentPane::startsSegment(block)
            && !(block.next().isValid() && DocumentPane::startsSegment(block.next()));
}

// Queues one refresh however many changes come in before it runs; what it does is decided from
// whole at that time, not when it was queued.
void FindBar::post()
{
    if (posted)
        return;
    posted = true;
    // A posted call comes before the repaint that the pane posts for a change, which waits
    // at a lower priority: new highlights are painted with it.
    QMetaObject::invokeMethod(
            this,
            [this] {
                // clearHighlights cannot withdraw a queued call, so it resets posted and the call
                // ends here. If a new call was queued since, the earlier one does the work and the
                // later one ends here.
                if (!posted)
                    return;
                if (whole)
                    refreshHighlights();
                else
                    refreshBlockHighlights();
            },
            Qt::QueuedConnection);
}

const PaneText &FindBar::paneText()
{
    if (takenIsOld || !taken.isOf(edit->document())) {
        // Emptied in a step of its own: assigning the new text directly would build it while the
        // old one still takes up memory. The reference returned shows the text only until the next
        // change or closing, so callers fetch it anew for each command.
        taken = PaneText();
        takenIsOld = false;
        taken = PaneText(edit->document());
    }
    return taken;
}

// Selects the next match in the given direction and goes round once at the end of the text. It
// returns false, with the selection untouched, when the bar is not ready or the text has no match
// at all.
bool FindBar::find(Direction direction)
{
    if (!ready())
        return false;
    const PaneText &text = paneText();
    const QStringView all(text.text());
    const QTextCursor cursor = edit->textCursor();
    // The cursor counts in pane positions, the search in offsets of the taken text; the two can
    // differ where a line is cut into segments.
    const int selectionStart = text.offsetOf(cursor.selectionStart());
    const int selectionEnd = text.offsetOf(cursor.selectionEnd());
    DocumentSearch::Match match;
    bool wrapped = false;
    if (direction == Direction::Forward) {
        // In "aXbXc" with the first X selected (1 to 2), the search from 2 finds the X at 3. The
        // next one starts at 4, finds nothing, starts over at 0 and gives the X at 1 with a note
        // that it went round. A sole match is found again in this way.
        match = search.findForward(all, selectionEnd);
        // An empty match where the caret stands was found last time: look further on.
        if (match.found() && match.length == 0 && match.start == selectionEnd
            && selectionStart == selectionEnd)
            match = search.findForward(all, selectionEnd + 1);
        if (!match.found()) {
            match = search.findForward(all, 0);
            wrapped = true;
        }
    } else {
        match = search.findBackward(all, selectionStart);
        if (!match.found()) {
            match = search.findBackward(all, all.size() + 1);
            wrapped = true;
        }
    }
    if (!match.found()) {
        showStatus(NotFound, true);
        return false;
    }
    select(text, match);
    showStatus(wrapped ? (direction == Direction::Forward ? FromTheTop : FromTheBottom) : QString(),
               false);
    return true;
}

// Replaces the selection if it is exactly a match, then moves on to the next one. With nothing
// fitting selected, the first call just selects a match and the second replaces it, so the user
// sees each match before it changes.
void FindBar::replace()
{
    if (!ready())
        return;
    const PaneText &text = paneText();
    QTextCursor cursor = edit->textCursor();
    const int start = text.offsetOf(cursor.selectionStart());
    const int end = text.offsetOf(cursor.selectionEnd());
    // The search runs over the whole text from the selection's start, rather than over the
    // selected characters alone, so that what stands around them counts too, as for whole words.
    const DocumentSearch::Match match = search.findForward(text.text(), start);
    if (match.found() && match.start == start && match.end() == end) {
        // The replacement is worked out before the insert changes the document and with it the
        // text the match refers to. Afterwards the cursor stands behind the new text, so replacing
        // "a" by "aa" does not find its own result next.
        cursor.insertText(DocumentPane::toPaneText(search.replacement(match, txtReplace->text())));
        edit->setTextCursor(cursor);
    }
    find(Direction::Forward);
}

// Replaces the matches of the text or of the selection in one go and returns their number; 0 also
// stands for a query that is not ready and for a missing selection.
int FindBar::replaceAll()
{
    if (!ready())
        return 0;
    const PaneText &text = paneText();
    const QTextCursor cursor = edit->textCursor();
    const bool inSelection = chkInSelection->isChecked();
    if (inSelection && !cursor.hasSelection()) {
        showStatus(NothingSelected, false);
        return 0;
    }
    const int from = inSelection ? text.offsetOf(cursor.selectionStart()) : 0;
    const int to = inSelection ? text.offsetOf(cursor.selectionEnd()) : int(text.text().size());
    const QString typed = txtReplace->text();
    std::vector<DocumentPane::Replacement> pieces;
    // The positions are gathered in full before the first change. They all refer to the same
    // unchanged text, and replaced text is not searched again.
    search.forEachMatch(text.text(), from, to, [&](const DocumentSearch::Match &match) {
        const int start = text.startPosition(int(match.start));
        // An empty match uses its start for both ends, because at a segment's edge the same offset
        // can mean two different positions.
        const int end = match.length == 0 ? start : text.endPosition(int(match.end()));
        pieces.push_back({start, end, search.replacement(match, typed)});
        return true;
    });
    if (pieces.empty()) {
        showStatus(NotFound, true);
        return 0;
    }
    // The highlights' cursors would follow every change of the edit.
    clearHighlights();
    // Read before the edit, as a cursor follows changes of its document and would give other
    // positions afterwards.
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    const int grown = pane.replace(pieces);
    // The start stays, since the replacements lie behind it, and the end moves by the growth: a
    // selection from 10 to 20 with two single letters replaced by three each grows by 4 and
    // becomes 10 to 24.
    if (inSelection) {
        QTextCursor replaced = edit->textCursor();
        replaced.setPosition(selectionStart);
        replaced.setPosition(selectionEnd + grown, QTextCursor::KeepAnchor);
        edit->setTextCursor(replaced);
    }
    showStatus(replacedText(int(pieces.size())), false);
    queueHighlights();
    return int(pieces.size());
}

void FindBar::select(const PaneText &text, const DocumentSearch::Match &match)
{
    const int start = text.startPosition(int(match.start));
    const int end = match.length == 0 ? start : text.endPosition(int(match.end()));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    // A DocumentEdit has its own way of bringing the caret into view; other editors use Qt's.
    if (auto *documentEdit = dynamic_cast<DocumentEdit *>(edit))
        documentEdit->revealCursor();
    else
        edit->ensureCursorVisible();
}

void FindBar::showStatus(const QString &text, bool failed)
{
    lblFindStatus->setText(text);
    lblFindStatus->setToolTip(text);
    // Only the base is the box's own, and only while nothing is found.
    QPalette own;
    // The colour is derived from the bar's palette, not from the field's, which may still carry
    // the colour of an earlier failure. A palette with nothing set lets the field inherit its
    // colours again.
    if (failed)
        own.setColor(QPalette::Base, notFoundColour(palette()));
    txtFind->setPalette(own);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    // What the bar's controls leave, Escape among it, comes here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeBar();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The match colour depends on the palette's base, so existing highlights have to be made anew.
    if (event->type() == QEvent::PaletteChange)
        queueHighlights();
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // The pane's viewport as it was when watched: asking the pane again is wrong while the
    // pane is being destroyed and its viewport says goodbye.
    if (watched == viewport) {
        // A new size can show other blocks. The event itself is passed on in any case.
        if (event->type() == QEvent::Resize)
            queueHighlights();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The Enter key of the number pad carries the keypad modifier, which would otherwise make
        // it differ from plain Enter.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (watched == txtFind && enter
            && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
            find(modifiers == Qt::ShiftModifier ? Direction::Backward : Direction::Forward);
            return true;
        }
        if (watched == txtReplace && enter && modifiers == Qt::NoModifier) {
            replace();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Asks for a full refresh, which takes precedence over a waiting refresh of one block. A closed
// bar takes part only while highlights are left, and the refresh then removes them.
void FindBar::queueHighlights()
{
    if (!isHidden() || !edit->extraSelections().isEmpty()) {
        whole = true;
        post();
    }
}

void FindBar::clearHighlights()
{
    // Clearing these flags cancels what is queued, and with allShown false the next change cannot
    // take the short way over a single block.
    posted = whole = false;
    changedAlone = QTextBlock();
    allShown = false;
    if (!edit->extraSelections().isEmpty())
        edit->setExtraSelections({});
}

void FindBar::refreshBlockHighlights()
{
    // Copied first, because the member is reset before the work starts and a change that comes
    // later must be noted afresh.
    const QTextBlock block = changedAlone;
    posted = false;
    changedAlone = QTextBlock();
    // Laid out in more or fewer lines, the block shows more or fewer of those after it.
    if (!block.isValid() || block.lineCount() != changedLines || !changesAlone(block)) {
        refreshHighlights();
        return;
    }
    const int start = block.position();
    // A block's length counts its separator: "abc" at 10 has length 4, so end is 13, the place
    // behind the c. The next block starts at 14 and its highlights stay out of inBlock.
    const int end = start + block.length() - 1;
    const auto inBlock = [start, end](const QTextEdit::ExtraSelection &selection) {
        return selection.cursor.selectionStart() >= start
                && selection.cursor.selectionStart() <= end;
    };
    // The cursors in these selections have moved with the edit. One whose match was deleted is now
    // empty but still counts in before, so the comparison below notices it.
    QList<QTextEdit::ExtraSelection> selections = edit->extraSelections();
    std::vector<std::pair<int, int>> before;
    for (const QTextEdit::ExtraSelection &selection : std::as_const(selections)) {
        if (inBlock(selection))
            before.emplace_back(selection.cursor.selectionStart(), selection.cursor.selectionEnd());
    }
    std::vector<std::pair<int, int>> now;
    // Offsets in the block's own text need just start added to become pane positions, since
    // changesAlone has ruled out segments here.
    search.forEachMatch(
            block.text(), 0, block.length() - 1, [&](const DocumentSearch::Match &match) {
                if (match.length > 0)
                    now.emplace_back(start + int(match.start), start + int(match.end()));
                return true;
            });
    // Typing that leaves the block's matches where they are ends here and spares the view a
    // repaint.
    if (now == before)
        return;
    selections.removeIf(inBlock);
    // Beyond the limit the full refresh chooses which matches to keep, and it also records that
    // not all of them are shown.
    if (selections.size() + qsizetype(now.size()) > MostHighlights) {
        refreshHighlights();
        return;
    }
    QTextCharFormat format;
    format.setBackground(matchColour(edit->palette()));
    for (const auto &[from, to] : now) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        selections.append({cursor, format});
    }
    edit->setExtraSelections(selections);
}

void FindBar::refreshHighlights()
{
    // Reset before anything else, so that a change from here on queues a new call and an early
    // return leaves no stale state.
    posted = whole = false;
    changedAlone = QTextBlock();
    allShown = false;
    auto *documentEdit = dynamic_cast<DocumentEdit *>(edit);
    if (isHidden() || !search.isValid() || !documentEdit) {
        clearHighlights();
        return;
    }
    auto [first, last] = documentEdit->shownBlocks();
    if (!first.isValid()) {
        clearHighlights();
        return;
    }
    // One segment further on either side, so that a match over the edge of the view shows.
    if (DocumentPane::startsSegment(first) && first.previous().isValid())
        first = first.previous();
    if (last.next().isValid() && DocumentPane::startsSegment(last.next()))
        last = last.next();
    // The text is put together as the user sees it: "abc" at 10, its segment "def" at 14 and a new
    // line "gh" at 18 give "abcdef", a line feed and "gh", with starts (0, 10), (3, 14) and (7,
    // 18). A match "cde" at offsets 2 to 5 then runs from 12 to 16 in the pane.
    ShownText shown;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block != first && !DocumentPane::startsSegment(block))
            shown.text.append(u'\n');
        shown.starts.emplace_back(int(shown.text.size()), block.position());
        shown.text.append(block.text());
        if (block == last)
            break;
    }

    QTextCharFormat format;
    format.setBackground(matchColour(edit->palette()));
    QList<QTextEdit::ExtraSelection> selections;
    // Empty matches have nothing to paint. Returning false ends the search at the limit, which
    // bounds the work for a query that matches nearly everywhere.
    search.forEachMatch(shown.text, 0, shown.text.size(), [&](const DocumentSearch::Match &match) {
        if (match.length == 0)
            return true;
        QTextCursor cursor(edit->document());
        cursor.setPosition(shown.position(int(match.start), true));
        cursor.setPosition(shown.position(int(match.end()), false), QTextCursor::KeepAnchor);
        selections.append({cursor, format});
        return selections.size() < MostHighlights;
    });
    // What changesAlone compares later changes with. Reaching the limit exactly counts as not all
    // shown, as the search stopped there without knowing whether more would follow.
    shownFirst = first.blockNumber();
    shownLast = last.blockNumber();
    shownBlockCount = edit->document()->blockCount();
    allShown = selections.size() < MostHighlights;

    // Setting them repaints the whole view: only when they differ.
    const QList<QTextEdit::ExtraSelection> current = edit->extraSelections();
    const bool same = std::equal(
            current.begin(), current.end(), selections.begin(), selections.end(),
            [](const QTextEdit::ExtraSelection &a, const QTextEdit::ExtraSelection &b) {
                return a.cursor.selectionStart() == b.cursor.selectionStart()
                        && a.cursor.selectionEnd() == b.cursor.selectionEnd()
                        && a.format == b.format;
            });
    if (!same)
        edit->setExtraSelections(selections);
}
