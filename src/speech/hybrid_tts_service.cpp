/*
 * Turns a text and its options into speech or a cached clip, using the engine, player, cache and
 * settings services that initialize looks up once. A speak call stops what is playing, filters
 * quick repeats, fills missing options from the settings and passes the request to dispatch, which
 * picks the engine's handler and the next path to try. One context with one trail follows a
 * request through its fallbacks. Preloading is a separate path: it works out the cache key,
 * fetches the clip and registers it without touching the player. Most methods work through weak
 * pointers, so they also have an answer for the time before initialization.
 */
#include "hybrid_tts_service.h"

#include "framework/clock.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "speech/sherpa_download_dialog.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include <QCoroSignal>

namespace {
const QString hybridTtsServiceTag = QStringLiteral("HybridTtsService");

void hybridTtsServiceLog(const QString &message)
{
    LogUtils::printLog(hybridTtsServiceTag, message);
}
} // namespace

// The task is not awaited: it runs up to its first wait inside this call and finishes later. Code
// that needs the settings loaded has to await waitInitialized.
void HybridTtsService::onInit()
{
    initialize();
}

QCoro::Task<> HybridTtsService::initialize()
{
    QPointer<HybridTtsService> self = this;
    m_engineFactory = TtsEngineFactory::to();
    m_cacheManager = TtsCacheManager::to();
    m_audioPlayer = TtsAudioPlayer::to();
    m_settingsManager = TtsSettingsManager::to();
    m_sherpa = SherpaOnnxTtsService::to();

    Status status;
    // A missing service sets a failure status instead of returning early, so the signal below is
    // still sent and those waiting for initialization are released.
    if (!m_engineFactory || !m_cacheManager || !m_audioPlayer || !m_settingsManager || !m_sherpa) {
        status = Status::failure(QStringLiteral("语音服务依赖未注册"));
    } else {
        forwardChanges();
        QPointer<TtsSettingsManager> settings = m_settingsManager;
        status = co_await settings->loadSettings();
        if (!self)
            co_return;
    }
    // The result must be stored before the signal goes out, because waitInitialized reads it as
    // soon as the signal resumes it.
    m_initialization = status;
    Q_EMIT initializationFinished();
}

// Needs the factory and the player to be found already, so initialize calls it only after its null
// check. It runs before the settings are loaded, so changes made by the loading are passed on too.
void HybridTtsService::forwardChanges()
{
    connect(m_engineFactory, &TtsEngineFactory::currentEngineChanged, this, &HybridTtsService::currentEngineChanged);
    // Each engine files its own voice.
    connect(m_engineFactory, &TtsEngineFactory::currentEngineChanged, this, &HybridTtsService::settingsChanged);
    connect(m_engineFactory, &TtsEngineFactory::isSystemTtsAvailableChanged, this,
        &HybridTtsService::isSystemTtsAvailableChanged);
    connect(m_audioPlayer, &TtsAudioPlayer::isPlayingChanged, this, &HybridTtsService::isPlayingChanged);
}

QCoro::Task<Status> HybridTtsService::waitInitialized()
{
    QPointer<HybridTtsService> self = this;
    // The stored result is checked first because the signal is sent once; waiting for it after
    // initialization has ended would not return.
    if (!m_initialization)
        co_await qCoro(this, &HybridTtsService::initializationFinished);
    if (!self || !m_initialization)
        co_return Status::failure(QStringLiteral("语音服务已释放"));
    // co_return moves from its operand: hand back a copy, keep the stored result.
    Status result = *m_initialization;
    co_return result;
}

QString HybridTtsService::detectLanguage(const QString &text, const QString &storedLanguage)
{
    bool chinese = false;
    bool cyrillic = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        chinese = chinese || (u >= 0x4E00 && u <= 0x9FFF);
        // ё and Ё need their own tests because Unicode places them outside the ranges а–я and А–Я.
        // A text with only "ё" still counts as Cyrillic.
        cyrillic = cyrillic || (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё';
        // Nothing later in the text can change the answer once both scripts are found, so "你好
        // привет" ends the scan at "п" with the stored language.
        if (chinese && cyrillic)
            return storedLanguage;
    }
    if (chinese)
        return QStringLiteral("zh");
    if (cyrillic)
        return QStringLiteral("ru");
    return storedLanguage;
}

bool TtsRepeatFilter::accept(const QString &text, bool repeat, qint64 nowMs)
{
    // Example: after an accepted tap at 1000 ms, the same text is dropped at 1499 and accepted at
    // 1500. The drop at 1499 does not extend the wait. A first tap has no stored time and passes,
    // and so does a different text.
    if (!repeat && m_lastTime && text == m_lastText && nowMs - *m_lastTime < windowMs) {
        hybridTtsServiceLog(
            u"[防抖] 忽略快速重复点击 - 距离上次播放: " + QString::number(nowMs - *m_lastTime) + u"ms, 文本: " + text);
        return false;
    }
    // An accepted repeat is stored as well, so a plain tap on the same text within 500 ms of it is
    // dropped.
    m_lastTime = nowMs;
    m_lastText = text;
    return true;
}

// Takes the play generation at the moment of the call, so it must run after speak has raised the
// generation. Without a player the generation is 0.
TtsHandlerContext HybridTtsService::createHandlerContext(std::shared_ptr<TtsRequestTrail> trail) const
{
    // The player owns the one play generation, so a stop anywhere makes older
    // streams stale and never a fresh one.
    return TtsHandlerContext {m_engineFactory, m_cacheManager, m_audioPlayer, m_settingsManager, m_sherpa,
        m_audioPlayer ? m_audioPlayer->playGeneration() : 0, std::move(trail), m_attempts};
}

QCoro::Task<bool> HybridTtsService::speak(QString text, TtsSpeakOptions options)
{
    if (text.isEmpty())
        co_return false;
    QPointer<HybridTtsService> self = this;
    if (isPlaying()) {
        hybridTtsServiceLog(
            QStringLiteral("🛑 检测到正在播放或处理中，立即停止并取消之前的请求"));
        co_await stop();
        // Leaves the stopped output 50 ms to settle before new speech starts. The service may be
        // destroyed during this wait, so self is checked before any member is used again.
        co_await Timers::sleep(stopSettleMs);
        if (!self)
            co_return false;
    }
    if (!m_repeats.accept(text, options.repeat, Clock::current().nowMs()))
        co_return false;
    if (!m_audioPlayer || !m_settingsManager || !m_engineFactory) {
        hybridTtsServiceLog(QStringLiteral("播放失败: 语音服务未就绪"));
        co_return false;
    }
    // Raising the generation before dispatch builds its context gives this request a number of its
    // own, which sets it apart from streams begun earlier.
    m_audioPlayer->incrementGeneration();
    m_audioPlayer->setCurrentPlayingText(text);

    QString language = options.language;
    // Detection runs only when the caller names no language; a given one is used unchanged, even
    // if the text is in another script.
    if (language.isEmpty()) {
        language = detectLanguage(text, m_settingsManager->language());
        if (language == u"zh" && m_settingsManager->language() != u"zh")
            hybridTtsServiceLog(QStringLiteral("自动检测到中文文本，使用中文TTS"));
        else if (language == u"ru" && m_settingsManager->language() != u"ru")
            hybridTtsServiceLog(QStringLiteral("自动检测到俄语文本，使用俄语TTS"));
    }
    const QString voice = options.voice.isEmpty() ? m_settingsManager->voice() : options.voice;
    // The rate is optional rather than tested against zero, so a custom rate of 0.0 counts as
    // given and is not replaced by the stored one.
    const double rate = options.customRate.value_or(m_settingsManager->rate());
    hybridTtsServiceLog(u"准备播放 - 当前引擎: " + Tts::qualifiedName(currentEngine()) + u", 语言: " + language
        + u", 文本: " + text.left(20) + u"...");
    co_return co_await dispatch(text, language, voice, rate);
}

// Runs the chosen engine's handler first, with a fallback that the handler may call itself. If
// that gives false, the variable `then` names one more path to try from here. The engine is read
// once at the switch, so changing the setting during playback does not redirect a running request.
QCoro::Task<bool> HybridTtsService::dispatch(QString text, QString language, QString voice, double rate)
{
    QPointer<HybridTtsService> self = this;
    // This is the only place where a trail is created. The handler, the three fallbacks and the
    // second try below share it, which is how they know what this request has already used.
    const TtsHandlerContext context = createHandlerContext(std::make_shared<TtsRequestTrail>());
    // Named, not temporaries: GCC 12 destroys temporaries of a co_await expression too early.
    const TtsWordsFallback toWords = wordsFallback(context);
    const TtsFirstCloudFallback toFirstCloud = firstCloudFallback(context);
    const TtsOfflineFallback toOffline = offlineFallback(context);
    // The facade's own second try after the engine's path, when it has one.
    enum class Then { nothing, firstCloud, offline };
    Then then = Then::nothing;
    QString failedText;
    bool played = false;
    switch (currentEngine()) {
    case TtsEngineType::system:
        if (isSystemTtsAvailable()) {
            played = co_await TtsHandlersManager::speakWithSystemTts(text, language, context, toWords, rate);
            then = Then::firstCloud;
            failedText = QStringLiteral("系统TTS播放失败，尝试 Edge TTS 回退");
            break;
        }
        // The stored engine setting stays as it is: only this request moves to Qwen, with word
        // audio as the handler's own fallback and the first cloud server as the step after it.
        hybridTtsServiceLog(QStringLiteral("系统TTS不可用"));
        hybridTtsServiceLog(QStringLiteral("尝试 Qwen TTS"));
        played = co_await TtsHandlersManager::speakWithQwenTts(text, language, voice, context, toWords, rate);
        then = Then::firstCloud;
        failedText = QStringLiteral("回退到 Edge TTS");
        break;
    case TtsEngineType::edgeTts:
        hybridTtsServiceLog(QStringLiteral("使用 Edge TTS 播放"));
        played = co_await fallbackToEdgeTts(context, text, language, voice, rate);
        then = Then::offline;
        failedText = QStringLiteral("Edge TTS 播放失败，尝试离线 TTS 回退");
        break;
    case TtsEngineType::edgeTtsV2:
        hybridTtsServiceLog(QStringLiteral(" 使用 Edge TTS V2 播放（流式优化）"));
        played = co_await EdgeTtsV2Handler::speak(text, language, voice, context, toOffline, rate);
        then = Then::offline;
        failedText = QStringLiteral("Edge TTS V2 播放失败，尝试离线 TTS 回退");
        break;
    case TtsEngineType::qwenTts:
        hybridTtsServiceLog(QStringLiteral("使用 Qwen TTS 播放"));
        played = co_await TtsHandlersManager::speakWithQwenTts(text, language, voice, context, toWords, rate);
        then = Then::firstCloud;
        failedText = QStringLiteral("Qwen TTS 播放失败，尝试 Edge TTS 回退");
        break;
    // The word-audio and offline handlers receive the first cloud server as their own fallback.
    // `then` stays nothing for both, so their answer is final.
    case TtsEngineType::wordsTtsApi:
        hybridTtsServiceLog(QStringLiteral("使用 有道 ttsAPI 播放"));
        played = co_await TtsHandlersManager::speakWithWordsTtsApi(text, language, voice, context, toFirstCloud);
        break;
    case TtsEngineType::sherpaOnnx:
        hybridTtsServiceLog(QStringLiteral("使用 Sherpa-ONNX 离线TTS 播放"));
        played = co_await TtsHandlersManager::speakWithSherpa(text, language, rate, context, toFirstCloud);
        break;
    }
    // The self check has to come before the fallbacks below, since they are member calls and the
    // service may have gone while the handler ran.
    if (played || !self || then == Then::nothing)
        co_return played;
    hybridTtsServiceLog(failedText);
    // The context is reused, not rebuilt. A new one would pick up the generation raised by a stop
    // in the meantime, and a cancelled request would look current again.
    if (then == Then::firstCloud)
        co_return co_await fallbackToEdgeTts(context, text, language, voice, rate);
    co_return co_await fallbackToSherpa(context, text, language, rate);
}

// The first cloud path names word audio as its next step, and word audio names the first cloud
// path in turn. The context must therefore be passed on with its trail; a fresh trail would forget
// which of the two has run.
QCoro::Task<bool> HybridTtsService::fallbackToEdgeTts(
    TtsHandlerContext context, QString text, QString language, QString voice, double rate)
{
    const TtsWordsFallback next = wordsFallback(context);
    co_return co_await TtsHandlersManager::speakWithEdgeTts(text, language, voice, rate, context, next);
}

QCoro::Task<bool> HybridTtsService::fallbackToWordsTts(
    TtsHandlerContext context, QString text, QString language, QString voice)
{
    const TtsFirstCloudFallback next = firstCloudFallback(context);
    co_return co_await TtsHandlersManager::speakWithWordsTtsApi(text, language, voice, context, next);
}

// Takes no voice, unlike the cloud paths: the offline engine is given only the text, the language
// and the rate.
QCoro::Task<bool> HybridTtsService::fallbackToSherpa(
    TtsHandlerContext context, QString text, QString language, double rate)
{
    const TtsFirstCloudFallback next = firstCloudFallback(context);
    co_return co_await TtsHandlersManager::speakWithSherpa(text, language, rate, context, next);
}

// The hand-overs keep the request's trail, so each path runs once per request.
TtsWordsFallback HybridTtsService::wordsFallback(TtsHandlerContext context)
{
    // The captures live in the closure, not in the coroutine's frame, so the closure has to
    // outlive the call it started. That is why callers keep it in a named local until their
    // co_await returns. The weak self turns a call after the service's end into a plain false.
    return [self = QPointer(this), context](QString text, QString language, QString voice) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->fallbackToWordsTts(context, text, language, voice);
    };
}

TtsFirstCloudFallback HybridTtsService::firstCloudFallback(TtsHandlerContext context)
{
    // The context is captured by value, so the fallback carries the request's generation and trail
    // even after the function that built it has returned.
    return [self = QPointer(this), context](
               QString text, QString language, QString voice, double rate) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->fallbackToEdgeTts(context, text, language, voice, rate);
    };
}

TtsOfflineFallback HybridTtsService::offlineFallback(TtsHandlerContext context)
{
    return [self = QPointer(this), context](QString text, QString language, double rate) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->fallbackToSherpa(context, text, language, rate);
    };
}

QCoro::Task<bool> HybridTtsService::preloadAudio(QString text, TtsSpeakOptions options)
{
    if (text.isEmpty() || !m_settingsManager || !m_cacheManager || !m_engineFactory)
        co_return false;
    const TtsEngineType engine = currentEngine();
    const QString language = options.language.isEmpty() ? m_settingsManager->language() : options.language;
    const QString voice = options.voice.isEmpty() ? m_settingsManager->voice() : options.voice;
    const double rate = options.customRate.value_or(m_settingsManager->rate());
    hybridTtsServiceLog(
        u"📥 [预加载请求] 文本: \"" + text + u"\", 引擎: " + Tts::qualifiedName(engine) + u", 语言: " + language);
    if (engine == TtsEngineType::system || engine == TtsEngineType::sherpaOnnx)
        co_return true;
    // Keyed exactly as the word-audio speak path keys it, so speaking finds it.
    const QString serviceLanguage = TtsEngineFactory::normalizeYoudaoLanguage(language);
    const QStringList wordsVoices = TtsEngineFactory::getWordsVoices(serviceLanguage);
    // The condition groups as (contains or empty) ? voice : first. With voices A and B, a request
    // for C becomes A, while a language without a voice list keeps the requested name.
    const QString wordsVoice = wordsVoices.contains(voice) || wordsVoices.isEmpty() ? voice : wordsVoices.first();
    // Word audio is keyed with a fixed rate of 0.0, so one clip serves whatever rate is set. The
    // other engines have the rate in their key, so a changed rate means a new download.
    const QString key = engine == TtsEngineType::wordsTtsApi
        ? TtsCacheManager::generateCacheKey(text, serviceLanguage, wordsVoice, 0.0)
        : TtsCacheManager::generateCacheKey(text, language, voice, rate);
    if (m_cacheManager->isCached(key)) {
        hybridTtsServiceLog(u"✅ [缓存命中] 跳过预加载: " + text);
        co_return true;
    }
    if (engine == TtsEngineType::wordsTtsApi)
        co_return co_await preloadWords(text, language, voice, rate, key);
    // The system, offline and word-audio engines have returned above, so the last branch can only
    // mean the second cloud server.
    const TtsFetch fetch = engine == TtsEngineType::qwenTts ? m_attempts->fetchQwen
        : engine == TtsEngineType::edgeTts                  ? m_attempts->fetchFirstCloud
                                                            : m_attempts->fetchSecondCloud;
    co_return co_await fetchAndCache(fetch, text, language, voice, rate, key, key);
}

// Uses two names on purpose. The file is named after this server's own language, voice and rate,
// while the clip is registered under the caller's word-audio key. A later lookup for word audio
// then finds the substitute clip.
QCoro::Task<bool> HybridTtsService::preloadFromSecondCloud(
    QString text, QString language, QString voice, double rate, QString key)
{
    const QString fileName = TtsCacheManager::generateCacheKey(text, language, voice, rate);
    co_return co_await fetchAndCache(m_attempts->fetchSecondCloud, text, language, voice, rate, fileName, key);
}

QCoro::Task<bool> HybridTtsService::fetchAndCache(
    TtsFetch fetch, QString text, QString language, QString voice, double rate, QString fileName, QString key)
{
    // A fetch function may be unset, for example in a replaced set of attempts; calling an empty
    // one would throw, so it counts as a failed download.
    if (!fetch)
        co_return false;
    QPointer<HybridTtsService> self = this;
    const std::optional<QString> file = co_await fetch(m_engineFactory, text, language, voice, fileName, rate);
    // The download can outlast the service or the cache, so both are checked again before the clip
    // is registered. A failed download leaves the cache untouched.
    if (!self || !file || !m_cacheManager)
        co_return false;
    m_cacheManager->cacheAudio(key, *file);
    co_return true;
}

QCoro::Task<bool> HybridTtsService::preloadWords(
    QString text, QString language, QString voice, double rate, QString key)
{
    QPointer<HybridTtsService> self = this;
    const qint64 now = Clock::current().nowMs();
    // After a failure at time 0, a preload at 299,999 ms still skips word audio, and one at
    // 300,000 tries it again. If that try fails too, a new five-minute period starts.
    if (!m_wordsAvailable && m_wordsLastFailure && now - *m_wordsLastFailure < wordsRetryAfterMs) {
        hybridTtsServiceLog(u"有道TTS暂时不可用（最近失败），直接使用Edge TTS V2预加载 - 文本: " + text);
        co_return co_await preloadFromSecondCloud(text, language, voice, rate, key);
    }
    const QString serviceLanguage = TtsEngineFactory::normalizeYoudaoLanguage(language);
    const QStringList voices = TtsEngineFactory::getWordsVoices(serviceLanguage);
    // The replacement voice is used for the word-audio request only. The fallback gets the
    // original language and voice, because it builds its own file name from them.
    const QString checked = voices.contains(voice) || voices.isEmpty() ? voice : voices.first();
    // No co_await inside a conditional expression: g++ 12 frees its temporaries too early.
    std::optional<QString> file;
    // Without a fetch function, file stays empty and the code below treats it like a failed
    // download. The rate of 0.0 matches the one in the cache key.
    if (m_attempts->fetchWords)
        file = co_await m_attempts->fetchWords(m_engineFactory, text, serviceLanguage, checked, key, 0.0);
    if (!self)
        co_return false;
    if (!file) {
        hybridTtsServiceLog(u"[预加载回退] 有道TTS失败，立即使用Edge TTS V2预加载 - 文本: " + text);
        // The failure is noted before the fallback is awaited, so preloads that start meanwhile go
        // straight to the second cloud server.
        m_wordsAvailable = false;
        // The clock is read again because the failed download may have taken a while: the pause
        // counts from the failure, not from the request.
        m_wordsLastFailure = Clock::current().nowMs();
        const bool cached = co_await preloadFromSecondCloud(text, language, voice, rate, key);
        hybridTtsServiceLog((cached ? u"[预加载回退成功] Edge TTS V2已缓存，播放时将直接使用 - 文本: "_qs
                                    : u"[预加载回退失败] Edge TTS V2下载也失败 - 文本: "_qs)
            + text);
        co_return cached;
    }
    m_wordsAvailable = true;
    m_wordsLastFailure.reset();
    if (m_cacheManager)
        m_cacheManager->cacheAudio(key, *file);
    co_return true;
}

// Both pointers are copied first, so nothing after the first wait reads a member and the clearing
// can go on even if this service is destroyed. Each is weak and checked just before its use.
QCoro::Task<> HybridTtsService::clearCache()
{
    QPointer<TtsCacheManager> cache = m_cacheManager;
    QPointer<SherpaOnnxTtsService> sherpa = m_sherpa;
    if (cache)
        co_await cache->clearCache();
    if (sherpa) {
        co_await sherpa->clearCache();
        hybridTtsServiceLog(QStringLiteral("Sherpa TTS 缓存已清理"));
    }
}

// Contains no wait, so it has finished by the time the call returns, even for a caller that does
// not await it.
QCoro::Task<> HybridTtsService::stop()
{
    if (m_audioPlayer) {
        m_audioPlayer->setCurrentPlayingText({});
        m_audioPlayer->stop(); // raises the play generation
    }
    // The platform synthesiser is a separate output that stopping the player does not reach, so it
    // needs its own call. The factory may return no synthesiser even when it is there itself.
    if (isSystemTtsAvailable() && m_engineFactory) {
        if (SystemSpeechSynthesizer *synth = m_engineFactory->systemTts()) {
            synth->stop();
            hybridTtsServiceLog(QStringLiteral("系统TTS已停止"));
        }
    }
    hybridTtsServiceLog(QStringLiteral("显式停止：重置进度并完成等待"));
    co_return;
}

QCoro::Task<> HybridTtsService::pause()
{
    if (m_audioPlayer)
        m_audioPlayer->pause();
    if (isSystemTtsAvailable() && m_engineFactory) {
        if (SystemSpeechSynthesizer *synth = m_engineFactory->systemTts()) {
            synth->pause();
            hybridTtsServiceLog(QStringLiteral("系统TTS已暂停"));
        }
    }
    co_return;
}

QCoro::Task<> HybridTtsService::resume()
{
    if (!m_audioPlayer) {
        hybridTtsServiceLog(QStringLiteral("继续播放失败: 播放器不可用"));
        co_return;
    }
    m_audioPlayer->resume();
    hybridTtsServiceLog(QStringLiteral("音频播放器已恢复"));
}

// Without a player there is nothing to wait for, so the answer is true at once and not a timeout.
QCoro::Task<bool> HybridTtsService::waitForCompletion(qint64 timeoutMs)
{
    QPointer<TtsAudioPlayer> player = m_audioPlayer;
    if (!player)
        co_return true;
    co_return co_await player->waitForCompletion(timeoutMs);
}

// This and the getters below give a fixed value while the settings store is not there, as before
// initialize has run: 0.0 for the rate, 1.0 for volume, pitch and speed, true for auto play, "ru"
// for the language.
double HybridTtsService::rate() const
{
    return m_settingsManager ? m_settingsManager->rate() : 0.0;
}
double HybridTtsService::volume() const
{
    return m_settingsManager ? m_settingsManager->volume() : 1.0;
}
double HybridTtsService::pitch() const
{
    return m_settingsManager ? m_settingsManager->pitch() : 1.0;
}
double HybridTtsService::playbackSpeed() const
{
    return m_settingsManager ? m_settingsManager->playbackSpeed() : 1.0;
}
bool HybridTtsService::autoPlay() const
{
    return m_settingsManager ? m_settingsManager->autoPlay() : true;
}
QString HybridTtsService::voice() const
{
    return m_settingsManager ? m_settingsManager->voice() : QString();
}
QString HybridTtsService::language() const
{
    return m_settingsManager ? m_settingsManager->language() : QStringLiteral("ru");
}
TtsEngineType HybridTtsService::currentEngine() const
{
    return m_engineFactory ? m_engineFactory->currentEngine() : Tts::defaultEngineType;
}
bool HybridTtsService::isPlaying() const
{
    return m_audioPlayer && m_audioPlayer->isPlaying();
}
bool HybridTtsService::isSystemTtsAvailable() const
{
    return m_engineFactory && m_engineFactory->isSystemTtsAvailable();
}

// The setters below call the store first and pass its answer in here. A refused value or a missing
// store arrives as false, so no signal is sent and bound views keep their values.
bool HybridTtsService::announced(bool stored)
{
    if (stored)
        Q_EMIT settingsChanged();
    return stored;
}

bool HybridTtsService::setRate(double value)
{
    return announced(m_settingsManager && m_settingsManager->setRate(value));
}
bool HybridTtsService::setVolume(double value)
{
    return announced(m_settingsManager && m_settingsManager->setVolume(value));
}
bool HybridTtsService::setPitch(double value)
{
    return announced(m_settingsManager && m_settingsManager->setPitch(value));
}
bool HybridTtsService::setPlaybackSpeed(double value)
{
    return announced(m_settingsManager && m_settingsManager->setPlaybackSpeed(value));
}
bool HybridTtsService::setLanguage(const QString &value)
{
    return announced(m_settingsManager && m_settingsManager->setLanguage(value));
}
bool HybridTtsService::setAutoPlay(bool value)
{
    return announced(m_settingsManager && m_settingsManager->setAutoPlay(value));
}
// Unlike the setters above, this one has no answer to pass on, so it announces the change whenever
// the store exists.
void HybridTtsService::setVoice(const QString &value)
{
    if (m_settingsManager) {
        m_settingsManager->setVoice(value);
        Q_EMIT settingsChanged();
    }
}
// Sends no signal itself. For an engine change, this class only passes on the factory's signal, as
// connected in forwardChanges.
void HybridTtsService::setEngineType(TtsEngineType type)
{
    if (m_settingsManager)
        m_settingsManager->setEngineType(type);
}

QHash<QString, QStringList> HybridTtsService::getAvailableQwenTtsVoices()
{
    return TtsEngineFactory::qwenVoiceTable();
}
QHash<QString, QStringList> HybridTtsService::getAvailableEdgeTtsVoices()
{
    return TtsEngineFactory::getAvailableEdgeTtsVoices();
}
QHash<QString, QStringList> HybridTtsService::getAvailableWordsTtsVoices()
{
    return TtsEngineFactory::wordsVoiceTable();
}

QCoro::Task<bool> HybridTtsService::testEdgeTtsConnection()
{
    QPointer<TtsEngineFactory> factory = m_engineFactory;
    if (!factory)
        co_return false;
    co_return co_await factory->testEdgeTtsConnection();
}

QCoro::Task<> HybridTtsService::promptSherpaDownloadIfNeeded()
{
    QPointer<HybridTtsService> self = this;
    QPointer<SherpaOnnxTtsService> sherpa = m_sherpa;
    if (!sherpa || m_isShowingSherpaDialog)
        co_return;
    const QString ru = QStringLiteral("ru");
    const QString zh = QStringLiteral("zh");
    const bool ruReady = co_await sherpa->isModelReady(ru);
    if (!sherpa)
        co_return;
    const bool zhReady = co_await sherpa->isModelReady(zh);
    // The dialog flag is tested again because two calls can both pass the first test while the
    // model checks are running; the one that gets here second must stop.
    if (!self || !sherpa || (ruReady && zhReady) || m_isShowingSherpaDialog)
        co_return;
    // Set before the dialog is opened, with no wait since the last test, so no other call can slip
    // in between. Within this class only the callback below lowers it again.
    m_isShowingSherpaDialog = true;
    const SherpaDownloadDialog::ShowingCallback showing = [self](bool value) {
        if (self)
            self->m_isShowingSherpaDialog = value;
    };
    // The callbacks hold a weak self because the dialog may report after the service has gone;
    // such a report is ignored.
    const SherpaDownloadDialog::ShowingCallback downloading = [self](bool value) {
        if (self)
            self->setIsSherpaDownloading(value);
    };
    co_await SherpaDownloadDialog::show(sherpa, showing, downloading);
}
