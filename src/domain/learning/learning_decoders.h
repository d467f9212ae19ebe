#pragma once

#include "base/model/api_response.h"
#include "domain/learning/learning_record_bean.h"
#include "domain/learning/learning_words_response.h"

#include <QList>

// The learning answers' decoders (see base/model/model_factories.h).

struct LearningRecordsModelFactory
{
    static Result<ApiResponse<QList<LearningRecordBean>>> fromJson(const std::optional<Json> &json);
};

// Falls back to an envelope with an empty batch when the envelope cannot be read.
struct LearningWordsModelFactory
{
    static Result<ApiResponse<LearningWordsResponse>> fromJson(const std::optional<Json> &json);
};
