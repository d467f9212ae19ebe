#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

// The app-wide speech services as the learning modes use them; tests put
// a recording stand-in in their place.
class LearningSpeech
{
public:
    virtual ~LearningSpeech() = default;
    // An empty language lets the speech service choose from the text.
    virtual QCoro::Task<bool> speak(QString text, QString language);
    // A repeat the learner asked for (a replay): the speech service's rule
    // against the same text twice within a short time does not drop it.
    virtual QCoro::Task<bool> speakAgain(QString text, QString language);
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
