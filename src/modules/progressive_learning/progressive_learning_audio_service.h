#pragma once

#include "domain/learning/learning_audio_scheduler.h"
#include "framework/completion.h"
#include "framework/newest_wins.h"
#include "modules/progressive_learning/progressive_learning_models.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <memory>

class SpeechPort;

// What the progressive mode speaks by itself, and the clips it prepares ahead
// (into the speech cache, without playing them) so that speaking starts at once.
// A word's clip is its text in its language ("ru" with a Cyrillic letter, else
// "zh"); an example sentence is always "ru".
class ProgressiveLearningAudioService : public QObject
{
    Q_OBJECT

public:
    explicit ProgressiveLearningAudioService(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);
    ~ProgressiveLearningAudioService() override;

    // Before an automatic play, and after each clip made ready.
    static constexpr qint64 pauseMs = 200;

    static QString wordKey(const LearningWordData &word);
    // Empty for a word without an example sentence.
    static QString exampleKey(const LearningWordData &word);

    QCoro::Task<> stopAudio();
    // With the autoplay setting on: 200 ms, the clip prepared, then spoken,
    // unless speech was stopped meanwhile.
    QCoro::Task<> autoPlayCurrentWord(ProgressiveWordPtr word);
    // The batch's first two words and examples, all at once, in the background.
    void preloadHeadWordsDuringLoading(const QList<LearningWordData> &words);
    // The group's first word, then its example, in the background.
    void preloadFirstWordImmediately(const ProgressiveLearningGroup &group);
    void preloadCurrentGroupAudios(const ProgressiveLearningGroup &group);
    void preloadNextWordAudio(const ProgressiveWordPtr &word);
    // The word's clip and its example's, each followed by a 200 ms pause;
    // callers for one word share one load. False when it was cancelled.
    QCoro::Task<bool> ensureWordAudioReady(ProgressiveWordPtr word);
    void cancelAudioRequest(const ProgressiveWordPtr &word);
    void clearCancelledRequests() { m_cancelledRequests.clear(); }
    // The page has closed: steps still waiting end without speaking.
    void dispose() { m_audio->close(); }

private:
    QCoro::Task<bool> load(LearningWordData word, QString wordKey, QString exampleKey);

    std::shared_ptr<SpeechPort> m_speech;
    LearningAudioScheduler *m_audio;
    QHash<QString, Completion<bool>> m_loadingRequests;
    QSet<QString> m_cancelledRequests;
};
