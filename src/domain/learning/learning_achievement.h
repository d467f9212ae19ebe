#pragma once

#include <QCoroTask>
#include <QString>

// Milestones reached through learning. Until the learning statistics are
// connected there is nothing to detect; the call is already in place.
class MilestoneChecker
{
public:
    static QCoro::Task<> checkAndShowMilestones();
};

// The poster of a finished learning run.
class SharePosterService
{
public:
    // The rows of the poster, as its share text.
    static QString posterText(int correctCount, bool isReview, const QString &title, int totalWords, double accuracy);
    // Shares the poster's text; false when that share failed.
    static QCoro::Task<bool> shareLearningPoster(int correctCount, bool isReview, QString title, int totalWords,
                                                 double accuracy);
};
