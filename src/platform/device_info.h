#pragma once

#include <QString>

#include <optional>

// What the machine says about itself: its name, its model and its
// operating system release.
struct PlatformDeviceInfo
{
    QString computerName;
    QString modelIdentifier;
    QString releaseText;

    // Nothing when the machine gives no name.
    static std::optional<PlatformDeviceInfo> query();
};
