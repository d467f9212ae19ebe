#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TtsEngineFactory;
class TtsCacheManager;
class TtsAudioPlayer;
class TtsSettingsManager;
class SherpaOnnxTtsService;

// The speak paths a request can take, one per engine.
enum class TtsPath { system, firstCloud, secondCloud, qwen, words, offline };

// What one engine's own try came to, before any hand-over.
enum class TtsOutcome { played, failed, error, notReady };

// The paths one request has run and when it must stop handing over. The
// cloud paths hand over to each other, so without this a request with no
// network would never end.
class TtsRequestTrail
{
public:
    static constexpr qint64 deadlineMs = 60'000;
    TtsRequestTrail();
    // False when `path` ran already for this request or its time is up.
    bool enter(TtsPath path);
    QSet<TtsPath> tried() const { return m_tried; }

private:
    QSet<TtsPath> m_tried;
    qint64 m_deadline;
};

struct TtsHandlerContext;

// One engine's own try: find or fetch the clip and hand it to the player.
using TtsAttempt = std::function<QCoro::Task<TtsOutcome>(
    TtsHandlerContext context, QString text, QString language, QString voice, double rate)>;

// A download straight into the clip folder under `key`, for preloading.
using TtsFetch = std::function<QCoro::Task<std::optional<QString>>(
    TtsEngineFactory *factory, QString text, QString language, QString voice, QString key, double rate)>;

struct TtsEngineAttempts
{
    TtsAttempt system, firstCloud, secondCloud, qwen, words, offline;
    // `fetchWords` takes the service language and picks the sentence service itself.
    TtsFetch fetchFirstCloud, fetchSecondCloud, fetchQwen, fetchWords;
    // The attempts over the real services.
    static std::shared_ptr<const TtsEngineAttempts> services();
};

// Made by the facade for every call.
struct TtsHandlerContext
{
    QPointer<TtsEngineFactory> engineFactory;
    QPointer<TtsCacheManager> cacheManager;
    QPointer<TtsAudioPlayer> audioPlayer;
    QPointer<TtsSettingsManager> settingsManager;
    QPointer<SherpaOnnxTtsService> sherpaService;
    // The player's generation when the request was accepted.
    qint64 generation = 0;
    std::shared_ptr<TtsRequestTrail> trail;
    std::shared_ptr<const TtsEngineAttempts> attempts;

    double storedRate() const;
    QString storedVoice() const;
    QString storedLanguage() const;
};

using TtsFirstCloudFallback
    = std::function<QCoro::Task<bool>(QString text, QString language, QString voice, double rate)>;
using TtsWordsFallback = std::function<QCoro::Task<bool>(QString text, QString language, QString voice)>;
using TtsOfflineFallback = std::function<QCoro::Task<bool>(QString text, QString language, double rate)>;

// The speak paths and their hand-overs. True when sound started.
class TtsHandlersManager
{
public:
    static bool isSentenceText(const QString &text);
    static QCoro::Task<bool> speakWithSystemTts(
        QString text, QString language, TtsHandlerContext context, TtsWordsFallback fallback, double rate);
    static QCoro::Task<bool> speakWithEdgeTts(QString text, QString language, QString voice, std::optional<double> rate,
        TtsHandlerContext context, TtsWordsFallback fallback);
    static QCoro::Task<bool> speakWithQwenTts(QString text, QString language, QString voice, TtsHandlerContext context,
        TtsWordsFallback fallback, double rate);
    static QCoro::Task<bool> speakWithWordsTtsApi(
        QString text, QString language, QString voice, TtsHandlerContext context, TtsFirstCloudFallback fallback);
    static QCoro::Task<bool> speakWithSherpa(QString text, QString language, std::optional<double> rate,
        TtsHandlerContext context, TtsFirstCloudFallback fallback);
};

class EdgeTtsV2Handler
{
public:
    static QCoro::Task<bool> speak(QString text, QString language, QString voice, TtsHandlerContext context,
        TtsOfflineFallback fallback, double rate);
};
