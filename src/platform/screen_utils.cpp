/*
 * Turns the window width into layout size classes and a list of allowed orientations. The first
 * width comes from the primary screen; after attach() the window's own width changes feed
 * didChangeMetrics(), which throttles them and passes what is due to apply(). Orientations are
 * filled in by initScreenSize() or when a change crosses the phone limit.
 */
#include "screen_utils.h"

#include "framework/clock.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

ScreenUtils *ScreenUtils::instance()
{
    static ScreenUtils *screen = new ScreenUtils;
    return screen;
}

ScreenUtils *ScreenUtils::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine could delete the shared object, which C++ callers also reach through
    // instance().
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

ScreenUtils::ScreenUtils()
{
    connect(&m_trailing, &ClockTimer::timeout, this, [this] {
        if (m_pendingWidth >= 0)
            didChangeMetrics(m_pendingWidth);
    });
    // Goes straight to apply() and leaves m_lastHandledMs unset, so the first real change is not
    // held back. No screen gives width 0, hence phone.
    const QScreen *screen = QGuiApplication::primaryScreen();
    apply(screen ? screen->availableGeometry().width() : 0);
}

void ScreenUtils::initScreenSize()
{
    updateOrientationSettings();
    if (m_observing)
        return;
    m_observing = true;
    if (QQuickWindow *window = m_window.data())
        connect(window, &QWindow::widthChanged, this, [this](int w) { didChangeMetrics(w); });
}

void ScreenUtils::attach(QQuickWindow *window)
{
    if (!window || window == m_window)
        return;
    // Cuts the old window's connection, so that two windows do not both feed widths.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    connect(window, &QWindow::widthChanged, this, [this](int w) { didChangeMetrics(w); });
    m_observing = true;
    didChangeMetrics(window->width());
}

void ScreenUtils::didChangeMetrics(qreal logicalWidth)
{
    const qint64 now = Clock::current().nowMs();
    // A clock set back starts afresh rather than holding every change back.
    if (m_lastHandledMs && now >= *m_lastHandledMs && now - *m_lastHandledMs < minIntervalMs) {
        // Say the last change was handled at 1000: one at 1200 starts the timer for 300 ms, one at
        // 1400 only replaces the pending width, and that width is applied at 1500.
        m_pendingWidth = logicalWidth;
        if (!m_trailing.isActive())
            m_trailing.start(minIntervalMs - (now - *m_lastHandledMs));
        return;
    }
    m_trailing.stop();
    // A negative width means nothing is pending; the timer's handler tests for it.
    m_pendingWidth = -1;
    m_lastHandledMs = now;
    const bool wasLarge = isLargeScreen();
    apply(logicalWidth);
    if (isLargeScreen() != wasLarge)
        updateOrientationSettings();
}

void ScreenUtils::apply(qreal logicalWidth)
{
    // Read before the setters run, because isLargeScreen() is derived from m_isPhone.
    const bool wasLarge = isLargeScreen();
    setWidth(logicalWidth);
    setIsPhone(logicalWidth < 600);
    setIsTablet(logicalWidth >= 600 && logicalWidth < 1200);
    setIsDesktop(logicalWidth >= 1200);
    if (isLargeScreen() != wasLarge)
        Q_EMIT isLargeScreenChanged();
}

void ScreenUtils::updateOrientationSettings()
{
    // A desktop window has no orientation; the rule is kept for what pages read.
    m_orientations = orientationsForWidth(isLargeScreen() ? 600 : 0);
}

QStringList ScreenUtils::orientationsForWidth(qreal logicalWidth)
{
    if (logicalWidth >= 600)
        return {QStringLiteral("portraitUp"), QStringLiteral("portraitDown"), QStringLiteral("landscapeLeft"),
                QStringLiteral("landscapeRight")};
    return {QStringLiteral("portraitUp"), QStringLiteral("portraitDown")};
}
