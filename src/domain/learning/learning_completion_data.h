#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// Title and subtitle of the completion screen, from the run's own accuracy.
struct LearningEncouragement
{
    Q_GADGET
    QML_VALUE_TYPE(learningEncouragement)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

public:
    QString title;
    QString subtitle;

    // Accuracy is correctCount ÷ totalWords (0 for an empty run); the long
    // subtitles, which name the count, start at longFormFrom words.
    static LearningEncouragement generate(int correctCount, bool isReviewMode, int totalWords);
    static constexpr int longFormFrom = 20;
};

// The record that the completion screen shows and acts on, made in QML:
//   LearningCompletionData.create({ totalWords, correctCount, wrongCount,
//       accuracy, studyDuration (ms), isReviewMode, onFinish, onShare,
//       onReviewAgain, onLearnAgain, onAdjustTarget })
// returns a frozen object with those fields and title and subtitle added;
// a callback not given is null.
class LearningCompletionData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A JS object, since it carries the view's callbacks.
    Q_INVOKABLE QJSValue create(const QJSValue &fields) const;
    Q_INVOKABLE LearningEncouragement generateEncouragement(int correctCount, bool isReviewMode, int totalWords) const
    {
        return LearningEncouragement::generate(correctCount, isReviewMode, totalWords);
    }
};

// The share action that the learning modes bind to the completion screen's
// share button.
class LearningShareService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Shares the poster of a completion record; a failure shows a snack bar.
    Q_INVOKABLE void shareAchievement(const QJSValue &record) const;
};
