#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;

// A scripted HTTP server on 127.0.0.1 with a port of its own, for tests and
// the development server. Each path answers with its script; several
// scripts for one path are used in turn, the last one for every later
// request. Every request is logged.
class FakeHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Reply
    {
        int status = 200;
        QByteArray body{};
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers{};
        int delayMs = 0;
        bool hang = false;   // never answer; the connection closes after 10 s
        bool cutOff = false; // the status line and half the body, then the connection drops
        bool drop = false;   // the request read, the connection closes without a byte of answer
        int dripMs = 0;      // the body one byte at a time, this far apart: slow, never idle
        bool noLength = false; // no Content-Length: the body ends where the connection closes
        // Transfer-Encoding: chunked, one chunk per 16 KB; with cutOff half the
        // chunks, then the connection drops; with a header of its own a
        // Content-Length too, which the chunks then need not keep.
        bool chunked = false;
        // The body again and again while the client reads, for at most 10 s.
        bool endless = false;

        static Reply json(const QByteArray &body, int status = 200);
    };

    struct Request
    {
        QString method;
        QString path;
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        bool hasHeader(const QByteArray &name) const;
        QByteArray header(const QByteArray &name) const;
    };

    explicit FakeHttpServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. False when it cannot.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    void setReply(const QString &path, Reply reply) { m_scripts[path] = {std::move(reply)}; }
    void setReplies(const QString &path, QList<Reply> replies) { m_scripts[path] = std::move(replies); }
    // A reply for the requests to `path` that `matches` accepts, before the path's
    // script; the earliest matching one of several wins.
    void setMatchReply(const QString &path, std::function<bool(const Request &)> matches, Reply reply)
    {
        m_matchScripts[path].append({std::move(matches), std::move(reply)});
    }
    // A reply made for each request to `path` (one that depends on its body),
    // after the match scripts and before the path's script.
    void setResponder(const QString &path, std::function<Reply(const Request &)> responder)
    {
        m_responders[path] = std::move(responder);
    }
    // Scripts from a fixture file: {"<path>": {"status", "contentType", "body"}}, where a body
    // that is not a text is sent as its JSON. False when the file cannot be read.
    bool loadFixtures(const QString &file);
    QStringList paths() const { return m_scripts.keys() + m_responders.keys(); }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const QString &path);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void answer(QPointer<QTcpSocket> socket, const Reply &reply);
    static void answerChunked(QTcpSocket *socket, const QByteArray &head, const Reply &reply);
    static void sendEndlessly(QTcpSocket *socket, QByteArray piece);

    quint16 m_port = 0;
    QHash<QString, QList<Reply>> m_scripts;
    QHash<QString, QList<std::pair<std::function<bool(const Request &)>, Reply>>> m_matchScripts;
    QHash<QString, std::function<Reply(const Request &)>> m_responders;
    QHash<QString, int> m_served;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_hanging;
};

// Replies are rows of test tables.
Q_DECLARE_METATYPE(FakeHttpServer::Reply)
