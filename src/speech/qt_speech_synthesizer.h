#pragma once

#include "framework/completion.h"
#include "speech/system_speech_synthesizer.h"

#include <QPointer>
#include <QVoice>

#include <optional>

class QTextToSpeech;
class QThread;

// The platform synthesiser over Qt TextToSpeech (speech-dispatcher on the
// desktop). Making its object blocks for a second or more while the server
// lists its voices, so the object is made on a worker thread when first
// needed, and made again when the server has gone away or after `release`
// (the voice lists it holds cost megabytes all session). Mandarin has no
// locale of its own there: it is reached by its voice name.
class QtSpeechSynthesizer : public SystemSpeechSynthesizer
{
    Q_OBJECT

public:
    explicit QtSpeechSynthesizer(QObject *parent = nullptr);
    ~QtSpeechSynthesizer() override;

    QCoro::Task<QStringList> languages() override;
    QCoro::Task<bool> isLanguageAvailable(QString language) override;
    QCoro::Task<bool> setLanguage(QString language) override;
    void setSpeechRate(double rate) override;
    void setVolume(double volume) override;
    void setPitch(double pitch) override;
    QCoro::Task<int> speak(QString text) override;
    void stop() override;
    void pause() override;
    void release() override;

    // The server's socket, empty when it is not a local one.
    static QString serverSocketPath();

private:
    // The object while its server is there; nullptr (and the object gone) otherwise.
    QTextToSpeech *live();
    // The working object, made when needed; nullptr when the server cannot be reached.
    QCoro::Task<QTextToSpeech *> engine();
    QCoro::Task<> create();
    void adopt(QTextToSpeech *tts);
    void applyVoiceSettings();

    QTextToSpeech *m_tts = nullptr;
    QVoice m_mandarin;
    bool m_hasMandarin = false;
    std::optional<Completion<bool>> m_creating;
    QThread *m_worker = nullptr;
    bool m_wasSpeaking = false;
    // A text was given and the server has not yet said it started or failed.
    bool m_saying = false;
    double m_rate = 0;
    double m_volume = 1;
    double m_pitch = 1;
};
