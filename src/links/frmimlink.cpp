/*
 * Builds and runs the dialog that gives an image map area its link. The constructor makes the
 * controls first, then places the window, then lists the saved URLs and shows the frame of the
 * document's mode; later steps find controls by object name, so this order matters. OK and Replace
 * check the required boxes, store the map-wide default and pass the texts on to the model before
 * they accept. Closing ends in done(), which tells the new-link use from the replace use by the
 * enabled state of the two buttons.
 */
#include "links/frmimlink.h"

#include "codegen/outputmodes.h"
#include "formats/linkfile.h"
#include "links/linkdialoghost.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/dialogsupport.h"
#include "platform/platform.h"
#include "platform/toolkit.h"
#include "platform/windowplacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <type_traits>

using namespace Toolkit;

namespace {

// Lengths of the layout in twips.
constexpr int StandardHeight = 3360;
constexpr int MouseOverHeight = 5565;
constexpr int StandardButtonTop = 2520;
constexpr int MouseOverButtonTop = 4680;

// Already in pixels, unlike the lengths above, so it must not go through pixels().
constexpr int DialogWidth = 480;
constexpr int SavedLinksShown = 15;

constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

QString linkMessage()
{
    return QStringLiteral("Please, enter the Link to get conected to !");
}

// The parent passed to this and the helpers below owns the control, so callers do not delete it.
// The object name matters: applyLayout and the field look-ups find controls by it, so it must
// match the name given in the mode's LinkFields.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

// Text boxes take texts of any length (Qt cuts them at 32767 characters by default).
constexpr int NoLengthLimit = std::numeric_limits<int>::max();

QLineEdit *textBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(NoLengthLimit);
    box->setGeometry(geometry);
    return box;
}

// An editable combo box that keeps typed text as typed: no completion, no insertion.
QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(NoLengthLimit);
    combo->setGeometry(geometry);
    return combo;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QPushButton *browseButton(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    // Buttons in a dialog are auto-default in Qt: with the focus here, Enter would open the file
    // dialog instead of confirming.
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

} // namespace

frmIMLink::frmIMLink(ImgMap &map, LinkDialogHost &host, QWidget *parent)
    : QDialog(parent)
    , map(map)
    , host(host)
{
    setObjectName(QStringLiteral("frmIMLink"));
    // The dialog deletes itself once closed, so it has to be created with new and not used after
    // its modal run.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Image Map"));
    buildControls();

    map.enterProgramFolder();
    // The tall height is used for every mode, because the layout is chosen only afterwards, in
    // loadSavedLinks.
    centreOnScreen(this, QSize(DialogWidth, pixels(MouseOverHeight)));
    loadSavedLinks();
}

// Makes the controls of all modes at once, so that applyLayout only has to show one frame. Boxes
// in hidden frames still exist and can be read.
void frmIMLink::buildControls()
{
    const int inner = DialogWidth - 16;
    ui.Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Link Properties"),
                      QRect(8, 6, inner, 154));
    ui.Label1 = label(ui.Frame1, QStringLiteral("Label1"),
                      QStringLiteral("Link to get conected to :"), QRect(12, 20, inner - 24, 18));
    ui.cmbLink = comboBox(ui.Frame1, QStringLiteral("cmbLink"), QRect(12, 38, inner - 24, 24));
    ui.Label2 = label(ui.Frame1, QStringLiteral("Label2"),
                      QStringLiteral("Target (Fill this field in if you intend to use your Image "
                                     "Map on the page within HTML Frames) :"),
                      QRect(12, 68, inner - 24, 36));
    ui.Label2->setWordWrap(true);
    ui.cmbTarget = comboBox(ui.Frame1, QStringLiteral("cmbTarget"), QRect(12, 108, 200, 24));
    ui.cmbTarget->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"),
                            QStringLiteral("_self"), QStringLiteral("_top")});
    // Adding items to an empty combo box selects the first one. Index and text are cleared so that
    // the target starts empty instead of reading "_blank".
    ui.cmbTarget->setCurrentIndex(-1);
    ui.cmbTarget->setEditText(QString());

    // One frame per mode that has one, its boxes from the mode's fields.
    const QRect modeFrame(8, 166, inner, 136);
    // The frames share one rectangle, which works because applyLayout shows only the one named by
    // the active mode.
    for (const OutputMode *mode : OutputModes::all()) {
        const LinkFields fields = mode->linkFields();
        if (fields.frameName.isEmpty())
            continue;
        QGroupBox *box = frame(this, fields.frameName, fields.frameTitle, modeFrame);
        int top = 20;
        for (const LinkField &field : fields.fields) {
            label(box, field.labelName, field.label, QRect(12, top, inner - 24, 18));
            const bool browses = !field.browseName.isEmpty();
            // A box with a browse button fills the same width as a plain one. With inner at 464,
            // the box runs from 12 to 408 and its button from 412 to 452, where a plain box of
            // width 440 also ends.
            QLineEdit *text = textBox(box, field.boxName,
                                      QRect(12, top + 18, inner - (browses ? 68 : 24), 24));
            if (browses)
                connect(browseButton(box, field.browseName, QRect(inner - 52, top + 18, 40, 24)),
                        &QPushButton::clicked, this, [this, text] { browseImage(text); });
            // The first label stands at 20 with its box at 38, the second at 70 with its box at
            // 88; that box ends at 112, inside the frame's height of 136.
            top += 50;
        }
    }
    // Fills a ui pointer by object name; the pointer's own type selects the class that findChild
    // looks for. It becomes null when no mode defines such a control.
    const auto named = [this](auto *&control, const char *name) {
        control = findChild<std::remove_reference_t<decltype(control)>>(QLatin1String(name));
    };
    named(ui.frmStatusBarMessage, "frmStatusBarMessage");
    named(ui.Label8, "Label8");
    named(ui.txtStatusBarMessage, "txtStatusBarMessage");
    named(ui.frmSwitchingImages, "frmSwitchingImages");
    named(ui.Label6, "Label6");
    named(ui.txtDefaultImage, "txtDefaultImage");
    named(ui.Command1, "Command1");
    named(ui.Label7, "Label7");
    named(ui.txtSwitchImage, "txtSwitchImage");
    named(ui.Command2, "Command2");
    named(ui.frmTextArea, "frmTextArea");
    named(ui.Label5, "Label5");
    named(ui.txtDefaultTAreaMessage, "txtDefaultTAreaMessage");
    named(ui.Label4, "Label4");
    named(ui.txtSwitchingTAreaMessage, "txtSwitchingTAreaMessage");
    named(ui.frmToolTip, "frmToolTip");
    named(ui.Label3, "Label3");
    named(ui.txtToolTipMessage, "txtToolTipMessage");

    ui.lblCoords = label(ui.Frame1, QStringLiteral("lblCoords"), QStringLiteral("Coordinates :"),
                         QRect(224, 112, 76, 18));
    ui.txtCoords
            = textBox(ui.Frame1, QStringLiteral("txtCoords"), QRect(300, 108, inner - 312, 24));
    // Hidden until showCoordinates is called. confirmReplace takes their being shown as the sign
    // that coordinates may have been edited.
    ui.lblCoords->hide();
    ui.txtCoords->hide();

    ui.SSCmdOK = DialogSupport::pictureButton(this, QStringLiteral("SSCmdOK"),
                                              QStringLiteral("ok.png"), tr("OK"));
    ui.SSCmdReplace = DialogSupport::pictureButton(this, QStringLiteral("SSCmdReplace"),
                                                   QStringLiteral("replace.png"), tr("Replace"));
    ui.SSCmdClose = DialogSupport::pictureButton(this, QStringLiteral("SSCmdClose"),
                                                 QStringLiteral("close.png"), tr("Close"));

    // Enter in any box confirms: OK is the default button (Replace in the replace use).
    ui.SSCmdOK->setDefault(true);
    connect(ui.SSCmdOK, &QPushButton::clicked, this, &frmIMLink::onConfirm);
    connect(ui.SSCmdReplace, &QPushButton::clicked, this, &frmIMLink::onReplace);
    connect(ui.SSCmdClose, &QPushButton::clicked, this, &frmIMLink::CloseLink);
}

// Sets the whole opening state, not just the links: the layout for the document's mode and the
// stored default text follow. The controls must already exist.
void frmIMLink::loadSavedLinks()
{
    const LinkFile::ReadResult read
            = LinkFile::readList(LinkFile::programFile(map.programFolder()), SavedLinksShown);
    for (const LinkFile::LinkRecord &entry : read.entries)
        ui.cmbLink->addItem(entry.URL);
    // Otherwise the first saved URL would stand in the box as if chosen, and the check for an
    // empty link would pass.
    ui.cmbLink->setCurrentIndex(-1);
    ui.cmbLink->setEditText(QString());

    const JSMode mode = map.document().mode();
    applyLayout(mode);
    if (QLineEdit *box = defaultField(mode))
        box->setText(map.document().defaultContent());

    // Entries that were returned are listed even when the read failed. The message belongs to the
    // parent window because this dialog is still being constructed and is not on screen.
    if (!read.ok)
        platform().messageBox(parentWidget(), LinkFile::damagedMessage(), vbOKOnly | vbExclamation,
                              AppInfo::title());
}

// A mode without a frame name gets the short window with the buttons higher up; the others get the
// tall one.
void frmIMLink::applyLayout(JSMode mode)
{
    const QString shown = OutputModes::of(mode).linkFields().frameName;
    for (const OutputMode *other : OutputModes::all()) {
        const QString name = other->linkFields().frameName;
        if (!name.isEmpty())
            findChild<QGroupBox *>(name)->setVisible(name == shown);
    }

    const bool standard = shown.isEmpty();
    const int height = pixels(standard ? StandardHeight : MouseOverHeight);
    const int buttonTop = pixels(standard ? StandardButtonTop : MouseOverButtonTop);
    setFixedSize(DialogWidth, height);
    const int buttonWidth = 59;
    const int buttonHeight = 26;
    const int gap = 12;
    // Centres the row of buttons: 480 less 3 * 59 and 2 * 12 leaves 279, halved to 139, so they
    // start at 139, 210 and 281.
    int left = (DialogWidth - 3 * buttonWidth - 2 * gap) / 2;
    for (QPushButton *button : {ui.SSCmdOK, ui.SSCmdReplace, ui.SSCmdClose}) {
        button->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        left += buttonWidth + gap;
    }
}

// Callers use the result without a null check, so each mode's messageBox must name a box that
// buildControls has made.
QLineEdit *frmIMLink::mouseOverField(JSMode mode) const
{
    return findChild<QLineEdit *>(OutputModes::of(mode).linkFields().messageBox);
}

QLineEdit *frmIMLink::defaultField(JSMode mode) const
{
    const QString name = OutputModes::of(mode).linkFields().defaultBox;
    // findChild treats a null name as no filter and would return some unrelated line edit, so the
    // name is checked first.
    return name.isEmpty() ? nullptr : findChild<QLineEdit *>(name);
}

// Takes the current texts, the link first and then the mode's fields in their own order, which is
// the order validate reports them in. A field without a required message is optional and left out.
QList<frmIMLink::Required> frmIMLink::requiredFields(JSMode mode, bool replaceUse) const
{
    const QString title = AppInfo::title();
    const LinkFields fields = OutputModes::of(mode).linkFields();
    // Only a new link's link message carries the mode's own title, where it has one.
    const QString linkTitle
            = replaceUse || fields.newLinkTitle.isEmpty() ? title : fields.newLinkTitle;
    QList<Required> required {{ui.cmbLink->currentText(), linkMessage(), linkTitle}};
    for (const LinkField &field : fields.fields) {
        if (!field.required.isEmpty())
            required.append({findChild<QLineEdit *>(field.boxName)->text(), field.required, title});
    }
    return required;
}

// Only a zero-length text fails; a single space passes. Callers return on false before storing
// anything, so the dialog stays open with the document unchanged.
bool frmIMLink::validate(const QList<Required> &fields)
{
    for (const Required &field : fields) {
        if (field.text.isEmpty()) {
            platform().messageBox(this, field.message, vbOKOnly | vbInformation, field.title);
            return false;
        }
    }
    return true;
}

void frmIMLink::storeDefault(JSMode mode)
{
    QLineEdit *box = defaultField(mode);
    if (!box)
        return;
    map.document().setDefaultContent(box->text());
    // The header changes only when the mode supplies one for the stored text; otherwise the list
    // keeps the header it has.
    if (const std::optional<QString> header
        = OutputModes::of(mode).defaultHeader(map.document().defaultContent()))
        host.areaList().setMessageHeader(*header);
}

void frmIMLink::confirmNewLink(JSMode mode)
{
    map.enterProgramFolder();
    if (!validate(requiredFields(mode, false)))
        return;

    const QString link = ui.cmbLink->currentText();
    const QString target = ui.cmbTarget->currentText();
    const QString message = mouseOverField(mode)->text();

    storeDefault(mode);

    // Only a figure that came back as an area is recorded in the list. Without one the dialog
    // still closes.
    if (const std::optional<MapArea> area = map.linkFinishedFigure(link, target, message))
        host.areaEditing().recordNewArea(*area);
    // Accepting is what keeps the figure: done() removes the last figure when a new-link dialog is
    // rejected.
    accept();
}

void frmIMLink::showCoordinates(const QString &coords)
{
    ui.txtCoords->setText(coords);
    ui.lblCoords->show();
    ui.txtCoords->show();
}

// Everything that can be refused, the required fields and then the coordinates, is checked before
// anything is stored, so refused input leaves the default and the row as they were.
void frmIMLink::confirmReplace(JSMode mode)
{
    if (!validate(requiredFields(mode, true)))
        return;
    AreaEditing &editing = host.areaEditing();
    // The list counts rows from 1 and the editing counts areas from 0, so row 3 is area 2.
    // setReplaceRow must come first, as the initial 0 would give -1.
    const int index = replaceRow - 1;
    std::optional<MapArea> shape;
    // isVisibleTo tells whether the box was shown within the dialog, even if the dialog itself is
    // not visible. Text that still equals the row's coordinates is not checked again, and shape
    // stays empty.
    if (ui.txtCoords->isVisibleTo(this)
        && ui.txtCoords->text() != host.areaList().row(replaceRow).coords) {
        const AreaEditing::CoordinatesCheck typed
                = editing.checkCoordinates(index, ui.txtCoords->text());
        if (!typed.area) {
            platform().messageBox(this, typed.problem, vbOKOnly | vbExclamation, AppInfo::title());
            ui.txtCoords->setFocus();
            return;
        }
        shape = typed.area;
    }
    // Has to precede replaceData, which is passed the default content stored here.
    storeDefault(mode);
    editing.replaceData(index, ui.cmbLink->currentText(), mouseOverField(mode)->text(),
                        map.document().defaultContent(), shape);
    accept();
}

void frmIMLink::AddStatusBarLink()
{
    // Standard mode shares the status-bar procedure: its hidden message box stays empty.
    confirmNewLink(JSMode::StatusBar);
}

void frmIMLink::AddSwitchImageLink()
{
    confirmNewLink(JSMode::SwitchImages);
}

void frmIMLink::AddTextAreaLink()
{
    confirmNewLink(JSMode::TextArea);
}

void frmIMLink::AddToolTipLink()
{
    confirmNewLink(JSMode::ToolTips);
}

void frmIMLink::ReplaceStatusBarLink()
{
    confirmReplace(JSMode::StatusBar);
}

void frmIMLink::ReplaceSwitchImageLink()
{
    confirmReplace(JSMode::SwitchImages);
}

void frmIMLink::ReplaceTextAreaLink()
{
    confirmReplace(JSMode::TextArea);
}

void frmIMLink::ReplaceToolTipLink()
{
    confirmReplace(JSMode::ToolTips);
}

// Uses the mode the document has at the click, whereas the Add procedures above each fix one.
void frmIMLink::onConfirm()
{
    confirmNewLink(map.document().mode());
}

void frmIMLink::onReplace()
{
    confirmReplace(map.document().mode());
}

void frmIMLink::CloseLink()
{
    // In new-link use the unload that follows discards the figure.
    reject();
}

// The use is recorded nowhere but in these button states, which the openers set. As built, with
// both buttons enabled, the dialog counts as new-link use, and rejecting it discards the last
// figure.
bool frmIMLink::isReplaceUse() const
{
    return !ui.SSCmdOK->isEnabled() && ui.SSCmdReplace->isEnabled();
}

void frmIMLink::browseImage(QLineEdit *box)
{
    map.enterProgramFolder();
    FileDialogRequest request;
    request.kind = FileKind::Picture;
    request.filter = DialogSupport::pictureFilter();
    const FileDialogResult chosen = platform().openFileDialog(this, request);
    // Entered again before the result is looked at, so this happens after a cancelled choice too.
    // Cancelling leaves the box's text alone.
    map.enterProgramFolder();
    if (!chosen.cancelled)
        box->setText(chosen.path);
}

void frmIMLink::done(int result)
{
    // The closing steps run once per dialog; a repeated RemoveLastFigure could take an earlier
    // figure with it.
    if (!unloaded) {
        unloaded = true;
        // Close, the close box and Escape all leave a new figure unlinked: it is
        // discarded, so the picture shows no area that the map would not have.
        if (result == Rejected && !isReplaceUse())
            map.RemoveLastFigure();
        host.restoreToolStatusText();
    }
    // Comes last because the base class hides the dialog and starts its deletion, while the steps
    // above still read its buttons.
    QDialog::done(result);
}
