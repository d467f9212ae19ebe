#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>

// Work the splash page runs once: the allowed orientations and reading the
// decorative fonts and logo ahead, off the first frame.
class StartupOptimizer : public QObject
{
    Q_OBJECT

public:
    static StartupOptimizer &instance();

    QCoro::Task<> optimizeStartup();
    QCoro::Task<> waitForPreloadCompletion();

    bool isOptimized() const { return m_optimized; }
    bool hasPendingPreloads() const { return m_pending > 0; }
    // Orientation names allowed for the current window width.
    QStringList allowedOrientations() const { return m_orientations; }
    static QStringList orientationsForWidth(qreal logicalWidth);

    static const QStringList &fontAssets();
    static const QStringList &imageAssets();

Q_SIGNALS:
    void preloadsFinished();

private:
    using QObject::QObject;
    void preload(const QString &itemPrefix, const QString &failure, const QStringList &paths);
    void finishOne();

    bool m_optimized = false;
    int m_pending = 0;
    QStringList m_orientations;
};
