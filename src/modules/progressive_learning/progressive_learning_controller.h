#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_models.h"
#include "domain/learning/learning_slash.h"
#include "modules/progressive_learning/progressive_learning_answers.h"
#include "modules/progressive_learning/progressive_learning_models.h"
#include "modules/progressive_learning/progressive_learning_session.h"
#include "modules/progressive_learning/progressive_matching_helper.h"
#include "modules/progressive_learning/progressive_page_view.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"
#include "widgets/feedback/word_feedback_form.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <memory>
#include <optional>

class HttpUtils;
class SpeechPort;
class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;

// What a progressive session works with; each absent part is the program's own.
struct ProgressiveLearningParts
{
    HttpUtils *http = nullptr;
    std::shared_ptr<SpeechPort> speech;
    QRandomGenerator *random = nullptr;
    LearningSlash::Confirmation confirmSlash;
};

// One progressive session of one word book, as its page meets it. The work
// is done by the parts made with it, each with its own state:
//   session()  ProgressiveLearningSession: the load, the groups and their
//              stages, the word moves, the slash, the restarts, the record;
//   answers()  ProgressiveLearningAnswers: the option questions, the picks,
//              the spelling and the matching game; the stage views bind to
//              it through `answers`;
//   audio      ProgressiveLearningAudioService: what is spoken, and the
//              clips prepared ahead;
//   data       ProgressiveLearningDataService: the batch, the groups, the
//              record's save.
// The page reads the parts' state through `view` and the question values
// (progressive_learning_controller_view.cpp); the guarded actions of its
// buttons and swipes are the controller's. Every delayed step is a timer
// with a part as context, and does nothing once the page has closed.
class ProgressiveLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(bool isReviewMode READ isReviewMode CONSTANT)
    Q_PROPERTY(ProgressiveLearningAnswers *answers READ answers CONSTANT)
    Q_PROPERTY(int stage READ stageValue NOTIFY currentStageChanged)
    Q_PROPERTY(ProgressiveView view READ view NOTIFY viewChanged)
    Q_PROPERTY(QVariant word READ wordValue NOTIFY viewChanged)
    Q_PROPERTY(
        QVariant multipleChoiceQuestion READ multipleChoiceQuestionValue NOTIFY currentMultipleChoiceQuestionChanged)
    Q_PROPERTY(QVariant listeningQuestion READ listeningQuestionValue NOTIFY viewChanged)
    Q_PROPERTY(QVariant sentenceFillQuestion READ sentenceFillQuestionValue NOTIFY viewChanged)

public:
    using Session = ProgressiveLearningSession;
    using Answers = ProgressiveLearningAnswers;
    static constexpr qint64 stageEntryAutoPlayMs = Session::stageEntryAutoPlayMs;
    static constexpr qint64 moveSettleMs = Session::moveSettleMs;
    static constexpr qint64 moveCooldownMs = Session::moveCooldownMs;
    static constexpr qint64 answerPauseMs = Answers::answerPauseMs;
    static constexpr qint64 matchingScorePauseMs = Answers::matchingScorePauseMs;
    static constexpr qint64 groupEndPauseMs = Answers::groupEndPauseMs;

    using Parts = ProgressiveLearningParts;

    ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId)
        : ProgressiveLearningController(isReviewMode, std::move(vocabularyBookId), Parts())
    { }
    ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId, Parts parts);
    ~ProgressiveLearningController() override;

    Session &session() const { return *m_session; }
    Answers *answers() const { return m_answers; }
    bool isReviewMode() const { return m_session->isReviewMode(); }

    // The page's face.
    int stageValue() const { return int(m_session->currentStage()); }
    ProgressiveView view() const;
    // A progressiveWordView of the current word, or null.
    QVariant wordValue() const;
    QVariant multipleChoiceQuestionValue() const;
    // The current word's listening question, or null while there is none for it.
    QVariant listeningQuestionValue() const;
    // The current word's sentence-fill question; for a word without an example
    // sentence its fallback line and nothing to pick; null while one is on its way.
    QVariant sentenceFillQuestionValue() const;
    // The feedback sheet's context: mode, stage, part of speech.
    FeedbackInfo feedbackContext() const;
    Q_INVOKABLE LearningCompletionFigures completionFigures() const
    {
        return ProgressivePage::completionFigures(m_session->groups());
    }
    Q_INVOKABLE void skipCurrentWord() { m_session->skipCurrentWord(); }
    Q_INVOKABLE void rateWord(int choice);
    // The end of a horizontal drag, where the stage lets the learner swipe.
    Q_INVOKABLE void swipe(qreal velocity);
    Q_INVOKABLE void requestSlash();
    Q_INVOKABLE void openFeedback() const;
    // "再次学习" or "再次复习".
    Q_INVOKABLE void restartFromCompletion();

Q_SIGNALS:
    void currentStageChanged();
    void currentMultipleChoiceQuestionChanged();
    // Anything the page's body, header or cards show.
    void viewChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void connectView();

    ProgressiveLearningAudioService *m_audio;
    ProgressiveLearningDataService *m_data;
    Session *m_session;
    Answers *m_answers;
};
