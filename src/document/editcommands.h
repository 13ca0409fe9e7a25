#pragma once

#include "document/documentpane.h"
#include "platform/platform.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QWidget;

// The Edit menu of the main window and its toolbar buttons. Every command acts on the
// document pane wherever the keyboard focus is, except Delete, which acts on the focused
// control of the main window. Clipboard failures are ignored, as are values the pane
// rejects in Font.
class EditCommands : public QObject
{
    Q_OBJECT

public:
    // mainWindow: the window whose focused control Delete works on; also the parent.
    EditCommands(const DocumentPane &pane, QWidget *mainWindow);

    // Makes a text control (the document pane, the URL box) leave every menu shortcut of
    // the main window (Ctrl+X, Ctrl+C, Ctrl+Z, Del, Ctrl+E ...) to the menu instead of
    // handling the key itself.
    void routeShortcuts(QWidget *widget);

    // Lower case, then every a-to-z letter that follows anything but an a-to-z letter
    // (or starts the text) in upper case.
    static QString ProperCase(const QString &text);

public slots:
    void UndoEdit();
    void RedoEdit();
    // Puts the pane's selection on the clipboard (the empty text when nothing is
    // selected) and removes it from the pane.
    void CutText();
    void CopyText();
    // Replaces the pane's selection with the clipboard's text; an empty clipboard
    // changes nothing.
    void PasteText();
    // Deletes the selection, or the character after the caret (a line break as a whole),
    // in the focused text control; in any other control it does nothing.
    void deleteSelection();
    void selectAll();
    // The font dialog, opening with the values of its previous use (the pane's own font
    // at first); the choice formats the selection or the insertion point, for display only.
    void chooseFont();
    void upperCase();
    void lowerCase();
    // ProperCase of the selection.
    void properCase();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Replaces a non-empty selection of the pane with its converted form.
    void convertSelection(const std::function<QString(const QString &)> &convert);
    FontChoice paneFont() const;
    // Whether a key is the single-key shortcut of one of the window's own actions (its
    // menus', or those added to it) with the window or the application as context.
    bool isWindowShortcut(const QKeyEvent *event);
    void collectWindowShortcuts();
    // Follows the actions a widget (or another owner of actions) holds or owns.
    void watch(QObject *holder);

    DocumentPane pane;
    QWidget *window;
    std::optional<FontChoice> previousFont;
    // The window's shortcuts as QKeyCombination::toCombined(), valid while shortcutsKnown.
    QSet<int> windowShortcuts;
    bool shortcutsKnown = false;
    QSet<const QObject *> actionHolders;
    QSet<const QAction *> watchedActions;
};
