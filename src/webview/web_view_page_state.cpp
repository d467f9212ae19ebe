#include "web_view_page_state.h"

#include "framework/frame_scheduler.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "framework/route_page.h"
#include "global/services/deep_link_service.h"
#include "logging/log_utils.h"
#include "webview/web_link_policy.h"
#include "widgets/toast_utils.h"

#include <QDesktopServices>
#include <QPointer>

namespace {
const QString tag = QStringLiteral("WebViewPage");

WebViewPageState::Opener &opener()
{
    static WebViewPageState::Opener current;
    return current;
}

bool openWithDesktop(const QUrl &url)
{
    const WebViewPageState::Opener &chosen = opener();
    return chosen ? chosen(url) : QDesktopServices::openUrl(url);
}

void log(const QString &message)
{
    LogUtils::printLog(tag, message);
}

// Refusals go to the log file: they are what a bad page would try.
void logRefusal(const QString &message)
{
    LogUtils::printLog(tag, message, {}, LogLevel::Warning, true);
}
} // namespace

void WebViewPageState::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
}

WebViewPageState::Opener WebViewPageState::setExternalOpener(Opener replacement)
{
    return std::exchange(opener(), std::move(replacement));
}

void WebViewPageState::loadAfterFirstFrame()
{
    if (m_loadScheduled)
        return;
    m_loadScheduled = true;
    // The context guards the call: a page closed before its first frame never loads.
    FrameScheduler::afterNextFrame(this, [this] {
        if (pageHasLeft())
            return;
        const QUrl url(m_address, QUrl::StrictMode);
        if (!WebLinkPolicy::isWebAddress(url)) {
            LogUtils::printErrorStack(u"加载 URL 失败: 不是可加载的网页地址 " + m_address, LogUtils::currentStack(), tag);
            ToastUtils::showError(QStringLiteral("加载页面失败，请稍后重试"));
            setIsLoading(false);
            return;
        }
        Q_EMIT loadRequested(url);
    });
}

bool WebViewPageState::pageHasLeft() const
{
    // A page popped before its first frame lives on through its exit transition.
    // The state sits in the page's content, somewhere below the page itself.
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (const RoutePageAttached *attached = RoutePage::of(holder, false)) {
            RouteInstance *route = attached->route();
            return !route || !Navigation::instance().stack().contains(route);
        }
    }
    return false;
}

void WebViewPageState::handleNavigation(QWebEngineNavigationRequest *request)
{
    if (request && !followLink(request->url()))
        request->reject();
}

bool WebViewPageState::followLink(const QUrl &url)
{
    log(u"导航请求: " + url.toString());
    switch (WebLinkPolicy::decide(url)) {
    case WebLinkPolicy::Decision::LoadInside:
        return true;
    case WebLinkPolicy::Decision::OpenOutside:
        log(u"检测到自定义 scheme: " + url.scheme().toLower() + u"，使用系统打开");
        // Out of the navigation callback: the desktop may take its time.
        QMetaObject::invokeMethod(this, [url] { openOutside(url); }, Qt::QueuedConnection);
        return false;
    case WebLinkPolicy::Decision::DeepLink:
        QMetaObject::invokeMethod(this, [url] { passToDeepLinks(url); }, Qt::QueuedConnection);
        return false;
    case WebLinkPolicy::Decision::Refuse:
        break;
    }
    // A data: address can be long; its start says enough.
    logRefusal(u"拒绝打开链接: " + url.toDisplayString(QUrl::RemoveUserInfo).left(200));
    // The user tapped something: say why nothing happens.
    ToastUtils::showError(QStringLiteral("无法打开链接"));
    return false;
}

void WebViewPageState::openOutside(const QUrl &url)
{
    log(u"处理自定义 scheme: " + url.toString());
    if (openWithDesktop(url)) {
        log(u"成功打开自定义 scheme: " + url.toString());
        return;
    }
    log(u"无法打开自定义 scheme: " + url.toString());
    ToastUtils::showError(QStringLiteral("无法打开链接"));
}

void WebViewPageState::passToDeepLinks(const QUrl &url)
{
    auto *deepLinks = DeepLinkService::to();
    if (!deepLinks) {
        logRefusal(u"深度链接服务未注册，忽略链接: " + url.toString());
        return;
    }
    log(u"交给深度链接处理: " + url.toString());
    deepLinks->handleDeepLink(url.toString());
}

void WebViewPageState::handleLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        setIsLoading(true);
        setProgress(0);
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        setIsLoading(false);
        setProgress(100);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        reportResourceError(info.errorCode(), info.errorString());
        setIsLoading(false);
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        setIsLoading(false);
        break;
    }
}

void WebViewPageState::handleProgress(int percent)
{
    setProgress(qBound(0, percent, 100));
}

void WebViewPageState::reportResourceError(int code, const QString &description)
{
    if (code == -1 || code == 0)
        return;
    LogUtils::printLog(tag, u"WebView 资源错误: " + description + u" (code: " + QString::number(code) + u')', {},
                       LogLevel::Warning, true);
    if (code > 0)
        ToastUtils::showError(u"加载失败: " + description);
}

void WebViewPageState::openInExternalBrowser()
{
    const QUrl url(m_address, QUrl::StrictMode);
    // Only web pages leave for the browser; anything else could start any handler.
    if (!WebLinkPolicy::isWebAddress(url)) {
        logRefusal(u"拒绝在浏览器中打开: " + m_address);
        ToastUtils::showError(QStringLiteral("无法打开链接，请使用外部浏览器打开"));
        return;
    }
    if (openWithDesktop(url))
        ToastUtils::showSuccess(QStringLiteral("已在浏览器中打开"));
    else
        ToastUtils::showError(QStringLiteral("无法打开链接，请使用外部浏览器打开"));
}
