/*
 * Runs the speech test page against the shared HybridTtsService, which is looked up again on each
 * use because it may be absent. The two engine tests pass their status lines to speakWith, which
 * selects the engine, awaits playback and shows the outcome. The other actions await one service
 * call and then write the status. Whatever touches the object after an await first checks a
 * QPointer, as the page may have closed meanwhile.
 */
#include "tts_test_state.h"

#include "speech/hybrid_tts_service.h"

#include <QPointer>

namespace {
const QString ttsTestMissing = QStringLiteral("混合TTS服务未初始化");
} // namespace

TtsTestState::TtsTestState(QObject *parent) : QObject(parent)
{
    // Both service signals lead to engineChanged, the single notifier of engineName and
    // systemTtsAvailable. A service that first appears after this constructor is not connected.
    if (HybridTtsService *tts = HybridTtsService::to()) {
        connect(tts, &HybridTtsService::currentEngineChanged, this, &TtsTestState::engineChanged);
        connect(tts, &HybridTtsService::isSystemTtsAvailableChanged, this, &TtsTestState::engineChanged);
    }
}

QString TtsTestState::engineName() const
{
    const HybridTtsService *tts = HybridTtsService::to();
    return tts ? Tts::name(tts->currentEngine()) : QStringLiteral("未知");
}

bool TtsTestState::systemTtsAvailable() const
{
    const HybridTtsService *tts = HybridTtsService::to();
    return tts && tts->isSystemTtsAvailable();
}

void TtsTestState::useRussian()
{
    setText(russianSample);
    if (HybridTtsService *tts = HybridTtsService::to())
        tts->setLanguage(QStringLiteral("ru"));
}

void TtsTestState::useChinese()
{
    setText(chineseSample);
    if (HybridTtsService *tts = HybridTtsService::to())
        tts->setLanguage(QStringLiteral("zh"));
}

QCoro::Task<> TtsTestState::speakWith(int engine, SpeakTexts texts)
{
    // The copy keeps the spoken text fixed while the field is edited. Empty text returns before
    // the status or the testing flag changes.
    const QString spoken = text();
    if (spoken.isEmpty())
        co_return;
    QPointer self = this;
    setTesting(true);
    setStatus(texts.running);
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts) {
        setStatus(texts.errorPrefix + ttsTestMissing);
        setTesting(false);
        co_return;
    }
    // The engine is set on the shared service and not put back after the test.
    tts->setEngineType(TtsEngineType(engine));
    const TtsSpeakOptions options;
    const bool played = co_await tts->speak(spoken, options);
    // A stop meanwhile showed its own line; this result replaces it.
    if (!self)
        co_return;
    setStatus(played ? texts.played : texts.failed);
    setTesting(false);
}

QCoro::Task<> TtsTestState::testSystemTts()
{
    const SpeakTexts texts{QStringLiteral("使用系统TTS播放..."), QStringLiteral("系统TTS播放成功"),
                           QStringLiteral("系统TTS播放失败"), QStringLiteral("系统TTS错误: ")};
    co_await speakWith(int(TtsEngineType::system), texts);
}

QCoro::Task<> TtsTestState::testEdgeTts()
{
    const SpeakTexts texts{QStringLiteral("使用Edge TTS播放..."), QStringLiteral("Edge TTS播放成功"),
                           QStringLiteral("Edge TTS播放失败"), QStringLiteral("Edge TTS错误: ")};
    co_await speakWith(int(TtsEngineType::edgeTts), texts);
}

QCoro::Task<> TtsTestState::testConnection()
{
    QPointer self = this;
    setStatus(QStringLiteral("测试Edge TTS连接..."));
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts) {
        setStatus(u"连接测试失败: " + ttsTestMissing);
        co_return;
    }
    const bool connected = co_await tts->testEdgeTtsConnection();
    if (self)
        setStatus(connected ? QStringLiteral("Edge TTS连接正常") : QStringLiteral("Edge TTS连接失败"));
}

QCoro::Task<> TtsTestState::clearCache()
{
    QPointer self = this;
    setStatus(QStringLiteral("清理缓存..."));
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts) {
        setStatus(u"缓存清理失败: " + ttsTestMissing);
        co_return;
    }
    co_await tts->clearCache();
    if (self)
        setStatus(QStringLiteral("缓存清理完成"));
}

QCoro::Task<> TtsTestState::stop()
{
    QPointer self = this;
    // Without a service there is nothing to await, but the flag and the status are still reset
    // below.
    if (HybridTtsService *tts = HybridTtsService::to())
        co_await tts->stop();
    if (!self)
        co_return;
    setTesting(false);
    setStatus(QStringLiteral("播放已停止"));
}
