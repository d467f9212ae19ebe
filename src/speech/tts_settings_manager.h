#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/registry.h"
#include "framework/result.h"
#include "speech/tts_types.h"

#include <QCoroTask>

class SpService;
class TtsEngineFactory;

// The one owner of the stored speech settings. It keeps no copy: every getter
// reads the key-value store when called and every setter writes through. It
// loads the chosen engine into the engine factory once at start-up and, after
// every save of the engine, writes a readable backup of the whole set (for
// diagnosis only; nothing is restored from it).
class TtsSettingsManager : public Controller, public AppWide<TtsSettingsManager>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    static inline const StoredValue<QString> storedEngineType{"hybrid_tts_engine_type"};
    static inline const StoredValue<bool> storedPreferEdge{"hybrid_tts_prefer_edge", false};
    static inline const StoredValue<QString> storedLanguage{"hybrid_tts_language"};
    static inline const StoredValue<QString> storedVoice{"hybrid_tts_voice"};
    static inline const StoredValue<QString> storedQwenVoice{"hybrid_tts_qwen_voice"};
    static inline const StoredValue<QString> storedWordsVoice{"hybrid_tts_words_voice"};
    static inline const StoredValue<double> storedRate{"hybrid_tts_rate", 0};
    static inline const StoredValue<double> storedVolume{"hybrid_tts_volume", 1};
    static inline const StoredValue<double> storedPitch{"hybrid_tts_pitch", 1};
    static inline const StoredValue<double> storedPlaybackSpeed{"hybrid_tts_playback_speed", 1};
    static inline const StoredValue<bool> storedAutoPlay{"hybrid_tts_auto_play", true};

    // The documents directory + "/tts_settings_backup.json".
    static QString backupFilePath();

    // Loads the engine choice into the engine factory. Always completes with
    // success: what cannot be read is logged and left at its default.
    virtual QCoro::Task<Status> loadSettings();

    // Stores the factory's current engine, then writes the backup.
    void saveEngineType();
    // Makes `type` the current engine and stores it.
    Q_INVOKABLE void setEngineType(Tts::TtsEngineType type);

    Q_INVOKABLE QString language() const;
    // The voice of the current engine, resolved from the language when none is stored.
    Q_INVOKABLE QString voice() const;
    Q_INVOKABLE double rate() const;
    Q_INVOKABLE double volume() const;
    Q_INVOKABLE double pitch() const;
    Q_INVOKABLE double playbackSpeed() const;
    Q_INVOKABLE bool autoPlay() const;

    // Each writes one key; false when the store did not take it.
    Q_INVOKABLE bool setLanguage(const QString &language);
    Q_INVOKABLE bool setRate(double rate);
    Q_INVOKABLE bool setVolume(double volume);
    Q_INVOKABLE bool setPitch(double pitch);
    Q_INVOKABLE bool setPlaybackSpeed(double speed);
    Q_INVOKABLE bool setAutoPlay(bool autoPlay);
    // Files the voice under the engine that is current now.
    Q_INVOKABLE void setVoice(const QString &voice);

    // Rate, volume, pitch and playback speed back to normal; the engine,
    // language, voices and auto-play stay.
    Q_INVOKABLE void resetToDefaultSettings();

private:
    static SpService *store();
    Tts::TtsEngineType currentEngine() const;
    void storeEngine(Tts::TtsEngineType type);
    void writeBackup();
    void logBackup();
};
