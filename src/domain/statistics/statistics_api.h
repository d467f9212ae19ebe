#pragma once

#include "base/api_client.h"
#include "domain/statistics/leaderboard_dto.h"
#include "domain/statistics/learning_statistics_dto.h"

// The statistics endpoints of the application server; both answer in the
// strict envelope (code 2000), their records read strictly: a field of
// another type leaves the answer without data.
class StatisticsApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    QCoro::Task<ApiResult<LearningStatisticsDto>> statistics() const;
    // One page of the leaderboard, `page` counted from 1.
    QCoro::Task<ApiResult<LeaderboardResponseDto>> leaderboard(int page, int pageSize) const;
};

// "/api/leaderboard?page=<page>&pageSize=<size>"
QString leaderboardPath(int page, int pageSize);

// How the statistics services judge an answer, with the log line of each
// failure under `tag` (`api` names the endpoint in them: "学习统计").
namespace StatisticsAnswer {
QString statusText(const HttpAnswer &answer);
// The answer of a session that ended, or that is not 200 with a 2000
// envelope and a payload: false, logged.
bool accepted(const HttpAnswer &answer, bool current, bool hasBody, bool success, const QString &code,
    const QString &message, const QString &dataError, const QString &tag, const QString &api);
template<typename T> bool accepted(const ApiResult<T> &result, bool current, const QString &tag, const QString &api)
{
    return accepted(result, current, bool(result.body), result.isSuccess() && result.data(), result.codeText(),
        result.message(), result.dataError(), tag, api);
}
} // namespace StatisticsAnswer
