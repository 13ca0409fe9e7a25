#pragma once

#include "model/areaselection.h"

#include <QDialog>
#include <QString>

class LinkDialogHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Area Properties for several selected areas: only what areas share, the target and no
// link. A field shows the areas' value where they all have the same one; where they
// differ, the target box is empty and says so, and No link is neither checked nor
// unchecked. OK gives every selected area what was changed, as one step, and leaves the
// rest of each area as it was; Cancel, the close box and Escape change nothing. Each
// opening builds a fresh instance, released when it closes.
class SharedAreaPropertiesDialog : public QDialog
{
public:
    // The dialog for the areas; nothing for fewer than two.
    static void open(LinkDialogHost &host, const AreaSelection &areas);

    QLabel *lblAreaCount = nullptr;
    QComboBox *cmbAreaTarget = nullptr; // editable, with the frame targets
    QCheckBox *chkAreaNoHref = nullptr;
    QPushButton *cmdAreaOK = nullptr;
    QPushButton *cmdAreaCancel = nullptr;

private:
    SharedAreaPropertiesDialog(LinkDialogHost &host, const AreaSelection &areas);
    void confirm();

    LinkDialogHost &host;
    AreaSelection areas;
    bool targetTyped = false;
    Qt::CheckState shownNoHref = Qt::Unchecked;
};
