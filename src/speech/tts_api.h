#pragma once

#include "base/api_client.h"
#include "base/model/json_fields.h"

#include <QString>

#include <QCoroTask>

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

    // The answer's record when the server says it succeeded; none (logged) otherwise.
    QCoro::Task<std::optional<TtsSynthesisResponse>> synthesize(TtsSynthesisRequest request) const;
};
