#include "http_utils.h"

#include "base/api.h"
#include "base/credential_mask.h"
#include "base/data_observe_manager.h"
#include "base/global.h"
#include "base/model/base_model.h"
#include "base/network_utils.h"
#include "base/request_headers.h"
#include "base/session/auth_service.h"
#include "base/session/device_info_utils.h"
#include "base/session/session_events.h"
#include "base/session/user_manager.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "logging/log_utils.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>

#include <QCoroNetworkReply>

namespace {
const QString tag = QStringLiteral("HttpUtils");

QString originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
    return scheme + u"://" + url.host().toLower() + u':' + QString::number(port);
}

QString pairsText(const QList<QPair<QString, QString>> &pairs)
{
    QStringList parts;
    for (const auto &[name, value] : pairs)
        parts.append(name + u": " + value);
    return u'{' + parts.join(u", ") + u'}';
}

QList<QPair<QString, QString>> maskedQuery(const QUrl &url)
{
    QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (auto &[name, value] : items) {
        if (CredentialMask::requestKeys().contains(name))
            value = CredentialMask::mask;
    }
    return items;
}

QString maskedAddress(QUrl url)
{
    if (!url.hasQuery())
        return url.toString();
    QUrlQuery query;
    for (const auto &[name, value] : maskedQuery(url))
        query.addQueryItem(name, value);
    url.setQuery(query);
    return url.toString();
}

// The body as the log shows it: masked, and cut past `loggedBodyMax`
// characters with its full length, so a huge answer makes no huge line.
QString loggedBody(const HttpAnswer &answer)
{
    if (!answer.statusCode)
        return QStringLiteral("null");
    QString text = CredentialMask::maskText(answer.bodyText(), CredentialMask::responseKeys());
    if (text.size() <= HttpUtils::loggedBodyMax)
        return text;
    return LogUtils::headOf(text, HttpUtils::loggedBodyMax) + u"…（响应共 " + QString::number(answer.bodyBytes.size())
           + u" 字节，日志只记录开头）";
}

bool endsSession(const HttpAnswer &answer)
{
    const Json parsed = Json::parse(answer.bodyBytes.constData(), answer.bodyBytes.constData() + answer.bodyBytes.size(),
                                    nullptr, false);
    if (!parsed.is_object())
        return false;
    const Result<BaseModel> status = BaseModel::fromJson(parsed);
    return status && (status->hasCode(2001) || status->hasCode(2002) || status->hasCode(2004));
}
} // namespace

HttpUtils::HttpUtils(QObject *parent) : HttpUtils(Options(), parent) {}

HttpUtils::HttpUtils(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this))
{
    if (m_options.applicationServer.isEmpty())
        m_options.applicationServer = Api::configuredBaseUrl();
    m_options.applicationServer = Api::withoutTrailingSlash(m_options.applicationServer);
    m_applicationOrigin = originOf(QUrl(m_options.applicationServer));
    if (!m_options.networkCheck)
        m_options.networkCheck = []() -> QCoro::Task<bool> {
            co_return co_await NetworkUtils::checkNetwork(&HostLookups::system, Api::reachabilityHost(), tag);
        };
    Api::baseUrl = m_options.applicationServer;
    DataObserveManager::instance().addObserver([self = QPointer(this)](const QString &baseUrl) {
        if (self)
            Api::baseUrl = Api::withoutTrailingSlash(baseUrl);
    });
}

HttpUtils::~HttpUtils()
{
    // Waiting calls resume inside abort(); they see `closing` and touch nothing more.
    m_closing = true;
    const QSet<QNetworkReply *> replies = m_inFlight;
    for (QNetworkReply *reply : replies)
        reply->abort();
}

HttpUtils *HttpUtils::instance()
{
    static HttpUtils *shared = new HttpUtils;
    return shared;
}

bool HttpUtils::isApplicationServer(const QUrl &url) const
{
    return originOf(url) == m_applicationOrigin;
}

HttpUtils::Call HttpUtils::makeCall(QByteArray method, QString path, const std::optional<Json> &body,
                                    const QString &contentType, const std::optional<RequestOptions> &options,
                                    const QUrlQuery &query, std::function<void(int)> uploadProgress) const
{
    QString base = Api::baseUrl;
    if (options && !options->baseUrl.isEmpty() && options->baseUrl != Api::baseUrl)
        base = Api::withoutTrailingSlash(options->baseUrl);
    Call call;
    call.method = std::move(method);
    call.path = path;
    call.url = QUrl(base + path);
    if (!query.isEmpty()) {
        QUrlQuery merged(call.url);
        for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
            merged.addQueryItem(name, value);
        call.url.setQuery(merged);
    }
    if (body)
        call.body = QByteArray::fromStdString(body->dump(-1, ' ', false, Json::error_handler_t::replace));
    call.contentType = contentType.isEmpty() ? jsonContentType : contentType;
    call.uploadProgress = std::move(uploadProgress);
    return call;
}

QCoro::Task<HttpAnswer> HttpUtils::send(Call call)
{
    QPointer self = this;
    for (int retryCount = 0;; ++retryCount) {
        call.attemptNumber = retryCount + 1;
        HttpAnswer answer = co_await attempt(call);
        if (!self || self->closing() || answer.ok())
            co_return answer;
        if (retryCount >= maxRetries) {
            LogUtils::printLog(tag, u"达到最大重试次数 " + QString::number(retryCount) + u"，停止重试: " + call.path);
            co_return answer;
        }
        if (answer.statusCode == 401 || answer.statusCode == 403)
            co_return answer;
        const NetworkCheck check = m_options.networkCheck; // outlives this client if need be
        const bool up = co_await check();
        if (!self || self->closing())
            co_return answer;
        if (!up) {
            LogUtils::printLog(tag, u"网络不可用，停止重试: " + call.path);
            co_return answer;
        }
        const int seconds = (retryCount + 1) * 2;
        LogUtils::printLog(tag, u"第 " + QString::number(retryCount + 1) + u" 次重试，延迟 " + QString::number(seconds)
                                    + u" 秒: " + call.path + u"，状态码: "
                                    + (answer.statusCode ? QString::number(*answer.statusCode) : u"null"_qs)
                                    + u"，错误: " + answer.statusText);
        co_await Timers::sleep(std::chrono::seconds(seconds));
        if (!self || self->closing())
            co_return answer;
    }
}

QCoro::Task<HttpAnswer> HttpUtils::attempt(Call call)
{
    QPointer self = this;
    HttpAnswer answer;
    answer.url = call.url;

    QNetworkRequest request(call.url);
    request.setTransferTimeout(int(m_options.timeout.count()));
    request.setRawHeader("content-type", call.contentType.toUtf8());
    QList<QPair<QByteArray, QByteArray>> headers{{"content-type", call.contentType.toUtf8()}};

    const bool ownServer = isApplicationServer(call.url);
    quint64 epoch = 0;
    if (ownServer) {
        // Headers follow no redirect to another host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        QPointer<UserManager> users = m_options.users ? m_options.users : UserManager::instance();
        RequestHeaderValues values;
        if (users) {
            values.sessionToken = co_await users->getSessionToken();
            if (!self || self->closing() || !users) {
                answer.statusText = QStringLiteral("请求已取消");
                co_return answer;
            }
            epoch = users->sessionEpoch();
            values.userId = users->userInfo().userId;
        }
        DeviceInfoUtils &device = m_options.deviceInfo ? *m_options.deviceInfo : DeviceInfoUtils::instance();
        values.language = RequestHeaders::languageCode(QLocale());
        values.device = device.getDeviceInfoHeaders();
        values.systemVersionFallback = QSysInfo::productVersion();
        values.packageName = Global::packageName;
        values.versionName = Global::versionName;
        values.buildNumber = Global::buildNumber;
        values.utcOffsetSeconds = Clock::current().now().offsetFromUtc();
        for (const auto &[name, value] : RequestHeaders::build(values)) {
            // A null value would drop the header; an empty one is sent.
            request.setRawHeader(name, value.isNull() ? QByteArray("") : value);
            headers.append({name, value});
        }
    }

    const qint64 started = Clock::current().nowMs();
    QNetworkReply *reply =
        call.method == "GET" ? m_network->get(request) : m_network->post(request, call.body);
    m_inFlight.insert(reply);
    if (call.uploadProgress) {
        connect(reply, &QNetworkReply::uploadProgress, reply, [progress = call.uploadProgress](qint64 sent, qint64 total) {
            if (total > 0)
                progress(int(sent * 100 / total));
        });
    }
    co_await reply;
    if (!self) {
        answer.statusText = QStringLiteral("请求已取消");
        co_return answer;
    }
    if (self->closing()) {
        reply->deleteLater();
        answer.statusText = QStringLiteral("请求已取消");
        co_return answer;
    }
    m_inFlight.remove(reply);

    answer = HttpAnswer::fromReply(reply);
    answer.url = call.url;
    reply->deleteLater();
    logAnswer(call, headers, answer, Clock::current().nowMs() - started);
    if (!answer.statusCode) {
        Q_EMIT requestUnanswered();
        co_return answer;
    }
    if (ownServer && endsSession(answer))
        endSessionIfAsked(answer, epoch);
    co_return answer;
}

void HttpUtils::logAnswer(const Call &call, const QList<QPair<QByteArray, QByteArray>> &requestHeaders,
                          const HttpAnswer &answer, qint64 elapsedMs) const
{
    const QString timing = u"接口耗时: " + QString::number(double(elapsedMs) / 1000.0, 'f', 2) + u"秒 ("
                           + QString::number(elapsedMs) + u"ms)";
    const LogLevel level = elapsedMs > slowAnswerMs ? LogLevel::Error : LogLevel::Debug;

    QString parameters;
    if (call.method == "POST" && call.contentType == jsonContentType)
        parameters = u'[' + CredentialMask::maskText(QString::fromUtf8(call.body), CredentialMask::requestKeys()) + u']';
    else
        parameters = u"query: " + pairsText(maskedQuery(call.url));

    QList<QPair<QString, QString>> headerTexts;
    for (const auto &[name, value] : requestHeaders) {
        const QString text = QString::fromUtf8(name);
        headerTexts.append({text, text == u"session-token" ? CredentialMask::mask : QString::fromUtf8(value)});
    }
    const QByteArray serverVersion = answer.header("x-server-version");
    // An answer that never came says why, and which try it was.
    const QString failure = answer.statusCode ? QString()
                                              : u" ,错误: " + answer.statusText + u" ,第 "
                                                    + QString::number(call.attemptNumber) + u" 次请求";
    const QString line =
        u"响应拦截 接口url: " + maskedAddress(call.url) + u",statusCode:"
        + (answer.statusCode ? QString::number(*answer.statusCode) : u"null"_qs) + u" ， 请求参数:" + parameters
        + u" , 请求头信息 " + pairsText(headerTexts) + u" ,x-server-version: "
        + (serverVersion.isNull() ? u"null"_qs : QString::fromUtf8(serverVersion)) + u" " + u", 接口耗时：" + timing
        + failure + u" ,响应json数据: \n" + loggedBody(answer);
    LogUtils::printLog(QStringLiteral("addResponseModifier"), line, QStringLiteral("NetResponse"), level, true);
}

void HttpUtils::endSessionIfAsked(const HttpAnswer &answer, quint64 sentEpoch)
{
    UserManager *users = m_options.users ? m_options.users : UserManager::instance();
    // An answer to an earlier session, or a session whose end is under way, changes nothing.
    if (!users || sentEpoch != users->sessionEpoch() || (m_endedEpoch && *m_endedEpoch >= sentEpoch))
        return;
    m_endedEpoch = sentEpoch;
    LogUtils::printLog(tag, u"会话已失效，退出登录: " + answer.url.path());
    if (AuthService *auth = AuthService::to())
        auth->signOut();
    else
        users->signOut();
    Q_EMIT SessionEvents::instance()->sessionExpired();
}

void HttpUtils::logDecodeFailure(const QUrl &url, const QString &error)
{
    LogUtils::printLog(tag, u"响应解析失败: " + url.path() + u": " + error, {}, LogLevel::Warning, true);
}
