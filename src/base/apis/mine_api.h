#pragma once

#include "base/bean/user_info_bean.h"
#include "base/http_response.h"
#include "base/model/api_response.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

class HttpUtils;

// Profile endpoints of the application server.
class MineApi : public QObject
{
    Q_OBJECT

public:
    using UserInfoResponse = HttpResponse<ApiResponse<UserInfoBean>>;

    explicit MineApi(HttpUtils *http, QObject *parent = nullptr);

    // GET "/api/auth/userInfo": the signed-in user's record. A failed request
    // arrives as a response without status code.
    QCoro::Task<UserInfoResponse> queryUserInfo();

private:
    QPointer<HttpUtils> m_http;
};
