#pragma once

#include "domain/learning/learning_record_bean.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// A word book's progress in one learning mode, worked out on the client from
// the server's learning record.
struct LearningProgress
{
    Q_GADGET
    QML_VALUE_TYPE(learningProgress)
    Q_PROPERTY(QString vocabularyBookId MEMBER vocabularyBookId)
    Q_PROPERTY(int learnedWords MEMBER learnedWords)
    Q_PROPERTY(int totalWords MEMBER totalWords)
    Q_PROPERTY(double progressPercentage MEMBER progressPercentage)
    Q_PROPERTY(QDateTime lastStudyTime MEMBER lastStudyTime)
    Q_PROPERTY(int wordReviewCount MEMBER wordReviewCount)

public:
    QString vocabularyBookId;
    int learnedWords = 0;
    int totalWords = 0;
    // learnedWords / totalWords, not clamped (more learned than held gives above 1).
    double progressPercentage = 0;
    QDateTime lastStudyTime;
    QStringList learnedWordIds;
    int wordReviewCount = 0;

    // None for a record without a word book. `now` dates a record without a
    // readable "updatedAt" and decides which words are due.
    static std::optional<LearningProgress> fromRecord(const LearningRecordBean &record, const QDateTime &now);
    Json toJson() const;
    bool operator==(const LearningProgress &) const = default;
};
