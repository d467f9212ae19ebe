#pragma once

#include "base/api_client.h"
#include "base/bean/user_info_bean.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

class UserManager;

// What the three account pages share.
namespace AccountForm {
// The whole trimmed text is an address: word characters, "-" and "." before
// "@", labels ending in ".", a last label of 2 to 4 word characters or "-"
// (word characters are ASCII letters, digits and "_").
bool isValidEmail(const QString &text);
// `text` trimmed is a valid address; else the warning for an empty or a
// malformed one shows and false.
bool checkEmail(const QString &text);
// "发送验证码" at 0, else "mm:ss".
QString countdownText(int seconds);
// The envelope's message, else `fallback`.
template<typename T>
QString messageOr(const ApiResult<T> &result, const QString &fallback)
{
    return result.message().isEmpty() ? fallback : result.message();
}
// The user of a sign-in or registration answer: code 2000 with a session
// token; nullptr otherwise (a 2000 without a token signs nobody in).
const UserInfoBean *signedInUser(const ApiResult<UserInfoBean> &result);
void openUserAgreement();
void openPrivacyPolicy();
// Signs `user` in (token, then the stored record) and makes "/home" the only
// page. `users` nullptr: the program's UserManager.
QCoro::Task<> completeSignIn(UserInfoBean user, QPointer<UserManager> users);
} // namespace AccountForm
