#include "hybrid_tts_service.h"

#include "framework/registry.h"
#include "logging/log_utils.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include <QCoroSignal>
#include <QPointer>

void HybridTtsService::onInit()
{
    initialize();
}

QCoro::Task<> HybridTtsService::initialize()
{
    QPointer<HybridTtsService> self = this;
    Registry &registry = Registry::instance();
    m_engineFactory = TtsEngineFactory::to();
    m_cacheManager = TtsCacheManager::to();
    m_audioPlayer = TtsAudioPlayer::to();
    m_settingsManager = TtsSettingsManager::to();
    m_sherpa = SherpaOnnxTtsService::to();

    Status status;
    if (!m_engineFactory || !m_cacheManager || !m_audioPlayer || !m_settingsManager || !m_sherpa) {
        status = Status::failure(QStringLiteral("语音服务依赖未注册"));
    } else {
        QPointer<TtsSettingsManager> settings = m_settingsManager;
        status = co_await settings->loadSettings();
        if (!self)
            co_return;
    }
    m_initialization = status;
    Q_EMIT initializationFinished();
}

QCoro::Task<Status> HybridTtsService::waitInitialized()
{
    QPointer<HybridTtsService> self = this;
    if (!m_initialization)
        co_await qCoro(this, &HybridTtsService::initializationFinished);
    if (!self || !m_initialization)
        co_return Status::failure(QStringLiteral("语音服务已释放"));
    // co_return moves from its operand: hand back a copy, keep the stored result.
    Status result = *m_initialization;
    co_return result;
}

QString HybridTtsService::languageOf(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return QStringLiteral("ru");
    }
    return QStringLiteral("zh");
}

QCoro::Task<bool> HybridTtsService::speak(QString text, QString language)
{
    if (language.isEmpty())
        language = languageOf(text);
    LogUtils::printLog(QStringLiteral("HybridTtsService"), u"暂无可用的语音引擎，未播放(" + language + u")");
    co_return false;
}
