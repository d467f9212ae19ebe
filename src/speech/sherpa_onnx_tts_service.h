#pragma once

#include "base/stored_entry.h"
#include "framework/completion.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "framework/result.h"
#include "speech/offline_speech_helper.h"

#include <QCoroTask>
#include <QHash>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// The offline neural speech engine: speaks Ruzezon and Chinese from voice
// packs under "sherpa_tts" in the data folder, one WAV clip per text, and
// installs the packs. The library runs in a helper process
// (OfflineSpeechHelper), so a pack that makes it fail costs the helper, never
// the program: such a pack loses its ready mark and is fetched again.
class SherpaOnnxTtsService : public Controller, public AppWide<SherpaOnnxTtsService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

    QY_READONLY_PROPERTY(bool, isDownloading, setIsDownloading, false)
    QY_READONLY_PROPERTY(double, downloadProgress, setDownloadProgress, 0.0)
    QY_READONLY_PROPERTY(QString, downloadingModelKey, setDownloadingModelKey)
    QY_READONLY_PROPERTY(bool, isExtracting, setIsExtracting, false)
    QY_READONLY_PROPERTY(double, extractProgress, setExtractProgress, 0.0)
    QY_READONLY_PROPERTY(QString, ruModelVariant, setRuModelVariantValue, QStringLiteral("irina"))
    QY_READONLY_PROPERTY(QString, zhModelVariant, setZhModelVariantValue, QStringLiteral("default"))

public:
    struct Options
    {
        QString baseDir;     // empty: the data folder's "sherpa_tts"
        QString packHost;    // empty: Api::voicePackBaseUrl()
        OfflineSpeechHelper::Locations helper = OfflineSpeechHelper::defaultLocations();
        qint64 headTimeoutMs = 600'000;   // the answer's head must come within this
        qint64 idleTimeoutMs = 60'000;    // and then no pause in the body longer than this
        qint64 maxDownloadBytes = qint64(1) << 30; // a pack is a few hundred MiB; a longer body is stopped
        bool promptVariants = true;       // open the variant prompt when a variant's pack is missing
    };
    explicit SherpaOnnxTtsService(QObject *parent = nullptr);
    explicit SherpaOnnxTtsService(Options options, QObject *parent = nullptr);
    ~SherpaOnnxTtsService() override;

    static inline const StoredValue<QString> storedRuVariant{"sherpa_ru_model_variant"};
    static inline const StoredValue<QString> storedZhVariant{"sherpa_zh_model_variant"};
    static inline const QString markerName = QStringLiteral(".ok");
    static inline const QString archiveFileName = QStringLiteral("model.tar.bz2");

    // Completes when initialisation is over, with its failure if it failed.
    QCoro::Task<Status> initFuture();
    QCoro::Task<bool> isModelReady(QString modelKey);
    // The clip's path, or nothing (no text, pack missing or broken, failure).
    QCoro::Task<std::optional<QString>> synthesizeToFile(QString language, QString text, double rate);
    QCoro::Task<> clearCache();

    // Installs the pack of `modelKey` when needed and loads it; false on any failure.
    QCoro::Task<bool> downloadModel(QString modelKey);
    // Ready check; with `allowDownload` a missing pack is installed.
    QCoro::Task<Result<bool>> ensureModelReady(QString modelKey, bool allowDownload);
    QCoro::Task<Status> ensureEngineReady(QString modelKey);
    QCoro::Task<Status> downloadWithProgress(QUrl address, QString targetPath,
                                             std::function<void(qint64, qint64)> onProgress);
    QCoro::Task<Status> extractTarBz2(QString archivePath, QString targetDir);

    Q_INVOKABLE void setRuModelVariant(const QString &variant);
    Q_INVOKABLE void setZhModelVariant(const QString &variant);
    QCoro::Task<> promptDownloadVariant(QString modelKey);

    QString baseDirectory() const { return m_baseDir; }
    QString cacheDirectory() const { return m_cacheDir; }
    QString modelDirectory(const QString &modelKey) const { return m_modelDirs.value(modelKey); }
    QString archiveAddress(const QString &modelKey) const;
    OfflineSpeechHelper *helper() const { return m_helper; }

    struct PackCheck
    {
        OfflineSpeechHelper::PackFiles files;
        QString error; // empty when the pack holds what the engine needs
    };
    // Finds the pack's files (the first match in path order) and checks them.
    static PackCheck checkPack(const QString &modelDir);

protected:
    void onInit() override;

private:
    QCoro::Task<> initService();
    QCoro::Task<Status> installPack(QString modelKey, bool logExtractStart);
    QCoro::Task<Status> runInstall(QString modelKey, bool logExtractStart);
    QCoro::Task<Status> loadEngine(QString modelKey, OfflineSpeechHelper::PackFiles files);
    void markBroken(const QString &modelKey, const QString &reason);
    void clearDownloadState();
    bool markerExists(const QString &modelKey) const;
    QCoro::Task<Status> writeFileAtomic(QString path, QByteArray bytes);
    QNetworkAccessManager *network();

    Options m_options;
    QString m_baseDir;
    QString m_modelsDir;
    QString m_cacheDir;
    QHash<QString, QString> m_modelDirs;
    bool m_bindingsReady = false;
    std::optional<Completion<Status>> m_init;
    OfflineSpeechHelper *m_helper = nullptr;
    // Reads the voice packs itself: large downloads streamed to disk with a head and an inactivity time-out.
    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, Completion<Status>> m_installs;
    QHash<QString, Completion<bool>> m_writes;
};
