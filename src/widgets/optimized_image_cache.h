#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// Decoded pictures kept in memory by key, and the keys whose loading failed
// (not tried again until the cache is cleared). The cache-clearing setting
// empties both.
class OptimizedImageCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static OptimizedImageCache *instance();
    static OptimizedImageCache *create(QQmlEngine *, QJSEngine *);

    void insert(const QString &key, const QImage &image);
    std::optional<QImage> image(const QString &key) const;
    void markFailed(const QString &key);
    bool hasFailed(const QString &key) const { return m_failed.contains(key); }
    bool isEmpty() const { return m_images.isEmpty() && m_failed.isEmpty(); }

    Q_INVOKABLE void clearCache();

private:
    OptimizedImageCache() = default;

    QHash<QString, QImage> m_images;
    QSet<QString> m_failed;
};
