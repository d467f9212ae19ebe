#include "feedback_api.h"

#include "base/model/model_factories.h"
#include "logging/log_utils.h"

Json FeedbackCreateRequest::toJson() const
{
    Json out{{"content", toStdString(content)}};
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

QCoro::Task<ApiResult<Json>> FeedbackApi::createFeedback(const FeedbackCreateRequest &request) const
{
    Json body = request.toJson();
    // The log keeps the tag it always had.
    LogUtils::printLog(QStringLiteral("FeedbackApiService"), u"提交反馈: " + jsonText(body));
    return post(QStringLiteral("/api/feedback"), std::move(body),
                Envelope::successFlagAnd0Or2000(&HintModelFactory::fromJson));
}
