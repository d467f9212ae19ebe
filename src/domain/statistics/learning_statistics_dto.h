#pragma once

#include "base/model/json_fields.h"
#include "domain/statistics/learning_day_record_dto.h"

#include <QList>
#include <QString>

// One slot of the day in the time distribution.
struct LearningTimeSlotDto
{
    QString timeSlot;
    qint64 count = 0;
    qint64 wordCount = 0;
    double percentage = 0;

    static Result<LearningTimeSlotDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LearningTimeSlotDto &) const = default;
};

// One point of the memory curve.
struct MemoryCurveDto
{
    qint64 stage = 0;
    QString stageName;
    qint64 wordCount = 0;
    double percentage = 0;

    static Result<MemoryCurveDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const MemoryCurveDto &) const = default;
};

// The learning statistics; a missing key gives the field's default.
struct LearningStatisticsDto
{
    qint64 totalLearnedWords = 0;
    qint64 totalReviewWords = 0;
    qint64 totalMasteredWords = 0;
    qint64 todayLearnedWords = 0;
    qint64 totalLearningMinutes = 0;
    qint64 todayLearningMinutes = 0;
    QList<LearningDayRecordDto> recentSevenDays;
    QList<MemoryCurveDto> memoryCurve;
    QList<LearningTimeSlotDto> timeSlotDistribution;
    QList<LearningDayRecordDto> learningCalendar;
    qint64 continuousLearningDays = 0;

    static Result<LearningStatisticsDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LearningStatisticsDto &) const = default;
};

// One achievement card of the statistics page, built by
// LearningStatisticsService::buildAchievements; it has no JSON form.
struct LearningAchievement
{
    QString id;
    QString title;
    QString description;
    QString iconName;
    quint32 color = 0; // ARGB
    quint32 lightColor = 0; // ARGB, the gradient's lighter colour
    bool isUnlocked = false;
    QString valueText; // the short figure on the card
};
