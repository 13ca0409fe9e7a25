/*
 * A dialog that collects the link, target and mouse-over texts for one area of an image map,
 * either for a newly drawn figure or to replace an existing area's data. Construction builds the
 * controls, fills in the saved links and lays the window out for the map's active mode. A click on
 * OK or Replace is routed by mode to confirmNewLink or confirmReplace, which check the required
 * boxes, store the default text and only then update the map and the area list. Accepting and
 * rejecting both end in done, which drops a new figure left without a link.
 */
#include "links/frmimlink.h"

#include "formats/linkfile.h"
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

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

using namespace Toolkit;

namespace {

// Lengths of the layout in twips.
constexpr int StandardHeight = 3360;
constexpr int MouseOverHeight = 5565;
constexpr int StandardButtonTop = 2520;
constexpr int MouseOverButtonTop = 4680;

// Unlike the lengths above, this one is already in pixels and must not go through pixels().
constexpr int DialogWidth = 480;
// The limit passed to readList: records after the fifteenth are not offered in the link box,
// although the file has room for 50.
constexpr int SavedLinksShown = 15;

constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

QString linkMessage()
{
    return QStringLiteral("Please, enter the Link to get conected to !");
}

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
    // Otherwise a focused browse button would act as the default button, and Enter would open the
    // file picker instead of confirming.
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
    // The dialog deletes itself once closed, so it must be created with new, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Image Map"));
    // Comes before the rest because loadSavedLinks and applyLayout use the controls through ui
    // without checking them.
    buildControls();

    map.enterProgramFolder();
    // The taller height is passed whatever the mode, so the position does not depend on it; the
    // real size is set later, in applyLayout.
    centreOnScreen(this, QSize(DialogWidth, pixels(MouseOverHeight)));
    loadSavedLinks();
}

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
    // Adding items to an empty combo box selects the first one, which would make "_blank" the
    // target unasked. Clearing both the index and the text leaves the box blank.
    ui.cmbTarget->setCurrentIndex(-1);
    ui.cmbTarget->setEditText(QString());

    // The four mouse-over frames all take this same rectangle. They do not cover one another
    // because applyLayout shows at most one of them.
    const QRect modeFrame(8, 166, inner, 136);
    const QRect firstLabel(12, 20, inner - 24, 18);
    const QRect firstBox(12, 38, inner - 24, 24);
    const QRect secondLabel(12, 70, inner - 24, 18);
    const QRect secondBox(12, 88, inner - 24, 24);
    // The browse variants end 44 pixels earlier than the plain boxes to make room for the button.
    // With inner at 464 the box runs from 12 to 408 and the button from 412 to 452, which is where
    // a plain box ends.
    const QRect firstBrowseBox(12, 38, inner - 68, 24);
    const QRect secondBrowseBox(12, 88, inner - 68, 24);

    ui.frmStatusBarMessage = frame(this, QStringLiteral("frmStatusBarMessage"),
                                   QStringLiteral("On Mouse Over - Status Bar Message"), modeFrame);
    ui.Label8 = label(ui.frmStatusBarMessage, QStringLiteral("Label8"),
                      QStringLiteral("Status Bar Message (N.N), Tool Tip Message (MSIE):"),
                      firstLabel);
    ui.txtStatusBarMessage
            = textBox(ui.frmStatusBarMessage, QStringLiteral("txtStatusBarMessage"), firstBox);

    ui.frmSwitchingImages = frame(this, QStringLiteral("frmSwitchingImages"),
                                  QStringLiteral("On Mouse Over - Switching Images"), modeFrame);
    ui.Label6 = label(ui.frmSwitchingImages, QStringLiteral("Label6"),
                      QStringLiteral("Default Image to be shown On Mouse Out :"), firstLabel);
    ui.txtDefaultImage
            = textBox(ui.frmSwitchingImages, QStringLiteral("txtDefaultImage"), firstBrowseBox);
    ui.Command1 = browseButton(ui.frmSwitchingImages, QStringLiteral("Command1"),
                               QRect(inner - 52, 38, 40, 24));
    ui.Label7 = label(ui.frmSwitchingImages, QStringLiteral("Label7"),
                      QStringLiteral("Image to switch to On Mouse Over :"), secondLabel);
    ui.txtSwitchImage
            = textBox(ui.frmSwitchingImages, QStringLiteral("txtSwitchImage"), secondBrowseBox);
    ui.Command2 = browseButton(ui.frmSwitchingImages, QStringLiteral("Command2"),
                               QRect(inner - 52, 88, 40, 24));

    ui.frmTextArea = frame(this, QStringLiteral("frmTextArea"),
                           QStringLiteral("On Mouse Over - Text Area Message"), modeFrame);
    ui.Label5 = label(ui.frmTextArea, QStringLiteral("Label5"),
                      QStringLiteral("Default Message to be shown On Mouse Out :"), firstLabel);
    ui.txtDefaultTAreaMessage
            = textBox(ui.frmTextArea, QStringLiteral("txtDefaultTAreaMessage"), firstBox);
    ui.Label4 = label(ui.frmTextArea, QStringLiteral("Label4"),
                      QStringLiteral("Message to switch to On Mouse Over :"), secondLabel);
    ui.txtSwitchingTAreaMessage
            = textBox(ui.frmTextArea, QStringLiteral("txtSwitchingTAreaMessage"), secondBox);

    ui.frmToolTip = frame(this, QStringLiteral("frmToolTip"),
                          QStringLiteral("On Mouse Over - Tool Tip Message"), modeFrame);
    ui.Label3 = label(ui.frmToolTip, QStringLiteral("Label3"), QStringLiteral("Tool Tip Message :"),
                      firstLabel);
    ui.txtToolTipMessage = textBox(ui.frmToolTip, QStringLiteral("txtToolTipMessage"), firstBox);

    ui.lblCoords = label(ui.Frame1, QStringLiteral("lblCoords"), QStringLiteral("Coordinates :"),
                         QRect(224, 112, 76, 18));
    ui.txtCoords
            = textBox(ui.Frame1, QStringLiteral("txtCoords"), QRect(300, 108, inner - 312, 24));
    // Hidden until showCoordinates is called. The visibility also carries meaning: confirmReplace
    // reads the coordinates box only when it has been shown.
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
    // Each lambda binds its button to the box it fills, so one method serves both pictures.
    connect(ui.Command1, &QPushButton::clicked, this, [this] { browseImage(ui.txtDefaultImage); });
    connect(ui.Command2, &QPushButton::clicked, this, [this] { browseImage(ui.txtSwitchImage); });
}

void frmIMLink::loadSavedLinks()
{
    const LinkFile::ReadResult read
            = LinkFile::readList(LinkFile::programFile(map.ProgramFolder), SavedLinksShown);
    // A reading that ended in damage still returns the entries before it, so they are offered even
    // when the warning below follows.
    for (const LinkFile::LinkRecord &entry : read.entries)
        ui.cmbLink->addItem(entry.URL);
    // As with the target box, the first item added was selected; a new link has to start out
    // blank, or OK would accept a saved URL nobody chose.
    ui.cmbLink->setCurrentIndex(-1);
    ui.cmbLink->setEditText(QString());

    const JSMode mode = map.activeMode();
    applyLayout(mode);
    // The default text belongs to the map, not to one area, so the box starts with the text stored
    // last. Modes without such a box give null and are passed over.
    if (QLineEdit *box = defaultField(mode))
        box->setText(map.DefaultContent);

    // Comes last so that the dialog is fully set up while the message is open. The message belongs
    // to the parent window, since this dialog is still being constructed and is not on screen yet.
    if (!read.ok)
        platform().messageBox(parentWidget(), LinkFile::damagedMessage(), vbOKOnly | vbExclamation,
                              AppInfo::title());
}

void frmIMLink::applyLayout(JSMode mode)
{
    // In the Disabled mode none of the four comparisons holds, so every mouse-over frame is hidden
    // and the shorter window is used.
    ui.frmStatusBarMessage->setVisible(mode == JSMode::StatusBar);
    ui.frmSwitchingImages->setVisible(mode == JSMode::SwitchImages);
    ui.frmTextArea->setVisible(mode == JSMode::TextArea);
    ui.frmToolTip->setVisible(mode == JSMode::ToolTips);

    const bool standard = mode == JSMode::Disabled;
    const int height = pixels(standard ? StandardHeight : MouseOverHeight);
    const int buttonTop = pixels(standard ? StandardButtonTop : MouseOverButtonTop);
    setFixedSize(DialogWidth, height);
    const int buttonWidth = 59;
    const int buttonHeight = 26;
    const int gap = 12;
    // Centres the row of three buttons: they take 3 * 59 + 2 * 12 = 201 pixels, so the first
    // starts at (480 - 201) / 2 = 139 and the others at 210 and 281.
    int left = (DialogWidth - 3 * buttonWidth - 2 * gap) / 2;
    for (QPushButton *button : {ui.SSCmdOK, ui.SSCmdReplace, ui.SSCmdClose}) {
        button->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        left += buttonWidth + gap;
    }
}

// Picks the box whose text becomes the area's own mouse-over message, as opposed to the map-wide
// default from defaultField.
QLineEdit *frmIMLink::mouseOverField(JSMode mode) const
{
    switch (mode) {
    case JSMode::Disabled:
    case JSMode::StatusBar:
        return ui.txtStatusBarMessage;
    case JSMode::SwitchImages:
        return ui.txtSwitchImage;
    case JSMode::TextArea:
        return ui.txtSwitchingTAreaMessage;
    case JSMode::ToolTips:
        return ui.txtToolTipMessage;
    }
    // Reached only for a value outside the cases above. It keeps the result from being null, which
    // matters because the callers use the pointer unchecked.
    return ui.txtStatusBarMessage;
}

// Null means that the mode has no default text, so callers have to test the result before using
// it.
QLineEdit *frmIMLink::defaultField(JSMode mode) const
{
    switch (mode) {
    case JSMode::SwitchImages:
        return ui.txtDefaultImage;
    case JSMode::TextArea:
        return ui.txtDefaultTAreaMessage;
    default:
        return nullptr;
    }
}

// Takes a copy of the texts as they are at the time of the call, in the order in which they are to
// be asked for, with the link first. The target is not listed, so it may stay empty.
QList<frmIMLink::Required> frmIMLink::requiredFields(JSMode mode, bool replaceUse) const
{
    const QString title = AppInfo::title();
    QList<Required> fields;
    switch (mode) {
    case JSMode::Disabled:
    case JSMode::StatusBar:
        fields.append({ui.cmbLink->currentText(), linkMessage(), title});
        break;
    case JSMode::SwitchImages:
        fields.append({ui.cmbLink->currentText(), linkMessage(), title});
        fields.append({ui.txtDefaultImage->text(),
                       QStringLiteral("Please, enter the Default Image File Name !"), title});
        fields.append({ui.txtSwitchImage->text(),
                       QStringLiteral("Please, enter the File Name for Image to switch to !"),
                       title});
        break;
    case JSMode::TextArea:
        fields.append({ui.cmbLink->currentText(), linkMessage(), title});
        fields.append({ui.txtDefaultTAreaMessage->text(),
                       QStringLiteral("Please, enter the Default Message !"), title});
        fields.append({ui.txtSwitchingTAreaMessage->text(),
                       QStringLiteral("Please, enter the Message to switch to !"), title});
        break;
    case JSMode::ToolTips:
        // Only a new link's link message carries the dialog's own title.
        fields.append({ui.cmbLink->currentText(), linkMessage(),
                       replaceUse ? title : QStringLiteral("Image Map Link")});
        fields.append({ui.txtToolTipMessage->text(),
                       QStringLiteral("Please, enter the Tool Tip Message !"), title});
        break;
    }
    return fields;
}

// Stops at the first empty field, so the user gets one message at a time and the dialog stays
// open. Only a text of length zero counts as empty: a single space passes.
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
    // A mode without a default box leaves the map's stored text as it was.
    QLineEdit *box = defaultField(mode);
    if (!box)
        return;
    // Stored first because the header is worked out from the map's copy. When defaultHeader gives
    // no value, the list keeps the header it has.
    map.DefaultContent = box->text();
    if (const std::optional<QString> header = AreaTexts::defaultHeader(mode, map.DefaultContent))
        host.areaList().setMessageHeader(*header);
}

void frmIMLink::confirmNewLink(JSMode mode)
{
    // Nothing has been changed before the check below passes, so the user can correct an entry and
    // press OK again.
    map.enterProgramFolder();
    if (!validate(requiredFields(mode, false)))
        return;

    const QString link = ui.cmbLink->currentText();
    const QString target = ui.cmbTarget->currentText();
    const QString message = mouseOverField(mode)->text();

    storeDefault(mode);

    AreaListModel &list = host.areaList();
    // The number passed is one past the current rows: a list of 3 rows gives 4. Without a returned
    // row nothing is appended or recorded, but the dialog is still accepted.
    if (const std::optional<AreaRow> row
        = map.linkFinishedFigure(link, target, message, list.rowCount() + 1)) {
        list.appendRow(*row);
        host.areaEditing().recordNewArea();
    }
    // Ends in done with the Accepted result, which keeps the figure just linked from being removed
    // again.
    accept();
}

void frmIMLink::showCoordinates(const QString &coords)
{
    // Showing the box is what makes confirmReplace consider it. The text set here should match the
    // row's coordinates, as any difference from them is treated as an edit.
    ui.txtCoords->setText(coords);
    ui.lblCoords->show();
    ui.txtCoords->show();
}

void frmIMLink::confirmReplace(JSMode mode)
{
    if (!validate(requiredFields(mode, true)))
        return;
    AreaEditing &editing = host.areaEditing();
    // The area list counts rows from 1 while AreaEditing is addressed from 0, so row 3 becomes
    // index 2. replaceRow must have been set before this runs.
    const int index = replaceRow - 1;
    // Stays without a value when the coordinates are hidden or unchanged, and replaceData is then
    // given no new shape.
    std::optional<MapArea> shape;
    // isVisibleTo asks whether the box would show along with the dialog, so the answer does not
    // depend on the dialog itself being on screen.
    if (ui.txtCoords->isVisibleTo(this)
        && ui.txtCoords->text() != host.areaList().row(replaceRow).coords) {
        const AreaEditing::CoordinatesCheck typed
                = editing.checkCoordinates(index, ui.txtCoords->text());
        // Coordinates that do not pass keep the dialog open with the cursor in their box. Nothing
        // has been stored yet, because storeDefault and replaceData come after this check.
        if (!typed.area) {
            platform().messageBox(this, typed.problem, vbOKOnly | vbExclamation, AppInfo::title());
            ui.txtCoords->setFocus();
            return;
        }
        shape = typed.area;
    }
    storeDefault(mode);
    // The default text is read from the map after storeDefault, so it already includes what was
    // typed here.
    editing.replaceData(index, ui.cmbLink->currentText(), mouseOverField(mode)->text(),
                        map.DefaultContent, shape);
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
    // Also serves the Disabled mode. The field helpers treat Disabled and StatusBar alike: the
    // same required link, the same message box and no default box.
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

void frmIMLink::onConfirm()
{
    // The mode is asked of the map again at the click. It has to match the one the layout was made
    // for, or the check would ask for texts in hidden boxes.
    switch (map.activeMode()) {
    case JSMode::Disabled:
    case JSMode::StatusBar:
        AddStatusBarLink();
        break;
    case JSMode::SwitchImages:
        AddSwitchImageLink();
        break;
    case JSMode::TextArea:
        AddTextAreaLink();
        break;
    case JSMode::ToolTips:
        AddToolTipLink();
        break;
    }
}

// Routes by mode as onConfirm does, but towards confirmReplace, which changes an existing row
// instead of adding one.
void frmIMLink::onReplace()
{
    switch (map.activeMode()) {
    case JSMode::Disabled:
    case JSMode::StatusBar:
        ReplaceStatusBarLink();
        break;
    case JSMode::SwitchImages:
        ReplaceSwitchImageLink();
        break;
    case JSMode::TextArea:
        ReplaceTextAreaLink();
        break;
    case JSMode::ToolTips:
        ReplaceToolTipLink();
        break;
    }
}

void frmIMLink::CloseLink()
{
    // In new-link use the unload that follows discards the figure.
    reject();
}

// The use is not kept in a flag but read from the buttons: OK disabled and Replace enabled means
// replacing. Both are enabled after construction, which counts as a new link. Code that changes
// these states therefore also decides whether done discards a figure.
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
    // Entered again whether or not a file was chosen, so both outcomes continue from the same
    // folder.
    map.enterProgramFolder();
    // Cancelling keeps the text the box had before.
    if (!chosen.cancelled)
        box->setText(chosen.path);
}

void frmIMLink::done(int result)
{
    // Lets the cleanup run once only. A second pass after a rejected new link would call
    // RemoveLastFigure again, with that figure already gone. The flag is set before the cleanup
    // starts, so a nested call skips it too.
    if (!unloaded) {
        unloaded = true;
        // Close, the close box and Escape all leave a new figure unlinked: it is
        // discarded, so the picture shows no area that the map would not have.
        if (result == Rejected && !isReplaceUse())
            map.RemoveLastFigure();
        // Needed for both results, accepted or rejected, so it stands outside the condition above.
        host.restoreToolStatusText();
    }
    // Comes last because the base method closes the dialog, which leads to its deletion; the map
    // and the host are dealt with before that.
    QDialog::done(result);
}
