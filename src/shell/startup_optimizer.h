#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

// Work the splash page runs once: the allowed orientations and reading the
// decorative fonts and logo ahead, off the first frame.
class StartupOptimizer : public QObject
{
    Q_OBJECT

public:
    // One asset read ahead: the name its failure line gives, and its resource path.
    struct Asset
    {
        QString name;
        QString resource;
    };

    static StartupOptimizer &instance();

    QCoro::Task<> optimizeStartup();
    QCoro::Task<> waitForPreloadCompletion();

    bool isOptimized() const { return m_optimized; }
    bool hasPendingPreloads() const { return m_pending > 0; }
    // Orientation names allowed for the current window width.
    QStringList allowedOrientations() const { return m_orientations; }
    static QStringList orientationsForWidth(qreal logicalWidth);
    // The resources the preloads have read through, in the order read.
    QStringList readAssets() const { return m_read; }

    // The two script fonts by name ("MarckScript"); the logo and the mask image by asset path.
    static QList<Asset> fontAssets();
    static QList<Asset> imageAssets();
    // Reads each asset through once (the bytes are dropped) and logs each one
    // that cannot be read as `itemPrefix` + name + `failure` + error, going on
    // with the next; the resources that were read.
    static QStringList preRead(const QList<Asset> &assets, const QString &itemPrefix, const QString &failure);

Q_SIGNALS:
    void preloadsFinished();

private:
    using QObject::QObject;
    void finishOne(const QStringList &read);

    bool m_optimized = false;
    int m_pending = 0;
    QStringList m_orientations;
    QStringList m_read;
};
