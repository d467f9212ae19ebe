/*
 * Sends one feedback request, reports the outcome by log and toast, and keeps the submitting flag
 * up meanwhile.
 */
#include "feedback_sheet_form.h"

#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

void FeedbackSheetForm::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    Q_EMIT submittingChanged();
}

QCoro::Task<bool> FeedbackSheetForm::send(FeedbackCreateRequest request, Outcome outcome)
{
    // The form can be destroyed during the await, so after it no member may be touched until this
    // pointer is checked; `outcome` lives in the coroutine's frame and stays usable.
    QPointer<FeedbackSheetForm> self = this;
    setSubmitting(true);
    const FeedbackApi api(m_http);
    const ApiResult<UserFeedback> result = co_await api.createFeedback(request);
    const bool stored = result.isSuccess();
    if (stored) {
        LogUtils::printLog(outcome.tag, outcome.sentLog);
        ToastUtils::showSuccess(outcome.sentToast);
    } else {
        LogUtils::printLog(outcome.tag, outcome.failedLog + u": " + result.failureText(QStringLiteral("无响应")));
        ToastUtils::showError(QStringLiteral("提交失败，请稍后重试"));
    }
    if (!self)
        co_return false;
    // Lowered after a failure as well, so the user can try again.
    setSubmitting(false);
    co_return stored;
}
