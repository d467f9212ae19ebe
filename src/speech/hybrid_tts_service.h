#pragma once

#include "framework/controller.h"
#include "framework/registry.h"
#include "framework/result.h"

#include <QCoroTask>
#include <optional>

class GlobalTtsRequestThrottle;
class TtsEngineFactory;
class TtsCacheManager;
class TtsAudioPlayer;
class TtsSettingsManager;
class SherpaOnnxTtsService;

// Speaks Ruzezon and Chinese text through the chosen engine.
class HybridTtsService : public Controller, public AppWide<HybridTtsService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    // Completes once the init hook has found its services and loaded the
    // speech settings, or with the first failure.
    QCoro::Task<Status> waitInitialized();

    // Reads `text` aloud in `language` ("ru" or "zh"; empty: "ru" when the
    // text holds a Cyrillic letter, else "zh"). True when playback started.
    // No engine is wired in yet, so nothing starts.
    QCoro::Task<bool> speak(QString text, QString language = {});
    static QString languageOf(const QString &text);

Q_SIGNALS:
    void initializationFinished();

protected:
    void onInit() override;

private:
    QCoro::Task<> initialize();

    std::optional<Status> m_initialization;
    TtsEngineFactory *m_engineFactory = nullptr;
    TtsCacheManager *m_cacheManager = nullptr;
    TtsAudioPlayer *m_audioPlayer = nullptr;
    TtsSettingsManager *m_settingsManager = nullptr;
    SherpaOnnxTtsService *m_sherpa = nullptr;
};
