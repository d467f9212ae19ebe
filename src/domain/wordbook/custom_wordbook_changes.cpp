/*
 * Looks the app-wide change flag up in the registry on each call and raises it for its watchers,
 * or logs and returns false when none is registered.
 */
#include "custom_wordbook_changes.h"

#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

ObservableBool *CustomWordbookChanges::flag()
{
    return Registry::instance().find<ObservableBool>(QLatin1String(flagTag));
}

bool CustomWordbookChanges::raise()
{
    ObservableBool *changed = flag();
    if (!changed) {
        LogUtils::printLog(QStringLiteral("CustomWordbookChanges"), QStringLiteral("custom_wordbook_changed 事件未注册"));
        return false;
    }
    changed->raise(true);
    return true;
}
