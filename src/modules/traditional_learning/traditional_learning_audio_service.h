#pragma once

#include "speech/speech_port.h"
#include "domain/learning/learning_words_response.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>

// Speaks for the four-choice mode: the automatic pronunciation of each
// question, the word and example on demand, and the downloads ahead of need.
class TraditionalLearningAudioService : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 repeatWindowMs = 300;
    static constexpr qint64 wordResetMs = 3000;
    static constexpr qint64 exampleResetMs = 5000;
    static constexpr int immediateWords = 5;
    static constexpr int preloadWords = 12;

    explicit TraditionalLearningAudioService(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    SpeechPort &speech() const { return *m_speech; }
    std::shared_ptr<SpeechPort> sharedSpeech() const { return m_speech; }

    bool isPlayingAudio() const { return m_isPlayingAudio; }
    QString currentAudioText() const { return m_currentAudioText; }
    bool isAutoPlaying() const { return m_isAutoPlaying; }
    NewestWins::Ticket preloadGeneration() const { return m_preloadGeneration.current(); }

    QCoro::Task<> autoPlayWord(QString word, QString wordLanguage, bool checkTraditionalMute = true);
    // The result view speaks the word when the question was muted, or when
    // both are to be spoken.
    void autoPlayOnResultPage(const QString &word, const QString &wordLanguage);
    QCoro::Task<> playWordAudio(QString word, QString wordLanguage);
    QCoro::Task<> playExampleAudio(QString sentence);
    QCoro::Task<> stopAudio();
    void startImmediatePreloading(const QList<LearningWordData> &words);
    // The first two words of a batch just loaded, with their examples; the
    // load does not wait for them.
    void preloadFirstWords(const QList<LearningWordData> &words);
    QCoro::Task<> preloadFirstWordImmediately(LearningWordData word);
    void cancelAllPreloadTasks();
    void cancelPendingAutoPlay();
    void dispose();

Q_SIGNALS:
    void playStateChanged();

private:
    QCoro::Task<> playOnDemand(QString text, QString language, bool example);
    void setPlaying(bool playing, const QString &text);

    std::shared_ptr<SpeechPort> m_speech;
    bool m_isPlayingAudio = false;
    QString m_currentAudioText;
    NewestWins m_preloadGeneration;
    std::optional<QString> m_lastAutoPlayWord;
    std::optional<qint64> m_lastAutoPlayTime;
    bool m_isAutoPlaying = false;
};
