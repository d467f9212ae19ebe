#pragma once

#include "base/model/json_fields.h"
#include "domain/statistics/learning_day_record_dto.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One slot of the day in the time distribution.
struct LearningTimeSlotDto
{
    Q_GADGET
    QML_VALUE_TYPE(learningTimeSlot)
    Q_PROPERTY(QString timeSlot MEMBER timeSlot)
    Q_PROPERTY(qint64 count MEMBER count)
    Q_PROPERTY(qint64 wordCount MEMBER wordCount)
    Q_PROPERTY(double percentage MEMBER percentage)

public:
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
    Q_GADGET
    QML_VALUE_TYPE(memoryCurvePoint)
    Q_PROPERTY(qint64 stage MEMBER stage)
    Q_PROPERTY(QString stageName MEMBER stageName)
    Q_PROPERTY(qint64 wordCount MEMBER wordCount)
    Q_PROPERTY(double percentage MEMBER percentage)

public:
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
    Q_GADGET
    QML_VALUE_TYPE(learningStatistics)
    Q_PROPERTY(qint64 totalLearnedWords MEMBER totalLearnedWords)
    Q_PROPERTY(qint64 totalReviewWords MEMBER totalReviewWords)
    Q_PROPERTY(qint64 totalMasteredWords MEMBER totalMasteredWords)
    Q_PROPERTY(qint64 todayLearnedWords MEMBER todayLearnedWords)
    Q_PROPERTY(qint64 totalLearningMinutes MEMBER totalLearningMinutes)
    Q_PROPERTY(qint64 todayLearningMinutes MEMBER todayLearningMinutes)
    Q_PROPERTY(qint64 continuousLearningDays MEMBER continuousLearningDays)
    Q_PROPERTY(QList<LearningDayRecordDto> recentSevenDays MEMBER recentSevenDays)
    Q_PROPERTY(QList<MemoryCurveDto> memoryCurve MEMBER memoryCurve)
    Q_PROPERTY(QList<LearningTimeSlotDto> timeSlotDistribution MEMBER timeSlotDistribution)
    Q_PROPERTY(QList<LearningDayRecordDto> learningCalendar MEMBER learningCalendar)

public:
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

    // What the cards can show of each list: the seven days and the 30-day
    // calendar (the windows the local days replace them with), a memory
    // stage or a time slot per row. The decoder reads no more and logs what
    // it dropped.
    static constexpr qsizetype maxSevenDays = 7;
    static constexpr qsizetype maxCalendarDays = 30;
    static constexpr qsizetype maxMemoryStages = 16;
    static constexpr qsizetype maxTimeSlots = 24;

    static Result<LearningStatisticsDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LearningStatisticsDto &) const = default;
};

// The icon set's name for a statistics icon name: a trophy for a name the
// cards and milestones do not know.
QString statisticsIconGlyph(const QString &iconName);

// One achievement card of the statistics page, built by
// LearningStatisticsService::buildAchievements; it has no JSON form.
struct LearningAchievement
{
    Q_GADGET
    QML_VALUE_TYPE(learningAchievement)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(QString iconGlyph READ iconGlyph)
    Q_PROPERTY(QColor color READ qColor)
    Q_PROPERTY(QColor lightColor READ qLightColor)
    Q_PROPERTY(bool isUnlocked MEMBER isUnlocked)
    Q_PROPERTY(QString valueText MEMBER valueText)

public:
    QString id;
    QString title;
    QString description;
    QString iconName;
    quint32 color = 0; // ARGB
    quint32 lightColor = 0; // ARGB, the gradient's lighter colour
    bool isUnlocked = false;
    QString valueText; // the short figure on the card

    QString iconGlyph() const { return statisticsIconGlyph(iconName); }
    QColor qColor() const { return QColor::fromRgba(color); }
    QColor qLightColor() const { return QColor::fromRgba(lightColor); }
    bool operator==(const LearningAchievement &) const = default;
};
