#pragma once

#include "framework/clock.h"
#include "framework/property.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

#include <optional>

class QQuickWindow;
class QQmlEngine;
class QJSEngine;

// Size classes of the window that pages choose their layout by: phone below
// 600 logical pixels, tablet below 1200, desktop from 1200.
class ScreenUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QY_READONLY_PROPERTY(bool, isPhone, setIsPhone, true)
    QY_READONLY_PROPERTY(bool, isTablet, setIsTablet, false)
    QY_READONLY_PROPERTY(bool, isDesktop, setIsDesktop, false)
    QY_READONLY_PROPERTY(qreal, width, setWidth, 0)
    Q_PROPERTY(bool isLargeScreen READ isLargeScreen NOTIFY isLargeScreenChanged)

public:
    static ScreenUtils *instance();
    static ScreenUtils *create(QQmlEngine *, QJSEngine *);

    bool isLargeScreen() const { return !m_isPhone; }
    QStringList preferredOrientations() const { return m_orientations; }
    // The orientations allowed for a window of that logical width.
    static QStringList orientationsForWidth(qreal logicalWidth);

    // Applies the orientation rule and starts following the window, once.
    void initScreenSize();
    // Follows `window`'s width from now on.
    void attach(QQuickWindow *window);
    // A metrics change: applied at most once per 500 ms; the last change of
    // a burst is applied when the 500 ms are over, so the layout never
    // stays on a stale width.
    void didChangeMetrics(qreal logicalWidth);

    static constexpr int minIntervalMs = 500;

Q_SIGNALS:
    void isLargeScreenChanged();

private:
    ScreenUtils();
    void apply(qreal logicalWidth);
    void updateOrientationSettings();

    std::optional<qint64> m_lastHandledMs;
    qreal m_pendingWidth = -1;
    ClockTimer m_trailing;
    bool m_observing = false;
    QPointer<QQuickWindow> m_window;
    QStringList m_orientations;
};
