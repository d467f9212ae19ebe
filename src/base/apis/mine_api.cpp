#include "mine_api.h"

#include "base/http_utils.h"
#include "base/model/model_factories.h"

MineApi::MineApi(HttpUtils *http, QObject *parent) : QObject(parent), m_http(http) {}

QCoro::Task<MineApi::UserInfoResponse> MineApi::queryUserInfo()
{
    if (!m_http) {
        UserInfoResponse none;
        none.statusText = QStringLiteral("网络客户端不可用");
        co_return none;
    }
    co_return co_await m_http->get(QStringLiteral("/api/auth/userInfo"), &UserModelFactory::fromJson);
}
