#pragma once

#include "framework/result.h"

#include <QUrl>

#include <QCoroTask>

// Pictures decoded ahead of the page that shows them, into the application's
// image cache (QPixmapCache, bounded by PerformanceConfig).
namespace ImagePrecache {

// Decodes a resource ("qrc:") or local file off the interface thread and
// keeps it under its address. Fails with the reader's reason.
QCoro::Task<Status> decode(QUrl image);

// The cache key of a picture.
QString keyOf(const QUrl &image);

} // namespace ImagePrecache
