/*
 * Fetches one page of learned words and logs the request and its outcome. The body goes out
 * through the client's post, decodePage turns the answer into a page, and the result is returned
 * to the caller whether it succeeded or not.
 */
#include "learning_record_api.h"

#include "logging/log_utils.h"

namespace {
const QString learningRecordApiTag = QStringLiteral("LearningRecordApi");

Result<ApiResponse<LearnedWordsResponseDto>> decodePage(const std::optional<Json> &json)
{
    // Without "data" the whole body is read as the page.
    return ApiResponse<LearnedWordsResponseDto>::fromJson(json, &LearnedWordsResponseDto::fromJson);
}
} // namespace

QCoro::Task<ApiResult<LearnedWordsResponseDto>> LearningRecordApi::getLearnedWords(
    LearnedWordsRequestDto request) const
{
    Json body = request.toJson();
    // The body is dumped before it is moved into post, after which it must not be read.
    LogUtils::printLog(learningRecordApiTag, u"获取学习记录: " + toQString(body.dump()));
    const QString path = QStringLiteral("/api/learning/learned-words");
    const ApiResult<LearnedWordsResponseDto> result =
        co_await post(path, std::move(body), Envelope::successFlag(&decodePage));
    // Success without a page is logged as a failure, because the count below needs the data.
    if (result.isSuccess() && result.data()) {
        LogUtils::printLog(learningRecordApiTag,
            u"获取学习记录成功: " + QString::number(result.data()->learnedWords.size()) + u" 个单词");
        co_return result;
    }
    const QString message = result.body && result.body->message ? *result.body->message : QStringLiteral("null");
    LogUtils::printLog(learningRecordApiTag, u"获取学习记录失败: " + message);
    // A decoding error is logged in addition to the failure message above.
    if (!result.decodeError.isEmpty())
        LogUtils::printLog(learningRecordApiTag, u"获取学习记录异常: " + result.decodeError,
            QStringLiteral("LearningRecordApi.getLearnedWords"), LogLevel::Error);
    co_return result;
}
