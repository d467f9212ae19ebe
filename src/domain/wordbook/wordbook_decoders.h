/*
 * Declares one stateless decoder type per word-book answer, all with the same static fromJson()
 * signature. They take an optional Json, so a caller can pass on an absent body without testing it
 * first.
 */
#pragma once

#include "base/model/api_response.h"
#include "domain/wordbook/custom_wordbook.h"
#include "domain/wordbook/ruzezon_word.h"
#include "domain/wordbook/wordbook.h"

#include <QList>

// The word-book answers' decoders (see base/model/model_factories.h).

struct WordbookModelFactory
{
    static Result<ApiResponse<QList<WordbooksBean>>> fromJson(const std::optional<Json> &json);
};

struct MyCustomWordbooksModelFactory
{
    static Result<ApiResponse<QList<CustomWordbook>>> fromJson(const std::optional<Json> &json);
};

struct SearchWordsModelFactory
{
    static Result<ApiResponse<QList<RuzezonWord>>> fromJson(const std::optional<Json> &json);
};
