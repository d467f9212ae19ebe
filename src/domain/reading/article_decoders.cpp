/*
 * Decodes the server's envelopes for an article page and for a single article. Each decoder first
 * tries the typed decode with the payload's own fromJson and builds a fallback envelope only when
 * that fails. The page decoder also logs both outcomes.
 */
#include "article_decoders.h"

#include "logging/log_utils.h"

Result<ApiResponse<ArticlePageResponse>> ArticlePageModelFactory::fromJson(const std::optional<Json> &json)
{
    const QString tag = QStringLiteral("ArticlePageModelFactory");
    auto decoded = ApiResponse<ArticlePageResponse>::object(json, &ArticlePageResponse::fromJson);
    if (decoded) {
        LogUtils::printLog(tag, u"文章分页数据解析成功: success="
                                    + QString::fromLatin1(decoded->success.value_or(false) ? "true" : "false")
                                    + u", code=" + decoded->codeText());
        return decoded;
    }
    LogUtils::printErrorStack(u"文章分页数据解析失败: " + decoded.error(), LogUtils::currentStack(), tag);
    // The raw answer is logged only in its masked form.
    LogUtils::printLog(tag, u"原始数据: " + ApiResponseLog::maskedText(json));
    return ApiResponse<ArticlePageResponse>::fallback(json, QStringLiteral("数据解析失败"), ArticlePageResponse());
}

Result<ApiResponse<ArticleDetailResponse>> ArticleDetailModelFactory::fromJson(const std::optional<Json> &json)
{
    auto decoded = ApiResponse<ArticleDetailResponse>::object(json, &ArticleDetailResponse::fromJson);
    if (decoded)
        return decoded;
    auto fallback = ApiResponse<ArticleDetailResponse>::fallback(json, QStringLiteral("文章详情解析失败"), std::nullopt);
    // The fallback can fail too, so it is changed only when it holds a value; otherwise its error
    // goes back as it is. An unreadable article never reports success, whatever the envelope said.
    if (fallback)
        fallback.value().success = false;
    return fallback;
}
