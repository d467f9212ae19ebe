/*
 * Turns stored milliseconds into an optional time and removes groups of keys with one log line for
 * the whole group.
 */
#include "stored_keys.h"

#include "base/sp_service.h"
#include "logging/log_utils.h"

std::optional<QDateTime> StoredKeys::time(const SpService *store, const StoredValue<qint64> &entry)
{
    const qint64 ms = entry.read(store);
    if (ms <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms);
}

void StoredKeys::removeLogged(const QString &tag, std::initializer_list<QString> keys, const QString &done,
                              const QString &failed)
{
    SpService *store = SpService::to();
    if (!store)
        return;
    bool removed = true;
    for (const QString &key : keys)
        removed = store->remove(key) && removed;
    LogUtils::printLog(tag, removed ? done : failed + u": 无法写入存储");
}
