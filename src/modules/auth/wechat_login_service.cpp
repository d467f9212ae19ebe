/*
 * Prepares the WeChat client on first use and tells whether WeChat is installed.
 * checkWeChatInstalled() first awaits ensureSdkInitialized(), which registers the app and starts
 * listening for authorisation responses; once that has succeeded, later checks go straight to the
 * question.
 */
#include "wechat_login_service.h"

#include "base/api.h"
#include "logging/log_utils.h"

WeChatLoginService::WeChatLoginService(WeChatSdk *sdk, QObject *parent)
    : Controller(parent), m_sdk(sdk ? sdk : new WeChatSdk)
{
    // A client passed in by the caller is taken over too, so it is deleted with the service.
    m_sdk->setParent(this);
}

QCoro::Task<bool> WeChatLoginService::checkWeChatInstalled()
{
    QPointer self = this;
    const Status registered = co_await ensureSdkInitialized();
    if (!self || !registered || !m_sdk)
        co_return false;
    const Result<bool> installed = co_await m_sdk->isWeChatInstalled();
    co_return self && installed && installed.value();
}

QCoro::Task<Status> WeChatLoginService::ensureSdkInitialized()
{
    if (m_sdkInitialized)
        co_return Status::success();
    QPointer self = this;
    QPointer sdk = m_sdk;
    const Status registered = co_await sdk->registerApp(Api::wechatAppId(), Api::wechatUniversalLink());
    if (!self)
        co_return Status::failure(QStringLiteral("服务已关闭"));
    // m_sdkInitialized stays false here, so the next check tries to register again.
    if (!registered) {
        LogUtils::printLog(QStringLiteral("WeChatLoginService"), u"微信 SDK 注册失败: " + registered.error());
        co_return registered;
    }
    // Two checks at once may both register; the second finds it done.
    if (!m_sdkInitialized) {
        // The flag guards the connection as well: without it, two overlapping checks would connect
        // twice and handle each response twice.
        m_sdkInitialized = true;
        listenWeChatAuth();
    }
    co_return Status::success();
}

void WeChatLoginService::listenWeChatAuth()
{
    m_authSubscription = connect(m_sdk, &WeChatSdk::responseReceived, this, [this](const WeChatResponse &response) {
        if (!response.isAuthorization)
            return;
        m_authResponse = response;
        setIsAuthorizing(false);
    });
}

void WeChatLoginService::onClose()
{
    if (m_authSubscription)
        disconnect(m_authSubscription);
    Controller::onClose();
}
