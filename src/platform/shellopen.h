#pragma once

#include <QString>

class QWidget;

// Hands a file or address to the desktop with the verb "Open" or "Print"; a failure
// (a result of 32 or less) is reported once by ShowShellError.
void ShellOpen(QWidget *hWnd, const QString &FileName, const QString &Operation);

// The message of a shell failure code: critical icon, OK, title "Kelvra".
void ShowShellError(int Code, QWidget *parent = nullptr);

// The text ShowShellError shows for a code.
QString shellErrorText(int code);
