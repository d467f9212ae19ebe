#pragma once

#include "framework/result.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

// A response that the WeChat client delivers to the program.
struct WeChatResponse
{
    bool isAuthorization = false;
    int errorCode = 0;
    QString code{};
    QString errorText{};
};

// The WeChat client's interface: registering the program, the install check
// and the responses. No WeChat client exists on this desktop: the default
// registers nothing and answers "not installed".
class WeChatSdk : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QCoro::Task<Status> registerApp(QString appId, QString universalLink);
    virtual QCoro::Task<Result<bool>> isWeChatInstalled();

Q_SIGNALS:
    void responseReceived(const WeChatResponse &response);
};
