/*
 * Builds a complete small editor window in its constructor: the widgets first, then the menu
 * actions, then the EditCommands connected to those actions, and last the filled tree and the
 * TagInsertion. That order has to stay, because the later objects are handed pointers to the
 * earlier ones. Tests reach widgets and actions through the public pointers and the document
 * through pane(). Before a test sends keys it calls showActive() and then focus(), since a hidden
 * or inactive window gets no keyboard focus.
 */
#pragma once

#include "document/documentpane.h"
#include "document/editcommands.h"
#include "document/taginsertion.h"
#include "document/tagtree.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

// A stand-in for the main window with the controls the tag tree, tag insertion and the
// edit commands work on: the " Tags " tab with TreeView1 and the quick-tag labels, the
// " Links " tab with txtCTags and ListView1, the document pane MapsText1 and the Edit
// menu with its window-wide shortcuts. Wired the way frmIMmain wires them.
class TagHarness : public QMainWindow
{
public:
    TagHarness()
    {
        setObjectName(QStringLiteral("frmIMmain"));
        resize(800, 600);

        auto *central = new QWidget(this);
        auto *layout = new QHBoxLayout(central);
        SSTab1 = new QTabWidget(central);
        SSTab1->setObjectName(QStringLiteral("SSTab1"));

        // Created without a parent, because addTab() below moves the page into the tab widget,
        // which then owns it.
        auto *tagsTab = new QWidget;
        auto *tagsLayout = new QVBoxLayout(tagsTab);
        TreeView1 = new QTreeWidget(tagsTab);
        TreeView1->setObjectName(QStringLiteral("TreeView1"));
        TreeView1->setHeaderHidden(true);
        Frame3 = new QGroupBox(QStringLiteral("Preview :"), tagsTab);
        Frame3->setObjectName(QStringLiteral("Frame3"));
        auto *previewLayout = new QVBoxLayout(Frame3);
        lblQTagsO = new QLabel(Frame3);
        lblQTagsO->setObjectName(QStringLiteral("lblQTagsO"));
        lblQTagsC = new QLabel(Frame3);
        lblQTagsC->setObjectName(QStringLiteral("lblQTagsC"));
        previewLayout->addWidget(lblQTagsO);
        previewLayout->addWidget(lblQTagsC);
        tagsLayout->addWidget(TreeView1);
        tagsLayout->addWidget(Frame3);
        // The first page added gets index 0 and the second index 1. focus() uses these numbers
        // directly, so a change in the order of the pages must be made there too.
        SSTab1->addTab(tagsTab, QStringLiteral(" Tags "));

        auto *linksTab = new QWidget;
        auto *linksLayout = new QVBoxLayout(linksTab);
        txtCTags = new QLineEdit(linksTab);
        txtCTags->setObjectName(QStringLiteral("txtCTags"));
        ListView1 = new QListWidget(linksTab);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        linksLayout->addWidget(txtCTags);
        linksLayout->addWidget(ListView1);
        SSTab1->addTab(linksTab, QStringLiteral(" Links "));

        MapsText1 = new QPlainTextEdit(central);
        MapsText1->setObjectName(QStringLiteral("MapsText1"));
        QFont courier(QStringLiteral("Courier New"));
        // The float setter is needed for the fraction; setPointSize() takes an int. At 96 dpi,
        // 9.75 points are 9.75 * 96 / 72 = 13 pixels.
        courier.setPointSizeF(9.75);
        MapsText1->setFont(courier);

        layout->addWidget(SSTab1);
        // With stretch 1 against the tabs' default of 0, the document takes the extra width when
        // the window grows.
        layout->addWidget(MapsText1, 1);
        setCentralWidget(central);

        QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
        mnuUndo = menuItem(edit, "mnuUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
        edit->addSeparator();
        mnuCut = menuItem(edit, "mnuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
        mnuCopy = menuItem(edit, "mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
        // An empty sequence leaves the action without a shortcut, so the menu does not bind Ctrl+V
        // to it. Tests can still call trigger().
        mnuPaste = menuItem(edit, "mnuPaste", "&Paste", QKeySequence());
        // A bare key as a shortcut applies in the whole window, not just while the document has
        // the focus.
        mnuDelete = menuItem(edit, "mnuDelete", "&Delete", QKeySequence(Qt::Key_Delete));
        mnuSelectAll = menuItem(edit, "mnuSelectAll", "Select &All", QKeySequence());
        edit->addSeparator();
        mnuFont = menuItem(edit, "mnuFont", "&Font", QKeySequence());
        edit->addSeparator();
        QMenu *editCase = edit->addMenu(QStringLiteral("&Edit Case"));
        mnuUpperCase = menuItem(editCase, "mnuUpperCase", "&Upper Case", QKeySequence());
        mnuLowerCase = menuItem(editCase, "mnuLowerCase", "&Lower Case", QKeySequence());
        mnuProperCase = menuItem(editCase, "mnuProperCase", "&Proper Case", QKeySequence());

        // The wiring frmIMmain does.
        commands = new EditCommands(DocumentPane(MapsText1), this);
        connect(mnuUndo, &QAction::triggered, commands, &EditCommands::UndoEdit);
        connect(mnuCut, &QAction::triggered, commands, &EditCommands::CutText);
        connect(mnuCopy, &QAction::triggered, commands, &EditCommands::CopyText);
        connect(mnuPaste, &QAction::triggered, commands, &EditCommands::PasteText);
        connect(mnuDelete, &QAction::triggered, commands, &EditCommands::deleteSelection);
        connect(mnuSelectAll, &QAction::triggered, commands, &EditCommands::selectAll);
        connect(mnuFont, &QAction::triggered, commands, &EditCommands::chooseFont);
        connect(mnuUpperCase, &QAction::triggered, commands, &EditCommands::upperCase);
        connect(mnuLowerCase, &QAction::triggered, commands, &EditCommands::lowerCase);
        connect(mnuProperCase, &QAction::triggered, commands, &EditCommands::properCase);
        // Qt's text controls claim the standard editing keys through ShortcutOverride before a
        // menu shortcut can fire, so both controls that take typed text are handed over here.
        commands->routeShortcuts(MapsText1);
        commands->routeShortcuts(txtCTags);

        // The tree gets its nodes before TagInsertion is constructed on it.
        BuildTagTree(TreeView1);
        tags = new TagInsertion(TreeView1, lblQTagsO, lblQTagsC, DocumentPane(MapsText1), commands,
                                this);
    }

    // Each call wraps the same MapsText1, so an edit made through one returned pane lands in the
    // widget that the others refer to.
    DocumentPane pane() const { return DocumentPane(MapsText1); }

    // Shows the window and makes it the active one, so that focus and shortcuts work.
    bool showActive()
    {
        // show() comes first because activateWindow() has no effect on a hidden window. Activation
        // is asynchronous, so the result is false if it does not happen within the wait; a test
        // should check it before sending keys.
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    // Brings a control to the front (its tab) and gives it the keyboard focus.
    void focus(QWidget *control)
    {
        // The page is switched before setFocus(), since a control on a hidden page cannot take the
        // focus at once. MapsText1 lies outside the tabs and needs no switch.
        if (control == txtCTags || control == ListView1)
            SSTab1->setCurrentIndex(1);
        else if (control == TreeView1)
            SSTab1->setCurrentIndex(0);
        // With a Tab or shortcut reason QLineEdit would select its whole text; this reason leaves
        // the selection as it was.
        control->setFocus(Qt::OtherFocusReason);
    }

    // The widgets and actions belong to the window through their Qt parents, so these pointers
    // must not be deleted or used after the harness is gone.
    QTabWidget *SSTab1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *lblQTagsO = nullptr;
    QLabel *lblQTagsC = nullptr;
    QLineEdit *txtCTags = nullptr;
    QListWidget *ListView1 = nullptr;
    QPlainTextEdit *MapsText1 = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuSelectAll = nullptr;
    QAction *mnuFont = nullptr;
    QAction *mnuUpperCase = nullptr;
    QAction *mnuLowerCase = nullptr;
    QAction *mnuProperCase = nullptr;
    EditCommands *commands = nullptr;
    TagInsertion *tags = nullptr;

private:
    // The menu owns the new action. Name and caption are read as Latin-1, and an ampersand in the
    // caption marks the access key.
    QAction *menuItem(QMenu *menu, const char *name, const char *caption,
                      const QKeySequence &shortcut)
    {
        QAction *action = menu->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    }
};
