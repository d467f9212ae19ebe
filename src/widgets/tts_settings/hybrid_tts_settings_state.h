#pragma once

#include "framework/property.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_types.h"
#include "widgets/tts_settings/tts_settings_tables.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

class HybridTtsService;
class TtsEngineFactory;

// One tile of the engine chooser as the panel shows it.
struct TtsEngineTileView
{
    Q_GADGET
    QML_VALUE_TYPE(ttsEngineTileView)
    Q_PROPERTY(int engine MEMBER engine CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    int engine = 0; // a Tts::TtsEngineType
    QString name; // the engine's stored name
    QString title;
    QString subtitle; // "不可用" while the engine is off
    QString icon;
    bool enabled = false;
    bool selected = false;
    bool operator==(const TtsEngineTileView &) const = default;
};

// The state of one shown speech settings panel. It reads the settings from
// the speech facade once, when opened, and writes every change back through it.
class HybridTtsSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_READONLY_PROPERTY(QString, language, setLanguageValue)
    QY_READONLY_PROPERTY(QString, voice, setVoiceValue)
    QY_READONLY_PROPERTY(Tts::TtsEngineType, engineType, setEngineTypeValue, Tts::defaultEngineType)
    QY_READONLY_PROPERTY(double, rateValue, setRateValueField, 50)
    QY_READONLY_PROPERTY(double, volumeValue, setVolumeValueField, 100)
    QY_READONLY_PROPERTY(double, pitchValue, setPitchValueField, 100)
    QY_READONLY_PROPERTY(double, playbackSpeedValue, setPlaybackSpeedValueField, 100)
    QY_READONLY_PROPERTY(bool, testing, setTesting, false)
    QY_READONLY_PROPERTY(bool, autoPlayEnabled, setAutoPlayEnabled, true)
    Q_PROPERTY(QList<TtsEngineTileView> engineTiles READ engineTiles NOTIFY tilesChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY languageChanged)
    Q_PROPERTY(QString voiceLabel READ voiceLabel NOTIFY voiceLabelChanged)
    Q_PROPERTY(SherpaOnnxTtsService *offlineEngine READ offlineEngine CONSTANT)

public:
    explicit HybridTtsSettingsState(QObject *parent = nullptr);

    QList<TtsEngineTileView> engineTiles() const;
    QString languageLabel() const { return TtsSettingsTables::languageLabel(language()); }
    QString voiceLabel() const;
    SherpaOnnxTtsService *offlineEngine() const { return m_sherpa; }
    TtsSettingsTables::VoiceChoices voiceChoices() const { return m_choices; }
    bool isEngineEnabled(Tts::TtsEngineType engine) const;

    // Reads the settings and voices, and tries the cloud connection.
    Q_INVOKABLE void open();
    void loadSettings();
    void loadVoices();
    void saveSettings();

    void chooseEngine(Tts::TtsEngineType engine);
    Q_INVOKABLE void chooseEngine(int engine) { chooseEngine(Tts::TtsEngineType(engine)); }
    Q_INVOKABLE void chooseLanguage(const QString &language);
    Q_INVOKABLE void chooseVoice(const QString &voice);
    Q_INVOKABLE void chooseOfflineVariant(const QString &variant);
    // While a slider is dragged only its position changes; the settings are
    // written once, when the drag ends (saveSettings).
    Q_INVOKABLE void setRatePercent(double percent) { setRateValueField(percent); }
    Q_INVOKABLE void setVolumePercent(double percent) { setVolumeValueField(percent); }
    Q_INVOKABLE void setPitchPercent(double percent) { setPitchValueField(percent); }
    Q_INVOKABLE void setPlaybackSpeedPercent(double percent) { setPlaybackSpeedValueField(percent); }
    Q_INVOKABLE void commitSliders() { saveSettings(); }
    Q_INVOKABLE void toggleAutoPlay(bool enabled);

    Q_INVOKABLE void showLanguagePicker() { pickLanguage(); }
    Q_INVOKABLE void showVoicePicker() { pickVoice(); }
    Q_INVOKABLE void playTest() { runTest(); }
    Q_INVOKABLE void stopTest() { endTest(); }
    Q_INVOKABLE void resetToDefaults() { reset(); }

    QCoro::Task<> pickLanguage();
    QCoro::Task<> pickVoice();
    QCoro::Task<> runTest();
    QCoro::Task<> endTest();
    QCoro::Task<> reset();

    // The reset's question; by default the confirmation dialog.
    using Confirmation = std::function<QCoro::Task<bool>()>;
    void setResetConfirmation(Confirmation confirmation) { m_confirmReset = std::move(confirmation); }
    static QCoro::Task<bool> showResetConfirmationDialog();

    static QString sampleText(const QString &language);

Q_SIGNALS:
    void tilesChanged();
    void voiceLabelChanged();

private:
    void setVoiceChoices(TtsSettingsTables::VoiceChoices choices);
    // The sheet's answer: the chosen key, or nothing.
    static QCoro::Task<QString> pickFrom(TtsSettingsTables::VoiceChoices rows, QString current);

    QPointer<HybridTtsService> m_tts;
    QPointer<TtsEngineFactory> m_factory;
    QPointer<SherpaOnnxTtsService> m_sherpa;
    TtsSettingsTables::VoiceChoices m_choices;
    Confirmation m_confirmReset;
};
