#pragma once

#include "framework/clock.h"
#include "framework/completion.h"
#include "speech/queue_speech.h"

#include <QObject>
#include <QSet>
#include <QStringList>

// Speech whose clips end when the test says so (`finishClip`), or after
// `clipMs` on the clock. Every call is written down: "speak text language
// rate", "stop", "pause", "resume".
class FakeQueueSpeech : public QueueSpeech
{
public:
    QStringList calls;
    QList<qint64> callTimes; // on the clock, one per call
    QStringList spoken; // the texts that went to an engine
    QSet<QString> refused; // texts whose speak fails
    qint64 clipMs = 0; // 0: the clip plays until finishClip or stop
    qint64 startDelayMs = 0; // from the speak to the clip's start
    qint64 speakMs = 0; // how long the engine takes to answer
    bool clipSeen = true; // false: the clip player never sees the clip
    bool playing = false;
    bool paused = false;

    QCoro::Task<bool> speak(QString text, QString language, double rate) override
    {
        calls.append(u"speak " + text + u' ' + language + u' ' + QString::number(rate));
        callTimes.append(Clock::current().nowMs());
        if (m_closed || refused.contains(text))
            co_return false;
        spoken.append(text);
        if (speakMs > 0)
            co_await Timers::sleep(speakMs);
        // As the facade does, a new text ends the clip before it.
        finishClip();
        const int clip = ++m_clip;
        const auto begin = [this, clip] {
            if (clip != m_clip || m_closed)
                return;
            playing = clipSeen;
            if (clipMs > 0)
                Timers::after(clipMs, &m_context, [this, clip] {
                    if (clip == m_clip)
                        finishClip();
                });
        };
        if (startDelayMs > 0)
            Timers::after(startDelayMs, &m_context, begin);
        else
            begin();
        co_return true;
    }
    QCoro::Task<> stop() override
    {
        calls.append(u"stop"_qs);
        callTimes.append(Clock::current().nowMs());
        finishClip();
        co_return;
    }
    QCoro::Task<> pause() override
    {
        calls.append(u"pause"_qs);
        callTimes.append(Clock::current().nowMs());
        paused = true;
        co_return;
    }
    QCoro::Task<> resume() override
    {
        calls.append(u"resume"_qs);
        callTimes.append(Clock::current().nowMs());
        paused = false;
        co_return;
    }
    QCoro::Task<bool> waitForCompletion(qint64 timeoutMs) override
    {
        if (!playing || m_closed)
            co_return true;
        const Completion<bool> outcome;
        m_waiters.append(outcome);
        QObject guard;
        Timers::after(timeoutMs, &guard, [outcome] { outcome.resolve(false); });
        co_return co_await outcome;
    }
    bool isPlaying() const override { return playing; }

    void finishClip()
    {
        playing = false;
        for (const Completion<bool> &waiter : std::exchange(m_waiters, {}))
            waiter.resolve(true);
    }
    // Nothing plays any more, so the loops under test come to their end.
    void close()
    {
        m_closed = true;
        clipMs = 0;
        finishClip();
    }

private:
    QList<Completion<bool>> m_waiters;
    QObject m_context;
    bool m_closed = false;
    int m_clip = 0;
};
