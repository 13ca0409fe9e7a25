#pragma once

#include <QString>

class QWidget;

// Hands a file or address to the desktop with the verb "Open" or "Print"; a failure
// (a result of 32 or less) is reported once by ShowShellError.
void ShellOpen(QWidget *hWnd, const QString &FileName, const QString &Operation);

// The message of a shell failure code: critical icon, OK, title "Kelvra". A failure that
// is none of the shell table's carries how the started program failed (the platform's
// lastShellFailure()) below the table's text.
void ShowShellError(int Code, QWidget *parent = nullptr, const QString &failure = QString());

// The text ShowShellError shows for a code: the table's text, and for a code outside the
// table "Unknown Error!, Please try again..." followed by the failure, when there is one,
// after an empty line.
QString shellErrorText(int code, const QString &failure = QString());
