#pragma once

#include "base/model/json_fields.h"

class SpService;
class QString;

// The JSON text stored under `key`, decoded within JsonBounds. A text over a
// bound is kept aside (SpService::keepAside): the key then reads as absent,
// so the feature starts from its default and never builds the value. Empty
// when the key is absent or holds "".
DecodedJson readStoredJson(SpService &store, const QString &key);
