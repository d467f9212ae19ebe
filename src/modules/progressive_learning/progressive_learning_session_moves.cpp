// Word moves, group completion, the restarts, the slash and the record's save.
#include "domain/learning/learning_completion.h"
#include "domain/learning/vocabulary_api.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "progressive_learning_session.h"
#include "widgets/toast_utils.h"

void ProgressiveLearningSession::skipCurrentWord()
{
    // No answer is recorded for the word; it keeps the result it had and the session merely moves
    // on.
    guarded("ProgressiveLearningController.skipCurrentWord", [this] {
        if (const ProgressiveGroupPtr group = currentGroup())
            moveOnInStage(group);
    });
}

QCoro::Task<> ProgressiveLearningSession::navigateToWord(bool forward)
{
    // One move at a time; moves asked for meanwhile are dropped.
    if (m_isNavigating)
        co_return;
    // The flag stays up through the cooldown at the end, so the next move is accepted only 300 ms
    // after this one has finished.
    m_isNavigating = true;
    QPointer self = this;
    const auto gone = [&] { return !self || isDisposed(); };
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
        // The position is read after the waits, as the group may have moved during them. With 5
        // words, forward works from 0 to 3 and back from 1 to 4; at 4, forward goes on to
        // skipCurrentWord.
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
            // Waiting for the audio gave the session time to reach another group, hence the second
            // test before the word is presented.
            if (isCurrent(group)) {
                guarded("ProgressiveLearningController._navigateToWord", [this] {
                    presentCurrentWord(nextWordAutoPlayMs);
                    Q_EMIT wordMoved();
                });
            }
        } else if (forward && isCurrent(group)) {
            // Past the last word: the stage goes on as if the word were skipped.
            skipCurrentWord();
        }
    }
    co_await Timers::sleep(moveCooldownMs);
    if (self)
        m_isNavigating = false;
}

void ProgressiveLearningSession::handleGroupCompletion()
{
    // With 3 groups, index 1 moves to 2 and enters that group's stage; at 2 there is no next group
    // and finishSession sets the index to 3.
    if (currentGroupIndex() < m_groups.size() - 1) {
        setCurrentGroupIndex(currentGroupIndex() + 1);
        updateCurrentStage();
        if (const ProgressiveGroupPtr group = currentGroup())
            m_audio->preloadCurrentGroupAudios(*group);
        return;
    }
    finishSession();
}

void ProgressiveLearningSession::finishSession()
{
    // A second call ends here, so the record is saved once per run.
    if (isCompleted())
        return;
    // An index equal to the group count makes currentGroup and currentWord return null, so a late
    // autoplay finds nothing to speak.
    setCurrentGroupIndex(int(m_groups.size()));
    setIsCompleted(true);
    if (!isPracticeMode())
        saveLearningRecord();
    // The flag is registered at start-up for the life of the process.
    LearningCompletion::markCompleted();
}

void ProgressiveLearningSession::saveLearningRecord()
{
    // The record is taken now; the save service sends it, so the page may close meanwhile.
    m_data->saveLearningRecord(m_groups, m_isReviewMode, m_vocabularyBookId);
}

QCoro::Task<> ProgressiveLearningSession::restartLearningPractice()
{
    return restart(QStringLiteral("重新开始学习失败，请稍后重试"));
}

QCoro::Task<> ProgressiveLearningSession::restartReview()
{
    return restart(QStringLiteral("重新开始复习失败，请稍后重试"));
}

// The text is taken by value because the callers return this task without awaiting it, and the
// text must outlive them. Practice mode is set before the groups are reset, which is what keeps
// finishSession and leave from saving a second record.
QCoro::Task<> ProgressiveLearningSession::restart(QString failureText)
{
    const bool restarted = guarded("ProgressiveLearningController.restart", [this] {
        setCurrentGroupIndex(0);
        setCurrentWordIndex(0);
        setIsCompleted(false);
        setCurrentStage(LearningStage::wordDetail);
        setIsPracticeMode(true);
        // With no groups this leaves only the lambda; guarded still counts it as done, and the
        // load below fetches a batch instead.
        if (m_groups.isEmpty())
            return;
        restartLearning();
        if (const ProgressiveGroupPtr group = currentGroup()) {
            m_audio->preloadFirstWordImmediately(*group);
            m_audio->preloadCurrentGroupAudios(*group);
        }
    });
    if (!restarted)
        ToastUtils::showError(failureText);
    else if (m_groups.isEmpty())
        co_await loadLearningWords();
}

void ProgressiveLearningSession::restartLearning()
{
    setCurrentGroupIndex(0);
    setIsCompleted(false);
    for (const ProgressiveGroupPtr &group : std::as_const(m_groups)) {
        group->currentStage = LearningStage::wordDetail;
        group->currentStageIndex = 0;
        // The stage list is cached, so it is dropped when the words are replaced by fresh ones
        // built from the same wordData.
        group->stageWordsCache.reset();
        for (ProgressiveWordPtr &word : group->words)
            word = ProgressiveLearningWord::fresh(word->wordData);
    }
    Q_EMIT groupsChanged();
    updateCurrentStage();
}

QCoro::Task<> ProgressiveLearningSession::slashCurrentWord()
{
    const ProgressiveWordPtr word = currentWord();
    // The group the word was asked in; the session may move on while the learner decides.
    const ProgressiveGroupPtr group = currentGroup();
    if (!word || !group) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    QPointer self = this;
    const auto gone = [&] { return !self || isDisposed(); };
    const LearningSlash::Confirmation confirm = m_confirmSlash;
    const QString text = word->wordData.word;
    // No answer and a refusal both end the slash; only an explicit true goes on to the server.
    const std::optional<bool> confirmed = co_await confirm(text);
    if (gone() || confirmed != true)
        co_return;
    const VocabularyApi api(m_http);
    const QString book = m_vocabularyBookId;
    const QString mode = ProgressiveLearningDataService::learningMode;
    const QString id = word->wordData.id;
    const bool slashed = co_await LearningSlash::send(api, book, mode, id);
    if (gone() || !slashed)
        co_return;
    co_await m_audio->stopAudio();
    if (gone())
        co_return;
    if (!guarded("ProgressiveLearningController.slashCurrentWord", [&] { removeSlashedWord(group, id); }))
        ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
}

void ProgressiveLearningSession::removeSlashedWord(const ProgressiveGroupPtr &group, const QString &id)
{
    // The position is read before the removal so that the learner can be kept at the same place in
    // the shorter list.
    const int position = group->currentStageIndex;
    group->words.removeIf([&id](const ProgressiveWordPtr &entry) { return entry->wordData.id == id; });
    group->stageWordsCache.reset();
    if (!isCurrent(group)) {
        // A group the session has left: it keeps no stage list to show.
        Q_EMIT groupsChanged();
        return;
    }
    if (!group->words.isEmpty()) {
        const ProgressiveWordList &stageWords = group->getWordsForCurrentStage();
        Q_EMIT groupsChanged();
        // The group still has words but none for this stage, so it moves on to the next.
        if (stageWords.isEmpty()) {
            group->moveToNextStage();
            updateCurrentStage();
            return;
        }
        // Staying at the same index shows the word that followed. With 4 words and the last one
        // slashed, min(3, 2) gives 2, the new last word.
        group->currentStageIndex = std::min(position, int(stageWords.size()) - 1);
        syncCurrentWordIndex();
        presentCurrentWord(slashAutoPlayMs);
        Q_EMIT wordMoved();
        return;
    }
    // The emptied group stays in the list, so the other groups keep their indexes and the session
    // steps past it.
    if (currentGroupIndex() < m_groups.size() - 1) {
        setCurrentGroupIndex(currentGroupIndex() + 1);
        setCurrentWordIndex(0);
        setCurrentStage(LearningStage::wordDetail);
        Q_EMIT groupsChanged();
        updateCurrentStage();
        return;
    }
    Q_EMIT groupsChanged();
    finishSession();
}
