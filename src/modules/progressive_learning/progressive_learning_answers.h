#pragma once

#include "framework/property.h"
#include "modules/progressive_learning/progressive_learning_models.h"
#include "modules/progressive_learning/progressive_learning_part.h"

#include <QRandomGenerator>
#include <memory>
#include <optional>

class SpeechPort;
class ProgressiveLearningAudioService;
class ProgressiveLearningQuestionService;
class ProgressiveLearningSession;
class ProgressiveMatchingHelper;
class ProgressiveSpellingHelper;

// The answers of a progressive session: the three option questions and the
// pick of each, the spelling and the matching game (through their helpers),
// and the verdict written into the word answered. Once an answer's pause is
// over the session moves on, while the group still stands where it was
// answered.
class ProgressiveLearningAnswers : public ProgressiveLearningPart
{
    Q_OBJECT
    // The option picked of each question, -1 while unanswered.
    QY_READONLY_PROPERTY(int, selectedListeningIndex, setSelectedListeningIndex, -1)
    QY_READONLY_PROPERTY(int, selectedMultipleChoiceIndex, setSelectedMultipleChoiceIndex, -1)
    QY_READONLY_PROPERTY(int, selectedSentenceFillIndex, setSelectedSentenceFillIndex, -1)

public:
    static constexpr qint64 questionAutoPlayMs = 300;
    static constexpr qint64 answerPauseMs = 1500;
    static constexpr qint64 matchingScorePauseMs = 1500;
    static constexpr qint64 groupEndPauseMs = 2000;

    ProgressiveLearningAnswers(ProgressiveLearningSession *session, ProgressiveLearningAudioService *audio,
        std::shared_ptr<SpeechPort> speech, QRandomGenerator *random, QObject *parent = nullptr);
    ~ProgressiveLearningAnswers() override;

    const std::optional<ProgressiveListeningQuestion> &listeningQuestion() const { return m_listeningQuestion; }
    const std::optional<MultipleChoiceQuestion> &multipleChoiceQuestion() const { return m_multipleChoiceQuestion; }
    const std::optional<SentenceFillQuestion> &sentenceFillQuestion() const { return m_sentenceFillQuestion; }
    ProgressiveSpellingHelper *spellingHelper() const { return m_spellingHelper; }
    ProgressiveMatchingHelper *matchingHelper() const { return m_matchingHelper; }

    // The current word's question of an option stage; nothing in the other
    // stages. A question that cannot be made for the word leaves the previous one up.
    void prepareQuestion(LearningStage stage);
    void clear();

    void handleListeningAnswer(int index) { handleOptionAnswer(LearningStage::listening, index); }
    void handleMultipleChoiceAnswer(int index) { handleOptionAnswer(LearningStage::multipleChoice, index); }
    void handleSentenceFillAnswer(int index) { handleOptionAnswer(LearningStage::sentenceFill, index); }
    // Ignored while a verdict shows: a second one would move on twice.
    void submitSpellingAnswer();
    void skipSpellingWord();
    void retrySpelling();
    void handleMatchingSelection(int index, bool isRuzezon);

Q_SIGNALS:
    void listeningQuestionChanged();
    void multipleChoiceQuestionChanged();
    void sentenceFillQuestionChanged();

private:
    // Where an answer was given: its delayed advance acts only while the
    // group still stands there.
    struct AnswerSpot
    {
        ProgressiveGroupPtr group;
        LearningStage stage = LearningStage::wordDetail;
        ProgressiveWordPtr stageWord;
        bool holds() const;
    };

    void handleOptionAnswer(LearningStage stage, int index);
    // Notes the pick of an option stage; its question's answer, none without a question.
    std::optional<int> pick(LearningStage stage, int index);
    // Where a word keeps its verdict of an option stage.
    static std::optional<bool> ProgressiveLearningWord::*verdictOf(LearningStage stage);
    void moveToNextSpellingWord();
    void checkMatchingResults();
    void setListeningQuestion(std::optional<ProgressiveListeningQuestion> question);
    void setMultipleChoiceQuestion(std::optional<MultipleChoiceQuestion> question);
    void setSentenceFillQuestion(std::optional<SentenceFillQuestion> question);

    ProgressiveLearningSession *m_session;
    ProgressiveLearningAudioService *m_audio;
    ProgressiveLearningQuestionService *m_questions;
    ProgressiveSpellingHelper *m_spellingHelper;
    ProgressiveMatchingHelper *m_matchingHelper;
    std::optional<ProgressiveListeningQuestion> m_listeningQuestion;
    std::optional<MultipleChoiceQuestion> m_multipleChoiceQuestion;
    std::optional<SentenceFillQuestion> m_sentenceFillQuestion;
};
