#pragma once

#include "base/sp_service.h"
#include "domain/learning/learning_record_save_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/registry.h"

#include <QTemporaryDir>
#include <QTest>

// What a learning mode's session tests stand on: the fake application
// server, virtual time, a store for the study settings and the app-wide
// saver of learning records.
namespace LearningSessions {
inline const QString wordsPath = QStringLiteral("/api/learning/words");
inline const QString recordsPath = QStringLiteral("/api/learning/updateRecords");

inline FakeHttpServer::Reply envelope(int code, const Json &data, const std::string &message = "操作成功",
                                      int status = 200, int delayMs = 0)
{
    Json body{{"success", code == 2000}, {"code", code}, {"data", data}};
    if (!message.empty())
        body["message"] = message;
    return {.status = status, .body = QByteArray::fromStdString(body.dump()), .delayMs = delayMs};
}

// Fresh virtual time per fixture, so the toast repeat rule of one test never hides another's toast.
inline qint64 nextStart()
{
    static qint64 start = 1'700'000'000'000;
    start += 3'600'000;
    return start;
}

struct ServerFixture
{
    FakeClock clock{nextStart()};
    FakeAppServer fake;
    QTemporaryDir dir;
    SpService *store = nullptr;
    LearningRecordSaveService *saves = nullptr;

    ServerFixture()
    {
        store = new SpService(dir.filePath(QStringLiteral("store.sqlite")));
        QVERIFY(store->init());
        Registry::instance().put<SpService>(store);
        saves = Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService(fake.http.get()));
    }
    // A mode's fixture closes its session first, in its own destructor.
    ~ServerFixture()
    {
        Registry::instance().remove<LearningRecordSaveService>({}, true);
        Registry::instance().remove<SpService>({}, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Moves virtual time in small steps, letting queued work run between them.
    void step(qint64 ms, qint64 slice = 10)
    {
        for (qint64 done = 0; done < ms; done += slice) {
            clock.advance(std::min(slice, ms - done));
            QCoreApplication::processEvents();
        }
    }
    QList<Json> postedRecords() const
    {
        QList<Json> bodies;
        for (const FakeHttpServer::Request &request : fake.server.requestsTo(recordsPath))
            bodies.append(Json::parse(request.body.toStdString()));
        return bodies;
    }
};
} // namespace LearningSessions
