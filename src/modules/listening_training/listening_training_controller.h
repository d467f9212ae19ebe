#pragma once

#include "base/base_controller.h"
#include "modules/listening_training/listening_audio.h"
#include "modules/listening_training/listening_dictation.h"
#include "modules/listening_training/listening_training_models.h"
#include "modules/listening_training/listening_training_view.h"

#include <QCoroTask>
#include <qcoroqmltask.h>

#include <functional>
#include <memory>

class ListModelBase;
class ListeningBooks;
class ListeningTrainingService;
class SpeechPort;

// What a listening controller works with; each absent part is the program's own.
struct ListeningTrainingParts
{
    // The registry's when absent.
    ListeningTrainingService *service = nullptr;
    std::shared_ptr<SpeechPort> speech;
    // Shows the summary and says how it closed; by default the dialog.
    ListeningDictation::SummaryShow showSummary;
    // Leaves the training page for the start page; by default one page back.
    std::function<void()> leaveTraining;
};

// The listening route as its two pages meet it. The work is done by the
// parts made with it, each with its own state:
//   books()      ListeningBooks: the learner's word books and the start
//                page's choices;
//   dictation()  ListeningDictation: the session, each question's answer,
//                verdict and plays, the summary; its ListeningAudio says
//                when a question is spoken.
// Its properties read the parts' state, and each invokable is the part's
// operation of the same name.
class ListeningTrainingController : public OptimizedBaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *userWordbooks READ userWordbookModel CONSTANT)
    // Absent values are null: the chosen book, the session, the question on
    // screen, the verdict before the question's first answer.
    Q_PROPERTY(QVariant selectedWordbook READ selectedWordbookValue NOTIFY choicesChanged)
    Q_PROPERTY(Listening::ListeningQuestionType questionType READ questionType NOTIFY choicesChanged)
    // A DataSourceType: 0 new words, 1 review.
    Q_PROPERTY(int dataSource READ dataSource NOTIFY choicesChanged)
    Q_PROPERTY(Listening::ListeningInputMode inputMode READ inputMode NOTIFY choicesChanged)
    Q_PROPERTY(bool showWordDetails READ showWordDetails NOTIFY choicesChanged)
    Q_PROPERTY(QVariant currentSession READ currentSessionValue NOTIFY questionChanged)
    Q_PROPERTY(QVariant currentQuestion READ currentQuestionValue NOTIFY questionChanged)
    // The answer input's text, both ways.
    Q_PROPERTY(QString currentAnswer READ currentAnswer WRITE setCurrentAnswer NOTIFY answerChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY answerChanged)
    Q_PROPERTY(QVariant answerStatus READ answerStatusValue NOTIFY answerChanged)
    Q_PROPERTY(ListeningTrainingView view READ view NOTIFY viewChanged)

public:
    explicit ListeningTrainingController(ListeningTrainingParts parts = {}, QObject *parent = nullptr);
    ~ListeningTrainingController() override;

    ListeningBooks &books() const { return *m_books; }
    ListeningDictation &dictation() const { return *m_dictation; }

    ListModelBase *userWordbookModel() const;
    QVariant selectedWordbookValue() const;
    Listening::ListeningQuestionType questionType() const;
    int dataSource() const;
    Listening::ListeningInputMode inputMode() const { return m_dictation->inputMode(); }
    bool showWordDetails() const { return m_dictation->showWordDetails(); }
    QVariant currentSessionValue() const;
    QVariant currentQuestionValue() const;
    QString currentAnswer() const { return m_dictation->answer(); }
    void setCurrentAnswer(const QString &answer) { m_dictation->setAnswer(answer); }
    bool isAnswered() const { return m_dictation->isAnswered(); }
    QVariant answerStatusValue() const;
    ListeningTrainingView view() const;

    Q_INVOKABLE void refreshWordbooks();
    Q_INVOKABLE void selectWordbook(const UserWordbook &book);
    Q_INVOKABLE void setQuestionType(Listening::ListeningQuestionType type);
    Q_INVOKABLE void setDataSource(int source);
    // Builds a session of the chosen book and shows its first question; the
    // start page awaits it before it opens the training page.
    Q_INVOKABLE QCoro::QmlTask startTraining() { return runStart(); }
    Q_INVOKABLE void playAudio() { m_dictation->play(false); }
    // A play the learner asked for again.
    Q_INVOKABLE void replayAudio() { m_dictation->play(true); }
    // Leaving the page: nothing of this question may start afterwards.
    Q_INVOKABLE void stopAudio() { m_dictation->audio().stop(); }
    Q_INVOKABLE void submitAnswer() { m_dictation->submit(); }
    Q_INVOKABLE void retryAnswer() { m_dictation->retry(); }
    Q_INVOKABLE void skipCurrentQuestion() { m_dictation->skip(); }
    Q_INVOKABLE void nextQuestion() { m_dictation->next(); }
    Q_INVOKABLE void clearAnswer() { m_dictation->clearAnswer(); }
    Q_INVOKABLE void toggleInputMode() { m_dictation->toggleInputMode(); }
    Q_INVOKABLE void toggleWordDetails() { m_dictation->toggleWordDetails(); }

    // The start, for C++ callers that wait.
    QCoro::Task<> runStart();

Q_SIGNALS:
    // The book, question type, source, input mode or details.
    void choicesChanged();
    // The session, the question or its place.
    void questionChanged();
    // The answer's text, the verdict or the answered flag.
    void answerChanged();
    // Any value `view` reads.
    void viewChanged();
    // The answer input takes the focus.
    void answerFocusRequested();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    ListeningBooks *m_books;
    ListeningDictation *m_dictation;
};
