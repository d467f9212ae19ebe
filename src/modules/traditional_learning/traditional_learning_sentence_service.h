#pragma once

#include "domain/learning/learning_models.h"
#include "framework/newest_wins.h"

#include <QObject>
#include <QRandomGenerator>

#include <functional>
#include <memory>
#include <optional>

class SpeechPort;

// The sentence exercise that may follow an answer of the four-choice mode.
class TraditionalLearningSentenceService : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 closeAfterMs = 2000;

    explicit TraditionalLearningSentenceService(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    bool showSentenceReconstruction() const { return m_show; }
    const std::optional<SentenceReconstructionData> &currentSentenceData() const { return m_current; }
    const std::optional<SentenceReconstructionResult> &sentenceResult() const { return m_result; }

    bool startSentenceReconstruction(const LearningWordData &word);
    // `then` runs once the exercise has closed, unless the service went first.
    void onSentenceReconstructionCompleted(const SentenceReconstructionResult &result, std::function<void()> then);
    void skipSentenceReconstruction(const std::function<void()> &then);
    void playSentenceAudio();
    void dispose();
    // Hides the exercise and forgets it and its result.
    void close();

    // The exercise for `sentence`; `random` decides the kind and the blanks.
    static SentenceReconstructionData build(const QString &sentence, const QString &translation,
                                            QRandomGenerator &random, qint64 nowMs);

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<SpeechPort> m_speech;
    bool m_show = false;
    std::optional<SentenceReconstructionData> m_current;
    std::optional<SentenceReconstructionResult> m_result;
    // Each exercise gets a new number; a late close of an earlier one does nothing.
    NewestWins m_generation;
};
