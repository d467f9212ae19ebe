#pragma once

#include "base/api_client.h"
#include "base/apis/feedback_records.h"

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

// The user-feedback endpoints. They show nothing: each caller says in one
// toast how its call went. An answer is accepted when "success" is true and
// "code" 0 or 2000; its envelope and records are read strictly
// (base/apis/feedback_records.h).
class FeedbackApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/feedback" with the request's JSON; the stored feedback.
    QCoro::Task<ApiResult<UserFeedback>> createFeedback(const FeedbackCreateRequest &request) const;
    // GET "/api/feedback/my": the signed-in user's feedback in the server's order.
    QCoro::Task<ApiResult<QList<FeedbackResponseDto>>> getMyFeedbacks() const;
};

namespace FeedbackToast {

// The toast of a feedback call that was not accepted, after `action`
// ("提交反馈失败"): ": " and the HTTP status text, ": " and the server's
// message (": 响应数据为空" for an empty answer), or "，请稍后重试" when no
// answer came (the network's own text is English) or it could not be read.
template<typename T>
QString failure(const ApiResult<T> &result, const QString &action)
{
    if (!result.answered())
        return action + u"，请稍后重试";
    if (!result.ok())
        return action + u": " + result.statusText;
    if (!result.body && result.decodeError.isEmpty())
        return action + u": " + BaseModel::emptyMessage;
    if (!result.body)
        return action + u"，请稍后重试";
    return action + u": " + result.message();
}

} // namespace FeedbackToast
