/*
 * Submits feedback and leaves the verdict to a second step: createFeedback returns whatever came
 * back, and the caller passes that result to isAccepted.
 */
#include "feedback_api_service.h"

#include "logging/log_utils.h"

Json FeedbackCreateRequest::toJson() const
{
    Json out{{"content", toStdString(content)}};
    // Skips absent fields, so the server sees no key for them rather than a null.
    const auto add = [&out](const char *key, const std::optional<QString> &value) {
        if (value)
            out[key] = toStdString(*value);
    };
    add("category", category);
    add("contactInfo", contactInfo);
    add("username", username);
    add("device", device);
    add("version", version);
    return out;
}

QCoro::Task<ApiResult<Json>> FeedbackApiService::createFeedback(const FeedbackCreateRequest &request) const
{
    Json body = request.toJson();
    LogUtils::printLog(QStringLiteral("FeedbackApiService"), u"提交反馈: " + jsonText(body));
    return post<Json>(QStringLiteral("/api/feedback"), std::move(body),
                      [](const std::optional<Json> &json) { return ResultResponseUserFeedback::hint(json); });
}

bool FeedbackApiService::isAccepted(const ApiResult<Json> &result)
{
    // Also guards the dereference below, since a failed call may carry no body.
    if (!result.ok() || !result.body)
        return false;
    const ResultResponseUserFeedback &envelope = *result.body;
    // Both conditions must hold: code 2000 with success false is not accepted, nor is success true
    // with a code such as 2302.
    return envelope.success == true && (envelope.hasCode(0) || envelope.hasCode(BaseModel::successCode));
}
