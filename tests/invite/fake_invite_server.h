#pragma once

#include "fake_http_server.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// The invite endpoints on a FakeHttpServer: 23 friends, paged by the body's
// "pageNum" and "pageSize" and filtered by its "rewardStatus" (a record
// counts as granted at 1 only; one record has 2). The counters come in an
// error envelope that still carries its data, as the client takes "data"
// whatever the code says.
class FakeInviteServer
{
public:
    explicit FakeInviteServer(FakeHttpServer &server);

    static constexpr int recordCount = 23;
    static inline const QString recordsPath = QStringLiteral("/api/invite/records");
    static inline const QString statsPath = QStringLiteral("/api/invite/stats");

    // `path` answers `reply` in place of its own answer until restoreAnswer().
    void replaceAnswer(const QString &path, FakeHttpServer::Reply reply) { m_replaced.insert(path, std::move(reply)); }
    void restoreAnswer(const QString &path) { m_replaced.remove(path); }
    // Answers to the records of `rewardStatus` (none: all) wait `ms` first.
    void delayFilter(std::optional<int> rewardStatus, int ms) { m_delays.insert(rewardStatus.value_or(-1), ms); }

    // How many records the filter holds.
    static int countFor(std::optional<int> rewardStatus);
    // The records body as the server answers it.
    static QByteArray recordsBody(int pageNum, int pageSize, std::optional<int> rewardStatus);
    static QByteArray statsBody();

private:
    FakeHttpServer::Reply records(const FakeHttpServer::Request &request) const;

    QHash<QString, FakeHttpServer::Reply> m_replaced;
    QHash<int, int> m_delays;
};
