#pragma once

#include "speech/queue_speech.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class ClockTimer;

// Keeps the page's current word in step with what the media session speaks:
// polls the service every 200 ms while a queue plays, and stays silent for
// 500 ms after a switch of the user's, while the service moves there.
class WalkmanIndexSyncManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 pollMs = 200;
    static constexpr qint64 manualSwitchMs = 500;

    // `wordCount` is the length of the owner's list.
    explicit WalkmanIndexSyncManager(std::function<int()> wordCount, QObject *parent = nullptr);

    void subscribeToService(const QList<QueueItem> &items);
    void markManualSwitching();
    void unsubscribe();
    void dispose();

    bool isManualSwitching() const { return m_manualSwitching; }

Q_SIGNALS:
    void wordIndexChanged(int index);
    void servicePlayingChanged(bool playing);

private:
    void pollAndSync();
    void handleWordIndexChange(int index);

    std::function<int()> m_wordCount;
    QList<int> m_queueToWordIndex;
    int m_lastSyncedWordIndex = -1;
    bool m_lastServicePlaying = false;
    bool m_manualSwitching = false;
    QPointer<ClockTimer> m_poll;
    QPointer<ClockTimer> m_manualTimer;
};
