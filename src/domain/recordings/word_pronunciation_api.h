#pragma once

#include "base/api_client.h"
#include "domain/recordings/word_pronunciation_model.h"

#include <QStringList>

#include <functional>
#include <optional>

// The word recordings endpoints under "/api/word-pronunciations/". Success
// is code 2000 (Strict). No call fails outward: a failure before or while
// talking to the server comes back as a local answer of the same shape, with
// empty headers (see WordPronunciationAnswers).
class WordPronunciationApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // "my/list", no body: every recording of the signed-in user.
    QCoro::Task<ApiResult<WordPronunciationListResponse>> getMyAllPronunciations() const;
    // "my/query" {"wordId"}: the signed-in user's recordings of one word.
    QCoro::Task<ApiResult<WordPronunciationListResponse>> getMyPronunciations(QString wordId) const;
    // "word/query" {"wordId"}: everybody's recordings of one word.
    QCoro::Task<ApiResult<WordPronunciationListResponse>> getWordPronunciations(QString wordId) const;
    // "upload?wordId=…[&duration=…]": the file as the multipart part "file".
    // Refused without a request: more than maxUploadBytes (2201), an
    // extension not allowed (2202), a file that cannot be read (2200).
    QCoro::Task<ApiResult<QString>> uploadPronunciation(QString filePath, QString wordId,
                                                        std::optional<qint64> durationSeconds,
                                                        std::function<void(int percent)> progress = {}) const;
    // "delete" {"pronunciationId": id as a JSON number}.
    QCoro::Task<ApiResult<QString>> deletePronunciation(qint64 pronunciationId) const;
};

namespace WordPronunciationAnswers {

using ListEnvelope = ApiResponse<WordPronunciationListResponse>;

// The three list endpoints read their answers alike, except for an object
// answer: "my/list" keeps the envelope as sent, the two queries fill in a
// missing success (true), message ("查询成功") and code (2000) and call a
// "data" of an unknown kind a format error. A bare list is a success.
enum class ListKind { MyAll, MyQuery, WordQuery };
Result<ListEnvelope> decodeList(ListKind kind, const std::optional<Json> &body);

inline constexpr qint64 maxUploadBytes = 10 * 1024 * 1024;
// In the order the server lists them.
inline const QStringList allowedExtensions{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("m4a"),
                                           QStringLiteral("aac"), QStringLiteral("ogg")};
// After the last "."; a name without one is its own extension. Lower case.
QString extensionOf(const QString &fileName);
// The platform's type for the name, else the server's type for the extension.
QString contentTypeOf(const QString &fileName, const QString &extension);

} // namespace WordPronunciationAnswers
