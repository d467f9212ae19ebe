/*
 * Holds images and failed keys in two containers and keeps them disjoint: recording a key in one
 * removes it from the other. Entries stay until replaced or cleared, with no limit on size.
 */
#include "optimized_image_cache.h"

#include <QQmlEngine>

OptimizedImageCache *OptimizedImageCache::instance()
{
    static OptimizedImageCache *cache = new OptimizedImageCache;
    return cache;
}

OptimizedImageCache *OptimizedImageCache::create(QQmlEngine *, QJSEngine *)
{
    OptimizedImageCache *cache = instance();
    // Keeps the QML engine from deleting an object that instance() still hands out.
    QQmlEngine::setObjectOwnership(cache, QQmlEngine::CppOwnership);
    return cache;
}

void OptimizedImageCache::insert(const QString &key, const QImage &image)
{
    m_failed.remove(key);
    m_images.insert(key, image);
}

std::optional<QImage> OptimizedImageCache::image(const QString &key) const
{
    const auto found = m_images.constFind(key);
    // Nothing is returned for failed and unknown keys alike; hasFailed() tells them apart.
    if (found == m_images.constEnd())
        return std::nullopt;
    return *found;
}

void OptimizedImageCache::markFailed(const QString &key)
{
    m_images.remove(key);
    m_failed.insert(key);
}

void OptimizedImageCache::clearCache()
{
    m_images.clear();
    m_failed.clear();
}
