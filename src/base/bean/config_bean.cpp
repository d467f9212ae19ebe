/*
 * Reads the app configuration with its categories and user data from JSON, and writes it back.
 * Members are optional, so a value that did not come stays distinct from zero or an empty text.
 */
#include "config_bean.h"

Result<CategoryBean> CategoryBean::fromJson(const Json &json)
{
    return decodeRecord<CategoryBean>([&] {
        const JsonReader r(json);
        // Filled by position, so the order must follow the members' declaration.
        return CategoryBean{r.integer("categoryId"), r.text("categoryName")};
    });
}

Json CategoryBean::toJson() const
{
    return Json{{"categoryId", JsonWrite::value(categoryId)}, {"categoryName", JsonWrite::value(categoryName)}};
}

Result<ConfigBean> ConfigBean::fromJson(const Json &json)
{
    return decodeRecord<ConfigBean>([&] {
        const JsonReader r(json);
        ConfigBean config;
        config.needUpdate = r.number("needUpdate");
        config.latestVersion = r.text("latestVersion");
        config.updateInfo = r.text("updateInfo");
        config.downloadUrl = r.text("downloadUrl");
        config.loadImageSource = r.integer("loadImageSource");
        config.categories = r.records<CategoryBean>("categories");
        config.userDto = r.record<UserDto>("userDto");
        return config;
    });
}

Json ConfigBean::toJson() const
{
    Json out = Json::object();
    // This key and the next four are written whether or not they are set.
    out["needUpdate"] = JsonWrite::value(needUpdate);
    out["latestVersion"] = JsonWrite::value(latestVersion);
    out["updateInfo"] = JsonWrite::value(updateInfo);
    out["downloadUrl"] = JsonWrite::value(downloadUrl);
    out["loadImageSource"] = JsonWrite::value(loadImageSource);
    // Unlike the scalars, an unset list or user record gets no key. An empty list is set, so its
    // key stays.
    if (categories)
        out["categories"] = JsonWrite::records(*categories);
    if (userDto)
        out["userDto"] = userDto->toJson();
    return out;
}
