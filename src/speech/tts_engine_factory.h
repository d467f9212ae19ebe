#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "speech/system_speech_synthesizer.h"
#include "speech/tts_types.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>


// What the speech engines share: the chosen engine, the platform synthesiser
// and whether it speaks Ruzezon and Chinese, the prefer-Edge flag, the voice
// tables of the cloud engines and the conversions into their formats.
class TtsEngineFactory : public Controller, public AppWide<TtsEngineFactory>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    // Loaded and saved by TtsSettingsManager.
    QY_PROPERTY(Tts::TtsEngineType, currentEngine, setCurrentEngine, Tts::TtsEngineType::system)
    QY_PROPERTY(bool, isSystemTtsAvailable, setIsSystemTtsAvailable, true)
    QY_PROPERTY(bool, preferEdgeTts, setPreferEdgeTts, false)

public:
    using SynthesizerFactory = std::function<SystemSpeechSynthesizer *()>;

    // `createSynthesizer` makes the platform synthesiser (default: Qt TextToSpeech).
    explicit TtsEngineFactory(QObject *parent = nullptr);
    explicit TtsEngineFactory(SynthesizerFactory createSynthesizer, QObject *parent = nullptr);
    ~TtsEngineFactory() override;

    // Made when the factory starts; nullptr when it cannot be made.
    SystemSpeechSynthesizer *systemTts() const { return m_systemTts; }
    // Whether the synthesiser's set-up and availability check are over (systemTtsChecked).
    bool isSystemTtsChecked() const { return m_checked; }

    // Language code → the first cloud server's voices, female first.
    static QHash<QString, QStringList> getAvailableEdgeTtsVoices();
    static std::optional<QString> getEdgeTtsVoice(const QString &language, const QString &voice);
    // Service language → word-audio voices, and the real-person voices by language.
    static QHash<QString, QStringList> wordsVoiceTable();
    static QHash<QString, QStringList> qwenVoiceTable();
    static QStringList getWordsVoices(const QString &language);
    static QString normalizeYoudaoLanguage(const QString &language);
    static QString getQwenVoice(const QString &language, const QString &voice);
    static QString mapLangToQwenLanguageType(const QString &language);
    static inline const QString defaultQwenVoice = QStringLiteral("Cherry");

    // "+50%", "-40%": the first cloud server's rate.
    static QString convertRateToEdgeFormat(double rate);
    // The second cloud server's rate; long Ruzezon texts at the normal rate go slower.
    static QString convertRateToEdgeV2Format(double rate, const QString &language, const QString &text);
    static QString convertVolumeToEdgeFormat(double volume);
    static QString convertPitchToEdgeFormat(double pitch);

    // The cloud engines' downloads. Each writes the clip into the clip folder
    // under `key` and gives its path, or logs the failure and gives none.
    // The first server's runs only while it is the engine or preferred, the
    // second server's only while it is the engine: else none, no request.
    QCoro::Task<std::optional<QString>> downloadAudioFromEdgeTts(QString text, QString language, QString voice,
                                                                 QString key, double rate) const;
    QCoro::Task<bool> testEdgeTtsConnection() const;
    QCoro::Task<std::optional<QString>> downloadAudioFromEdgeTtsV2(QString text, QString language, QString voice,
                                                                   QString key, double rate) const;
    QCoro::Task<std::optional<QByteArray>> getEdgeTtsV2AudioStream(QString text, QString language, QString voice,
                                                                   double rate) const;
    // The application server's word audio (`language` already the service's) and sentences.
    QCoro::Task<std::optional<QString>> downloadAudioFromWordsTtsApi(QString text, QString language, QString voice,
                                                                     QString key) const;
    QCoro::Task<std::optional<QString>> downloadAudioFromYoudaoSentences(QString text, QString language,
                                                                         QString voice, QString key) const;
    // The application server's real-person voice, as "<key>.wav".
    QCoro::Task<std::optional<QString>> downloadAudioFromQwenTts(QString text, QString language, QString voice,
                                                                 QString key) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void createSystemTts();
    QCoro::Task<> initSystemTts();
    QCoro::Task<> checkSystemTtsAvailability();
    void releaseSystemTtsUnlessChosen();

    SynthesizerFactory m_createSynthesizer;
    QPointer<SystemSpeechSynthesizer> m_systemTts;
    bool m_checked = false;
    bool m_isClosed = false;

Q_SIGNALS:
    void systemTtsChecked();
};
