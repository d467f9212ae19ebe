/*
 * Gives C++ and QML the same object, built on first use and marked C++-owned so that the QML
 * engine does not delete it.
 */
#include "screen_utils.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

ScreenUtils *ScreenUtils::instance()
{
    static ScreenUtils *screen = new ScreenUtils;
    return screen;
}

ScreenUtils *ScreenUtils::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ScreenUtils::initScreenSize()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setWidth(screen->geometry().width());
}
