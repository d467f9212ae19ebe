/*
 * Holds the steps the account pages have in common, from checking what was typed to finishing a
 * sign-in. A page passes the server's answer to signedInUser() and, if that yields a user, hands
 * it to completeSignIn(), which sets the token, waits until the record is stored and then opens
 * the home page.
 */
#include "account_form.h"

#include "base/configured_links.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "framework/navigation.h"
#include "webview/web_view_pages.h"
#include "widgets/toast_utils.h"

#include <QRegularExpression>

bool AccountForm::isValidEmail(const QString &text)
{
    // Spelled out: \w would also take non-ASCII letters.
    static const QRegularExpression rule(
        QStringLiteral("^[A-Za-z0-9_.-]+@([A-Za-z0-9_-]+\\.)+[A-Za-z0-9_-]{2,4}$"));
    return rule.match(text.trimmed()).hasMatch();
}

bool AccountForm::checkEmail(const QString &text)
{
    const QString address = text.trimmed();
    if (address.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邮箱地址"));
        return false;
    }
    if (!isValidEmail(address)) {
        ToastUtils::showWarning(QStringLiteral("请输入有效的邮箱地址"));
        return false;
    }
    return true;
}

QString AccountForm::countdownText(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("发送验证码");
    // Both parts are padded to two digits: 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, so
    // "02:05".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

const UserInfoBean *AccountForm::signedInUser(const ApiResult<UserInfoBean> &result)
{
    const UserInfoBean *user = result.isSuccess() ? result.data() : nullptr;
    // A missing token and an empty one count the same.
    return user && !user->sessionToken.value_or(QString()).isEmpty() ? user : nullptr;
}

void AccountForm::openUserAgreement()
{
    WebViewPages::open(ConfiguredLinks::userAgreementUrl(), QStringLiteral("用户服务协议"));
}

void AccountForm::openPrivacyPolicy()
{
    WebViewPages::open(ConfiguredLinks::privacyPolicyUrl(), QStringLiteral("隐私保护政策"));
}

QCoro::Task<> AccountForm::completeSignIn(UserInfoBean user, QPointer<UserManager> users)
{
    if (!users)
        users = UserManager::instance();
    if (AuthService *auth = AuthService::to())
        auth->login(user.sessionToken.value_or(QString()));
    else if (users)
        users->setSessionToken(user.sessionToken.value_or(QString()));
    // Without a user manager the record is not stored, but the home page still opens.
    if (users)
        co_await users->saveLoginUserInfo(user);
    Navigation::instance().offAllNamed(QStringLiteral("/home"));
}
