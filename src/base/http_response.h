#pragma once

#include "base/model/json_fields.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkReply;

// Why a request got no answer, for the Chinese text shown to the user.
// Cancelled is the program's own cancel (its client went): nothing to show.
// RefusedRedirect: a redirect the client does not follow (the application
// server's to another origin, where its headers must not go; https to http).
enum class NetworkErrorKind {
    None,
    ConnectionFailed,
    Permission,
    Socket,
    Timeout,
    Tls,
    Protocol,
    RefusedRedirect,
    Cancelled,
    TooLarge,
    Other
};

// What came back for a request, before the body is decoded.
struct HttpAnswer
{
    QUrl url;
    std::optional<int> statusCode; // absent when no answer arrived
    QString statusText;            // the failure's text when no answer arrived
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray contentType;
    QByteArray bodyBytes;
    NetworkErrorKind error = NetworkErrorKind::None;
    // No answer, and the request surely never left: the connection was
    // refused, the host not found, or the secure handshake failed.
    bool neverSent = false;

    bool ok() const { return statusCode && *statusCode >= 200 && *statusCode <= 299; }
    // Whether any answer came; the failure is then in `error` and statusText.
    bool answered() const { return statusCode.has_value(); }
    // For the statuses a caller tells apart (204: nothing to show; a server
    // other than the application server that answers only 200).
    bool hasStatus(int status) const { return statusCode == status; }
    // A status of 500 or more: the server failed, not the request.
    bool serverError() const { return statusCode && *statusCode >= 500; }
    // The status as log text: "null" when no answer came.
    QString statusCodeText() const { return statusCode ? QString::number(*statusCode) : QStringLiteral("null"); }
    QString bodyText() const { return QString::fromUtf8(bodyBytes); }
    QByteArray header(const QByteArray &name) const;

    // The body as the decoder receives it: parsed when it declares JSON and
    // parses, else its text as a JSON string; nullopt for JSON null.
    std::optional<Json> decoderInput() const;

    // Reads a finished reply. HTTP error statuses are answers; a broken
    // connection, even after the status line, is not.
    static HttpAnswer fromReply(QNetworkReply *reply);

    // Ends `reply` once `limit` has passed, however slowly its bytes trickle
    // in; fromReply then reads it as a time-out. On real time, as the
    // exchange itself is: a test clock passing its waits must not end it.
    // It also ends a reply whose body passes `maxAnswerBytes`, read as
    // TooLarge: no answer of ours is that big, and one that is would stall
    // the window while it is decoded.
    static void limitExchange(QNetworkReply *reply, std::chrono::milliseconds limit);
    static constexpr qint64 maxAnswerBytes = qint64(16) << 20;
};

// The answer with its body decoded; `body` is absent when the answer was
// empty or the decoder could not read it, and `decodeError` says why bytes
// that came could not be read (the body, or the envelope's data).
template<typename T>
struct HttpResponse : HttpAnswer
{
    std::optional<T> body;
    QString decodeError;
};
