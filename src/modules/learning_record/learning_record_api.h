#pragma once

#include "base/api_client.h"
#include "modules/learning_record/learned_words.h"

// The learner's record of learned words, page by page.
class LearningRecordApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/learning/learned-words" with the request's body: the page
    // when the envelope's success flag is true (its code is not consulted).
    QCoro::Task<ApiResult<LearnedWordsResponseDto>> getLearnedWords(LearnedWordsRequestDto request) const;
};
