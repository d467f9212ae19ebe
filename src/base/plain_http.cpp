/*
 * Sends GET and POST requests as coroutines, each over a network manager of its own, and reads
 * fields out of JSON answers. get and postJson both run send, which waits for the reply and turns
 * it into an HttpAnswer. getStreamed instead connects the reply's signals to the caller's
 * callbacks and keeps flags that tell why a reply was aborted. jsonAnswer passes a finished
 * answer's body to objectOf, and the small field readers give a fallback where a key is missing or
 * of another kind.
 */
#include "plain_http.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include <cmath>
#include <memory>

namespace {
// The manager owns its reply, and the coroutine may resume inside the reply's finished signal.
// Deleting at once would destroy the reply while it is still emitting, so deletion waits for the
// event loop.
struct LaterDelete
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// The parameters are taken by value because they must outlive the caller's arguments while the
// coroutine is suspended.
QCoro::Task<HttpAnswer> send(QByteArray method, QUrl url, QByteArray body, qint64 timeoutMs,
                             PlainHttp::TimeLimit limit)
{
    QNetworkRequest request(url);
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The plain client itself: every other server's requests go out here. Each request has a
    // client of its own, so it ends cleanly whoever asked for it.
    std::unique_ptr<QNetworkAccessManager, LaterDelete> network(new QNetworkAccessManager);
    QNetworkReply *reply = method == "POST" ? network->post(request, body) : network->get(request);
    auto timedOut = std::make_shared<bool>(false);
    if (limit == PlainHttp::TimeLimit::Exchange) {
        // `timedOut` stays false on this branch, so the answer comes from fromReply below,
        // time-out included.
        HttpAnswer::limitExchange(reply, std::chrono::milliseconds(timeoutMs));
    } else {
        Timers::after(timeoutMs, reply, [reply, timedOut] {
            *timedOut = true;
            // The abort finishes the reply and so wakes the co_await; the flag, set first, tells
            // this from other cancellations.
            reply->abort();
        });
    }
    co_await reply;
    // This just schedules the deletion, so fromReply can still read the reply below.
    reply->deleteLater();

    if (*timedOut) {
        HttpAnswer answer;
        answer.url = url;
        answer.statusText = u"请求超时 (" + QString::number(timeoutMs) + u" ms)";
        answer.error = NetworkErrorKind::Timeout;
        co_return answer;
    }
    co_return HttpAnswer::fromReply(reply);
}
} // namespace

namespace PlainHttp {

QCoro::Task<HttpAnswer> get(QUrl url, qint64 timeoutMs, TimeLimit limit)
{
    return send(QByteArrayLiteral("GET"), std::move(url), {}, timeoutMs, limit);
}

QCoro::Task<HttpAnswer> postJson(QUrl url, Json body, qint64 timeoutMs)
{
    // Compact output; bytes that are not valid UTF-8 become the replacement character, where the
    // default handler would throw.
    return send(QByteArrayLiteral("POST"), std::move(url),
                QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace)), timeoutMs,
                TimeLimit::ProgramClock);
}

void StreamHandle::cancel()
{
    // Set before the abort, which can resume getStreamed at once, and that reads the flag. With no
    // reply attached yet, the flag alone ends the transfer at getStreamed's early check.
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QCoro::Task<HttpAnswer> getStreamed(QUrl url, qint64 idleMs, StreamCallbacks callbacks,
                                    std::shared_ptr<StreamHandle> handle)
{
    HttpAnswer answer;
    answer.url = url;
    if (!isWebAddress(url)) {
        answer.statusText = QStringLiteral("不支持的地址");
        answer.error = NetworkErrorKind::Protocol;
        co_return answer;
    }
    if (!handle)
        handle = std::make_shared<StreamHandle>();
    // The flag is not reset, so a handle cancelled once ends any later transfer it is given to.
    if (handle->cancelled()) {
        answer.statusText = QStringLiteral("已取消");
        answer.error = NetworkErrorKind::Cancelled;
        co_return answer;
    }
    QNetworkRequest request(url);
    // Qt follows no redirect to another scheme than http or https; this also refuses https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkAccessManager, LaterDelete> network(new QNetworkAccessManager);
    QNetworkReply *reply = network->get(request);
    // The network thread waits while this much is unread, so a slow disk never piles the body up in memory.
    reply->setReadBufferSize(qint64(256) << 10);
    handle->attach(reply);
    auto timedOut = std::make_shared<bool>(false);
    auto stopped = std::make_shared<bool>(false);
    auto headSent = std::make_shared<bool>(false);
    ClockTimer *idle = Timers::after(idleMs, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    // Calls `head` at most once. While the status is still unknown it returns without marking the
    // head as sent, so a later signal tries again.
    const auto sendHead = [reply, headSent, stopped, callbacks] {
        if (*headSent)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return;
        *headSent = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (callbacks.head
            && !callbacks.head(status.toInt(),
                               length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt)) {
            *stopped = true;
            reply->abort();
        }
    };
    // Hands on whatever is buffered. `stopped` is set before each abort because the abort can emit
    // signals that lead back here, and no callback may run after a refusal.
    const auto drain = [reply, idle, idleMs, stopped, sendHead, callbacks] {
        if (*stopped)
            return;
        if (reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            return; // the body of a redirect is nobody's
        // Run here too, so that `head` comes before the first piece whichever signal arrives
        // first.
        sendHead();
        if (*stopped)
            return;
        idle->start(idleMs);
        // Emptying the buffer is also what lets the network thread go on reading.
        const QByteArray piece = reply->readAll();
        if (piece.isEmpty() || !callbacks.piece)
            return;
        if (!callbacks.piece(piece)) {
            *stopped = true;
            reply->abort();
        }
    };
    // Announces the head as soon as the headers are in, even if no body follows.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, idle, idleMs, sendHead] {
        if (reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            return;
        idle->start(idleMs);
        sendHead();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    co_await reply;
    if (reply->error() == QNetworkReply::NoError)
        drain(); // what came with the end
    reply->deleteLater();
    // Detached so that a later cancel() does not abort a deleted reply.
    handle->attach(nullptr);

    if (*timedOut) {
        // Whole seconds, rounded down: an idleMs of 30000 shows 30, and 1500 shows 1.
        answer.statusText = u"下载超时（" + QString::number(idleMs / 1000) + u" 秒没有收到数据）";
        answer.error = NetworkErrorKind::Timeout;
        co_return answer;
    }
    if (*stopped || handle->cancelled()) {
        answer.statusText = QStringLiteral("已取消");
        answer.error = NetworkErrorKind::Cancelled;
        co_return answer;
    }
    answer = HttpAnswer::fromReply(reply);
    co_return answer;
}

std::optional<Json> objectOf(const QByteArray &body)
{
    Json parsed = decodeJson(body, JsonBounds::noSizeBound).value;
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

QString textOf(const Json &object, const char *key)
{
    // find gives end() on a value that is no object, so the field readers need no check of their
    // own.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

bool isTrue(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

qint64 wholeNumberOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return -1;
    const double number = it->get<double>();
    // 3 and 3.0 both give 3, while 3.5 gives −1. A stored −1 looks the same as a missing key.
    return number == std::floor(number) ? qint64(number) : -1;
}

QString resolve(const QString &address, const QString &base)
{
    // No slash is added at the joint; `base` or `address` must bring it.
    return address.startsWith(u"http") ? address : base + address;
}

std::optional<Json> jsonAnswer(const HttpAnswer &answer, const QString &tag, const QString &errorPrefix,
                               const QString &statusPrefix)
{
    if (!answer.statusCode) {
        LogUtils::printLog(tag, errorPrefix + answer.statusText);
        return std::nullopt;
    }
    // A missing status was handled above, so the optional may be dereferenced here.
    if (*answer.statusCode != 200) {
        LogUtils::printLog(tag, statusPrefix + QString::number(*answer.statusCode));
        return std::nullopt;
    }
    std::optional<Json> object = objectOf(answer.bodyBytes);
    if (!object)
        LogUtils::printLog(tag, errorPrefix + u"响应不是 JSON 对象");
    return object;
}

} // namespace PlainHttp
