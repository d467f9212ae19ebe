#pragma once

#include "base/bean/article_responses.h"
#include "base/bean/config_bean.h"
#include "base/bean/custom_wordbook.h"
#include "base/bean/learning_record_bean.h"
#include "base/bean/learning_words_response.h"
#include "base/bean/ruzezon_word.h"
#include "base/bean/user_info_bean.h"
#include "base/bean/wordbook.h"
#include "base/model/api_response.h"

#include <QList>

// The typed decoders that API classes hand to HttpUtils, one per kind of
// answer. Each turns the parsed answer (absent for JSON null) into an
// envelope; a failure means the status fields themselves were unreadable.

struct AppConfigModelFactory
{
    static Result<ApiResponse<ConfigBean>> fromJson(const std::optional<Json> &json);
};

struct UserModelFactory
{
    static Result<ApiResponse<UserInfoBean>> fromJson(const std::optional<Json> &json);
};

struct LearningRecordsModelFactory
{
    static Result<ApiResponse<QList<LearningRecordBean>>> fromJson(const std::optional<Json> &json);
};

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

// Falls back to an envelope with an empty batch when the envelope cannot be read.
struct LearningWordsModelFactory
{
    static Result<ApiResponse<LearningWordsResponse>> fromJson(const std::optional<Json> &json);
};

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

struct BoolModelFactory
{
    static Result<ApiResponse<bool>> fromJson(const std::optional<Json> &json);
};

struct StringModelFactory
{
    static Result<ApiResponse<QString>> fromJson(const std::optional<Json> &json);
};

struct HintModelFactory
{
    static Result<HintResponse> fromJson(const std::optional<Json> &json);
};

using AddWordbookModelFactory = HintModelFactory;
