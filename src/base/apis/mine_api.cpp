/*
 * Reads and changes the signed-in user's profile. Optional values are tested before they enter a
 * body, so an unset one has no key at all. The calls differ in what counts as done: the profile
 * update also takes code 0, the others use the strict envelope.
 */
#include "mine_api.h"

#include "base/model/model_factories.h"

Json UpdateUserInfoRequest::toJson() const
{
    Json body = Json::object();
    if (avatar && !avatar->isEmpty())
        body["avatar"] = toStdString(*avatar);
    // Written without a test, so an unset nickname goes out as "".
    body["nickname"] = toStdString(nickname);
    if (phone && !phone->isEmpty())
        body["phone"] = toStdString(*phone);
    // Tested for presence alone, so a gender of 0 is still sent.
    if (gender)
        body["gender"] = *gender;
    return body;
}

QCoro::Task<ApiResult<UserInfoBean>> MineApi::queryUserInfo() const
{
    return get(QStringLiteral("/api/auth/userInfo"), Envelope::strict(&UserModelFactory::fromJson));
}

QCoro::Task<ApiResult<Ack>> MineApi::updateUserInfo(const UpdateUserInfoRequest &request) const
{
    return post(QStringLiteral("/api/auth/updateInfo"), request.toJson(),
                Envelope::codeZeroOr2000(&AckModelFactory::fromJson));
}

QCoro::Task<ApiResult<Ack>> MineApi::changeEmail(const QString &newEmail, qint64 code,
                                                 const std::optional<QString> &password,
                                                 const std::optional<QString> &newPassword) const
{
    Json body{{"newEmail", toStdString(newEmail)}, {"code", code}};
    // Not trimmed: a password of spaces is not empty and goes out as it is.
    if (password && !password->isEmpty())
        body["password"] = toStdString(*password);
    if (newPassword && !newPassword->isEmpty())
        body["newPassword"] = toStdString(*newPassword);
    return postOnce(QStringLiteral("/api/auth/changeEmail"), std::move(body), Envelope::strict(&AckModelFactory::fromJson));
}
