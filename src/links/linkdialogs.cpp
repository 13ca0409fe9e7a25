/*
 * Opens the Link Properties dialog for a figure just drawn or for a listed area, and shows a hint
 * when no area is selected. Both openers build the dialog, set the status prompt, enable one of
 * its two action buttons and then run it modally. The button states must be settled before it
 * runs, since the dialog tells its new-link use from its replace use by them. The dialog gives the
 * editor back its tool status text when it unloads, so nothing here restores it.
 */
#include "links/linkdialogs.h"

#include "links/frmimlink.h"
#include "links/linkdialoghost.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Toolkit;

namespace LinkDialogs {

namespace {

// The texts of the dialog by the mode: its caption and the prompts of status panel 1 for
// a new link and for a replacement.
struct ModeTexts
{
    QString caption;
    QString newLinkPrompt;
    QString replacePrompt;
};

ModeTexts modeTexts(JSMode mode)
{
    switch (mode) {
    case JSMode::Disabled:
        return {QStringLiteral("Standard Image Map"), QStringLiteral("Link a drawn area !"),
                QStringLiteral("Replace an existing link !")};
    case JSMode::StatusBar:
        return {QStringLiteral("Image Map - Status Bar Message"),
                QStringLiteral("Link a drawn area and enter your message!"),
                QStringLiteral("Replace an existing link or your status bar message!")};
    case JSMode::SwitchImages:
        return {QStringLiteral("Image Map - Switching Images"),
                QStringLiteral("Link a drawn area and set switching images!"),
                QStringLiteral("Replace an existing link or your images!")};
    case JSMode::TextArea:
        return {QStringLiteral("Image Map - Text Area Messages"),
                QStringLiteral("Link a drawn area and set text area messages!"),
                QStringLiteral("Replace an existing link or your text area messages!")};
    case JSMode::ToolTips:
        return {QStringLiteral("Image Map - Tool Tip Messages"),
                QStringLiteral("Link a drawn area and enter tool tip message!"),
                QStringLiteral("Replace an existing link or your tool tip messages!")};
    }
    // Reached for a mode with no case above; all three texts are then empty.
    return {};
}

// The selected row when it exists in the list; 0 otherwise.
int selectedRow(LinkDialogHost &host)
{
    const int row = host.selectedAreaRow();
    // Rows count from 1, which leaves 0 free to mean no row, so callers can test the result
    // directly in an if.
    return row >= 1 && row <= host.areaList().rowCount() ? row : 0;
}

void openReplace(ImgMap &map, LinkDialogHost &host, int position)
{
    const JSMode mode = map.activeMode();
    // There is no delete to match this: the dialog is released when it unloads.
    auto *dialog = new frmIMLink(map, host, host.hostWindow());
    dialog->setWindowTitle(modeTexts(mode).caption);
    host.setStatusText(modeTexts(mode).replacePrompt);

    const AreaRow &row = host.areaList().row(position);
    dialog->ui.cmbLink->setEditText(row.link);
    // Standard mode has only a hidden mouse-over box, so the row's message is not loaded into it.
    if (mode != JSMode::Disabled)
        dialog->mouseOverField(mode)->setText(row.message);
    dialog->ui.Frame1->setTitle(row.text);

    // Replace writes into this row, so it must be the position the fields were filled from.
    dialog->setReplaceRow(position);
    dialog->showCoordinates(row.coords);
    // Replace enabled with OK disabled is what marks the replace use; making Replace the default
    // button lets Enter confirm it.
    dialog->ui.SSCmdReplace->setEnabled(true);
    dialog->ui.SSCmdOK->setEnabled(false);
    dialog->ui.SSCmdReplace->setDefault(true);
    platform().runModal(dialog);
}

void showHint(LinkDialogHost &host, const QString &text)
{
    platform().messageBox(host.hostWindow(), text, vbOKOnly | vbInformation, AppInfo::title());
}

} // namespace

void openNewLink(ImgMap &map, LinkDialogHost &host, qint16 figType)
{
    auto *dialog = new frmIMLink(map, host, host.hostWindow());
    dialog->ui.SSCmdReplace->setEnabled(false);
    dialog->ui.SSCmdOK->setEnabled(true);
    if (figType == FigureKind::Line) {
        // A polygon keeps the dialog's own captions.
        host.setStatusText(QStringLiteral("Link a drawn area !"));
    } else {
        const JSMode mode = map.activeMode();
        dialog->setWindowTitle(modeTexts(mode).caption);
        dialog->ui.Frame1->setTitle(QStringLiteral("Link Properties"));
        host.setStatusText(modeTexts(mode).newLinkPrompt);
    }
    platform().runModal(dialog);
}

void areaListDoubleClicked(ImgMap &map, LinkDialogHost &host)
{
    if (host.areaList().rowCount() == 0)
        return;
    if (const int row = selectedRow(host))
        openReplace(map, host, row);
    else
        showHint(host, QStringLiteral("To edit already set data, double click on an Item !"));
}

// Unlike the double-click, an empty list gets the hint as well, because selectedRow yields 0 for
// it.
void EditAreaData(ImgMap &map, LinkDialogHost &host)
{
    if (const int row = selectedRow(host))
        openReplace(map, host, row);
    else
        showHint(
                host,
                QStringLiteral(
                        "To edit already set data, select an Item in the Image Map Preview Box !"));
}

} // namespace LinkDialogs
