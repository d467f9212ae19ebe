#pragma once

#include "base/model/json_fields.h"
#include "framework/result.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The stored progress of one quest level: a visit, or the latest passed test.
struct LevelProgressData
{
    QString levelId;
    bool isCompleted = false;
    int score = 0; // of the latest passed test, 0 to 100
    int correctCount = 0;
    int totalCount = 0;
    std::optional<QDateTime> completedAt; // local time, written without zone
    int attempts = 0; // passed tests

    Json toJson() const;
    // "levelId", "isCompleted", "score", "correctCount" and "totalCount" are
    // required; "completedAt" and "attempts" (1) may be absent or null.
    static Result<LevelProgressData> fromJson(const Json &object);
};
