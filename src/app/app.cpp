/*
 * Brings up the root window in two steps that share one engine. preload() parks asynchronous
 * components on the engine under a common object name; build() fills the translation and
 * navigation singletons, loads the window, opens the route and then deletes the parked components
 * by that name. Without a preload() the build still works, only with nothing read ahead.
 */
#include "app.h"

#include "app/app_pages.h"
#include "app/app_translations.h"
#include "app/focus_release_filter.h"
#include "base/program_settings.h"
#include "base/sp_service.h"
#include "framework/frame_scheduler.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/screen_utils.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

AppLocale App::getLanguage()
{
    // The match is exact: a stored "en_US" gives zh_CN.
    if (ProgramSettings::locale.read(SpService::to()) == u"en")
        return AppLocale(QStringLiteral("en"));
    return AppLocale(QStringLiteral("zh"), QStringLiteral("CN"));
}

namespace {
const QString preloadName = QStringLiteral("rootPreload");
const QUrl rootUrl(QStringLiteral("qrc:/qt/qml/Queyan/Main.qml"));
} // namespace

void App::preload(QQmlApplicationEngine &engine, const QString &route)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QList<QUrl> urls{rootUrl};
    if (const RouteMatch first = AppPages::table().match(route); first.entry && !first.entry->page.isEmpty())
        urls.append(first.entry->page);
    for (const QUrl &url : std::as_const(urls)) {
        // The engine as parent lets build() find these as direct children, and frees them if
        // build() never runs.
        auto *component = new QQmlComponent(&engine, url, QQmlComponent::Asynchronous, &engine);
        component->setObjectName(preloadName);
    }
}

void App::build(QQmlApplicationEngine &engine, const QString &route)
{
    TranslationService &translations = TranslationService::instance();
    translations.setTables(AppTranslations::keys());
    translations.setFallbackLocale(AppLocale(QStringLiteral("en")));
    translations.setLocale(getLanguage());

    // Routes must be set before the open() below looks one up.
    Navigation &navigation = Navigation::instance();
    navigation.setLogWriter(&LogUtils::containerLogWriter);
    navigation.setRoutes(AppPages::table());

    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(rootUrl);
    const auto roots = engine.rootObjects();
    // If loading failed there is no root: the window hooks are skipped, yet the route is still
    // opened.
    if (auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst())) {
        FrameScheduler::setWindow(window);
        ScreenUtils::instance()->attach(window);
        new FocusReleaseFilter(window);
    }
    if (!route.isEmpty())
        navigation.open(route, {}, Navigation::Operation::ReplaceAll);
    // Built now: what preload() read ahead is held by what uses it.
    qDeleteAll(engine.findChildren<QQmlComponent *>(preloadName, Qt::FindDirectChildrenOnly));
}
