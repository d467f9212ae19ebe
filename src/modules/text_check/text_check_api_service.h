#pragma once

#include "base/api_client.h"
#include "modules/text_check/text_check_models.h"

#include <QCoroTask>
#include <optional>

// The text check over the shared application-server client (its headers,
// time-out and retries): POST "/api/text-check/check", whose answer is read
// whole, without the shared envelope.
class TextCheckApiService : public ApiClient
{
public:
    using ApiClient::ApiClient;

    QCoro::Task<ApiResult<TextCheckResponse>> checkText(TextCheckRequest request) const;
};

// What the check answered, with its toasts: a failed request, an empty body
// or an answer that does not decode shows why and gives none; an answer
// with "success" false is given after its message is shown.
std::optional<TextCheckResponse> textCheckAnswer(const ApiResult<TextCheckResponse> &result);
