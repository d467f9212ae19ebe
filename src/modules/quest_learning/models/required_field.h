#pragma once

#include "base/model/json_fields.h"

#include <optional>

// A field a quest record cannot do without: absent (or null) fails the record.
template<typename T>
T requiredField(const std::optional<T> &value, const char *key)
{
    if (!value)
        throw DecodeError(u"缺少字段 \"" + QString::fromUtf8(key) + u"\"");
    return *value;
}
