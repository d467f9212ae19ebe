#pragma once

#include "fake_http_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The word recordings endpoints as a server with state, on a FakeHttpServer:
// it lists what it holds per word, keeps an upload and serves its audio back
// under "/uploads/", and deletes a user's own recording. The user is the
// request's "userid" header. Each endpoint answers in another of the shapes
// the client reads: "word/query" an envelope whose data object holds
// "pronunciations" and "totalCount", "my/query" {code, data: [...]} without
// "success" and "message", "my/list" a bare list.
class FakeRecordingsServer
{
public:
    struct Recording
    {
        qint64 id = 0;
        QString wordId{};
        QString userId{};
        QString nickname{};
        QString avatar{};
        QString audioPath{};
        std::optional<qint64> duration{};
        QString uploadTime{};
        // Empty: the record names no word.
        QString wordText{};
    };

    explicit FakeRecordingsServer(FakeHttpServer &server);

    // A recording made elsewhere, with its audio; returns its id.
    qint64 add(Recording recording, const QByteArray &audio, const QByteArray &contentType = "audio/mpeg");
    const QList<Recording> &recordings() const { return m_recordings; }
    // `path` answers `reply` in place of its own answer until restoreAnswer().
    void replaceAnswer(const QString &path, FakeHttpServer::Reply reply) { m_replaced.insert(path, std::move(reply)); }
    void restoreAnswer(const QString &path) { m_replaced.remove(path); }
    // The bytes of the file part of the last upload.
    QByteArray lastUploadedBytes() const { return m_lastUpload; }

    static inline const QString listPath = QStringLiteral("/api/word-pronunciations/my/list");
    static inline const QString myPath = QStringLiteral("/api/word-pronunciations/my/query");
    static inline const QString wordPath = QStringLiteral("/api/word-pronunciations/word/query");
    static inline const QString uploadPath = QStringLiteral("/api/word-pronunciations/upload");
    static inline const QString deletePath = QStringLiteral("/api/word-pronunciations/delete");

private:
    FakeHttpServer::Reply upload(const FakeHttpServer::Request &request);
    FakeHttpServer::Reply remove(const FakeHttpServer::Request &request);
    QByteArray recordsJson(const QString &userId, const QString &wordId, bool mineOnly) const;

    FakeHttpServer &m_server;
    QList<Recording> m_recordings;
    qint64 m_nextId = 1;
    QByteArray m_lastUpload;
    QHash<QString, FakeHttpServer::Reply> m_replaced;
};
