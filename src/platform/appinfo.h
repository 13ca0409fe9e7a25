#pragma once

#include <QString>

// Kelvra's identity and its one setting.
namespace AppInfo {
inline QString title()
{
    return QStringLiteral("Kelvra");
}
inline constexpr int VersionMajor = 4;
inline constexpr int VersionMinor = 0;
// The version as major "." minor: "4.0".
inline QString version()
{
    return QString::number(VersionMajor) + QLatin1Char('.') + QString::number(VersionMinor);
}
// The maker's home page: opened from the Help menu and the logos, and written into the
// second comment line of every generated block.
inline QString homePageAddress()
{
    return QStringLiteral("https://www.kelvra.example/");
}
inline QString helpFile()
{
    return QStringLiteral("DodavEdaz.hlp");
}
} // namespace AppInfo
