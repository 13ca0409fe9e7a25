/*
 * Runs the dialog that chooses the map's JavaScript mode with five radio buttons. An event filter
 * sees the presses and keys meant for those buttons first, and while the map holds figures
 * requestOption must get consent to delete it before another option can be selected. Whichever way
 * a button becomes checked, its toggled signal leads to ApplyJSOption, which alone writes the mode
 * to the map and the matching header to the area list. The host's status text is replaced before
 * the dialog is built and restored when it finishes.
 */
#include "editor/frmjsoptions.h"

#include "links/linkdialoghost.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/areatexts.h"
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
constexpr int DialogHeight = 440;
constexpr int HelpTopic = 2200;

// One row of the dialog. The label becomes the object name of the description, not visible text.
struct OptionText
{
    const char *label;
    QString caption;
    QString description;
};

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
    setFixedSize(DialogWidth, DialogHeight);
    buildControls();

    map.enterProgramFolder();
    centreOnScreen(this);
    // Selecting the current mode's option applies it again; with no flag set the first
    // option stays selected and nothing is applied.
    if (const std::optional<JSMode> mode = map.flaggedMode())
        optJSOpt(int(*mode))->setChecked(true);
}

// Builds the rows and buttons and leaves option 0 checked without having touched the map, so the
// constructor can then select the real mode.
void frmJSOptions::buildControls()
{
    // A row's position is its mode: ApplyJSOption casts the index to JSMode and the constructor
    // casts back. Reordering rows would therefore assign the wrong modes.
    const std::array<OptionText, 5> texts {{
            {"Label3", QStringLiteral("Disable Java Script"),
             QStringLiteral("This option will generate standard Image Map with URLs shown in "
                            "Browser's Status Bar")},
            {"Label2", QStringLiteral("On Mouse Over - Status Bar Messages, and Tool Tips"),
             QStringLiteral("Use this option to display your custom messages in the Netscape's "
                            "Status Bar. For MSIE, same message will be shown as a Tool Tip.")},
            {"Label4", QStringLiteral("On Mouse Over - Switching Images"),
             QStringLiteral("This option will switch other images in your page when you move "
                            "mouse over different areas of your Image Map.")},
            {"Label5", QStringLiteral("On Mouse Over - Text Area Messages"),
             QStringLiteral("This option uses textarea to show your messages when you move mouse "
                            "over different areas of your Image Map. ")},
            {"Label1", QStringLiteral("On Mouse Over - Tool Tip Messages"),
             QStringLiteral("Use this option to display your messages in the form of Tool Tips "
                            "for both, Netscape and MSIE.")},
    }};

    ui.Frame1 = new QGroupBox(this);
    ui.Frame1->setObjectName(QStringLiteral("Frame1"));
    ui.Frame1->setGeometry(8, 6, DialogWidth - 16, 376);

    std::array<QLabel *, 5> labels {};
    const int inner = DialogWidth - 16;
    for (int i = 0; i < 5; ++i) {
        // Rows are 72 apart: the last one starts at 14 + 4 * 72 = 302 and its description ends at
        // 302 + 24 + 44 = 370, just inside the frame's height of 376.
        const int top = 14 + i * 72;
        auto *option = new QRadioButton(texts[i].caption, ui.Frame1);
        option->setObjectName(QStringLiteral("optJSOpt%1").arg(i));
        option->setGeometry(12, top, inner - 24, 22);
        option->installEventFilter(this);
        // A change of selection toggles two buttons, the one losing the check and the one gaining
        // it; only the latter applies a mode.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                ApplyJSOption();
        });
        options[i] = option;

        auto *description = new QLabel(texts[i].description, ui.Frame1);
        description->setObjectName(QLatin1String(texts[i].label));
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        description->setGeometry(34, top + 24, inner - 46, 44);
        labels[i] = description;
    }
    ui.optJSOpt0 = options[0];
    ui.optJSOpt1 = options[1];
    ui.optJSOpt2 = options[2];
    ui.optJSOpt3 = options[3];
    ui.optJSOpt4 = options[4];
    // The label numbers don't follow the option order: option 0 is described by Label3 and option
    // 4 by Label1.
    ui.Label3 = labels[0];
    ui.Label2 = labels[1];
    ui.Label4 = labels[2];
    ui.Label5 = labels[3];
    ui.Label1 = labels[4];
    // At design the first option is selected; no mode is applied by that.
    const QSignalBlocker blocker(ui.optJSOpt0);
    ui.optJSOpt0->setChecked(true);

    ui.cmdOK = DialogSupport::pictureButton(this, QStringLiteral("cmdOK"), QStringLiteral("ok.png"),
                                            tr("OK"));
    ui.cmdHelp = DialogSupport::pictureButton(this, QStringLiteral("cmdHelp"),
                                              QStringLiteral("help.png"), tr("Help"));
    ui.cmdOK->setGeometry(DialogWidth / 2 - 59 - 6, 396, 59, 26);
    ui.cmdHelp->setGeometry(DialogWidth / 2 + 6, 396, 59, 26);
    connect(ui.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmJSOptions::showHelp);
}

// Takes the mode from the checked button. It also runs when the constructor selects a current mode
// other than the first; the flagged mode then equals the new one, so merely opening the dialog
// keeps the undo history.
void frmJSOptions::ApplyJSOption()
{
    for (int i = 0; i < int(options.size()); ++i) {
        if (options[i]->isChecked()) {
            const JSMode mode = JSMode(i);
            // Steps of another mode carry messages of that mode: they cannot come back.
            if (map.flaggedMode() != mode)
                host.areaEditing().startFreshHistory();
            // Must follow the comparison above, which needs the mode that was in force until now.
            map.setMode(mode);
            host.areaList().setMessageHeader(AreaTexts::modeHeader(mode));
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

// Tells the event filter whether the input is dealt with. False means there are no figures to lose
// and the selection may go ahead without a question; true means the input must be swallowed,
// whether the user agreed or not.
bool frmJSOptions::requestOption(int index)
{
    if (map.FigureCount <= 0)
        return false;
    const int answer = platform().messageBox(
            this,
            QStringLiteral("In order to switch Java Script options, your current Image Map must "
                           "be deleted. Do you want to delete your Image Map?"),
            vbYesNo | vbQuestion, AppInfo::title());
    if (answer != vbYes)
        return true; // the current mode's option stays selected
    // The figures, read-outs, list rows and default content go together, and the history with
    // them, so that Undo can't bring back areas of the deleted map.
    map.ResetFigureTables();
    map.ClearPositionLabels();
    host.areaList().clear();
    map.DefaultContent.clear();
    host.areaEditing().startFreshHistory();
    QRadioButton *option = optJSOpt(index);
    option->setFocus(Qt::OtherFocusReason);
    // Agreeing on the option already selected still deletes the map, but emits no toggled signal,
    // so mode and header stay as they are.
    option->setChecked(true); // applied when it was not selected before
    return true;
}

bool frmJSOptions::eventFilter(QObject *watched, QEvent *event)
{
    const int index = optionIndex(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);

    // The second press of a double click arrives as its own event type and would otherwise reach
    // the button without the question.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return requestOption(index);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
            // Auto-repeat is left out so that a held key doesn't ask again and again.
            return !key->isAutoRepeat() && requestOption(index);
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right: {
            // The arrows move the selection along the options when the focused one is
            // selected, and only the focus otherwise.
            const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
            // No wrapping at the ends: Down on option 4 gives 5, which is swallowed with nothing
            // changed.
            const int next = index + (back ? -1 : 1);
            if (next < 0 || next >= int(options.size()))
                return true;
            if (!options[index]->isChecked()) {
                optJSOpt(next)->setFocus(Qt::TabFocusReason);
                return true;
            }
            // Without figures nothing has been selected yet, so it is done here; the key itself is
            // consumed in either case. After a refusal both focus and selection stay put.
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

// OK, Escape and closing the window all end here, so the status text is restored whichever way the
// dialog is left.
void frmJSOptions::done(int result)
{
    // Restores the text once only, even if done is called again.
    if (!unloaded) {
        unloaded = true;
        host.restoreToolStatusText();
    }
    QDialog::done(result);
}
