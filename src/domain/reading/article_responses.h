#pragma once

#include "base/model/json_fields.h"

#include <QList>

// One page of articles; the articles stay raw JSON until the reading
// feature reads them.
struct ArticlePageResponse
{
    QList<Json> records;
    qint64 total = 0;
    qint64 current = 1;
    qint64 size = 30;
    qint64 pages = 0;

    static Result<ArticlePageResponse> fromJson(const Json &json);
};

// One article.
struct ArticleDetailResponse
{
    Json article;

    static Result<ArticleDetailResponse> fromJson(const Json &json);
};
