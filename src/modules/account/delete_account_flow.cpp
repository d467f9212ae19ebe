/*
 * Walks the user through an account deletion request, one step at a time. Each step's answers
 * decide through canProceed whether next() may go on, and the last step lets submitRequest send
 * the collected answers as feedback. Only an accepted request goes on to the stored mark, the
 * sign-out and the sign-in page; a refused one leaves the step and the answers as they are for
 * another try.
 */
#include "delete_account_flow.h"

#include "base/apis/feedback_api.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString flowTag = QStringLiteral("DeleteAccountFlow");
} // namespace

DeleteAccountFlow::DeleteAccountFlow(QObject *parent) : QObject(parent)
{
    // answersChanged is the notifier of canProceed, so every property that canProceed reads must
    // be in this list, or the page keeps an old value. The satisfaction and the suggestion are
    // left out because no step depends on them.
    for (auto signal : {&DeleteAccountFlow::currentStepChanged, &DeleteAccountFlow::dataLossAcknowledgedChanged,
             &DeleteAccountFlow::backupMadeChanged, &DeleteAccountFlow::irreversibilityUnderstoodChanged,
             &DeleteAccountFlow::selectedReasonChanged, &DeleteAccountFlow::reasonConfirmedChanged,
             &DeleteAccountFlow::confirmationTextChanged, &DeleteAccountFlow::noRecoveryAcknowledgedChanged,
             &DeleteAccountFlow::paidItemsAcknowledgedChanged, &DeleteAccountFlow::reloginCancelsAcknowledgedChanged,
             &DeleteAccountFlow::coolingOffAgreedChanged, &DeleteAccountFlow::risksAcceptedChanged,
             &DeleteAccountFlow::decisionIsFinalChanged})
        connect(this, signal, this, &DeleteAccountFlow::answersChanged);
}

QStringList DeleteAccountFlow::reasons()
{
    return {QStringLiteral("不再需要该账号/更换平台"), QStringLiteral("担心隐私/数据安全"),
            QStringLiteral("功能不符合预期/体验不佳")};
}

bool DeleteAccountFlow::canProceed() const
{
    // Steps count from 0 here: case 2 is the third step. Steps 4 and 5 have no case and may always
    // be passed.
    switch (currentStep()) {
    case 0:
        return dataLossAcknowledged() && backupMade() && irreversibilityUnderstood();
    case 1:
        return selectedReason() >= 0 && selectedReason() < reasons().size() && reasonConfirmed();
    case 2:
        return confirmationText().trimmed() == confirmationPhrase;
    case 3:
        return noRecoveryAcknowledged() && paidItemsAcknowledged() && reloginCancelsAcknowledged();
    case 6:
        return coolingOffAgreed();
    case 7:
        return risksAccepted() && decisionIsFinal();
    default:
        return true;
    }
}

void DeleteAccountFlow::next()
{
    if (!isLastStep() && canProceed())
        setCurrentStep(currentStep() + 1);
}

void DeleteAccountFlow::previous()
{
    if (currentStep() > 0 && !isSubmitting())
        setCurrentStep(currentStep() - 1);
}

QString DeleteAccountFlow::requestContent() const
{
    const QStringList all = reasons();
    const int reason = selectedReason();
    const QString suggestionText = suggestion().trimmed();
    // The rating is rounded, then held within 1 to 5: 3.6 gives "4/5" and 0.2 gives "1/5".
    return u"注销原因：" + (reason >= 0 && reason < all.size() ? all.at(reason) : u"未选择"_qs)
           + u"\n满意度：" + QString::number(std::clamp(qRound(satisfaction()), 1, 5)) + u"/5"
           + u"\n建议：" + (suggestionText.isEmpty() ? u"未填写"_qs : suggestionText);
}

QCoro::Task<bool> DeleteAccountFlow::submitRequest()
{
    if (!isLastStep() || !canProceed() || isSubmitting())
        co_return false;
    // Set before the first suspension, so a second submit returns false and previous() stays put
    // until the answer is in.
    setIsSubmitting(true);
    FeedbackCreateRequest request;
    request.content = requestContent();
    request.category = feedbackCategory;
    if (UserManager *users = UserManager::instance())
        request.username = users->userInfo().nickname;
    // The page may close while the request is on its way; no member may be touched after the wait
    // until this pointer is checked.
    QPointer self = this;
    const FeedbackApi api;
    QCoro::Task<ApiResult<UserFeedback>> call = api.createFeedback(request);
    const ApiResult<UserFeedback> result = co_await std::move(call);
    if (!self)
        co_return false;
    setIsSubmitting(false);
    if (!result.isSuccess()) {
        LogUtils::printLog(flowTag, u"注销申请提交失败: " + FeedbackToast::failure(result, QStringLiteral("提交失败")));
        ToastUtils::showError(QStringLiteral("提交失败，请稍后重试"));
        co_return false;
    }
    storedPending.write(SpService::to(), true);
    ToastUtils::showSuccess(QStringLiteral("你的账号将在7个工作日内完成注销。在此期间重新登录将自动取消注销申请。"));
    if (AuthService *auth = AuthService::to())
        auth->signOut();
    Navigation::instance().offAllNamed(QStringLiteral("/login"));
    co_return true;
}
