#include "document/editcommands.h"

#include "document/documentpane.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// The clipboard holds the text with Linux line breaks; pasting turns them back into
// the pane's own. A line break typed with Shift+Enter goes as an ordinary one.
QString clipboardText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(clipboardText(text));
}

// The window an action belongs to: the first of its owners that is a window and no menu
// (a menu is a window of its own, the popup).
const QWidget *windowOf(const QAction *action)
{
    for (const QObject *owner = action->parent(); owner; owner = owner->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(owner);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget))
            return widget;
    }
    return nullptr;
}

// Delete in a rich or plain text control: the selection, or the character after the
// caret, a line break counting as one.
template<typename TextControl>
void deleteInTextControl(TextControl *control)
{
    if (control->isReadOnly())
        return;
    QTextCursor cursor = control->textCursor();
    if (!cursor.hasSelection()) {
        if (cursor.atEnd())
            return;
        DocumentPane::selectNextCharacter(cursor);
    }
    cursor.removeSelectedText();
    control->setTextCursor(cursor);
}

void deleteInLineEdit(QLineEdit *edit)
{
    if (edit->isReadOnly())
        return;
    if (!edit->hasSelectedText()) {
        const QString text = edit->text();
        const int caret = edit->cursorPosition();
        if (caret >= text.size())
            return;
        if (text.at(caret) == QLatin1Char('\r') && caret + 1 < text.size()
            && text.at(caret + 1) == QLatin1Char('\n'))
            edit->setSelection(caret, 2);
    }
    edit->del();
}

} // namespace

EditCommands::EditCommands(const DocumentPane &pane, QWidget *mainWindow)
    : QObject(mainWindow)
    , pane(pane)
    , window(mainWindow)
{ }

void EditCommands::routeShortcuts(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool EditCommands::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A text control accepts the shortcut override for its own editing keys, which
        // would keep the key from the menu; declining it lets the menu shortcut fire.
        // Which keys a control takes depends on the desktop's key scheme: under X11 a
        // line edit takes Ctrl+E (end of line), the shortcut of File > Exit.
        if (isWindowShortcut(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (watched != window && !actionHolders.contains(watched))
            break;
        shortcutsKnown = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool EditCommands::isWindowShortcut(const QKeyEvent *event)
{
    if (!shortcutsKnown)
        collectWindowShortcuts();
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    return windowShortcuts.contains(pressed.toCombined());
}

void EditCommands::collectWindowShortcuts()
{
    // The shortcut of any action of the window's own, in its menus or added to the
    // window. The set is kept until an action of the window, or a widget holding one,
    // changes: the window and those widgets are watched for actions and children coming
    // and going, and each action for changes of its own.
    windowShortcuts.clear();
    watch(window);
    QList<QAction *> actions = window->actions();
    for (QAction *child : window->findChildren<QAction *>()) {
        if (windowOf(child) == window)
            actions.append(child);
    }
    for (QAction *action : std::as_const(actions)) {
        if (!watchedActions.contains(action)) {
            watchedActions.insert(action);
            connect(action, &QAction::changed, this, [this] { shortcutsKnown = false; });
            connect(action, &QObject::destroyed, this, [this, action] {
                watchedActions.remove(action);
                shortcutsKnown = false;
            });
        }
        watch(action->parent());
        for (QObject *holder : action->associatedObjects())
            watch(holder);
        if (action->shortcutContext() != Qt::WindowShortcut
            && action->shortcutContext() != Qt::ApplicationShortcut)
            continue;
        for (const QKeySequence &shortcut : action->shortcuts()) {
            if (shortcut.count() == 1)
                windowShortcuts.insert(shortcut[0].toCombined());
        }
    }
    shortcutsKnown = true;
}

void EditCommands::watch(QObject *holder)
{
    if (!holder || holder == this || actionHolders.contains(holder))
        return;
    actionHolders.insert(holder);
    holder->installEventFilter(this);
    connect(holder, &QObject::destroyed, this, [this, holder] {
        actionHolders.remove(holder);
        shortcutsKnown = false;
    });
}

QString EditCommands::ProperCase(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &character : result) {
        if (character >= QLatin1Char('a') && character <= QLatin1Char('z')) {
            if (wordStart) {
                character = character.toUpper();
                wordStart = false;
            }
        } else {
            wordStart = true;
        }
    }
    return result;
}

void EditCommands::UndoEdit()
{
    pane.edit()->undo();
}

void EditCommands::RedoEdit()
{
    pane.edit()->redo();
}

void EditCommands::CutText()
{
    setClipboardText(pane.selText());
    pane.setSelText(QString());
}

void EditCommands::CopyText()
{
    setClipboardText(pane.selText());
}

void EditCommands::PasteText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (!text.isEmpty())
        pane.setSelText(text);
}

void EditCommands::deleteSelection()
{
    QWidget *focus = window->focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (auto *lineEdit = qobject_cast<QLineEdit *>(focus))
        deleteInLineEdit(lineEdit);
    else if (auto *plainEdit = qobject_cast<QPlainTextEdit *>(focus))
        deleteInTextControl(plainEdit);
    else if (auto *richEdit = qobject_cast<QTextEdit *>(focus))
        deleteInTextControl(richEdit);
}

void EditCommands::selectAll()
{
    pane.select(0, pane.length());
}

FontChoice EditCommands::paneFont() const
{
    const QFont font = pane.edit()->font();
    return {font.family(),
            font.pointSizeF(),
            font.bold(),
            font.italic(),
            font.strikeOut(),
            font.underline(),
            pane.edit()->palette().color(QPalette::Text)};
}

void EditCommands::chooseFont()
{
    const std::optional<FontChoice> choice
            = platform().chooseFont(window, previousFont.value_or(paneFont()));
    if (!choice)
        return;
    previousFont = choice;

    // Each value on its own: one the pane cannot take is left out.
    QTextCharFormat format;
    if (!choice->family.isEmpty())
        format.setFontFamilies(QStringList {choice->family});
    if (choice->pointSize > 0)
        format.setFontPointSize(choice->pointSize);
    format.setFontWeight(choice->bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(choice->italic);
    format.setFontStrikeOut(choice->strikeOut);
    format.setFontUnderline(choice->underline);
    if (choice->color.isValid())
        format.setForeground(choice->color);
    pane.edit()->mergeCurrentCharFormat(format);
}

void EditCommands::convertSelection(const std::function<QString(const QString &)> &convert)
{
    if (pane.selLength() == 0)
        return;
    pane.setSelText(convert(pane.selText()));
}

void EditCommands::upperCase()
{
    convertSelection([](const QString &text) { return text.toUpper(); });
}

void EditCommands::lowerCase()
{
    convertSelection([](const QString &text) { return text.toLower(); });
}

void EditCommands::properCase()
{
    convertSelection([](const QString &text) { return ProperCase(text); });
}
