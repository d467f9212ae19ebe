#pragma once

#include "base/api_client.h"

// The body of a new user feedback; absent fields are left out of the JSON.
struct FeedbackCreateRequest
{
    QString content;
    std::optional<QString> category;
    std::optional<QString> contactInfo;
    std::optional<QString> username;
    std::optional<QString> device;
    std::optional<QString> version;

    Json toJson() const;
};

// The user-feedback endpoint. It shows nothing: each caller says in one toast
// how its feedback went.
class FeedbackApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/feedback" with the request's JSON. Stored: "success" true
    // with code 0 or 2000; the created feedback is kept as it came.
    QCoro::Task<ApiResult<Json>> createFeedback(const FeedbackCreateRequest &request) const;
};
