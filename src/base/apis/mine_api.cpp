#include "mine_api.h"

#include "base/model/model_factories.h"

QCoro::Task<ApiResult<UserInfoBean>> MineApi::queryUserInfo() const
{
    return get(QStringLiteral("/api/auth/userInfo"), Envelope::strict(&UserModelFactory::fromJson));
}

QCoro::Task<ApiResult<Json>> MineApi::changeEmail(const QString &newEmail, qint64 code,
                                                  const std::optional<QString> &password,
                                                  const std::optional<QString> &newPassword) const
{
    Json body{{"newEmail", toStdString(newEmail)}, {"code", code}};
    if (password && !password->isEmpty())
        body["password"] = toStdString(*password);
    if (newPassword && !newPassword->isEmpty())
        body["newPassword"] = toStdString(*newPassword);
    return post(QStringLiteral("/api/auth/changeEmail"), std::move(body), Envelope::strict(&HintModelFactory::fromJson));
}
