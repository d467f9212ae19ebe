/*
 * Converts the three status fields between JSON and BaseModel; an absent answer becomes a fixed
 * unsuccessful status instead of a failure.
 */
#include "base_model.h"

BaseModel BaseModel::empty()
{
    BaseModel model;
    model.success = false;
    model.message = emptyMessage;
    model.code = JsonNumber::ofInteger(emptyCode);
    return model;
}

Result<BaseModel> BaseModel::fromJson(const std::optional<Json> &json)
{
    if (!json)
        return empty();
    return decodeRecord<BaseModel>([&] {
        const JsonReader r(*json);
        BaseModel model;
        model.success = r.boolean("success");
        model.message = r.text("message");
        model.code = r.number("code");
        return model;
    });
}

Json BaseModel::toJson() const
{
    Json out = Json::object();
    // An unset field is written as null, not left out, and fromJson reads that null back as unset.
    out["success"] = JsonWrite::value(success);
    out["message"] = JsonWrite::value(message);
    out["code"] = JsonWrite::value(code);
    return out;
}
