#pragma once

#include "base/api_client.h"
#include "modules/learning_record/learned_words.h"

#include <optional>

// The learner's record of learned words, page by page.
class LearningRecordApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/learning/learned-words" with the request's body.
    QCoro::Task<ApiResult<LearnedWordsResponseDto>> getLearnedWords(const LearnedWordsRequestDto &request) const;

    // The page when the envelope's success flag is true (its code is not
    // consulted); none for every failure.
    static std::optional<LearnedWordsResponseDto> pageOf(const ApiResult<LearnedWordsResponseDto> &result);
};
