#pragma once

#include <QString>

// The program's package identifier, version and build number.
struct PackageInfo
{
    QString packageName;
    QString version;
    QString buildNumber;

    // Empty texts when the information is unavailable.
    static PackageInfo current();
};
