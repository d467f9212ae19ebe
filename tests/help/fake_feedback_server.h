#pragma once

#include "fake_http_server.h"

#include <QList>
#include <QString>

// The feedback endpoints as a server with state, on a FakeHttpServer: POST
// "/api/feedback" stores a feedback as "pending" and answers it; GET
// "/api/feedback/my" lists what it holds, newest first, in the envelope
// {success, message, code 2000, data}.
class FakeFeedbackServer
{
public:
    struct Entry
    {
        QString content;
        QString category = QStringLiteral("question");
        QString status = QStringLiteral("pending");
        QString createdAt;
        QString adminReply{};
    };

    explicit FakeFeedbackServer(FakeHttpServer &server);

    // A feedback sent earlier, with its status and reply.
    void add(Entry entry);
    const QList<Entry> &entries() const { return m_entries; }

    // What the server writes for a status code ("待处理" for "pending").
    static QString statusDescription(const QString &status);

private:
    FakeHttpServer::Reply store(const FakeHttpServer::Request &request);
    FakeHttpServer::Reply list() const;

    QList<Entry> m_entries;
    int m_next = 1;
};
