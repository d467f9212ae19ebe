#pragma once

#include "framework/property.h"
#include "modules/progressive_learning/progressive_learning_models.h"

#include <QObject>
#include <functional>
#include <memory>
#include <qqmlintegration.h>

class SpeechPort;

// Judges the spelling stage: holds the learner's answer, compares it with
// the word once both are normalised, records the verdict on the word and
// schedules what follows it.
class ProgressiveSpellingHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the progressive learning controller")
    QY_PROPERTY(QString, userInput, setUserInput)
    QY_READONLY_PROPERTY(bool, showResult, setShowResult, false)

public:
    static constexpr qint64 nextWordDelayMs = 1500;
    static constexpr qint64 wrongSpeechDelayMs = 500;

    explicit ProgressiveSpellingHelper(std::shared_ptr<SpeechPort> speech = {}, QObject *parent = nullptr);
    ~ProgressiveSpellingHelper() override;

    // Judges `userInput` against `word`: a right answer runs `onNext` 1500 ms
    // later, a wrong one runs `onWrong` at once and speaks the word 500 ms later.
    bool submitAnswer(ProgressiveLearningGroup &group, const ProgressiveWordPtr &word, std::function<void()> onNext,
        std::function<void()> onWrong);
    Q_INVOKABLE void retry() { resetState(); }
    Q_INVOKABLE void skip() { resetState(); }
    Q_INVOKABLE void moveToNext() { resetState(); }

    // Punctuation an answer may carry: ASCII punctuation with « and ».
    static bool isIgnoredPunctuation(QChar c);
    // Without that punctuation, trimmed, spaces collapsed, lower-cased.
    static QString normalizeAnswer(const QString &text);
    Q_INVOKABLE static bool isAnswerCorrect(const QString &answer, const QString &word);

private:
    void resetState();

    std::shared_ptr<SpeechPort> m_speech;
};
