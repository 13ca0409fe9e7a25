/*
 * Passes open and print requests to the current platform and turns a failing result code into a
 * message box. ShellOpen reads the failure text straight after the request, before another one can
 * replace it, and ShowShellError shows it through the same platform, so a scripted platform sees
 * both the request and the message.
 */
#include "platform/shellopen.h"

#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

using namespace Toolkit;

void ShellOpen(QWidget *hWnd, const QString &FileName, const QString &Operation)
{
    const int result = platform().shellExecute(hWnd, Operation, FileName);
    if (result <= 32)
        ShowShellError(result, hWnd, platform().lastShellFailure());
}

void ShowShellError(int Code, QWidget *parent, const QString &failure)
{
    platform().messageBox(parent, shellErrorText(Code, failure), vbOKOnly + vbCritical,
                          AppInfo::title());
}

QString shellErrorText(int code, const QString &failure)
{
    switch (code) {
    case 0:
        return QStringLiteral("Memory Error");
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Access Denied");
    case 8:
        return QStringLiteral("Out of Memory");
    case 11:
        return QStringLiteral("Bad Executeable Format");
    case 26:
        return QStringLiteral("Sharing violation");
    case 27:
        return QStringLiteral("Association incomplete");
    case 28:
        return QStringLiteral("DEE time out");
    case 29:
        return QStringLiteral("DDE failed");
    case 30:
        return QStringLiteral("DDE Busy error");
    case 31:
        return QStringLiteral("No association for this file");
    // The failure text is used in this branch alone. Code 31 shows its fixed text whatever was
    // passed, while code 1 with "lp exited with status 1" shows both.
    default: {
        const QString unknown = QStringLiteral("Unknown Error!, Please try again...");
        return failure.isEmpty() ? unknown : unknown + QStringLiteral("\n\n") + failure;
    }
    }
}
