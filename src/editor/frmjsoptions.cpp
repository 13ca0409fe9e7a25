/*
 * Lets the user pick the output mode through one radio button per entry of OutputModes::all().
 * That list, the options member and the captions share one index, so an index stands for the same
 * mode in every method. Mouse and key events reach eventFilter before the buttons do; it hands
 * them to requestOption, which lets them through on an empty map and otherwise asks and handles
 * them itself. A button that becomes checked ends in ApplyJSOption, which writes the mode to the
 * document and the header to the area list.
 */
#include "editor/frmjsoptions.h"

#include "codegen/outputmodes.h"
#include "links/linkdialoghost.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/dialogsupport.h"
#include "platform/platform.h"
#include "platform/toolkit.h"
#include "platform/windowplacement.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Toolkit;

namespace {

constexpr int DialogWidth = 480;
constexpr int OptionHeight = 72; // an option and its description

// The frame holds one option per mode; the buttons stand below it.
int frameHeight()
{
    // The heights follow from the number of modes: with five, the frame is 16 + 5 * 72 = 376 high,
    // the buttons start at 6 + 376 + 14 = 396 and the dialog is 440 high.
    return 16 + int(OutputModes::all().size()) * OptionHeight;
}
int buttonTop()
{
    return 6 + frameHeight() + 14;
}
int dialogHeight()
{
    return buttonTop() + 44;
}
constexpr int HelpTopic = 2200;

} // namespace

frmJSOptions *frmJSOptions::LoadJSOptions(ImgMap &map, LinkDialogHost &host)
{
    host.setStatusText(QStringLiteral("Set Java Script Options!"));
    auto *dialog = new frmJSOptions(map, host, host.hostWindow());
    platform().runModal(dialog);
    return dialog;
}

frmJSOptions::frmJSOptions(ImgMap &map, LinkDialogHost &host, QWidget *parent)
    : QDialog(parent)
    , map(map)
    , host(host)
{
    setObjectName(QStringLiteral("frmJSOptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Java Script Options"));
    setFixedSize(DialogWidth, dialogHeight());
    buildControls();

    // buildControls has to run first: the selection below goes through options, which is empty
    // until then. indexOf compares addresses, so OutputModes::of must return the very object that
    // stands in all().
    map.enterProgramFolder();
    centreOnScreen(this);
    // Selecting the current mode's option applies it again; with no flag set the first
    // option stays selected and nothing is applied.
    if (const std::optional<JSMode> mode = map.document().chosenMode())
        optJSOpt(int(OutputModes::all().indexOf(&OutputModes::of(*mode))))->setChecked(true);
}

void frmJSOptions::buildControls()
{
    ui.Frame1 = new QGroupBox(this);
    ui.Frame1->setObjectName(QStringLiteral("Frame1"));
    ui.Frame1->setGeometry(8, 6, DialogWidth - 16, frameHeight());

    const QList<const OutputMode *> &modes = OutputModes::all();
    const int inner = DialogWidth - 16;
    for (qsizetype i = 0; i < modes.size(); ++i) {
        const ModeOption text = modes.at(i)->option();
        const int top = 14 + int(i) * OptionHeight;
        // Frame1 as common parent makes the buttons exclude each other: checking one unchecks the
        // rest.
        auto *option = new QRadioButton(text.caption, ui.Frame1);
        option->setObjectName(QStringLiteral("optJSOpt%1").arg(i));
        option->setGeometry(12, top, inner - 24, 22);
        option->installEventFilter(this);
        // toggled also fires for the button that loses its mark; only the one gaining it applies a
        // mode.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                ApplyJSOption();
        });
        options.append(option);

        auto *description = new QLabel(text.description, ui.Frame1);
        description->setObjectName(text.labelName);
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Option 1 starts at 14 + 72 = 86, its description at 110, ending at 154, just above
        // option 2 at 158.
        description->setGeometry(34, top + 24, inner - 46, 44);
    }
    // The named pointers need at least five modes, and the labels are found by the names the modes
    // gave them; an unknown name leaves its pointer null.
    ui.optJSOpt0 = optJSOpt(0);
    ui.optJSOpt1 = optJSOpt(1);
    ui.optJSOpt2 = optJSOpt(2);
    ui.optJSOpt3 = optJSOpt(3);
    ui.optJSOpt4 = optJSOpt(4);
    ui.Label3 = ui.Frame1->findChild<QLabel *>(QStringLiteral("Label3"));
    ui.Label2 = ui.Frame1->findChild<QLabel *>(QStringLiteral("Label2"));
    ui.Label4 = ui.Frame1->findChild<QLabel *>(QStringLiteral("Label4"));
    ui.Label5 = ui.Frame1->findChild<QLabel *>(QStringLiteral("Label5"));
    ui.Label1 = ui.Frame1->findChild<QLabel *>(QStringLiteral("Label1"));
    // At design the first option is selected; no mode is applied by that.
    const QSignalBlocker blocker(ui.optJSOpt0);
    // Without the blocker this would run ApplyJSOption and overwrite the document's mode before
    // the constructor reads it.
    ui.optJSOpt0->setChecked(true);

    ui.cmdOK = DialogSupport::pictureButton(this, QStringLiteral("cmdOK"), QStringLiteral("ok.png"),
                                            tr("OK"));
    ui.cmdHelp = DialogSupport::pictureButton(this, QStringLiteral("cmdHelp"),
                                              QStringLiteral("help.png"), tr("Help"));
    ui.cmdOK->setGeometry(DialogWidth / 2 - 59 - 6, buttonTop(), 59, 26);
    ui.cmdHelp->setGeometry(DialogWidth / 2 + 6, buttonTop(), 59, 26);
    connect(ui.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmJSOptions::showHelp);
}

void frmJSOptions::ApplyJSOption()
{
    for (int i = 0; i < int(options.size()); ++i) {
        if (options[i]->isChecked()) {
            // A document without a chosen mode compares as different too, so the first choice also
            // starts a fresh history.
            const OutputMode &chosen = *OutputModes::all().at(i);
            // Steps of another mode carry messages of that mode: they cannot come back.
            if (map.document().chosenMode() != chosen.mode())
                host.areaEditing().startFreshHistory();
            // Set only after the comparison above, which needs the previous mode.
            map.document().setMode(chosen.mode());
            host.areaList().setMessageHeader(chosen.listHeader());
            return;
        }
    }
}

int frmJSOptions::optionIndex(QObject *object) const
{
    for (int i = 0; i < int(options.size()); ++i) {
        if (options[i] == object)
            return i;
    }
    return -1;
}

bool frmJSOptions::requestOption(int index)
{
    // False leaves the event to the radio button, or the move to eventFilter's arrow handling.
    if (map.figureCount() <= 0)
        return false;
    const int answer = platform().messageBox(
            this,
            QStringLiteral("In order to switch Java Script options, your current Image Map must "
                           "be deleted. Do you want to delete your Image Map?"),
            vbYesNo | vbQuestion, AppInfo::title());
    if (answer != vbYes)
        return true; // the current mode's option stays selected
    map.ResetFigureTables();
    map.ClearPositionLabels();
    host.areaList().clear();
    map.document().setDefaultContent(QString());
    // Needed here even though ApplyJSOption can do it: if the option is already checked,
    // setChecked emits nothing and ApplyJSOption does not run.
    host.areaEditing().startFreshHistory();
    QRadioButton *option = optJSOpt(index);
    option->setFocus(Qt::OtherFocusReason);
    option->setChecked(true); // applied when it was not selected before
    return true;
}

bool frmJSOptions::eventFilter(QObject *watched, QEvent *event)
{
    const int index = optionIndex(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);

    // Qt delivers the second press of a double click as MouseButtonDblClick, so testing presses
    // alone would let it reach the button unasked.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return requestOption(index);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
            // Repeats of a held key do not ask again.
            return !key->isAutoRepeat() && requestOption(index);
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right: {
            // The arrows move the selection along the options when the focused one is
            // selected, and only the focus otherwise.
            const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
            const int next = index + (back ? -1 : 1);
            // The selection does not wrap: Up on option 0 gives -1 and the key is swallowed.
            if (next < 0 || next >= int(options.size()))
                return true;
            if (!options[index]->isChecked()) {
                optJSOpt(next)->setFocus(Qt::TabFocusReason);
                return true;
            }
            // False means there are no figures to lose; since the key is consumed here, the move
            // must be made by hand.
            if (!requestOption(next)) {
                optJSOpt(next)->setFocus(Qt::TabFocusReason);
                optJSOpt(next)->setChecked(true);
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmJSOptions::showHelp()
{
    map.enterProgramFolder();
    platform().showHelp(this, {AppInfo::helpFile(), HelpCommand::Topic, HelpTopic});
}

void frmJSOptions::done(int result)
{
    // The flag restores the status text once, even if done is called again.
    if (!unloaded) {
        unloaded = true;
        host.restoreToolStatusText();
    }
    QDialog::done(result);
}
