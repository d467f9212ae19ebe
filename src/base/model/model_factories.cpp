#include "model_factories.h"

#include "base/credential_mask.h"
#include "logging/log_utils.h"

namespace {
QString rawText(const std::optional<Json> &json)
{
    return json ? jsonText(CredentialMask::masked(*json, CredentialMask::responseKeys())) : QStringLiteral("null");
}

// The envelope read straight from the answer, for the decoders with a
// fallback; it fails where BaseModel::fromJson fails.
template<typename T>
Result<ApiResponse<T>> fallbackEnvelope(const std::optional<Json> &json, const QString &defaultMessage,
                                        std::optional<T> data)
{
    return decodeRecord<ApiResponse<T>>([&] {
        ApiResponse<T> response;
        if (!json)
            throw DecodeError(BaseModel::emptyMessage);
        const JsonReader r(*json);
        response.success = r.boolean("success").value_or(false);
        response.message = r.text("message").value_or(defaultMessage);
        response.code = r.number("code").value_or(JsonNumber::ofInteger(BaseModel::emptyCode));
        response.data = std::move(data);
        return response;
    });
}
} // namespace

Result<ApiResponse<ConfigBean>> AppConfigModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<ConfigBean>::object(json, &ConfigBean::fromJson);
}

Result<ApiResponse<UserInfoBean>> UserModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<UserInfoBean>::object(json, &UserInfoBean::fromJson);
}

Result<ApiResponse<QList<LearningRecordBean>>> LearningRecordsModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<LearningRecordBean>>::list(json, &LearningRecordBean::fromJson);
}

Result<ApiResponse<QList<WordbooksBean>>> WordbookModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<WordbooksBean>>::list(json, &WordbooksBean::fromJson);
}

Result<ApiResponse<QList<CustomWordbook>>> MyCustomWordbooksModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<CustomWordbook>>::list(json, &CustomWordbook::fromJson);
}

Result<ApiResponse<QList<RuzezonWord>>> SearchWordsModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<RuzezonWord>>::list(json, &RuzezonWord::fromJson);
}

Result<ApiResponse<LearningWordsResponse>> LearningWordsModelFactory::fromJson(const std::optional<Json> &json)
{
    const QString tag = QStringLiteral("LearningWordsModelFactory");
    LogUtils::printLog(tag, u"开始解析LearningWordsModel: " + rawText(json));
    // Not through `object`: a batch may also come as a bare list of words.
    auto decoded = ApiResponse<LearningWordsResponse>::fromJson(
        json, [](const Json &value) { return Result<LearningWordsResponse>(LearningWordsResponse::fromJson(value)); });
    if (decoded) {
        LogUtils::printLog(tag, QStringLiteral("LearningWordsModel解析成功"));
        return decoded;
    }
    LogUtils::printLog(tag, u"LearningWordsModelFactory.fromJson 失败: " + decoded.error());
    LogUtils::printLog(tag, u"原始数据: " + rawText(json));
    return fallbackEnvelope<LearningWordsResponse>(json, QStringLiteral("数据解析失败"), LearningWordsResponse());
}

Result<ApiResponse<ArticlePageResponse>> ArticlePageModelFactory::fromJson(const std::optional<Json> &json)
{
    const QString tag = QStringLiteral("ArticlePageModelFactory");
    auto decoded = ApiResponse<ArticlePageResponse>::object(json, &ArticlePageResponse::fromJson);
    if (decoded) {
        LogUtils::printLog(tag, u"文章分页数据解析成功: success="
                                    + QString::fromLatin1(decoded->success.value_or(false) ? "true" : "false")
                                    + u", code=" + decoded->codeText());
        return decoded;
    }
    LogUtils::printErrorStack(u"文章分页数据解析失败: " + decoded.error(), LogUtils::currentStack(), tag);
    LogUtils::printLog(tag, u"原始数据: " + rawText(json));
    return fallbackEnvelope<ArticlePageResponse>(json, QStringLiteral("数据解析失败"), ArticlePageResponse());
}

Result<ApiResponse<ArticleDetailResponse>> ArticleDetailModelFactory::fromJson(const std::optional<Json> &json)
{
    auto decoded = ApiResponse<ArticleDetailResponse>::object(json, &ArticleDetailResponse::fromJson);
    if (decoded)
        return decoded;
    auto fallback = fallbackEnvelope<ArticleDetailResponse>(json, QStringLiteral("文章详情解析失败"), std::nullopt);
    if (fallback)
        fallback.value().success = false;
    return fallback;
}

Result<ApiResponse<bool>> BoolModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<bool>::simple(json, false);
}

Result<ApiResponse<QString>> StringModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QString>::simple(json, QString());
}

Result<HintResponse> HintModelFactory::fromJson(const std::optional<Json> &json)
{
    return HintResponse::hint(json);
}
