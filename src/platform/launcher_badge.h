#pragma once

#include "framework/result.h"

// The count on the program's icon in the launcher or dock: the launcher-entry
// signal of the session bus (com.canonical.Unity.LauncherEntry) for the
// program's desktop entry. A launcher that does not listen shows nothing.
class LauncherBadge
{
public:
    // Whether a launcher could hear it: the session bus is there.
    static bool isSupported();
    // 0 hides the badge; a failure when the signal cannot go out.
    static Status setCount(qint64 count);

    static constexpr const char *objectPath = "/com/canonical/unity/launcherentry/queyan";
};
