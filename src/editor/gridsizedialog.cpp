/*
 * Asks for the grid spacing and hands a valid one to the callback given by the caller. OK runs
 * confirm, which either reports the refusal and keeps the dialog open, or calls the callback and
 * then closes; Cancel closes without calling it.
 */
#include "editor/gridsizedialog.h"

#include "model/snapping.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Toolkit;

GridSizeDialog::GridSizeDialog(QWidget *parent, int size, std::function<void(int)> chosen)
    : QDialog(parent)
    , chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("GridSizeDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Grid Size"));

    txtGridSize = new QLineEdit(QString::number(size), this);
    txtGridSize->setObjectName(QStringLiteral("txtGridSize"));
    txtGridSize->selectAll();
    auto *caption = new QLabel(QStringLiteral("&Grid spacing in picture pixels (%1 to %2):")
                                       .arg(Snapping::SmallestGrid)
                                       .arg(Snapping::LargestGrid),
                               this);
    caption->setBuddy(txtGridSize);

    auto *buttons = new QDialogButtonBox(this);
    cmdGridOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdGridOK->setObjectName(QStringLiteral("cmdGridOK"));
    cmdGridOK->setDefault(true);
    cmdGridCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdGridCancel->setObjectName(QStringLiteral("cmdGridCancel"));
    // OK is tied to confirm rather than to accept, so the dialog cannot be accepted with an
    // unchecked text. As the default button it also answers the Enter key.
    connect(cmdGridOK, &QPushButton::clicked, this, &GridSizeDialog::confirm);
    connect(cmdGridCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(txtGridSize);
    layout->addWidget(buttons);
}

QString GridSizeDialog::refusal()
{
    return QStringLiteral("The grid size must be a whole number of pixels from %1 to %2.")
            .arg(Snapping::SmallestGrid)
            .arg(Snapping::LargestGrid);
}

void GridSizeDialog::confirm()
{
    bool whole = false;
    // Blanks around the number are dropped, so " 12 " gives 12. Empty text, "10.5", letters or a
    // number too large for int leave whole false.
    const int size = txtGridSize->text().trimmed().toInt(&whole);
    if (!whole || size < Snapping::SmallestGrid || size > Snapping::LargestGrid) {
        platform().messageBox(this, refusal(), vbOKOnly | vbExclamation, AppInfo::title());
        // The refused text stays, selected, so that typing replaces it.
        txtGridSize->setFocus();
        txtGridSize->selectAll();
        return;
    }
    // The callback must not be empty; it has run by the time the dialog closes.
    chosen(size);
    accept();
}
