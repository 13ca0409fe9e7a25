/*
 * Builds and runs the modal dialog that edits one listed area of an image map or the map's default
 * area. The static openers choose the dialog and pass an index; the constructor builds the
 * controls, then showArea() fills them and keeps the area in shown and its coordinate text in
 * shownCoords. On OK, confirm() copies shown, lays the boxes' contents over it, checks coordinates
 * and then attributes, and hands the result to AreaEditing in one call, so a refused value leaves
 * the map as it was. The default area has fewer controls, and the methods that fill and read them
 * return early for it.
 */
#include "links/areaproperties.h"

#include "codegen/outputmodes.h"
#include "links/linkdialoghost.h"
#include "links/linkdialogs.h"
#include "links/sharedareaproperties.h"
#include "model/areaediting.h"
#include "model/areatexts.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/dialogsupport.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

using namespace Toolkit;

namespace {

// Text boxes take texts of any length (Qt cuts them at 32767 characters by default).
constexpr int NoLengthLimit = std::numeric_limits<int>::max();

QLineEdit *textBox(QWidget *parent, QStringView name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name.toString());
    box->setMaxLength(NoLengthLimit);
    return box;
}

// An editable combo box that keeps typed text as typed: no completion, no insertion.
QComboBox *comboBox(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(NoLengthLimit);
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one; without this and the cleared text,
    // the box would start with the first saved URL.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default, so with the focus on this one Enter would press
    // it instead of OK.
    b->setAutoDefault(false);
    return b;
}

// A row of a box and the "..." button beside it.
QWidget *withBrowse(QWidget *box, QPushButton *browse)
{
    // The parent is read before the box moves into the row, so the row takes the box's old place
    // among the dialog's children.
    auto *row = new QWidget(box->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box->setParent(row);
    browse->setParent(row);
    layout->addWidget(box, 1);
    layout->addWidget(browse);
    return row;
}

// What the area's own fields write: such an attribute would be written twice.
bool writtenFromAField(const QString &name)
{
    static const QSet<QString> fields {QStringLiteral("shape"), QStringLiteral("coords"),
                                       QStringLiteral("href"), QStringLiteral("target"),
                                       QStringLiteral("nohref")};
    // The set holds lower-case names and the typed one is lowered to match, so HREF is caught like
    // href.
    return fields.contains(name.toLower()) || areaTextNamed(name);
}

// An attribute's name holds no space, control, quote, "=", ">" or "/".
bool validName(const QString &name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.isSpace() || c == u'"' || c == u'\''
            || c == u'=' || c == u'>' || c == u'/')
            return false;
    }
    // An empty name passes the loop without a single test, so it is turned down here.
    return !name.isEmpty();
}

// The item data role under which a name cell stores the index of its attribute in
// shown.attributes. The index travels with the row, so removing rows above it does not pair the
// row with another attribute.
constexpr int KeptRole = Qt::UserRole;

} // namespace

// ---- Opening ----

void AreaPropertiesDialog::openForArea(ImgMap &map, LinkDialogHost &host, int index)
{
    // This also stops -1, which the constructor would take to mean the default area.
    if (index < 0 || index >= host.areaEditing().areas().size())
        return;
    platform().runModal(new AreaPropertiesDialog(map, host, index));
}

void AreaPropertiesDialog::openForAreas(ImgMap &map, LinkDialogHost &host,
                                        const AreaSelection &areas)
{
    // Only a selection of exactly one area opens this dialog; an empty selection goes to the
    // shared dialog as well.
    if (areas.size() == 1)
        openForArea(map, host, areas.first());
    else
        SharedAreaPropertiesDialog::open(host, areas);
}

void AreaPropertiesDialog::openForDefault(ImgMap &map, LinkDialogHost &host)
{
    platform().runModal(new AreaPropertiesDialog(map, host, -1));
}

namespace {

// The default area's row, the last one, is the list's selected row.
bool defaultRowSelected(LinkDialogHost &host)
{
    const AreaEditing &editing = host.areaEditing();
    // Listed areas come before the default area's row: with three of them its row is 3 + 1 = 4.
    // Without a default area the answer is false whatever row is selected.
    return editing.defaultArea() && host.selectedAreaRow() == int(editing.areas().size()) + 1;
}

} // namespace

void AreaPropertiesDialog::areaListDoubleClicked(ImgMap &map, LinkDialogHost &host)
{
    if (defaultRowSelected(host))
        openForDefault(map, host);
    else
        LinkDialogs::areaListDoubleClicked(map, host);
}

void AreaPropertiesDialog::editAreaData(ImgMap &map, LinkDialogHost &host)
{
    if (defaultRowSelected(host))
        openForDefault(map, host);
    else
        LinkDialogs::EditAreaData(map, host);
}

// ---- The dialog ----

AreaPropertiesDialog::AreaPropertiesDialog(ImgMap &map, LinkDialogHost &host, int index)
    : QDialog(host.hostWindow())
    , map(map)
    , host(host)
    , index(index)
{
    setObjectName(QStringLiteral("AreaPropertiesDialog"));
    // The openers keep no pointer to the dialog, so closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(forDefaultArea() ? QStringLiteral("Default Area")
                                    : QStringLiteral("Area Properties"));
    map.enterProgramFolder();
    buildControls();
    const AreaEditing &editing = host.areaEditing();
    // A map without a default area starts from an empty MapArea, which reaches the map only on OK.
    // For a listed area the index must be in range, which openForArea() has checked.
    showArea(forDefaultArea() ? editing.defaultArea().value_or(MapArea {})
                              : editing.areas().at(index));
}

// Creates the controls and wires their signals, but fills in no values of the area. It must run
// before showArea(), which uses the pointers in ui.
void AreaPropertiesDialog::buildControls()
{
    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);

    QStringList saved;
    for (int slot = 1; slot <= ImgMap::LinkSlots; ++slot) {
        // Slots count from 1 and empty ones are left out, so an item's position is not its slot:
        // with only slots 1 and 3 filled, the list has items 0 and 1.
        if (!map.linkURLs()[std::size_t(slot)].isEmpty())
            saved << map.linkURLs()[std::size_t(slot)];
    }
    ui.txtAreaLink = comboBox(this, "txtAreaLink", saved);
    ui.cmdAreaBrowse = button(this, "cmdAreaBrowse", QStringLiteral("..."));
    ui.cmdAreaBrowse->setToolTip(QStringLiteral("Choose a file to link to"));
    connect(ui.cmdAreaBrowse, &QPushButton::clicked, this,
            [this] { browse(ui.txtAreaLink->lineEdit(), false); });
    auto *linkCaption = new QLabel(QStringLiteral("&Link:"), this);
    linkCaption->setBuddy(ui.txtAreaLink); // the box, not the row that holds it with its button
    form->addRow(linkCaption, withBrowse(ui.txtAreaLink, ui.cmdAreaBrowse));

    ui.cmbAreaTarget = comboBox(this, "cmbAreaTarget",
                                {QStringLiteral("_blank"), QStringLiteral("_parent"),
                                 QStringLiteral("_self"), QStringLiteral("_top")});
    form->addRow(QStringLiteral("&Target:"), ui.cmbAreaTarget);
    // Box i belongs to entry i of AreaTextProperties. showArea() and confirm() rely on the same
    // pairing to reach the right member of MapArea.
    for (std::size_t i = 0; i < AreaTextCount; ++i) {
        const AreaTextProperty &text = AreaTextProperties[i];
        ui.txtAreaTexts[i] = textBox(this, text.boxName);
        form->addRow(text.label.toString(), ui.txtAreaTexts[i]);
    }

    auto *buttons = new QDialogButtonBox(this);
    ui.cmdAreaOK = buttons->addButton(QDialogButtonBox::Ok);
    ui.cmdAreaOK->setObjectName(QStringLiteral("cmdAreaOK"));
    ui.cmdAreaOK->setDefault(true);
    ui.cmdAreaCancel = buttons->addButton(QDialogButtonBox::Cancel);
    ui.cmdAreaCancel->setObjectName(QStringLiteral("cmdAreaCancel"));
    connect(ui.cmdAreaOK, &QPushButton::clicked, this, &AreaPropertiesDialog::confirm);
    connect(ui.cmdAreaCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // The form is placed now, although a listed area adds more rows to it further down. The button
    // box is added last on both paths, so it stays at the bottom.
    layout->addLayout(form);

    if (forDefaultArea()) {
        // Remove is offered only when there is a default area to take away. It clears the area and
        // closes the dialog without going through confirm(), so anything typed is dropped.
        if (host.areaEditing().defaultArea()) {
            ui.cmdAreaRemove = buttons->addButton(QStringLiteral("&Remove"),
                                                  QDialogButtonBox::DestructiveRole);
            ui.cmdAreaRemove->setObjectName(QStringLiteral("cmdAreaRemove"));
            connect(ui.cmdAreaRemove, &QPushButton::clicked, this, [this] {
                this->host.areaEditing().setDefaultArea(std::nullopt);
                accept();
            });
        }
        layout->addWidget(buttons);
        // The controls created below stay null for the default area, so code that touches them
        // must first rule out forDefaultArea().
        return;
    }

    ui.chkAreaNoHref = new QCheckBox(QStringLiteral("&No link: the area leads nowhere"), this);
    ui.chkAreaNoHref->setObjectName(QStringLiteral("chkAreaNoHref"));
    form->addRow(QString(), ui.chkAreaNoHref);
    // Connected before showArea() sets the box, so an area without a link opens with its link row
    // already disabled. Disabling keeps the text, and confirm() still stores it.
    connect(ui.chkAreaNoHref, &QCheckBox::toggled, this, [this](bool noLink) {
        ui.txtAreaLink->setEnabled(!noLink);
        ui.cmdAreaBrowse->setEnabled(!noLink);
    });

    // The active mode's mouse-over box, captioned as the Link Properties dialog captions it.
    const LinkFields fields = OutputModes::of(map.document().mode()).linkFields();
    ui.txtAreaMessage = textBox(this, u"txtAreaMessage");
    ui.lblAreaMessage = new QLabel(this);
    ui.lblAreaMessage->setObjectName(QStringLiteral("lblAreaMessage"));
    ui.lblAreaMessage->setWordWrap(true);
    ui.lblAreaMessage->setBuddy(ui.txtAreaMessage);
    QWidget *message = ui.txtAreaMessage;
    // Looks for the field whose box the mode names as its message box. If none matches, the
    // caption stays empty and there is no browse button.
    for (const LinkField &field : fields.fields) {
        if (field.boxName != fields.messageBox)
            continue;
        ui.lblAreaMessage->setText(field.label);
        if (!field.browseName.isEmpty()) {
            ui.cmdAreaMessageBrowse = button(this, "cmdAreaMessageBrowse", QStringLiteral("..."));
            connect(ui.cmdAreaMessageBrowse, &QPushButton::clicked, this,
                    [this] { browse(ui.txtAreaMessage, true); });
            // The form row now holds this wrapper rather than the text box itself, and
            // setRowVisible() below needs the widget that was added to the form.
            message = withBrowse(ui.txtAreaMessage, ui.cmdAreaMessageBrowse);
        }
    }
    form->addRow(ui.lblAreaMessage, message);
    // A mode without a frame of its own keeps no messages.
    form->setRowVisible(message, !fields.frameName.isEmpty());

    ui.txtAreaCoords = textBox(this, u"txtAreaCoords");
    form->addRow(QStringLiteral("&Coordinates:"), ui.txtAreaCoords);

    ui.tblAreaAttributes = new QTableWidget(0, 2, this);
    ui.tblAreaAttributes->setObjectName(QStringLiteral("tblAreaAttributes"));
    ui.tblAreaAttributes->setHorizontalHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Value")});
    ui.tblAreaAttributes->horizontalHeader()->setStretchLastSection(true);
    ui.tblAreaAttributes->verticalHeader()->hide();
    ui.tblAreaAttributes->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.tblAreaAttributes->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.cmdAreaAddAttribute = button(this, "cmdAreaAddAttribute", QStringLiteral("A&dd"));
    ui.cmdAreaRemoveAttribute = button(this, "cmdAreaRemoveAttribute", QStringLiteral("Re&move"));
    connect(ui.cmdAreaAddAttribute, &QPushButton::clicked, this, [this] {
        // The new row has an empty name and -1 for its source attribute, and its name cell is
        // opened for typing at once. If the name is left empty, OK refuses it.
        addAttributeRow(QString(), QString(), -1);
        const int row = ui.tblAreaAttributes->rowCount() - 1;
        ui.tblAreaAttributes->setCurrentCell(row, 0);
        ui.tblAreaAttributes->editItem(ui.tblAreaAttributes->item(row, 0));
    });
    connect(ui.cmdAreaRemoveAttribute, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, and then there is nothing to remove.
        if (ui.tblAreaAttributes->currentRow() >= 0)
            ui.tblAreaAttributes->removeRow(ui.tblAreaAttributes->currentRow());
    });
    auto *attributeButtons = new QVBoxLayout;
    attributeButtons->addWidget(ui.cmdAreaAddAttribute);
    attributeButtons->addWidget(ui.cmdAreaRemoveAttribute);
    attributeButtons->addStretch(1);
    auto *attributes = new QHBoxLayout;
    attributes->addWidget(ui.tblAreaAttributes, 1);
    attributes->addLayout(attributeButtons);
    auto *caption = new QLabel(QStringLiteral("Other attri&butes:"), this);
    caption->setBuddy(ui.tblAreaAttributes);
    layout->addWidget(caption);
    layout->addLayout(attributes, 1);
    layout->addWidget(buttons);
    resize(560, 460);
}

void AreaPropertiesDialog::showArea(const MapArea &area)
{
    // The whole area is kept, not just what the boxes show, so that properties without a control
    // survive OK unchanged.
    shown = area;
    ui.txtAreaLink->setEditText(area.link);
    ui.cmbAreaTarget->setEditText(area.target);
    for (std::size_t i = 0; i < AreaTextCount; ++i)
        ui.txtAreaTexts[i]->setText(area.*AreaTextProperties[i].member);
    if (forDefaultArea())
        return;
    ui.chkAreaNoHref->setChecked(area.noHref);
    ui.txtAreaMessage->setText(area.message);
    // Remembered as text so that confirm() can tell whether the user edited the coordinates.
    shownCoords = AreaTexts::areaCoords(area);
    ui.txtAreaCoords->setText(shownCoords);
    // The position in area.attributes goes along as the row's link back to its attribute, which
    // typedAttributes() later compares with what was typed.
    for (qsizetype i = 0; i < area.attributes.size(); ++i)
        addAttributeRow(area.attributes.at(i).name, area.attributes.at(i).value, int(i));
}

// Both cells get an item even when the texts are empty, because typedAttributes() reads the two
// items of each row directly.
void AreaPropertiesDialog::addAttributeRow(const QString &name, const QString &value, int kept)
{
    QTableWidget *table = ui.tblAreaAttributes;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *nameItem = new QTableWidgetItem(name);
    // The attribute of the area this row shows (-1: added here).
    nameItem->setData(KeptRole, kept);
    table->setItem(row, 0, nameItem);
    table->setItem(row, 1, new QTableWidgetItem(value));
}

void AreaPropertiesDialog::problem(const QString &text)
{
    platform().messageBox(this, text, vbOKOnly | vbExclamation, AppInfo::title());
}

// Checks the rows from top to bottom and stops at the first bad one, so the user sees one message
// at a time. Removed rows are simply absent from the result.
std::optional<KeptAttributes> AreaPropertiesDialog::typedAttributes()
{
    QTableWidget *table = ui.tblAreaAttributes;
    // A cell being typed into holds its text in its editor until the edit ends.
    const QModelIndex typing = table->currentIndex();
    // Leaving the cell closes its editor and commits the text; going back to it keeps the user's
    // place. Without this, pressing OK with Enter while typing could read the old text.
    table->setCurrentIndex(QModelIndex());
    table->setCurrentIndex(typing);

    KeptAttributes typed;
    QSet<QString> names;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Spaces around a name are dropped, while a value is taken exactly as typed because spaces
        // in it may matter.
        const QString name = table->item(row, 0)->text().trimmed();
        const QString value = table->item(row, 1)->text();
        QString wrong;
        if (name.isEmpty())
            wrong = QStringLiteral("Every attribute needs a name.");
        else if (!validName(name))
            wrong = QStringLiteral("\"%1\" cannot be the name of an attribute: a name holds no "
                                   "spaces, quotes, \"=\", \">\" or \"/\".")
                            .arg(name);
        else if (writtenFromAField(name))
            wrong = QStringLiteral("Kelvra writes %1 from the area's own properties: set it "
                                   "there.")
                            .arg(name);
        else if (names.contains(name.toLower()))
            wrong = QStringLiteral("The attribute %1 is given twice.").arg(name);
        if (!wrong.isEmpty()) {
            problem(wrong);
            // Selects the offending row, so that the user returns to the attribute the message was
            // about.
            table->setCurrentCell(row, 0);
            table->setFocus();
            return std::nullopt;
        }
        // Stored in lower case because attribute names in HTML ignore case: with id in the first
        // row, ID in the second is reported as given twice.
        names.insert(name.toLower());
        const int kept = table->item(row, 0)->data(KeptRole).toInt();
        // A row added here carries -1 and gets no earlier attribute, so it is always appended as
        // new. For the others, both name and value must match for the kept one to be reused.
        const KeptAttribute *was = kept >= 0 && kept < shown.attributes.size()
                ? &shown.attributes.at(kept)
                : nullptr;
        // An attribute as it was keeps the form the page wrote it in.
        if (was && was->name == name && was->value == value)
            typed.append(*was);
        else
            typed.append({name, value, QString()});
    }
    return typed;
}

// Puts the chosen path into the box; a cancelled choice leaves the text alone. Taking a QLineEdit
// lets it serve both the message box and the link, whose combo box passes its inner line edit.
void AreaPropertiesDialog::browse(QLineEdit *box, bool picture)
{
    map.enterProgramFolder();
    FileDialogRequest request;
    if (picture) {
        request.kind = FileKind::Picture;
        request.filter = DialogSupport::pictureFilter();
    } else {
        request.filter
                = QStringLiteral("HTML Files(*.htm;*.html)|*.htm;*.html|All Files(*.*)|*.*|");
    }
    const FileDialogResult chosen = platform().openFileDialog(this, request);
    map.enterProgramFolder();
    if (!chosen.cancelled)
        box->setText(chosen.path);
}

void AreaPropertiesDialog::confirm()
{
    AreaEditing &editing = host.areaEditing();
    MapArea area = shown;
    area.link = ui.txtAreaLink->currentText();
    area.target = ui.cmbAreaTarget->currentText();
    for (std::size_t i = 0; i < AreaTextCount; ++i)
        area.*AreaTextProperties[i].member = ui.txtAreaTexts[i]->text();
    // Returns before the coordinates, attributes and message are read, since those controls do not
    // exist here. OK passes the area on even when all its boxes are empty.
    if (forDefaultArea()) {
        editing.setDefaultArea(area);
        accept();
        return;
    }

    // Untouched text is not parsed again, so points and radius stay exactly as they were, and
    // coordinates the check would refuse do not block a change to another property.
    if (ui.txtAreaCoords->text() != shownCoords) {
        const AreaEditing::CoordinatesCheck typed
                = editing.checkCoordinates(index, ui.txtAreaCoords->text());
        if (!typed.area) {
            problem(typed.problem);
            ui.txtAreaCoords->setFocus();
            return;
        }
        // Only the geometry is taken from the checked area; the rest of it would overwrite what
        // was just read from the boxes.
        area.points = typed.area->points;
        area.radius = typed.area->radius;
    }
    const std::optional<KeptAttributes> attributes = typedAttributes();
    // typedAttributes() has already shown its message. The new coordinates are so far only in the
    // local copy, so returning here changes nothing in the map.
    if (!attributes)
        return;
    area.attributes = *attributes;
    area.noHref = ui.chkAreaNoHref->isChecked();
    // In a mode that hides the message row, the area keeps the message it had. isVisibleTo() also
    // sees a hidden wrapper around the box, and does not depend on the dialog itself being on
    // screen.
    if (ui.txtAreaMessage->isVisibleTo(this))
        area.message = ui.txtAreaMessage->text();
    editing.setAreaProperties(index, area);
    accept();
}
