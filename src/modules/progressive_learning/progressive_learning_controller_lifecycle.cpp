// The load, the clearing and the completion flag.
#include "domain/learning/learning_completion.h"
#include "logging/log_utils.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "progressive_learning_controller.h"
#include "widgets/toast_utils.h"

#include <exception>

// Returns true when the step ran to its end and false when it threw. A std::exception is logged
// with the section name and the current stack and goes no further; other thrown types pass
// through. The step runs before this returns, so callers may capture their locals by reference.
// Changes the step made before throwing are not rolled back.
bool ProgressiveLearningController::guarded(const char *section, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(), QString::fromLatin1(section));
    }
    return false;
}

// The section pointer is stored, not copied, so it must outlive the delay; callers pass string
// literals. The step runs after the caller's frame is gone, so it must capture by value, unlike a
// step given straight to guarded.
void ProgressiveLearningController::later(qint64 delayMs, const char *section, std::function<void()> step)
{
    Timers::after(delayMs, this, [this, section, step = std::move(step)] {
        if (!isClosed())
            guarded(section, step);
    });
}

void ProgressiveLearningController::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}

void ProgressiveLearningController::clearAllData()
{
    setIsPracticeMode(false);
    setCurrentGroupIndex(0);
    setIsCompleted(false);
    setCurrentStage(LearningStage::wordDetail);
    setCurrentWordIndex(0);
    // -1 stands for no option picked, as 0 can be a real option.
    setSelectedListeningIndex(-1);
    setSelectedMultipleChoiceIndex(-1);
    setSelectedSentenceFillIndex(-1);
    m_spellingHelper->moveToNext();
    m_matchingHelper->clear();
    m_groups.clear();
    Q_EMIT groupsChanged();
    setListeningQuestion(std::nullopt);
    setMultipleChoiceQuestion(std::nullopt);
    setSentenceFillQuestion(std::nullopt);
}

QCoro::Task<> ProgressiveLearningController::loadLearningWords()
{
    // A second call during a running load ends here, so two loads never form groups over each
    // other.
    if (isLoading())
        co_return;
    setIsLoading(true);
    setEmptyReason(std::nullopt);
    // The controller can be destroyed while the load is awaited, so this pointer is tested before
    // any member is touched again.
    QPointer self = this;
    ProgressiveLearningDataService *data = m_data;
    const int goal = m_dailyGoal;
    const bool review = isReviewMode();
    const QString book = m_vocabularyBookId;
    const std::optional<QList<LearningWordData>> words = co_await data->loadLearningWords(goal, review, book);
    if (!self)
        co_return;
    // Closed but still alive: only the loading flag is put back, with no toast and no groups for a
    // page that has gone.
    if (isClosed()) {
        setIsLoading(false);
        co_return;
    }
    if (!words || words->isEmpty()) {
        // An empty load that left no reason counts as unknown, which is shown as a failure to
        // retry, while the three known reasons get a plain info toast.
        const LearningEmptyReason reason = m_data->emptyReason().value_or(LearningEmptyReason::unknown);
        setEmptyReason(reason);
        switch (reason) {
        case LearningEmptyReason::dailyGoalCompleted:
            ToastUtils::showInfo(QStringLiteral("今日学习目标已完成"));
            break;
        case LearningEmptyReason::noReviewContent:
            ToastUtils::showInfo(QStringLiteral("当前没有需要复习的内容"));
            break;
        case LearningEmptyReason::noLearningContent:
            ToastUtils::showInfo(QStringLiteral("暂无新的学习内容"));
            break;
        case LearningEmptyReason::unknown:
            ToastUtils::showWarning(QStringLiteral("加载学习内容失败，请稍后重试"));
            break;
        }
        LearningCompletion::refreshBookOrMark(m_vocabularyBookId);
    } else if (!guarded("ProgressiveLearningController._loadLearningWords", [&] { formSession(*words); })) {
        // Not an empty day: the page shows the load failed.
        setEmptyReason(LearningEmptyReason::unknown);
        ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
    }
    // Cleared last, so a view that wakes on this flag already finds the groups or the empty reason
    // in place.
    setIsLoading(false);
}

// The groups must be in place before updateCurrentStage, which works on the current group and does
// nothing without one. A throw in here is caught by the caller and shown as a failed load.
void ProgressiveLearningController::formSession(const QList<LearningWordData> &words)
{
    m_audio->preloadHeadWordsDuringLoading(words);
    m_groups = m_data->createGroups(words, m_wordsPerGroup);
    Q_EMIT groupsChanged();
    updateCurrentStage();
    // Asked for only now, because the stage update may already have closed a finished group and
    // moved the index on.
    if (const ProgressiveGroupPtr group = currentGroup()) {
        m_audio->preloadFirstWordImmediately(*group);
        m_audio->preloadCurrentGroupAudios(*group);
    }
}

void ProgressiveLearningController::emitLearningCompletedEvent()
{
    // The flag is registered at start-up for the life of the process.
    LearningCompletion::markCompleted();
}
