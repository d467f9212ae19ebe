/*
 * Builds HTTP requests, sends them with retries and logs each answer with its credentials masked.
 * makeCall() makes a Call, send() passes it to attempt() until the answer is good, final or out of
 * tries, and attempt() adds the headers, awaits the reply and reports an ended session. All tries
 * share one Call, which carries the session epoch and the report flag from try to try. After a
 * suspension the coroutines test a QPointer first and closing() second before they touch a member,
 * because the destructor aborts waiting replies and so resumes their callers.
 */
#include "http_utils.h"

#include "base/api.h"
#include "base/client_session.h"
#include "base/credential_mask.h"
#include "base/data_observe_manager.h"
#include "base/model/base_model.h"
#include "base/network_utils.h"
#include "base/request_headers.h"
#include "base/session/session_events.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cstring>

#include <QCoroNetworkReply>

namespace {
const QString httpUtilsTag = QStringLiteral("HttpUtils");

// Scheme, host and port in one comparable form. The default port is filled in, so an https address
// without a port equals the same address with 443. Another scheme without a port gets -1.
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
    // Names are compared fully decoded, so a percent-encoded key is still found in the set. Order
    // and duplicates stay as they were.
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
    // A huge answer is cut before it is masked: parsing all of it only to log
    // its head stalled the window. An e-mail address that the cut splits goes
    // whole, so no part of it is left for the mask to miss.
    const bool huge = answer.bodyBytes.size() > 4 * HttpUtils::loggedBodyMax;
    // With loggedBodyMax at 4096, a body of more than 16384 bytes is cut to its first 8192 bytes;
    // a smaller one is taken whole.
    QString raw = huge ? QString::fromUtf8(answer.bodyBytes.left(2 * HttpUtils::loggedBodyMax)) : answer.bodyText();
    if (huge) {
        // Walks back from the cut over characters that an address may hold, 320 at most. For a
        // head ending in "ann@exa after a quote, `end` stops just behind the quote, the tail holds
        // an @ and is dropped. A tail without an @ stays.
        qsizetype end = raw.size();
        const qsizetype longestAddress = 320;
        while (end > 0 && raw.size() - end < longestAddress
               && (raw.at(end - 1).isLetterOrNumber() || QStringView(u"._%+-@").contains(raw.at(end - 1))))
            --end;
        if (QStringView(raw).sliced(end).contains(u'@'))
            raw.truncate(end);
    }
    QString text = CredentialMask::maskText(raw, CredentialMask::responseKeys());
    if (text.size() <= HttpUtils::loggedBodyMax)
        return text;
    // The kept head is counted in characters, the reported total in bytes of the whole body.
    return LogUtils::headOf(text, HttpUtils::loggedBodyMax) + u"…（响应共 " + QString::number(answer.bodyBytes.size())
           + u" 字节，日志只记录开头）";
}

// A request body that Qt can send once only. Qt's HTTP layer sends a
// request again, unasked, when a connection closes before the answer; for a
// POST that is a second post on top of the client's own tries. Upload data
// that cannot be rewound ends such a try with an error instead, which the
// client's retries count.
class OneShotBody : public QIODevice
{
public:
    // Opens itself, since QNetworkAccessManager::post() needs a device that is already open for
    // reading.
    OneShotBody(QByteArray body, QObject *parent) : QIODevice(parent), m_body(std::move(body))
    {
        open(QIODevice::ReadOnly);
    }
    // A sequential device has no size that Qt could ask for, which is why attempt() sets the
    // content length itself.
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    // QIODevice may read ahead into its own buffer; those bytes count as read in m_read but have
    // not been handed out. If all of a 10-byte body is buffered and 4 bytes are taken, this gives
    // 0 + 6.
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        // For a sequential device -1 means the end, while 0 would mean that more may follow. An
        // empty body ends at the first read.
        if (m_read >= m_body.size())
            return -1;
        const qint64 count = std::min(most, m_body.size() - m_read);
        std::memcpy(data, m_body.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

// Reads the status fields on its own, apart from the caller's decoder, so the check works whatever
// payload the caller expects. A body that is no JSON object, such as an HTML error page, ends no
// session.
bool endsSession(const HttpAnswer &answer)
{
    const Json parsed = decodeJson(answer.bodyBytes, JsonBounds::noSizeBound).value;
    if (!parsed.is_object())
        return false;
    const Result<BaseModel> status = BaseModel::fromJson(parsed);
    return status && status->endsSession();
}
} // namespace

HttpUtils::HttpUtils(QObject *parent) : HttpUtils(Options(), parent) {}

HttpUtils::HttpUtils(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this))
{
    setBaseUrl(m_options.applicationServer.isEmpty() ? Api::baseUrl : m_options.applicationServer);
    // The default check captures nothing of this client, so it can run to its end after the client
    // is gone.
    if (!m_options.networkCheck)
        m_options.networkCheck = []() -> QCoro::Task<bool> {
            co_return co_await NetworkUtils::checkNetwork(&HostLookups::system, Api::reachabilityHost(), httpUtilsTag);
        };
    m_baseUrlObserver = DataObserveManager::instance().addObserver([self = QPointer(this)](const QString &baseUrl) {
        if (self)
            self->setBaseUrl(baseUrl);
    });
}

HttpUtils::~HttpUtils()
{
    DataObserveManager::instance().removeObserver(m_baseUrlObserver);
    // Waiting calls resume inside abort(); they see `closing` and touch nothing more.
    m_closing = true;
    // Loops over a copy, so that a change to m_inFlight by a resumed caller cannot upset the
    // iteration.
    const QSet<QNetworkReply *> replies = m_inFlight;
    for (QNetworkReply *reply : replies)
        reply->abort();
}

HttpUtils *HttpUtils::instance()
{
    // Created at the first call and never deleted, so the destructor does not run for it at
    // program exit.
    static HttpUtils *shared = new HttpUtils;
    return shared;
}

// Calls already built keep their full address, but attempt() tests that address against the new
// base. After a switch, a retry to the old server therefore goes without the headers, unless that
// is a header server.
void HttpUtils::setBaseUrl(const QString &baseUrl)
{
    m_baseUrl = Api::withoutTrailingSlash(baseUrl);
}

bool HttpUtils::isApplicationServer(const QUrl &url) const
{
    return originOf(url) == originOf(QUrl(m_baseUrl));
}

bool HttpUtils::sendsHeadersTo(const QUrl &url) const
{
    if (isApplicationServer(url))
        return true;
    const QString origin = originOf(url);
    return std::any_of(m_options.headerServers.cbegin(), m_options.headerServers.cend(),
                       [&origin](const QString &server) { return originOf(QUrl(server)) == origin; });
}

HttpUtils::Call HttpUtils::makeCall(QByteArray method, QString path, const std::optional<Json> &body,
                                    const QString &contentType, const std::optional<RequestOptions> &options,
                                    const QUrlQuery &query, std::function<void(int)> uploadProgress) const
{
    // The base has no trailing slash and the path is appended as it is, so the path must bring its
    // own leading slash.
    QString base = m_baseUrl;
    if (options && !options->baseUrl.isEmpty() && options->baseUrl != m_baseUrl)
        base = Api::withoutTrailingSlash(options->baseUrl);
    Call call;
    call.method = std::move(method);
    call.path = path;
    call.url = QUrl(base + path);
    // Items are added to a query that the path already holds, and replace nothing: x=1 in the path
    // and x=2 in `query` send both.
    if (!query.isEmpty()) {
        QUrlQuery merged(call.url);
        for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
            merged.addQueryItem(name, value);
        call.url.setQuery(merged);
    }
    // Invalid UTF-8 in a string is replaced; the default handler of dump() would throw. Without
    // `body` the bytes stay empty, and post() puts a raw body in afterwards.
    if (body)
        call.body = QByteArray::fromStdString(body->dump(-1, ' ', false, Json::error_handler_t::replace));
    call.contentType = contentType.isEmpty() ? jsonContentType : contentType;
    call.uploadProgress = std::move(uploadProgress);
    call.sendOnce = options && options->sendOnce;
    return call;
}

// Takes the call by value: it lives in this coroutine's frame, so the reference that attempt()
// holds stays valid while it waits.
QCoro::Task<HttpAnswer> HttpUtils::send(Call call)
{
    QPointer self = this;
    for (int retryCount = 0;; ++retryCount) {
        call.attemptNumber = retryCount + 1;
        HttpAnswer answer = co_await attempt(call);
        if (!self || self->closing() || answer.ok())
            co_return answer;
        // retryCount is 0, 1 and 2 for the three tries, so the third failure ends here without a
        // network check or a wait.
        if (retryCount >= maxRetries) {
            LogUtils::printLog(
                httpUtilsTag, u"达到最大重试次数 " + QString::number(retryCount) + u"，停止重试: " + call.path);
            co_return answer;
        }
        // These outcomes are final, and another try is not made for them. A time-out, for one,
        // goes on to the checks below.
        if (answer.statusCode == 401 || answer.statusCode == 403 || answer.error == NetworkErrorKind::RefusedRedirect
            || answer.error == NetworkErrorKind::Cancelled || answer.error == NetworkErrorKind::TooLarge)
            co_return answer;
        if (call.sendOnce && !answer.neverSent) {
            LogUtils::printLog(httpUtilsTag, u"服务器可能已收到请求，不再重发: " + call.path);
            co_return answer;
        }
        const NetworkCheck check = m_options.networkCheck; // outlives this client if need be
        const bool up = co_await check();
        if (!self || self->closing())
            co_return answer;
        if (!up) {
            LogUtils::printLog(httpUtilsTag, u"网络不可用，停止重试: " + call.path);
            co_return answer;
        }
        // Waits 2 s after the first failure and 4 s after the second.
        const int seconds = (retryCount + 1) * 2;
        LogUtils::printLog(httpUtilsTag,
            u"第 " + QString::number(retryCount + 1) + u" 次重试，延迟 " + QString::number(seconds) + u" 秒: "
                + call.path + u"，状态码: " + (answer.statusCode ? QString::number(*answer.statusCode) : u"null"_qs)
                + u"，错误: " + answer.statusText);
        co_await Timers::sleep(std::chrono::seconds(seconds));
        if (!self || self->closing())
            co_return answer;
    }
}

// Makes one try. It also writes to `call`: the epoch at the first try that has a session, and the
// flag that the session's end was reported.
QCoro::Task<HttpAnswer> HttpUtils::attempt(Call &call)
{
    QPointer self = this;
    HttpAnswer answer;
    answer.url = call.url;
    // Touches only the local answer, so it may be used when the client no longer exists.
    auto cancelled = [&answer] {
        answer.statusText = QStringLiteral("请求已取消");
        answer.error = NetworkErrorKind::Cancelled;
        return answer;
    };

    QNetworkRequest request(call.url);
    request.setRawHeader("content-type", call.contentType.toUtf8());
    // A second list kept in step with the request's headers; it serves the log line only.
    QList<QPair<QByteArray, QByteArray>> headers{{"content-type", call.contentType.toUtf8()}};

    // Settled before the first wait, so a switch of the base address meanwhile does not change
    // whether this answer may end the session.
    const bool ownServer = isApplicationServer(call.url);
    // Kept for the whole call: the session may be replaced meanwhile.
    const std::shared_ptr<ClientSession> session = m_options.session;
    if (sendsHeadersTo(call.url)) {
        // Qt would carry the headers along: a redirect to another origin ends the call.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        RequestHeaderValues values;
        if (session) {
            // Asked for anew at each try, so a retry carries the token of that moment. The other
            // values are read after the wait for the same reason.
            const QString token = co_await session->sessionToken();
            if (!self || self->closing())
                co_return cancelled();
            values = session->headerValues();
            values.sessionToken = token;
            if (!call.epoch)
                call.epoch = session->sessionEpoch();
        }
        for (const auto &[name, value] : RequestHeaders::build(values)) {
            // A null value would drop the header; an empty one is sent.
            request.setRawHeader(name, value.isNull() ? QByteArray("") : value);
            headers.append({name, value});
        }
    }

    // Starts after the token has arrived, so the logged time covers the exchange of this try
    // alone.
    const qint64 started = Clock::current().nowMs();
    QNetworkReply *reply = nullptr;
    if (call.method == "GET") {
        reply = m_network->get(request);
    } else {
        // Without this Qt would buffer the sequential body in a copy that it can rewind, and
        // OneShotBody would prevent nothing. Unbuffered sequential data needs the content length
        // set by hand.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, call.body.size());
        // The reply does not exist yet, so the body gets its parent afterwards. It must live as
        // long as the reply reads from it, and is then deleted with it.
        auto *body = new OneShotBody(call.body, nullptr);
        reply = m_network->post(request, body);
        body->setParent(reply);
    }
    HttpAnswer::limitExchange(reply, m_options.timeout);
    m_inFlight.insert(reply);
    if (call.uploadProgress) {
        // The reply is the context object, so the connection ends with it. A total of 0 or -1
        // (unknown) is skipped; 512 of 2048 bytes reports 25.
        connect(reply, &QNetworkReply::uploadProgress, reply, [progress = call.uploadProgress](qint64 sent, qint64 total) {
            if (total > 0)
                progress(int(sent * 100 / total));
        });
    }
    co_await reply;
    if (!self)
        co_return cancelled();
    // During the destructor `self` is still set, and the reply must be released here. Once the
    // client is gone, its network manager has deleted the reply, so the branch above leaves it
    // alone.
    if (self->closing()) {
        reply->deleteLater();
        co_return cancelled();
    }
    m_inFlight.remove(reply);

    // Replaces the whole answer, so the address is set again: the one asked for, even if a
    // redirect within the origin was followed.
    answer = HttpAnswer::fromReply(reply);
    answer.url = call.url;
    reply->deleteLater();
    logAnswer(call, headers, answer, Clock::current().nowMs() - started);
    if (answer.error == NetworkErrorKind::RefusedRedirect) {
        // Not followed, so the headers go nowhere else; not retried, it would only come again.
        LogUtils::printLog(httpUtilsTag, u"拒绝重定向: " + call.path + u": " + answer.statusText);
        co_return answer;
    }
    if (!answer.statusCode) {
        if (answer.error != NetworkErrorKind::Cancelled) // the program's own cancel says nothing of the network
            Q_EMIT requestUnanswered();
        co_return answer;
    }
    // Only the application server can end the session; the same status codes from another server
    // mean nothing here.
    if (ownServer && endsSession(answer))
        endSessionIfAsked(call, session);
    co_return answer;
}

void HttpUtils::logAnswer(const Call &call, const QList<QPair<QByteArray, QByteArray>> &requestHeaders,
                          const HttpAnswer &answer, qint64 elapsedMs) const
{
    // 1234 ms reads as 1.23 s followed by the exact 1234 ms.
    const QString timing = u"接口耗时: " + QString::number(double(elapsedMs) / 1000.0, 'f', 2) + u"秒 ("
                           + QString::number(elapsedMs) + u"ms)";
    // Exactly 5000 ms is still a Debug line; 5001 ms is an Error.
    const LogLevel level = elapsedMs > slowAnswerMs ? LogLevel::Error : LogLevel::Debug;

    QString parameters;
    // The content type must equal the standard JSON one to the letter. Any other body, such as a
    // multipart form, stays out of the log and the query is shown.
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

// `session` is the one that attempt() held, not one set since. If the call went out in epoch 7 and
// a new sign-in made it 8, the answer is ignored. Without a session there is no epoch to compare,
// and the call reports once.
void HttpUtils::endSessionIfAsked(Call &call, const std::shared_ptr<ClientSession> &session)
{
    // An answer to an earlier session changes nothing: the user signed in
    // again meanwhile, or the session already ended with an answer before
    // this one (a burst of answers ends it once).
    if (call.sessionEndReported || (session && session->sessionEpoch() != call.epoch.value_or(0)))
        return;
    // Set on the shared Call, so a retry that brings the same status stays silent.
    call.sessionEndReported = true;
    LogUtils::printLog(httpUtilsTag, u"会话已失效: " + call.path);
    Q_EMIT SessionEvents::instance()->sessionExpired();
}

void HttpUtils::logDecodeFailure(const QUrl &url, const QString &error)
{
    // Logs the path alone, so no query value needs masking here.
    LogUtils::printLog(httpUtilsTag, u"响应解析失败: " + url.path() + u": " + error, {}, LogLevel::Warning, true);
}
