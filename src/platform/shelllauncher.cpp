#include "platform/shelllauncher.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// Codes of the shell table.
constexpr int Accepted = 42;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
constexpr int OtherFailure = 1;

// How long a launcher is waited for; one still running by then (a browser that
// xdg-open runs in the foreground, for example) has accepted the request.
constexpr int LaunchWaitMilliseconds = 5000;

// xdg-open's exit codes. 4, "action failed", is an application that was found but failed
// to start or to take the file (a browser that cannot start): no missing association.
constexpr int XdgFileMissing = 2;
constexpr int XdgToolMissing = 3;

// Of a launcher's error output, no more than this is read back for its first line.
constexpr qint64 ErrorOutputRead = 4096;

bool isAddress(const QString &target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(target).hasMatch();
}

// The code for a file target that cannot be handed over, or 0 when it can.
int checkFile(const QFileInfo &file)
{
    if (!file.exists())
        return file.absoluteDir().exists() ? FileNotFound : PathNotFound;
    if (!file.isReadable())
        return AccessDenied;
    return 0;
}

// The first line of the error output that is not empty, from the first ErrorOutputRead
// bytes.
QString firstLine(QIODevice &errors)
{
    if (!errors.seek(0))
        return QString();
    for (const QByteArray &line : errors.read(ErrorOutputRead).split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// How a launcher that was started ended, with what it said first.
QString failure(const QString &program, const QProcess &process, QIODevice &errors)
{
    const QString ending = process.exitStatus() == QProcess::NormalExit
            ? QStringLiteral("%1 exited with status %2").arg(program).arg(process.exitCode())
            : QStringLiteral("%1 was ended by a signal").arg(program);
    const QString said = firstLine(errors);
    return said.isEmpty() ? ending : ending + QStringLiteral(": ") + said;
}

int launch(const QString &program, const QStringList &arguments, bool xdgOpen, QString *detail)
{
    // Without a parent: a launcher still running when Kelvra ends is left running.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    // The error output goes to a file of its own, read back when the launcher fails. Not
    // a pipe: the application a launcher starts inherits it, and writing to a pipe nobody
    // reads would stop it, or end it once Kelvra has ended. The file loses its name when
    // this call returns.
    QTemporaryFile errors(QDir::tempPath() + QStringLiteral("/kelvra-launch-XXXXXX"));
    if (errors.open())
        process->setStandardErrorFile(errors.fileName());
    else
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);

    process->start();
    if (process->state() != QProcess::NotRunning) {
        timeout.start(LaunchWaitMilliseconds);
        // The window keeps painting; what the user does meanwhile waits for the answer.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return Accepted;
    }
    process->deleteLater();
    if (process->error() == QProcess::FailedToStart) {
        *detail = QStringLiteral("%1 could not be started: %2")
                          .arg(program, process->errorString());
        return NoAssociation;
    }
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
        return Accepted;
    *detail = failure(program, *process, errors);
    if (process->exitStatus() != QProcess::NormalExit)
        return OtherFailure;
    const int exitCode = process->exitCode();
    if (xdgOpen && exitCode == XdgFileMissing)
        return FileNotFound;
    if (xdgOpen && exitCode == XdgToolMissing)
        return NoAssociation;
    return OtherFailure;
}

} // namespace

int ShellLauncher::run(QWidget *, const QString &verb, const QString &target, QString *detail)
{
    QString unused;
    if (!detail)
        detail = &unused;
    detail->clear();
    const bool open = verb.compare(QStringLiteral("Open"), Qt::CaseInsensitive) == 0;
    const bool print = verb.compare(QStringLiteral("Print"), Qt::CaseInsensitive) == 0;
    if (!open && !print)
        return NoAssociation;

    QString argument = target;
    if (isAddress(target)) {
        if (print)
            return NoAssociation;
    } else {
        const QFileInfo file(target);
        if (const int failure = checkFile(file))
            return failure;
        // An absolute path never reads as an option of the launcher.
        argument = file.absoluteFilePath();
    }

    if (open)
        return launch(QStringLiteral("xdg-open"), {argument}, true, detail);
    return launch(QStringLiteral("lp"), {QStringLiteral("--"), argument}, false, detail);
}
