#include "web_view_page_state.h"

#include "framework/clock.h"
#include "framework/frame_scheduler.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "framework/route_page.h"
#include "logging/log_utils.h"
#include "shell/deep_link_service.h"
#include "webview/web_link_policy.h"
#include "widgets/toast_utils.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>
// Only for its numbering: the engine itself is not linked.
#include <QWebEngineLoadingInfo>

static_assert(int(WebViewPageState::LoadStatus::Started) == QWebEngineLoadingInfo::LoadStartedStatus
              && int(WebViewPageState::LoadStatus::Stopped) == QWebEngineLoadingInfo::LoadStoppedStatus
              && int(WebViewPageState::LoadStatus::Succeeded) == QWebEngineLoadingInfo::LoadSucceededStatus
              && int(WebViewPageState::LoadStatus::Failed) == QWebEngineLoadingInfo::LoadFailedStatus);

namespace {
const QString webViewPageStateTag = QStringLiteral("WebViewPage");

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
    LogUtils::printLog(webViewPageStateTag, message);
}

// Refusals go to the log file: they are what a bad page would try.
void logRefusal(const QString &message)
{
    LogUtils::printLog(webViewPageStateTag, message, {}, LogLevel::Warning, true);
}

// A data: address can be long; its start says enough.
QString shortAddress(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo).left(200);
}
} // namespace

void WebViewPageState::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
}

QQuickItem *WebViewPageState::view() const
{
    return m_view;
}

void WebViewPageState::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (view) {
        connect(view, &QQuickItem::windowChanged, this, &WebViewPageState::watchWindow);
        watchWindow(view->window());
    } else {
        watchWindow(nullptr);
    }
    Q_EMIT viewChanged();
}

void WebViewPageState::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool WebViewPageState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_view || !m_view->isVisible())
        return false;
    // Only our own item is asked anything: the engine's items inside it are
    // better left alone (built without type information).
    const auto onView = [this](QPointF scenePosition) {
        return m_view->contains(m_view->mapFromScene(scenePosition));
    };
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (onView(static_cast<QMouseEvent *>(event)->scenePosition()))
            noteUserAction();
        break;
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (!touch->points().isEmpty() && onView(touch->points().constFirst().scenePosition()))
            noteUserAction();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_view->hasActiveFocus())
            noteUserAction();
        break;
    }
    default:
        break;
    }
    return false;
}

void WebViewPageState::noteUserAction()
{
    m_userActionAtMs = Clock::current().nowMs();
}

bool WebViewPageState::takeUserAction()
{
    const std::optional<qint64> at = std::exchange(m_userActionAtMs, std::nullopt);
    return at && Clock::current().nowMs() - *at <= userActionWindowMs;
}

void WebViewPageState::logRefusalOnce(const QString &kind, const QString &message)
{
    // A page can try the same thing thousands of times: once is enough to know.
    if (m_loggedRefusals.contains(kind))
        return;
    m_loggedRefusals.insert(kind);
    logRefusal(message);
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
            LogUtils::printErrorStack(u"加载 URL 失败: 不是可加载的网页地址 " + m_address, LogUtils::currentStack(), webViewPageStateTag);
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

bool WebViewPageState::followLink(const QUrl &url, bool mainFrame, bool asLink)
{
    log(u"导航请求: " + url.toString());
    switch (WebLinkPolicy::decide(url)) {
    case WebLinkPolicy::Decision::LoadInside:
        return true;
    case WebLinkPolicy::Decision::OpenOutside:
        if (!mainFrame) {
            logRefusalOnce(QStringLiteral("frame"), u"拒绝子框架打开外部链接: " + shortAddress(url));
            return false;
        }
        // A script's navigation comes as a followed link too, so only the
        // user's own click or key press tells it from a real one.
        if (!asLink || !takeUserAction()) {
            logRefusalOnce(QStringLiteral("unclicked"), u"拒绝未经用户点击的外部链接: " + shortAddress(url));
            return false;
        }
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
    logRefusalOnce(u"scheme:" + url.scheme().toLower(), u"拒绝打开链接: " + shortAddress(url));
    // The user tapped something: say why nothing happens.
    if (mainFrame && asLink)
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

void WebViewPageState::handleLoadingChanged(int status, int errorDomain, int errorCode)
{
    switch (LoadStatus(status)) {
    case LoadStatus::Started:
        setIsLoading(true);
        setProgress(0);
        return;
    case LoadStatus::Succeeded:
        setLoadFailed(false);
        setIsLoading(false);
        setProgress(100);
        return;
    case LoadStatus::Failed:
        // The engine's text is English, sometimes markup: the code says
        // enough for the log, and the user reads our own words.
        if (errorCode != -1 && errorCode != 0) {
            const QString description = failureDescription(errorDomain, errorCode);
            reportResourceError(errorCode, description);
            setFailureText(description);
            setLoadFailed(true);
        }
        setIsLoading(false);
        return;
    case LoadStatus::Stopped:
        break;
    }
    // Stopped, or a state this page does not know: the view has stopped loading either way.
    setIsLoading(false);
}

void WebViewPageState::handleProgress(int percent)
{
    setProgress(qBound(0, percent, 100));
}

void WebViewPageState::reportResourceError(int code, const QString &description)
{
    if (code == -1 || code == 0)
        return;
    LogUtils::printLog(webViewPageStateTag, u"WebView 资源错误: " + description + u" (code: " + QString::number(code) + u')', {},
                       LogLevel::Warning, true);
    if (code > 0)
        ToastUtils::showError(u"加载失败: " + description);
}

QString WebViewPageState::failureDescription(int domain, int code)
{
    switch (QWebEngineLoadingInfo::ErrorDomain(domain)) {
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return u"服务器返回错误 " + QString::number(code);
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return QStringLiteral("无法连接到服务器，请检查网络");
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return QStringLiteral("找不到服务器地址，请检查网络");
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return QStringLiteral("网站的安全证书无效");
    default:
        return u"页面无法打开（错误 " + QString::number(code) + u"）";
    }
}

void WebViewPageState::handleConsoleMessage(int level, const QString &message, int lineNumber, const QString &sourceId)
{
    const char16_t *levelName = level >= 2 ? u"错误" : level == 1 ? u"警告" : u"信息";
    LogUtils::printOutside(webViewPageStateTag,
                           u"页面控制台[" + QString::fromUtf16(levelName) + u"] " + message + u" (" + sourceId + u':'
                               + QString::number(lineNumber) + u')',
                           QStringLiteral("console"));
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
