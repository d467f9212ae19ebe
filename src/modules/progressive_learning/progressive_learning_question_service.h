#pragma once

#include "modules/progressive_learning/progressive_learning_models.h"

#include <QObject>
#include <QRandomGenerator>
#include <memory>
#include <optional>

class SpeechPort;

// The progressive mode's three option questions, built from the session's
// own words: wrong meanings from the other words, wrong spellings from the
// word itself with confusable letters changed.
class ProgressiveLearningQuestionService : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 listeningAutoPlayDelayMs = 300;

    explicit ProgressiveLearningQuestionService(std::shared_ptr<SpeechPort> speech = {},
        QRandomGenerator *random = QRandomGenerator::global(), QObject *parent = nullptr);
    ~ProgressiveLearningQuestionService() override;

    // None when the word has no meaning.
    std::optional<MultipleChoiceQuestion> prepareMultipleChoiceQuestion(
        const ProgressiveWordPtr &word, const ProgressiveGroupList &groups) const;
    std::optional<ProgressiveListeningQuestion> prepareListeningQuestion(const ProgressiveWordPtr &word) const;
    // None when the word has no example sentence.
    std::optional<SentenceFillQuestion> prepareSentenceFillQuestion(const ProgressiveWordPtr &word) const;
    // Speaks `text` 300 ms later, as Ruzezon when it holds a Cyrillic letter.
    void autoPlayListeningQuestion(const QString &text);

    static bool isSamePartOfSpeech(const QString &a, const QString &b);
    // The text with one or two letters (never the first) swapped for
    // confusable ones; the same seed gives the same variant; empty for a
    // text shorter than three characters.
    static QString generateWordVariant(const QString &text, qint64 seed);
    // Every maximal run of letters, in order.
    static QStringList extractWordsFromSentence(const QString &sentence);

private:
    std::shared_ptr<SpeechPort> m_speech;
    QRandomGenerator *m_random;
};
