/*
 * Works out the state folder's place from the environment and makes it, or a subfolder of it, on
 * demand; nothing is cached between calls.
 */
#include "formats/statefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace StateFolder {

QString path()
{
    QString base = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/kelvra"));
}

QString ensure(const QString &subfolder)
{
    const QString root = path();
    const QString folder = subfolder.isEmpty() ? root : root + QLatin1Char('/') + subfolder;
    if (!QDir().mkpath(folder))
        return QString();
    const QFileDevice::Permissions ownerOnly
            = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Set on each call, not just for new folders, so one that already existed with wider rights is
    // set to owner-only too.
    for (const QString &made : {root, folder})
        QFile::setPermissions(made, ownerOnly);
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace StateFolder
