#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Kelvra's settings in a folder of their own while the value lives: XDG_CONFIG_HOME names
// a fresh temporary folder, so the windows made meanwhile start from the defaults and what
// they keep reaches no other test and never the user's own settings. Afterwards the
// variable is as it was.
class ScratchSettings
{
public:
    ScratchSettings()
        : saved(qgetenv("XDG_CONFIG_HOME"))
        , wasSet(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    }
    ~ScratchSettings()
    {
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    ScratchSettings(const ScratchSettings &) = delete;
    ScratchSettings &operator=(const ScratchSettings &) = delete;

    // The folder XDG_CONFIG_HOME names, and Kelvra's file in it.
    QString path() const { return dir.path(); }
    QString file() const { return dir.filePath(QStringLiteral("Kelvra/Kelvra.conf")); }

private:
    QTemporaryDir dir;
    QByteArray saved;
    bool wasSet;
};
