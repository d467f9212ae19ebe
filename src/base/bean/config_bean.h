#pragma once

#include "base/bean/user_info_bean.h"
#include "base/bean/wordbook.h"
#include "base/model/json_fields.h"

#include <QList>

#include <optional>

// The application configuration that the server hands out with the user's
// account data. Only `userDto` is read; the rest is kept as received.
struct ConfigBean
{
    std::optional<JsonNumber> needUpdate;
    std::optional<QString> latestVersion;
    std::optional<QString> updateInfo;
    std::optional<QString> downloadUrl;
    std::optional<qint64> loadImageSource;
    std::optional<QList<CategoryBean>> categories;
    std::optional<UserDto> userDto;

    static Result<ConfigBean> fromJson(const Json &json);
    Json toJson() const;
};
