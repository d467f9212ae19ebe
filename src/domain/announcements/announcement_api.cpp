/*
 * Fetches announcements by POST, either a page of them or one by its id. Each call hands the whole
 * response body to a reader, which decodes it or returns a failure whose message says which of the
 * two reads went wrong. The outcome is logged and returned to the caller unchanged.
 */
#include "announcement_api.h"

#include "logging/log_utils.h"

namespace {
const QString announcementApiTag = QStringLiteral("AnnouncementApi");

Result<PageAnnouncementResponseDto> readPage(const Json &body)
{
    Result<PageAnnouncementResponseDto> page = PageAnnouncementResponseDto::fromJson(body);
    if (!page)
        return Result<PageAnnouncementResponseDto>::failure(u"公告分页数据解析失败: " + page.error());
    return page;
}

Result<AnnouncementDto> readDetail(const Json &body)
{
    // Checked first so that a body of the wrong shape gets its own message instead of a field
    // error.
    if (!body.is_object())
        return Result<AnnouncementDto>::failure(QStringLiteral("公告详情不是 JSON 对象"));
    Result<AnnouncementDto> detail = AnnouncementDto::fromJson(body);
    if (!detail)
        return Result<AnnouncementDto>::failure(u"公告详情解析失败: " + detail.error());
    return detail;
}
} // namespace

QCoro::Task<ApiResult<PageAnnouncementResponseDto>> AnnouncementApi::page(AnnouncementPageRequest request) const
{
    HttpPostArgs args;
    args.options = RequestOptions{.baseUrl = {}, .onlyWriteLogging = true};
    const QString path = QStringLiteral("/api/announcements/page");
    const ApiResult<PageAnnouncementResponseDto> result =
        co_await post(path, request.toJson(), Envelope::wholeBody(&readPage), std::move(args));
    LogUtils::printLog(announcementApiTag, u"page status=" + result.statusCodeText() + u" isOk="
                                + (result.ok() ? u"true"_qs : u"false"_qs) + u" total="
                                + (result.data() ? QString::number(result.data()->total) : u"null"_qs));
    co_return result;
}

// `id` is taken by value because the log line after the await still reads it.
QCoro::Task<ApiResult<AnnouncementDto>> AnnouncementApi::detail(QString id) const
{
    const QString path = QStringLiteral("/api/announcements/modelId");
    Json body = Json::object();
    body["modelId"] = toStdString(id);
    const ApiResult<AnnouncementDto> result = co_await post(path, std::move(body), Envelope::wholeBody(&readDetail));
    LogUtils::printLog(announcementApiTag, u"detail id=" + id + u" status=" + result.statusCodeText());
    co_return result;
}
