#pragma once

#include "base/model/json_fields.h"
#include "domain/reading/api_article.h"

#include <QList>

// One page of articles; a record of the wrong shape fails the page.
struct ArticlePageResponse
{
    QList<ApiArticle> records;
    qint64 total = 0;
    qint64 current = 1;
    qint64 size = 30;
    qint64 pages = 0;

    static Result<ArticlePageResponse> fromJson(const Json &json);
    // The records in the order received.
    QList<Article> toArticles(const QDateTime &now) const;
};

// One article: the data object is the article itself.
struct ArticleDetailResponse
{
    ApiArticle article;

    static Result<ArticleDetailResponse> fromJson(const Json &json);
};
