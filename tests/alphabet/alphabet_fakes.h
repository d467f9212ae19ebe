#pragma once

#include "domain/alphabet/alphabet_controller.h"
#include "../speech_facade/fake_speech.h"
#include "speech/asset_player.h"

#include <QSet>
#include <QStringList>

#include <memory>

namespace AlphabetFakes {

// What the controller asked of its player and its speech.
struct Log
{
    QStringList played;   // asset paths that started
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
    QSet<QString> unplayable; // paths whose start fails
};

// Starts every clip at once, except the unplayable ones.
class FakeAssetPlayer : public AssetPlayer
{
public:
    explicit FakeAssetPlayer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    QCoro::Task<Status> play(QString path) override
    {
        stop();
        if (m_log->unplayable.contains(path))
            co_return Status::failure(u"无法解码录音"_qs);
        m_log->played.append(path);
        began(path);
        co_return Status::success();
    }
    void stop() override { finish(AssetEnd::Stopped); }

private:
    std::shared_ptr<Log> m_log;
};


// A controller over the fakes, not started.
inline AlphabetController *controllerOver(const std::shared_ptr<Log> &log)
{
    return new AlphabetController(std::make_unique<FakeAssetPlayer>(log), log->speech);
}

} // namespace AlphabetFakes
