/*
 * Edits the target and the no-link flag of several areas together. The constructor works out which
 * values the areas share and shows them, or a mixed state where they differ. It also remembers the
 * flag it showed and watches for edits of the target, so that confirm can pass on just what the
 * user changed; an untouched value goes out as an empty optional.
 */
#include "links/sharedareaproperties.h"

#include "links/linkdialoghost.h"
#include "model/areaediting.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

void SharedAreaPropertiesDialog::open(LinkDialogHost &host, const AreaSelection &areas)
{
    const qsizetype count = host.areaEditing().areas().size();
    // The indexes count from 0: with three areas, a selection of 0 and 3 opens nothing. The
    // constructor relies on this check, as it reads the first selected area and looks up the
    // others by index.
    if (areas.size() < 2
        || std::any_of(areas.begin(), areas.end(), [count](int a) { return a < 0 || a >= count; }))
        return;
    platform().runModal(new SharedAreaPropertiesDialog(host, areas));
}

SharedAreaPropertiesDialog::SharedAreaPropertiesDialog(LinkDialogHost &host,
                                                       const AreaSelection &areas)
    : QDialog(host.hostWindow())
    , host(host)
    , areas(areas)
{
    setObjectName(QStringLiteral("SharedAreaPropertiesDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Area Properties"));

    lblAreaCount = new QLabel(
            QStringLiteral("%1 areas are selected: a change made here goes to each of them.")
                    .arg(areas.size()),
            this);
    lblAreaCount->setObjectName(QStringLiteral("lblAreaCount"));
    lblAreaCount->setWordWrap(true);

    cmbAreaTarget = new QComboBox(this);
    cmbAreaTarget->setObjectName(QStringLiteral("cmbAreaTarget"));
    cmbAreaTarget->setEditable(true);
    cmbAreaTarget->setInsertPolicy(QComboBox::NoInsert);
    cmbAreaTarget->setCompleter(nullptr);
    cmbAreaTarget->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    cmbAreaTarget->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"),
                             QStringLiteral("_self"), QStringLiteral("_top")});
    chkAreaNoHref = new QCheckBox(QStringLiteral("&No link: the areas lead nowhere"), this);
    chkAreaNoHref->setObjectName(QStringLiteral("chkAreaNoHref"));

    // The values the areas share.
    const QList<MapArea> &all = host.areaEditing().areas();
    const MapArea &first = all.at(areas.first());
    // Takes a pointer to a member and compares that field of each selected area with the first
    // one's; if all equal the first, they equal each other.
    const auto shared = [&](auto field) {
        return std::all_of(areas.begin(), areas.end(),
                           [&](int a) { return all.at(a).*field == first.*field; });
    };
    // Undoes the selection of "_blank" that adding the items caused, so the box is empty unless a
    // shared target is filled in.
    cmbAreaTarget->setCurrentIndex(-1);
    if (shared(&MapArea::target))
        cmbAreaTarget->setEditText(first.target);
    else
        cmbAreaTarget->lineEdit()->setPlaceholderText(QStringLiteral("(different targets)"));
    if (shared(&MapArea::noHref)) {
        shownNoHref = first.noHref ? Qt::Checked : Qt::Unchecked;
    } else {
        shownNoHref = Qt::PartiallyChecked;
        // The third state is allowed only for differing areas. The first click moves from partly
        // checked to checked; after that the box switches between checked and unchecked.
        chkAreaNoHref->setTristate(true);
    }
    chkAreaNoHref->setCheckState(shownNoHref);
    // Once clicked, the box says yes or no for all of them.
    connect(chkAreaNoHref, &QCheckBox::clicked, this,
            [this] { chkAreaNoHref->setTristate(false); });
    // Connected after the box is filled, so that showing the shared target does not count as
    // typing. Picking a listed target does count, since it changes the edit text.
    connect(cmbAreaTarget, &QComboBox::editTextChanged, this, [this] { targetTyped = true; });

    auto *form = new QFormLayout;
    // The form layout ties the label to the combo box, so the label's shortcut key moves the focus
    // there.
    form->addRow(QStringLiteral("&Target:"), cmbAreaTarget);
    form->addRow(QString(), chkAreaNoHref);
    auto *buttons = new QDialogButtonBox(this);
    cmdAreaOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdAreaOK->setObjectName(QStringLiteral("cmdAreaOK"));
    cmdAreaOK->setDefault(true);
    cmdAreaCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdAreaCancel->setObjectName(QStringLiteral("cmdAreaCancel"));
    connect(cmdAreaOK, &QPushButton::clicked, this, &SharedAreaPropertiesDialog::confirm);
    connect(cmdAreaCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAreaCount);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The target counts as changed once edited, even if the old text is typed back, and a box the user
// emptied is passed as an empty string. The flag is compared with the state first shown: clicked
// from unchecked to checked and back, it is not passed. Partly checked is kept out because the
// comparison with Checked would turn it into false.
void SharedAreaPropertiesDialog::confirm()
{
    const Qt::CheckState noHref = chkAreaNoHref->checkState();
    host.areaEditing().setSharedProperties(
            areas, targetTyped ? std::optional(cmbAreaTarget->currentText()) : std::nullopt,
            noHref != shownNoHref && noHref != Qt::PartiallyChecked
                    ? std::optional(noHref == Qt::Checked)
                    : std::nullopt);
    accept();
}
