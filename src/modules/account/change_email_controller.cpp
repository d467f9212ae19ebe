/*
 * Changes the user's e-mail in two steps: sendVerificationCode has a code sent to the new address,
 * then submitChangeEmail sends address, code and passwords to the server. Both check the input
 * first and stop at a single warning, and both raise a busy flag that turns away a second call.
 * The page may be gone after an await, so each coroutine checks its QPointer and isClosed() before
 * touching the controller again. On success the stored user info is updated and the page goes back
 * with true.
 */
#include "change_email_controller.h"

#include "base/session/user_manager.h"
#include "domain/account/code_request.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QRegularExpression>

namespace {
// The first check that `address` (trimmed) fails, as its warning; empty when it passes.
QString addressProblem(const QString &address)
{
    if (address.isEmpty())
        return QStringLiteral("请输入新邮箱地址");
    if (!ChangeEmailController::isValidEmail(address))
        return QStringLiteral("请输入有效的邮箱地址");
    return {};
}

// Made outside the coroutine: GCC 12 mishandles a braced record with texts in its frame.
CodeRequest::Texts newAddressCodeTexts()
{
    return {QStringLiteral("验证码已发送到新邮箱"), QStringLiteral("发送失败，请检查网络后重试"),
            [](const ApiResult<Ack> &result) {
                // A result that is not ok or has no body gets the fallback; otherwise failureText
                // chooses, with the same fallback.
                const QString fallback = QStringLiteral("发送失败，请稍后重试");
                return !result.ok() || !result.body ? fallback : result.failureText(fallback);
            }};
}
} // namespace

ChangeEmailController::ChangeEmailController(HttpUtils *http, UserManager *users, QObject *parent)
    : BaseController(parent),
      m_mine(http),
      m_login(http),
      m_users(users ? users : UserManager::instance()),
      m_codes(new CodeRequest(m_login, countdownSeconds, this))
{
    connect(m_codes, &CodeRequest::changed, this, &ChangeEmailController::countdownChanged);
}

int ChangeEmailController::countdown() const
{
    return m_codes->seconds();
}

QString ChangeEmailController::countdownText() const
{
    const int seconds = countdown();
    return seconds < 1 ? QStringLiteral("获取验证码") : QString::number(seconds) + u"秒";
}

// The pattern is anchored at both ends and compiled once. A domain without a dot fails, and so
// does an ending of one letter.
bool ChangeEmailController::isValidEmail(const QString &text)
{
    // Spelled out: \w would also take non-ASCII letters.
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    return rule.match(text).hasMatch();
}

void ChangeEmailController::onInit()
{
    BaseController::onInit();
    const UserInfoBean user = m_users ? m_users->userInfo() : UserInfoBean();
    setCurrentEmail(user.email.value_or(QString()));
    // Either identifier alone is enough. submitChangeEmail uses the flag to let an empty current
    // password through.
    setIsThirdPartyLogin(!user.wxOpenid.value_or(QString()).isEmpty() || !user.appleUid.value_or(QString()).isEmpty());
    LogUtils::printLog(tag, u"当前邮箱: " + currentEmail() + u", 是否第三方登录: "
                                + (isThirdPartyLogin() ? u"true" : u"false"));
}

void ChangeEmailController::onClose()
{
    m_codes->close();
    // What was typed, passwords included, does not outlive the page.
    setNewEmail({});
    setCode({});
    setPassword({});
    setNewPassword({});
    BaseController::onClose();
}

QCoro::Task<> ChangeEmailController::sendVerificationCode()
{
    if (isSending() || countdown() > 0)
        co_return;
    const QString address = newEmail().trimmed();
    if (const QString problem = addressProblem(address); !problem.isEmpty()) {
        ToastUtils::showWarning(problem);
        co_return;
    }
    // Compared without regard to case, so the current address retyped in capitals is caught before
    // a code is requested.
    if (address.toLower() == currentEmail().toLower()) {
        ToastUtils::showWarning(QStringLiteral("新邮箱不能与当前邮箱相同"));
        co_return;
    }
    CodeRequest::Texts texts = newAddressCodeTexts();
    setIsSending(true);
    QPointer self = this;
    co_await m_codes->request(address, std::move(texts));
    if (!self || isClosed())
        co_return;
    setIsSending(false);
}

QCoro::Task<> ChangeEmailController::submitChangeEmail()
{
    if (isSubmitting())
        co_return;
    const QString address = newEmail().trimmed();
    const QString typedCode = code().trimmed();
    // The passwords are taken as typed, while address and code are trimmed: a space in a password
    // counts toward its length.
    const QString current = password();
    const QString chosen = newPassword();
    bool parsed = false;
    const qint64 number = typedCode.toLongLong(&parsed);
    // The first failed check gives the warning. An empty code is tested before `parsed`, since
    // empty text fails toLongLong too and would otherwise be called malformed. An empty new
    // password passes; a filled one must have 6 to 20 characters, so 5 and 21 are refused.
    const QString problem = [&]() -> QString {
        if (const QString wrong = addressProblem(address); !wrong.isEmpty())
            return wrong;
        if (typedCode.isEmpty())
            return QStringLiteral("请输入验证码");
        if (!parsed)
            return QStringLiteral("验证码格式不正确");
        if (!isThirdPartyLogin() && current.isEmpty())
            return QStringLiteral("请输入当前密码以验证身份");
        if (!chosen.isEmpty() && (chosen.size() < 6 || chosen.size() > 20))
            return QStringLiteral("新密码长度必须为6-20位");
        return {};
    }();
    if (!problem.isEmpty()) {
        ToastUtils::showWarning(problem);
        co_return;
    }
    setIsSubmitting(true);
    QPointer self = this;
    // Named before the await (see the lifetime rule in docs/ARCHITECTURE.md).
    const std::optional<QString> sentPassword = current;
    const std::optional<QString> sentNewPassword = chosen;
    QCoro::Task<ApiResult<Ack>> call = m_mine.changeEmail(address, number, sentPassword, sentNewPassword);
    const ApiResult<Ack> result = co_await std::move(call);
    if (!self || isClosed())
        co_return;
    // The order matters: no answer gives the network text and a log entry, an answer that is not
    // ok or has no body gives a general text, and only then is the answer's own code examined.
    if (!result.answered()) {
        LogUtils::printErrorStack(u"修改邮箱失败: " + result.statusText, {}, tag);
        ToastUtils::showError(QStringLiteral("修改失败，请检查网络后重试"));
    } else if (!result.ok() || !result.body) {
        ToastUtils::showError(QStringLiteral("修改失败，请稍后重试"));
    } else if (result.isSuccess()) {
        ToastUtils::showSuccess(QStringLiteral("邮箱修改成功"));
        if (m_users) {
            // The change carries only the address and is applied to a copy of the stored user
            // info. Saving awaits again, so the controller is checked once more afterwards.
            UserInfoBean changes;
            changes.email = address;
            co_await m_users->saveLoginUserInfo(m_users->userInfo().copyWith(changes));
            if (!self || isClosed())
                co_return;
        }
        // The flag drops while the controller is known to be open; no member is touched after
        // back(true), which may close the page.
        setIsSubmitting(false);
        Navigation::instance().back(true);
        co_return;
    } else if (result.hasCode(400)) {
        ToastUtils::showError(result.failureText(QStringLiteral("参数验证失败或验证码错误")));
    } else if (result.hasCode(401)) {
        ToastUtils::showError(result.failureText(QStringLiteral("未授权或密码错误")));
    } else {
        ToastUtils::showError(result.failureText(QStringLiteral("修改失败，请稍后重试")));
    }
    // The failures end here: the page stays open and the user can submit again.
    setIsSubmitting(false);
}
