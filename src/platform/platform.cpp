#include "platform/platform.h"

#include "platform/qtplatform.h"
#include "platform/toolkit.h"

namespace {
Platform *currentPlatform = nullptr;
}

Platform::~Platform() = default;

int FileDialogResult::error() const
{
    return cancelled ? Toolkit::CancelError : 0;
}

QStringList Platform::qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty())
            continue;
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

Platform &platform()
{
    if (!currentPlatform) {
        static QtPlatform qtPlatform;
        currentPlatform = &qtPlatform;
    }
    return *currentPlatform;
}

void setPlatform(Platform *platform)
{
    currentPlatform = platform;
}
