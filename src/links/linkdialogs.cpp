/*
 * Opens the link dialog for a newly drawn figure or for a listed area. Each opener builds a fresh
 * dialog, sets its captions and the editor's status text, enables exactly one of OK and Replace,
 * and then runs it modally. Those button states later decide whether closing the dialog discards
 * the last figure, so they must be set before the run.
 */
#include "links/linkdialogs.h"

#include "codegen/outputmodes.h"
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

// The selected row when it exists in the list; 0 otherwise.
int selectedRow(LinkDialogHost &host)
{
    const int row = host.selectedAreaRow();
    return row >= 1 && row <= host.areaList().rowCount() ? row : 0;
}

void openReplace(ImgMap &map, LinkDialogHost &host, int position)
{
    const JSMode mode = map.document().mode();
    const LinkFields fields = OutputModes::of(mode).linkFields();
    auto *dialog = new frmIMLink(map, host, host.hostWindow());
    dialog->setWindowTitle(fields.caption);
    host.setStatusText(fields.replacePrompt);

    const AreaRow &row = host.areaList().row(position);
    // The constructor left the link empty and filled in the map-wide default, so only the row's
    // own values are added here.
    dialog->ui.cmbLink->setEditText(row.link);
    // A mode without a frame of its own keeps no messages.
    if (!fields.frameName.isEmpty())
        dialog->mouseOverField(mode)->setText(row.message);
    dialog->ui.Frame1->setTitle(row.text);

    // Needed before the run, since Replace works out the area's index from this position.
    dialog->setReplaceRow(position);
    dialog->showCoordinates(row.coords);
    dialog->ui.SSCmdReplace->setEnabled(true);
    dialog->ui.SSCmdOK->setEnabled(false);
    // OK became the default button when the dialog was built; now that it is disabled, Enter would
    // do nothing.
    dialog->ui.SSCmdReplace->setDefault(true);
    // Nothing may touch the dialog after this call, because it deletes itself on closing.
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
    // Figure kinds other than Line take the mode's caption and prompt.
    if (figType == FigureKind::Line) {
        // A polygon keeps the dialog's own captions.
        host.setStatusText(QStringLiteral("Link a drawn area !"));
    } else {
        const LinkFields fields = OutputModes::of(map.document().mode()).linkFields();
        dialog->setWindowTitle(fields.caption);
        dialog->ui.Frame1->setTitle(QStringLiteral("Link Properties"));
        host.setStatusText(fields.newLinkPrompt);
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

// An empty list gives row 0 and so shows the hint here, where a double-click stays silent.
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
