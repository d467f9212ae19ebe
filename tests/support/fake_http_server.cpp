/*
 * Answers HTTP requests on the loopback address with prepared replies, writing the response bytes
 * itself so that it can also send slow, cut-off or unending answers. handleRequest() logs a
 * request, picks its reply and passes it to answer() at once or after a delay, unless the reply
 * hangs. answer() writes the head and chooses how the body is framed, leaving chunked and endless
 * bodies to two helpers. Much of this runs from later timer or socket events, so callbacks are
 * tied to the socket or check that it still exists.
 */
#include "fake_http_server.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {
// Bounds both the hanging replies and the endless bodies; the socket is aborted when it runs out.
constexpr int hangCapMs = 10000;

// A status not listed gets a filler phrase: 418 is sent as "HTTP/1.1 418 Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    default: return QStringLiteral("OTHER");
    }
}
} // namespace

FakeHttpServer::Reply FakeHttpServer::Reply::json(const QByteArray &body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

bool FakeHttpServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Names match in any case, and the first of several equal headers wins. A missing header and an
// empty one both give an empty value; hasHeader() tells them apart.
QByteArray FakeHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FakeHttpServer::FakeHttpServer(QObject *parent) : QAbstractHttpServer(parent) {}

bool FakeHttpServer::start(quint16 port)
{
    // listen() gives the port it bound, or 0 on failure. baseUrl() is therefore usable only after
    // a successful start.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool FakeHttpServer::loadFixtures(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Parsing without exceptions turns malformed text into a discarded value, which the object
    // check below rejects. The ordered type keeps the file's key order in bodies that are dumped
    // again.
    const auto fixtures = nlohmann::ordered_json::parse(in.readAll().toStdString(), nullptr, false);
    if (!fixtures.is_object())
        return false;
    for (auto it = fixtures.begin(); it != fixtures.end(); ++it) {
        const auto &entry = it.value();
        Reply reply;
        reply.status = entry.value("status", 200);
        if (entry.contains("contentType"))
            reply.contentType = QByteArray::fromStdString(entry["contentType"].get<std::string>());
        if (entry.contains("body")) {
            const auto &body = entry["body"];
            // dump() would put quotes around a text, so a string body is sent as its bare
            // characters and anything else as JSON.
            reply.body = QByteArray::fromStdString(body.is_string() ? body.get<std::string>() : body.dump());
        }
        setReply(QString::fromStdString(it.key()), reply);
    }
    return true;
}

QList<FakeHttpServer::Request> FakeHttpServer::requestsTo(const QString &path) const
{
    QList<Request> found;
    for (const Request &request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

// The first source that applies wins: a match script, the path's responder, its script, then a
// 404.
bool FakeHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    // Logged before a reply is chosen, because the matchers and responders below read the request
    // from the end of this log.
    m_requests.append({methodName(request.method()), path, request.query(), request.headers(), request.body()});

    auto script = m_scripts.constFind(path);
    Reply reply;
    const auto matchScripts = m_matchScripts.value(path);
    const auto matched = std::find_if(matchScripts.cbegin(), matchScripts.cend(),
                                      [this](const auto &entry) { return entry.first(m_requests.constLast()); });
    if (matched != matchScripts.cend()) {
        reply = matched->second;
    } else if (const auto responder = m_responders.constFind(path); responder != m_responders.cend()) {
        reply = (*responder)(m_requests.constLast());
    } else if (script == m_scripts.constEnd() || script->isEmpty()) {
        reply = Reply::json(R"({"success":false,"message":"not found","code":404})", 404);
    } else {
        // With two replies, requests use index 0, then 1, then min(2, 1) = 1 from there on.
        // Requests answered by a matcher or responder do not advance the count.
        const int served = m_served.value(path, 0);
        reply = script->at(qMin(served, int(script->size()) - 1));
        m_served[path] = served + 1;
    }
    // The reply is already copied and nothing is sent yet, so a directly connected slot that
    // changes the script affects later requests only.
    Q_EMIT requestReceived(path);

    // The client may leave during a delay and its socket be deleted; the guarded pointer then
    // reads null and answer() returns.
    QPointer<QTcpSocket> target(socket);
    if (reply.hang) {
        m_hanging.append(target);
        // Far beyond any bound a test sets: a client without one fails its test
        // on a closed connection rather than waiting for the runner's time-out.
        QTimer::singleShot(hangCapMs, socket, [socket] { socket->abort(); });
    } else if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, this, [this, target, reply] { answer(target, reply); });
    } else {
        answer(target, reply);
    }
    return true;
}

void FakeHttpServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    answer(socket, Reply::json("{}", 404));
}

void FakeHttpServer::answer(QPointer<QTcpSocket> socket, const Reply &reply)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (reply.drop) {
        socket->disconnectFromHost();
        return;
    }
    // The head stays open here: each branch below adds its own framing header and the blank line
    // that ends it.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    if (!reply.body.isEmpty() || !reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (reply.chunked) {
        answerChunked(socket, head, reply);
        return;
    }
    // A cut-off answer promises more than it sends.
    const qsizetype declared = reply.cutOff ? reply.body.size() + 16 : reply.body.size();
    if (reply.noLength) {
        head += "Connection: close\r\n\r\n";
        if (reply.cutOff) {
            socket->write(head + reply.body.left(reply.body.size() / 2));
            // abort() discards what is still buffered, so the half body has to be pushed out
            // first.
            socket->flush();
            socket->abort();
            return;
        }
        socket->write(head);
        if (reply.endless) {
            sendEndlessly(socket, reply.body);
            return;
        }
        socket->write(reply.body);
        socket->disconnectFromHost(); // after what is written
        return;
    }
    // For a cut-off body of 10 bytes this declares 26 and 5 are sent, so the client can tell that
    // the answer is incomplete.
    head += "Content-Length: " + QByteArray::number(declared) + "\r\n\r\n";
    if (reply.cutOff) {
        socket->write(head + reply.body.left(reply.body.size() / 2));
        socket->flush();
        socket->abort();
        return;
    }
    if (reply.dripMs > 0) {
        socket->write(head);
        auto *drip = new QTimer(socket);
        // The lambda keeps its own count of bytes sent. At 100 ms apart, a body of 3 bytes goes
        // out at 100, 200 and 300 ms, and the next tick stops the timer.
        QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, body = reply.body, sent = qsizetype(0)]() mutable {
            if (sent >= body.size()) {
                drip->stop();
                return;
            }
            socket->write(body.mid(sent++, 1));
        });
        drip->start(reply.dripMs);
        return;
    }
    socket->write(head + reply.body);
    if (reply.endless)
        sendEndlessly(socket, reply.body);
}

void FakeHttpServer::answerChunked(QTcpSocket *socket, const QByteArray &head, const Reply &reply)
{
    constexpr qsizetype chunkSize = 16 << 10;
    // An endless reply with an empty body needs a filler here: without it there would be no
    // chunks, and sendEndlessly() would send its own filler without chunk sizes.
    const QByteArray body = reply.endless && reply.body.isEmpty() ? QByteArray(chunkSize, 'x') : reply.body;
    QByteArray chunks;
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArray chunk = body.mid(at, chunkSize);
        // Sizes are in hexadecimal: a body of 20000 bytes becomes chunks of 16384 ("4000") and
        // 3616 ("e20").
        chunks += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
    if (reply.endless) {
        // The closing zero-size chunk is left out, since it would end the body.
        sendEndlessly(socket, chunks);
        return;
    }
    if (reply.cutOff) {
        // Past the first chunk's head, inside a chunk.
        socket->write(chunks.left(chunks.size() / 2));
        socket->flush();
        socket->abort();
        return;
    }
    // The chunk of size zero tells the client that the body is complete.
    socket->write(chunks + "0\r\n\r\n");
}

void FakeHttpServer::sendEndlessly(QTcpSocket *socket, QByteArray piece)
{
    // Writing an empty piece would never raise bytesToWrite(), and the loop below would not end.
    if (piece.isEmpty())
        piece = QByteArray(16 << 10, 'x');
    // Kept a little ahead of the client, so the test's memory stays flat.
    const auto topUp = [socket, piece] {
        // Stops once 256 KB are queued, overshooting by less than one piece; each bytesWritten
        // then fills the queue up again.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (256 << 10))
            socket->write(piece);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    QTimer::singleShot(hangCapMs, socket, [socket] { socket->abort(); });
    // Starts the flow, as the signal comes only after something has been written.
    topUp();
}
