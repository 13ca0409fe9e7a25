#include "links/frmimlink.h"

#include "formats/linkfile.h"
#include "links/linkdialoghost.h"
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
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Image Map"));
    buildControls();

    map.enterProgramFolder();
    centreOnScreen(this, QSize(DialogWidth, pixels(MouseOverHeight)));
    loadSavedLinks();
}

void frmIMLink::buildControls()
{
    const int inner = DialogWidth - 16;
    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Link Properties"),
                   QRect(8, 6, inner, 154));
    Label1 = label(Frame1, QStringLiteral("Label1"), QStringLiteral("Link to get conected to :"),
                   QRect(12, 20, inner - 24, 18));
    cmbLink = comboBox(Frame1, QStringLiteral("cmbLink"), QRect(12, 38, inner - 24, 24));
    Label2 = label(Frame1, QStringLiteral("Label2"),
                   QStringLiteral("Target (Fill this field in if you intend to use your Image "
                                  "Map on the page within HTML Frames) :"),
                   QRect(12, 68, inner - 24, 36));
    Label2->setWordWrap(true);
    cmbTarget = comboBox(Frame1, QStringLiteral("cmbTarget"), QRect(12, 108, 200, 24));
    cmbTarget->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"),
                         QStringLiteral("_self"), QStringLiteral("_top")});
    cmbTarget->setCurrentIndex(-1);
    cmbTarget->setEditText(QString());

    const QRect modeFrame(8, 166, inner, 136);
    const QRect firstLabel(12, 20, inner - 24, 18);
    const QRect firstBox(12, 38, inner - 24, 24);
    const QRect secondLabel(12, 70, inner - 24, 18);
    const QRect secondBox(12, 88, inner - 24, 24);
    const QRect firstBrowseBox(12, 38, inner - 68, 24);
    const QRect secondBrowseBox(12, 88, inner - 68, 24);

    frmStatusBarMessage = frame(this, QStringLiteral("frmStatusBarMessage"),
                                QStringLiteral("On Mouse Over - Status Bar Message"), modeFrame);
    Label8 = label(frmStatusBarMessage, QStringLiteral("Label8"),
                   QStringLiteral("Status Bar Message (N.N), Tool Tip Message (MSIE):"),
                   firstLabel);
    txtStatusBarMessage
            = textBox(frmStatusBarMessage, QStringLiteral("txtStatusBarMessage"), firstBox);

    frmSwitchingImages = frame(this, QStringLiteral("frmSwitchingImages"),
                               QStringLiteral("On Mouse Over - Switching Images"), modeFrame);
    Label6 = label(frmSwitchingImages, QStringLiteral("Label6"),
                   QStringLiteral("Default Image to be shown On Mouse Out :"), firstLabel);
    txtDefaultImage
            = textBox(frmSwitchingImages, QStringLiteral("txtDefaultImage"), firstBrowseBox);
    Command1 = browseButton(frmSwitchingImages, QStringLiteral("Command1"),
                            QRect(inner - 52, 38, 40, 24));
    Label7 = label(frmSwitchingImages, QStringLiteral("Label7"),
                   QStringLiteral("Image to switch to On Mouse Over :"), secondLabel);
    txtSwitchImage = textBox(frmSwitchingImages, QStringLiteral("txtSwitchImage"), secondBrowseBox);
    Command2 = browseButton(frmSwitchingImages, QStringLiteral("Command2"),
                            QRect(inner - 52, 88, 40, 24));

    frmTextArea = frame(this, QStringLiteral("frmTextArea"),
                        QStringLiteral("On Mouse Over - Text Area Message"), modeFrame);
    Label5 = label(frmTextArea, QStringLiteral("Label5"),
                   QStringLiteral("Default Message to be shown On Mouse Out :"), firstLabel);
    txtDefaultTAreaMessage
            = textBox(frmTextArea, QStringLiteral("txtDefaultTAreaMessage"), firstBox);
    Label4 = label(frmTextArea, QStringLiteral("Label4"),
                   QStringLiteral("Message to switch to On Mouse Over :"), secondLabel);
    txtSwitchingTAreaMessage
            = textBox(frmTextArea, QStringLiteral("txtSwitchingTAreaMessage"), secondBox);

    frmToolTip = frame(this, QStringLiteral("frmToolTip"),
                       QStringLiteral("On Mouse Over - Tool Tip Message"), modeFrame);
    Label3 = label(frmToolTip, QStringLiteral("Label3"), QStringLiteral("Tool Tip Message :"),
                   firstLabel);
    txtToolTipMessage = textBox(frmToolTip, QStringLiteral("txtToolTipMessage"), firstBox);

    SSCmdOK = DialogSupport::pictureButton(this, QStringLiteral("SSCmdOK"),
                                           QStringLiteral("ok.png"), tr("OK"));
    SSCmdReplace = DialogSupport::pictureButton(this, QStringLiteral("SSCmdReplace"),
                                                QStringLiteral("replace.png"), tr("Replace"));
    SSCmdClose = DialogSupport::pictureButton(this, QStringLiteral("SSCmdClose"),
                                              QStringLiteral("close.png"), tr("Close"));

    // Enter in any box confirms: OK is the default button (Replace in the replace use).
    SSCmdOK->setDefault(true);
    connect(SSCmdOK, &QPushButton::clicked, this, &frmIMLink::onConfirm);
    connect(SSCmdReplace, &QPushButton::clicked, this, &frmIMLink::onReplace);
    connect(SSCmdClose, &QPushButton::clicked, this, &frmIMLink::CloseLink);
    connect(Command1, &QPushButton::clicked, this, [this] { browseImage(txtDefaultImage); });
    connect(Command2, &QPushButton::clicked, this, [this] { browseImage(txtSwitchImage); });
}

void frmIMLink::loadSavedLinks()
{
    const LinkFile::ReadResult read
            = LinkFile::readList(LinkFile::programFile(map.ProgramFolder), SavedLinksShown);
    for (const LinkFile::LinkRecord &entry : read.entries)
        cmbLink->addItem(entry.URL);
    cmbLink->setCurrentIndex(-1);
    cmbLink->setEditText(QString());

    const JSMode mode = map.activeMode();
    applyLayout(mode);
    if (QLineEdit *box = defaultField(mode))
        box->setText(map.DefaultContent);

    if (!read.ok)
        platform().messageBox(parentWidget(), LinkFile::damagedMessage(), vbOKOnly | vbExclamation,
                              AppInfo::title());
}

void frmIMLink::applyLayout(JSMode mode)
{
    frmStatusBarMessage->setVisible(mode == JSMode::StatusBar);
    frmSwitchingImages->setVisible(mode == JSMode::SwitchImages);
    frmTextArea->setVisible(mode == JSMode::TextArea);
    frmToolTip->setVisible(mode == JSMode::ToolTips);

    const bool standard = mode == JSMode::Disabled;
    const int height = pixels(standard ? StandardHeight : MouseOverHeight);
    const int buttonTop = pixels(standard ? StandardButtonTop : MouseOverButtonTop);
    setFixedSize(DialogWidth, height);
    const int buttonWidth = 59;
    const int buttonHeight = 26;
    const int gap = 12;
    int left = (DialogWidth - 3 * buttonWidth - 2 * gap) / 2;
    for (QPushButton *button : {SSCmdOK, SSCmdReplace, SSCmdClose}) {
        button->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        left += buttonWidth + gap;
    }
}

QLineEdit *frmIMLink::mouseOverField(JSMode mode) const
{
    switch (mode) {
    case JSMode::Disabled:
    case JSMode::StatusBar:
        return txtStatusBarMessage;
    case JSMode::SwitchImages:
        return txtSwitchImage;
    case JSMode::TextArea:
        return txtSwitchingTAreaMessage;
    case JSMode::ToolTips:
        return txtToolTipMessage;
    }
    return txtStatusBarMessage;
}

QLineEdit *frmIMLink::defaultField(JSMode mode) const
{
    switch (mode) {
    case JSMode::SwitchImages:
        return txtDefaultImage;
    case JSMode::TextArea:
        return txtDefaultTAreaMessage;
    default:
        return nullptr;
    }
}

QList<frmIMLink::Required> frmIMLink::requiredFields(JSMode mode, bool replaceUse) const
{
    const QString title = AppInfo::title();
    QList<Required> fields;
    switch (mode) {
    case JSMode::Disabled:
    case JSMode::StatusBar:
        fields.append({cmbLink->currentText(), linkMessage(), title});
        break;
    case JSMode::SwitchImages:
        fields.append({cmbLink->currentText(), linkMessage(), title});
        fields.append({txtDefaultImage->text(),
                       QStringLiteral("Please, enter the Default Image File Name !"), title});
        fields.append({txtSwitchImage->text(),
                       QStringLiteral("Please, enter the File Name for Image to switch to !"),
                       title});
        break;
    case JSMode::TextArea:
        fields.append({cmbLink->currentText(), linkMessage(), title});
        fields.append({txtDefaultTAreaMessage->text(),
                       QStringLiteral("Please, enter the Default Message !"), title});
        fields.append({txtSwitchingTAreaMessage->text(),
                       QStringLiteral("Please, enter the Message to switch to !"), title});
        break;
    case JSMode::ToolTips:
        // Only a new link's link message carries the dialog's own title.
        fields.append({cmbLink->currentText(), linkMessage(),
                       replaceUse ? title : QStringLiteral("Image Map Link")});
        fields.append({txtToolTipMessage->text(),
                       QStringLiteral("Please, enter the Tool Tip Message !"), title});
        break;
    }
    return fields;
}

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
    map.DefaultContent = box->text();
    if (const std::optional<QString> header = AreaTexts::defaultHeader(mode, map.DefaultContent))
        host.areaList().setMessageHeader(*header);
}

void frmIMLink::confirmNewLink(JSMode mode)
{
    map.enterProgramFolder();
    if (!validate(requiredFields(mode, false)))
        return;

    const QString link = cmbLink->currentText();
    const QString target = cmbTarget->currentText();
    const QString message = mouseOverField(mode)->text();

    storeDefault(mode);

    AreaListModel &list = host.areaList();
    if (const std::optional<AreaRow> row
        = map.linkFinishedFigure(link, target, message, list.rowCount() + 1))
        list.appendRow(*row);
    accept();
}

void frmIMLink::confirmReplace(JSMode mode)
{
    if (!validate(requiredFields(mode, true)))
        return;
    host.areaList().replaceRowData(replaceRow, cmbLink->currentText(),
                                   mouseOverField(mode)->text());
    storeDefault(mode);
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

void frmIMLink::onConfirm()
{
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

bool frmIMLink::isReplaceUse() const
{
    return !SSCmdOK->isEnabled() && SSCmdReplace->isEnabled();
}

void frmIMLink::browseImage(QLineEdit *box)
{
    map.enterProgramFolder();
    FileDialogRequest request;
    request.kind = FileKind::Picture;
    request.filter = DialogSupport::pictureFilter();
    const FileDialogResult chosen = platform().openFileDialog(this, request);
    map.enterProgramFolder();
    if (!chosen.cancelled)
        box->setText(chosen.path);
}

void frmIMLink::done(int result)
{
    if (!unloaded) {
        unloaded = true;
        // Close, the close box and Escape all leave a new figure unlinked: it is
        // discarded, so the picture shows no area that the map would not have.
        if (result == Rejected && !isReplaceUse())
            map.RemoveLastFigure();
        host.restoreToolStatusText();
    }
    QDialog::done(result);
}
