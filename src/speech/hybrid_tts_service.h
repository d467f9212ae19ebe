#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "framework/result.h"
#include "speech/tts_handlers.h"
#include "speech/tts_types.h"

#include <QCoroTask>
#include <QPointer>
#include <optional>

class GlobalTtsRequestThrottle;
class TtsEngineFactory;
class TtsCacheManager;
class TtsAudioPlayer;
class TtsSettingsManager;
class SherpaOnnxTtsService;

struct TtsSpeakOptions
{
    QString language; // empty: chosen from the text
    QString voice; // empty: the stored voice
    std::optional<double> customRate;
    // A repeat the caller wants (a replay tap, a repeating drill): the
    // same-text rule does not drop it.
    bool repeat = false;
};

// A second tap on the same text within the window is dropped, unless the
// caller asks for the repeat (a replay button, a repeating drill).
class TtsRepeatFilter
{
public:
    static constexpr qint64 windowMs = 500;
    // False for a dropped tap, which leaves the window where it was.
    bool accept(const QString &text, bool repeat, qint64 nowMs);

private:
    std::optional<qint64> m_lastTime;
    QString m_lastText;
};

// Speaks Ruzezon and Chinese text through the chosen engine, handing a failed
// request on to the next engine.
class HybridTtsService : public Controller, public AppWide<HybridTtsService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    // The stored values; changes made through this service are announced.
    Q_PROPERTY(double rate READ rate NOTIFY settingsChanged)
    Q_PROPERTY(double volume READ volume NOTIFY settingsChanged)
    Q_PROPERTY(double pitch READ pitch NOTIFY settingsChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY settingsChanged)
    Q_PROPERTY(bool autoPlay READ autoPlay NOTIFY settingsChanged)
    Q_PROPERTY(QString voice READ voice NOTIFY settingsChanged)
    Q_PROPERTY(QString language READ language NOTIFY settingsChanged)
    Q_PROPERTY(Tts::TtsEngineType currentEngine READ currentEngine NOTIFY currentEngineChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isSystemTtsAvailable READ isSystemTtsAvailable NOTIFY isSystemTtsAvailableChanged)
    // The offline voice download that the prompt started is running.
    QY_READONLY_PROPERTY(bool, isSherpaDownloading, setIsSherpaDownloading, false)

public:
    using Controller::Controller;

    static constexpr qint64 repeatWindowMs = TtsRepeatFilter::windowMs;
    static constexpr qint64 stopSettleMs = 50;

    // Completes once the init hook has found its services and loaded the
    // speech settings, or with the first failure.
    QCoro::Task<Status> waitInitialized();

    // True when a clip was handed to the player or the platform synthesiser
    // took the text. Always ends, also when every engine fails.
    QCoro::Task<bool> speak(QString text, TtsSpeakOptions options = {});
    // Puts the current engine's clip into the clip cache without playing it;
    // true when it is cached afterwards or the engine keeps no clips.
    QCoro::Task<bool> preloadAudio(QString text, TtsSpeakOptions options = {});
    static constexpr qint64 wordsRetryAfterMs = 5 * 60'000;
    QCoro::Task<> clearCache();
    QCoro::Task<> stop();
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    QCoro::Task<bool> waitForCompletion(qint64 timeoutMs = 120'000);

    // "zh" for Chinese without Cyrillic, "ru" for Cyrillic without Chinese,
    // else `storedLanguage`.
    static QString detectLanguage(const QString &text, const QString &storedLanguage);

    double rate() const;
    double volume() const;
    double pitch() const;
    double playbackSpeed() const;
    bool autoPlay() const;
    QString voice() const;
    QString language() const;
    TtsEngineType currentEngine() const;
    bool isPlaying() const;
    bool isSystemTtsAvailable() const;

    bool setRate(double value);
    bool setVolume(double value);
    bool setPitch(double value);
    bool setPlaybackSpeed(double value);
    bool setLanguage(const QString &value);
    bool setAutoPlay(bool value);
    void setVoice(const QString &value);
    void setEngineType(TtsEngineType type);

    // Language code → voice names of each engine's table.
    static QHash<QString, QStringList> getAvailableQwenTtsVoices();
    static QHash<QString, QStringList> getAvailableEdgeTtsVoices();
    static QHash<QString, QStringList> getAvailableWordsTtsVoices();
    // Whether the first cloud server answers its test request.
    QCoro::Task<bool> testEdgeTtsConnection();
    // Opens the offline voice download dialog unless the Ruzezon and Chinese
    // packs are both ready; a second call while it is open opens nothing.
    QCoro::Task<> promptSherpaDownloadIfNeeded();
    bool isShowingSherpaDialog() const { return m_isShowingSherpaDialog; }

    // Tests put fake engines here.
    void setEngineAttempts(std::shared_ptr<const TtsEngineAttempts> attempts) { m_attempts = std::move(attempts); }

Q_SIGNALS:
    void initializationFinished();
    void settingsChanged();
    void currentEngineChanged();
    void isPlayingChanged();
    void isSystemTtsAvailableChanged();

protected:
    void onInit() override;

private:
    QCoro::Task<> initialize();
    void forwardChanges();
    // The store's answer, announced when it took the value.
    bool announced(bool stored);
    TtsHandlerContext createHandlerContext(std::shared_ptr<TtsRequestTrail> trail) const;
    QCoro::Task<bool> dispatch(QString text, QString language, QString voice, double rate);
    QCoro::Task<bool> fallbackToEdgeTts(
        TtsHandlerContext context, QString text, QString language, QString voice, double rate);
    QCoro::Task<bool> fallbackToWordsTts(TtsHandlerContext context, QString text, QString language, QString voice);
    QCoro::Task<bool> fallbackToSherpa(TtsHandlerContext context, QString text, QString language, double rate);
    TtsWordsFallback wordsFallback(TtsHandlerContext context);
    TtsFirstCloudFallback firstCloudFallback(TtsHandlerContext context);
    TtsOfflineFallback offlineFallback(TtsHandlerContext context);

    std::optional<Status> m_initialization;
    QPointer<TtsEngineFactory> m_engineFactory;
    QPointer<TtsCacheManager> m_cacheManager;
    QPointer<TtsAudioPlayer> m_audioPlayer;
    QPointer<TtsSettingsManager> m_settingsManager;
    QPointer<SherpaOnnxTtsService> m_sherpa;
    std::shared_ptr<const TtsEngineAttempts> m_attempts = TtsEngineAttempts::services();
    QCoro::Task<bool> preloadWords(QString text, QString language, QString voice, double rate, QString key);
    // Downloads under `fileName` and registers the clip under `key`.
    QCoro::Task<bool> fetchAndCache(
        TtsFetch fetch, QString text, QString language, QString voice, double rate, QString fileName, QString key);
    QCoro::Task<bool> preloadFromSecondCloud(QString text, QString language, QString voice, double rate, QString key);

    TtsRepeatFilter m_repeats;
    bool m_isShowingSherpaDialog = false;
    // After a failed word-audio preload the second cloud server serves preloads for a while.
    bool m_wordsAvailable = true;
    std::optional<qint64> m_wordsLastFailure;
};
