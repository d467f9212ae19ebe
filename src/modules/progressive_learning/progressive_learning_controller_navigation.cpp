// Word moves, group completion, the restarts and the record's save.
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "progressive_learning_controller.h"
#include "widgets/toast_utils.h"

// Compares the shared pointers, not the contents, so it holds only for the very object the session
// stands on; a null group gives false. Delayed steps ask this before acting, so that work begun
// for one group does not move another.
bool ProgressiveLearningController::isCurrent(const ProgressiveGroupPtr &group) const
{
    return group && currentGroup() == group;
}

// Records no answer for the word: it only moves the position on, and the stage ends if this was
// its last word.
void ProgressiveLearningController::skipCurrentWord()
{
    guarded("ProgressiveLearningController.skipCurrentWord", [this] {
        if (const ProgressiveGroupPtr group = currentGroup())
            moveOnInStage(group);
    });
}

// Stops the old audio, waits for the swipe to settle, moves, readies the new word's audio and then
// presents it. The learner can skip, restart or leave during each wait, so the controller and the
// group are checked again after it.
QCoro::Task<> ProgressiveLearningController::navigateToWord(bool forward)
{
    // One move at a time; moves asked for meanwhile are dropped.
    if (m_isNavigating)
        co_return;
    m_isNavigating = true;
    QPointer self = this;
    const auto gone = [&] { return !self || isClosed(); };
    if (const ProgressiveGroupPtr group = currentGroup()) {
        const ProgressiveWordPtr leaving = group->currentWord();
        co_await m_audio->stopAudio();
        if (gone())
            co_return;
        // A fast learner does not queue the audio of the word left behind.
        if (leaving)
            m_audio->cancelAudioRequest(leaving);
        co_await Timers::sleep(moveSettleMs);
        if (gone())
            co_return;
        // Read after the wait, as the position may have changed during it. With 5 words in the
        // stage, position 3 can go forward (3 < 4) but 4 cannot, and position 0 cannot go back.
        const int position = group->currentStageIndex;
        const bool possible = forward ? position < group->getWordsForCurrentStage().size() - 1 : position > 0;
        if (possible && isCurrent(group)) {
            forward ? group->moveToNextWord() : group->moveToPreviousWord();
            syncCurrentWordIndex();
            m_audio->clearCancelledRequests();
            if (const ProgressiveWordPtr word = group->currentWord()) {
                ProgressiveLearningAudioService *audio = m_audio;
                co_await audio->ensureWordAudioReady(word);
                if (gone())
                    co_return;
            }
            if (isCurrent(group)) {
                guarded("ProgressiveLearningController._navigateToWord", [this] {
                    presentCurrentWord(nextWordAutoPlayMs);
                    update();
                });
            }
        } else if (forward && isCurrent(group)) {
            // Past the last word: the stage goes on as if the word were skipped.
            skipCurrentWord();
        }
    }
    // Reached even when no move was possible, such as going back from the first word, so repeated
    // swipes there are held off too.
    co_await Timers::sleep(moveCooldownMs);
    if (self)
        m_isNavigating = false;
}

// With 3 groups, index 1 moves on to 2, and index 2 ends the session. updateCurrentStage can call
// back into this method when the next group is already completed, so several finished groups are
// passed in one go.
void ProgressiveLearningController::handleGroupCompletion()
{
    if (currentGroupIndex() < m_groups.size() - 1) {
        setCurrentGroupIndex(currentGroupIndex() + 1);
        updateCurrentStage();
        if (const ProgressiveGroupPtr group = currentGroup())
            m_audio->preloadCurrentGroupAudios(*group);
        return;
    }
    finishSession();
}

void ProgressiveLearningController::finishSession()
{
    // Keeps the record from being saved and the event from being sent twice for one run; a restart
    // lowers the flag again.
    if (isCompleted())
        return;
    // One past the last group: with 3 groups the index becomes 3, so no finished group stays
    // current.
    setCurrentGroupIndex(int(m_groups.size()));
    setIsCompleted(true);
    // A restart switches practice mode on, so a repeated round is not recorded, though it still
    // sends the completion event.
    if (!isPracticeMode())
        saveLearningRecord();
    emitLearningCompletedEvent();
}

void ProgressiveLearningController::saveLearningRecord()
{
    // The record is taken now; the save service sends it, so the page may close meanwhile.
    m_data->saveLearningRecord(m_groups, isReviewMode(), m_vocabularyBookId);
}

QCoro::Task<> ProgressiveLearningController::restartLearningPractice()
{
    return restart(QStringLiteral("重新开始学习失败，请稍后重试"));
}

QCoro::Task<> ProgressiveLearningController::restartReview()
{
    return restart(QStringLiteral("重新开始复习失败，请稍后重试"));
}

// Rewinds the groups already in memory, or loads words when there are none. The text is taken by
// value because the coroutine may outlive the caller's string.
QCoro::Task<> ProgressiveLearningController::restart(QString failureText)
{
    const bool restarted = guarded("ProgressiveLearningController.restart", [this] {
        setCurrentGroupIndex(0);
        setCurrentWordIndex(0);
        setIsCompleted(false);
        setCurrentStage(LearningStage::wordDetail);
        setIsPracticeMode(true);
        if (m_groups.isEmpty())
            return;
        restartLearning();
        if (const ProgressiveGroupPtr group = currentGroup()) {
            m_audio->preloadFirstWordImmediately(*group);
            m_audio->preloadCurrentGroupAudios(*group);
        }
    });
    // With no groups the step returns early without throwing, so restarted is still true and the
    // load branch is taken.
    if (!restarted)
        ToastUtils::showError(failureText);
    else if (m_groups.isEmpty())
        co_await loadLearningWords();
}

// Keeps the groups and their word order and throws away only the progress. The same group objects
// stay in use, so isCurrent still holds for them after a restart.
void ProgressiveLearningController::restartLearning()
{
    setCurrentGroupIndex(0);
    setIsCompleted(false);
    for (const ProgressiveGroupPtr &group : std::as_const(m_groups)) {
        group->currentStage = LearningStage::wordDetail;
        group->currentStageIndex = 0;
        // The cached stage list refers to the entries replaced below, so it has to be rebuilt.
        group->stageWordsCache.reset();
        // New entries drop every rating and answer. They also make an answer's pending move fail
        // its AnswerSpot check, as the entry it remembers is no longer the current one.
        for (ProgressiveWordPtr &word : group->words)
            word = ProgressiveLearningWord::fresh(word->wordData);
    }
    Q_EMIT groupsChanged();
    updateCurrentStage();
}

QCoro::Task<bool> ProgressiveLearningController::ensureWordAudioReady(ProgressiveWordPtr word)
{
    return m_audio->ensureWordAudioReady(std::move(word));
}
