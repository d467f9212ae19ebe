/*
 * Gives C++ and the QML engine the same object, which runs a tab's bindings inside the owner scope
 * of the shell's route.
 */
#include "home_tabs.h"

#include "framework/feature.h"
#include "framework/registry.h"
#include "framework/route_instance.h"

#include <QLoggingCategory>
#include <QQmlEngine>

#include <exception>

Q_LOGGING_CATEGORY(lcHomeTabs, "queyan.HomeTabs")

HomeTabs *HomeTabs::instance()
{
    static HomeTabs tabs;
    return &tabs;
}

HomeTabs *HomeTabs::create(QQmlEngine *, QJSEngine *)
{
    HomeTabs *tabs = instance();
    // A function-local static must not be deleted by the engine.
    QQmlEngine::setObjectOwnership(tabs, QQmlEngine::CppOwnership);
    return tabs;
}

bool HomeTabs::prepare(int index, RouteInstance *route)
{
    const HomeTab *tab = HomeTab::at(index);
    if (!tab || !route)
        return false;
    Registry::OwnerScope scope(route->owner());
    for (const BindingPtr &binding : tab->bindings) {
        try {
            binding->dependencies(*route);
        } catch (const std::exception &e) {
            // One throwing binding does not stop the rest, and the result is still true.
            qCWarning(lcHomeTabs) << "tab" << index << "bindings failed:" << e.what();
        }
    }
    return true;
}
