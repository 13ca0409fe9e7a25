#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// Kelvra's command line: kelvra [--] [FILE...]. --help and --version print their
// answer and end the program, as an unknown option does with its message and status 1;
// after -- every argument is a file, also one whose name begins with "-". The files are
// made absolute against the folder Kelvra was started in, before start-up makes the
// program folder the current one; of several, the main window opens the first document
// and the editor the first picture, and the others are named as left out on the standard
// error.
namespace CommandLine {

// Whether the arguments ask for help or the version: they are answered without a window
// system, so from a terminal without a display too.
bool asksForAnswer(int argc, const char *const *argv);

void setUp(QCommandLineParser &parser);

// Why the arguments (the program's name first) are refused: the first unknown option as
// it was typed and how to open a file of that name; empty when they are accepted.
QString refusal(const QStringList &arguments);

// Processes the arguments (the program's name first): answers --help and --version and
// refuses a wrong option, ending the program; returns the files as absolute paths.
QStringList files(const QStringList &arguments, const QString &startFolder);

// An argument as an absolute path: a "file://" URL gives its local file, anything else is
// a path, relative to the start folder unless it is absolute.
QString absolutePath(const QString &argument, const QString &startFolder);

} // namespace CommandLine
