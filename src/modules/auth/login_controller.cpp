/*
 * Signs a user in by email and password or through Apple, and finds out whether WeChat sign-in can
 * be offered. Both sign-ins check the agreement, set isLoading, wait for the server and let
 * AccountForm judge the answer, then complete the sign-in or show an error. They share isLoading,
 * so one blocks the other while it runs. The controller can be destroyed during a wait, so a
 * guarded pointer is tested before members are touched again.
 */
#include "login_controller.h"

#include "base/api.h"
#include "base/session/user_manager.h"
#include "logging/log_utils.h"
#include "modules/auth/account_form.h"
#include "modules/auth/wechat_login_service.h"
#include "platform/apple_sign_in.h"
#include "widgets/toast_utils.h"

namespace {
const QString loginControllerTag = QStringLiteral("LoginController");
const QString agreementFirst = QStringLiteral("请先同意用户协议和隐私政策");
const QString emailFailed = QStringLiteral("邮箱或密码错误，请重试");
const QString appleFailed = QStringLiteral("Apple登录失败，请重试");

bool isCancel(const QString &error)
{
    // Goes by the wording of the message and minds upper and lower case: "Canceled" with a capital
    // would not count as a cancel.
    return error.contains(u"The user canceled") || error.contains(u"canceled") || error.contains(u"cancelled");
}
} // namespace

LoginController::LoginController(HttpUtils *http, UserManager *users, QObject *parent)
    : Controller(parent), m_api(http), m_users(users)
{
}

void LoginController::onInit()
{
    Controller::onInit();
    // Not awaited: the page stands at once, and the WeChat flag follows when the check ends.
    loadWeChatAvailability();
}

void LoginController::openUserAgreement()
{
    AccountForm::openUserAgreement();
}

void LoginController::openPrivacyPolicy()
{
    AccountForm::openPrivacyPolicy();
}

bool LoginController::validateInputs() const
{
    // Stops at the first failure, so one press shows one message, with the agreement asked for
    // last.
    if (!AccountForm::checkEmail(email()))
        return false;
    if (password().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入密码"));
        return false;
    }
    if (password().size() < 6) {
        ToastUtils::showWarning(QStringLiteral("密码至少需要6位字符"));
        return false;
    }
    if (!isAgreed()) {
        ToastUtils::showInfo(agreementFirst);
        return false;
    }
    return true;
}

QCoro::Task<> LoginController::loginWithEmail()
{
    if (isLoading() || !validateInputs())
        co_return;
    setIsLoading(true);
    QPointer self = this;
    const ApiResult<UserInfoBean> result = co_await m_api.login(LoginType::email, email().trimmed(), password());
    if (!self)
        co_return;
    if (const UserInfoBean *user = AccountForm::signedInUser(result)) {
        co_await AccountForm::completeSignIn(*user, m_users);
    } else {
        ToastUtils::showError(AccountForm::messageOr(result, emailFailed));
    }
    // Completing the sign-in replaces all pages, which can destroy this controller, so the pointer
    // is tested once more.
    if (self)
        setIsLoading(false);
}

QString LoginController::applePlaceholderEmail(const std::optional<QString> &userIdentifier)
{
    // Takes what stands before the first dot: "001.abc.99" gives "001" and so the name
    // "apple_user_001". A missing or empty identifier gives "apple_user_unknown".
    const QString id = userIdentifier && !userIdentifier->isEmpty() ? userIdentifier->section(u'.', 0, 0)
                                                                    : QStringLiteral("unknown");
    return u"apple_user_" + id + u'@' + Api::applePlaceholderMailDomain();
}

QCoro::Task<> LoginController::loginWithApple()
{
    if (!isAgreed()) {
        ToastUtils::showInfo(agreementFirst);
        co_return;
    }
    if (isLoading())
        co_return;
    setIsLoading(true);
    QPointer self = this;
    // Held in the coroutine's frame, so the object outlives both waits below even if the
    // controller does not.
    const std::shared_ptr<AppleSignIn> apple = AppleSignIn::current();
    // Captures the guarded pointer and not `this`, so it may also be called at the very end, when
    // the controller can be gone. Each exit taken while the controller lives must call it, or the
    // page stays in its loading state.
    auto finish = [self] {
        if (self)
            self->setIsLoading(false);
    };

    const Result<bool> available = co_await apple->isAvailable();
    if (!self)
        co_return;
    // Two separate questions: whether the check itself worked, and only then whether the device
    // supports the sign-in. A cancelled check ends without a message.
    if (!available) {
        if (!available.error().contains(u"The user canceled the authorization attempt"))
            ToastUtils::showError(appleFailed);
        finish();
        co_return;
    }
    if (!available.value()) {
        ToastUtils::showWarning(QStringLiteral("当前设备不支持Apple登录。请确保：\n1. 设备运行iOS 13+ 或 macOS 10.15+\n"
                                               "2. 设备已登录Apple ID\n3. 应用在真机上运行"));
        finish();
        co_return;
    }
    const Result<AppleIdCredential> credential = co_await apple->requestCredential();
    if (!self)
        co_return;
    if (!credential) {
        if (!isCancel(credential.error()))
            ToastUtils::showError(QStringLiteral("无法获取Apple登录凭证，请稍后重试"));
        finish();
        co_return;
    }
    const AppleIdCredential &value = credential.value();
    QString address = value.email.value_or(QString());
    // Apple hands out the address only at the first authorization, so a returning user commonly
    // gets the placeholder.
    if (address.isEmpty())
        address = applePlaceholderEmail(value.userIdentifier);
    const QVariantMap signInData{{QStringLiteral("uid"), value.userIdentifier.value_or(QString())},
                                 {QStringLiteral("identity_token"), value.identityToken},
                                 {QStringLiteral("code"), value.authorizationCode},
                                 {QStringLiteral("email"), address}};
    // The email and password arguments stay empty; the Apple credential travels in the map.
    const ApiResult<UserInfoBean> result = co_await m_api.login(LoginType::apple, {}, {}, signInData);
    if (!self)
        co_return;
    if (const UserInfoBean *user = AccountForm::signedInUser(result)) {
        co_await AccountForm::completeSignIn(*user, m_users);
        ToastUtils::showSuccess(QStringLiteral("欢迎回来！"));
    } else {
        ToastUtils::showError(AccountForm::messageOr(result, appleFailed));
    }
    finish();
}

QCoro::Task<> LoginController::loadWeChatAvailability()
{
    QPointer self = this;
    // The route's binding registers it before this controller; without it there is no WeChat sign-in.
    QPointer<WeChatLoginService> service = WeChatLoginService::to();
    // Without the service there is nothing to wait for, and the flag is set to false straight
    // away.
    const bool installed = service ? co_await service->checkWeChatInstalled() : false;
    if (self)
        setIsWeChatAvailable(installed);
}
