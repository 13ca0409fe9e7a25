#pragma once

#include <QString>

class QWidget;

// Hands a file or address to the desktop: "Open" through xdg-open, "Print" through lp,
// each started with an argument list, never through a shell command line. Returns a
// code of the shell table: above 32 when the request was accepted; 2 or 3 for a missing
// file or folder, 5 without permission, 31 when no launcher or application is found,
// anything else outside the table for other failures, among them an application that is
// found but fails to start.
//
// A launcher that was started and failed is described in detail: its name, how it ended
// and the first line of its error output ("xdg-open exited with status 4: gio: ...");
// detail is empty when the request was accepted or refused before anything was started.
namespace ShellLauncher {
int run(QWidget *parent, const QString &verb, const QString &target, QString *detail = nullptr);
}
