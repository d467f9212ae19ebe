#include "announcement_api.h"

#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("AnnouncementApi");

Result<ApiResponse<PageAnnouncementResponseDto>> readPage(const std::optional<Json> &json)
{
    if (!json)
        return Result<ApiResponse<PageAnnouncementResponseDto>>::failure(QStringLiteral("响应数据为空"));
    ApiResponse<PageAnnouncementResponseDto> response;
    Result<PageAnnouncementResponseDto> page = PageAnnouncementResponseDto::fromJson(*json);
    if (page)
        response.data = std::move(page.value());
    else
        response.dataError = u"公告分页数据解析失败: " + page.error();
    return response;
}
} // namespace

QCoro::Task<ApiResult<PageAnnouncementResponseDto>> AnnouncementApi::page(AnnouncementPageRequest request) const
{
    HttpPostArgs args;
    args.options = RequestOptions{.baseUrl = {}, .onlyWriteLogging = true};
    const ApiResult<PageAnnouncementResponseDto> result =
        co_await post<PageAnnouncementResponseDto>(QStringLiteral("/api/announcements/page"), request.toJson(),
                                                   &readPage, std::move(args));
    LogUtils::printLog(tag, u"page status=" + (result.statusCode ? QString::number(*result.statusCode) : u"null"_qs)
                                + u" isOk=" + (result.ok() ? u"true"_qs : u"false"_qs) + u" total="
                                + (result.data() ? QString::number(result.data()->total) : u"null"_qs));
    co_return result;
}
