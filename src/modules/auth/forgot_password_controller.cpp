/*
 * Runs the password reset in two steps: requestCode() has a code mailed through CodeRequest, and
 * modifyPassword() sends that code with the new password. Both return at once while isLoading is
 * set and set it during their own request, so the two never overlap. The page may close while a
 * request is out, so each tests a guarded pointer after its wait before touching members.
 */
#include "forgot_password_controller.h"

#include "domain/account/code_request.h"
#include "framework/navigation.h"
#include "modules/auth/account_form.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
// The texts the server's codes stand for; other codes show the server's message.
QString failureText(const ApiResult<Ack> &result, std::initializer_list<std::pair<int, const char16_t *>> known,
                    const QString &fallback)
{
    // The first pair with a matching code wins.
    for (const auto &[code, text] : known) {
        if (result.hasCode(code))
            return QString::fromUtf16(text);
    }
    return result.message().isEmpty() ? fallback : result.message();
}

// Made outside the coroutine: GCC 12 mishandles a braced record with texts in its frame.
CodeRequest::Texts resetCodeTexts()
{
    return {QStringLiteral("验证码已发送到您的邮箱，请查收"), ForgotPasswordController::networkFailure,
            [](const ApiResult<Ack> &result) {
                return failureText(result, {{400, u"邮箱格式错误"}, {500, u"服务器内部错误"}},
                                   QStringLiteral("发送失败，请稍后重试"));
            }};
}
} // namespace

// m_codes is built from m_api, so m_api must stay declared before it in the class: members are
// initialised in the order of declaration.
ForgotPasswordController::ForgotPasswordController(HttpUtils *http, QObject *parent)
    : Controller(parent), m_api(http), m_codes(new CodeRequest(m_api, countdownSeconds, this))
{
    connect(m_codes, &CodeRequest::changed, this, &ForgotPasswordController::countdownChanged);
}

int ForgotPasswordController::countdown() const
{
    return m_codes->seconds();
}

QString ForgotPasswordController::countdownText() const
{
    return AccountForm::countdownText(m_codes->seconds());
}

void ForgotPasswordController::onClose()
{
    m_codes->close();
    Controller::onClose();
}

QCoro::Task<> ForgotPasswordController::requestCode()
{
    if (isLoading() || !AccountForm::checkEmail(email()))
        co_return;
    if (countdown() != 0) {
        ToastUtils::showWarning(QStringLiteral("请等待倒计时结束后再发送验证码"));
        co_return;
    }
    CodeRequest::Texts texts = resetCodeTexts();
    const QString address = email().trimmed();
    setIsLoading(true);
    QPointer self = this;
    const bool sent = co_await m_codes->request(address, std::move(texts));
    if (!self)
        co_return;
    // A failed request leaves the flag as it was, so a code mailed earlier still counts as sent.
    if (sent)
        setIsCodeSent(true);
    setIsLoading(false);
}

QCoro::Task<> ForgotPasswordController::modifyPassword()
{
    if (isLoading() || !AccountForm::checkEmail(email()))
        co_return;
    const QString typedCode = code().trimmed();
    if (typedCode.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邮箱验证码"));
        co_return;
    }
    // The password is measured and sent as typed, spaces included, while the code and the address
    // are trimmed.
    if (newPassword().size() < 6) {
        ToastUtils::showWarning(QStringLiteral("新密码至少6位"));
        co_return;
    }
    setIsLoading(true);
    QPointer self = this;
    const ApiResult<Ack> result = co_await m_api.modifyPassword(typedCode, email().trimmed(), newPassword());
    if (!self)
        co_return;
    setIsLoading(false);
    // An unanswered request has no code to look up, so it is sorted out first. For a refusal a
    // listed code decides the text, then the server's message, and statusText only when that
    // message is empty.
    if (!result.answered()) {
        ToastUtils::showError(networkFailure);
    } else if (result.isSuccess()) {
        ToastUtils::showSuccess(QStringLiteral("验证码验证成功，密码已修改"));
        Navigation::instance().back();
    } else {
        ToastUtils::showError(failureText(result,
                                          {{400, u"验证码无效或已过期"}, {500, u"服务器内部错误"},
                                           {6004, u"验证码已过期，请重新获取"}},
                                          result.statusText));
    }
}
