/*
 * Turns two sources, Qt's application state and the visibility of one window, into a single state
 * string. A signal from either runs follow(), which works the state out afresh and hands it to
 * didChangeAppLifecycleState(), where repeats are dropped and changes announced. Quitting latches
 * m_detached, which outranks both sources.
 */
#include "app_lifecycle_service.h"

#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

#include <QGuiApplication>
#include <QWindow>


void AppLifecycleService::onInit()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycleService::follow);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            // Set before follow() so that platformState() already sees it; it is not reset here,
            // so a window hiding during shutdown cannot turn "detached" into "paused".
            m_detached = true;
            follow();
        });
    }
    attachWindow(Navigation::instance().window());
    setState(platformState());
    LogUtils::printLog(QStringLiteral("AppLifecycleService"), QStringLiteral("应用生命周期服务已初始化"));
}

void AppLifecycleService::attachWindow(QWindow *window)
{
    if (!window || window == m_window)
        return;
    // Without this the previous window's visibility signals would go on triggering follow().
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
    Q_EMIT lifecycleStateChanged(state);
}

QString AppLifecycleService::platformState() const
{
    if (m_detached)
        return QStringLiteral("detached");
    // On the desktop a minimised or hidden window is what "in the background" means.
    if (m_window) {
        // Checked before the application state, so a minimised window gives "paused" even while Qt
        // reports ApplicationInactive.
        const QWindow::Visibility visibility = m_window->visibility();
        if (visibility == QWindow::Minimized || visibility == QWindow::Hidden)
            return QStringLiteral("paused");
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QStringLiteral("resumed");
    switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive:
        return QStringLiteral("resumed");
    case Qt::ApplicationInactive:
        return QStringLiteral("inactive");
    case Qt::ApplicationHidden:
        return QStringLiteral("hidden");
    // Leaves the switch for the final return, which also covers a value outside the listed ones.
    case Qt::ApplicationSuspended:
        break;
    }
    return QStringLiteral("paused");
}

void AppLifecycleService::follow()
{
    didChangeAppLifecycleState(platformState());
}
