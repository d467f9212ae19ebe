#pragma once

#include "base/http_response.h"
#include "base/model/json_fields.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

// The plain client for the servers other than the application server (the
// speech servers, the morphology service, the update configuration). It sends
// only what each request names: no session or device headers, no retries, no
// envelope. Every request ends after its time-out.
namespace PlainHttp {

// How a time-out is measured: on the program's clock (tests step it), or as
// the bound of the whole exchange on real time (HttpAnswer::limitExchange).
enum class TimeLimit { ProgramClock, Exchange };

// The answer; without a status when none came. A time-out on the program's
// clock reads "请求超时 (<ms> ms)", one of the exchange "请求超时". Only an
// HTTP answer counts: a file or other address gives no status.
QCoro::Task<HttpAnswer> get(QUrl url, qint64 timeoutMs, TimeLimit limit = TimeLimit::ProgramClock);
// POST `body` as "application/json".
QCoro::Task<HttpAnswer> postJson(QUrl url, Json body, qint64 timeoutMs);

// A streamed transfer's handle: its owner may stop it at any time.
class StreamHandle
{
public:
    // Stops the transfer: no further piece is handed on, and it ends as cancelled.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    // The reply it stops, set by getStreamed while the transfer runs.
    void attach(QNetworkReply *reply) { m_reply = reply; }

private:
    QNetworkReply *m_reply = nullptr;
    bool m_cancelled = false;
};

struct StreamCallbacks
{
    // The status and the declared length (none when the answer has none),
    // before the first piece of the body; false stops the transfer (no room for it).
    std::function<bool(int status, std::optional<qint64> length)> head;
    // Each piece of the body in order; false stops the transfer (a write failed).
    std::function<bool(const QByteArray &piece)> piece;
};

// A GET whose body is handed on piece by piece as it arrives, so a body of
// any size is never held whole. Only http and https addresses, and redirects
// that stay on them, are fetched; anything else gives no status. The
// transfer ends after `idleMs` of the program's clock without a byte
// ("下载超时…", Timeout), not after a fixed length. The answer carries the
// status and headers but no body; a transfer stopped by its handle, by
// `head` or by `piece` has no status (Cancelled).
QCoro::Task<HttpAnswer> getStreamed(QUrl url, qint64 idleMs, StreamCallbacks callbacks,
                                    std::shared_ptr<StreamHandle> handle = {});
// Whether `url` is an http or https address with a host.
bool isWebAddress(const QUrl &url);

// The body as a JSON object; none when it is not one.
std::optional<Json> objectOf(const QByteArray &body);
// `object[key]` when it is a text, else "".
QString textOf(const Json &object, const char *key);
// `object[key]` is the boolean true.
bool isTrue(const Json &object, const char *key);
// `object[key]` as a whole number; −1 when it is missing or no whole number.
qint64 wholeNumberOf(const Json &object, const char *key);
// An address that starts with "http" as it is, anything else after `base`.
QString resolve(const QString &address, const QString &base);

// The answer's JSON object. Logged under `tag` and none: no answer or a body
// that is no object (`errorPrefix` + why), a status other than 200
// (`statusPrefix` + the status).
std::optional<Json> jsonAnswer(const HttpAnswer &answer, const QString &tag, const QString &errorPrefix,
                               const QString &statusPrefix);

} // namespace PlainHttp
