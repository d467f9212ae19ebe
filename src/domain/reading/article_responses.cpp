/*
 * Decodes the payloads of the article answers and turns a page's records into articles for the
 * views. Decoding and conversion are separate steps, so the current time is needed only in the
 * second.
 */
#include "article_responses.h"

Result<ArticlePageResponse> ArticlePageResponse::fromJson(const Json &json)
{
    return decodeRecord<ArticlePageResponse>([&] {
        const JsonReader r(json);
        ArticlePageResponse page;
        // Missing keys keep the defaults of the struct: an empty object gives no records, total 0,
        // current 1, size 30 and pages 0.
        page.records = r.records<ApiArticle>("records").value_or(QList<ApiArticle>());
        page.total = r.integer("total").value_or(page.total);
        page.current = r.integer("current").value_or(page.current);
        page.size = r.integer("size").value_or(page.size);
        page.pages = r.integer("pages").value_or(page.pages);
        return page;
    });
}

QList<Article> ArticlePageResponse::toArticles(const QDateTime &now) const
{
    QList<Article> articles;
    articles.reserve(records.size());
    for (const ApiArticle &record : records)
        articles.append(record.toArticle(now));
    return articles;
}

Result<ArticleDetailResponse> ArticleDetailResponse::fromJson(const Json &json)
{
    Result<ApiArticle> article = ApiArticle::fromJson(json);
    // The article's own error is passed on unchanged.
    if (!article)
        return Result<ArticleDetailResponse>::failure(article.error());
    return ArticleDetailResponse {std::move(article.value())};
}
