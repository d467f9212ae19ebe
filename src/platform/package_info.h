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

    // What start-up read (load()): the requests, the update check and the
    // pages use it. Empty before.
    static PackageInfo &app();
    static void load() { app() = current(); }
};
