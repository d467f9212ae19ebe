#pragma once

#include "base/model/json_fields.h"

#include <QString>

// One day of learning, as the statistics list it.
struct LearningDayRecordDto
{
    QString date;
    qint64 wordCount = 0;
    qint64 durationMinutes = 0;
    bool hasLearned = false;

    static Result<LearningDayRecordDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LearningDayRecordDto &) const = default;
};
