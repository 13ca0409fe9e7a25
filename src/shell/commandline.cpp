/*
 * Turns the command line into absolute file paths, or ends the program with an answer or an error.
 * asksForAnswer works on the raw argv and needs no application object. files does the full job:
 * refusal checks the arguments, a second parser processes them, and absolutePath resolves what
 * remains. Both parsers are filled by setUp, so the check and the processing know the same
 * options. Files that FileDrops::choose leaves out are just named on standard error; the returned
 * list still contains them.
 */
#include "shell/commandline.h"

#include "platform/filedrops.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace CommandLine {

bool asksForAnswer(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            return false; // only files follow
        // Whole arguments are compared, so short options run together, such as -hv, are not
        // recognised here.
        for (const char *answered : {"-h", "--help", "-?", "-v", "--version"}) {
            if (std::strcmp(argument, answered) == 0)
                return true;
        }
    }
    return false;
}

void setUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
            "Makes client-side image maps for HTML pages and edits the pages they go into."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("An HTML or text document to open in the main window, or a picture "
                           "(JPEG, GIF, PNG, WebP, BMP, TIFF or SVG) to open in the image map "
                           "editor. Of several files, the first document and the first picture "
                           "are opened. Everything after -- is a file, also a name that begins "
                           "with \"-\": kelvra -- -x.htm opens the file -x.htm."),
            QStringLiteral("[--] [FILE...]"));
}

QString refusal(const QStringList &arguments)
{
    QCommandLineParser parser;
    setUp(parser);
    // parse() reports a problem without ending the program, unlike process(). Here --help and
    // --version count as accepted.
    if (parser.parse(arguments))
        return QString();
    // The first argument that is an option Kelvra does not know, as it was typed: Qt would
    // name the letters of "-x.htm" one by one.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        // Each candidate is parsed alone, behind the program's name because the parser skips the
        // first entry. With "kelvra a.htm -x.htm" the first file is passed over for lacking a "-",
        // and "-x.htm" is reported whole.
        QCommandLineParser alone;
        setUp(alone);
        if (!alone.parse({arguments.value(0), argument}) && !alone.unknownOptionNames().isEmpty()) {
            const QString program = QFileInfo(arguments.value(0)).fileName();
            // Both values go in with one arg() call, so a "%2" inside the typed argument is left
            // as it is.
            return QStringLiteral("Unknown option: %1. To open a file whose name begins with "
                                  "\"-\", put -- before it: %2 -- %1")
                    .arg(argument, program);
        }
    }
    // Reached when parsing failed but no argument is an unknown option by itself, for example
    // --help=1, which gives a value to an option that takes none.
    return parser.errorText();
}

QString absolutePath(const QString &argument, const QString &startFolder)
{
    if (argument.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QFileInfo(QDir(startFolder), argument).absoluteFilePath();
}

QStringList files(const QStringList &arguments, const QString &startFolder)
{
    // This has to come before process(), which would end the program with Qt's own wording. It
    // also means that an unknown option next to --help is refused, not answered with the help.
    const QString refused = refusal(arguments);
    if (!refused.isEmpty()) {
        const QString message = QCoreApplication::applicationName() + QStringLiteral(": ") + refused
                + QLatin1Char('\n');
        std::fputs(message.toLocal8Bit().constData(), stderr);
        std::exit(EXIT_FAILURE);
    }
    QCommandLineParser parser;
    setUp(parser);
    parser.process(arguments);
    QStringList paths;
    for (const QString &argument : parser.positionalArguments())
        paths << absolutePath(argument, startFolder);

    const QStringList leftOut = FileDrops::choose(paths).leftOut;
    if (!leftOut.isEmpty()) {
        const QString note = QStringLiteral("%1: one document and one picture open at a time; "
                                            "left out: %2\n")
                                     .arg(QFileInfo(arguments.value(0)).fileName(),
                                          leftOut.join(QStringLiteral(", ")));
        std::fputs(note.toLocal8Bit().constData(), stderr);
    }
    return paths;
}

} // namespace CommandLine
