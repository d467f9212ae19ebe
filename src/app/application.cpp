#include "application.h"

#include "app/app.h"
#include "app/command_line.h"
#include "app/qt_texts.h"
#include "app/startup.h"
#include "base/services/data_service.h"
#include "base/sp_service.h"
#include "base/session/session_events.h"
#include "framework/frame_scheduler.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/app_fonts.h"
#include "platform/deep_link_channel.h"
#include "platform/paths.h"
#include "platform/program_lock.h"
#include "platform/single_instance.h"
#include "webview/web_engine_setup.h"
#include "widgets/app_bar_navigation.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QSocketNotifier>
#include <QThreadPool>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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
    // A warning says enough by itself; only a fatal message, which ends the
    // process, is worth the native trace.
    LogUtils::printErrorStack(message, type == QtFatalMsg ? LogUtils::currentStack() : QString(), guardTag + category);
    inside = false;
}

// The write end of the pipe that carries a quit signal into the event loop.
int quitSignalFd = -1;

void onQuitSignal(int signal)
{
    // Only async-signal-safe calls here. A second signal ends the process at
    // once, should the orderly way hang.
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(quitSignalFd, &number, 1);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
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

// Prints what the command line asked for; true when this start ends here.
bool finishedByCommandLine(const CommandLine &commandLine)
{
    if (commandLine.action == CommandLine::Action::Run)
        return false;
    std::FILE *stream = commandLine.action == CommandLine::Action::Print ? stdout : stderr;
    std::fputs(commandLine.output.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return true;
}

// A start that cannot run says why where the user who started it looks.
int refuseStart(const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    LogUtils::printLog(QStringLiteral("Application"), text, {}, LogLevel::Error, true);
    return 1;
}
} // namespace

void Application::showStoreFailure(QQmlApplicationEngine &engine, const QString &reason)
{
    const QString folder = QFileInfo(Paths::preferencesFile()).absolutePath();
    refuseStart(u"无法打开数据存储（" + folder + u"）: " + reason);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("folder"), folder}, {QStringLiteral("reason"), reason}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Queyan/StoreErrorWindow.qml")));
}

void Application::installErrorHooks()
{
    qInstallMessageHandler(forwardQtMessage);
    std::set_terminate(onTerminate);
}

void Application::installQuitSignals(QCoreApplication &app)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        LogUtils::printLog(QStringLiteral("Application"), QStringLiteral("无法安装退出信号处理"), {}, LogLevel::Warning,
                           true);
        return;
    }
    quitSignalFd = fds[1];
    auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [readFd = fds[0]] {
        unsigned char number = 0;
        if (::read(readFd, &number, 1) != 1)
            return;
        LogUtils::printLog(QStringLiteral("Application"),
                           u"收到信号 " + QString::fromLatin1(number == SIGINT ? "SIGINT" : "SIGTERM") + u"，正在退出", {},
                           LogLevel::Info, true);
        // Out through the event loop, so the store is closed as on any other way out.
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void Application::buildRoot(QQmlApplicationEngine &engine)
{
    // The services bound at the root, kept for the life of the process.
    Startup::registerRootServices();
    // The standard app bars' back arrows go through the navigation.
    AppBarNavigation::install({
        .canGoBack = [] { return Navigation::instance().canPop(); },
        .back = [] { Navigation::instance().requestBack(); },
        .replaceAllWith =
            [](const QString &route) { Navigation::instance().open(route, {}, Navigation::Operation::ReplaceAll); },
    });
    // The client only reports an ended session; the root decides where the
    // user goes: to sign in, each time, but never over a sign-in page.
    QObject::connect(SessionEvents::instance(), &SessionEvents::sessionExpired, &engine, [] {
        Navigation &navigation = Navigation::instance();
        if (QUrl(navigation.currentRoute()).path() != u"/login")
            navigation.offAllNamed(QStringLiteral("/login"));
    });
    App::build(engine);
}

int Application::run(int argc, char **argv)
{
    Paths::keepPrivate();
    QGuiApplication::setApplicationName(QStringLiteral("queyan"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("雀言坊"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUEYAN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("queyan"));
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    // Help, version and an unknown option need no window, nor a display to open one on.
    const CommandLine early = CommandLine::parse(rawArguments, QGuiApplication::applicationVersion(), false);
    if (finishedByCommandLine(early))
        return early.action == CommandLine::Action::Fail ? CommandLine::failedCode : CommandLine::printedCode;
    // The web engine loads with the first web page, not here.
    WebEngineSetup::beforeApplication();
    QGuiApplication app(argc, argv);
    // Qt's own dialogs (the folder chooser) speak Chinese and show Chinese dates.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QtTextsInChinese qtTexts;
    QCoreApplication::installTranslator(&qtTexts);
    // Qt has taken its own options (-platform, -style…); what is left must be ours.
    const CommandLine commandLine = CommandLine::parse(app.arguments(), QGuiApplication::applicationVersion(), true);
    if (finishedByCommandLine(commandLine))
        return commandLine.action == CommandLine::Action::Fail ? CommandLine::failedCode : CommandLine::printedCode;
    // The link of the command line (the desktop entry's "%u"): a program that
    // already runs takes it, and this start ends.
    DeepLinkChannel &channel = DeepLinkChannel::instance();
    const DeepLinkChannel::Launch launch = DeepLinkChannel::Launch::fromArguments(app.arguments());
    const QString socket = Paths::deepLinkSocket();
    using HandOver = DeepLinkChannel::HandOver;
    const HandOver handedOver = launch.isEmpty() ? HandOver::NotDelivered : channel.handOver(launch, socket);
    if (handedOver == HandOver::Delivered)
        return 0;
    if (handedOver == HandOver::TooLong)
        return refuseStart(QStringLiteral("链接过长（超过 %1 KiB），无法交给正在运行的雀言坊，本次启动已结束")
                               .arg(SingleInstance::maxMessageBytes / 1024));
    // Folders an earlier run left open to others are closed before use.
    Paths::ownFolder(Paths::dataDirectory());
    Paths::ownFolder(Paths::appDirectory());
    // One program a data folder: a second one would write the same store.
    ProgramLock lock(ProgramLock::dataFolderLock());
    if (!lock.tryLock()) {
        if (launch.isEmpty() && channel.handOver(launch, socket) == HandOver::Delivered)
            return 0;
        const QString folder = QFileInfo(lock.path()).absolutePath();
        if (lock.heldElsewhere())
            return refuseStart(u"另一个雀言坊正在使用数据目录 " + folder + u"，本次启动已结束");
        // A folder that cannot be locked cannot keep a store either: the user
        // sees why in the store's window, not only on a terminal.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        installQuitSignals(app);
        QQmlApplicationEngine engine;
        showStoreFailure(engine, u"无法锁定数据目录 " + folder + u"（" + lock.error() + u"）");
        app.exec();
        return 1;
    }
    channel.listen(launch, socket);
    // The session bus connects on a worker while start-up runs; its first
    // user (the desktop's colour scheme) would otherwise wait for it here.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installErrorHooks();
    // The loader thread compiles the first window while the rest of the
    // start-up runs here.
    QQmlApplicationEngine engine;
    App::preload(engine);
    installQuitSignals(app);
    AppFonts::loadFirstFrame();
    LogUtils::printLog(QStringLiteral("Application"), u"雀言坊 启动，版本 " + QGuiApplication::applicationVersion(), {},
                       LogLevel::Debug, true);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);

    // What start-up need not wait for waits until the first pages stand.
    FrameScheduler::expectPages();
    QCoro::connect(Startup::init(), &app, [&engine](const Status &started) {
        if (!started && !SpService::to()) {
            showStoreFailure(engine, started.error());
            return;
        }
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
