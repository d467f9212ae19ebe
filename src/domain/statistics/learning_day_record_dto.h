/*
 * Holds one day's word count, minutes and learned mark as a value that QML can read and that
 * converts to and from JSON.
 */
#pragma once

#include "base/model/json_fields.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// One day of learning, as the statistics list it.
struct LearningDayRecordDto
{
    Q_GADGET
    QML_VALUE_TYPE(learningDay)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(qint64 wordCount MEMBER wordCount)
    Q_PROPERTY(qint64 durationMinutes MEMBER durationMinutes)
    Q_PROPERTY(bool hasLearned MEMBER hasLearned)

public:
    // Declaration order matters: fromJson fills these four members by position.
    QString date;
    qint64 wordCount = 0;
    qint64 durationMinutes = 0;
    bool hasLearned = false;

    static Result<LearningDayRecordDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LearningDayRecordDto &) const = default;
};
