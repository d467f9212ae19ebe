#pragma once

#include "modules/pronunciation/pronunciation_controller.h"
#include "modules/pronunciation/pronunciation_speech.h"
#include "speech/asset_player.h"

#include <QCoroSignal>
#include <QSet>
#include <QStringList>

#include <memory>

namespace PronunciationFakes {

// What the controller asked of its player and its speech, and how they answer.
struct Log : QObject
{
    Q_OBJECT

public:
    QStringList played;       // clips that started
    QStringList spoken;       // texts handed to the speech
    QSet<QString> unplayable; // clips whose start fails
    int stops = 0;            // stops of a clip that played
    bool speechStarts = true; // what speak() answers
    bool speaking = false;    // the speech's playing flag once it started
    bool speechPlays = true;  // whether started speech reports playing

Q_SIGNALS:
    void speechEnded();
};

// Starts every clip at once, except the unplayable ones; a clip plays until
// the test finishes it or something stops it.
class FakeClipPlayer : public AssetPlayer
{
public:
    explicit FakeClipPlayer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    QCoro::Task<Status> play(QString path) override
    {
        stop();
        if (m_log->unplayable.contains(path))
            co_return Status::failure(u"没有这个录音: "_qs + path);
        m_log->played.append(path);
        began(path);
        co_return Status::success();
    }
    void stop() override
    {
        if (!playing().isEmpty())
            ++m_log->stops;
        finish(AssetEnd::Stopped);
    }
    void finishClip() { finish(AssetEnd::Finished); }

private:
    std::shared_ptr<Log> m_log;
};

class FakeSpeech : public PronunciationSpeech
{
public:
    explicit FakeSpeech(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    QCoro::Task<bool> speak(QString text) override
    {
        m_log->spoken.append(text);
        m_log->speaking = m_log->speechStarts && m_log->speechPlays;
        co_return m_log->speechStarts;
    }
    bool isPlaying() const override { return m_log->speaking; }
    QCoro::Task<bool> waitForCompletion(qint64) override
    {
        const std::shared_ptr<Log> log = m_log;
        if (log->speaking)
            co_await qCoro(log.get(), &Log::speechEnded);
        co_return true;
    }
    QCoro::Task<> stop() override
    {
        endSpeech(*m_log);
        co_return;
    }
    static void endSpeech(Log &log)
    {
        if (!std::exchange(log.speaking, false))
            return;
        Q_EMIT log.speechEnded();
    }

private:
    std::shared_ptr<Log> m_log;
};

// A controller over the fakes, not started.
inline PronunciationController *controllerOver(const std::shared_ptr<Log> &log, FakeClipPlayer **player = nullptr)
{
    auto clips = std::make_unique<FakeClipPlayer>(log);
    if (player)
        *player = clips.get();
    return new PronunciationController(std::move(clips), std::make_shared<FakeSpeech>(log));
}

} // namespace PronunciationFakes
