/*
 * Decodes the learning answers from JSON into response envelopes. Record lists go straight through
 * the shared list decoder and pass on its result, errors included, while word batches are logged
 * and get a fallback when decoding fails.
 */
#include "learning_decoders.h"

#include "logging/log_utils.h"

Result<ApiResponse<QList<LearningRecordBean>>> LearningRecordsModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<LearningRecordBean>>::list(json, &LearningRecordBean::fromJson);
}

Result<ApiResponse<LearningWordsResponse>> LearningWordsModelFactory::fromJson(const std::optional<Json> &json)
{
    const QString tag = QStringLiteral("LearningWordsModelFactory");
    // Logged through maskedText(), here and on failure, rather than as raw JSON.
    LogUtils::printLog(tag, u"开始解析LearningWordsModel: " + ApiResponseLog::maskedText(json));
    // Not through `object`: a batch may also come as a bare list of words.
    auto decoded = ApiResponse<LearningWordsResponse>::fromJson(
        json, [](const Json &value) { return Result<LearningWordsResponse>(LearningWordsResponse::fromJson(value)); });
    if (decoded) {
        LogUtils::printLog(tag, QStringLiteral("LearningWordsModel解析成功"));
        return decoded;
    }
    LogUtils::printLog(tag, u"LearningWordsModelFactory.fromJson 失败: " + decoded.error());
    LogUtils::printLog(tag, u"原始数据: " + ApiResponseLog::maskedText(json));
    // The decoding error ends in the log above; the caller receives the fallback envelope in its
    // place.
    return ApiResponse<LearningWordsResponse>::fallback(json, QStringLiteral("数据解析失败"), LearningWordsResponse());
}
