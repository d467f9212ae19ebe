#include "../tts_text_reader/speech_stack.h"
#include "modules/dev/tts_test_state.h"
#include "started_task.h"

#include <QTest>

// The speech test page's state over the speech services with fake engines.
class TestTtsTestState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void emptyFieldDoesNothing()
    {
        SpeechStack stack(u"tts-test-empty"_qs);
        const TtsEngineType engine = stack.tts->currentEngine();
        TtsTestState state;
        state.setText(QString());
        QCoro::waitFor(state.testSystemTts());
        QCoro::waitFor(state.testEdgeTts());
        QCOMPARE(state.status(), u"准备就绪"_qs);
        QVERIFY(!state.testing());
        QVERIFY(stack.spoken.isEmpty());
        QCOMPARE(stack.tts->currentEngine(), engine);
    }

    // "中文" then the cloud test: the sample through the first cloud engine,
    // which stays chosen with "zh" as the language.
    void chineseThroughTheCloud()
    {
        SpeechStack stack(u"tts-test-chinese"_qs);
        TtsTestState state;
        state.useChinese();
        QCOMPARE(state.text(), TtsTestState::chineseSample);
        QCoro::waitFor(state.testEdgeTts());
        QCOMPARE(stack.spoken, QStringList{TtsTestState::chineseSample + u"|zh"_qs});
        QCOMPARE(state.status(), u"Edge TTS播放成功"_qs);
        QCOMPARE(state.engineName(), u"edgeTts"_qs);
        QCOMPARE(stack.tts->language(), u"zh"_qs);
    }

    // A stop during a test shows at once and frees the buttons; the late
    // result of the interrupted speech replaces it.
    void stopThenLateResult()
    {
        SpeechStack stack(u"tts-test-stop"_qs);
        stack.clock.passEveryWait(false);
        stack.speakMs = 1000;
        TtsTestState state;
        const auto tested = TestSupport::started(state.testSystemTts());
        QTRY_VERIFY(!stack.spoken.isEmpty());
        QVERIFY(state.testing());
        QCOMPARE(state.status(), u"使用系统TTS播放..."_qs);
        const auto stopped = TestSupport::started(state.stop());
        stack.clock.advance(HybridTtsService::stopSettleMs);
        QTRY_VERIFY(*stopped);
        QCOMPARE(state.status(), u"播放已停止"_qs);
        QVERIFY(!state.testing());
        stack.clock.advance(1000);
        QTRY_VERIFY(*tested);
        QVERIFY2(state.status() == u"系统TTS播放成功"_qs || state.status() == u"系统TTS播放失败"_qs,
                 qPrintable(state.status()));
    }

    // The connection test against a closed port, and the cache clearing.
    void connectionAndCache()
    {
        SpeechStack stack(u"tts-test-connection"_qs);
        TtsTestState state;
        QCoro::waitFor(state.testConnection());
        QCOMPARE(state.status(), u"Edge TTS连接失败"_qs);
        QCoro::waitFor(state.clearCache());
        QCOMPARE(state.status(), u"缓存清理完成"_qs);
    }
};
QY_REGISTER_TEST(TestTtsTestState);

#include "tst_tts_test_page.moc"
