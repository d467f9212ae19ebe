#pragma once

#include "base/bean/config_bean.h"
#include "base/bean/user_info_bean.h"
#include "base/model/api_response.h"

#include <QList>

// The envelope readers that API classes hand to a policy of the strict
// family (Envelope::strict(&UserModelFactory::fromJson)), one per kind of
// answer. Each turns the parsed answer (absent for JSON null) into an
// envelope; a failure means the status fields themselves were unreadable.

struct AppConfigModelFactory
{
    static Result<ApiResponse<ConfigBean>> fromJson(const std::optional<Json> &json);
};

struct UserModelFactory
{
    static Result<ApiResponse<UserInfoBean>> fromJson(const std::optional<Json> &json);
};

struct BoolModelFactory
{
    static Result<ApiResponse<bool>> fromJson(const std::optional<Json> &json);
};

struct StringModelFactory
{
    static Result<ApiResponse<QString>> fromJson(const std::optional<Json> &json);
};

struct HintModelFactory
{
    static Result<HintResponse> fromJson(const std::optional<Json> &json);
};

// The status fields alone: an acknowledgement's payload is never read.
struct AckModelFactory
{
    static Result<ApiResponse<Ack>> fromJson(const std::optional<Json> &json);
};
