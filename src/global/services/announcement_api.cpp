#include "announcement_api.h"

#include "base/http_utils.h"
#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("AnnouncementApi");

// Keeps a decoding failure apart from an empty answer, so that page() can
// pass it on instead of reporting "no body".
using PageOutcome = Result<PageAnnouncementResponseDto>;
Result<PageOutcome> readPage(const std::optional<Json> &json)
{
    if (!json) // JSON null: no page, as for an empty answer
        return Result<PageOutcome>::failure(QStringLiteral("响应数据为空"));
    return PageOutcome(PageAnnouncementResponseDto::fromJson(*json));
}
} // namespace

AnnouncementApi::AnnouncementApi(HttpUtils *http) : m_http(http ? http : HttpUtils::instance()) {}

QCoro::Task<Result<AnnouncementApi::PageResponse>> AnnouncementApi::page(AnnouncementPageRequest request) const
{
    // `this` may be gone once the answer is in: only locals after the await.
    const QPointer<HttpUtils> http = m_http;
    if (!http)
        co_return Result<PageResponse>::failure(QStringLiteral("网络客户端不可用"));
    HttpPostArgs args;
    args.options = RequestOptions{.baseUrl = {}, .onlyWriteLogging = true};
    auto raw = co_await http->post(QStringLiteral("/api/announcements/page"), request.toJson(), &readPage,
                                   std::move(args));

    PageResponse response;
    static_cast<HttpAnswer &>(response) = static_cast<const HttpAnswer &>(raw);
    if (raw.body) {
        if (raw.body->ok())
            response.body = std::move(raw.body->value());
        else if (response.ok())
            co_return Result<PageResponse>::failure(u"公告分页数据解析失败: " + raw.body->error());
    }
    LogUtils::printLog(tag, u"page status=" + (response.statusCode ? QString::number(*response.statusCode) : u"null"_qs)
                                + u" isOk=" + (response.ok() ? u"true"_qs : u"false"_qs) + u" total="
                                + (response.body ? QString::number(response.body->total) : u"null"_qs));
    co_return response;
}
