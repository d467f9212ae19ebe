#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "platform/wechat_sdk.h"

#include <QMetaObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>

// WeChat sign-in: registers the program with the WeChat client once, asks
// whether it is installed and keeps the last authorisation response. No
// page starts a WeChat authorisation.
class WeChatLoginService : public Controller, public AppWide<WeChatLoginService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isAuthorizing, setIsAuthorizing, false)

public:
    // nullptr: the platform's client (none on this desktop).
    explicit WeChatLoginService(WeChatSdk *sdk = nullptr, QObject *parent = nullptr);

    // False on any failure, a failed registration included.
    QCoro::Task<bool> checkWeChatInstalled();

    bool isSdkInitialized() const { return m_sdkInitialized; }
    const std::optional<WeChatResponse> &authResponse() const { return m_authResponse; }

protected:
    void onClose() override;

private:
    QCoro::Task<Status> ensureSdkInitialized();
    void listenWeChatAuth();

    QPointer<WeChatSdk> m_sdk;
    bool m_sdkInitialized = false;
    std::optional<WeChatResponse> m_authResponse;
    QMetaObject::Connection m_authSubscription;
};
