#pragma once

#include "framework/completion.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// Every clip a cloud engine produced, as a file under the documents directory
// ("tts_cache/<key>.mp3"), found again by a key made from the text and the
// voice settings. One download per key runs at a time: later requests for the
// key join it. Download starts are spaced to at most three per second.
class TtsCacheManager : public Controller, public AppWide<TtsCacheManager>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Download = std::function<QCoro::Task<std::optional<QString>>()>;

    using Controller::Controller;

    // The documents directory + "/tts_cache".
    static QString directory();

    // The MD5 hex digest of text:language:voice:rate:1.0:1.0.
    static QString generateCacheKey(const QString &text, const QString &language, const QString &voice, double rate);
    // The shortest text that reads back as `value`, with ".0" for whole numbers.
    static QString rateText(double value);

    // The recorded clip, else the result of `download` (run at most once per key at a time).
    QCoro::Task<std::optional<QString>> getOrDownloadAudio(QString key, Download download);
    bool isCached(const QString &key);
    std::optional<QString> getAudioFromCache(const QString &key);
    void cacheAudio(const QString &key, const QString &path);
    QCoro::Task<> clearCache();
    // Waiting requests get none at once; the downloads themselves go on.
    void cancelAllDownloadingTasks();

    std::optional<QString> cacheDirPath() const { return m_cacheDirPath; }
    qsizetype cachedCount() const { return m_cachedFiles.size(); }

    static constexpr int maxDownloadsPerSecond = 3;

protected:
    void onInit() override;

private:
    struct Pending
    {
        quint64 id;
        Completion<std::optional<QString>> result;
    };

    bool initCacheDirectory();
    void restoreCacheFromDisk();
    bool ensureCacheDirectoryExists();
    QCoro::Task<> enforceRateLimit();
    void finish(const QString &key, const Pending &own, const std::optional<QString> &path);
    void dropOldDownloadTimes();

    std::optional<QString> m_cacheDirPath;
    QHash<QString, QString> m_cachedFiles;
    QHash<QString, Pending> m_downloadingTasks;
    QList<qint64> m_recentDownloadTimes;
    quint64 m_nextId = 0;
};
