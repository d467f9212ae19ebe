/*
 * Builds store keys around an owner and reads a key's text as JSON, moving undecodable text aside.
 */
#include "stored_entry.h"

QString StoredKey::of(const QString &owner) const
{
    return QLatin1String(before) + owner + QLatin1String(after);
}

namespace StoredRecordRead {

std::optional<Json> json(SpService &store, const QString &key)
{
    if (!store.contains(key))
        return std::nullopt;
    DecodedJson decoded = decodeJson(store.getString(key));
    // Empty text counts as no record, so it returns before the branch that keeps faulty text
    // aside.
    if (decoded.fault == DecodedJson::Empty)
        return std::nullopt;
    if (!decoded) {
        store.keepAside(key, decoded.error());
        return std::nullopt;
    }
    // Written by earlier versions for "no record".
    if (decoded.value.is_null())
        return std::nullopt;
    return std::move(decoded.value);
}

} // namespace StoredRecordRead
