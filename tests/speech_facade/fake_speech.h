#pragma once

#include "framework/clock.h"
#include "framework/completion.h"
#include "speech/speech_port.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

// The one stand-in for the speech seam that every test uses. It writes down
// each call, with its time on the clock, as "speak T ru", "again T ru",
// "with T ru", "stop", "pause", "resume", "wait", "preload T ru" (a clip into
// the cache), "fetch T ru" (a queued preload), "texts N" (a batch of texts),
// "batch N/atOnce" (learning words), "list N", "clear", "cancel" (the language
// is left out when the caller named none), and answers as its fields say.
class FakeSpeech : public SpeechPort
{
public:
    struct Call
    {
        QString kind;
        QString text;
        QString language;
    };
    struct Fetch
    {
        QString text;
        QString language;
        TtsPreloadPriority priority;
    };

    QStringList calls;
    QList<Call> log;
    QList<qint64> times;
    QList<Fetch> fetched;                  // preload(text, language, priority)
    QList<QStringList> batches;            // preloadBatch
    QList<QList<QVariantMap>> wordBatches; // preloadLearningWords
    // Sees every call as it is written down (a test's own log of several fakes).
    std::function<void(const Call &)> onCall;

    bool isAvailable = true;
    bool speakStarts = true; // what speak answers
    qint64 speakMs = 0;      // on the clock, before speak answers
    // Started speech reports playing until stop() or finish().
    bool keepsPlaying = false;
    bool playing = false;
    bool autoPlayOn = true;
    // waitForCompletion ends after this long; at 0 it ends when the playing speech ends.
    qint64 clipMs = 0;
    qint64 preloadMs = 0;
    QStringList failing; // preloads that answer false
    // A speech server that never answers: every preload waits until release().
    bool preloadsHang = false;

    ~FakeSpeech() override
    {
        release();
        finish();
    }
    void release() { m_hung.resolve(false); }
    // The playing speech ends; waiters go on.
    void finish()
    {
        playing = false;
        std::exchange(m_ended, {}).resolve(true);
    }

    bool available() const override { return isAvailable; }
    QCoro::Task<bool> speak(QString text, QString language) override
    {
        note(QStringLiteral("speak"), text, language);
        co_return co_await started(speakMs, speakStarts);
    }
    QCoro::Task<bool> speakAgain(QString text, QString language) override
    {
        note(QStringLiteral("again"), text, language);
        co_return co_await started(speakMs, speakStarts);
    }
    QCoro::Task<bool> speakWith(QString text, TtsSpeakOptions options) override;
    QCoro::Task<> stop() override
    {
        note(QStringLiteral("stop"));
        finish();
        co_return;
    }
    QCoro::Task<> pause() override
    {
        note(QStringLiteral("pause"));
        co_return;
    }
    QCoro::Task<> resume() override
    {
        note(QStringLiteral("resume"));
        co_return;
    }
    bool isPlaying() const override { return playing; }
    bool autoPlay() const override { return autoPlayOn; }
    QCoro::Task<bool> waitForCompletion(qint64) override
    {
        note(QStringLiteral("wait"));
        if (clipMs > 0) {
            co_await Timers::sleep(clipMs);
            co_return true;
        }
        if (playing)
            co_await Completion<bool>(m_ended);
        co_return true;
    }
    QCoro::Task<bool> preloadAudio(QString text, QString language) override
    {
        note(QStringLiteral("preload"), text, language);
        if (preloadsHang)
            co_return co_await Completion<bool>(m_hung);
        if (preloadMs > 0)
            co_await Timers::sleep(preloadMs);
        co_return !failing.contains(text);
    }
    QCoro::Task<> preload(QString text, QString language, TtsPreloadPriority priority) override
    {
        fetched.append({text, language, priority});
        note(QStringLiteral("fetch"), text, language);
        co_return;
    }
    QCoro::Task<> preloadBatch(QStringList texts) override
    {
        batches.append(texts);
        note(QStringLiteral("texts ") + QString::number(texts.size()));
        co_return;
    }
    void preloadLearningWords(QList<QVariantMap> entries, int atOnce) override
    {
        wordBatches.append(entries);
        note(QStringLiteral("batch %1/%2").arg(entries.size()).arg(atOnce));
    }
    void preloadTextList(QList<QVariantMap> entries) override { note(QStringLiteral("list %1").arg(entries.size())); }
    void setMaxConcurrentPreloads(int) override { }
    void clearPreloads() override { note(QStringLiteral("clear")); }
    void cancelAllDownloads() override { note(QStringLiteral("cancel")); }

    // The texts of one kind of call ("speak", "preload"), in order.
    QStringList of(const QString &kind) const
    {
        QStringList texts;
        for (const Call &call : log) {
            if (call.kind == kind)
                texts.append(call.text);
        }
        return texts;
    }
    // What was spoken, wanted repeats included, in order.
    QStringList spoken() const
    {
        QStringList texts;
        for (const Call &call : log) {
            if (call.kind == u"speak" || call.kind == u"again" || call.kind == u"with")
                texts.append(call.text);
        }
        return texts;
    }
    QStringList preloaded() const { return of(QStringLiteral("preload")); }
    // The speak and again calls as written down ("speak T ru", "again T ru").
    QStringList speechCalls() const
    {
        QStringList out;
        for (const QString &call : calls) {
            if (call.startsWith(u"speak ") || call.startsWith(u"again ") || call.startsWith(u"with "))
                out.append(call);
        }
        return out;
    }
    void clear()
    {
        calls.clear();
        log.clear();
        times.clear();
    }

private:
    void note(const QString &kind, const QString &text = {}, const QString &language = {})
    {
        QString line = kind;
        if (!text.isEmpty())
            line += u' ' + text;
        if (!language.isEmpty())
            line += u' ' + language;
        calls.append(line);
        log.append({kind, text, language});
        times.append(Clock::current().nowMs());
        if (onCall)
            onCall(log.constLast());
    }
    QCoro::Task<bool> started(qint64 ms, bool starts)
    {
        if (ms > 0)
            co_await Timers::sleep(ms);
        if (starts && keepsPlaying)
            playing = true;
        co_return starts;
    }

    Completion<bool> m_hung;
    Completion<bool> m_ended;
};

#include "speech/hybrid_tts_service.h"

inline QCoro::Task<bool> FakeSpeech::speakWith(QString text, TtsSpeakOptions options)
{
    note(QStringLiteral("with"), text, options.language);
    co_return co_await started(speakMs, speakStarts);
}
