#pragma once

#include "speech/speech_port.h"
#include "domain/learning/learning_words_response.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

class LearningAudioScheduler;

// Speaks for the four-choice mode: the automatic pronunciation of each
// question, the word and example on demand, and the downloads ahead of need.
// When a sound happens (the mute key, the repeat window, the first clips of
// a batch, what a cancel drops) is the learning audio scheduler's; the
// plays on demand and their state are the mode's own.
class TraditionalLearningAudioService : public QObject
{
    Q_OBJECT

public:
    explicit TraditionalLearningAudioService(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    bool isPlayingAudio() const { return m_isPlayingAudio; }
    QString currentAudioText() const { return m_currentAudioText; }
    bool isAutoPlaying() const { return m_isAutoPlaying; }
    // Its speech too, for the quick-switch rule and the words fetched ahead.
    LearningAudioScheduler &scheduler() const { return *m_audio; }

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
    // A quick switch: the automatic play waiting, its repeat mark and the
    // single-word preloads under way are dropped.
    void cancelPending();
    void dispose();

Q_SIGNALS:
    void playStateChanged();

private:
    QCoro::Task<> playOnDemand(QString text, QString language, bool example);
    void setPlaying(bool playing, const QString &text);

    std::shared_ptr<SpeechPort> m_speech;
    LearningAudioScheduler *m_audio;
    bool m_isPlayingAudio = false;
    QString m_currentAudioText;
    // An automatic play is under way; a stop or a cancel clears it, and a
    // play that finds it cleared after its download stays silent.
    bool m_isAutoPlaying = false;
};
