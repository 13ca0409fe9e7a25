#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

// A user of the machine: a home of their own with the XDG data and cache folders below
// it (not made yet), in the environment while the value lives.
class TestUser
{
public:
    TestUser()
    {
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        QDir(dir.path()).mkpath(QStringLiteral("home"));
        setVariable("HOME", "@/home");
        setVariable("XDG_DATA_HOME", "@/data");
        setVariable("XDG_CACHE_HOME", "@/cache");
    }
    ~TestUser()
    {
        for (const Saved &variable : saved) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }
    // Sets the variable, "@" standing for the user's folder; "<unset>" unsets it.
    void setVariable(const char *name, QByteArray value) const
    {
        if (value == "<unset>") {
            qunsetenv(name);
            return;
        }
        qputenv(name, value.replace('@', QFile::encodeName(dir.path())));
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    QString links() const { return path(QStringLiteral("data/kelvra/Links.dra")); }
    QString temp() const { return path(QStringLiteral("cache/kelvra/Temp")); }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir dir;
    QList<Saved> saved;
};
