/*
 * Forwards calls from the QML Navigator singleton to the one process-wide Navigation instance and
 * relays its change signals. The object keeps no state: getters read through on each call, so
 * wrappers in several engines report the same route. Methods that open something return a task QML
 * can await, and the option maps for dialogs and sheets are turned into typed structs first.
 */
#include "navigator_qml.h"

#include "framework/navigation.h"

#include <QQmlEngine>
#include <QQuickItem>

NavigatorQml::NavigatorQml(QObject *parent) : QObject(parent)
{
    // Bindings on currentRoute, previousRoute and depth all refresh through this one signal;
    // without the relay they would go stale. Both connections end when this wrapper is destroyed.
    connect(&Navigation::instance(), &Navigation::routeChanged, this, &NavigatorQml::routeChanged);
    connect(&Navigation::instance(), &Navigation::animatedChanged, this, &NavigatorQml::animatedChanged);
}

NavigatorQml *NavigatorQml::create(QQmlEngine *engine, QJSEngine *)
{
    // One per engine; the engine owns it.
    return new NavigatorQml(engine);
}

QString NavigatorQml::currentRoute() const
{
    return Navigation::instance().currentRoute();
}

QString NavigatorQml::previousRoute() const
{
    return Navigation::instance().previousRoute();
}

int NavigatorQml::depth() const
{
    return int(Navigation::instance().stack().size());
}

void NavigatorQml::attach(QQuickItem *view)
{
    Navigation::instance().attach(view);
}

QCoro::QmlTask NavigatorQml::toNamed(const QString &name, const QVariant &arguments)
{
    return Navigation::instance().toNamed(name, arguments);
}

QCoro::QmlTask NavigatorQml::offNamed(const QString &name, const QVariant &arguments)
{
    return Navigation::instance().offNamed(name, arguments);
}

QCoro::QmlTask NavigatorQml::offAllNamed(const QString &name, const QVariant &arguments)
{
    return Navigation::instance().offAllNamed(name, arguments);
}

QCoro::QmlTask NavigatorQml::push(const QUrl &page, const QVariantMap &properties, int transition)
{
    // The cast checks no range, so callers must pass 0 (Default) to 5 (None); 4 gives
    // SlideFromRight.
    return Navigation::instance().push(page, properties, static_cast<PageTransition::Kind>(transition));
}

bool NavigatorQml::back(const QVariant &result)
{
    return Navigation::instance().back(result);
}

void NavigatorQml::requestBack()
{
    Navigation::instance().requestBack();
}

bool NavigatorQml::canPop() const
{
    return Navigation::instance().canPop();
}

QCoro::QmlTask NavigatorQml::showDialog(const QUrl &content, const QVariantMap &properties,
                                        const QVariantMap &options)
{
    DialogOptions dialog;
    dialog.barrierDismissible = options.value(QStringLiteral("barrierDismissible"), true).toBool();
    // The fallback is read before the assignment, so a missing key keeps the default colour of
    // DialogOptions.
    dialog.barrierColor = options.value(QStringLiteral("barrierColor"), dialog.barrierColor).toString();
    dialog.ownBackground = options.value(QStringLiteral("ownBackground"), false).toBool();
    return Navigation::instance().showDialog(content, properties, dialog);
}

QCoro::QmlTask NavigatorQml::showBottomSheet(const QUrl &content, const QVariantMap &properties,
                                             const QVariantMap &options)
{
    BottomSheetOptions sheet;
    sheet.heightFraction = options.value(QStringLiteral("heightFraction"), sheet.heightFraction).toDouble();
    // These fallbacks are fixed here, so changing a flag's default in BottomSheetOptions would not
    // reach QML callers.
    sheet.dismissible = options.value(QStringLiteral("dismissible"), true).toBool();
    sheet.enableDrag = options.value(QStringLiteral("enableDrag"), true).toBool();
    sheet.fitContent = options.value(QStringLiteral("fitContent"), false).toBool();
    sheet.ownBackground = options.value(QStringLiteral("ownBackground"), false).toBool();
    return Navigation::instance().showBottomSheet(content, properties, sheet);
}

bool NavigatorQml::animated() const
{
    return Navigation::instance().isAnimated();
}
