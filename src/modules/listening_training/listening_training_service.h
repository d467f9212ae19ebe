#pragma once

#include "base/model/json_fields.h"
#include "framework/controller.h"
#include "modules/listening_training/listening_training_models.h"
#include "modules/listening_training/sentence_frames.h"

#include <QCoroTask>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

class HttpUtils;
struct TodayWordDto;

// A sentence made around a word that has no example of its own: the word
// goes between `before` and `after` as it is (no declension, no change of
// case), so a frame takes only the words its gap fits.
struct ListeningSentenceTemplate
{
    QString id;
    QString before;
    QString after;
    SentenceFrames::Gap gap = SentenceFrames::Gap::nominative;

    static Result<ListeningSentenceTemplate> fromJson(const Json &object);
    QString around(const QString &word) const { return before + word + after; }
};

// What a dictation needs that is not screen state: the books the learner can
// train on (those of the four-choice mode), the questions of one book's
// study-plan words, the session and the judging of answers. Nothing of a
// session leaves the device.
class ListeningTrainingService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    // Threshold of the similarity that still accepts an answer.
    static constexpr double acceptedSimilarity = 0.9;
    static constexpr int fallbackPageSize = 20;

    // nullptr: the shared client, the global random source.
    explicit ListeningTrainingService(HttpUtils *http = nullptr, QRandomGenerator *random = nullptr,
                                      QObject *parent = nullptr);

    // None when the records could not be had (no answer, an error, a
    // refusal, an unreadable list), after a log line: a failure is not an
    // empty shelf.
    QCoro::Task<std::optional<QList<UserWordbook>>> getUserWordbooks() const;
    // One question per word id the study plan delivers for the book, in
    // random order; a sentence question comes from the example, else a
    // template whose gap the word fits, else the word alone. None when the
    // first batch got no readable answer.
    QCoro::Task<std::optional<QList<ListeningQuestion>>> generateQuestionsFromLearningWords(QString wordbookId,
                                                                                            ListeningQuestionType type,
                                                                                            bool isReview);

    ListeningTrainingSession createSession(const QString &wordbookId, const QString &wordbookTitle,
                                           ListeningQuestionType type, const QList<ListeningQuestion> &questions);
    ListeningAnswer recordAnswer(const QString &questionId, const QString &userAnswer, const QString &correctAnswer,
                                 int answerTime, int playCount) const;
    ListeningAnswerStatus checkAnswer(const QString &userAnswer, const QString &correctAnswer) const;
    ListeningTrainingSession updateSessionProgress(const ListeningTrainingSession &session,
                                                   const ListeningAnswer &answer) const;

    // The templates in their order, read once from the content file.
    static const QList<ListeningSentenceTemplate> &sentenceTemplates();
    // The template sentences `word` can be asked in, in the templates' order;
    // empty when no template's gap fits it.
    static QStringList sentencesFor(const QString &word, const QString &partOfSpeech);

    static QString normalizeAnswer(const QString &text);
    // (longest − distance) ÷ longest, over UTF-16 code units.
    static double calculateSimilarity(const QString &a, const QString &b);

private:
    QList<ListeningQuestion> questionsOf(QList<TodayWordDto> words, const QString &wordbookId,
                                         ListeningQuestionType type);
    QString sentenceOf(const TodayWordDto &word);
    QString constructSimpleSentence(const QString &word, const QString &partOfSpeech);

    HttpUtils *m_http = nullptr;
    QRandomGenerator *m_random = nullptr;
};
