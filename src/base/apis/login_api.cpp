/*
 * Builds the JSON bodies of the account calls and posts them through the client base, each with
 * the envelope rule and factory that decode its answer. The sign-in type decides which credentials
 * go into a login body, while the other bodies have a fixed core. The public methods are not
 * coroutines themselves: each fills its body from the reference arguments during the call and
 * returns the client's task.
 */
#include "login_api.h"

#include "base/api.h"
#include "base/model/model_factories.h"

namespace {
std::string text(const QVariantMap &map, const char *key)
{
    // A missing key yields an invalid QVariant, whose string is empty, so the field goes out as ""
    // instead of being left out.
    return toStdString(map.value(QLatin1String(key)).toString());
}
} // namespace

QString loginTypeName(LoginType type)
{
    // There is no default case, so a compiler can warn when a new enumerator lacks a name. The
    // return after the switch covers values outside the enumeration.
    switch (type) {
    case LoginType::email:
        return QStringLiteral("email");
    case LoginType::wechat:
        return QStringLiteral("wechat");
    case LoginType::mobile:
        return QStringLiteral("mobile");
    case LoginType::apple:
        return QStringLiteral("apple");
    }
    return {};
}

namespace {
Json loginBody(LoginType type, const QString &email, const QString &password,
               const std::optional<QVariantMap> &signInData)
{
    // This is the whole body for mobile, and for apple or wechat when `signInData` is absent. The
    // `email` and `password` parameters count for the email type alone; apple takes its address
    // from the map.
    Json body{{"loginType", toStdString(loginTypeName(type))}};
    if (type == LoginType::email) {
        body["email"] = toStdString(email);
        body["password"] = toStdString(password);
    } else if (type == LoginType::apple && signInData) {
        body["email"] = text(*signInData, "email");
        body["password"] = toStdString(Api::appleSignInPassword());
        body["appleData"] = Json{{"userIdentifier", text(*signInData, "uid")},
                                 {"identityToken", text(*signInData, "identity_token")},
                                 {"authorizationCode", text(*signInData, "code")}};
    } else if (type == LoginType::wechat && signInData) {
        body["weChatData"] = Json{{"code", text(*signInData, "code")}, {"openId", text(*signInData, "openId")}};
    }
    return body;
}

Json registerBody(const RegisterRequest &request)
{
    Json body{{"nickname", toStdString(request.nickname)},
              {"email", toStdString(request.email)},
              {"password", toStdString(request.password)},
              {"registerType", "email"},
              {"userIdentifier", nullptr},
              {"gender", 0}};
    // Trimmed for the test and for sending: " AB12 " goes out as "AB12", and a code of spaces is
    // left out. The avatar and verification code below are tested untrimmed, so spaces there are
    // sent.
    if (!request.inviteCode.trimmed().isEmpty())
        body["inviteCode"] = toStdString(request.inviteCode.trimmed());
    if (request.avatar && !request.avatar->isEmpty())
        body["avatar"] = toStdString(*request.avatar);
    if (!request.code.isEmpty())
        body["code"] = toStdString(request.code);
    return body;
}
} // namespace

QCoro::Task<ApiResult<UserInfoBean>> LoginApi::login(LoginType type, const QString &email, const QString &password,
                                                     const std::optional<QVariantMap> &signInData) const
{
    return post(QStringLiteral("/api/auth/login"), loginBody(type, email, password, signInData),
                Envelope::strict(&UserModelFactory::fromJson));
}

QCoro::Task<ApiResult<UserInfoBean>> LoginApi::registerUser(const RegisterRequest &request) const
{
    return postOnce(QStringLiteral("/api/auth/register"), registerBody(request),
                Envelope::strict(&UserModelFactory::fromJson));
}

QCoro::Task<ApiResult<Ack>> LoginApi::sendCode(const QString &email) const
{
    return postOnce(QStringLiteral("/api/auth/sendCode"), Json{{"email", toStdString(email)}},
                Envelope::strict(&AckModelFactory::fromJson));
}

// All three parameters are QString, so swapped arguments still compile; the code comes first here,
// though last in the body.
QCoro::Task<ApiResult<Ack>> LoginApi::modifyPassword(const QString &code, const QString &email,
                                                     const QString &newPassword) const
{
    return postOnce(QStringLiteral("/api/auth/modifyPassword"),
                Json{{"email", toStdString(email)},
                     {"password", toStdString(newPassword)},
                     {"code", toStdString(code)}},
                Envelope::successFlagAnd2000(&AckModelFactory::fromJson));
}
