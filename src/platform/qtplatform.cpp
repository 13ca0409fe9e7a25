#include "platform/qtplatform.h"

#include "platform/helpviewer.h"
#include "platform/shelllauncher.h"
#include "platform/toolkit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Toolkit;

namespace {

QMessageBox::Icon iconOf(int style)
{
    switch (style & IconMask) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

FileDialogResult runFileDialog(QWidget *parent, const FileDialogRequest &request,
                               QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(Platform::qtFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && request.fileMustExist
                               ? QFileDialog::ExistingFile
                               : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    FileDialogResult result;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result.path = dialog.selectedFiles().constFirst();
        result.cancelled = false;
    }
    return result;
}

} // namespace

int QtPlatform::messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    QMessageBox box(iconOf(style), title, text, QMessageBox::NoButton, parent);
    switch (style & ButtonMask) {
    case vbYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case vbYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    const int previous = pointer;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    QApplication::restoreOverrideCursor();
    setMousePointer(previous);
    switch (pressed) {
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    case QMessageBox::Cancel:
        return vbCancel;
    default:
        return (style & ButtonMask) == vbYesNoCancel ? vbCancel : vbOK;
    }
}

FileDialogResult QtPlatform::openFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

FileDialogResult QtPlatform::saveFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtPlatform::chooseColor(QWidget *parent, const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<FontChoice> QtPlatform::chooseFont(QWidget *parent, const FontChoice &initial)
{
    QFont font(initial.family);
    if (initial.pointSize > 0)
        font.setPointSizeF(initial.pointSize);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setStrikeOut(initial.strikeOut);
    font.setUnderline(initial.underline);

    // Qt's font dialog offers family, size, style and the two effects; the colour
    // comes from the colour dialog right after it, as one choice.
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, font, parent);
    if (!accepted)
        return std::nullopt;
    const QColor color = QColorDialog::getColor(initial.color, parent, QObject::tr("Font Color"));
    FontChoice choice;
    choice.family = chosen.family();
    choice.pointSize = chosen.pointSizeF();
    choice.bold = chosen.bold();
    choice.italic = chosen.italic();
    choice.strikeOut = chosen.strikeOut();
    choice.underline = chosen.underline();
    choice.color = color.isValid() ? color : initial.color;
    return choice;
}

void QtPlatform::runModal(QDialog *dialog)
{
    dialog->exec();
}

int QtPlatform::shellExecute(QWidget *parent, const QString &verb, const QString &target)
{
    return ShellLauncher::run(parent, verb, target);
}

void QtPlatform::showHelp(QWidget *parent, const HelpRequest &request)
{
    HelpViewer::show(parent, request);
}

bool QtPlatform::showAbout(QWidget *parent, const QString &extraText)
{
    QMessageBox box(parent);
    box.setWindowTitle(QObject::tr("About"));
    box.setText(extraText);
    const QIcon icon = parent ? parent->windowIcon() : QApplication::windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(64, 64));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return true;
}

void QtPlatform::setMousePointer(int newPointer)
{
    if (newPointer == pointer)
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    pointer = newPointer;
    switch (pointer) {
    case vbHourglass:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case vbCrosshair:
        QApplication::setOverrideCursor(Qt::CrossCursor);
        break;
    case vbArrowQuestion:
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        break;
    default:
        break;
    }
}

int QtPlatform::mousePointer() const
{
    return pointer;
}
