#include "application.h"

#include "app/app.h"
#include "base/global.h"
#include "base/services/data_service.h"
#include "base/session/session_events.h"
#include "framework/frame_scheduler.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/app_fonts.h"
#include "webview/web_engine_setup.h"
#include "widgets/app_bar_navigation.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QThreadPool>

#include <exception>

namespace {
const QString guardTag = QStringLiteral("捕获到异常信息：");

void forwardQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (LogUtils::routeOwnMessage(type, context, message))
        return;
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // A log line can itself make Qt warn; never loop.
    static thread_local bool inside = false;
    if (inside)
        return;
    inside = true;
    const QString category = QString::fromLatin1(context.category ? context.category : "default");
    LogUtils::printErrorStack(message, LogUtils::currentStack(), guardTag + category);
    inside = false;
}

void onTerminate()
{
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(), guardTag + u"terminate");
        } catch (...) {
            LogUtils::printErrorStack(QStringLiteral("未知异常"), LogUtils::currentStack(), guardTag + u"terminate");
        }
    }
    std::abort();
}
} // namespace

void Application::installErrorHooks()
{
    qInstallMessageHandler(forwardQtMessage);
    std::set_terminate(onTerminate);
}

void Application::buildRoot(QQmlApplicationEngine &engine)
{
    // The services bound at the root, kept for the life of the process.
    Global::registerRootServices();
    // The standard app bars' back arrows go through the navigation.
    AppBarNavigation::install({
        .canGoBack = [] { return Navigation::instance().canPop(); },
        .back = [] { Navigation::instance().requestBack(); },
        .replaceAllWith =
            [](const QString &route) { Navigation::instance().open(route, {}, Navigation::Operation::ReplaceAll); },
    });
    // The client only signs out; the root decides where the user goes.
    QObject::connect(SessionEvents::instance(), &SessionEvents::sessionExpired, &engine,
                     [] { Navigation::instance().offAllNamed(QStringLiteral("/login")); });
    App::build(engine);
}

int Application::run(int argc, char **argv)
{
    QGuiApplication::setApplicationName(QStringLiteral("queyan"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("雀言坊"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUEYAN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("queyan"));
    // The web engine loads with the first web page, not here.
    WebEngineSetup::beforeApplication();
    QGuiApplication app(argc, argv);
    // The session bus connects on a worker while start-up runs; its first
    // user (the desktop's colour scheme) would otherwise wait for it here.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installErrorHooks();
    AppFonts::loadFirstFrame();
    LogUtils::printLog(QStringLiteral("Application"), u"雀言坊 启动，版本 " + QGuiApplication::applicationVersion(), {},
                       LogLevel::Debug, true);

    QQmlApplicationEngine engine;
    App::preload(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);

    QCoro::connect(Global::init(), &app, [&engine] {
        buildRoot(engine);
        // The fonts no first page draws with wait for its first frame.
        FrameScheduler::afterNextFrame(qApp, [] { AppFonts::load(); });
    });

    int code = 0;
    try {
        code = app.exec();
    } catch (const std::exception &e) {
        LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(), guardTag + u"main");
        code = 1;
    }
    // Pages first, so none of them sees its controller go.
    Navigation::instance().reset();
    Registry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
