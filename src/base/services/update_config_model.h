#pragma once

#include "base/model/json_fields.h"

#include <QString>

// The update configuration that the web site publishes as "/gx.json".
struct UpdateConfigModel
{
    QString version;
    QString updateContent;
    bool isForceUpdate = false;
    bool showAndroidUpdatePrompt = false;
    bool needIosUpdatePrompt = false;
    QString androidUpdateUrl;
    QString iosUpdateUrl;

    // A present value of the wrong kind fails the whole record.
    static Result<UpdateConfigModel> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const UpdateConfigModel &) const = default;
};
