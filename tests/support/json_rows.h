#pragma once

#include "base/model/json_fields.h"

#include <QMetaType>

// Tests take the server's JSON bodies as table rows. Kept out of the common
// headers: declaring it costs every file that includes it about a second.
Q_DECLARE_METATYPE(Json)
