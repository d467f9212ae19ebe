/*
 * Calls both ways of starting playback where no session bus can be reached and expects a failed
 * status from each, then checks that the remaining controls leave speech untouched.
 */
#include "fake_queue_speech.h"
#include "framework/registry.h"
#include "speech/app_audio_service.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

// A desktop without a session bus: the queue player says it cannot start,
// so its caller plays without it.
class TestMediaSessionWithoutBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void startsFail()
    {
        auto speech = std::make_shared<FakeQueueSpeech>();
        auto *service = Registry::instance().put<AppAudioService>(new AppAudioService(speech));
        const QueueItem item {{QStringLiteral("text"), QStringLiteral("один")}};
        QVERIFY(!QCoro::waitFor(service->startForeground(u"雀言坊 · 随身听"_qs, u"随身听播放中"_qs)).ok());
        QVERIFY(!QCoro::waitFor(service->startTtsQueue({item}, 1.0)).ok());
        // Pausing, jumping and stopping must still complete after the failed starts, since
        // waitFor() blocks until the task is done.
        QCoro::waitFor(service->pauseQueue());
        QCoro::waitFor(service->playFromWordIndex(0));
        QCoro::waitFor(service->stopForeground());
        QVERIFY(speech->calls.isEmpty());
        QCOMPARE(service->isPlaying(), false);
        // A failed start leaves no handler behind, so callers have to check for null.
        QVERIFY(!service->handler());
    }
};

QY_REGISTER_TEST(TestMediaSessionWithoutBus);
#include "tst_media_session_no_bus.moc"
