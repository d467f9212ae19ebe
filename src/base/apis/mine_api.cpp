#include "mine_api.h"

#include "base/model/model_factories.h"

Json UpdateUserInfoRequest::toJson() const
{
    Json body = Json::object();
    if (avatar && !avatar->isEmpty())
        body["avatar"] = toStdString(*avatar);
    body["nickname"] = toStdString(nickname);
    if (phone && !phone->isEmpty())
        body["phone"] = toStdString(*phone);
    if (gender)
        body["gender"] = *gender;
    return body;
}

QCoro::Task<ApiResult<UserInfoBean>> MineApi::queryUserInfo() const
{
    return get(QStringLiteral("/api/auth/userInfo"), Envelope::strict(&UserModelFactory::fromJson));
}

QCoro::Task<ApiResult<Json>> MineApi::updateUserInfo(const UpdateUserInfoRequest &request) const
{
    return post(QStringLiteral("/api/auth/updateInfo"), request.toJson(), Envelope::strict(&HintModelFactory::fromJson));
}
