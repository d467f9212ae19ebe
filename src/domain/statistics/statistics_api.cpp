/*
 * Fetches the learning statistics and leaderboard pages with GET requests and judges the answers
 * for the services that asked. Each request hands `get` a reader wrapped in a strict envelope, and
 * the reader turns the payload into its record. The caller then passes the result to
 * `StatisticsAnswer::accepted`, whose template form breaks it into the plain arguments checked
 * here.
 */
#include "statistics_api.h"

#include "domain/statistics/statistics_log.h"

namespace {
Result<ApiResponse<LearningStatisticsDto>> readStatistics(const std::optional<Json> &json)
{
    return ApiResponse<LearningStatisticsDto>::object(json, &LearningStatisticsDto::fromJson);
}

Result<ApiResponse<LeaderboardResponseDto>> readLeaderboard(const std::optional<Json> &json)
{
    return ApiResponse<LeaderboardResponseDto>::object(json, &LeaderboardResponseDto::fromJson);
}
} // namespace

QString leaderboardPath(int page, int pageSize)
{
    return u"/api/leaderboard?page=" + QString::number(page) + u"&pageSize=" + QString::number(pageSize);
}

QCoro::Task<ApiResult<LearningStatisticsDto>> StatisticsApi::statistics() const
{
    return get(QStringLiteral("/api/learning/statistics"), Envelope::strict(&readStatistics));
}

QCoro::Task<ApiResult<LeaderboardResponseDto>> StatisticsApi::leaderboard(int page, int pageSize) const
{
    return get(leaderboardPath(page, pageSize), Envelope::strict(&readLeaderboard));
}

namespace StatisticsAnswer {

QString statusText(const HttpAnswer &answer)
{
    return answer.statusCodeText();
}

bool accepted(const HttpAnswer &answer, bool current, bool hasBody, bool success, const QString &code,
    const QString &message, const QString &dataError, const QString &tag, const QString &api)
{
    QString failure;
    // The first check that fails gives the single log line, so a 404 that arrives after a sign-out
    // is logged as a changed session, not as an HTTP error.
    if (!current)
        failure = u"登录状态已变化，丢弃" + api + u"数据";
    else if (!answer.hasStatus(200))
        failure = u"HTTP请求失败: statusCode=" + statusText(answer);
    else if (!hasBody)
        failure = QStringLiteral("响应体为空");
    else if (!success)
        failure = api + u"API业务错误: code=" + code + u", message=" + message
            + (dataError.isEmpty() ? QString() : QString(u", 数据解析失败: " + dataError));
    // An empty `failure` means that no check above failed.
    if (failure.isEmpty())
        return true;
    StatisticsLog::info(tag, failure);
    return false;
}

} // namespace StatisticsAnswer
