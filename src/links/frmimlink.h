#pragma once

#include "model/jsmode.h"

#include <QDialog>
#include <QList>

class ImgMap;
class LinkDialogHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The named controls of the Link Properties dialog, each with its name as objectName.
struct LinkPropertiesUi
{
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbLink = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbTarget = nullptr;

    QGroupBox *frmStatusBarMessage = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *txtStatusBarMessage = nullptr;

    QGroupBox *frmSwitchingImages = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtDefaultImage = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *txtSwitchImage = nullptr;
    QPushButton *Command2 = nullptr;

    QGroupBox *frmTextArea = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtDefaultTAreaMessage = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtSwitchingTAreaMessage = nullptr;

    QGroupBox *frmToolTip = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtToolTipMessage = nullptr;

    // The replace use only: the area's coordinates as the list writes them, to be typed.
    QLabel *lblCoords = nullptr;
    QLineEdit *txtCoords = nullptr;

    QPushButton *SSCmdOK = nullptr;
    QPushButton *SSCmdReplace = nullptr;
    QPushButton *SSCmdClose = nullptr;
};

// The Link Properties dialog: gives a drawn figure its URL, target and mouse-over datum
// and lists it (new-link use, SSCmdOK enabled), or changes a listed row's link and
// mouse-over datum (replace use, SSCmdReplace enabled). Which mouse-over frame it shows
// follows the active JavaScript mode at loading; every procedure takes the mode anew.
// The dialog keeps nothing between uses: each opening builds a fresh instance, which
// is released when it unloads, and every unload gives the editor back its tool text.
class frmIMLink : public QDialog
{
    Q_OBJECT

public:
    // Loads the dialog: the first 15 saved URLs, the layout of the active mode and the
    // map-wide default in the default field.
    frmIMLink(ImgMap &map, LinkDialogHost &host, QWidget *parent = nullptr);

    LinkPropertiesUi ui;

    // The area row (1-based) that Replace writes into; set by the replace opener.
    void setReplaceRow(int position) { replaceRow = position; }
    // Replace use: shows the coordinates box with the row's coordinates.
    void showCoordinates(const QString &coords);

    // The mouse-over field of a mode (the hidden status-bar box in standard mode) and
    // its map-wide default field (nullptr where the mode has none).
    QLineEdit *mouseOverField(JSMode mode) const;
    QLineEdit *defaultField(JSMode mode) const;

    // New-link use: validate, store into the figure records, list the area, unload.
    void AddStatusBarLink();
    void AddSwitchImageLink();
    void AddTextAreaLink();
    void AddToolTipLink();

    // Replace use: validate, write columns 2 and 5 of the row (and, when they were
    // changed, the area's coordinates) as one step of the editing history, unload.
    void ReplaceStatusBarLink();
    void ReplaceSwitchImageLink();
    void ReplaceTextAreaLink();
    void ReplaceToolTipLink();

    // SSCmdClose: unloads; in new-link use the figure just drawn is discarded, as it is
    // whenever the dialog is left without OK (close box, Escape).
    void CloseLink();

protected:
    // Every unload, whatever its cause, gives the editor back its tool status text; an
    // unload without OK in new-link use discards the figure just drawn.
    void done(int result) override;

private:
    // A required field and the message (with its title) shown when it is empty.
    struct Required
    {
        QString text;
        QString message;
        QString title;
    };

    void buildControls();
    void applyLayout(JSMode mode);
    void loadSavedLinks();

    // Shows the message of the first empty field; false when one was empty.
    bool validate(const QList<Required> &fields);
    QList<Required> requiredFields(JSMode mode, bool replaceUse) const;
    void confirmNewLink(JSMode mode);
    void confirmReplace(JSMode mode);
    // The default field into DefaultContent and the header, in the two modes that have one.
    void storeDefault(JSMode mode);
    void browseImage(QLineEdit *box);
    // SSCmdOK disabled and SSCmdReplace enabled.
    bool isReplaceUse() const;

    void onConfirm();
    void onReplace();

    ImgMap &map;
    LinkDialogHost &host;
    int replaceRow = 0;
    bool unloaded = false;
};
