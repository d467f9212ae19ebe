#pragma once

#include "base/stored_entry.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>

// Store reads and removals that several desktop services make alike.
namespace StoredKeys {

// A time stored as milliseconds since the epoch; 0 or less is none.
std::optional<QDateTime> time(const SpService *store, const StoredValue<qint64> &entry);

// Removes every key, also those after one that fails, and logs `done` or
// `failed` under `tag`. Without a store it does nothing.
void removeLogged(const QString &tag, std::initializer_list<QString> keys, const QString &done,
                  const QString &failed);

} // namespace StoredKeys
