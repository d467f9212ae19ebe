/*
 * Sends the calls for word recordings and brings whatever comes back into one result shape. The
 * list calls post a request whose decoder ends in decodeList, which sorts the JSON body by its
 * form: missing, bare array, object or something else; an object goes on to decodeObject. When
 * nothing readable came back, a local body with a message takes its place, so callers have a text
 * to show. An upload first checks the file on disk, then reads it whole into memory and sends it
 * as a multipart form.
 */
#include "word_pronunciation_api.h"

#include "base/credential_mask.h"
#include "base/model/model_factories.h"
#include "base/upload/upload_api.h"
#include "logging/log_utils.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrlQuery>

namespace {
const QString wordPronunciationApiTag = QStringLiteral("WordPronunciationApi");
const QString myQueryTag = QStringLiteral("WordPronunciationApi.getMyPronunciations");
const QString wordQueryTag = QStringLiteral("WordPronunciationApi.getWordPronunciations");

using WordPronunciationAnswers::ListEnvelope;
using WordPronunciationAnswers::ListKind;
using ListResult = ApiResult<WordPronunciationListResponse>;

QString typeNameOf(const Json &value)
{
    return QString::fromLatin1(value.type_name());
}

// Makes an envelope where the server's own status fields are absent or not used. The data is set
// even when no list is passed, so the envelope then carries a list of no records.
ListEnvelope listEnvelope(bool success, const QString &message, int code, WordPronunciationListResponse data = {})
{
    ListEnvelope envelope;
    envelope.success = success;
    envelope.message = message;
    envelope.code = JsonNumber::ofInteger(code);
    envelope.data = std::move(data);
    return envelope;
}

// The status fields of an object answer, with the queries' defaults.
Result<ListEnvelope> withDefaults(const Json &object, WordPronunciationListResponse data)
{
    return decodeRecord<ListEnvelope>([&] {
        const JsonReader r(object);
        ListEnvelope envelope;
        // Each default fills in just its own missing field: {"success": false} keeps its false and
        // gets the default message and code.
        envelope.success = r.boolean("success").value_or(true);
        envelope.message = r.text("message").value_or(QStringLiteral("查询成功"));
        envelope.code = r.number("code").value_or(JsonNumber::ofInteger(BaseModel::successCode));
        envelope.data = std::move(data);
        return envelope;
    });
}

// The envelope as the server sent it, with `data` as given.
Result<ListEnvelope> asSent(const Json &object, WordPronunciationListResponse data)
{
    Result<ListEnvelope> envelope = ListEnvelope::fromJson(object);
    // The data can be put in only when the status fields were decoded; otherwise the decoding's
    // failure is returned as it is.
    if (envelope)
        envelope.value().data = std::move(data);
    return envelope;
}

Result<ListEnvelope> decodeObject(ListKind kind, const Json &object, const QString &tag)
{
    // MyAll differs twice from the two queries: it writes no log here, and its status fields get
    // no defaults.
    const bool queries = kind != ListKind::MyAll;
    const Json *data = JsonReader(object).value("data");
    // The data passes through CredentialMask before it is logged, as the whole answer does in
    // decodeList.
    if (queries)
        LogUtils::printLog(tag, u"数据是对象格式，data字段: " + (data ? jsonText(CredentialMask::masked(*data, CredentialMask::responseKeys())) : u"null"_qs) + u", type: "
                                    + (data ? typeNameOf(*data) : u"null"_qs));
    if (!data) {
        if (kind == ListKind::WordQuery)
            LogUtils::printLog(tag, QStringLiteral("data字段为null，返回空数据"));
        // For the queries an object without data is no failure in itself: {"success": true} gives
        // a success with an empty list.
        return queries ? withDefaults(object, {}) : asSent(object, {});
    }
    // An object under "data" is read alike for all three kinds. The status fields come from
    // ListEnvelope::fromJson, so withDefaults has no part in this branch.
    if (data->is_object()) {
        Result<ListEnvelope> envelope = ListEnvelope::fromJson(object, &WordPronunciationListResponse::fromDataObject);
        if (queries)
            LogUtils::printLog(tag, u"解析结果: pronunciations数量="
                                        + QString::number(envelope && envelope->data ? envelope->data->pronunciations.size()
                                                                                    : 0));
        return envelope;
    }
    if (data->is_array()) {
        if (kind == ListKind::WordQuery)
            LogUtils::printLog(tag, u"data字段是列表，数量: " + QString::number(data->size()));
        if (!queries)
            return ListEnvelope::fromJson(object, &WordPronunciationListResponse::fromJson);
        // The records are decoded before the status fields: a list that cannot be read fails the
        // whole answer, whatever its status says.
        Result<WordPronunciationListResponse> records = WordPronunciationListResponse::fromJson(*data);
        if (!records)
            return Result<ListEnvelope>::failure(records.error());
        return withDefaults(object, std::move(records.value()));
    }
    // With data of another kind, such as a string, MyAll gives an empty list under the server's
    // own status, while the queries turn the answer into a failed one.
    if (!queries)
        return asSent(object, {});
    LogUtils::printLog(tag, QStringLiteral("数据格式无法识别，返回空数据"));
    return listEnvelope(false, QStringLiteral("数据格式错误"), BaseModel::emptyCode);
}

// A local answer in place of one that could not be had or read.
template<typename T>
ApiResult<T> localAnswer(const ApiResult<T> &sent, int status, const QString &statusText, ApiResponse<T> body)
{
    // Starts from a fresh result and takes over the url and the error alone, so nothing else of
    // the unread answer reaches the caller.
    ApiResult<T> answer;
    answer.url = sent.url;
    answer.error = sent.error;
    answer.statusCode = status;
    answer.statusText = statusText;
    answer.body = std::move(body);
    return answer;
}

// Why a call brought back nothing readable: the decoding's reason, else the sending's.
template<typename T>
QString failureOf(const ApiResult<T> &result)
{
    return result.decodeError.isEmpty() ? result.statusText : result.decodeError;
}

// An answer with a body passes unchanged, even when its code reports a refusal. Without one, the
// reason becomes both the status text and the message, so it can be shown whichever of the two a
// caller reads.
ListResult listAnswer(const ListResult &result)
{
    if (result.body)
        return result;
    const QString error = failureOf(result);
    return localAnswer(result, 500, error, listEnvelope(false, error, 500));
}

ApiResponse<QString> messageOnly(const QString &message)
{
    ApiResponse<QString> body;
    body.message = message;
    return body;
}

// Used before a request is sent, so there is no earlier result to copy a url or an error from and
// an empty one stands in.
ApiResult<QString> uploadRefusal(int status, const QString &statusText, const QString &message)
{
    return localAnswer(ApiResult<QString>(), status, statusText, messageOnly(message));
}

QString codeAndMessage(const ApiResult<WordPronunciationListResponse> &result)
{
    return u"API响应: statusCode=" + result.statusCodeText()
           + u", code=" + result.codeText() + u", message=" + result.message();
}

QUrlQuery uploadQuery(const QString &wordId, std::optional<qint64> durationSeconds)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("wordId"), wordId);
    // An unknown duration is left out of the query and not sent as 0: word "w1" with 7 seconds
    // gives wordId=w1&duration=7, without a duration just wordId=w1.
    if (durationSeconds)
        query.addQueryItem(QStringLiteral("duration"), QString::number(*durationSeconds));
    return query;
}
} // namespace

namespace WordPronunciationAnswers {

Result<ListEnvelope> decodeList(ListKind kind, const std::optional<Json> &body)
{
    // MyAll is given the tag of the own query too, but it is not used there, since each log call
    // on its way is skipped for that kind.
    const QString tag = kind == ListKind::WordQuery ? wordQueryTag : myQueryTag;
    const bool queries = kind != ListKind::MyAll;
    if (queries)
        LogUtils::printLog(tag, u"原始响应数据: " + (body ? jsonText(CredentialMask::masked(*body, CredentialMask::responseKeys())) : u"null"_qs) + u", type: "
                                    + (body ? typeNameOf(*body) : u"null"_qs));
    // No body at all is a failure with emptyCode, unlike an object that merely lacks "data", which
    // is handled in decodeObject.
    if (!body) {
        if (queries)
            LogUtils::printLog(tag, QStringLiteral("数据为空"));
        return listEnvelope(false, QStringLiteral("数据为空"), BaseModel::emptyCode);
    }
    if (body->is_array()) {
        if (queries)
            LogUtils::printLog(tag, (kind == ListKind::WordQuery ? u"数据直接是列表格式，数量: "_qs : u"数据是列表格式，数量: "_qs)
                                        + QString::number(body->size()));
        Result<WordPronunciationListResponse> records = WordPronunciationListResponse::fromJson(*body);
        // A bare array is read as a whole: if its decoding fails, the error is returned and no
        // success envelope is made.
        if (!records)
            return Result<ListEnvelope>::failure(records.error());
        return listEnvelope(true, QStringLiteral("查询成功"), BaseModel::successCode, std::move(records.value()));
    }
    if (body->is_object())
        return decodeObject(kind, *body, tag);
    if (queries)
        LogUtils::printLog(tag, QStringLiteral("数据格式无法识别，返回空数据"));
    return listEnvelope(false, QStringLiteral("数据格式错误"), BaseModel::emptyCode);
}

QString extensionOf(const QString &fileName)
{
    // Section -1 is the part after the last dot: "a.b.MP3" gives "mp3", and "voice." gives an
    // empty text, which the list of allowed extensions does not hold.
    return fileName.section(u'.', -1).toLower();
}

QString contentTypeOf(const QString &fileName, const QString &extension)
{
    // MatchExtension goes by the name and does not look into the file. The default type means that
    // the database knows nothing for this name, so the fallbacks below decide.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault())
        return type.name();
    if (extension == u"mp3")
        return QStringLiteral("audio/mpeg");
    if (extension == u"m4a")
        return QStringLiteral("audio/mp4");
    return u"audio/"_qs + extension; // wav, aac, ogg
}

} // namespace WordPronunciationAnswers

QCoro::Task<ApiResult<WordPronunciationListResponse>> WordPronunciationApi::getMyAllPronunciations() const
{
    HttpPostArgs args;
    args.rawBody = QByteArray();
    // A decoder is handed the body alone, so the lambda adds the kind that decodeList needs to
    // choose its rules.
    const ApiDecoder<WordPronunciationListResponse> decoder = Envelope::strict(
        [](const std::optional<Json> &body) { return WordPronunciationAnswers::decodeList(ListKind::MyAll, body); });
    const ListResult result =
        co_await post(QStringLiteral("/api/word-pronunciations/my/list"), Json(), decoder, std::move(args));
    co_return listAnswer(result);
}

QCoro::Task<ApiResult<WordPronunciationListResponse>> WordPronunciationApi::getMyPronunciations(QString wordId) const
{
    LogUtils::printLog(myQueryTag, u"请求我的发音，wordId: " + wordId + u" (确保这是单词ID，不是词书ID)");
    Json body = Json::object();
    body["wordId"] = toStdString(wordId);
    const ApiDecoder<WordPronunciationListResponse> decoder = Envelope::strict(
        [](const std::optional<Json> &answer) { return WordPronunciationAnswers::decodeList(ListKind::MyQuery, answer); });
    const ListResult result =
        co_await post(QStringLiteral("/api/word-pronunciations/my/query"), std::move(body), decoder);
    // Logged before listAnswer, so the log shows what the call gave and not the local answer that
    // may replace it.
    LogUtils::printLog(myQueryTag, codeAndMessage(result));
    co_return listAnswer(result);
}

QCoro::Task<ApiResult<WordPronunciationListResponse>> WordPronunciationApi::getWordPronunciations(QString wordId) const
{
    LogUtils::printLog(wordQueryTag, u"请求所有发音，wordId: " + wordId + u" (确保这是单词ID，不是词书ID)");
    Json body = Json::object();
    body["wordId"] = toStdString(wordId);
    const ApiDecoder<WordPronunciationListResponse> decoder = Envelope::strict(
        [](const std::optional<Json> &answer) { return WordPronunciationAnswers::decodeList(ListKind::WordQuery, answer); });
    const ListResult result =
        co_await post(QStringLiteral("/api/word-pronunciations/word/query"), std::move(body), decoder);
    LogUtils::printLog(wordQueryTag, codeAndMessage(result) + u", data类型="
                                         + (result.data() ? u"WordPronunciationListResponse"_qs : u"null"_qs));
    co_return listAnswer(result);
}

// The checks run from cheap to costly: existence, size and extension are settled before the file
// is opened, so a file over the limit is not loaded into memory. Each refusal is returned as a
// result with its own message, in the shape a server answer has.
QCoro::Task<ApiResult<QString>> WordPronunciationApi::uploadPronunciation(QString filePath, QString wordId,
                                                                          std::optional<qint64> durationSeconds,
                                                                          std::function<void(int)> progress) const
{
    using namespace WordPronunciationAnswers;
    const QFileInfo info(filePath);
    if (!info.isFile())
        co_return uploadRefusal(2200, QStringLiteral("上传失败"), u"文件不存在: " + filePath);
    // The limit itself is allowed: 10,485,760 bytes pass, one byte more is refused.
    if (info.size() > maxUploadBytes)
        co_return uploadRefusal(2201, QStringLiteral("文件过大"), QStringLiteral("文件大小不能超过10MB"));
    // The name is what follows the last "/", the separator Qt uses in its paths.
    const QString fileName = filePath.section(u'/', -1);
    const QString extension = extensionOf(fileName);
    LogUtils::printLog(wordPronunciationApiTag, u"上传文件检查: 文件名=" + fileName + u", 扩展名=" + extension
                                                    + u", 允许的格式=[" + allowedExtensions.join(u", ") + u']');
    if (!allowedExtensions.contains(extension)) {
        LogUtils::printLog(wordPronunciationApiTag, u"文件类型检查失败: 扩展名 " + extension + u" 不在允许列表中");
        co_return uploadRefusal(2202, QStringLiteral("不支持的文件类型"),
                                QStringLiteral("仅支持 MP3、WAV、M4A、AAC、OGG 格式"));
    }
    const QString contentType = contentTypeOf(fileName, extension);
    LogUtils::printLog(wordPronunciationApiTag, u"设置 MIME 类型: " + contentType);

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        co_return uploadRefusal(2200, QStringLiteral("上传失败"), file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure through its return value: a broken read looks like a short
    // or empty file. The error is therefore asked for before the bytes are sent.
    if (file.error() != QFileDevice::NoError)
        co_return uploadRefusal(2200, QStringLiteral("上传失败"), file.errorString());
    file.close();

    MultipartForm form = multipartForm({{.name = "file", .fileName = fileName, .contentType = contentType.toUtf8(),
                                         .body = bytes}});
    HttpPostArgs args;
    // The content type names the boundary that separates the parts of this very body, so both must
    // come from the same form.
    args.contentType = form.contentType;
    args.rawBody = std::move(form.body);
    args.query = uploadQuery(wordId, durationSeconds);
    args.uploadProgress = std::move(progress);
    LogUtils::printLog(wordPronunciationApiTag, u"上传音频文件，wordId: " + wordId + u" (确保这是单词ID而不是词书ID)");
    const ApiDecoder<QString> decoder = Envelope::strict(&StringModelFactory::fromJson);
    const ApiResult<QString> result =
        co_await postOnce(QStringLiteral("/api/word-pronunciations/upload"), Json(), decoder, std::move(args));
    // This shares its status with a file that cannot be read; the message tells the cases apart.
    if (!result.body)
        co_return localAnswer(result, 2200, QStringLiteral("上传失败"), messageOnly(failureOf(result)));
    LogUtils::printLog(wordPronunciationApiTag,
                       u"上传响应: statusCode=" + result.statusCodeText() + u", code="
                           + result.codeText() + u", message=" + result.message() + u", data="
                           + (result.data() ? *result.data() : QString()));
    co_return result;
}

QCoro::Task<ApiResult<QString>> WordPronunciationApi::deletePronunciation(qint64 pronunciationId) const
{
    Json body = Json::object();
    body["pronunciationId"] = pronunciationId;
    const ApiDecoder<QString> decoder = Envelope::strict(&StringModelFactory::fromJson);
    const ApiResult<QString> result =
        co_await post(QStringLiteral("/api/word-pronunciations/delete"), std::move(body), decoder);
    // The status text is fixed and the message holds the cause, so a caller that prefers the
    // message shows why the deletion failed.
    if (!result.body)
        co_return localAnswer(result, 500, QStringLiteral("删除失败"), messageOnly(failureOf(result)));
    co_return result;
}
