#pragma once

// What the learning pages' benchmarks stand on: silent speech, the tests'
// fake server answering the batch and the record, a client and a store over
// it, and the wait and the print of their figures.
#include "base/api.h"
#include "base/http_utils.h"
#include "base/sp_service.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_record_save_service.h"
#include "speech/speech_port.h"
#include "fake_http_server.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "platform/app_fonts.h"
#include "platform/screen_utils.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace LearningPageBench {

class SilentSpeech : public SpeechPort
{
public:
    QCoro::Task<bool> speak(QString, QString) override { co_return true; }
    QCoro::Task<bool> preloadAudio(QString, QString) override { co_return true; }
    QCoro::Task<> stop() override { co_return; }
    bool autoPlay() const override { return false; }
    bool isPlaying() const override { return false; }
    void preloadLearningWords(QList<QVariantMap>, int) override { }
    void preloadTextList(QList<QVariantMap>) override { }
};

// Until `done`, or false after `ms`.
template<typename Done> bool settle(Done done, int ms = 10000)
{
    for (QDeadlineTimer deadline(ms); !done() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Sorted, its median.
inline double median(QList<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    const qsizetype n = ms.size();
    return n % 2 ? ms.at(n / 2) : (ms.at(n / 2 - 1) + ms.at(n / 2)) / 2;
}

// Offscreen at 1300 wide, the fake server answering `batch` for the words
// and an acknowledgement for the record; word audio, pictures and the
// cards' look-ups go to it too, which knows none of them.
struct Stage
{
    QTemporaryDir dir;
    FakeHttpServer server;
    std::unique_ptr<HttpUtils> http;

    bool start(const QByteArray &batch)
    {
        AppFonts::load();
        ScreenUtils::instance()->didChangeMetrics(1300);
        if (!dir.isValid() || !server.start()) {
            std::fprintf(stderr, "no local server\n");
            return false;
        }
        const QByteArray ok = R"({"success":true,"message":"操作成功","code":2000,"data":true})";
        server.setReply(u"/api/learning/words"_qs, FakeHttpServer::Reply::json(batch));
        server.setReply(u"/api/learning/updateRecords"_qs, FakeHttpServer::Reply::json(ok));
        Api::baseUrl = server.baseUrl();
        HttpUtils::instance()->setBaseUrl(server.baseUrl());
        HttpUtils::Options options;
        options.applicationServer = server.baseUrl();
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        http = std::make_unique<HttpUtils>(std::move(options));
        auto *store = Registry::instance().put<SpService>(new SpService(dir.filePath(u"store.sqlite"_qs)));
        if (!store->init())
            return false;
        Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService(http.get()));
        return true;
    }
    ~Stage()
    {
        Registry::instance().remove<LearningRecordSaveService>({}, true);
        Registry::instance().remove<SpService>({}, true);
    }
};

} // namespace LearningPageBench
