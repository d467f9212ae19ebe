#pragma once

#include "base/model/api_response.h"
#include "domain/reading/article_responses.h"

#include <QList>

// The article answers' decoders (see base/model/model_factories.h).

// Falls back to an envelope with an empty page.
struct ArticlePageModelFactory
{
    static Result<ApiResponse<ArticlePageResponse>> fromJson(const std::optional<Json> &json);
};

// Falls back to an envelope without data.
struct ArticleDetailModelFactory
{
    static Result<ApiResponse<ArticleDetailResponse>> fromJson(const std::optional<Json> &json);
};
