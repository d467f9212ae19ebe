#include "learning_record_api.h"

#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("LearningRecordApi");

Result<ApiResponse<LearnedWordsResponseDto>> decodePage(const std::optional<Json> &json)
{
    // Without "data" the whole body is read as the page.
    return ApiResponse<LearnedWordsResponseDto>::fromJson(json, &LearnedWordsResponseDto::fromJson);
}
} // namespace

QCoro::Task<ApiResult<LearnedWordsResponseDto>> LearningRecordApi::getLearnedWords(
    const LearnedWordsRequestDto &request) const
{
    Json body = request.toJson();
    LogUtils::printLog(tag, u"获取学习记录: " + toQString(body.dump()));
    return post<LearnedWordsResponseDto>(QStringLiteral("/api/learning/learned-words"), std::move(body), &decodePage);
}

std::optional<LearnedWordsResponseDto> LearningRecordApi::pageOf(const ApiResult<LearnedWordsResponseDto> &result)
{
    if (result.body && result.body->success.value_or(false) && result.data()) {
        LogUtils::printLog(tag, u"获取学习记录成功: " + QString::number(result.data()->learnedWords.size()) + u" 个单词");
        return *result.data();
    }
    const QString message = result.body && result.body->message ? *result.body->message : QStringLiteral("null");
    LogUtils::printLog(tag, u"获取学习记录失败: " + message);
    if (!result.decodeError.isEmpty())
        LogUtils::printLog(tag, u"获取学习记录异常: " + result.decodeError,
                           QStringLiteral("LearningRecordApi.getLearnedWords"), LogLevel::Error);
    return std::nullopt;
}
