// The option questions and every answer.
#include "progressive_learning_answers.h"

#include "logging/log_utils.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_question_service.h"
#include "modules/progressive_learning/progressive_learning_session.h"
#include "modules/progressive_learning/progressive_learning_stage_service.h"
#include "modules/progressive_learning/progressive_matching_helper.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"

namespace {
// The answers' lines keep the page's tag.
const QString progressiveQuestionsTag = QStringLiteral("ProgressiveLearningController");
}

// The two helpers and the question service are children of this part and go with it. The session
// and audio service are borrowed: both are used without a null check, so they must outlive this
// part.
ProgressiveLearningAnswers::ProgressiveLearningAnswers(ProgressiveLearningSession *session,
    ProgressiveLearningAudioService *audio, std::shared_ptr<SpeechPort> speech, QRandomGenerator *random,
    QObject *parent)
    : ProgressiveLearningPart(parent),
      m_session(session),
      m_audio(audio),
      m_questions(new ProgressiveLearningQuestionService(speech, random, this)),
      m_spellingHelper(new ProgressiveSpellingHelper(speech, this)),
      m_matchingHelper(new ProgressiveMatchingHelper(speech, random, this))
{ }

ProgressiveLearningAnswers::~ProgressiveLearningAnswers() = default;

bool ProgressiveLearningAnswers::AnswerSpot::holds() const
{
    // The group is tested first, so an empty spot answers false. The word is matched as the same
    // entry, which also catches a learner who moved to another word within the same stage.
    return group && group->currentStage == stage && group->currentWord() == stageWord;
}

// This setter and the two below emit on each call without comparing values, so bindings refresh
// even when one empty question replaces another.
void ProgressiveLearningAnswers::setListeningQuestion(std::optional<ProgressiveListeningQuestion> question)
{
    m_listeningQuestion = std::move(question);
    Q_EMIT listeningQuestionChanged();
}

void ProgressiveLearningAnswers::setMultipleChoiceQuestion(std::optional<MultipleChoiceQuestion> question)
{
    m_multipleChoiceQuestion = std::move(question);
    Q_EMIT multipleChoiceQuestionChanged();
}

void ProgressiveLearningAnswers::setSentenceFillQuestion(std::optional<SentenceFillQuestion> question)
{
    m_sentenceFillQuestion = std::move(question);
    Q_EMIT sentenceFillQuestionChanged();
}

// Used when the session drops its answers. Each question ends up absent, which makes a later
// pick() return nothing, so a leftover tap cannot be judged against an old question.
void ProgressiveLearningAnswers::clear()
{
    setSelectedListeningIndex(-1);
    setSelectedMultipleChoiceIndex(-1);
    setSelectedSentenceFillIndex(-1);
    // The spelling helper is reset by the same call that takes it on to a next word.
    m_spellingHelper->moveToNext();
    m_matchingHelper->clear();
    setListeningQuestion(std::nullopt);
    setMultipleChoiceQuestion(std::nullopt);
    setSentenceFillQuestion(std::nullopt);
}

void ProgressiveLearningAnswers::prepareQuestion(LearningStage stage)
{
    const ProgressiveWordPtr word = m_session->currentWord();
    if (!word || !ProgressiveLearningStageService::asksOptionQuestion(stage))
        return;
    switch (stage) {
    case LearningStage::listening:
        if (std::optional<ProgressiveListeningQuestion> question = m_questions->prepareListeningQuestion(word)) {
            // Question and pick change only inside this branch, so when no question can be made
            // the old pick stays along with the old question.
            setListeningQuestion(std::move(question));
            setSelectedListeningIndex(-1);
            // Heard whatever the autoplay setting: hearing is the exercise.
            m_questions->autoPlayListeningQuestion(word->wordData.word);
        }
        break;
    case LearningStage::multipleChoice:
        // Wrong meanings come from every group.
        if (std::optional<MultipleChoiceQuestion> question
            = m_questions->prepareMultipleChoiceQuestion(word, m_session->groups())) {
            setMultipleChoiceQuestion(std::move(question));
            setSelectedMultipleChoiceIndex(-1);
            // Unlike the listening word, this play is left to the session, which gets a 300 ms
            // delay and decides by its stage.
            m_session->autoPlayIfStageSupports(questionAutoPlayMs);
        }
        break;
    // Relies on the asksOptionQuestion() check above: a stage that passes it and is neither
    // listening nor multiple choice gets a sentence-fill question.
    default:
        if (std::optional<SentenceFillQuestion> question = m_questions->prepareSentenceFillQuestion(word)) {
            setSentenceFillQuestion(std::move(question));
            setSelectedSentenceFillIndex(-1);
        }
        break;
    }
}

// The pick is stored before the question is looked at, so the page shows it even when there is
// nothing to judge. With correctIndex 2 and a tap on 1, the selected index becomes 1 and 2 is
// returned, which the caller turns into a wrong verdict.
std::optional<int> ProgressiveLearningAnswers::pick(LearningStage stage, int index)
{
    // Generic because the three question types share nothing here but a correctIndex field.
    const auto correctOf = [](const auto &question) {
        return question ? std::optional<int>(question->correctIndex) : std::nullopt;
    };
    switch (stage) {
    case LearningStage::listening:
        setSelectedListeningIndex(index);
        return correctOf(m_listeningQuestion);
    case LearningStage::multipleChoice:
        setSelectedMultipleChoiceIndex(index);
        return correctOf(m_multipleChoiceQuestion);
    default:
        setSelectedSentenceFillIndex(index);
        return correctOf(m_sentenceFillQuestion);
    }
}

// Returns a pointer to member, so handleOptionAnswer() can write any of the three verdicts with
// one line. A new option stage needs its own case here, in pick() and in prepareQuestion(), or it
// falls into sentence fill.
std::optional<bool> ProgressiveLearningWord::*ProgressiveLearningAnswers::verdictOf(LearningStage stage)
{
    switch (stage) {
    case LearningStage::listening:
        return &ProgressiveLearningWord::listeningCorrect;
    case LearningStage::multipleChoice:
        return &ProgressiveLearningWord::multipleChoiceCorrect;
    default:
        return &ProgressiveLearningWord::sentenceFillCorrect;
    }
}

void ProgressiveLearningAnswers::handleOptionAnswer(LearningStage stage, int index)
{
    guarded("ProgressiveLearningController.handleOptionAnswer", [&] {
        const std::optional<int> correctIndex = pick(stage, index);
        // Without a question the handler ends here: no verdict is written, speech is not stopped
        // and no advance is scheduled.
        if (!correctIndex)
            return;
        const bool right = index == *correctIndex;
        // Not awaited. The coroutine starts running at the call, so a waiting automatic play is
        // already cancelled when the verdict is written.
        m_audio->stopAudio();
        const ProgressiveGroupPtr group = m_session->currentGroup();
        if (!group)
            return;
        const ProgressiveWordPtr stageWord = group->currentWord();
        if (!stageWord) {
            LogUtils::printLog(progressiveQuestionsTag, QStringLiteral("当前位置超出阶段单词列表"));
            return;
        }
        // An entry replaced already (an answered word come back to) is not answered twice.
        const ProgressiveWordPtr answered
            = stageWord->copyWith([verdict = verdictOf(stage), right](ProgressiveLearningWord &w) { w.*verdict = right; });
        // Leaving here also means that no second advance is scheduled for the same word.
        if (!group->replaceWord(stageWord, answered))
            return;
        m_session->markGroupsChanged();
        // The bound is the group's whole word list. At index 6 of 7 words next is 7, and nothing
        // is preloaded.
        const qsizetype next = group->currentStageIndex + 1;
        if (next < group->words.size())
            m_audio->preloadNextWordAudio(group->words.at(next));
        // Keeps the entry from before the answer, not the copy with the verdict, since holds()
        // compares it with the group's current word.
        const AnswerSpot spot {group, group->currentStage, stageWord};
        later(answerPauseMs, "ProgressiveLearningController.handleOptionAnswer", [this, spot] {
            // Both tests are needed after the 1500 ms: holds() looks only inside the group, while
            // isCurrent() asks whether the session still works on that group. A learner who
            // skipped ahead meanwhile is not moved a second time.
            if (spot.holds() && m_session->isCurrent(spot.group))
                m_session->moveOnInStage(spot.group);
        });
    });
}

void ProgressiveLearningAnswers::submitSpellingAnswer()
{
    guarded("ProgressiveLearningController.submitSpellingAnswer", [&] {
        const ProgressiveGroupPtr group = m_session->currentGroup();
        const ProgressiveWordPtr word = m_session->currentWord();
        if (!group || !word || m_spellingHelper->showResult())
            return;
        // Taken before the submission, so the callback compares against the place where the answer
        // was given.
        const AnswerSpot spot {group, group->currentStage, word};
        QPointer self = this;
        m_spellingHelper->submitAnswer(*group, word,
            [self, spot] {
                // The callback belongs to the helper and may run later, so it checks in order that
                // this part exists, that the page is open, that the learner has not moved and that
                // the group is still the session's. It has its own guarded() because the outer one
                // covers only the submission itself.
                if (self && !self->isDisposed() && spot.holds() && self->m_session->isCurrent(spot.group))
                    guarded("ProgressiveLearningController._moveToNextSpellingWord",
                        [&] { self->moveToNextSpellingWord(); });
            },
            {});
        // Announced after submitAnswer(), which is handed the group to work on, so that views read
        // it as the submission left it.
        m_session->markGroupsChanged();
    });
}

// Shared end of a submitted and of a skipped word. The helper goes first, so whatever the
// session's move sets off finds it already reset. Without a current group only the helper changes.
void ProgressiveLearningAnswers::moveToNextSpellingWord()
{
    m_spellingHelper->moveToNext();
    if (const ProgressiveGroupPtr group = m_session->currentGroup())
        m_session->moveOnInStage(group);
}

void ProgressiveLearningAnswers::skipSpellingWord()
{
    guarded("ProgressiveLearningController.skipSpellingWord", [this] {
        // A skip has no verdict to show, so the move follows at once instead of after a pause.
        m_spellingHelper->skip();
        moveToNextSpellingWord();
    });
}

void ProgressiveLearningAnswers::retrySpelling()
{
    // Touches the helper alone; the session stays on the same word.
    m_spellingHelper->retry();
}

void ProgressiveLearningAnswers::handleMatchingSelection(int index, bool isRuzezon)
{
    guarded("ProgressiveLearningController.handleMatchingSelection", [&] {
        // Only a true result starts the wait before scoring; after other selections the game
        // simply goes on.
        if (m_matchingHelper->handleSelection(index, isRuzezon))
            later(matchingScorePauseMs, "ProgressiveLearningController._checkMatchingResults",
                [this] { checkMatchingResults(); });
    });
}

void ProgressiveLearningAnswers::checkMatchingResults()
{
    const ProgressiveGroupPtr group = m_session->currentGroup();
    // Checked again because 1500 ms have passed: the group may be gone, clear() may have emptied
    // the game, or the stage may have changed. The game data is dereferenced below and must exist.
    if (!group || !m_matchingHelper->gameData() || group->currentStage != LearningStage::matching)
        return;
    const int right = m_matchingHelper->checkResults(*group);
    LogUtils::printLog(progressiveQuestionsTag,
        QStringLiteral("对对碰结果: %1/%2").arg(right).arg(m_matchingHelper->gameData()->pairs.size()));
    m_session->markGroupsChanged();
    // The scored board stays up for 2000 ms, so the group closes about 3500 ms after the selection
    // that ended the game. The test is by group alone, as the game belongs to the group and not to
    // one word.
    later(groupEndPauseMs, "ProgressiveLearningController._handleGroupCompletion", [this, group] {
        // A group already closed by a skip meanwhile is not closed twice.
        if (m_session->isCurrent(group))
            m_session->handleGroupCompletion();
    });
}
