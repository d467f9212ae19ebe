#pragma once

#include "modules/pronunciation/pronunciation_controller.h"
#include "../speech_facade/fake_speech.h"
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
    QSet<QString> unplayable; // clips whose start fails
    int stops = 0;            // stops of a clip that played
    // The speech: started speech plays until it is stopped or finished.
    std::shared_ptr<FakeSpeech> speech = [] {
        auto speech = std::make_shared<FakeSpeech>();
        speech->keepsPlaying = true;
        return speech;
    }();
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


// A controller over the fakes, not started; its options drawn with `random`.
inline PronunciationController *controllerOver(const std::shared_ptr<Log> &log, FakeClipPlayer **player = nullptr,
                                               QRandomGenerator *random = nullptr)
{
    auto clips = std::make_unique<FakeClipPlayer>(log);
    if (player)
        *player = clips.get();
    return new PronunciationController(std::move(clips), log->speech, random);
}

} // namespace PronunciationFakes
