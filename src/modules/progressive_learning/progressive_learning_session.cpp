// The load, the clearing, the completion flag, stage entry and autoplay.
#include "progressive_learning_session.h"

#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_goal_service.h"
#include "speech/speech_port.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "modules/progressive_learning/progressive_learning_stage_service.h"
#include "widgets/toast_utils.h"

// The daily goal and the group size are read once and stay fixed, so a changed setting takes
// effect with the next session. The raw pointers in `parts` are borrowed, not owned.
ProgressiveLearningSession::ProgressiveLearningSession(
    bool isReviewMode, QString vocabularyBookId, Parts parts, QObject *parent)
    : ProgressiveLearningPart(parent),
      m_isReviewMode(isReviewMode),
      m_vocabularyBookId(std::move(vocabularyBookId)),
      m_dailyGoal(LearningGoalService::getDailyGoal()),
      m_wordsPerGroup(ProgressiveSettings::wordsPerGroup()),
      m_http(parts.http),
      m_speech(std::move(parts.speech)),
      m_confirmSlash(std::move(parts.confirmSlash)),
      m_data(parts.data),
      m_audio(parts.audio)
{ }

ProgressiveLearningSession::~ProgressiveLearningSession() = default;

ProgressiveGroupPtr ProgressiveLearningSession::currentGroup() const
{
    const int index = currentGroupIndex();
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

ProgressiveWordPtr ProgressiveLearningSession::currentWord() const
{
    const ProgressiveGroupPtr group = currentGroup();
    if (!group)
        return nullptr;
    // The first call in a stage builds and shuffles the group's list, even though this method is
    // const.
    const ProgressiveWordList &words = group->getWordsForCurrentStage();
    // This is the published position, not the group's own, so the two must be synced after each
    // move of the group.
    const int index = currentWordIndex();
    return index >= 0 && index < words.size() ? words.at(index) : nullptr;
}

bool ProgressiveLearningSession::isCurrent(const ProgressiveGroupPtr &group) const
{
    // The null test matters after the end: currentGroup() is null then, and a null argument would
    // otherwise count as current.
    return group && currentGroup() == group;
}

void ProgressiveLearningSession::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}

void ProgressiveLearningSession::start()
{
    clearAllData();
    loadLearningWords();
}

// The record is saved before the clearing, which empties the groups and resets the flags tested
// here. A completed or practice session saves nothing at this point.
void ProgressiveLearningSession::leave()
{
    // Leaving halfway: what was answered so far is the session's record.
    if (!isCompleted() && !m_groups.isEmpty() && !isPracticeMode()) {
        saveLearningRecord();
        LearningCompletion::markCompleted();
    }
    clearAllData();
}

void ProgressiveLearningSession::clearAllData()
{
    setIsPracticeMode(false);
    setCurrentGroupIndex(0);
    setIsCompleted(false);
    setCurrentStage(LearningStage::wordDetail);
    setCurrentWordIndex(0);
    // Listeners of this signal can still read the old groups; the list is emptied only afterwards
    // and announced by groupsChanged.
    Q_EMIT answersCleared();
    m_groups.clear();
    Q_EMIT groupsChanged();
}

QCoro::Task<> ProgressiveLearningSession::loadLearningWords()
{
    if (loading())
        co_return;
    // Set before the first suspension, so a second call made during the wait returns at the test
    // above.
    setLoading(true);
    setEmptyReason(std::nullopt);
    // The session can be destroyed during the wait, so no member may be touched after it until
    // this pointer has been tested.
    QPointer self = this;
    ProgressiveLearningDataService *data = m_data;
    const int goal = m_dailyGoal;
    const bool review = m_isReviewMode;
    const QString book = m_vocabularyBookId;
    const std::optional<QList<LearningWordData>> words = co_await data->loadLearningWords(goal, review, book);
    if (!self)
        co_return;
    // The page has closed but the object still lives. Going on would fill a session that nobody
    // looks at any more, so only the flag is reset.
    if (isDisposed()) {
        setLoading(false);
        co_return;
    }
    if (!words || words->isEmpty()) {
        // No result and an empty list are treated alike. An empty list without a reason becomes
        // unknown and is shown as a failed load.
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
    // Comes last, so the page leaves its loading state only when the groups and the stage, or the
    // empty reason, are in place.
    setLoading(false);
}

// Runs under guarded(): an exception from here is logged, and the load then ends with the unknown
// reason.
void ProgressiveLearningSession::formSession(const QList<LearningWordData> &words)
{
    m_audio->preloadHeadWordsDuringLoading(words);
    // With 12 words and a group size of 5 this gives groups of 5, 5 and 2. It must precede
    // updateCurrentStage(), which does nothing without a current group.
    m_groups = m_data->createGroups(words, m_wordsPerGroup);
    Q_EMIT groupsChanged();
    updateCurrentStage();
    if (const ProgressiveGroupPtr group = currentGroup()) {
        m_audio->preloadFirstWordImmediately(*group);
        m_audio->preloadCurrentGroupAudios(*group);
    }
}

void ProgressiveLearningSession::syncCurrentWordIndex()
{
    if (const ProgressiveGroupPtr group = currentGroup())
        setCurrentWordIndex(group->currentStageIndex);
}

void ProgressiveLearningSession::updateCurrentStage()
{
    // The local pointer keeps the group alive even if a listener of the signals below causes the
    // list to be cleared.
    ProgressiveGroupPtr group = currentGroup();
    if (!group)
        return;
    // Stages passed over are never published, so no view shows them even for a moment.
    while (ProgressiveLearningStageService::shouldSkipStage(group->currentStage, *group))
        group->moveToNextStage();
    setCurrentStage(group->currentStage);
    setCurrentWordIndex(group->currentStageIndex);
    // The preparations run once the current step is over.
    const char *section = "ProgressiveLearningController._updateCurrentStage";
    switch (group->currentStage) {
    case LearningStage::listening:
    case LearningStage::sentenceFill:
        // The stage is captured now, so the signal names the stage that was entered even if the
        // group has moved on before the step runs.
        queued(section, [this, stage = group->currentStage] { Q_EMIT questionWanted(stage); });
        break;
    case LearningStage::multipleChoice:
        // Its question speaks the word.
        queued(section, [this] { Q_EMIT questionWanted(LearningStage::multipleChoice); });
        // Returns past the autoplay below, or the word would be spoken twice.
        return;
    case LearningStage::matching:
        // The learner may have left the group or the stage before this step runs, so both are
        // tested again. The captured pointer keeps the group alive until then.
        queued(section, [this, group] {
            if (isCurrent(group) && group->currentStage == LearningStage::matching)
                Q_EMIT matchingWanted(group);
        });
        break;
    case LearningStage::completed:
        // The finished group has no word left to speak, so this case also returns before the
        // autoplay.
        handleGroupCompletion();
        return;
    default:
        break;
    }
    autoPlayIfStageSupports();
}

void ProgressiveLearningSession::autoPlayIfStageSupports(qint64 delayMs)
{
    // The setting and the stage are tested now, to avoid a useless delayed step; the stage is
    // tested again when the step runs.
    if (!currentGroup() || !m_speech->autoPlay() || !ProgressiveLearningStageService::autoPlays(currentStage()))
        return;
    later(delayMs, "ProgressiveLearningController._autoPlayIfStageSupports", [this] {
        // The learner may have reached a stage that speaks in its own way meanwhile.
        if (!ProgressiveLearningStageService::autoPlays(currentStage()))
            return;
        // The word is looked up after the delay, so a quick move to another word speaks the one
        // then current, not the one that was current at the start.
        if (const ProgressiveWordPtr word = currentWord())
            m_audio->autoPlayCurrentWord(word);
    });
}

void ProgressiveLearningSession::presentCurrentWord(qint64 autoPlayDelayMs)
{
    if (ProgressiveLearningStageService::asksOptionQuestion(currentStage()))
        Q_EMIT questionWanted(currentStage());
    else
        autoPlayIfStageSupports(autoPlayDelayMs);
}

// The group must be the current one, since the index sync and the stage update read currentGroup()
// and not this argument.
void ProgressiveLearningSession::moveOnInStage(const ProgressiveGroupPtr &group)
{
    group->moveToNextWord();
    syncCurrentWordIndex();
    // In a list of five the move from index 4 gives 5, which ends the stage; the next one starts
    // again at 0.
    if (group->isCurrentStageCompleted()) {
        group->moveToNextStage();
        updateCurrentStage();
    } else {
        presentCurrentWord(nextWordAutoPlayMs);
    }
    // Sent after the index, the stage and the requests are settled, so the redraw finds the new
    // word.
    Q_EMIT wordMoved();
}

void ProgressiveLearningSession::handleWordDetailChoice(UserChoice choice)
{
    guarded("ProgressiveLearningController.handleWordDetailChoice", [&] {
        const ProgressiveGroupPtr group = currentGroup();
        const ProgressiveWordPtr word = currentWord();
        if (!group || !word)
            return;
        // Stops the old word's sound before the move, so that it does not run on into the next
        // word.
        m_audio->stopAudio();
        // Entries are immutable, so the rating goes into a copy. If the old entry is no longer in
        // the group, nothing is recorded and the session does not move.
        if (!group->replaceWord(word, word->copyWith([choice](ProgressiveLearningWord &w) { w.userChoice = choice; })))
            return;
        Q_EMIT groupsChanged();
        // The rating must be stored before this call, because the choice of the following stages
        // and their word lists reads userChoice.
        moveOnInStage(group);
    });
}
