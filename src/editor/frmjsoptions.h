#pragma once

#include "model/jsmode.h"

#include <QDialog>
#include <QList>

class ImgMap;
class LinkDialogHost;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The named controls of the JavaScript options dialog, each with its name as objectName.
struct JSOptionsUi
{
    QGroupBox *Frame1 = nullptr;
    QRadioButton *optJSOpt0 = nullptr;
    QRadioButton *optJSOpt1 = nullptr;
    QRadioButton *optJSOpt2 = nullptr;
    QRadioButton *optJSOpt3 = nullptr;
    QRadioButton *optJSOpt4 = nullptr;
    QLabel *Label3 = nullptr; // descriptions of options 0 to 4, in that order
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdHelp = nullptr;
};

// The JavaScript options dialog: one option per output mode (codegen/outputmodes.h). Opening
// selects the option of the current mode; selecting an option sets exactly its flag and the area
// list's mouse-over header. While the map has figures, any press on an option and any keyboard move
// of the selection first asks to delete the map: the mode only changes on an empty map.
class frmJSOptions : public QDialog
{
    Q_OBJECT

public:
    // Java Script > Java Script Options...: status panel 1 "Set Java Script Options!",
    // then the dialog, modally, over the editor.
    static frmJSOptions *LoadJSOptions(ImgMap &map, LinkDialogHost &host);

    frmJSOptions(ImgMap &map, LinkDialogHost &host, QWidget *parent = nullptr);

    JSOptionsUi ui;

    // The option of a mode index, 0 to 4 (the registry's order).
    QRadioButton *optJSOpt(int index) const { return options.at(index); }

    // Takes the first selected option as the mode: its flag True, the others False, and
    // the mouse-over header of the area list. Nothing changes while none is selected.
    void ApplyJSOption();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every close, by cmdOK or the close box, gives the editor back its tool status text.
    void done(int result) override;

private:
    void buildControls();
    int optionIndex(QObject *object) const;
    // The user asks for option index: on a map with figures, only after the map is deleted.
    // Returns true when the request was handled here (the option must not act on it).
    bool requestOption(int index);
    void showHelp();

    ImgMap &map;
    LinkDialogHost &host;
    QList<QRadioButton *> options; // one per output mode, in the registry's order
    bool unloaded = false;
};
