/*
 * Answers the recording endpoints out of one in-memory list that queries, uploads and deletions
 * share. The constructor installs a responder per path, which looks for a replaced answer before
 * it runs the endpoint's own handler. Queries go through recordsJson(), which filters by user and
 * word and marks ownership; an upload is cut out of its multipart body and ends in add(), which
 * also publishes the audio at its address; a deletion takes away both the entry and its audio. The
 * responders hold a pointer to this object, so it must outlive the last request for these paths.
 */
#include "fake_recordings_server.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace {
using RecordingsJson = nlohmann::ordered_json;

FakeHttpServer::Reply recordingsReply(const RecordingsJson &body, int status = 200)
{
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()), status);
}

// The HTTP status is chosen apart from this body: requests that cannot be read go out with 400,
// refused deletions with 200 and the reason in "code".
RecordingsJson recordingsFailure(const char *message, int code)
{
    return {{"success", false}, {"message", message}, {"code", code}, {"data", nullptr}};
}

QString wordIdOf(const FakeHttpServer::Request &request)
{
    // With exceptions off, malformed JSON becomes a discarded value, which is no object. A bad
    // body thus ends as an empty id, and recordsJson() takes that as no filter by word.
    const auto body = RecordingsJson::parse(request.body.toStdString(), nullptr, false);
    return body.is_object() && body.contains("wordId") && body["wordId"].is_string()
               ? QString::fromStdString(body["wordId"].get<std::string>())
               : QString();
}

struct UploadedFile
{
    QString fileName;
    QByteArray contentType;
    QByteArray bytes;
};

// The part named "file" of a multipart body.
std::optional<UploadedFile> uploadedFilePart(const FakeHttpServer::Request &request)
{
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    const QByteArray boundary = "--" + type.mid(at + 9);
    qsizetype from = request.body.indexOf(boundary);
    while (from >= 0) {
        // Skips the delimiter and the CRLF that ends its line. The CRLF before the next delimiter
        // belongs to that delimiter, so it is part of the search below and stays out of the file's
        // bytes.
        const qsizetype start = from + boundary.size() + 2;
        const qsizetype next = request.body.indexOf(QByteArray("\r\n" + boundary), start);
        // Nothing follows the closing delimiter, so the loop ends here; a body cut short ends the
        // same way.
        if (next < 0)
            break;
        const QByteArray part = request.body.mid(start, next - start);
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(split);
        if (split >= 0 && head.contains("name=\"file\"")) {
            UploadedFile file;
            const qsizetype name = head.indexOf("filename=\"");
            if (name >= 0)
                file.fileName = QString::fromUtf8(head.mid(name + 10, head.indexOf('"', name + 10) - name - 10));
            // Lowercasing serves the search alone. It moves no bytes, so the position found also
            // holds in the untouched head.
            const qsizetype typeAt = head.toLower().indexOf("content-type: ");
            if (typeAt >= 0)
                file.contentType = head.mid(typeAt + 14).split('\r').first();
            file.bytes = part.mid(split + 4);
            return file;
        }
        // Steps over the CRLF, so that `from` stands on the delimiter that opens the next part.
        from = next + 2;
    }
    return std::nullopt;
}
} // namespace

FakeRecordingsServer::FakeRecordingsServer(FakeHttpServer &server) : m_server(server)
{
    const auto serve = [this](const QString &path, std::function<FakeHttpServer::Reply(const FakeHttpServer::Request &)> answer) {
        m_server.setResponder(path, [this, path, answer](const FakeHttpServer::Request &request) {
            // Looked up on each request, so replacing or restoring an answer takes effect without
            // installing the responder again.
            const auto replaced = m_replaced.constFind(path);
            return replaced != m_replaced.cend() ? *replaced : answer(request);
        });
    };
    serve(wordPath, [this](const FakeHttpServer::Request &request) {
        // The list comes as text and is parsed again so that it nests as an array, not as a quoted
        // string, and can be counted.
        const auto records = RecordingsJson::parse(
            recordsJson(QString::fromUtf8(request.header("userid")), wordIdOf(request), false).toStdString());
        return recordingsReply({{"success", true},
                                {"message", "查询成功"},
                                {"code", 2000},
                                {"data", {{"pronunciations", records}, {"totalCount", records.size()}}}});
    });
    serve(myPath, [this](const FakeHttpServer::Request &request) {
        const auto records = RecordingsJson::parse(
            recordsJson(QString::fromUtf8(request.header("userid")), wordIdOf(request), true).toStdString());
        return recordingsReply({{"code", 2000}, {"data", records}});
    });
    serve(listPath, [this](const FakeHttpServer::Request &request) {
        return FakeHttpServer::Reply::json(recordsJson(QString::fromUtf8(request.header("userid")), {}, true));
    });
    serve(uploadPath, [this](const FakeHttpServer::Request &request) { return upload(request); });
    serve(deletePath, [this](const FakeHttpServer::Request &request) { return remove(request); });
}

qint64 FakeRecordingsServer::add(Recording recording, const QByteArray &audio, const QByteArray &contentType)
{
    // Overwrites whatever id the caller set. Ids are not reused after a deletion, so an old id
    // cannot come to mean another recording.
    recording.id = m_nextId++;
    if (recording.audioPath.isEmpty())
        recording.audioPath = QStringLiteral("/uploads/pronunciation-%1.mp3").arg(recording.id);
    m_server.setReply(recording.audioPath, {.body = audio, .contentType = contentType});
    m_recordings.prepend(recording); // newest first, as the server lists them
    return recording.id;
}

QByteArray FakeRecordingsServer::recordsJson(const QString &userId, const QString &wordId, bool mineOnly) const
{
    RecordingsJson list = RecordingsJson::array();
    for (const Recording &r : m_recordings) {
        // A request without a "userid" header owns nothing, not even recordings stored with an
        // empty user.
        const bool mine = !userId.isEmpty() && r.userId == userId;
        if ((mineOnly && !mine) || (!wordId.isEmpty() && r.wordId != wordId))
            continue;
        RecordingsJson record{{"id", r.id},
                              {"wordId", r.wordId.toStdString()},
                              {"audioUrl", r.audioPath.toStdString()},
                              {"uploadTime", r.uploadTime.toStdString()},
                              {"isApproved", !mine},
                              {"isMine", mine},
                              {"user",
                               {{"id", r.userId.toStdString()},
                                {"nickname", r.nickname.toStdString()},
                                {"avatar", r.avatar.isEmpty() ? RecordingsJson() : RecordingsJson(r.avatar.toStdString())}}}};
        // Unset values are left out of the record, whereas an empty avatar above is sent as null.
        if (r.duration)
            record["duration"] = *r.duration;
        if (!r.wordText.isEmpty())
            record["wordText"] = r.wordText.toStdString();
        list.push_back(std::move(record));
    }
    return QByteArray::fromStdString(list.dump());
}

FakeHttpServer::Reply FakeRecordingsServer::upload(const FakeHttpServer::Request &request)
{
    const QString wordId = request.query.queryItemValue(QStringLiteral("wordId"), QUrl::FullyDecoded);
    const QString userId = QString::fromUtf8(request.header("userid"));
    const std::optional<UploadedFile> file = uploadedFilePart(request);
    if (wordId.isEmpty() || !file || file->bytes.isEmpty())
        return recordingsReply(recordingsFailure("缺少单词或文件", 4000), 400);
    m_lastUpload = file->bytes;
    Recording recording;
    recording.wordId = wordId;
    recording.userId = userId;
    const QString extension = file->fileName.section(u'.', -1).toLower();
    // Uses the id that add() is about to hand out, so nothing may advance m_nextId in between.
    // With m_nextId at 3, "Word.MP3" is kept at "/uploads/pronunciation-3.mp3".
    recording.audioPath = QStringLiteral("/uploads/pronunciation-%1.%2").arg(m_nextId).arg(extension);
    bool numeric = false;
    // A missing or non-numeric duration leaves `numeric` false and the recording without one.
    const qint64 duration = request.query.queryItemValue(QStringLiteral("duration")).toLongLong(&numeric);
    if (numeric)
        recording.duration = duration;
    recording.uploadTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    add(recording, file->bytes, file->contentType.isEmpty() ? "audio/mp4" : file->contentType);
    return recordingsReply({{"success", true}, {"message", "上传成功"}, {"code", 2000}, {"data", recording.audioPath.toStdString()}});
}

FakeHttpServer::Reply FakeRecordingsServer::remove(const FakeHttpServer::Request &request)
{
    const auto body = RecordingsJson::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object() || !body.contains("pronunciationId") || !body["pronunciationId"].is_number_integer())
        return recordingsReply(recordingsFailure("参数错误", 4000), 400);
    const qint64 id = body["pronunciationId"].get<qint64>();
    const QString userId = QString::fromUtf8(request.header("userid"));
    for (qsizetype i = 0; i < m_recordings.size(); ++i) {
        if (m_recordings.at(i).id != id)
            continue;
        if (m_recordings.at(i).userId != userId)
            return recordingsReply(recordingsFailure("只能删除自己的发音", 4003));
        // Must come before removeAt(), since the path is read from the entry.
        m_server.setReply(m_recordings.at(i).audioPath, FakeHttpServer::Reply::json("{}", 404));
        m_recordings.removeAt(i);
        return recordingsReply({{"success", true}, {"message", "删除成功"}, {"code", 2000}, {"data", "ok"}});
    }
    return recordingsReply(recordingsFailure("发音不存在", 4004));
}
