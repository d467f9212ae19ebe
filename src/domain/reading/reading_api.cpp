/*
 * Builds the JSON bodies of the three article requests and posts them, each with the decoder for
 * its answer. The page and search bodies share their filter part and the page decoder; the detail
 * request sends just the id. The bodies are built by free functions, so the service can log the
 * very body that a page request sends.
 */
#include "reading_api.h"

#include "domain/reading/article_decoders.h"

namespace {
void addFilters(Json &body, ArticleCategory category, ArticleDifficulty difficulty)
{
    // A filter set to All yields an empty text and no key at all. Story with All sends "category":
    // "story" and no "level".
    if (const QString wire = ArticleKinds::wire(category); !wire.isEmpty())
        body["category"] = wire.toStdString();
    if (const QString wire = ArticleKinds::wire(difficulty); !wire.isEmpty())
        body["level"] = wire.toStdString();
    // Sent with every page and search request, whatever the filters.
    body["status"] = "published";
}
} // namespace

Json ArticleRequests::pageBody(int current, int size, ArticleCategory category, ArticleDifficulty difficulty)
{
    // For page 1, size 30, News and All the keys are "current": 1, "size": 30, "category": "news"
    // and "status": "published".
    Json body = Json::object();
    body["current"] = current;
    body["size"] = size;
    addFilters(body, category, difficulty);
    return body;
}

Json ArticleRequests::searchBody(
    const QString &keyword, int current, ArticleCategory category, ArticleDifficulty difficulty)
{
    Json body = Json::object();
    body["keyword"] = keyword.toStdString();
    body["current"] = current;
    // The size is fixed here, so search callers choose only the page.
    body["size"] = searchSize;
    addFilters(body, category, difficulty);
    return body;
}

QCoro::Task<ApiResult<ArticlePageResponse>> ReadingApi::getArticlesPage(
    int current, int size, ArticleCategory category, ArticleDifficulty difficulty) const
{
    HttpPostArgs args;
    // Only the page request sets options of its own; the other two use the defaults of post().
    args.options = RequestOptions {.baseUrl = {}, .onlyWriteLogging = true};
    return post(QStringLiteral("/api/articles/page"), ArticleRequests::pageBody(current, size, category, difficulty),
        Envelope::strict(&ArticlePageModelFactory::fromJson), std::move(args));
}

QCoro::Task<ApiResult<ArticlePageResponse>> ReadingApi::searchArticles(
    const QString &keyword, int current, ArticleCategory category, ArticleDifficulty difficulty) const
{
    return post(QStringLiteral("/api/articles/search"),
        ArticleRequests::searchBody(keyword, current, category, difficulty),
        Envelope::strict(&ArticlePageModelFactory::fromJson));
}

QCoro::Task<ApiResult<ArticleDetailResponse>> ReadingApi::getArticleById(const QString &articleId) const
{
    Json body = Json::object();
    body["articleId"] = articleId.toStdString();
    return post(QStringLiteral("/api/articles/articleId"), std::move(body),
        Envelope::strict(&ArticleDetailModelFactory::fromJson));
}
