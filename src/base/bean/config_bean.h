#pragma once

#include "base/bean/user_info_bean.h"
#include "base/model/json_fields.h"

#include <QList>

#include <optional>

// A word-book category of the store, as the app configuration lists them.
struct CategoryBean
{
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;

    static Result<CategoryBean> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CategoryBean &) const = default;
};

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
