/*
 * Derives one state name from the window's visibility, the application's state and whether the
 * program is quitting. Signals from these sources lead to follow(), which works the state out
 * afresh and passes it on; a state equal to the stored one ends there. A real change is stored,
 * acted on and then announced. The screen-awake lock depends on that state and on the audio flag
 * together.
 */
#include "app_lifecycle_service.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/screen_awake_lock.h"
#include "speech/background_audio_service.h"

#include <QGuiApplication>
#include <QPointer>

namespace {
const QString appLifecycleServiceTag = QStringLiteral("AppLifecycleService");
} // namespace

AppLifecycleService::AppLifecycleService(QObject *parent) : Controller(parent), m_lock(new ScreenAwakeLock(this)) {}

void AppLifecycleService::onInit()
{
    Controller::onInit();
    // Without a GUI application the cast gives null and no signals are followed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycleService::follow);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            // Never reset, and stateFor tests it first, so later window changes while quitting
            // cannot bring another state back.
            m_detached = true;
            follow();
        });
    }
    attachWindow(Navigation::instance().window());
    // Sets the starting state directly, without lifecycleStateChanged; attachWindow may already
    // have announced it if there was a window.
    setState(platformState());
    LogUtils::printLog(appLifecycleServiceTag, QStringLiteral("应用生命周期服务已初始化"));
}

void AppLifecycleService::attachWindow(QWindow *window)
{
    if (!window || window == m_window)
        return;
    // The former window must no longer trigger follow(), since the state is now read from the new
    // one.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    connect(window, &QWindow::visibilityChanged, this, &AppLifecycleService::follow);
    follow();
}

void AppLifecycleService::didChangeAppLifecycleState(const QString &state)
{
    if (state == this->state())
        return;
    setState(state);
    if (state == u"resumed") {
        LogUtils::printLog(appLifecycleServiceTag, QStringLiteral("应用回到前台"));
    } else if (state == u"detached") {
        LogUtils::printLog(appLifecycleServiceTag, QStringLiteral("应用已分离"));
        releaseLock();
    } else {
        // Takes "paused", "hidden", "inactive" and any other name alike.
        enterBackground();
    }
    // Comes last, so observers find the new state stored and the lock already dealt with.
    Q_EMIT lifecycleStateChanged(state);
}

void AppLifecycleService::enterBackground()
{
    LogUtils::printLog(appLifecycleServiceTag, QStringLiteral("应用进入后台，开始优化资源"));
    // Asks the playlist itself where there is one; otherwise the value last given to
    // setAudioPlaying stands.
    if (const BackgroundAudioService *playlist = BackgroundAudioService::to())
        m_audioPlaying = playlist->isPlaying();
    if (!m_audioPlaying)
        releaseLock();
}

void AppLifecycleService::setAudioPlaying(bool playing)
{
    // Must be stored before releaseLock, which refuses while the flag is true.
    m_audioPlaying = playing;
    if (playing && isInBackground()) {
        QCoro::connect(m_lock->enable(), this, [](const Status &enabled) {
            if (!enabled)
                LogUtils::printLog(appLifecycleServiceTag, u"启用wakelock失败: " + enabled.error());
        });
    } else if (!playing && isInBackground()) {
        releaseLock();
    }
}

void AppLifecycleService::releaseLock()
{
    if (!m_lock->isEnabled() || m_audioPlaying)
        return;
    QCoro::connect(m_lock->disable(), this, [](const Status &disabled) {
        if (disabled)
            LogUtils::printLog(appLifecycleServiceTag, QStringLiteral("已禁用wakelock以节省电量"));
        else
            LogUtils::printLog(appLifecycleServiceTag, u"禁用wakelock失败: " + disabled.error());
    });
}

QString AppLifecycleService::platformState() const
{
    std::optional<QWindow::Visibility> window;
    // Without a window the value stays empty and the application's state alone decides.
    if (m_window)
        window = m_window->visibility();
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return stateFor(window, gui ? QGuiApplication::applicationState() : Qt::ApplicationActive, m_detached);
}

QString AppLifecycleService::stateFor(std::optional<QWindow::Visibility> window, Qt::ApplicationState application,
                                      bool detached)
{
    // The order sets the priority: quitting beats the window, and the window beats the
    // application. A minimised window of an active application is therefore "paused".
    if (detached)
        return QStringLiteral("detached");
    // On the desktop a minimised or hidden window is what "in the background" means.
    if (window && (*window == QWindow::Minimized || *window == QWindow::Hidden))
        return QStringLiteral("paused");
    switch (application) {
    case Qt::ApplicationActive:
    case Qt::ApplicationInactive:
        // Another window having the focus is no leaving: the window is still in sight.
        return QStringLiteral("resumed");
    case Qt::ApplicationHidden:
        return QStringLiteral("hidden");
    case Qt::ApplicationSuspended:
        break;
    }
    return QStringLiteral("paused");
}

void AppLifecycleService::follow()
{
    didChangeAppLifecycleState(platformState());
}
