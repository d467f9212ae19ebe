/*
 * Reads a stored time and removes groups of keys; only the removal looks up the shared store
 * itself, while the read uses the one passed in.
 */
#include "stored_keys.h"

#include "base/sp_service.h"
#include "logging/log_utils.h"

std::optional<QDateTime> StoredKeys::time(const SpService &store, const char *key)
{
    const qint64 ms = store.getInt(QLatin1String(key));
    if (ms <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms);
}

void StoredKeys::removeLogged(const QString &tag, std::initializer_list<const char *> keys, const QString &done,
                              const QString &failed)
{
    SpService *store = SpService::to();
    if (!store)
        return;
    bool removed = true;
    // remove() stands on the left of && on purpose: the other way round, the first failure would
    // skip the removal of all later keys.
    for (const char *key : keys)
        removed = store->remove(QLatin1String(key)) && removed;
    LogUtils::printLog(tag, removed ? done : failed + u": 无法写入存储");
}
