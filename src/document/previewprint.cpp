#include "document/previewprint.h"

#include "document/mainwindowdocument.h"
#include "model/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"
#include "shell/shellopen.h"

using namespace Toolkit;

namespace PreviewPrint {

namespace {

QString suffix(TempKind kind)
{
    return kind == TempKind::Print ? QStringLiteral("_Temp.txt") : QStringLiteral("_Temp.html");
}

QString verb(TempKind kind)
{
    return kind == TempKind::Print ? QStringLiteral("Print") : QStringLiteral("Open");
}

// The empty-document check and the hand-over shared by both commands.
void run(TempKind kind, const DocumentCopy &document, QWidget *window, const QString &emptyText)
{
    if (document.text.isEmpty()) {
        platform().messageBox(window, emptyText, vbOKOnly | vbInformation, AppInfo::title());
        return;
    }
    platform().setMousePointer(vbHourglass);
    WriteTempCopy(kind, document, window);
}

} // namespace

QString tempCopyPath(TempKind kind, const QString &name, const QString &programFolder)
{
    if (MainWindowDocument::isNewName(name)) {
        const QString file = kind == TempKind::Print ? QStringLiteral("Temp001.txt")
                                                     : QStringLiteral("Temp001.html");
        return programFolder + QStringLiteral("/Temp/") + file;
    }
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + suffix(kind);
}

void WriteTempCopy(TempKind kind, const DocumentCopy &document, QWidget *window)
{
    const QString path = tempCopyPath(kind, document.name, document.programFolder);
    platform().setMousePointer(vbHourglass);
    QString error;
    const bool written = DocumentFile::write(path, document.text, document.format, &error);
    platform().setMousePointer(vbDefault);
    if (!written)
        platform().messageBox(window, error, vbOKOnly | vbExclamation, AppInfo::title());
    ShellOpen(window, path, verb(kind));
}

void PrintDocument(const DocumentCopy &document, QWidget *window)
{
    run(TempKind::Print, document, window,
        QStringLiteral("There is no contents to print in the current document!"));
}

void PreviewDocument(const DocumentCopy &document, QWidget *window)
{
    run(TempKind::Preview, document, window,
        QStringLiteral("There is no contents to display in the current document!"));
}

} // namespace PreviewPrint
