/*
 * Turns links and shared texts from outside into dictionary lookups. They come from the platform
 * channel, either as the link the program was started with or as later calls; a link is parsed to
 * a word, a shared text is taken as the word itself. Navigation then depends on the page in view:
 * look up in place, go through home first, or keep the word until home appears. The steps are
 * spaced by timers, so the route is read again after a wait instead of being carried over.
 */
#include "deep_link_service.h"

#include "base/api.h"
#include "domain/dictionary/query_input.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/deep_link_channel.h"
#include "widgets/toast_utils.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUrl>

namespace {
const QString deepLinkServiceTag = QStringLiteral("DeepLinkService");
const QString dictionaryRoute = QStringLiteral("/dictionary");
const QString homeRoute = QStringLiteral("/home");

// The value of one hexadecimal digit, or -1 for any other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent escapes resolved; nothing when an escape is broken or the bytes
// are no UTF-8.
std::optional<QString> percentDecoded(const QString &text, bool plusIsSpace)
{
    const QByteArray bytes = text.toUtf8();
    // Bytes are collected first and decoded together, because one character may span several
    // escapes: "%E4%BD%A0" is three bytes and one character.
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '+' && plusIsSpace) {
            out.append(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text. "%41" gives 4 * 16 + 1 = 65, the letter A;
            // "%4" at the end gives -1 and the whole text is refused.
            const int high = i + 2 < bytes.size() ? hexValue(bytes.at(i + 1)) : -1;
            const int low = high >= 0 ? hexValue(bytes.at(i + 2)) : -1;
            if (low < 0)
                return std::nullopt;
            out.append(char(high * 16 + low));
            i += 2;
        } else {
            out.append(c);
        }
    }
    // Stateless, so a sequence cut off at the end is an error and is not held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(out);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

// The query's values as a form decoder reads them ("+" is a space), first
// occurrence of each key.
QHash<QString, QString> queryParameters(const QUrl &url)
{
    QHash<QString, QString> parameters;
    // Kept encoded until it is split, so an escaped "&" or "=" inside a value does not act as a
    // separator.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString &pair : query.split(u'&', Qt::SkipEmptyParts)) {
        // Splits at the first "=" only: "q=a=b" has the value "a=b", and "q" alone has an empty
        // one.
        const qsizetype equals = pair.indexOf(u'=');
        const QString rawKey = equals < 0 ? pair : pair.left(equals);
        const QString rawValue = equals < 0 ? QString() : pair.mid(equals + 1);
        // A key or value with a broken escape is kept as it was written.
        const QString key = percentDecoded(rawKey, true).value_or(rawKey);
        if (!parameters.contains(key))
            parameters.insert(key, percentDecoded(rawValue, true).value_or(rawValue));
    }
    return parameters;
}

bool isLinkRoute(const QString &route)
{
    return route.startsWith(u"queyan://") || route.startsWith(u"russian://");
}

// The route of the page the user sees now: "/404" for a name that matched nothing.
QString currentPattern()
{
    RouteInstance *route = Navigation::instance().current();
    return route ? route->pattern() : QString();
}

// No page yet, or one after which the home shell comes by itself: a lookup waits for it.
std::function<bool(const QString &)> &onTopLookUp()
{
    // One function for all service objects. While it is empty, lookUpOnTop reports that nothing
    // was looked up and the callers open the page instead.
    static std::function<bool(const QString &)> lookUp;
    return lookUp;
}

bool isBeforeHome(const QString &route)
{
    // With no window, no page, or a page that precedes home, opening the dictionary has to wait;
    // callers then leave the word in m_deferred.
    const Navigation &navigation = Navigation::instance();
    return !navigation.hasWindow() || navigation.stack().isEmpty() || route == u"/splash"
           || route == u"/terms-agreement";
}
} // namespace

DeepLinkService::DeepLinkService(QObject *parent) : DeepLinkService(Options{}, parent) {}

void DeepLinkService::setOnTopLookUp(std::function<bool(const QString &)> lookUp)
{
    onTopLookUp() = std::move(lookUp);
}

DeepLinkService::DeepLinkService(Options options, QObject *parent)
    : Controller(parent), m_options(std::move(options))
{
    // What the options supply wins; gaps are filled from the shared channel and the Api settings.
    m_channel = m_options.channel ? m_options.channel : &DeepLinkChannel::instance();
    if (m_options.wechatUniversalLink.isEmpty())
        m_options.wechatUniversalLink = Api::wechatUniversalLink();
    if (m_options.wechatHelpHost.isEmpty())
        m_options.wechatHelpHost = Api::wechatHelpHost();
}

DeepLinkService::~DeepLinkService() = default;

void DeepLinkService::onInit()
{
    Controller::onInit();
    connect(&Navigation::instance(), &Navigation::routeChanged, this, &DeepLinkService::routeChanged);
    Timers::after(listenerDelayMs, this, [this] { initializeListener(); });
}

void DeepLinkService::onClose()
{
    // Only a service that installed its handler removes it; otherwise closing this one could clear
    // a handler set by another.
    if (m_listening && m_channel)
        m_channel->setMethodCallHandler({});
    Controller::onClose();
}

void DeepLinkService::initializeListener()
{
    // Keeps a repeated call from installing the handler and fetching the initial link twice.
    if (m_listening || !m_channel)
        return;
    m_listening = true;
    // The channel keeps the handler, possibly for longer than this service lives; calls that
    // arrive after that do nothing.
    QPointer self = this;
    m_channel->setMethodCallHandler([self](const QString &method, const QVariant &argument) {
        if (self)
            self->handleMethodCall(method, argument);
    });
    handleInitialLink(1);
    LogUtils::printLog(deepLinkServiceTag, QStringLiteral("深度链接服务已初始化"));
}

void DeepLinkService::handleInitialLink(int attempt)
{
    // Each attempt waits this delay, and a repeated one waits initialLinkRetryMs before it. Only
    // an error is retried, until attempt number initialLinkAttempts has failed; an empty link
    // means there was none and ends the search.
    Timers::after(initialLinkDelayMs, this, [this, attempt] {
        if (!m_channel)
            return;
        const Result<QString> link = m_channel->getInitialLink();
        if (!link) {
            if (attempt >= initialLinkAttempts) {
                LogUtils::printLog(deepLinkServiceTag, u"获取初始链接失败，不再重试: " + link.error());
                return;
            }
            LogUtils::printLog(deepLinkServiceTag, u"获取初始链接失败，稍后重试: " + link.error());
            Timers::after(initialLinkRetryMs, this, [this, attempt] { handleInitialLink(attempt + 1); });
            return;
        }
        if (link->isEmpty())
            return;
        LogUtils::printLog(deepLinkServiceTag, u"应用启动时的深度链接: " + *link);
        // Copied for the timer, since `link` is gone when this callback returns.
        const QString initial = *link;
        Timers::after(initialLinkHandleDelayMs, this, [this, initial] { handleDeepLink(initial); });
    });
}

void DeepLinkService::handleMethodCall(const QString &method, const QVariant &argument)
{
    // A missing or null argument becomes an empty text, which both known methods ignore.
    const QString text = argument.isValid() && !argument.isNull() ? argument.toString() : QString();
    debugRecord(QStringLiteral("DeepLinkService.handleMethodCall"), QStringLiteral("收到原生方法调用"),
                {{QStringLiteral("method"), method},
                 {QStringLiteral("arguments"), argument.isNull() ? QStringLiteral("null") : text}});
    if (method == u"onDeepLink") {
        if (text.isEmpty())
            return;
        LogUtils::printLog(deepLinkServiceTag, u"收到深度链接: " + text);
        // Tested here for the log and again in handleDeepLink, which the initial link reaches
        // without passing this method.
        if (isWeChatCallback(text)) {
            LogUtils::printLog(deepLinkServiceTag, u"检测到微信回调链接，跳过处理: " + text);
            debugRecord(QStringLiteral("DeepLinkService.handleMethodCall:wechat"), QStringLiteral("跳过微信回调链接"),
                        {{QStringLiteral("link"), text}, {QStringLiteral("reason"), QStringLiteral("微信回调由微信 SDK 处理")}});
            return;
        }
        debugRecord(QStringLiteral("DeepLinkService.handleMethodCall:link"), QStringLiteral("处理深度链接"),
                    {{QStringLiteral("link"), text},
                     {QStringLiteral("isWeChatLink"), text.contains(m_options.wechatHelpHost)}});
        handleDeepLink(text);
    } else if (method == u"onSharedText") {
        if (text.isEmpty())
            return;
        LogUtils::printLog(deepLinkServiceTag, u"收到分享文本: " + text);
        handleSharedText(text);
    } else {
        LogUtils::printLog(deepLinkServiceTag, u"未知方法调用: " + method);
    }
}

bool DeepLinkService::isWeChatCallback(const QString &link) const
{
    // The emptiness tests are needed because every string contains the empty one: with an unset
    // value each link would count as a callback and be dropped.
    return (!m_options.wechatUniversalLink.isEmpty() && link.contains(m_options.wechatUniversalLink))
           || (!m_options.wechatHelpHost.isEmpty() && link.contains(m_options.wechatHelpHost))
           || link.startsWith(u"weixin://") || link.startsWith(u"weixinULAPI://");
}

DeepLinkService::Target DeepLinkService::parse(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    Target target;
    target.scheme = url.scheme().toLower();
    target.host = url.host();
    target.path = url.path();
    // Leaves `kind` at its initial value; the caller refuses the scheme by it.
    if (target.scheme != u"queyan" && target.scheme != u"russian")
        return target;
    if (!target.path.isEmpty() && target.path != dictionaryRoute && target.path != u"/query") {
        target.kind = Target::Kind::UnknownPath;
        return target;
    }
    target.kind = Target::Kind::Dictionary;
    const QHash<QString, QString> parameters = queryParameters(url);
    // The order of this list decides, not the order in the link: "word=a&q=b" gives "b".
    for (const char16_t *key : {u"q", u"query", u"word", u"text"}) {
        const auto found = parameters.constFind(QString::fromUtf16(key));
        if (found == parameters.constEnd())
            continue;
        if (!found->isEmpty()) {
            // Values may arrive escaped twice: "%2541" was decoded to "%41" above and becomes "A"
            // here. A plus sign now stands for itself, as the form decoding is done. If the second
            // pass fails, the first result is kept: "100%25" became "100%" and stays so.
            const std::optional<QString> again = percentDecoded(*found, false);
            if (!again)
                LogUtils::printLog(
                    deepLinkServiceTag, u"URL解码失败，使用原始值: " + QStringLiteral("无效的百分号编码"));
            target.word = again.value_or(*found);
        }
        // The first key present ends the search even when its value is empty, so "q=&word=a" gives
        // no word.
        break;
    }
    return target;
}

void DeepLinkService::handleDeepLink(const QString &link)
{
    if (isWeChatCallback(link)) {
        LogUtils::printLog(deepLinkServiceTag, u"跳过微信回调链接: " + link);
        return;
    }
    // Recorded before the checks below, so a link they refuse is still the pending one; a callback
    // link never is.
    setPendingLink(link);
    LogUtils::printLog(deepLinkServiceTag, u"处理深度链接: " + link);
    if (!QUrl(link, QUrl::TolerantMode).isValid()) {
        LogUtils::printErrorStack(u"处理深度链接异常: " + QStringLiteral("无效的链接"), LogUtils::currentStack(),
                                  QStringLiteral("DeepLinkService._handleDeepLink"));
        return;
    }
    const Target target = parse(link);
    debugRecord(QStringLiteral("DeepLinkService.handleDeepLink"), QStringLiteral("解析深度链接"),
                {{QStringLiteral("link"), link},
                 {QStringLiteral("scheme"), target.scheme},
                 {QStringLiteral("host"), target.host},
                 {QStringLiteral("path"), target.path}});
    switch (target.kind) {
    case Target::Kind::UnsupportedScheme:
        LogUtils::printLog(deepLinkServiceTag, u"不支持的scheme: " + target.scheme);
        debugRecord(QStringLiteral("DeepLinkService.handleDeepLink:scheme"), QStringLiteral("scheme不匹配，跳过处理"),
                    {{QStringLiteral("scheme"), target.scheme}, {QStringLiteral("expected"), QStringLiteral("queyan or russian")}});
        return;
    case Target::Kind::UnknownPath:
        LogUtils::printLog(deepLinkServiceTag, u"未知的路径: " + target.path);
        return;
    case Target::Kind::Dictionary:
        break;
    }
    // An empty result, whether the link had no word or nothing of it was left, opens the
    // dictionary without a lookup.
    const QString word = QueryInput::fromOutside(target.word);
    if (word.isEmpty()) {
        navigateToDictionaryPage();
        return;
    }
    LogUtils::printLog(deepLinkServiceTag, u"解析到的查询词: " + word);
    navigateToDictionary(word);
}

void DeepLinkService::handleSharedText(const QString &text)
{
    // Shared text gets the same treatment as a link's word, but an empty result is dropped and
    // opens no page.
    const QString word = QueryInput::fromOutside(text);
    if (word.isEmpty())
        return;
    LogUtils::printLog(deepLinkServiceTag, u"处理分享文本: " + word);
    navigateToDictionary(word);
}

void DeepLinkService::navigateToDictionary(const QString &word)
{
    Navigation &navigation = Navigation::instance();
    LogUtils::printLog(deepLinkServiceTag, u"跳转到词典查询: " + word);
    LogUtils::printLog(deepLinkServiceTag, u"当前路由: " + navigation.currentRoute());
    // The program was opened with the link as its route.
    const auto fromLinkRoute = [this, word] {
        // Replaces the whole stack, so the page made from the link's own address does not remain
        // under the dictionary.
        Navigation::instance().open(homeRoute, {}, Navigation::Operation::ReplaceAll);
        Timers::after(afterLinkRouteDelayMs, this, [this, word] { openDictionary(word); });
    };
    // The address is already the route here, so there is nothing to wait for. The same test runs
    // again after the wait below, because the route can change in the meantime.
    if (currentPattern() == u"/404" || isLinkRoute(navigation.currentRoute())) {
        fromLinkRoute();
        return;
    }
    Timers::after(routeSettleMs, this, [this, word, fromLinkRoute] {
        const QString route = Navigation::instance().currentRoute();
        LogUtils::printLog(deepLinkServiceTag, u"延迟后当前路由: " + route);
        // Has to come before the branches below: the last one would replace the stack and close
        // the dictionary page in view.
        if (lookUpOnTop(word))
            return;
        if (currentPattern() == u"/404" || isLinkRoute(route)) {
            fromLinkRoute();
        } else if (isBeforeHome(route)) {
            LogUtils::printLog(deepLinkServiceTag, u"首页尚未就绪，进入首页后查询: " + word);
            // Holds a single entry; a second word that arrives before home replaces the first.
            // routeChanged picks it up.
            m_deferred = word;
        } else if (route == homeRoute) {
            // Home is already in view, so the stack stays as it is and only the dictionary is
            // pushed.
            Timers::after(onTopDelayMs, this, [this, word] { openDictionary(word); });
        } else {
            // From any other page the stack becomes home alone, so the dictionary opens directly
            // above it.
            Navigation::instance().open(homeRoute, {}, Navigation::Operation::ReplaceAll);
            Timers::after(afterHomeDelayMs, this, [this, word] { openDictionary(word); });
        }
    });
}

void DeepLinkService::navigateToDictionaryPage()
{
    Timers::after(routeSettleMs, this, [this] {
        const QString route = Navigation::instance().currentRoute();
        if (isBeforeHome(route)) {
            // An empty string is not the same as no value: it tells routeChanged to open the
            // dictionary without a word, while an unset optional means nothing is waiting.
            m_deferred = QString();
            return;
        }
        if (route != homeRoute)
            Navigation::instance().open(homeRoute, {}, Navigation::Operation::ReplaceAll);
        Timers::after(afterHomeDelayMs, this, [this] { openDictionary(QString()); });
    });
}

void DeepLinkService::routeChanged()
{
    if (!m_deferred || Navigation::instance().currentRoute() != homeRoute)
        return;
    // Emptied as it is taken, so returning to home later does not open the dictionary again.
    const QString word = *std::exchange(m_deferred, std::nullopt);
    Timers::after(onTopDelayMs, this, [this, word] { openDictionary(word); });
}

void DeepLinkService::openDictionary(const QString &word)
{
    Navigation &navigation = Navigation::instance();
    // Without a word there is nothing to look up in place, so the page is pushed even if a
    // dictionary is on top.
    if (word.isEmpty()) {
        if (!navigation.hasWindow()) {
            LogUtils::printLog(deepLinkServiceTag, u"处理跳转失败: " + QStringLiteral("导航尚未就绪"));
            return;
        }
        navigation.open(dictionaryRoute, {}, Navigation::Operation::Push);
        return;
    }
    LogUtils::printLog(deepLinkServiceTag, u"跳转到词典页面，查询: " + word);
    if (!navigation.hasWindow()) {
        // Neither the arguments nor the query form can be pushed without the navigator.
        LogUtils::printErrorStack(u"跳转词典页面失败: " + QStringLiteral("导航尚未就绪"), LogUtils::currentStack(),
                                  QStringLiteral("DeepLinkService._navigateToDictionaryPageWithQuery"));
        LogUtils::printLog(deepLinkServiceTag, u"使用URL参数也失败: " + QStringLiteral("导航尚未就绪"));
        return;
    }
    // Links that come fast one after another meet the page the first one opened.
    if (lookUpOnTop(word))
        return;
    // The word travels as the route argument "searchWord", for the new page to look up.
    navigation.open(dictionaryRoute, QVariantMap{{QStringLiteral("searchWord"), word}}, Navigation::Operation::Push);
    ToastUtils::showSuccess(u"正在查询: " + word);
}

bool DeepLinkService::lookUpOnTop(const QString &word)
{
    const std::function<bool(const QString &)> &lookUp = onTopLookUp();
    // The order matters: the function is called only with the dictionary in view, and if it
    // returns false the caller goes on to open a page.
    if (currentPattern() != dictionaryRoute || !lookUp || !lookUp(word))
        return false;
    LogUtils::printLog(deepLinkServiceTag, u"词典页面已在最上层，直接查询: " + word);
    ToastUtils::showSuccess(u"正在查询: " + word);
    return true;
}

void DeepLinkService::debugRecord(const QString &location, const QString &message, const QVariantMap &data) const
{
    // Gathers the step and its values in one JSON object, written compactly so that a record stays
    // on one log line.
    const QJsonObject record{
        {QStringLiteral("sessionId"), QStringLiteral("debug-session")},
        {QStringLiteral("runId"), QStringLiteral("run1")},
        {QStringLiteral("hypothesisId"), QStringLiteral("C")},
        {QStringLiteral("location"), location},
        {QStringLiteral("message"), message},
        {QStringLiteral("data"), QJsonObject::fromVariantMap(data)},
        {QStringLiteral("timestamp"), Clock::current().nowMs()},
    };
    LogUtils::printLog(deepLinkServiceTag,
        u"[DebugLog] " + QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)),
        QStringLiteral("DebugLog"));
}
