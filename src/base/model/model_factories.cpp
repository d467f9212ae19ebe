/*
 * Each reader passes the optional JSON straight on to a static reader of its response type and
 * returns that result unchanged. The two bean readers also hand over the bean's own fromJson, so
 * how a payload is read stays with the bean.
 */
#include "model_factories.h"



Result<ApiResponse<ConfigBean>> AppConfigModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<ConfigBean>::object(json, &ConfigBean::fromJson);
}

Result<ApiResponse<UserInfoBean>> UserModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<UserInfoBean>::object(json, &UserInfoBean::fromJson);
}

Result<ApiResponse<bool>> BoolModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<bool>::simple(json, false);
}

Result<ApiResponse<QString>> StringModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QString>::simple(json, QString());
}

Result<HintResponse> HintModelFactory::fromJson(const std::optional<Json> &json)
{
    return HintResponse::hint(json);
}

Result<ApiResponse<Ack>> AckModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<Ack>::fromJson(json);
}
