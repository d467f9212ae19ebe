/*
 * Decodes a stored text and has one that breaks a bound moved aside before returning.
 */
#include "stored_json.h"

#include "base/sp_service.h"

DecodedJson readStoredJson(SpService &store, const QString &key)
{
    DecodedJson decoded = decodeJson(store.getString(key));
    if (decoded.overBounds())
        store.keepAside(key, decoded.error());
    return decoded;
}
