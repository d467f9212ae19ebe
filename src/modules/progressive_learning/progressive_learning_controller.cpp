#include "progressive_learning_controller.h"

#include "domain/learning/learning_goal_service.h"
#include "domain/learning/learning_speech.h"
#include "domain/learning/vocabulary_api.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "modules/progressive_learning/progressive_learning_question_service.h"
#include "widgets/toast_utils.h"

ProgressiveLearningController::ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId, Parts parts)
    : m_vocabularyBookId(std::move(vocabularyBookId)),
      m_dailyGoal(LearningGoalService::getDailyGoal()),
      m_wordsPerGroup(ProgressiveSettings::wordsPerGroup()),
      m_speech(parts.speech ? std::move(parts.speech) : std::make_shared<LearningSpeech>()),
      m_http(parts.http),
      m_confirmSlash(parts.confirmSlash ? std::move(parts.confirmSlash)
                                        : LearningSlash::Confirmation(&LearningSlash::askWithDialog))
{
    QRandomGenerator *random = parts.random ? parts.random : QRandomGenerator::global();
    m_audio = new ProgressiveLearningAudioService(m_speech, this);
    m_data = new ProgressiveLearningDataService(m_http, random, this);
    m_questions = new ProgressiveLearningQuestionService(m_speech, random, this);
    m_spellingHelper = new ProgressiveSpellingHelper(m_speech, this);
    m_matchingHelper = new ProgressiveMatchingHelper(m_speech, random, this);
    setIsReviewMode(isReviewMode);
    connectView();
}

ProgressiveLearningController::~ProgressiveLearningController() = default;

ProgressiveGroupPtr ProgressiveLearningController::currentGroup() const
{
    const int index = currentGroupIndex();
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

ProgressiveWordPtr ProgressiveLearningController::currentWord() const
{
    const ProgressiveGroupPtr group = currentGroup();
    if (!group)
        return nullptr;
    const ProgressiveWordList &words = group->getWordsForCurrentStage();
    const int index = currentWordIndex();
    return index >= 0 && index < words.size() ? words.at(index) : nullptr;
}

void ProgressiveLearningController::onInit()
{
    BaseController::onInit();
    clearAllData();
    loadLearningWords();
}

void ProgressiveLearningController::onClose()
{
    guarded("ProgressiveLearningController.onClose", [this] {
        m_audio->stopAudio();
        m_audio->dispose();
        // Leaving halfway: what was answered so far is the session's record.
        if (!isCompleted() && !m_groups.isEmpty() && !isPracticeMode()) {
            saveLearningRecord();
            emitLearningCompletedEvent();
        }
        clearAllData();
        // The helpers' pauses go with the page too.
        for (ClockTimer *timer : findChildren<ClockTimer *>())
            delete timer;
    });
    BaseController::onClose();
}

QCoro::Task<> ProgressiveLearningController::slashCurrentWord()
{
    const ProgressiveWordPtr word = currentWord();
    // The group the word was asked in; the session may move on while the learner decides.
    const ProgressiveGroupPtr group = currentGroup();
    if (!word || !group) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    QPointer self = this;
    const auto gone = [&] { return !self || isClosed(); };
    const LearningSlash::Confirmation confirm = m_confirmSlash;
    const QString text = word->wordData.word;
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
    const bool done = guarded("ProgressiveLearningController.slashCurrentWord", [&] {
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
            if (stageWords.isEmpty()) {
                group->moveToNextStage();
                updateCurrentStage();
                return;
            }
            group->currentStageIndex = std::min(position, int(stageWords.size()) - 1);
            syncCurrentWordIndex();
            presentCurrentWord(slashAutoPlayMs);
            update();
            return;
        }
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
    });
    if (!done)
        ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
}

void ProgressiveLearningController::setOnWrongMatchCallback(ProgressiveMatchingHelper::WrongMatchCallback callback)
{
    m_matchingHelper->setOnWrongMatch(std::move(callback));
}
