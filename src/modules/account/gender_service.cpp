/*
 * Fetches the gender catalogue and hands it out flat, grouped or searched. The grouped and the
 * searched form both go through `getAllGenderOptions`, so each call costs a request, and the
 * grouping or matching is done on this side. Failures are logged there and become `nullopt`, which
 * the other two pass on; an empty list is a success with nothing to show.
 */
#include "gender_service.h"

#include "logging/log_utils.h"

namespace {
const QString genderServiceTag = QStringLiteral("GenderService");
} // namespace

QCoro::Task<ApiResult<QList<GenderOptionDto>>> GenderApi::getGenderOptions() const
{
    return get(QStringLiteral("/api/gender/options"),
        Envelope::successFlag([](const std::optional<Json> &json) {
            return ApiResponse<QList<GenderOptionDto>>::object(json, &GenderOptions::catalogueFromJson);
        }));
}

GenderService &GenderService::instance()
{
    // Made on the first call and shared by later callers.
    static GenderService service;
    return service;
}

QCoro::Task<std::optional<QList<GenderOptionDto>>> GenderService::getAllGenderOptions() const
{
    LogUtils::printLog(genderServiceTag, QStringLiteral("开始获取所有性别选项"));
    // The copy lives in the coroutine's frame, so the request does not depend on this service
    // outliving the wait.
    const GenderApi api = m_api;
    const ApiResult<QList<GenderOptionDto>> result = co_await api.getGenderOptions();
    LogUtils::printLog(genderServiceTag,
        u"性别选项API响应: statusCode="_qs + result.statusCodeText());
    std::optional<QList<GenderOptionDto>> options;
    // Decoding errors are handled before `isSuccess`, so they are logged with their own reason and
    // `*result.data()` is not reached for them.
    if (!result.dataError().isEmpty() || !result.decodeError.isEmpty()) {
        LogUtils::printErrorStack(u"性别选项解析失败: "_qs + (result.dataError().isEmpty() ? result.decodeError : result.dataError()),
            {}, genderServiceTag);
    } else if (result.isSuccess()) {
        options = *result.data();
        LogUtils::printLog(genderServiceTag, u"性别选项获取成功: "_qs + QString::number(options->size()) + u"个选项"_qs);
    } else {
        LogUtils::printLog(genderServiceTag, u"性别选项获取失败: "_qs + result.failureText(result.statusText));
    }
    co_return options;
}

QCoro::Task<std::optional<QList<GenderCategory>>> GenderService::getGenderOptionsByCategory() const
{
    const std::optional<QList<GenderOptionDto>> options = co_await getAllGenderOptions();
    if (!options)
        co_return std::nullopt;
    std::optional<QList<GenderCategory>> categories = GenderOptions::byCategory(*options);
    LogUtils::printLog(genderServiceTag, u"性别选项按分类整理完成: "_qs + QString::number(categories->size()) + u"个分类"_qs);
    co_return categories;
}

// The keyword is taken by value because it is used after the wait, when a caller's reference could
// be gone.
QCoro::Task<std::optional<QList<GenderOptionDto>>> GenderService::searchGenderOptions(QString keyword) const
{
    const std::optional<QList<GenderOptionDto>> options = co_await getAllGenderOptions();
    if (!options)
        co_return std::nullopt;
    std::optional<QList<GenderOptionDto>> found = GenderOptions::matching(*options, keyword);
    co_return found;
}
