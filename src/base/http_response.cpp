#include "http_response.h"

#include "base/network_utils.h"

#include <QNetworkReply>
#include <QTimer>

namespace {
constexpr const char *timedOutProperty = "queyanTimedOut";
constexpr const char *tooLargeProperty = "queyanTooLarge";
}

QByteArray HttpAnswer::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

std::optional<Json> HttpAnswer::decoderInput() const
{
    if (contentType.toLower().contains("json")) {
        // Too deep reads as no JSON: the decoder then fails on the text.
        Json parsed = decodeJson(bodyBytes, JsonBounds::noSizeBound).value;
        if (!parsed.is_discarded()) {
            if (parsed.is_null())
                return std::nullopt;
            return parsed;
        }
    }
    return Json(bodyBytes.toStdString());
}

HttpAnswer HttpAnswer::fromReply(QNetworkReply *reply)
{
    HttpAnswer answer;
    answer.url = reply->request().url();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Errors from 201 to 299 and 401 to 499 stand for HTTP statuses, but for
    // a body that could not be sent again on a new connection: the status is
    // then the half answer of the dropped one.
    const bool answered = status.isValid() && error != QNetworkReply::ContentReSendError
                          && (error == QNetworkReply::NoError || (error > 200 && error < 300) || (error > 400 && error < 500));
    if (reply->property(tooLargeProperty).toBool() || reply->bytesAvailable() > maxAnswerBytes) {
        answer.statusText = u"响应过大（超过 "_qs + QString::number(maxAnswerBytes >> 20) + u" MB），已停止接收"_qs;
        answer.error = NetworkErrorKind::TooLarge;
        return answer;
    }
    if (reply->property(timedOutProperty).toBool()) {
        answer.statusText = QStringLiteral("请求超时");
        answer.error = NetworkErrorKind::Timeout;
        return answer;
    }
    if (!answered) {
        answer.statusText = reply->errorString();
        answer.error = NetworkUtils::errorKindOf(error, answer.statusText);
        answer.neverSent = error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError
                           || error == QNetworkReply::ProxyConnectionRefusedError
                           || error == QNetworkReply::ProxyNotFoundError
                           || error == QNetworkReply::SslHandshakeFailedError;
        return answer;
    }
    answer.statusCode = status.toInt();
    answer.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    answer.headers = reply->rawHeaderPairs();
    answer.contentType = reply->rawHeader("content-type");
    answer.bodyBytes = reply->readAll();
    return answer;
}

void HttpAnswer::limitExchange(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    QTimer::singleShot(limit, reply, [reply] {
        if (!reply->isRunning())
            return;
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    // A body that came whole in one read may already be finished: it is
    // still too large.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received <= maxAnswerBytes)
            return;
        reply->setProperty(tooLargeProperty, true);
        if (reply->isRunning())
            reply->abort();
    });
}
