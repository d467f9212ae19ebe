#include "http_response.h"

#include "base/network_utils.h"

#include <QNetworkReply>
#include <QTimer>

namespace {
constexpr const char *timedOutProperty = "queyanTimedOut";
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
        Json parsed = Json::parse(bodyBytes.constData(), bodyBytes.constData() + bodyBytes.size(), nullptr, false);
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
    // Errors from 201 to 299 and 401 to 499 stand for HTTP statuses.
    const bool answered = status.isValid()
                          && (error == QNetworkReply::NoError || (error > 200 && error < 300) || (error > 400 && error < 500));
    if (reply->property(timedOutProperty).toBool()) {
        answer.statusText = QStringLiteral("请求超时");
        answer.error = NetworkErrorKind::Timeout;
        return answer;
    }
    if (!answered) {
        answer.statusText = reply->errorString();
        answer.error = NetworkUtils::errorKindOf(error, answer.statusText);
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
}
