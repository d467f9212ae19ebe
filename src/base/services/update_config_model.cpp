/*
 * Converts the update configuration from and to JSON, using the same seven keys in both
 * directions, so a renamed key has to change in both methods.
 */
#include "update_config_model.h"

Result<UpdateConfigModel> UpdateConfigModel::fromJson(const Json &json)
{
    return decodeRecord<UpdateConfigModel>([&] {
        const JsonReader r(json);
        UpdateConfigModel m;
        // A missing value becomes empty text or false: a record holding just "version" still
        // decodes, with the three flags off and the other texts empty.
        m.version = r.text("version").value_or(QString());
        m.updateContent = r.text("updateContent").value_or(QString());
        m.isForceUpdate = r.boolean("isForceUpdate").value_or(false);
        m.showAndroidUpdatePrompt = r.boolean("showAndroidUpdatePrompt").value_or(false);
        m.needIosUpdatePrompt = r.boolean("needIosUpdatePrompt").value_or(false);
        m.androidUpdateUrl = r.text("androidUpdateUrl").value_or(QString());
        m.iosUpdateUrl = r.text("iosUpdateUrl").value_or(QString());
        return m;
    });
}

Json UpdateConfigModel::toJson() const
{
    // Defaults are written out as well, so a key absent on reading reappears here as "" or false.
    return Json{{"version", toStdString(version)},
                {"updateContent", toStdString(updateContent)},
                {"isForceUpdate", isForceUpdate},
                {"showAndroidUpdatePrompt", showAndroidUpdatePrompt},
                {"needIosUpdatePrompt", needIosUpdatePrompt},
                {"androidUpdateUrl", toStdString(androidUpdateUrl)},
                {"iosUpdateUrl", toStdString(iosUpdateUrl)}};
}
