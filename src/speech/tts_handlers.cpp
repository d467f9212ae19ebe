/*
 * Carries a speech request from one engine to the next until a clip plays or the chain ends. Each
 * speak method enters its path through the request's trail, runs the matching attempt from the
 * context and lets the outcome decide whether the caller's fallback takes over. The cloud attempts
 * build a cache key, get a clip through the cache and play it, while the system voice speaks
 * directly and the offline engine writes a file. The trail has to be shared by all paths of one
 * request, since it refuses repeated and late entries and so ends circular fallbacks. Services can
 * disappear while a coroutine waits, so they are held in QPointers and tested again.
 */
#include "tts_handlers.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/offline_speech_text.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include <algorithm>

namespace {
const QString ttsHandlersTag = QStringLiteral("TtsHandlersManager");
const QString v2Tag = QStringLiteral("EdgeTtsV2Handler");

void ttsHandlersLog(const QString &message)
{
    LogUtils::printLog(ttsHandlersTag, message);
}

// The player's own answer: a missing or empty file did not play.
QCoro::Task<TtsOutcome> play(TtsHandlerContext context, std::optional<QString> file)
{
    // The file is tested before the player, so a missing clip counts as failed even when the
    // player is gone too. A missing player is an error, which callers log differently.
    if (!file)
        co_return TtsOutcome::failed;
    QPointer<TtsAudioPlayer> player = context.audioPlayer;
    if (!player)
        co_return TtsOutcome::error;
    co_return (co_await player->playAudio(*file)) ? TtsOutcome::played : TtsOutcome::failed;
}

using FactoryDownload = std::function<QCoro::Task<std::optional<QString>>(TtsEngineFactory &factory)>;

// The clip under `key`: recorded, else fetched through the cache (once per key).
QCoro::Task<std::optional<QString>> clipFor(TtsHandlerContext context, QString key, FactoryDownload fetch)
{
    QPointer<TtsCacheManager> cache = context.cacheManager;
    QPointer<TtsEngineFactory> factory = context.engineFactory;
    if (!cache)
        co_return std::nullopt;
    // The factory is tested when the cache runs the download, not when the lambda is made. The
    // lambda is a coroutine that reads its captures from the closure, so the closure must outlive
    // the wait; as a named local it stays in this frame until the await below is over.
    const TtsCacheManager::Download download = [factory, fetch]() -> QCoro::Task<std::optional<QString>> {
        if (!factory)
            co_return std::nullopt;
        co_return co_await fetch(*factory);
    };
    co_return co_await cache->getOrDownloadAudio(key, download);
}

// Speaks without a clip, so neither the cache nor the audio player takes part, and the voice
// argument is ignored. A missing synthesizer or settings manager gives error, the one outcome on
// which speakWithSystemTts hands over.
QCoro::Task<TtsOutcome> systemAttempt(TtsHandlerContext context, QString text, QString language, QString, double rate)
{
    QPointer<TtsEngineFactory> factory = context.engineFactory;
    QPointer<SystemSpeechSynthesizer> synth = factory ? factory->systemTts() : nullptr;
    if (!synth || !context.settingsManager)
        co_return TtsOutcome::error;
    // All settings are read before the first wait, so the settings manager is not needed
    // afterwards.
    const double speed = context.settingsManager->playbackSpeed();
    const double volume = context.settingsManager->volume();
    const double pitch = context.settingsManager->pitch();
    co_await synth->setLanguage(language);
    // The synthesizer may have been deleted while the language was being set.
    if (!synth)
        co_return TtsOutcome::error;
    // A playback speed of 1 is the neutral point and becomes 0. Speed 1.25 with rate 0.1 gives
    // 0.35, while speed 2 with rate 0 gives 1 and is cut to 0.5.
    synth->setSpeechRate(std::clamp(speed - 1 + rate, -0.5, 0.5));
    synth->setVolume(volume);
    synth->setPitch(pitch);
    const int answer = co_await synth->speak(text);
    co_return answer == 1 ? TtsOutcome::played : TtsOutcome::failed;
}

// Fetches through the cache and plays, with the Edge preference raised for the time of the fetch
// if another engine is selected.
QCoro::Task<TtsOutcome> firstCloudAttempt(
    TtsHandlerContext context, QString text, QString language, QString voice, double rate)
{
    QPointer<TtsEngineFactory> factory = context.engineFactory;
    QPointer<TtsCacheManager> cache = context.cacheManager;
    if (!factory || !cache)
        co_return TtsOutcome::error;
    // The first server's download only serves while it is the engine or preferred.
    const bool raise = factory->currentEngine() != TtsEngineType::edgeTts;
    const bool remembered = factory->preferEdgeTts();
    if (raise)
        factory->setPreferEdgeTts(true);
    const QString key = TtsCacheManager::generateCacheKey(text, language, voice, rate);
    // The closure copies the text, voice and key, but takes the factory as a parameter, so that
    // clipFor can test that it still exists right before the call.
    const FactoryDownload fetch
        = [=](TtsEngineFactory &f) { return f.downloadAudioFromEdgeTts(text, language, voice, key, rate); };
    const std::optional<QString> file = co_await clipFor(context, key, fetch);
    // The old preference comes back whether or not a clip arrived, and before playback begins, so
    // it does not stay raised while the clip plays. The factory is tested again because it may
    // have gone during the download.
    if (raise && factory)
        factory->setPreferEdgeTts(remembered);
    co_return co_await play(context, file);
}

QCoro::Task<TtsOutcome> qwenAttempt(
    TtsHandlerContext context, QString text, QString language, QString voice, double rate)
{
    // Without this test clipFor would return no clip and play would report failed. Testing here
    // yields error instead, which makes the caller log that the service is unavailable.
    if (!context.engineFactory || !context.cacheManager)
        co_return TtsOutcome::error;
    const QString key = TtsCacheManager::generateCacheKey(text, language, voice, rate);
    const FactoryDownload fetch
        = [=](TtsEngineFactory &f) { return f.downloadAudioFromQwenTts(text, language, voice, key); };
    const std::optional<QString> file = co_await clipFor(context, key, fetch);
    co_return co_await play(context, file);
}

// Serves single words and sentences through two different downloads of the same service. The rate
// is ignored, and language and voice are adjusted before the key is built, so the key matches what
// is requested.
QCoro::Task<TtsOutcome> wordsAttempt(TtsHandlerContext context, QString text, QString language, QString voice, double)
{
    if (!context.engineFactory || !context.cacheManager)
        co_return TtsOutcome::error;
    const bool sentence = TtsHandlersManager::isSentenceText(text);
    const QString serviceLanguage = TtsEngineFactory::normalizeYoudaoLanguage(language);
    const QStringList voices = TtsEngineFactory::getWordsVoices(serviceLanguage);
    // A voice that is not in the language's list is replaced by the list's first: with voices a
    // and b, a request for c uses a. An empty list keeps the voice as given, which also avoids
    // calling first() on an empty list.
    const QString checked = voices.contains(voice) || voices.isEmpty() ? voice : voices.first();
    // Every clip of this engine is keyed with rate 0.
    const QString key = TtsCacheManager::generateCacheKey(text, serviceLanguage, checked, 0.0);
    const FactoryDownload fetch = [=](TtsEngineFactory &f) {
        return sentence ? f.downloadAudioFromYoudaoSentences(text, serviceLanguage, checked, key)
                        : f.downloadAudioFromWordsTtsApi(text, serviceLanguage, checked, key);
    };
    const std::optional<QString> file = co_await clipFor(context, key, fetch);
    co_return co_await play(context, file);
}

// Needs no network and no cache: the service writes a file, which is then played. The voice is
// ignored, since the model follows from the language and the chosen model variants.
QCoro::Task<TtsOutcome> offlineAttempt(TtsHandlerContext context, QString text, QString language, QString, double rate)
{
    QPointer<SherpaOnnxTtsService> sherpa = context.sherpaService;
    if (!sherpa)
        co_return TtsOutcome::error;
    const QString lang = OfflineSpeechText::languageOf(language);
    const QString modelKey = OfflineSpeechText::modelKeyFor(lang, sherpa->ruModelVariant(), sherpa->zhModelVariant());
    // Kept apart from failed and error, because speakWithSherpa hands over to another engine on
    // this outcome alone.
    if (!co_await sherpa->isModelReady(modelKey))
        co_return TtsOutcome::notReady;
    if (!sherpa)
        co_return TtsOutcome::error;
    const std::optional<QString> file = co_await sherpa->synthesizeToFile(lang, text, rate);
    co_return co_await play(context, file);
}

// Downloads the clip as a file after the streamed audio has already played. It is started without
// being awaited, so it must own its arguments, and its result shows up in the cache and the log
// alone.
QCoro::Task<> cacheInBackground(
    TtsHandlerContext context, QString text, QString language, QString voice, QString key, double rate)
{
    QPointer<TtsEngineFactory> factory = context.engineFactory;
    if (!factory)
        co_return;
    const std::optional<QString> file = co_await factory->downloadAudioFromEdgeTtsV2(text, language, voice, key, rate);
    QPointer<TtsCacheManager> cache = context.cacheManager;
    if (file && cache) {
        // This download does not go through clipFor, so the finished file has to be recorded under
        // the key by hand.
        cache->cacheAudio(key, *file);
        LogUtils::printLog(v2Tag, u"Edge TTS V2 后台缓存完成: " + *file);
    } else {
        LogUtils::printLog(v2Tag, QStringLiteral("Edge TTS V2 后台缓存失败: 未取得音频"));
    }
}

// Tries three sources in order: a recorded clip, a download through the cache, and the streaming
// interface. A clip that exists but does not play moves on to the next source like a missing one.
QCoro::Task<TtsOutcome> secondCloudAttempt(
    TtsHandlerContext context, QString text, QString language, QString voice, double rate)
{
    QPointer<TtsEngineFactory> factory = context.engineFactory;
    QPointer<TtsCacheManager> cache = context.cacheManager;
    if (!factory || !cache)
        co_return TtsOutcome::error;
    const QString key = TtsCacheManager::generateCacheKey(text, language, voice, rate);
    if (const std::optional<QString> cached = cache->getAudioFromCache(key)) {
        LogUtils::printLog(v2Tag, u"Edge TTS V2 使用缓存音频: " + *cached);
        const TtsOutcome outcome = co_await play(context, cached);
        if (outcome == TtsOutcome::played)
            co_return outcome;
    }
    const QString length = QString::number(text.size());
    LogUtils::printLog(v2Tag, u"优先下载音频到缓存（文本长度: " + length + u" 字符）");
    const FactoryDownload fetch
        = [=](TtsEngineFactory &f) { return f.downloadAudioFromEdgeTtsV2(text, language, voice, key, rate); };
    const std::optional<QString> file = co_await clipFor(context, key, fetch);
    if (file) {
        LogUtils::printLog(v2Tag, u"Edge TTS V2 下载完成，开始播放: " + *file);
        if (co_await play(context, file) == TtsOutcome::played)
            co_return TtsOutcome::played;
    }
    LogUtils::printLog(v2Tag, u"下载失败，尝试流式接口回退（文本长度: " + length + u" 字符）");
    // Streaming is the last resort and is limited to 5000 UTF-16 units; a text of 5001 fails here,
    // and speak goes on to the offline voice. The factory is tested again after the waits above,
    // since the next step dereferences it.
    if (text.size() > 5000 || !factory)
        co_return TtsOutcome::failed;
    LogUtils::printLog(v2Tag, QStringLiteral("尝试流式接口（不推荐，很慢）"));
    const std::optional<QByteArray> bytes = co_await factory->getEdgeTtsV2AudioStream(text, language, voice, rate);
    QPointer<TtsAudioPlayer> player = context.audioPlayer;
    // The order of the tests matters: the bytes and the player must exist before either is
    // dereferenced. The context's generation goes along with the stream to the player.
    if (bytes && player && co_await player->playAudioStream(*bytes, context.generation)) {
        // Not awaited, so the caller learns at once that the clip played. The streamed bytes are
        // not stored; the file is fetched separately, unless the key has been recorded by now.
        if (cache && !cache->isCached(key))
            cacheInBackground(context, text, language, voice, key, rate);
        co_return TtsOutcome::played;
    }
    LogUtils::printLog(v2Tag, QStringLiteral("流式接口也失败，回退到离线TTS"));
    co_return TtsOutcome::failed;
}

// A finished task without a clip, for plain functions that must return a task but have nothing to
// download.
QCoro::Task<std::optional<QString>> noClip()
{
    co_return std::nullopt;
}

// Runs the path's own try once per request; the outcome decides the hand-over.
QCoro::Task<std::optional<TtsOutcome>> tryPath(TtsHandlerContext context, TtsPath path, TtsAttempt attempt,
    QString text, QString language, QString voice, double rate)
{
    // The empty result means the path was not allowed to start, which differs from an attempt that
    // ran and failed: callers then stop instead of handing over. A context without a trail is
    // refused as well.
    if (!context.trail || !context.trail->enter(path)) {
        ttsHandlersLog(QStringLiteral("该引擎已为本次请求尝试过或已超时，不再回退"));
        co_return std::nullopt;
    }
    // The path is already marked as tried here, so an attempt that is not set still uses up its
    // one entry.
    if (!attempt)
        co_return TtsOutcome::error;
    co_return co_await attempt(context, text, language, voice, rate);
}

struct Request
{
    QString text, language, voice;
    double rate;
};
// An empty line is not logged, which lets a caller stay silent about one kind of failure.
struct FailureLines
{
    QString tag, onError, onFailure;
};

// The path's own try; anything but a played clip goes on to `next`.
QCoro::Task<bool> tryOrHandOver(TtsHandlerContext context, TtsPath path, TtsAttempt attempt, Request request,
    FailureLines lines, std::function<QCoro::Task<bool>()> next)
{
    const auto outcome
        = co_await tryPath(context, path, attempt, request.text, request.language, request.voice, request.rate);
    // The fallback is not called here, and this is what ends a circle: if words hands over to Edge
    // and Edge leads back to words, the second entry is refused and the request ends with false.
    if (!outcome)
        co_return false;
    if (*outcome == TtsOutcome::played)
        co_return true;
    // Only error selects the first line; failed and notReady share the second.
    const QString line = *outcome == TtsOutcome::error ? lines.onError : lines.onFailure;
    if (!line.isEmpty())
        LogUtils::printLog(lines.tag, line);
    co_return co_await next();
}
} // namespace

// The deadline is fixed once at construction, so all paths of the request share the same span and
// a later path gets what the earlier ones left.
TtsRequestTrail::TtsRequestTrail() : m_deadline(Clock::current().nowMs() + deadlineMs)
{ }

// Tests and marks in one step, so a true answer uses up the path and must be followed by the
// attempt. At the exact millisecond of the deadline entry is already refused. An attempt that has
// started is not cut short by the deadline.
bool TtsRequestTrail::enter(TtsPath path)
{
    if (Clock::current().nowMs() >= m_deadline || m_tried.contains(path))
        return false;
    m_tried.insert(path);
    return true;
}

// Supplies the real services for both uses: the attempts play a clip, the fetches just download
// one. The object is built on the first call and shared as const afterwards.
std::shared_ptr<const TtsEngineAttempts> TtsEngineAttempts::services()
{
    // The preloads come straight from the factory's downloads, keyed by the caller.
    const TtsFetch fetchFirstCloud = [](TtsEngineFactory *f, QString text, QString language, QString voice,
                                         QString key, double rate) -> QCoro::Task<std::optional<QString>> {
        if (!f)
            return noClip();
        return f->downloadAudioFromEdgeTts(text, language, voice, key, rate);
    };
    const TtsFetch fetchSecondCloud = [](TtsEngineFactory *f, QString text, QString language, QString voice,
                                          QString key, double rate) -> QCoro::Task<std::optional<QString>> {
        if (!f)
            return noClip();
        return f->downloadAudioFromEdgeTtsV2(text, language, voice, key, rate);
    };
    const TtsFetch fetchQwen = [](TtsEngineFactory *f, QString text, QString language, QString voice, QString key,
                                   double) -> QCoro::Task<std::optional<QString>> {
        if (!f)
            return noClip();
        return f->downloadAudioFromQwenTts(text, language, voice, key);
    };
    const TtsFetch fetchWords = [](TtsEngineFactory *f, QString text, QString language, QString voice, QString key,
                                    double) -> QCoro::Task<std::optional<QString>> {
        if (!f)
            return noClip();
        // Language, voice and key pass through unchanged, whereas wordsAttempt adjusts them first.
        // A caller that wants both to share a clip has to prepare them the same way.
        return TtsHandlersManager::isSentenceText(text) ? f->downloadAudioFromYoudaoSentences(text, language, voice, key)
                                                        : f->downloadAudioFromWordsTtsApi(text, language, voice, key);
    };
    // The fields are filled by position, so this list must follow their order in the struct.
    // Swapping two entries of the same type would still compile and send requests to the wrong
    // engine.
    static const auto attempts = std::make_shared<const TtsEngineAttempts>(
        TtsEngineAttempts {systemAttempt, firstCloudAttempt, secondCloudAttempt, qwenAttempt, wordsAttempt,
            offlineAttempt, fetchFirstCloud, fetchSecondCloud, fetchQwen, fetchWords});
    return attempts;
}

// Without settings the rate is 0.0, the same neutral value the words path uses for its clips.
double TtsHandlerContext::storedRate() const
{
    return settingsManager ? settingsManager->rate() : 0.0;
}

QString TtsHandlerContext::storedVoice() const
{
    return settingsManager ? settingsManager->voice() : QString();
}

QString TtsHandlerContext::storedLanguage() const
{
    return settingsManager ? settingsManager->language() : QStringLiteral("ru");
}

// Decides between the word and the sentence service. Whitespace, a listed mark or more than 80
// UTF-16 units makes a sentence: "hello" is a word, "hello," and "hello world" are sentences. An
// empty text counts as a word, and so does "don't", as the apostrophe is not listed.
bool TtsHandlersManager::isSentenceText(const QString &text)
{
    static const QString marks = QStringLiteral(".,!?:;…，。！？；：、");
    if (text.size() > 80)
        return true;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || marks.contains(c); });
}

// Does not use tryOrHandOver, because here a voice that was available but failed to speak ends the
// request with false. Only an unavailable system voice goes on to the fallback.
QCoro::Task<bool> TtsHandlersManager::speakWithSystemTts(
    QString text, QString language, TtsHandlerContext context, TtsWordsFallback fallback, double rate)
{
    ttsHandlersLog(u"使用系统TTS播放: " + text);
    const QString noVoice;
    const auto outcome
        = co_await tryPath(context, TtsPath::system, context.attempts->system, text, language, noVoice, rate);
    if (!outcome)
        co_return false;
    if (*outcome != TtsOutcome::error)
        co_return *outcome == TtsOutcome::played;
    ttsHandlersLog(QStringLiteral("系统TTS播放失败: 系统TTS不可用"));
    // This path receives no voice of its own, so the fallback gets the one from the settings.
    const QString storedVoice = context.storedVoice();
    co_return co_await fallback(text, language, storedVoice);
}

// Arguments of a coroutine call are built as named values first: GCC 12
// destroys temporaries of a co_await expression too early.
QCoro::Task<bool> TtsHandlersManager::speakWithEdgeTts(QString text, QString language, QString voice,
    std::optional<double> rate, TtsHandlerContext context, TtsWordsFallback fallback)
{
    // A rate that was passed wins even if it is 0.0; the stored rate is used only when the
    // argument is empty.
    const Request request {text, language, voice, rate.value_or(context.storedRate())};
    const FailureLines lines {ttsHandlersTag, QStringLiteral("Edge TTS播放失败: 服务不可用"), {}};
    // The closure owns copies of the texts and of the fallback, and as a named local it lives in
    // this frame until the handed-over request is finished.
    const std::function<QCoro::Task<bool>()> next = [=] { return fallback(text, language, voice); };
    co_return co_await tryOrHandOver(context, TtsPath::firstCloud, context.attempts->firstCloud, request, lines, next);
}

// The rate is a plain value here, so the stored rate is not consulted. The fallback receives the
// same text, language and voice as this path.
QCoro::Task<bool> TtsHandlersManager::speakWithQwenTts(
    QString text, QString language, QString voice, TtsHandlerContext context, TtsWordsFallback fallback, double rate)
{
    const Request request {text, language, voice, rate};
    const FailureLines lines {ttsHandlersTag, QStringLiteral("Qwen TTS 播放失败: 服务不可用"), {}};
    const std::function<QCoro::Task<bool>()> next = [=] { return fallback(text, language, voice); };
    co_return co_await tryOrHandOver(context, TtsPath::qwen, context.attempts->qwen, request, lines, next);
}

QCoro::Task<bool> TtsHandlersManager::speakWithWordsTtsApi(
    QString text, QString language, QString voice, TtsHandlerContext context, TtsFirstCloudFallback fallback)
{
    // The fallback gets the stored voice instead of the one requested here, together with rate
    // 0.0.
    const QString storedVoice = context.storedVoice();
    const Request request {text, language, voice, 0.0};
    const FailureLines lines {ttsHandlersTag, QStringLiteral("有道 ttsAPI 播放失败: 服务不可用"), {}};
    const std::function<QCoro::Task<bool>()> next = [=] { return fallback(text, language, storedVoice, 0.0); };
    co_return co_await tryOrHandOver(context, TtsPath::words, context.attempts->words, request, lines, next);
}

// Hands over only while the model is not ready. A failed synthesis or a missing service ends the
// request with false, so the offline voice can stand at the end of a chain.
QCoro::Task<bool> TtsHandlersManager::speakWithSherpa(QString text, QString language, std::optional<double> rate,
    TtsHandlerContext context, TtsFirstCloudFallback fallback)
{
    const double r = rate.value_or(context.storedRate());
    const QString noVoice;
    const auto outcome
        = co_await tryPath(context, TtsPath::offline, context.attempts->offline, text, language, noVoice, r);
    if (!outcome)
        co_return false;
    if (*outcome == TtsOutcome::notReady) {
        ttsHandlersLog(u"Sherpa 模型未就绪(" + OfflineSpeechText::languageOf(language) + u")，静默回退到Edge TTS");
        // The fallback takes the language and voice from the settings, not the language of this
        // call, but it keeps the rate worked out above.
        const QString storedLanguage = context.storedLanguage();
        const QString storedVoice = context.storedVoice();
        co_return co_await fallback(text, storedLanguage, storedVoice, r);
    }
    if (*outcome == TtsOutcome::error)
        ttsHandlersLog(QStringLiteral("Sherpa TTS 播放失败: 服务不可用"));
    co_return *outcome == TtsOutcome::played;
}

// Fills in both failure lines, so an ordinary failure is logged here as well as an unavailable
// service. The offline fallback receives no voice, only the text, language and rate.
QCoro::Task<bool> EdgeTtsV2Handler::speak(
    QString text, QString language, QString voice, TtsHandlerContext context, TtsOfflineFallback fallback, double rate)
{
    const Request request {text, language, voice, rate};
    const FailureLines lines {v2Tag, QStringLiteral(" 回退策略3：Edge TTS V2 异常，尝试离线TTS回退"),
        QStringLiteral("Edge TTS V2 完全失败，尝试离线TTS回退")};
    const std::function<QCoro::Task<bool>()> next = [=] { return fallback(text, language, rate); };
    co_return co_await tryOrHandOver(
        context, TtsPath::secondCloud, context.attempts->secondCloud, request, lines, next);
}
