/*
 * Shares one static object between C++ and QML; C++ ownership keeps the engine from deleting it.
 */
#include "home_tabs.h"

#include <QQmlEngine>

HomeTabs *HomeTabs::instance()
{
    static HomeTabs tabs;
    return &tabs;
}

HomeTabs *HomeTabs::create(QQmlEngine *, QJSEngine *)
{
    HomeTabs *tabs = instance();
    QQmlEngine::setObjectOwnership(tabs, QQmlEngine::CppOwnership);
    return tabs;
}
