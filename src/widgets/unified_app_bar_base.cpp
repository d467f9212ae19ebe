/*
 * Decides what the app bar's leading tile and back arrow do: a connected leadingPressed handler
 * takes the press over, otherwise navigation callbacks held in one process-wide object run. Those
 * callbacks have to be installed before a press can navigate; until then a press without a handler
 * only logs a warning.
 */
#include "unified_app_bar_base.h"

#include "app_bar_navigation.h"
#include "logging/log_utils.h"

#include <QMetaMethod>

namespace {
const QString unifiedAppBarBaseTag = QStringLiteral("UnifiedAppBar");
}

AppBarNavigation &AppBarNavigation::current()
{
    static AppBarNavigation navigation;
    return navigation;
}

// Replaces the whole set, so a callback left empty in the argument is cleared, not kept from the
// previous set.
void AppBarNavigation::install(AppBarNavigation navigation)
{
    current() = std::move(navigation);
}

bool UnifiedAppBarBase::hasLeadingHandler() const
{
    // Counts QML handlers (onLeadingPressed, Connections) as well as C++ ones.
    return isSignalConnected(QMetaMethod::fromSignal(&UnifiedAppBarBase::leadingPressed));
}

void UnifiedAppBarBase::activateLeading()
{
    if (hasLeadingHandler()) {
        Q_EMIT leadingPressed();
        return;
    }
    const AppBarNavigation &navigation = AppBarNavigation::current();
    if (!navigation.back) {
        LogUtils::printLog(unifiedAppBarBaseTag, QStringLiteral("导航尚未就绪，无法返回"), {}, LogLevel::Warning, true);
        return;
    }
    navigation.back();
}

void UnifiedAppBarBase::activateSimpleBack()
{
    if (hasLeadingHandler()) {
        Q_EMIT leadingPressed();
        return;
    }
    const AppBarNavigation &navigation = AppBarNavigation::current();
    // Both callbacks must be present and a previous page must exist; if any of these fails, the
    // stack is replaced with "/home".
    if (navigation.canGoBack && navigation.canGoBack() && navigation.back) {
        navigation.back();
        return;
    }
    if (!navigation.replaceAllWith) {
        LogUtils::printLog(unifiedAppBarBaseTag, QStringLiteral("导航尚未就绪，无法返回"), {}, LogLevel::Warning, true);
        return;
    }
    navigation.replaceAllWith(QStringLiteral("/home"));
}
