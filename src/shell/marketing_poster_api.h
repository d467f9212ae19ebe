#pragma once

#include "base/api_client.h"
#include "shell/marketing_poster_model.h"

// The two poster endpoints. Their answers are read raw, not through the
// usual envelope: the latest poster comes as an envelope or as the bare
// poster, and a click is acknowledged by a bare boolean or an envelope.
class MarketingPosterApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // `isSuccess()` with the poster in `data()`; otherwise `message()` and
    // `code()` say why not: "暂无营销海报" (2000 without a poster, or 204),
    // "网络请求失败" (an empty answer or a status other than 200 and 204,
    // the status as the code), "数据解析失败" (a bare poster of the wrong
    // shape, -1) or "获取营销海报失败: " and the error (-1).
    QCoro::Task<ApiResult<MarketingPosterModel>> getLatestPoster() const;
    // `isSuccess()` when the server acknowledged the click.
    QCoro::Task<ApiResult<bool>> reportPosterClick(QString posterId) const;
};
