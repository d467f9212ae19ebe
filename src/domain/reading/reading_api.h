#pragma once

#include "base/api_client.h"
#include "domain/reading/article.h"
#include "domain/reading/article_responses.h"

// The three article endpoints. Success is code 2000; a record of the wrong
// shape leaves the answer without data (dataError() says why).
class ReadingApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    QCoro::Task<ApiResult<ArticlePageResponse>> getArticlesPage(
        int current, int size, ArticleCategory category, ArticleDifficulty difficulty) const;
    QCoro::Task<ApiResult<ArticlePageResponse>> searchArticles(
        const QString &keyword, int current, ArticleCategory category, ArticleDifficulty difficulty) const;
    QCoro::Task<ApiResult<ArticleDetailResponse>> getArticleById(const QString &articleId) const;
};

namespace ArticleRequests {
// "current", "size", "category" and "level" when filtered, "status".
Json pageBody(int current, int size, ArticleCategory category, ArticleDifficulty difficulty);
// "keyword", then as the page's with size 30.
Json searchBody(const QString &keyword, int current, ArticleCategory category, ArticleDifficulty difficulty);
inline constexpr int searchSize = 30;
} // namespace ArticleRequests
