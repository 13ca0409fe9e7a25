/*
 * Answers the platform's requests with Qt's own dialogs, and passes shell and help requests on to
 * ShellLauncher and HelpViewer. Opening and saving share one path: startFolder picks the folder,
 * runFileDialog shows the dialog, and rememberFolder records an accepted choice. The mouse pointer
 * is kept both as a number in the object and as Qt's override cursor, and setMousePointer changes
 * the two together; the message box lays an arrow over that cursor while it is open.
 */
#include "platform/qtplatform.h"

#include "platform/filenameicons.h"
#include "platform/helpviewer.h"
#include "platform/shelllauncher.h"
#include "platform/toolkit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace Toolkit;

namespace {

// The style carries buttons and icon in one number, so the icon part is masked out before it is
// compared. A value without a known icon shows none.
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

// Qt's own file dialog. Qt gives a typed name without a dot the default extension even when
// a file or folder of that name is there ("notes" would open "notes.htm"), and looks for a
// folder in the process's current folder, Kelvra's program folder: a typed name of what
// the dialog's folder holds is taken as it stands.
class FileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        // The suffix is taken away just for this attempt. Qt's accept can return with the dialog
        // still open, for instance after a refused overwrite, and the next name typed must get the
        // extension again.
        const QString suffix = defaultSuffix();
        if (!suffix.isEmpty() && namesWhatIsThere())
            setDefaultSuffix(QString());
        QFileDialog::accept();
        setDefaultSuffix(suffix);
    }

private:
    bool namesWhatIsThere() const
    {
        // This is the object name of the name field inside Qt's own dialog, so the look-up depends
        // on the native dialog being turned off. If the field is not found, the typed name counts
        // as empty and the default extension applies as usual.
        const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = name ? name->text() : QString();
        // Quotes are Qt's way of typing several names at once, so such text is left to Qt. A
        // relative name is resolved against the folder the dialog shows, and a full path stands as
        // it is.
        return !typed.isEmpty() && !typed.contains(QLatin1Char('"'))
                && QFileInfo::exists(directory().absoluteFilePath(typed));
    }
};

// Opened where the user works; the filters show under their own names.
FileDialogResult runFileDialog(QWidget *parent, const FileDialogRequest &request,
                               const QString &startFolder, QFileDialog::AcceptMode mode)
{
    // Declared before the dialog so that it is destroyed after it: the dialog uses the provider
    // without owning it.
    FileNameIcons icons;
    FileDialog dialog(parent, request.title, startFolder);
    // Replaces the whole set of options, so it must come before the single overwrite option is
    // added below.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails
                      | QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(Platform::qtFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    // A save must accept a name that does not exist yet, so fileMustExist counts only when
    // opening.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && request.fileMustExist
                               ? QFileDialog::ExistingFile
                               : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    // What was accepted; asked afterwards, the dialog would add the extension again.
    QStringList chosen;
    QObject::connect(&dialog, &QFileDialog::filesSelected,
                     [&chosen](const QStringList &files) { chosen = files; });
    FileDialogResult result;
    // The result starts out as cancelled, so a rejected dialog, or one that reported no file,
    // returns as a cancel with an empty path.
    if (dialog.exec() == QDialog::Accepted && !chosen.isEmpty()) {
        result.path = chosen.constFirst();
        result.cancelled = false;
    }
    return result;
}

} // namespace

int QtPlatform::messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    QMessageBox box(iconOf(style), title, text, QMessageBox::NoButton, parent);
    // A file name or a typed text with markup in it is shown as it stands.
    box.setTextFormat(Qt::PlainText);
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
    // The arrow goes on top of Qt's cursor stack, so a busy pointer does not cover the question,
    // and taking it off brings the earlier cursor back. Events still run while the box is open;
    // setting the remembered pointer again matters when one of them changed it, and otherwise
    // returns at once.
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
        // Reached by the OK button and by a box closed without one of the answers above. With Yes,
        // No and Cancel on offer that must count as a cancel, never as consent.
        return (style & ButtonMask) == vbYesNoCancel ? vbCancel : vbOK;
    }
}

FileDialogResult QtPlatform::openFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    const FileDialogResult result
            = runFileDialog(parent, request, startFolder(parent, request), QFileDialog::AcceptOpen);
    // A cancelled dialog leaves the last folder as it was.
    if (!result.cancelled)
        rememberFolder(request, result.path);
    return result;
}

FileDialogResult QtPlatform::saveFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    const FileDialogResult result
            = runFileDialog(parent, request, startFolder(parent, request), QFileDialog::AcceptSave);
    // Saving and opening record into the same folder for a kind, so a document saved in one place
    // moves the next open dialog there too, unless an initial name or the asking window's document
    // decides first.
    if (!result.cancelled)
        rememberFolder(request, result.path);
    return result;
}

std::optional<QColor> QtPlatform::chooseColor(QWidget *parent, const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<FontChoice> QtPlatform::chooseFont(QWidget *parent, const FontChoice &initial)
{
    QFont font(initial.family);
    // A size of 0 means none was given: the font then keeps the default size, as Qt refuses sizes
    // of zero or less.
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
    // Cancelling the colour step does not undo the font already accepted; the choice goes back
    // with the colour it came in with.
    choice.color = color.isValid() ? color : initial.color;
    return choice;
}

void QtPlatform::runModal(QDialog *dialog)
{
    // Blocks until the dialog closes and drops its result code, so the outcome has to be taken
    // from the dialog itself. Nothing here deletes the dialog.
    dialog->exec();
}

int QtPlatform::shellExecute(QWidget *parent, const QString &verb, const QString &target)
{
    // The failure text is passed by address so that the launcher can fill it in beside the
    // returned code.
    return ShellLauncher::run(parent, verb, target, &shellFailure);
}

void QtPlatform::showHelp(QWidget *parent, const HelpRequest &request)
{
    HelpViewer::show(parent, request);
}

bool QtPlatform::showAbout(QWidget *parent, const QString &extraText)
{
    QMessageBox box(parent);
    box.setWindowTitle(QObject::tr("About"));
    box.setTextFormat(Qt::PlainText);
    box.setText(extraText);
    // Without a parent the application's icon stands in; if that is null too, the box shows text
    // alone.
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
    // Qt stacks override cursors, so the stack is emptied before a new one goes on. Going from
    // hourglass to crosshair thus leaves one entry, not two, and a later return to the default
    // uncovers no stale hourglass.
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
    // Other values set no override, so each widget shows its own cursor, but the number is still
    // kept for mousePointer to return.
    default:
        break;
    }
}

int QtPlatform::mousePointer() const
{
    return pointer;
}
