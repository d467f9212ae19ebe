/*
 * Sends feedback and lists the user's own, logging the start and the outcome of each call. Both
 * methods decode through FeedbackEnvelope under the same policy, pass the result to
 * logFeedbackOutcome and return it unchanged, so a failure reaches the caller as a result to
 * inspect.
 */
#include "feedback_api.h"

#include "base/credential_mask.h"
#include "logging/log_utils.h"

namespace {
const QString feedbackCreateTag = QStringLiteral("FeedbackApiService.createFeedback");
const QString feedbackListTag = QStringLiteral("FeedbackApiService.getMyFeedbacks");

// The order of the tests matters: a missing answer or HTTP error comes first, then a 2xx answer
// without a body, where an empty decodeError means nothing was sent and a filled one means it was
// unreadable. Only then can the policy tell accepted from refused.
template<typename T>
void logFeedbackOutcome(const QString &tag, const ApiResult<T> &result, const QString &accepted,
                        const QString &refused)
{
    if (!result.ok())
        LogUtils::printLog(tag, u"API请求失败: " + result.statusText);
    else if (!result.body)
        LogUtils::printLog(tag, result.decodeError.isEmpty() ? BaseModel::emptyMessage : u"解析响应异常: " + result.decodeError);
    else if (result.isSuccess())
        LogUtils::printLog(tag, accepted);
    else
        LogUtils::printLog(tag, refused + result.message());
}
} // namespace

Json FeedbackCreateRequest::toJson() const
{
    Json out{{"content", toStdString(content)}};
    // Tests presence, not content: a field set to an empty string is still sent as "".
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

QCoro::Task<ApiResult<UserFeedback>> FeedbackApi::createFeedback(const FeedbackCreateRequest &request) const
{
    // request is a reference, so it is read completely here, before the co_await below can
    // suspend.
    Json body = request.toJson();
    // Must precede the std::move of body below; the masking is for the log text only.
    LogUtils::printLog(feedbackCreateTag, u"开始创建反馈: " + jsonText(CredentialMask::masked(body, CredentialMask::requestKeys())));
    // Named before the await (see the lifetime rule in docs/ARCHITECTURE.md).
    ApiDecoder<UserFeedback> decoder{ApiPolicy::SuccessFlagAnd0Or2000, &FeedbackEnvelope::feedback};
    QCoro::Task<ApiResult<UserFeedback>> call = postOnce(QStringLiteral("/api/feedback"), std::move(body), std::move(decoder));
    const ApiResult<UserFeedback> result = co_await std::move(call);
    logFeedbackOutcome(feedbackCreateTag, result, QStringLiteral("反馈创建成功"), QStringLiteral("反馈创建失败: "));
    co_return result;
}

QCoro::Task<ApiResult<QList<FeedbackResponseDto>>> FeedbackApi::getMyFeedbacks() const
{
    LogUtils::printLog(feedbackListTag, QStringLiteral("开始获取我的反馈列表"));
    ApiDecoder<QList<FeedbackResponseDto>> decoder{ApiPolicy::SuccessFlagAnd0Or2000, &FeedbackEnvelope::feedbackList};
    QCoro::Task<ApiResult<QList<FeedbackResponseDto>>> call = get(QStringLiteral("/api/feedback/my"), std::move(decoder));
    ApiResult<QList<FeedbackResponseDto>> result = co_await std::move(call);
    // data() is null without a payload, hence the 0. The count is logged only if the answer is
    // accepted.
    const qsizetype count = result.data() ? result.data()->size() : 0;
    logFeedbackOutcome(feedbackListTag, result, u"反馈列表获取成功，共 " + QString::number(count) + u" 条",
                       QStringLiteral("反馈列表获取失败: "));
    co_return result;
}
