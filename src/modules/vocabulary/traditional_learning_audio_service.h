#pragma once

#include "base/bean/learning_words_response.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

// The app-wide speech services as the four-choice mode uses them; tests put
// a recording stand-in in their place.
class LearningSpeech
{
public:
    virtual ~LearningSpeech() = default;
    // An empty language lets the speech service choose from the text.
    virtual QCoro::Task<bool> speak(QString text, QString language);
    virtual QCoro::Task<bool> preloadAudio(QString text, QString language);
    virtual QCoro::Task<> stop();
    virtual bool autoPlay() const;
    virtual bool isPlaying() const;
    virtual void preloadLearningWords(QList<QVariantMap> entries, int atOnce);
    virtual void preloadTextList(QList<QVariantMap> entries);
    virtual void setMaxConcurrentPreloads(int count);
    // Queue and record of completed downloads.
    virtual void clearPreloads();
    // Every download, queued or running, of the preload queue and the cache.
    virtual void cancelAllDownloads();
};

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

    explicit TraditionalLearningAudioService(std::shared_ptr<LearningSpeech> speech, QObject *parent = nullptr);

    LearningSpeech &speech() const { return *m_speech; }
    std::shared_ptr<LearningSpeech> sharedSpeech() const { return m_speech; }

    bool isPlayingAudio() const { return m_isPlayingAudio; }
    QString currentAudioText() const { return m_currentAudioText; }
    bool isAutoPlaying() const { return m_isAutoPlaying; }
    int preloadGeneration() const { return m_preloadGeneration; }

    QCoro::Task<> autoPlayWord(QString word, QString wordLanguage, bool checkTraditionalMute = true);
    QCoro::Task<> playWordAudio(QString word, QString wordLanguage);
    QCoro::Task<> playExampleAudio(QString sentence);
    QCoro::Task<> stopAudio();
    void startImmediatePreloading(const QList<LearningWordData> &words);
    QCoro::Task<> preloadFirstWordImmediately(LearningWordData word);
    void cancelAllPreloadTasks();
    void cancelPendingAutoPlay();
    void dispose();

Q_SIGNALS:
    void playStateChanged();

private:
    QCoro::Task<> playOnDemand(QString text, QString language, bool example);
    void setPlaying(bool playing, const QString &text);

    std::shared_ptr<LearningSpeech> m_speech;
    bool m_isPlayingAudio = false;
    QString m_currentAudioText;
    int m_preloadGeneration = 0;
    std::optional<QString> m_lastAutoPlayWord;
    std::optional<qint64> m_lastAutoPlayTime;
    bool m_isAutoPlaying = false;
};
