#pragma once

#include "base/api_client.h"
#include "base/model/json_fields.h"

#include <QString>

#include <optional>

// What the real-person voice is asked to say.
struct TtsSynthesisRequest
{
    QString text;
    QString voice;
    QString languageType;
    bool forceRegenerate = false;

    Json toJson() const;
};

// Where the real-person voice put its clip.
struct TtsSynthesisResponse
{
    std::optional<QString> audioUrl; // absolute
    std::optional<bool> fromCache;   // logged only

    static Result<TtsSynthesisResponse> fromJson(const Json &json);
};

// The application server's real-person speech synthesis.
class TtsApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/tts/synthesize": the clip's record from "data" when "success"
    // is true (the code is not consulted); each outcome is logged.
    QCoro::Task<ApiResult<TtsSynthesisResponse>> synthesize(TtsSynthesisRequest request) const;
};
