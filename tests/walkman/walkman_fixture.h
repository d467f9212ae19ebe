#pragma once

#include "../alphabet/alphabet_fakes.h"
#include "../speech_facade/fake_speech.h"
#include "../media_session/fake_queue_speech.h"
#include "base/model/json_fields.h"
#include "base/sp_service.h"
#include "speech/speech_port.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "modules/walkman/managers/walkman_config_manager.h"
#include "modules/walkman/managers/walkman_data_loader.h"
#include "modules/walkman/walkman_controller.h"
#include "speech/app_audio_service.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace WalkmanTesting {
inline const QString wordsPath = QStringLiteral("/api/learning/words");

inline Json word(const std::string &id, const std::string &text, const std::string &translation = {},
                 const std::string &example = {}, const std::string &exampleTranslation = {})
{
    Json w{{"id", id}, {"word", text}, {"translation", translation}};
    if (!example.empty())
        w["examples"] = example;
    if (!exampleTranslation.empty())
        w["exampleTranslation"] = exampleTranslation;
    return w;
}

// "слово<i>" with ids "w<i>", a meaning and no example.
inline Json numberedWords(int count, int from = 0)
{
    Json words = Json::array();
    for (int i = from; i < from + count; ++i)
        words.push_back(word("w" + std::to_string(i), "слово" + std::to_string(i), "词" + std::to_string(i)));
    return words;
}

inline FakeHttpServer::Reply batch(const Json &words, int total, int delayMs = 0)
{
    const Json body{{"success", true},
                    {"code", 2000},
                    {"message", "操作成功"},
                    {"data", {{"words", words}, {"totalCount", total}}}};
    FakeHttpServer::Reply reply = FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()));
    reply.delayMs = delayMs;
    return reply;
}

// Letter clips that end after `clipMs` on the clock; every start is written
// down with its time.
class TimedLetterPlayer : public AssetPlayer
{
public:
    TimedLetterPlayer(QStringList *log, qint64 clipMs) : m_log(log), m_clipMs(clipMs) {}

    QCoro::Task<Status> play(QString path) override
    {
        stop();
        m_log->append(QString::number(Clock::current().nowMs()) + u" clip " + path);
        began(path);
        const int clip = ++m_clip;
        Timers::after(m_clipMs, this, [this, clip] {
            if (clip == m_clip)
                finish(AssetEnd::Finished);
        });
        co_return Status::success();
    }
    void stop() override
    {
        ++m_clip;
        finish(AssetEnd::Stopped);
    }

private:
    QStringList *m_log;
    qint64 m_clipMs;
    int m_clip = 0;
};

using RecordingPreload = ::FakeSpeech;

// A walkman over a fake server, fake speech (clips of `clipMs` on the
// clock), the alphabet over fakes and a media-session service over the same
// speech; without a session bus that service cannot start.
struct Fixture
{
    FakeClock clock;
    FakeAppServer fake;
    QTemporaryDir dir;
    SpService *store = nullptr;
    std::shared_ptr<FakeQueueSpeech> speech = std::make_shared<FakeQueueSpeech>();
    std::shared_ptr<AlphabetFakes::Log> alphabetLog = std::make_shared<AlphabetFakes::Log>();
    std::shared_ptr<RecordingPreload> preload = std::make_shared<RecordingPreload>();
    QStringList clips;
    QVariant chosen;
    int chooserCalls = 0;
    int reviewOffers = 0;
    bool switchToReview = false;
    QPointer<WalkmanController> controller;
    qint64 origin = 0;

    explicit Fixture(qint64 clipMs = 1000)
    {
        speech->clipMs = clipMs;
        store = new SpService(dir.filePath(QStringLiteral("store.sqlite")));
        QVERIFY(store->init());
        store = Registry::instance().put<SpService>(store);
        Registry::instance().put<AlphabetController>(AlphabetFakes::controllerOver(alphabetLog));
        Registry::instance().put<AppAudioService>(new AppAudioService(speech));
    }
    ~Fixture()
    {
        close();
        speech->close();
        if (const AppAudioService *service = AppAudioService::to()) {
            (void)QTest::qWaitFor([service] { return !service->handler() || !service->handler()->isLoopRunning(); },
                                  TestSupport::patienceMs);
        }
        TestSupport::resetRegistry();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setConfig(const WalkmanConfig &config)
    {
        store->setString(WalkmanConfigManager::stored.key(), jsonText(config.toJson()));
    }

    // A controller started as its route would; its ready hook runs the data flow.
    WalkmanController *make(QVariant arguments = {})
    {
        WalkmanParts parts;
        parts.http = fake.http.get();
        parts.speech = speech;
        parts.preload = preload;
        parts.letterPlayers = [this] { return std::make_unique<TimedLetterPlayer>(&clips, 300); };
        parts.chooseBook = [this]() -> QCoro::Task<QVariant> {
            ++chooserCalls;
            co_return chosen;
        };
        parts.offerReview = [this]() -> QCoro::Task<bool> {
            ++reviewOffers;
            co_return switchToReview;
        };
        parts.routeArguments = std::move(arguments);
        controller = new WalkmanController(std::move(parts));
        controller->start();
        return controller;
    }
    // A controller with the first batch of book "b1" loaded: `words`, unless
    // the test scripted the batches itself.
    WalkmanController *loaded(const Json &words, int total = -1)
    {
        if (!fake.server.paths().contains(wordsPath))
            fake.server.setReply(wordsPath, batch(words, total < 0 ? int(words.size()) : total));
        make(QVariantMap{{QStringLiteral("bookId"), QStringLiteral("b1")},
                         {QStringLiteral("bookName"), QStringLiteral("基础词汇")}});
        [&] { QTRY_COMPARE(controller->loadedWordCount(), int(words.size())); }();
        return controller;
    }
    void close()
    {
        if (!controller)
            return;
        controller->close();
        delete controller.data();
    }
    int requests() const { return int(fake.server.requestsTo(wordsPath).size()); }
    // Moves virtual time in small steps, letting queued work run between them.
    void step(qint64 ms, qint64 slice = 10)
    {
        for (qint64 done = 0; done < ms; done += slice) {
            clock.advance(std::min(slice, ms - done));
            QCoreApplication::processEvents();
        }
    }
    // Steps virtual time until `done` holds, in real time no longer than the patience.
    bool stepUntil(const std::function<bool()> &done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > TestSupport::patienceMs)
                return false;
            step(10);
        }
        return true;
    }
    // Starts playback and takes the moment as time 0 of `timeline()`.
    void startAndMark()
    {
        origin = clock.nowMs();
        QCoro::waitFor(controller->runStart());
    }
    // "<ms> <text>" of each speak since the mark, and "<ms> clip <path>" of each letter clip.
    QStringList timeline() const
    {
        QList<std::pair<qint64, QString>> events;
        for (int i = 0; i < speech->calls.size(); ++i) {
            const QString &call = speech->calls.at(i);
            if (call.startsWith(u"speak ") && speech->callTimes.at(i) >= origin)
                events.append({speech->callTimes.at(i) - origin, call.mid(6).section(u' ', 0, -3)});
        }
        for (const QString &clip : clips) {
            const qint64 at = clip.section(u' ', 0, 0).toLongLong();
            if (at >= origin)
                events.append({at - origin, clip.section(u' ', 1)});
        }
        std::stable_sort(events.begin(), events.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList out;
        for (const auto &[at, what] : events)
            out.append(QString::number(at) + u' ' + what);
        return out;
    }
};

} // namespace WalkmanTesting
