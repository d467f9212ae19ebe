#include "announcement_api.h"

#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("AnnouncementApi");

Result<PageAnnouncementResponseDto> readPage(const Json &body)
{
    Result<PageAnnouncementResponseDto> page = PageAnnouncementResponseDto::fromJson(body);
    if (!page)
        return Result<PageAnnouncementResponseDto>::failure(u"公告分页数据解析失败: " + page.error());
    return page;
}
} // namespace

QCoro::Task<ApiResult<PageAnnouncementResponseDto>> AnnouncementApi::page(AnnouncementPageRequest request) const
{
    HttpPostArgs args;
    args.options = RequestOptions{.baseUrl = {}, .onlyWriteLogging = true};
    const QString path = QStringLiteral("/api/announcements/page");
    const ApiResult<PageAnnouncementResponseDto> result =
        co_await post(path, request.toJson(), Envelope::wholeBody(&readPage), std::move(args));
    LogUtils::printLog(tag, u"page status=" + (result.statusCode ? QString::number(*result.statusCode) : u"null"_qs)
                                + u" isOk=" + (result.ok() ? u"true"_qs : u"false"_qs) + u" total="
                                + (result.data() ? QString::number(result.data()->total) : u"null"_qs));
    co_return result;
}
