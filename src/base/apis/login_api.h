#pragma once

#include "base/api_client.h"
#include "base/bean/user_info_bean.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// How a user signs in; the value's name goes out as "loginType". The
// program sends only email and apple.
enum class LoginType { email, wechat, mobile, apple };

QString loginTypeName(LoginType type);

struct RegisterRequest
{
    std::optional<QString> avatar;
    QString code;
    QString email;
    QString inviteCode;
    QString nickname;
    QString password;
};

// The four account endpoints of the application server. Bodies keep their
// keys in the order the server documents.
class LoginApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/auth/login". For apple, `signInData` holds "uid",
    // "identity_token", "code" and "email"; for wechat "code" and "openId".
    QCoro::Task<ApiResult<UserInfoBean>> login(LoginType type, const QString &email, const QString &password,
                                               const std::optional<QVariantMap> &signInData = std::nullopt) const;
    // POST "/api/auth/register".
    QCoro::Task<ApiResult<UserInfoBean>> registerUser(const RegisterRequest &request) const;
    // POST "/api/auth/sendCode": mails a verification code.
    QCoro::Task<ApiResult<Ack>> sendCode(const QString &email) const;
    // POST "/api/auth/modifyPassword". The code goes as typed: a number would
    // lose its leading zeros. Done only when "success" is true with code 2000.
    QCoro::Task<ApiResult<Ack>> modifyPassword(const QString &code, const QString &email,
                                               const QString &newPassword) const;
};
